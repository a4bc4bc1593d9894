// The alarm-host page at the scale of large installations, each figure side by side with a
// baseline measured in the same run.
//   bench_page [--quick] [--count] [--only=start,tick,...] [--zones=Z] [--repeats=N]; --help
//   --quick: every workload at a tiny size, nothing judged. --count: the GUI-thread rows judged
//   by instructions counted under callgrind, the wall-time ratio of the ordinary run beside.
#include <malloc.h>
#include <sys/resource.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <thread>
#include <memory>
#include <string>
#include <vector>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include "BenchOptions.h"
#include "CountedSection.h"
#include "FigureTable.h"
#include "Measure.h"
#include "PageHarness.h"
#include "PageScenario.h"
#include "ParamReceiver.h"
#include "ParamSender.h"
#include "QuietMessages.h"
#include "ServiceAsks.h"
#include "Storm.h"
#include "Traffic.h"
#include "ViewLimit.h"
#include "KelvoComponent/GroupTreeCtrl.h"
#include "KelvoModel/GroupTreeModel.h"
#include "alarms/CAlarmEventTackle.h"
#include "link/ResourceCode.h"
#include "panel/AlarmHostDfcAreaWidget.h"
#include "icons/AlarmHostIconManager.h"
#include "tiles/DfcAreaWidget.h"
#include "tiles/ZoneTileGrid.h"
#include "tree/CAlarmHostTreeManage.h"

using namespace PageBench;

namespace {

// Every PageHarness and every ViewLimit below is built at this one size, so a baseline paints into
// a window as large as the page's. Changing it moves both sides of a ratio, and it also changes
// how many zones can serve as probes in BenchTraffic.
const int PAGE_WIDTH = 1600;
const int PAGE_HEIGHT = 1000;

// FULL and QUICK fill this struct by position and every field is an int, so a field inserted or
// moved here shifts the later values without a word from the compiler. Change the field, FULL and
// QUICK together, in the same place in all three.
struct Sizes
{
    int nZones;           // Z of the storms
    int nSubSystems;
    int nStormEvents;
    int nStormThreads;
    int nStormRepeats;
    int nIconRepeats;
    int nIdleHosts;
    int nIdleZones;
    int nIdleTicks;
    int nAlarmsSmall;     // distinct alarm codes of the alarm-storm baseline
    int nAlarmsBig;
    int nAlarmRepeats;
    int nPaintZones;      // zones of the hosts opened and painted: the growth's base ...
    int nPaintBigZones;   // ... and its top, judged against the view limit
    int nPaintRepeats;
    int nStormBigZones;   // storm cost per event, against the storm at nZones
    int nStormScaleRepeats;
    int nTrafficZones;    // steady traffic, at two sizes of host
    int nTrafficBigZones;
    // Events per second, sent for nTrafficMs: 100000 a second over 3000 ms asks for 300000 events
    // in a run.
    int nTrafficRate;
    int nTrafficMs;
    int nTrafficProbes;
    int nTrafficRuns;
    int nStartHosts;      // page start and the tick after a first opening
    int nStartZones;
    int nStartRepeats;
    int nAgainSmallZones; // a subsystem opened again
    int nAgainBigZones;
    int nAgainRepeats;
    int nScrollZones;     // page-down steps
    int nScrollSteps;
    int nColdHosts;       // cold start: hosts of the site, ...
    int nColdSiteZones;   // ... the zones of each, ...
    int nColdZones;       // ... and of the host opened at start
    int nColdRepeats;
};

// The first row runs from nZones to nStormScaleRepeats, 17 values, and the second from
// nTrafficZones to nColdRepeats, 18 values. The pairs of small and big sizes fix what the growth
// limits mean: 10000 and 40000 alarm codes are a factor of 4, 512 and 8192 subsystem zones a
// factor of 16.
const Sizes FULL = {1024, 32, 200000, 4, 15, 1000, 200, 64, 30, 10000, 40000, 9, 4096, 16384, 31, 16384, 15,
                    4096, 16384, 100000, 3000, 60, 3, 1000, 1024, 3, 512, 8192, 5, 16384, 40, 1000, 1024, 8192, 7};
// Small, but still valid for every workload. nStartHosts must stay at 10 or more, because
// BenchTreeStart divides it by 10 for its smaller tree: 20 gives 2 hosts, while 9 would give none.
// nSubSystems is 32 here as in FULL, and BenchStorm writes that 32 out in its progress line and
// figure name.
const Sizes QUICK = {64, 32, 4000, 4, 1, 3, 10, 8, 3, 100, 400, 1, 64, 256, 2, 256, 1,
                     256, 512, 10000, 300, 6, 1, 20, 64, 1, 32, 128, 1, 256, 3, 10, 8, 64, 1};

// The workloads --only picks, in the order they run; those judged by counts under --count.
const QStringList WORKLOADS = {QStringLiteral("icons"),   QStringLiteral("start"),  QStringLiteral("tick"),
                               QStringLiteral("subsystem"), QStringLiteral("paint"), QStringLiteral("scroll"),
                               QStringLiteral("scale"),
                               QStringLiteral("storm"),   QStringLiteral("alarms"), QStringLiteral("idle"),
                               QStringLiteral("traffic"), QStringLiteral("cold")};
// Handed to the child process that runs under callgrind. A workload belongs here only if main
// reaches it before the counted child returns, and if it wraps its work in Section under the
// labels its figures name with Counted.
const QStringList COUNTED = {QStringLiteral("start"), QStringLiteral("tick"), QStringLiteral("subsystem"),
                             QStringLiteral("paint"), QStringLiteral("scroll"), QStringLiteral("storm")};

// Shared by all the workloads: each adds its figures here, and main attaches the counts and prints
// the table once at the end. The counted child never prints it.
FigureTable g_table;

// dLimit bounds the value in relation to its baseline, so a baseline of 1000 ms with a limit of
// 0.01 leaves 10 ms. Callers pass -1 as the value when the measurement failed, which keeps the
// figure in the table. Each caller finishes with the returned Figure before it adds the next, so
// nothing depends on the reference outliving a later Add.
Figure& Add(const std::string& strName, double dValue, double dBaseline, const std::string& strUnit,
            const std::string& strBaseline, double dLimit)
{
    return g_table.Add(strName, dValue, dBaseline, strUnit, strBaseline, dLimit);
}

// The label is the key that joins a piece of work to its figure. Counted names one label for the
// value and one for the baseline, so both places must build the same string, character for
// character, such as "start 1000x1024". Work repeated under one label must be the same work each
// time.
double Section(const std::string& strLabel, const std::function<void()>& fnWork)
{
    return CountedSection::Run(strLabel, fnWork);
}

// Written to stderr, while main prints its heading to stdout, so the result can be redirected
// without the progress lines in it.
void Progress(const char* pText)
{
    std::fprintf(stderr, "[bench_page] %s\n", pText);
    std::fflush(stderr);
}

// ---------------------------------------------------------------------------------------------

void BenchIcons(const Sizes& sizes)
{
    Progress("icons");
    double dStart = WallMs();
    AlarmHostUI::AlarmHostIconManager::LoadIcons();
    const double dFirst = WallMs() - dStart;
    dStart = WallMs();
    // The whole loop is timed and divided by the number of calls, because a single repeat may be
    // too short for two clock readings around it to mean much.
    for (int i = 0; i < sizes.nIconRepeats; ++i)
        AlarmHostUI::AlarmHostIconManager::LoadIcons();
    const double dRepeat = (WallMs() - dStart) / sizes.nIconRepeats;
    Figure& figure = Add("icons: repeated LoadIcons, nothing changed", dRepeat, dFirst, "ms",
                         "first LoadIcons", 0.02);
    // With nothing decoded, the first LoadIcons did no real work either, and a ratio against it
    // would say nothing. The figure therefore fails instead of passing on two empty loads.
    if (AlarmHostUI::AlarmHostIconManager::DecodeCount() == 0) {
        figure.strNote = "no skin found under ./Skin";
        figure.bExtraOk = false;
    }
}

// A page on the host of the storm, its host open, and the storm's results on it.
struct StormPage
{
    StormPage(int nZones, int nSubSystems)
        : page(MakeScenario({SpreadHost(HOST, nZones, nSubSystems)}), PAGE_WIDTH, PAGE_HEIGHT)
    {
        // A negative answer means the host did not open. The flag is kept so that the workloads
        // can report -1 instead of the time of a page that shows no zones.
        bOpen = page.OpenHost(HOST) >= 0;
        Settle(200);
    }

    // One storm; false when it did not end or a tile ended with another icon than the one of
    // the last state sent for it.
    bool Run(const StormPlan& plan)
    {
        AlarmSim::Simulation& sim = page.Sim();
        Settle();
        // The last argument tells RunStorm when the page has caught up. Having sent every event is
        // not enough, because the panel holds events back and applies them in batches, so the run
        // lasts until none is pending.
        const StormResult result = RunStorm(
            plan, [&sim](const IAlarmHostObserver::Param& param) { sim.Inject(param); }, false,
            [this]() { return page.Panel()->PendingEventCount() == 0; });
        Settle();
        // The times are kept even for a run that failed its checks; bOk carries the failure to the
        // figure through bExtraOk.
        vecCpu.push_back(result.dGuiCpuMs);
        vecWall.push_back(result.dWallMs);
        // Every zone of the pane, with a tile or not, shows what was sent for it last.
        const AlarmHostUI::ZoneTileGrid* pRows = page.ZoneRows();
        nTiles = pRows->Count();
        // nTiles and nWrong describe the last run only, while bOk gathers the verdict of all runs.
        // A page that was wrong once therefore stays failed, even if the note shows every icon
        // right in the end.
        nWrong = 0;
        for (int i = 0; i < nTiles; ++i) {
            const int nZone = AlarmHostUI::ResourceCode::Read(pRows->CodeAt(i)).nZoneNo;
            const auto it = plan.mapLastState.find(nZone);
            // A listed zone for which the plan holds no last state counts as wrong too. The plan
            // must therefore send at least one event for every zone the pane lists.
            if (it == plan.mapLastState.end() || pRows->IconAt(i) != ExpectedZoneIcon(it->second))
                ++nWrong;
        }
        // The test on nTiles keeps an empty pane from passing, since with no zone to check nWrong
        // would be 0.
        bOk = bOk && result.bFinished && nWrong == 0 && nTiles > 0;
        return bOk;
    }

    // The storm's events sent by its threads while the GUI thread takes none, then handled
    // under the label's count: one batch, the same work in every run, wherever the threads
    // would have met the GUI thread. False when not all of them were applied.
    bool RunQueued(const StormPlan& plan, const std::string& strLabel)
    {
        AlarmSim::Simulation& sim = page.Sim();
        Settle();
        // The threads hold references into the plan's vectors instead of copies. That holds
        // because all of them are joined before this method returns, while the caller's plan still
        // exists.
        std::vector<std::thread> vecThreads;
        for (const std::vector<IAlarmHostObserver::Param>& vecParams : plan.vecThreads)
            vecThreads.emplace_back([&sim, &vecParams]() {
                for (const IAlarmHostObserver::Param& param : vecParams)
                    sim.Inject(param);
            });
        // Joining blocks the GUI thread, so no event is handled until all are queued. This is what
        // makes the batch the same in every run. It also means that Inject must not wait for the
        // GUI thread, or the join would never end.
        for (std::thread& thread : vecThreads)
            thread.join();
        AlarmHostUI::AlarmHostDfcAreaWidget* pPanel = page.Panel();
        // The comparison is exact: an event that was dropped, merged or already handled makes the
        // counts differ, and the run is reported as not applied in full.
        const bool bQueued = pPanel->PendingEventCount() == static_cast<size_t>(plan.nEvents);
        Section(strLabel, [pPanel]() {
            const double dStart = WallMs();
            // The bound is 600000 ms, ten minutes, because this runs under callgrind, where the
            // same work takes many times longer than in an ordinary run.
            while (pPanel->PendingEventCount() > 0 && WallMs() - dStart < 600000)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            // What the batch left to paint and lay out belongs to it.
            QCoreApplication::processEvents();
        });
        return bQueued && pPanel->PendingEventCount() == 0;
    }

    // The storm plans, the traffic and the view limit that shares them use this same id. Events
    // find their zones through codes built from the host, so an id of its own in any of them would
    // leave its events without a target.
    static const int64_t HOST = 5001;
    PageHarness page;
    bool bOpen = false;
    bool bOk = true;
    // One entry for each Run, in order; the figures take the medians.
    std::vector<double> vecCpu;
    std::vector<double> vecWall;
    int nTiles = 0;
    int nWrong = 0;
};

void BenchStorm(const Sizes& sizes, bool bCountedChild)
{
    Progress("zone event storm: 32 subsystem tiles, 1 subsystem tile, empty slot");
    // The two pages have the same zones and receive the same events and differ only in the number
    // of subsystems. Their ratio thus shows what the subsystem tiles add to each event, and the
    // limit of 1.25 lets 32 tiles cost a quarter more than one.
    StormPage many(sizes.nZones, sizes.nSubSystems);
    StormPage one(sizes.nZones, 1);
    const std::string strCountMany = "storm queued " + std::to_string(sizes.nSubSystems) + " tiles";
    const std::string strCountOne = "storm queued 1 tile";
    // The child leaves before any figure is added: its counts travel to the parent by label, and
    // the parent's own call of this function adds the figures they belong to.
    if (bCountedChild) {
        // The counted proxy alone: the threads' meeting with the GUI thread is time's to judge.
        const StormPlan queued = MakeStormPlan(StormPage::HOST, sizes.nZones, sizes.nStormEvents, sizes.nStormThreads);
        // The second page is not run when the first fails, so the child then delivers no count for
        // the 1-tile label either.
        if (!many.RunQueued(queued, strCountMany) || !one.RunQueued(queued, strCountOne))
            Progress("the queued storm was not applied in full");
        return;
    }
    ParamSender sender;
    ParamReceiver receiver;
    // Sent from the storm's threads, the signal reaches the receiver through the GUI thread's
    // event queue, one queued call per record. Qt can queue the argument only if its type is
    // registered, which is why main registers the meta types before any workload runs.
    QObject::connect(&sender, SIGNAL(signalParam(IAlarmHostObserver::Param)),
                     &receiver, SLOT(OnParam(IAlarmHostObserver::Param)));
    const StormPlan plan = MakeStormPlan(StormPage::HOST, sizes.nZones, sizes.nStormEvents, sizes.nStormThreads);
    std::vector<double> vecEmpty;
    bool bEmptyOk = true;
    // The three take turns, so that a busy machine weighs on all of them alike.
    for (int r = 0; r < sizes.nStormRepeats; ++r) {
        many.Run(plan);
        one.Run(plan);
        const int nBefore = receiver.Received();
        Settle();
        const StormResult empty = RunStorm(plan, [&sender](const IAlarmHostObserver::Param& param) { sender.Send(param); });
        // The receiver's counter runs on through all repeats, so only the difference belongs to
        // this storm. It must match the number of events exactly, as a baseline that lost records
        // would look cheaper than it is.
        bEmptyOk = bEmptyOk && empty.bFinished && receiver.Received() - nBefore == sizes.nStormEvents;
        vecEmpty.push_back(empty.dGuiCpuMs);
    }

    const std::string strEvents = std::to_string(sizes.nStormEvents);
    // A page that did not open gives -1 as the value, or 0 as the baseline, so the median of a
    // page without zones never enters the ratio.
    const double dMany = many.bOpen ? Median(many.vecCpu) : -1;
    const double dOne = one.bOpen ? Median(one.vecCpu) : 0;
    Figure& storm = Add("zone event storm, " + strEvents + " events, Z=" + std::to_string(sizes.nZones)
                        + ", 32 subsystem tiles (GUI CPU)", dMany, dOne, "ms", "same with 1 subsystem tile", 1.25);
    storm.Counted(strCountMany, strCountOne);
    const double dWall = Median(many.vecWall);
    char buf[256];
    // The rate comes from the median wall time: 200000 events in 500 ms are 200000 / 0.5 = 400000
    // events per second. A wall time that is not positive prints 0 instead of dividing by it.
    std::snprintf(buf, sizeof(buf), "%.0f events/s (wall %.0f ms), zones with the last state's icon: %d of %d%s",
                  dWall > 0 ? sizes.nStormEvents / (dWall / 1000.0) : 0.0, dWall, many.nTiles - many.nWrong,
                  many.nTiles, one.bOk ? "" : "; the 1-tile page's icons are wrong");
    storm.strNote = buf;
    storm.bExtraOk = many.bOk && one.bOk;

    // Milliseconds times 1000 over the number of events gives microseconds per event: 400 ms for
    // 200000 events are 2 us. Both sides are scaled alike, so the ratio is that of the plain
    // medians.
    Figure& cost = Add("storm cost per zone event (GUI CPU)", dMany < 0 ? -1 : dMany * 1000.0 / sizes.nStormEvents,
                       bEmptyOk ? Median(vecEmpty) * 1000.0 / sizes.nStormEvents : 0, "us",
                       "empty queued slot per record", 5.0);
    std::snprintf(buf, sizeof(buf), "%d storms each, medians; empty slot: %d records received in all",
                  sizes.nStormRepeats, receiver.Received());
    // The note takes a copy of the text, which is why the same buffer can serve both figures.
    cost.strNote = buf;
}

// Distinct alarm codes arriving for the shown host (most of them zones without a tile), then the
// host's cancel-alarm result; GUI-thread CPU of the whole, which must grow with the count alone.
void BenchAlarms(const Sizes& sizes)
{
    Progress("alarm storm: distinct alarm codes, then a cancel for the host");
    const int64_t llHost = 5101;
    // The page has only nZones zones, 1024 in the full run, while the plans bring up to 40000
    // codes. The work measured is therefore mainly that of recording alarms, not of painting
    // tiles.
    PageHarness page(MakeScenario({SpreadHost(llHost, sizes.nZones, 4)}), PAGE_WIDTH, PAGE_HEIGHT);
    const bool bOpen = page.OpenHost(llHost) >= 0;
    Settle(200);
    AlarmSim::Simulation& sim = page.Sim();
    const auto send = [&sim](const IAlarmHostObserver::Param& param) { sim.Inject(param); };
    const StormPlan small = MakeAlarmPlan(llHost, sizes.nAlarmsSmall);
    const StormPlan big = MakeAlarmPlan(llHost, sizes.nAlarmsBig);
    std::vector<double> vecSmall;
    std::vector<double> vecBig;
    bool bOk = bOpen;
    // The cancel ends each run with the host's codes out of the register, ready for the next.
    const auto run = [&](const StormPlan& plan, std::vector<double>& vecTimes) {
        // Each run starts from an idle page, so that what the previous run left to paint or lay
        // out is not charged to this one.
        Settle();
        const StormResult result = RunStorm(plan, send, true,
                                            [&page]() { return page.Panel()->PendingEventCount() == 0; });
        Settle();
        vecTimes.push_back(result.dGuiCpuMs);
        // The alarm register is a single instance for the whole process, so codes left in it would
        // no longer be new to the next run. Zone 1 stands for the rest here: once the cancel is
        // handled its code must be gone.
        bOk = bOk && result.bFinished && !CAlarmEventTackle::GetInstance()->IsAlarm(
                  AlarmHostUI::ResourceCode::ZoneCode(llHost, 1));
    };
    // The two take turns; the fastest run of each counts, as what a busy machine adds is no
    // cost of the page's.
    for (int r = 0; r < sizes.nAlarmRepeats; ++r) {
        run(small, vecSmall);
        run(big, vecBig);
    }
    // min_element needs at least one entry to point at, so nAlarmRepeats must be 1 or more.
    const double dSmall = *std::min_element(vecSmall.begin(), vecSmall.end());
    const double dBig = *std::min_element(vecBig.begin(), vecBig.end());
    // The big plan has four times the codes of the small one, in the full run and in the quick one
    // alike. A limit of 4.4 thus allows a tenth more than growth in proportion; a cost that rose
    // with the square of the count would come to about 16.
    Figure& figure = Add("alarm storm, " + std::to_string(sizes.nAlarmsBig) + " distinct alarm codes (GUI CPU)",
                         bOpen ? dBig : -1, dSmall, "ms",
                         "same with " + std::to_string(sizes.nAlarmsSmall) + " codes", 4.4);
    char buf[160];
    std::snprintf(buf, sizeof(buf), "fastest of %d runs each (medians %.1f and %.1f ms), each ended by the host's "
                  "cancel-alarm result", sizes.nAlarmRepeats, Median(vecBig), Median(vecSmall));
    figure.strNote = buf;
    if (!bOk) {
        figure.strNote += "; a run did not end, or left the register holding the host's codes";
        figure.bExtraOk = false;
    }
}

void BenchIdle(const Sizes& sizes)
{
    Progress("idle refresh");
    QList<AlarmSim::HostDef> listHosts;
    for (int i = 0; i < sizes.nIdleHosts; ++i)
        listHosts.append(SpreadHost(9001 + i, sizes.nIdleZones, 4));
    PageHarness page(MakeScenario(listHosts), PAGE_WIDTH, PAGE_HEIGHT);
    // One host is opened first, so the ticks run on a page in use and not on a bare tree.
    page.OpenHost(listHosts.front().llId);
    Settle();
    AlarmHostUI::CAlarmHostTreeManage* pManage = page.Panel()->TreeManage();
    double dStart = ThreadCpuMs();
    // The refresh is called directly instead of being waited for, which puts exactly one tick
    // between the two clock readings. The first is timed apart and appears only in the note, so
    // that any first-time work stays out of the median.
    pManage->OnRefreshTimeout();
    const double dFirst = ThreadCpuMs() - dStart;
    std::vector<double> vecTimes;
    for (int i = 0; i < sizes.nIdleTicks; ++i) {
        dStart = ThreadCpuMs();
        pManage->OnRefreshTimeout();
        vecTimes.push_back(ThreadCpuMs() - dStart);
    }
    // The baseline is a constant, not a measurement: one tick per 1000 ms with a limit of 0.01
    // means that idle refreshing may take at most 10 ms of GUI CPU, or one percent of the thread.
    Figure& figure = Add("idle refresh tick, " + std::to_string(sizes.nIdleHosts) + " hosts of "
                         + std::to_string(sizes.nIdleZones) + " zones (GUI CPU)",
                         Median(vecTimes), 1000.0, "ms", "the 1000 ms interval", 0.01);
    char buf[128];
    std::snprintf(buf, sizeof(buf), "first tick %.3f ms", dFirst);
    figure.strNote = buf;
}

// ---------------------------------------------------------------------------------------------
// Against the limit: a list view over a model of the same records.

int FreeTiles(int nZones, int nSubSystems)
{
    // SpreadHost leaves the first half of the zones free, and each free zone has a tile, as has
    // each subsystem. For 16384 zones and 32 subsystems that is 8192 + 32 = 8224 tiles, for 4096
    // zones 2048 + 32 = 2080. The view limits are given this many records, so it must follow any
    // change in SpreadHost.
    return nZones / 2 + nSubSystems;
}

// Open a host and paint it: hosts of two sizes and the view limit take turns; each host is
// opened once, each a first opening.
void BenchOpenPaint(const Sizes& sizes)
{
    Progress("open a host and paint it, against the view limit");
    QList<AlarmSim::HostDef> listSmall;
    QList<AlarmSim::HostDef> listBig;
    // A host can be opened for the first time only once, so each repeat gets a host of its own.
    // The hosts must exist before the pages do, because the scenario is fixed when a page is made.
    for (int i = 0; i < sizes.nPaintRepeats; ++i) {
        listSmall.append(SpreadHost(11001 + i, sizes.nPaintZones, sizes.nSubSystems));
        listBig.append(SpreadHost(12001 + i, sizes.nPaintBigZones, sizes.nSubSystems));
    }
    PageHarness small(MakeScenario(listSmall), PAGE_WIDTH, PAGE_HEIGHT);
    PageHarness big(MakeScenario(listBig), PAGE_WIDTH, PAGE_HEIGHT);
    ViewLimit limit(PAGE_WIDTH, PAGE_HEIGHT);
    const int nSmallTiles = FreeTiles(sizes.nPaintZones, sizes.nSubSystems);
    const int nBigTiles = FreeTiles(sizes.nPaintBigZones, sizes.nSubSystems);
    // The same hosts once more, asked only what an opening asks of the services, each a first
    // time too (the services make some answers at the first asking).
    QList<AlarmSim::HostDef> listAsked;
    // Both series live in one simulation and their ids start 1000 apart, so they stay distinct for
    // up to 1000 repeats. The loop below rebuilds the same ids from i.
    for (int i = 0; i < sizes.nPaintRepeats; ++i) {
        listAsked.append(SpreadHost(14001 + i, sizes.nPaintZones, sizes.nSubSystems));
        listAsked.append(SpreadHost(15001 + i, sizes.nPaintBigZones, sizes.nSubSystems));
    }
    // This simulation has no page, so what is timed on it is the services alone. Its log is
    // switched off to keep the cost of logging out of those answers.
    AlarmSim::Simulation asked(MakeScenario(listAsked));
    asked.Log().SetEnabled(false);
    auto freeNumbers = [](int nZones) {
        std::vector<int> vecFree;
        for (int i = 1; i <= nZones / 2; ++i)   // SpreadHost leaves the first half free
            vecFree.push_back(i);
        return vecFree;
    };
    const std::vector<int> vecSmallFree = freeNumbers(sizes.nPaintZones);
    const std::vector<int> vecBigFree = freeNumbers(sizes.nPaintBigZones);
    std::vector<double> vecAskedSmall;
    std::vector<double> vecAskedBig;

    std::vector<double> vecSmall;
    std::vector<double> vecBig;
    std::vector<double> vecLimit;
    std::vector<double> vecLimitSmall;
    bool bFailed = false;
    int nMadeBig = 0;
    int nLimitPainted = 0;
    const std::string strSmall = std::to_string(nSmallTiles);
    const std::string strBigTiles = std::to_string(nBigTiles);
    for (int i = 0; i < sizes.nPaintRepeats; ++i) {
        Settle();
        double dSmall = -1;
        // Section's own result is dropped here: the figure uses the time the call itself returns,
        // and the section only gathers the counts under its label. The view limit's calls work in
        // the same way, so both sides of the ratio are timed alike.
        Section("open and paint " + strSmall, [&]() { dSmall = small.OpenHostAndPaint(listSmall.at(i).llId); });
        Settle();
        Section("limit " + strSmall, [&]() { vecLimitSmall.push_back(limit.Open(1, nSmallTiles)); });
        Settle();
        double dBig = -1;
        Section("open and paint " + strBigTiles, [&]() { dBig = big.OpenHostAndPaint(listBig.at(i).llId); });
        Settle();
        Section("limit " + strBigTiles, [&]() { vecLimit.push_back(limit.Open(1, nBigTiles)); });
        // Read right after the big opening, because the count belongs to the last Open and the
        // next round starts with the small one.
        nLimitPainted = limit.Painted();
        Settle();
        vecAskedSmall.push_back(AskAsOpeningDoes(asked, 14001 + i, vecSmallFree));
        Settle();
        vecAskedBig.push_back(AskAsOpeningDoes(asked, 15001 + i, vecBigFree));
        bFailed = bFailed || dSmall < 0 || dBig < 0;
        vecSmall.push_back(dSmall);
        vecBig.push_back(dBig);
        // This counts the zones listed and not the tile widgets, which the page need not have made
        // for all of them. The note further down gives the number of widgets beside it.
        nMadeBig = big.ZoneRows()->Count() + big.SubSystemTileCount();
    }
    // One failed opening voids both medians: its -1 would otherwise sort in among the real times
    // and pull the median down.
    const double dSmall = bFailed ? -1 : Median(vecSmall);
    const double dBig = bFailed ? -1 : Median(vecBig);
    const std::string strBig = std::to_string(nBigTiles);
    Figure& open = Add("open a host and paint it, Z=" + std::to_string(sizes.nPaintBigZones) + " (" + strBig
                       + " tiles)", dBig, Median(vecLimit), "ms",
                       "list view limit over " + strBig + " records", 3.0);
    open.Counted("open and paint " + strBigTiles, "limit " + strBigTiles);
    char buf[200];
    std::snprintf(buf, sizeof(buf), "the limit over %d records: %.2f ms, %d items painted; tiles made now: %d",
                  nSmallTiles, Median(vecLimitSmall), nLimitPainted, big.ZoneTiles().size() + big.SubSystemTileCount());
    open.strNote = buf;
    // A limit that painted no items would be a baseline for nothing, so the figure passes only if
    // the list view really drew something.
    open.bExtraOk = nLimitPainted > 0;
    if (nMadeBig != nBigTiles) {
        open.strNote += "; zones listed: " + std::to_string(nMadeBig);
        open.bExtraOk = false;
    }
    // The tiles grow from 2080 to 8224, almost four times, but the limit is 1.5. Opening may
    // therefore not cost in proportion to the zones listed; work done for every zone has to stay a
    // small part of it.
    Figure& growth = Add("growth: open a host and paint it, " + strBig + " tiles", dBig, dSmall, "ms",
                         "same with " + std::to_string(nSmallTiles) + " tiles", 1.5);
    growth.Counted("open and paint " + strBigTiles, "open and paint " + strSmall);
    const double dAskedSmall = Median(vecAskedSmall);
    const double dAskedBig = Median(vecAskedBig);
    std::snprintf(buf, sizeof(buf), "of which the services' answers alone: %.2f ms, and %.2f ms with %d tiles",
                  dAskedBig, dAskedSmall, nSmallTiles);
    growth.strNote = buf;
    // A negative time marks a host whose services gave no answer. The minimum is looked at because
    // a median would hide a single one.
    if (*std::min_element(vecAskedSmall.begin(), vecAskedSmall.end()) < 0
        || *std::min_element(vecAskedBig.begin(), vecAskedBig.end()) < 0) {
        growth.strNote += "; a host's services did not answer";
        growth.bExtraOk = false;
    }
}

// Memory per tile of a host against the view limit's per record; each set is kept while the
// next is made.
void BenchMemoryScale(const Sizes& sizes)
{
    Progress("memory per tile against the view limit");
    const int64_t llHost = 13001;
    // The page and the view limit are both built before anything is measured, so their windows and
    // the simulated host are not charged to the tiles or records.
    PageHarness page(MakeScenario({SpreadHost(llHost, sizes.nPaintBigZones, sizes.nSubSystems)}), PAGE_WIDTH,
                     PAGE_HEIGHT);
    ViewLimit limit(PAGE_WIDTH, PAGE_HEIGHT);
    const int nTiles = FreeTiles(sizes.nPaintBigZones, sizes.nSubSystems);
    // What the heap hands out: the resident size grows by less where the new records fill
    // pages that earlier work freed but kept, which made the figure follow what ran before.
    double dLimitResident = 0;
    double dPageResident = 0;
    // Runs fnMake, which returns how many things it made, and divides the growth of the heap by
    // that number: 8224000 bytes more for 8224 tiles are 1000 bytes each. The resident growth goes
    // out through dResident. When nothing was made the result is -1 and dResident is left as it
    // was.
    auto added = [](const std::function<int()>& fnMake, double& dResident) {
        Settle();
        // Gives free heap pages back to the system first, so that the new records have to raise
        // the resident size again instead of filling pages still counted in it.
        malloc_trim(0);
        const int64_t llResident = ResidentBytes();
        const int64_t llBefore = HeapBytesInUse();
        const int nMade = fnMake();
        Settle();
        if (nMade <= 0)
            return -1.0;
        dResident = double(ResidentBytes() - llResident) / nMade;
        return double(HeapBytesInUse() - llBefore) / nMade;
    };
    int nMade = 0;
    const double dLimit = added([&]() {
        limit.Open(1, nTiles);
        return limit.Count();
    }, dLimitResident);
    const double dPage = added([&]() {
        // Returning 0 makes the helper above answer -1, which marks the figure as failed and
        // avoids dividing by zero.
        if (page.OpenHostAndPaint(llHost) < 0)
            return 0;
        nMade = page.ZoneRows()->Count() + page.SubSystemTileCount();
        return nMade;
    }, dPageResident);
    // The name contains nMade, which is filled in by the opening above, so the figure can be added
    // only after both measurements.
    Figure& figure = Add("memory: heap bytes per tile, Z=" + std::to_string(sizes.nPaintBigZones) + " ("
                         + std::to_string(nMade) + " tiles)", dPage, dLimit, "B",
                         "list view limit per record", 2.0);
    char buf[128];
    std::snprintf(buf, sizeof(buf), "resident bytes: %.1f per tile, the limit %.1f per record", dPageResident,
                  dLimitResident);
    figure.strNote = buf;
    // Fewer tiles than expected would spread the page's fixed cost over the wrong number, so the
    // bytes per tile are trusted only when the count matches FreeTiles.
    if (nMade != nTiles) {
        figure.strNote += "; tiles listed: " + std::to_string(nMade) + ", expected " + std::to_string(nTiles);
        figure.bExtraOk = false;
    }
}

void BenchStormScale(const Sizes& sizes)
{
    Progress("zone event storm: cost per event by the zone count, against the view limit");
    StormPage small(sizes.nZones, sizes.nSubSystems);
    StormPage big(sizes.nStormBigZones, sizes.nSubSystems);
    ViewLimit limit(PAGE_WIDTH, PAGE_HEIGHT);
    // The list gets records for the free half of the zones, the ones the page lists, under the
    // same host id as the plan so that the codes match. For 16384 zones that is 8192 records.
    limit.Open(StormPage::HOST, sizes.nStormBigZones / 2);
    const StormPlan planSmall = MakeStormPlan(StormPage::HOST, sizes.nZones, sizes.nStormEvents, sizes.nStormThreads);
    const StormPlan planBig = MakeStormPlan(StormPage::HOST, sizes.nStormBigZones, sizes.nStormEvents, sizes.nStormThreads);
    // The three take turns, so that a busy machine weighs on all of them alike.
    std::vector<double> vecLimit;
    bool bLimitOk = true;
    for (int r = 0; r < sizes.nStormScaleRepeats; ++r) {
        small.Run(planSmall);
        big.Run(planBig);
        Settle();
        const StormResult result = RunStorm(planBig, [&limit](const IAlarmHostObserver::Param& param) { limit.Notify(param); });
        bLimitOk = bLimitOk && result.bFinished;
        vecLimit.push_back(result.dGuiCpuMs);
    }
    // In thousands, because milliseconds per thousand events are microseconds per event: 400 ms
    // over 200000 events give 400 / 200 = 2 us.
    const double dEvents = sizes.nStormEvents / 1000.0;
    const double dSmall = small.bOpen ? Median(small.vecCpu) / dEvents : -1;
    const double dBig = big.bOpen ? Median(big.vecCpu) / dEvents : -1;
    const double dLimit = bLimitOk ? Median(vecLimit) / dEvents : 0;
    // The big page has 16 times the zones of the small one in the full run and receives the same
    // number of events. With a limit of 1.5, finding a zone and updating it may hardly depend on
    // how many zones there are.
    Figure& growth = Add("storm cost per event, Z=" + std::to_string(sizes.nStormBigZones) + " (GUI CPU)", dBig, dSmall,
                         "us", "same at Z=" + std::to_string(sizes.nZones), 1.5);
    char buf[200];
    std::snprintf(buf, sizeof(buf), "zones with the last state's icon: %d of %d at Z=%d, %d of %d at Z=%d",
                  big.nTiles - big.nWrong, big.nTiles, sizes.nStormBigZones, small.nTiles - small.nWrong, small.nTiles,
                  sizes.nZones);
    growth.strNote = buf;
    growth.bExtraOk = big.bOk && small.bOk;
    Figure& cost = Add("storm cost per event, Z=" + std::to_string(sizes.nStormBigZones) + " (GUI CPU)", dBig, dLimit,
                       "us", "list view limit with batching, same storm", 2.0);
    std::snprintf(buf, sizeof(buf), "%d storms of %d events from %d threads each, in turn, medians",
                  sizes.nStormScaleRepeats, sizes.nStormEvents, sizes.nStormThreads);
    cost.strNote = buf;
    cost.bExtraOk = big.bOk;
}

// Paint hooks of the page's probe tiles: the icon label of each.
class TilePaintWatcher : public QObject
{
public:
    // Only a reference to the board is kept, so the board must outlive the watcher. BenchTraffic
    // declares the board first, and the watcher is then destroyed before it.
    TilePaintWatcher(ProbeBoard& board) : m_board(board) {}
    void Watch(AlarmHostUI::DfcAreaWidget* pTile, int nZone)
    {
        // The paint is watched on the label that shows the icon, not on the tile, so a repaint of
        // some other part of the tile does not count as the icon being shown. A tile without such
        // a label is passed over.
        QLabel* pIcon = pTile->findChild<QLabel*>(QStringLiteral("iconlabel"));
        if (!pIcon)
            return;
        m_mapTiles[pIcon] = qMakePair(pTile, nZone);
        pIcon->installEventFilter(this);
    }
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        // The filter sees the event just before the label paints, so ShownIcon is the icon about
        // to be drawn. Each paint is reported, and it is for the board to decide whether it
        // answers a probe.
        if (pEvent->type() == QEvent::Paint) {
            const auto it = m_mapTiles.find(pWatched);
            if (it != m_mapTiles.end())
                m_board.Painted(it.value().second, it.value().first->ShownIcon());
        }
        // Returning true would swallow the paint event, and the tile under test would never be
        // drawn.
        return false;
    }

private:
    ProbeBoard& m_board;
    QHash<QObject*, QPair<AlarmHostUI::DfcAreaWidget*, int>> m_mapTiles;
};

void BenchTraffic(const Sizes& sizes, int nZones)
{
    Progress("steady traffic with probes");
    const int64_t llHost = StormPage::HOST;
    // The page is used here only for its open host and its simulation; the storm checks of
    // StormPage are not run.
    StormPage page(nZones, sizes.nSubSystems);
    ViewLimit limit(PAGE_WIDTH, PAGE_HEIGHT);
    limit.Open(llHost, nZones / 2);
    Settle(100);

    // Probe zones: free zones whose tiles the screen shows whole, in both.
    const AlarmHostUI::ZoneTileGrid* pRows = page.page.ZoneRows();
    std::vector<int> vecProbeZones;
    for (int i = 0; i < pRows->Count() && vecProbeZones.size() < 20; ++i) {
        AlarmHostUI::DfcAreaWidget* pTile = pRows->TileAt(i);
        const int nZone = AlarmHostUI::ResourceCode::Read(pRows->CodeAt(i)).nZoneNo;
        // A zone qualifies only if it lies wholly on screen in the page and in the list view. A
        // probe on a hidden or clipped item might never be painted and would be counted as missed.
        // TileAt can return null for a zone that has no tile, so the pointer is tested first.
        if (pTile && pTile->visibleRegion().boundingRect() == pTile->rect() && limit.ZoneOnScreen(nZone))
            vecProbeZones.push_back(nZone);
    }
    TrafficPlan plan;
    plan.llHost = llHost;
    plan.nZones = nZones;
    plan.nRate = sizes.nTrafficRate;
    plan.nMs = sizes.nTrafficMs;
    plan.nProbes = sizes.nTrafficProbes;
    plan.vecProbeZones = vecProbeZones;

    std::vector<double> vecPage;
    std::vector<double> vecLimit;
    int nMissed = 0;
    int nLimitMissed = 0;
    long long llSent = 0;
    AlarmSim::Simulation& sim = page.page.Sim();
    // Without a probe zone no run takes place, vecPage stays empty and the figure is reported as
    // -1.
    for (int r = 0; r < sizes.nTrafficRuns && !vecProbeZones.empty(); ++r) {
        {
            // Each run has a fresh board, and the page and the list view have one each, so that
            // paints noted in one run cannot answer the probes of another.
            ProbeBoard board(plan);
            TilePaintWatcher watcher(board);
            for (int i = 0; i < pRows->Count(); ++i) {
                const int nZone = AlarmHostUI::ResourceCode::Read(pRows->CodeAt(i)).nZoneNo;
                // mapCurrent tells which zones are probes. Only their tiles are watched, which
                // keeps the filter's own cost off the rest of the page.
                if (board.mapCurrent.count(nZone) && pRows->TileAt(i))
                    watcher.Watch(pRows->TileAt(i), nZone);
            }
            Settle();
            const TrafficResult result = RunTraffic(plan, board, [&sim](const IAlarmHostObserver::Param& param) { sim.Inject(param); });
            nMissed += result.nProbes - result.nPainted;
            vecPage.push_back(result.dP99Ms);
            llSent = result.llSent;
        }
        {
            ProbeBoard board(plan);
            limit.fnPainted = [&board](int nZone, int nIcon) { board.Painted(nZone, nIcon); };
            Settle();
            const TrafficResult result = RunTraffic(plan, board, [&limit](const IAlarmHostObserver::Param& param) { limit.Notify(param); });
            // The callback refers to the board of this block. It has to be cleared before the
            // block ends, since the list view lives on and paints again later.
            limit.fnPainted = nullptr;
            nLimitMissed += result.nProbes - result.nPainted;
            vecLimit.push_back(result.dP99Ms);
        }
    }
    const bool bRan = !vecPage.empty();
    // The value is the median over the runs of each run's p99, so a single disturbed run does not
    // decide it.
    Figure& figure = Add("steady traffic, Z=" + std::to_string(nZones) + ", "
                         + std::to_string(sizes.nTrafficRate) + " events/s: p99 event to paint",
                         bRan ? Median(vecPage) : -1, bRan ? Median(vecLimit) : 0, "ms",
                         "list view limit under the same traffic", 3.0);
    char buf[220];
    std::snprintf(buf, sizeof(buf), "%d runs of %d ms, %d probes each on %d zones on screen; probes never painted: "
                  "%d (limit: %d); %lld events sent in the last run", sizes.nTrafficRuns, sizes.nTrafficMs,
                  sizes.nTrafficProbes, static_cast<int>(vecProbeZones.size()), nMissed, nLimitMissed, llSent);
    figure.strNote = buf;
    // Probes the list view missed appear in the note but do not fail the figure; only the page's
    // own misses do.
    figure.bExtraOk = nMissed == 0 && bRan;
}

// Page start on the simulated registry: the tree manager made (its model built), put on a
// control, and its first tick. GUI-thread CPU milliseconds.
double TreeStartMs(int nHosts, int nZones)
{
    QList<AlarmSim::HostDef> listHosts;
    // Hosts without zones get no subsystems either, so the call with 0 zones builds a tree of host
    // nodes alone.
    for (int i = 0; i < nHosts; ++i)
        listHosts.append(SpreadHost(200001 + i, nZones, nZones > 0 ? 4 : 0));
    AlarmSim::Simulation sim(MakeScenario(listHosts));
    sim.Log().SetEnabled(false);
    QWidget panel;
    KelvoComponent::GroupTreeCtrl ctrl;
    // Static, so that the address handed to each manager stays valid after this function has
    // returned.
    static int s_nAuxiliary = 0;
    Settle();
    AlarmHostUI::CAlarmHostTreeManage* pManage = nullptr;
    // Only the manager's construction, its joining to the control and the first tick are measured.
    // Making the simulation, which grows with the zones too, happens before and stays out of the
    // figure.
    const double dMs = Section("start " + std::to_string(nHosts) + "x" + std::to_string(nZones), [&]() {
        pManage = new AlarmHostUI::CAlarmHostTreeManage(&panel, &s_nAuxiliary, sim.DeviceManager(), sim.DeviceFunction());
        pManage->SetTreeCtrl(&ctrl);
        pManage->OnRefreshTimeout();
    });
    // The manager is deleted by hand so that it goes first, while the control, the panel and the
    // simulation it was given still exist.
    delete pManage;
    return dMs;
}

void BenchTreeStart(const Sizes& sizes)
{
    Progress("page start: tree build and first tick");
    // A tenth of the hosts, 100 against 1000. The growth limit of 12.0 below therefore allows a
    // fifth more than growth in proportion to the hosts.
    const int nSmallHosts = sizes.nStartHosts / 10;
    std::vector<double> vecBig;
    std::vector<double> vecSmall;
    std::vector<double> vecBare;
    for (int r = 0; r < sizes.nStartRepeats; ++r) {
        vecBig.push_back(TreeStartMs(sizes.nStartHosts, sizes.nStartZones));
        vecSmall.push_back(TreeStartMs(nSmallHosts, sizes.nStartZones));
        vecBare.push_back(TreeStartMs(sizes.nStartHosts, 0));
    }
    const std::string strBig = std::to_string(sizes.nStartHosts) + " hosts x " + std::to_string(sizes.nStartZones);
    // The baseline is the same number of hosts with no zones at all. A limit of 10.0 for 1024
    // zones per host holds only if the start does not build a node for every zone with the same
    // effort as for a host.
    Add("page start: tree build and first tick, " + strBig + " zones (GUI CPU)", Median(vecBig), Median(vecBare),
        "ms", "same tree of the " + std::to_string(sizes.nStartHosts) + " host nodes alone", 10.0)
        .Counted("start " + std::to_string(sizes.nStartHosts) + "x" + std::to_string(sizes.nStartZones),
                 "start " + std::to_string(sizes.nStartHosts) + "x0");
    Add("growth: page start, " + strBig + " zones (GUI CPU)", Median(vecBig), Median(vecSmall), "ms",
        "same with " + std::to_string(nSmallHosts) + " hosts", 12.0)
        .Counted("start " + std::to_string(sizes.nStartHosts) + "x" + std::to_string(sizes.nStartZones),
                 "start " + std::to_string(nSmallHosts) + "x" + std::to_string(sizes.nStartZones));
}

// The tree tick after the first opening of a host, and a steady tick of the same page.
void TickAfterOpening(int nHosts, int nZones, double& dAfter, double& dSteady)
{
    QList<AlarmSim::HostDef> listHosts;
    for (int i = 0; i < nHosts; ++i)
        listHosts.append(SpreadHost(300001 + i, nZones, 4));
    PageHarness page(MakeScenario(listHosts), PAGE_WIDTH, PAGE_HEIGHT);
    page.Sim().Log().SetEnabled(false);
    AlarmHostUI::CAlarmHostTreeManage* pManage = page.Panel()->TreeManage();
    // The first tick may do work that later ones do not, so it is run outside the measurement. The
    // steady tick must then come before the opening, or it would no longer show the page's
    // undisturbed state.
    pManage->OnRefreshTimeout();
    Settle();
    const std::string strSize = std::to_string(nHosts) + "x" + std::to_string(nZones);
    dSteady = Section("steady tick " + strSize, [&]() { pManage->OnRefreshTimeout(); });
    page.OpenHost(listHosts.front().llId);
    Settle();
    // Only the first tick after the opening counts, so nothing else may call the refresh between
    // OpenHost and this line.
    dAfter = Section("tick after opening " + strSize, [&]() { pManage->OnRefreshTimeout(); });
}

void BenchTickAfterOpening(const Sizes& sizes)
{
    Progress("tree tick after a first opening");
    std::vector<double> vecBig;
    std::vector<double> vecBigSteady;
    std::vector<double> vecSmall;
    std::vector<double> vecSmallSteady;
    // This small site serves the note alone and shows whether the tick depends on the number of
    // hosts; the limit is judged on the big one.
    const int nSmallHosts = 10;
    for (int r = 0; r < sizes.nStartRepeats; ++r) {
        double dAfter = 0;
        double dSteady = 0;
        TickAfterOpening(sizes.nStartHosts, sizes.nStartZones, dAfter, dSteady);
        vecBig.push_back(dAfter);
        vecBigSteady.push_back(dSteady);
        TickAfterOpening(nSmallHosts, sizes.nStartZones, dAfter, dSteady);
        vecSmall.push_back(dAfter);
        vecSmallSteady.push_back(dSteady);
    }
    // Must spell the size just as TickAfterOpening does, "1000x1024" in the full run, or the
    // counts will not find this figure.
    const std::string strBig = std::to_string(sizes.nStartHosts) + "x" + std::to_string(sizes.nStartZones);
    Figure& figure = Add("tree tick after a first opening, " + std::to_string(sizes.nStartHosts) + " hosts of "
                         + std::to_string(sizes.nStartZones) + " zones (GUI CPU)",
                         Median(vecBig), Median(vecBigSteady), "ms", "a steady tick of the same page", 2.0);
    figure.Counted("tick after opening " + strBig, "steady tick " + strBig);
    char buf[160];
    std::snprintf(buf, sizeof(buf), "among %d hosts: %.3f ms after the opening, %.3f ms steady", nSmallHosts,
                  Median(vecSmall), Median(vecSmallSteady));
    figure.strNote = buf;
}

// A subsystem opened a second time (its area's tiles kept from the first), against the view
// limit over the same records; each repeat on a page of its own, so that each second opening
// is the first second one.
double SubSystemAgainMs(int nZones, ViewLimit& limit, double& dLimit, int& nTilesMade)
{
    const int64_t llHost = 3101;
    PageHarness page(MakeScenario({OneAreaHost(llHost, nZones * 2, 4)}), PAGE_WIDTH, PAGE_HEIGHT);
    page.Sim().Log().SetEnabled(false);
    // The first opening makes the tiles, and opening the host again below leaves the subsystem, so
    // that the timed call really is a return to it. On a failure -1 is returned and the two output
    // arguments keep their former values; the caller then discards the page's medians.
    if (page.OpenHost(llHost) < 0 || page.OpenSubSystem(llHost, 1) < 0)
        return -1;
    Settle();
    if (page.OpenHost(llHost) < 0)
        return -1;
    Settle();
    // TilesMade is a running total, so the tiles of the second opening are the difference between
    // two readings. An area list that does not exist yet counts as 0.
    const int nBefore = page.AreaRows() ? page.AreaRows()->TilesMade() : 0;
    const std::string strSize = std::to_string(nZones);
    double dPage = -1;
    Section("subsystem again " + strSize, [&]() { dPage = page.OpenSubSystem(llHost, 1); });
    nTilesMade = (page.AreaRows() ? page.AreaRows()->TilesMade() : 0) - nBefore;
    Settle();
    // These labels share the "limit N" form with BenchOpenPaint. The record counts differ, 513 and
    // 8193 here against 2080 and 8224 there, so their counts do not mix; sizes that made two of
    // them equal would join them under one label.
    Section("limit " + std::to_string(nZones + 1), [&]() { dLimit = limit.Open(1, nZones + 1); });
    return dPage;
}

void BenchSubSystemAgain(const Sizes& sizes)
{
    Progress("a subsystem opened again, against the view limit");
    ViewLimit limit(PAGE_WIDTH, PAGE_HEIGHT);
    std::vector<double> vecBig;
    std::vector<double> vecSmall;
    std::vector<double> vecLimit;
    std::vector<double> vecLimitSmall;
    int nMadeBig = 0;
    int nMadeSmall = 0;
    bool bFailed = false;
    for (int r = 0; r < sizes.nAgainRepeats; ++r) {
        double dLimit = 0;
        const double dSmall = SubSystemAgainMs(sizes.nAgainSmallZones, limit, dLimit, nMadeSmall);
        vecSmall.push_back(dSmall);
        vecLimitSmall.push_back(dLimit);
        const double dBig = SubSystemAgainMs(sizes.nAgainBigZones, limit, dLimit, nMadeBig);
        vecBig.push_back(dBig);
        vecLimit.push_back(dLimit);
        bFailed = bFailed || dSmall < 0 || dBig < 0;
    }
    const std::string strBig = std::to_string(sizes.nAgainBigZones);
    const std::string strSmall = std::to_string(sizes.nAgainSmallZones);
    Figure& again = Add("second opening of a subsystem of " + strBig + " zones", bFailed ? -1 : Median(vecBig),
                        Median(vecLimit), "ms", "list view limit over " + std::to_string(sizes.nAgainBigZones + 1)
                        + " records", 3.0);
    again.Counted("subsystem again " + strBig, "limit " + std::to_string(sizes.nAgainBigZones + 1));
    char buf[200];
    std::snprintf(buf, sizeof(buf), "tiles made by the second opening: %d at %s zones, %d at %s; the limit painted %d items",
                  nMadeBig, strBig.c_str(), nMadeSmall, strSmall.c_str(), limit.Painted());
    again.strNote = buf;
    again.bExtraOk = limit.Painted() > 0;
    // Between the two sizes the zones grow 16 times, from 512 to 8192, while the limit is 1.5. A
    // second opening may therefore hardly do any work per zone.
    Figure& growth = Add("growth: second opening of a subsystem of " + strBig + " zones", bFailed ? -1 : Median(vecBig),
                         Median(vecSmall), "ms", "same with " + strSmall + " zones", 1.5);
    growth.Counted("subsystem again " + strBig, "subsystem again " + strSmall);
}

// The scroll area a zone list scrolls in.
QAbstractScrollArea* ScrollAreaOf(const QWidget* pWidget)
{
    // The search starts at the parent, so a widget that is itself a scroll area does not find
    // itself. The nearest area wins, and a null widget, or one outside any area, gives null.
    for (QWidget* pParent = pWidget ? pWidget->parentWidget() : nullptr; pParent; pParent = pParent->parentWidget()) {
        if (auto* pArea = qobject_cast<QAbstractScrollArea*>(pParent))
            return pArea;
    }
    return nullptr;
}

// One page-down step of the scroll bar and the viewport painted, as a key press shows it.
double PageDownMs(QAbstractScrollArea* pArea, const std::string& strLabel)
{
    QScrollBar* pBar = pArea->verticalScrollBar();
    return Section(strLabel, [&]() {
        pBar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        // repaint draws at once, inside the section. With update the drawing would wait for the
        // event loop and fall outside the measurement.
        pArea->viewport()->repaint();
    });
}

void BenchPageDown(const Sizes& sizes)
{
    Progress("page-down steps in a long zone list, against the view limit");
    const int64_t llHost = 16001;
    PageHarness page(MakeScenario({SpreadHost(llHost, sizes.nScrollZones, sizes.nSubSystems)}), PAGE_WIDTH, PAGE_HEIGHT);
    page.Sim().Log().SetEnabled(false);
    ViewLimit limit(PAGE_WIDTH, PAGE_HEIGHT);
    const int nTiles = FreeTiles(sizes.nScrollZones, sizes.nSubSystems);
    limit.Open(1, nTiles);
    const bool bOpen = page.OpenHostAndPaint(llHost) >= 0;
    const AlarmHostUI::ZoneTileGrid* pRows = page.ZoneRows();
    // The scroll area is found through the first tile, so the host must be open, the list not
    // empty and its first zone provided with a tile. Otherwise pArea is null, no step runs and the
    // figure is reported as failed.
    QAbstractScrollArea* pArea = bOpen && pRows && pRows->Count() > 0 && pRows->TileAt(0)
                                     ? ScrollAreaOf(pRows->TileAt(0)) : nullptr;
    // The limit's view as large as the page's list, so that a step brings in as many records.
    if (pArea) {
        limit.View()->resize(pArea->size());
        Settle();
    }
    std::vector<double> vecPage;
    std::vector<double> vecLimit;
    // Steps in turn, each a page further down, from the top.
    for (int i = 0; pArea && i < sizes.nScrollSteps; ++i) {
        // Whatever the previous step put off is handled between the steps, so it is charged
        // neither to this step nor to the other list.
        Settle(5);
        vecPage.push_back(PageDownMs(pArea, "page down"));
        Settle(5);
        vecLimit.push_back(PageDownMs(limit.View(), "limit page down"));
    }
    const int nMade = pRows ? pRows->TilesMade() : 0;
    Figure& figure = Add("page-down step in a list of " + std::to_string(sizes.nScrollZones / 2) + " zones",
                         pArea ? Median(vecPage) : -1, vecLimit.empty() ? 0 : Median(vecLimit), "ms",
                         "list view limit's step over the same records", 2.0);
    figure.Counted("page down", "limit page down");
    char buf[160];
    // The scroll positions show whether the steps really moved: a bar at its maximum stays where
    // it is, and steps made there would cost next to nothing.
    std::snprintf(buf, sizeof(buf), "median of %d steps each, lists of %d x %d px; tiles made by the list in all: %d; "
                  "scrolled to %d of %d px (the limit %d of %d)", sizes.nScrollSteps, pArea ? pArea->width() : 0,
                  pArea ? pArea->height() : 0, nMade, pArea ? pArea->verticalScrollBar()->value() : 0,
                  pArea ? pArea->verticalScrollBar()->maximum() : 0, limit.View()->verticalScrollBar()->value(),
                  limit.View()->verticalScrollBar()->maximum());
    figure.strNote = buf;
    figure.bExtraOk = pArea != nullptr;
}

// The site of the cold start as a scenario file: one group, nHosts hosts of nSiteZones zones,
// the first of them with nZones, all free (tiles in the Defence pane).
bool WriteColdScenario(const QString& strPath, int nHosts, int nSiteZones, int nZones, int64_t llFirst)
{
    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray json;
    // An entry such as ,{"number":1024} takes 16 bytes, hence the factor; 1000 hosts of 1024 zones
    // come to about 16 MB. It only saves reallocations, as the array still grows if the text is
    // longer.
    json.reserve(nHosts * nSiteZones * 16 + nZones * 16 + 4096);
    json += "{\"name\":\"cold start\",\"groups\":[{\"id\":1,\"name\":\"Site\"}],\"hosts\":[";
    for (int h = 0; h < nHosts; ++h) {
        const int64_t llId = llFirst + h;
        json += h ? ",{" : "{";
        json += "\"id\":" + QByteArray::number(static_cast<qlonglong>(llId)) + ",\"group\":1,\"name\":\"Host "
                + QByteArray::number(static_cast<qlonglong>(llId)) + "\",\"model\":\"PX1302\",\"zones\":[";
        // Only the first host gets the large count, and its id is llFirst, the one the processes
        // are told to open.
        const int nOf = h == 0 ? nZones : nSiteZones;
        for (int z = 1; z <= nOf; ++z) {
            json += z > 1 ? ",{\"number\":" : "{\"number\":";
            json += QByteArray::number(z);
            json += '}';
        }
        json += "]}";
    }
    json += "]}";
    // A short write counts as failure. The file is closed, and so flushed, when it goes out of
    // scope on return, before a process reads it.
    return file.write(json) == json.size();
}

// One process from its start until it ends (at its first painted tile): wall and CPU (user and
// system, all its threads) milliseconds; false when it did not end well.
bool RunCold(const QString& strProgram, const QStringList& listArgs, const QProcessEnvironment& env,
             double& dWall, double& dCpu)
{
    QProcess process;
    process.setProcessEnvironment(env);
    // The output goes to the null device, so a process that prints a lot costs the parent no
    // reading and cannot be held up by a full pipe.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    rusage before {};
    // The system adds a child's times to RUSAGE_CHILDREN only once it has ended and been waited
    // for. The difference around the run is thus this process's CPU, as long as no other child
    // ends in between.
    getrusage(RUSAGE_CHILDREN, &before);
    const double dStart = WallMs();
    process.start(strProgram, listArgs);
    // Up to 30 s to start and 120 s to finish. A process still running after that is killed when
    // the QProcess goes out of scope.
    const bool bEnded = process.waitForStarted(30000) && process.waitForFinished(120000);
    dWall = WallMs() - dStart;
    rusage after {};
    getrusage(RUSAGE_CHILDREN, &after);
    const auto ms = [](const timeval& tv) { return tv.tv_sec * 1000.0 + tv.tv_usec / 1000.0; };
    dCpu = ms(after.ru_utime) + ms(after.ru_stime) - ms(before.ru_utime) - ms(before.ru_stime);
    return bEnded && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The client process from its start to its first painted zone tile, with --open of a host among
// a big site, against a bare process that loads the same file and shows the host's records in a
// list view; in turn, medians.
void BenchColdStart(const Sizes& sizes)
{
    Progress("cold start: the client process to its first painted tile, against a bare list process");
    const int64_t llHost = 700001;
    // The directory is removed with its contents at the end of the function, so both the scenario
    // and the client's config path exist only for this workload.
    QTemporaryDir dir;
    const QString strBin = QCoreApplication::applicationDirPath();
    const QString strClient = strBin + QStringLiteral("/alarmhost-client");
    const QString strBare = strBin + QStringLiteral("/bench_bare_list");
    const QString strScenario = dir.filePath(QStringLiteral("site.json"));
    const std::string strName = "cold start to the first painted tile, a " + std::to_string(sizes.nColdZones)
                                + "-zone host among " + std::to_string(sizes.nColdHosts) + " hosts";
    if (!dir.isValid() || !WriteColdScenario(strScenario, sizes.nColdHosts, sizes.nColdSiteZones, sizes.nColdZones, llHost)
        || !QFile::exists(strClient) || !QFile::exists(strBare)) {
        // A failed figure is added instead of leaving the workload out, so that a missing program
        // cannot pass unnoticed.
        Add(strName, -1, 0, "ms", "bare process showing the same records in a list view", 1.5).strNote =
            "the scenario could not be written, or alarmhost-client or bench_bare_list is not beside bench_page";
        return;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The copy is made before the plugin settings are added, so the bare process starts with the
    // same platform but without them. The generic plugin is named for the client alone, and Qt
    // loads it while the application starts.
    QProcessEnvironment envClient = env;
    envClient.insert(QStringLiteral("QT_PLUGIN_PATH"), strBin + QStringLiteral("/benchplugins"));
    envClient.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("benchfirsttile"));
    const QString strHost = QString::number(llHost);
    const QStringList listClient = {QStringLiteral("--scenario"), strScenario, QStringLiteral("--open"), strHost,
                                    QStringLiteral("--config"), dir.filePath(QStringLiteral("config")),
                                    QStringLiteral("--no-journal"), QStringLiteral("--operator"), QStringLiteral("bench")};
    const QStringList listBare = {QStringLiteral("--scenario"), strScenario, QStringLiteral("--open"), strHost};
    std::vector<double> vecClient, vecBare, vecClientCpu, vecBareCpu;
    bool bOk = true;
    // The first failure ends the loop, as one bad run already voids the figure.
    for (int r = 0; r < sizes.nColdRepeats && bOk; ++r) {
        double dWall = 0;
        double dCpu = 0;
        bOk = RunCold(strClient, listClient, envClient, dWall, dCpu);
        vecClient.push_back(dWall);
        vecClientCpu.push_back(dCpu);
        // If the client failed, the bare process is not started and the client's numbers go into
        // the bare vectors. They never show, because bOk is then false and no median is taken.
        bOk = bOk && RunCold(strBare, listBare, env, dWall, dCpu);
        vecBare.push_back(dWall);
        vecBareCpu.push_back(dCpu);
    }
    Figure& figure = Add(strName, bOk ? Median(vecClient) : -1, bOk ? Median(vecBare) : 0, "ms",
                         "bare process showing the same records in a list view", 1.5);
    char buf[200];
    std::snprintf(buf, sizeof(buf), "%d runs of each in turn, medians of wall time from the start to the exit after "
                  "the first paint; CPU of the processes %.0f / %.0f ms%s", sizes.nColdRepeats,
                  bOk ? Median(vecClientCpu) : 0.0, bOk ? Median(vecBareCpu) : 0.0,
                  bOk ? "" : "; a process did not end at its first painted tile");
    figure.strNote = buf;
    figure.bExtraOk = bOk;
}

} // namespace

int main(int argc, char* argv[])
{
    // Qt reads the platform when QApplication is constructed, so this must come first. A platform
    // already chosen in the environment is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QuietMessages::Install();
    QApplication app(argc, argv);
    const BenchOptions options(app, QStringLiteral("The alarm-host page at the scale of large installations, each "
                                                   "figure beside a baseline of the same run."),
                               WORKLOADS, true);
    // The page's relative skin paths resolve against the program's folder, as in the client.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    // Needed before any workload, since device events cross threads through queued signals and Qt
    // cannot queue a type it does not know.
    AlarmHostUI::RegisterAlarmHostMetaTypes();

    Sizes sizes = options.Quick() ? QUICK : FULL;
    // --zones changes only nZones, the size of the storms and the alarm page. --repeats changes
    // only the three counts that follow; the storms, alarms, traffic, scrolling and cold start
    // keep theirs.
    sizes.nZones = options.Zones(sizes.nZones);
    sizes.nPaintRepeats = options.Repeats(sizes.nPaintRepeats);
    sizes.nStartRepeats = options.Repeats(sizes.nStartRepeats);
    sizes.nAgainRepeats = options.Repeats(sizes.nAgainRepeats);

    // The counted child runs its sections under callgrind; the table is its parent's.
    std::map<std::string, uint64_t> mapCounts;
    // The child is started with --count as well, so the second test keeps it from starting a child
    // of its own. Its run is over before the parent measures anything, so callgrind does not load
    // the machine during the timed workloads.
    if (options.Count() && !options.CountedChild()) {
        Progress("counted run under callgrind");
        std::string strError;
        if (!CountedSection::RunCounted(options.ChildArguments(COUNTED), mapCounts, strError)) {
            std::fprintf(stderr, "bench_page --count: %s\n", strError.c_str());
            return 1;
        }
    }

    // The first LoadIcons of the process is a figure's baseline: it must come first.
    if (!options.CountedChild())
        BenchIcons(sizes);
    if (options.Wanted("start"))
        BenchTreeStart(sizes);
    if (options.Wanted("tick"))
        BenchTickAfterOpening(sizes);
    if (options.Wanted("subsystem"))
        BenchSubSystemAgain(sizes);
    if (options.Wanted("paint"))
        BenchOpenPaint(sizes);
    if (options.Wanted("scroll"))
        BenchPageDown(sizes);
    // What follows is judged by time or memory and has no counted sections, so the child ends
    // here, without adding those figures or printing a table.
    if (options.CountedChild()) {
        if (options.Wanted("storm"))
            BenchStorm(sizes, true);
        return 0;
    }
    if (options.Wanted("scale"))
        BenchMemoryScale(sizes);
    if (options.Wanted("storm")) {
        BenchStorm(sizes, false);
        BenchStormScale(sizes);
    }
    if (options.Wanted("alarms"))
        BenchAlarms(sizes);
    if (options.Wanted("idle"))
        BenchIdle(sizes);
    if (options.Wanted("traffic")) {
        BenchTraffic(sizes, sizes.nTrafficZones);
        BenchTraffic(sizes, sizes.nTrafficBigZones);
    }
    if (options.Wanted("cold"))
        BenchColdStart(sizes);

    // The counts must be in the table before Print, which judges the figures. They are matched by
    // label, so only figures that named their sections with Counted can use them.
    if (options.Count())
        g_table.SetCounts(mapCounts);
    std::printf("bench_page%s%s: %d figures\n", options.Quick() ? " --quick (tiny sizes, nothing judged)" : "",
                options.Count() ? " --count" : "", g_table.Count());
    // Under --quick the table is still printed, but the exit code is 0 whatever it shows.
    // Otherwise a single figure over its limit makes the process return 1.
    const bool bAll = g_table.Print(!options.Quick());
    // A missed target fails the run; --quick judges nothing.
    return options.Quick() || bAll ? 0 : 1;
}
