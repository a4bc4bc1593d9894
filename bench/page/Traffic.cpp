/*
 * Measures how long a zone's new state takes to appear on screen while other zones change at a
 * steady rate. The board fixes the probes beforehand; a sender thread marks a probe as current,
 * stamps it and sends it, and a report of the expected icon being painted stamps it again. Both
 * stamps use one clock, and the calling thread runs an event loop meanwhile. Afterwards the
 * differences become the latency figures.
 */
#include "Traffic.h"
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <unordered_set>
#include <QEventLoop>
#include <QTimer>
#include "Storm.h"
#include "link/ResourceCode.h"

namespace PageBench {

namespace {

// A steady clock does not jump when the system time is set, so differences between stamps hold.
long long NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Each probe of a zone shows another icon than the one before it (zones start disarmed).
const int s_arrProbeStates[] = {17, 6, 18};
// Background states; the alarm is followed by a disarm so that no zone stays in the register.
const int s_arrStates[] = {1, 5, 9, 2, 33, 18, 17, 6, 34, 2};

} // namespace

// Deals the probes to the zones in turn. Zones 4 and 7 with five probes give 4, 7, 4, 7, 4, and
// zone 4 then gets states 17, 6 and 18.
ProbeBoard::ProbeBoard(const TrafficPlan& plan)
{
    std::unordered_map<int, int> mapSeen;
    for (int i = 0; i < plan.nProbes && !plan.vecProbeZones.empty(); ++i) {
        auto pProbe = std::make_unique<Probe>();
        pProbe->nZone = plan.vecProbeZones[static_cast<size_t>(i) % plan.vecProbeZones.size()];
        // Counts per zone, so a zone's successive states differ however many zones there are. The
        // 3 is the length of s_arrProbeStates.
        pProbe->nState = s_arrProbeStates[mapSeen[pProbe->nZone]++ % 3];
        pProbe->nIcon = ExpectedZoneIcon(pProbe->nState);
        vecProbes.push_back(std::move(pProbe));
    }
    // The value -1 means no probe sent yet. All entries are made here, so later the map itself is
    // only looked up and just the atomics change between threads.
    for (int nZone : plan.vecProbeZones)
        mapCurrent[nZone] = std::make_unique<std::atomic<int>>(-1);
}

void ProbeBoard::Painted(int nZone, int nIcon)
{
    const auto it = mapCurrent.find(nZone);
    if (it == mapCurrent.end())
        return;
    // Only the zone's current probe can be stamped; one overtaken by the next before it was
    // painted stays unpainted.
    const int nProbe = it->second->load();
    if (nProbe < 0)
        return;
    Probe& probe = *vecProbes[static_cast<size_t>(nProbe)];
    // Rejects a paint of another icon, one that comes before the send stamp, and repeated paints,
    // so the first matching paint counts.
    if (probe.nIcon != nIcon || probe.llInjectedNs.load() == 0 || probe.llPaintedNs.load() != 0)
        return;
    probe.llPaintedNs = NowNs();
}

// The board must be built from the same plan, because the sender looks up each probe's zone in it.
TrafficResult RunTraffic(const TrafficPlan& plan, ProbeBoard& board,
                         const std::function<void(const DeviceFuncLogical::IAlarmHostObserver::Param&)>& fnSend)
{
    TrafficResult result;
    std::unordered_set<int> setProbeZones(plan.vecProbeZones.begin(), plan.vecProbeZones.end());
    std::vector<int> vecZones;
    for (int z = 1; z <= plan.nZones; ++z) {
        // Probe zones get no background events, so only a probe changes their state.
        if (!setProbeZones.count(z))
            vecZones.push_back(z);
    }
    std::atomic<bool> bDone{false};
    std::atomic<long long> llSent{0};

    std::thread sender([&]() {
        DeviceFuncLogical::IAlarmHostObserver::Param param;
        param.nKind = DeviceFuncLogical::EVT_CHANGE_STATUS;
        param.nArg2 = 0;
        const long long llStart = NowNs();
        const long long llLength = static_cast<long long>(plan.nMs) * 1000000LL;
        long long llCount = 0;
        size_t nNextProbe = 0;
        const size_t nProbes = board.vecProbes.size();
        for (;;) {
            const long long llElapsed = NowNs() - llStart;
            if (llElapsed >= llLength)
                break;
            // Probes at the middle of their share of the run.
            while (nNextProbe < nProbes
                   && llElapsed >= static_cast<long long>((nNextProbe + 0.5) * double(llLength) / double(nProbes))) {
                ProbeBoard::Probe& probe = *board.vecProbes[nNextProbe];
                // Set before sending, so that a paint following at once finds this probe. Until
                // the send stamp below is written, Painted ignores it.
                board.mapCurrent[probe.nZone]->store(static_cast<int>(nNextProbe));
                DeviceFuncLogical::IAlarmHostObserver::Param probeParam = param;
                probeParam.strCode = AlarmHostUI::ResourceCode::ZoneCode(plan.llHost, probe.nZone);
                probeParam.nArg1 = probe.nState;
                probe.llInjectedNs = NowNs();
                fnSend(probeParam);
                ++nNextProbe;
            }
            // The target comes from elapsed time, not from counting sleeps: at 2000 per second,
            // 3000 are due after 1.5 seconds. A late wake-up is made good by a burst.
            const long long llDue = static_cast<long long>(double(llElapsed) * plan.nRate / 1e9);
            if (llCount >= llDue || vecZones.empty()) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                continue;
            }
            for (; llCount < llDue; ++llCount) {
                const int nZone = vecZones[static_cast<size_t>(llCount) % vecZones.size()];
                const int nRound = static_cast<int>(llCount / static_cast<long long>(vecZones.size()));
                param.strCode = AlarmHostUI::ResourceCode::ZoneCode(plan.llHost, nZone);
                // The offset by zone number spreads the zones over the sequence; the 10 is the
                // length of s_arrStates.
                param.nArg1 = s_arrStates[(nRound + nZone) % 10];
                fnSend(param);
            }
        }
        // Counts background events only, not probes.
        llSent = llCount;
        bDone = true;
    });

    QEventLoop loop;
    QTimer poll;
    // The sender just sets a flag and this timer ends the loop, so the event loop is touched by
    // its own thread alone.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&]() {
        if (bDone.load())
            loop.quit();
    });
    poll.start(20);
    loop.exec();
    sender.join();
    // The last probes get their chance to be painted.
    QTimer::singleShot(500, &loop, &QEventLoop::quit);
    loop.exec();

    std::vector<double> vecLatencies;
    for (const auto& pProbe : board.vecProbes) {
        const long long llPainted = pProbe->llPaintedNs.load();
        // Unpainted probes have no latency; they show only as the gap between nPainted and
        // nProbes.
        if (llPainted > 0)
            vecLatencies.push_back((llPainted - pProbe->llInjectedNs.load()) / 1e6);
    }
    result.nProbes = static_cast<int>(board.vecProbes.size());
    result.nPainted = static_cast<int>(vecLatencies.size());
    result.llSent = llSent.load();
    if (!vecLatencies.empty()) {
        std::sort(vecLatencies.begin(), vecLatencies.end());
        // Nearest-rank percentile: of 250 latencies, 247.5 rounds up to rank 248, which is index
        // 247. With few values it is simply the largest.
        const size_t nRank = static_cast<size_t>(std::ceil(0.99 * vecLatencies.size()));
        result.dP99Ms = vecLatencies[std::max<size_t>(nRank, 1) - 1];
        result.dMaxMs = vecLatencies.back();
    }
    return result;
}

} // namespace PageBench
