/*
 * Prepares lists of alarm-host records, plays them from several threads at once and measures what
 * handling them costs the calling thread. A plan is made completely before the run, so building
 * records is not part of the measured time. It also keeps the state each zone should end in, which
 * ExpectedZoneIcon turns into the icon a tile should then show.
 */
#include "Storm.h"
#include "link/AlarmHostCodes.h"
#include <atomic>
#include <thread>
#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include "Measure.h"
#include "link/ResourceCode.h"
#include "icons/AlarmHostIconManager.h"

namespace PageBench {

namespace {
// After an alarm a zone is disarmed (which takes it out of the alarm register) before anything
// else comes, so that each tile must show what was sent for it last.
const int s_arrStates[] = {1, 5, 9, 2, 33, 18, 10, 2, 17, 6, 34, 2};
// Counted from the array, so the sequence can be changed without touching the modulo that walks
// it.
const int STATE_COUNT = sizeof(s_arrStates) / sizeof(s_arrStates[0]);

IAlarmHostObserver::Param ZoneState(int64_t llHost, int nZone, int nState)
{
    IAlarmHostObserver::Param param;
    param.nKind = DeviceFuncLogical::EVT_CHANGE_STATUS;
    param.strCode = AlarmHostUI::ResourceCode::ZoneCode(llHost, nZone);
    param.nArg1 = nState;
    param.nArg2 = 0;
    return param;
}
}

// Zones are dealt to the threads first, then each thread goes round its own zones until its share
// of the events is used up. nThreads must be at least 1, since it is a divisor here.
StormPlan MakeStormPlan(int64_t llHost, int nZones, int nEvents, int nThreads)
{
    StormPlan plan;
    plan.nEvents = nEvents;
    plan.vecThreads.resize(static_cast<size_t>(nThreads));
    std::vector<std::vector<int>> vecZonesOf(static_cast<size_t>(nThreads));
    // With 5 zones and 2 threads, the first thread gets zones 1, 3 and 5 and the second gets 2 and
    // 4.
    for (int z = 1; z <= nZones; ++z)
        vecZonesOf[static_cast<size_t>((z - 1) % nThreads)].push_back(z);
    for (int t = 0; t < nThreads; ++t) {
        const std::vector<int>& vecZones = vecZonesOf[static_cast<size_t>(t)];
        // The remainder goes to the first threads: 10 events over 4 threads make shares of 3, 3, 2
        // and 2.
        const int nMine = nEvents / nThreads + (t < nEvents % nThreads ? 1 : 0);
        std::vector<IAlarmHostObserver::Param>& vecParams = plan.vecThreads[static_cast<size_t>(t)];
        vecParams.reserve(static_cast<size_t>(nMine));
        // A thread that was dealt no zone keeps an empty list; the test also keeps the modulo
        // below from dividing by zero.
        for (int e = 0; e < nMine && !vecZones.empty(); ++e) {
            const int nZone = vecZones[static_cast<size_t>(e) % vecZones.size()];
            // A round is one pass over the thread's zones. For zones 1, 3 and 5, event 4 is zone 3
            // in round 1, so its state is entry (1 + 3) % 12 = 4 of the sequence, which is 33.
            const int nRound = e / static_cast<int>(vecZones.size());
            // Zones start at different points of the sequence, so all states are on show at once.
            const int nState = s_arrStates[(nRound + nZone) % STATE_COUNT];
            vecParams.push_back(ZoneState(llHost, nZone, nState));
            // Overwritten on each event; as a zone belongs to one thread, the value left is the
            // last one sent for it.
            plan.mapLastState[nZone] = nState;
        }
    }
    return plan;
}

StormPlan MakeAlarmPlan(int64_t llHost, int nCodes)
{
    const int STATE_ARMED_ALARM = 9;
    const int OP_CANCEL_ALARM = 6;
    const int TARGET_HOST = 1;
    StormPlan plan;
    plan.vecThreads.resize(1);
    std::vector<IAlarmHostObserver::Param>& vecParams = plan.vecThreads.front();
    vecParams.reserve(static_cast<size_t>(nCodes) + 1);
    for (int z = 1; z <= nCodes; ++z)
        vecParams.push_back(ZoneState(llHost, z, STATE_ARMED_ALARM));
    IAlarmHostObserver::Param cancel;
    cancel.nKind = DeviceFuncLogical::EVT_SET_HOST_STATUS;
    cancel.strCode = AlarmHostUI::ResourceCode::HostText(llHost);
    cancel.nArg1 = 0;
    cancel.nArg2 = OP_CANCEL_ALARM;
    cancel.nArg3 = TARGET_HOST;
    // The cancel goes last, after the alarms it is to cancel, so 100 codes make 101 records.
    // mapLastState stays empty in this plan.
    vecParams.push_back(cancel);
    plan.nEvents = static_cast<int>(vecParams.size());
    return plan;
}

StormResult RunStorm(const StormPlan& plan, const std::function<void(const IAlarmHostObserver::Param&)>& fnSend,
                     bool bSentFirst, const std::function<bool()>& fnApplied)
{
    StormResult result;
    // Lives on the calling thread, so the functor queued to it runs there. That is why bAllHandled
    // can be a plain bool while nEnded, which the senders share, is atomic.
    QObject context;
    bool bAllHandled = false;
    std::atomic<int> nEnded{0};
    const int nThreads = static_cast<int>(plan.vecThreads.size());

    double dCpuStart = ThreadCpuMs();
    double dWallStart = WallMs();
    std::vector<std::thread> vecThreads;
    for (int t = 0; t < nThreads; ++t) {
        vecThreads.emplace_back([&, t]() {
            for (const IAlarmHostObserver::Param& param : plan.vecThreads[static_cast<size_t>(t)])
                fnSend(param);
            // Posted after every thread's last record: handled after all of them.
            if (nEnded.fetch_add(1) + 1 == nThreads)
                QMetaObject::invokeMethod(&context, [&bAllHandled]() { bAllHandled = true; }, Qt::QueuedConnection);
        });
    }
    // The records wait in the event queue while the threads are joined; both clocks are then
    // started again to leave the sending out.
    if (bSentFirst) {
        for (std::thread& thread : vecThreads)
            thread.join();
        vecThreads.clear();
        dCpuStart = ThreadCpuMs();
        dWallStart = WallMs();
    }
    // fnApplied is asked only once the end marker has been handled, since before that more records
    // may still come.
    const auto done = [&]() { return bAllHandled && (!fnApplied || fnApplied()); };
    while (!done() && WallMs() - dWallStart < 600000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    result.dGuiCpuMs = ThreadCpuMs() - dCpuStart;
    result.dWallMs = WallMs() - dWallStart;
    // Taken before the joins and the last processEvents, so a run that ran out of time is not
    // reported as finished afterwards.
    result.bFinished = done();
    for (std::thread& thread : vecThreads)
        thread.join();
    if (!bAllHandled)
        QCoreApplication::processEvents();
    return result;
}

// The alarm bit is tested before the switch because it can be set along with other bits, and it
// outranks them.
int ExpectedZoneIcon(int nState)
{
    using namespace AlarmHostUI;
    // The page's rule for a zone that has no extra query answer, in the vocabulary's words.
    if (nState & STATE_ALARM)
        return ICON_ZONE_ALARM;
    switch (nState) {
    case ZONE_ISOLATED_ARMED:
    case ZONE_ISOLATED_DISARMED:
        return ICON_ZONE_ISOLATED;
    case ZONE_BYPASS_ARMED:
    case ZONE_BYPASS_DISARMED:
        return ICON_ZONE_BYPASS;
    case STATE_ARM:
    case ZONE_NORMAL_ARMED:
        return ICON_ZONE_ARMED;
    case STATE_DISARM:
    case ZONE_NORMAL_DISARMED:
        return ICON_ZONE_DISARMED;
    default:
        return ICON_ZONE_NORMAL;
    }
}

} // namespace PageBench
