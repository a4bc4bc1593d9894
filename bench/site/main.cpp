// bench_site: the page on a network site against the page on the in-process simulator, side by
// side in one run: connecting to a large site, and steady device traffic through the broker.
// The site is served from this process (the site program's own server class on a simulation)
// through a throwaway mosquitto broker on loopback, so that one clock times both ends.
//   bench_site [--quick]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <cstdio>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QProcess>
#include <QStandardItem>
#include <QTemporaryDir>
#include <QThread>
#include "FreePort.h"
#include "KelvoComponent/GroupTreeCtrl.h"
#include "KelvoModel/GroupTreeModel.h"
#include "Measure.h"
#include "PageScenario.h"
#include "SiteServer.h"
#include "SiteServices.h"
#include "Simulation.h"
#include "Storm.h"
#include "frame/QAlarmHostCtrl.h"
#include "link/AlarmHostCodes.h"
#include "link/ResourceCode.h"
#include "panel/AlarmHostDfcAreaWidget.h"
#include "tiles/DfcAreaListWidget.h"
#include "tiles/DfcAreaWidget.h"
#include "tiles/ZoneTileGrid.h"
#include "tree/AlarmHostTreeModel.h"
#include "tree/CAlarmHostTreeManage.h"

using namespace PageBench;
using DeviceFuncLogical::IAlarmHostObserver;

namespace {

// The page size decides how many zone tiles are wholly on screen. The traffic probes need all
// their zones visible, so a smaller page can turn probes into misses.
const int PAGE_WIDTH = 1600;
const int PAGE_HEIGHT = 1000;
const int64_t TRAFFIC_HOST = 5001;
int s_nAuxiliary = 0;
// Set once in main from --quick. It shrinks the loads and the number of runs, and main then prints
// no verdict and does not fail on the figures.
bool g_bQuick = false;

// Progress goes to stderr, which leaves stdout to the table of figures.
void Progress(const char* pszText)
{
    std::fprintf(stderr, "[bench_site] %s\n", pszText);
}

// mosquitto on a free loopback port, anonymous, in a folder of its own.
class Broker
{
public:
    // False if the configuration cannot be written, the program cannot be launched, or it has
    // already quit after the short pause.
    bool Start()
    {
        m_nPort = FreeLoopbackPort();
        QFile conf(m_dir.filePath(QStringLiteral("mosquitto.conf")));
        if (!conf.open(QIODevice::WriteOnly))
            return false;
        // In mosquitto a queue limit of 0 means no limit, so a burst is queued instead of dropped
        // and does not show up as lost events. No-delay keeps small packets from being held back,
        // which would add to the latencies.
        conf.write(QStringLiteral("listener %1 127.0.0.1\nallow_anonymous true\npersistence false\nmax_queued_messages 0\nset_tcp_nodelay true\n")
                       .arg(m_nPort).toUtf8());
        // Started as root, mosquitto switches to an unprivileged account unless its configuration
        // names root.
        if (geteuid() == 0)
            conf.write("user root\n");
        // Closing flushes the buffered text, so mosquitto reads a complete file.
        conf.close();
        m_process.start(QStringLiteral("mosquitto"), {QStringLiteral("-c"), conf.fileName()});
        if (!m_process.waitForStarted(5000))
            return false;
        // waitForStarted proves only that the process was launched. The pause gives it time to
        // open its listener, or to quit over a taken port or a bad configuration, which the state
        // check then catches.
        QThread::msleep(300);
        return m_process.state() == QProcess::Running;
    }
    ~Broker()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    AlarmSite::SiteUrl Url() const
    {
        AlarmSite::SiteUrl url;
        QString strError;
        url.Parse(QStringLiteral("mqtt://127.0.0.1:%1/bench").arg(m_nPort), strError);
        return url;
    }

private:
    // Declared before the process and so destroyed after it: the folder is removed only once the
    // broker has been killed.
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_nPort = 0;
};

// The real page on the given services.
struct Page
{
    // Calling the tree's tick directly keeps the one-second wait for its timer out of the connect
    // figures, for both kinds of services.
    Page(KelvoLogic::IDeviceManager* pRegistry, DeviceFuncLogical::IDeviceFunctionManager* pFunctions)
        : pPage(new AlarmHostUI::QAlarmHostCtrl)
    {
        pPage->resize(PAGE_WIDTH, PAGE_HEIGHT);
        pPage->show();
        pPage->Init(pRegistry, &s_nAuxiliary, pFunctions);
        pPanel = pPage->findChild<AlarmHostUI::AlarmHostDfcAreaWidget*>();
        pZoneList = pPage->findChild<AlarmHostUI::DfcAreaListWidget*>(QStringLiteral("WgtDfcArea"));
        // The tree's own tick, as it comes a second after start: every host node gets its icon.
        if (pPanel && pPanel->TreeManage())
            pPanel->TreeManage()->OnRefreshTimeout();
    }
    // RunTraffic deletes the page early and sets pPage to null, which makes this delete do
    // nothing.
    ~Page() { delete pPage; }

    // Every host node of the tree shows an icon.
    bool HostsShown(const std::vector<int64_t>& vecHosts) const
    {
        for (int64_t llHost : vecHosts) {
            QStandardItem* pItem = pPanel->TreeManage()->GetModel()->GetItem(KelvoModel::GroupTreeModel::NODE_DEVICE, llHost);
            if (!pItem || pItem->icon().isNull())
                return false;
        }
        return true;
    }

    // Opens a host as a click in the tree would, then runs the event loop until the zone grid
    // holds exactly nFree tiles. False if the tree has no such host or the grid does not get there
    // within 60 seconds.
    bool Open(int64_t llHost, int nFree)
    {
        QStandardItem* pItem = pPanel->TreeManage()->GetModel()->GetItem(KelvoModel::GroupTreeModel::NODE_DEVICE, llHost);
        if (!pItem)
            return false;
        emit pPanel->TreeCtrl()->SignalClicked(pItem->index(), 1);
        const double dStart = WallMs();
        while (!pZoneList->Grid() || pZoneList->Grid()->Count() != nFree) {
            QCoreApplication::processEvents();
            if (WallMs() - dStart > 60000)
                return false;
        }
        Settle(300);
        return true;
    }

    AlarmHostUI::QAlarmHostCtrl* pPage;
    AlarmHostUI::AlarmHostDfcAreaWidget* pPanel = nullptr;
    AlarmHostUI::DfcAreaListWidget* pZoneList = nullptr;
};

// Zone events of one host, counted on whichever thread they come.
class Counter : public IAlarmHostObserver
{
public:
    // For host 5001 the prefix is "5001$3$0$". Matching from the first character and including the
    // last "$" keeps out hosts such as 50012, whose number merely starts with the same digits.
    explicit Counter(int64_t llHost) : m_strPrefix(std::to_string(llHost) + "$3$0$") {}
    void Notify(const Param& param) override
    {
        if (param.nKind == DeviceFuncLogical::EVT_CHANGE_STATUS && param.strCode.compare(0, m_strPrefix.size(), m_strPrefix) == 0)
            ++m_nCount;
    }
    // Atomic because Notify may run on another thread than the one that reads the total.
    std::atomic<long long> m_nCount{0};

private:
    std::string m_strPrefix;
};

// One line of the result table. A figure of -1 means that nothing was measured, and main counts a
// negative site figure as missed; bExtraOk carries the conditions that are not times.
struct Row
{
    std::string strName;
    double dSite = -1;
    double dLocal = -1;
    double dLimitMs = 0;      // at most this, 0: none
    double dLimitRatio = 0;   // at most this times the in-process figure
    std::string strNote;
    bool bExtraOk = true;
};
std::vector<Row> g_vecRows;

AlarmSim::Scenario ManyHosts(int nHosts, int nZones)
{
    QList<AlarmSim::HostDef> listHosts;
    for (int i = 0; i < nHosts; ++i)
        listHosts.append(SpreadHost(10001 + i, nZones, 4));
    return MakeScenario(listHosts);
}

// Returns null after printing the error if the server cannot start. The server works on the
// caller's simulation through a pointer, so callers keep that simulation alive longer than the
// server.
std::unique_ptr<AlarmSite::SiteServer> Serve(AlarmSim::Simulation& sim, const Broker& broker)
{
    auto pServer = std::make_unique<AlarmSite::SiteServer>(&sim, QStringLiteral("bench"), nullptr);
    QString strError;
    if (!pServer->Start(broker.Url(), AlarmSite::SiteCredentials(), 10000, strError)) {
        std::fprintf(stderr, "bench_site: %s\n", qPrintable(strError));
        return nullptr;
    }
    Settle(g_bQuick ? 200 : 1500);   // the retained snapshots reach the broker
    return pServer;
}

void BenchConnect(const Broker& broker)
{
    const int nHosts = g_bQuick ? 20 : 1000;
    const int nZones = 64;
    const int nRuns = g_bQuick ? 1 : 5;
    Progress("connect to a site");
    const AlarmSim::Scenario scenario = ManyHosts(nHosts, nZones);
    std::vector<int64_t> vecHosts;
    for (const AlarmSim::HostDef& host : scenario.listHosts)
        vecHosts.push_back(host.llId);

    std::vector<double> vecLocal;
    for (int r = 0; r < nRuns; ++r) {
        // Lets work left over from the previous run finish before the clock starts.
        Settle();
        const double dStart = WallMs();
        AlarmSim::Simulation sim(scenario);
        // With the log off, the cost of logging stays out of the figure.
        sim.Log().SetEnabled(false);
        Page page(sim.DeviceManager(), sim.DeviceFunction());
        while (!page.HostsShown(vecHosts))
            QCoreApplication::processEvents();
        vecLocal.push_back(WallMs() - dStart);
    }

    // One served simulation does for all site runs. It is started before any clock, so the site
    // figure covers connecting and showing the page, not starting the site.
    AlarmSim::Simulation served(scenario);
    auto pServer = Serve(served, broker);
    std::vector<double> vecSite;
    bool bAll = pServer != nullptr;
    // Without a server the loop is skipped, vecSite stays empty and bAll is already false, so the
    // row still appears and counts as missed.
    for (int r = 0; r < nRuns && pServer; ++r) {
        Settle();
        const double dStart = WallMs();
        // The clock covers making the console, its start and the page. The page is declared after
        // the console, so it is destroyed first and does not outlive the services it uses.
        AlarmSite::SiteServices console(broker.Url(), AlarmSite::SiteCredentials(), 10);
        QString strError;
        if (!console.Start(30000, strError)) {
            std::fprintf(stderr, "bench_site: %s\n", qPrintable(strError));
            bAll = false;
            break;
        }
        Page page(console.DeviceManager(), static_cast<DeviceFuncLogical::IDeviceFunctionManager*>(console.DeviceFunctionResource()));
        while (!page.HostsShown(vecHosts))
            QCoreApplication::processEvents();
        // The time is taken before the states are compared, so the check does not count towards
        // the figure.
        vecSite.push_back(WallMs() - dStart);
        // Every host's state as the site has it.
        for (int64_t llHost : vecHosts)
            bAll = bAll && console.AlarmHost()->GetState(std::to_string(llHost)) == served.HostState(llHost);
    }
    Row row;
    row.strName = "connect to a site of " + std::to_string(nHosts) + " hosts x " + std::to_string(nZones)
                  + " zones until every host node shows its state";
    // If a later run fails, the median covers the runs that were finished, but bAll then fails the
    // row.
    row.dSite = vecSite.empty() ? -1 : Median(vecSite);
    row.dLocal = Median(vecLocal);
    row.dLimitMs = 2000;
    // Both limits must hold: with 300 ms in-process, 1000 ms on the site is within 2000 ms but
    // misses the ratio of 3.
    row.dLimitRatio = 3;
    char buf[200];
    std::snprintf(buf, sizeof(buf), "median of %d; in-process: simulator made and page opened on it; states as served: %s",
                  nRuns, bAll ? "all" : "NOT all");
    row.strNote = buf;
    row.bExtraOk = bAll;
    g_vecRows.push_back(row);
}

// The steady clock does not jump when the system time is set, so differences between two readings
// hold. Event times and paint times are both measured on it.
long long NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The traffic as the devices' own timeline: background zone changes at the rate, and probes on
// zones on screen, each showing another icon than the one before it.
struct TrafficPlan
{
    int nZones = 0;
    // Background events per second over nMs milliseconds; the probes come on top of these.
    int nRate = 0;
    int nMs = 0;
    int nProbes = 0;
    std::vector<int> vecProbeZones;
};

// nAtMs counts from the start of the timeline, whereas llPaintedNs is an absolute NowNs reading,
// with 0 for not painted yet.
struct Probe
{
    int nZone = 0;
    int nIcon = 0;
    int nAtMs = 0;
    long long llPaintedNs = 0;
};

QList<AlarmSim::Happening> MakeTimeline(const TrafficPlan& plan, std::vector<Probe>& vecProbes)
{
    static const int s_arrBackground[] = {17, 18, 6, 5, 34, 33};
    static const int s_arrProbe[] = {17, 6, 18};
    // Probe zones get no background events, so a new icon on one of their tiles comes from a
    // probe.
    std::set<int> setProbe(plan.vecProbeZones.begin(), plan.vecProbeZones.end());
    std::vector<int> vecZones;
    for (int z = 1; z <= plan.nZones; ++z) {
        if (!setProbe.count(z))
            vecZones.push_back(z);
    }
    QList<AlarmSim::Happening> listTimeline;
    // 10000 events per second for 3000 ms make 30000 events; the quick plan makes 500. Further
    // down, i * nMs / llEvents spreads them evenly, ten to each millisecond in the full plan.
    const long long llEvents = static_cast<long long>(plan.nRate) * plan.nMs / 1000;
    for (long long i = 0; i < llEvents; ++i) {
        AlarmSim::Happening happening;
        happening.nAtMs = static_cast<int>(i * plan.nMs / llEvents);
        happening.nWhat = AlarmSim::HAPPEN_ZONE_STATE;
        happening.llHost = TRAFFIC_HOST;
        happening.nTarget = vecZones[static_cast<size_t>(i) % vecZones.size()];
        // i / size is the number of finished rounds over the zones, so each visit moves a zone on
        // to the next of six different states. Zone 21 starts at index 21 % 6 = 3, state 5, and on
        // its second visit takes index 4, state 34.
        happening.nValue = s_arrBackground[(i / vecZones.size() + happening.nTarget) % 6];
        listTimeline.append(happening);
    }
    std::map<int, int> mapSeen;
    for (int k = 0; k < plan.nProbes; ++k) {
        Probe probe;
        probe.nZone = plan.vecProbeZones[static_cast<size_t>(k) % plan.vecProbeZones.size()];
        // mapSeen counts the probes a zone has had, starting from 0. With 60 probes on 20 zones
        // each zone gets three, with the states 17, 6 and 18 in turn.
        const int nState = s_arrProbe[mapSeen[probe.nZone]++ % 3];
        probe.nIcon = ExpectedZoneIcon(nState);
        // The half puts each probe in the middle of its slot. For 60 probes in 3000 ms the slots
        // are 50 ms wide: the first probe is due at 25 ms, the last at 2975 ms, and a zone's
        // probes lie 1000 ms apart.
        probe.nAtMs = static_cast<int>((k + 0.5) * plan.nMs / plan.nProbes);
        // Probes are stored in order of time, which the paint watcher relies on when it takes a
        // zone's first unpainted probe as its earliest.
        vecProbes.push_back(probe);
        listTimeline.append(AlarmSim::Happening{probe.nAtMs, AlarmSim::HAPPEN_ZONE_STATE, TRAFFIC_HOST, probe.nZone, nState});
    }
    // A stable sort keeps the order of insertion within one millisecond, so background events go
    // ahead of a probe due at the same time.
    std::stable_sort(listTimeline.begin(), listTimeline.end(),
                     [](const AlarmSim::Happening& a, const AlarmSim::Happening& b) { return a.nAtMs < b.nAtMs; });
    return listTimeline;
}

// Paints of the probe zones' tiles: the first paint showing a due probe's icon is its paint.
class TilePaintWatcher : public QObject
{
public:
    // Keeps references, not copies: the start time is set after the watcher is made, and the paint
    // times are written into the caller's probes. Both must outlive the watcher.
    TilePaintWatcher(std::vector<Probe>& vecProbes, long long& llStartNs) : m_vecProbes(vecProbes), m_llStartNs(llStartNs) {}
    void Watch(AlarmHostUI::DfcAreaWidget* pTile, int nZone)
    {
        // The filter sits on the icon label, not on the tile, so repaints of the tile's other
        // parts are not taken for the icon's. A tile without that label is not watched.
        QLabel* pIcon = pTile->findChild<QLabel*>(QStringLiteral("iconlabel"));
        if (!pIcon)
            return;
        m_mapTiles[pIcon] = qMakePair(pTile, nZone);
        pIcon->installEventFilter(this);
    }
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        // A start time of 0 means the timeline is not running yet, so paints from opening the page
        // are ignored. Every path returns false, so the label still gets its paint event.
        if (pEvent->type() != QEvent::Paint || m_llStartNs == 0)
            return false;
        const auto it = m_mapTiles.find(pWatched);
        if (it == m_mapTiles.end())
            return false;
        const long long llNow = NowNs();
        const int nIcon = it.value().first->ShownIcon();
        for (Probe& probe : m_vecProbes) {
            // The loop stops at the zone's first unpainted probe, whether it matches or not. A
            // probe whose icon is never seen therefore holds back the later ones of its zone, and
            // they count as missed too.
            if (probe.nZone != it.value().second || probe.llPaintedNs != 0)
                continue;
            // The zone's earliest probe not yet painted: painted now if it is due and shown.
            if (llNow >= m_llStartNs + probe.nAtMs * 1000000LL && probe.nIcon == nIcon)
                probe.llPaintedNs = llNow;
            break;
        }
        return false;
    }

private:
    std::vector<Probe>& m_vecProbes;
    long long& m_llStartNs;
    QHash<QObject*, QPair<AlarmHostUI::DfcAreaWidget*, int>> m_mapTiles;
};

// The defaults describe a run that failed, and RunTraffic returns them as they are when it gives
// up early.
struct TrafficRun
{
    double dP99Ms = -1;
    int nMissed = 0;
    long long llMade = 0;
    long long llLost = 0;
    bool bRan = false;
};

// One run: the host opened on the page (on the simulator, or on the network site served from
// it), then the devices' timeline started.
TrafficRun RunTraffic(const TrafficPlan& plan, const Broker* pBroker)
{
    TrafficRun run;
    std::vector<Probe> vecProbes;
    AlarmSim::Scenario scenario = MakeScenario({SpreadHost(TRAFFIC_HOST, plan.nZones, 8)});
    scenario.listTimeline = MakeTimeline(plan, vecProbes);
    AlarmSim::Simulation sim(scenario);
    sim.Log().SetEnabled(false);
    // The order of declaration matters for early returns: page, console, server and simulation are
    // then destroyed in that order, each before what it depends on.
    std::unique_ptr<AlarmSite::SiteServer> pServer;
    std::unique_ptr<AlarmSite::SiteServices> pConsole;
    KelvoLogic::IDeviceManager* pRegistry = sim.DeviceManager();
    DeviceFuncLogical::IDeviceFunctionManager* pFunctions = sim.DeviceFunction();
    DeviceFuncLogical::IAlarmHostFunction* pService = sim.AlarmHost();
    if (pBroker) {
        pServer = Serve(sim, *pBroker);
        pConsole = std::make_unique<AlarmSite::SiteServices>(pBroker->Url(), AlarmSite::SiteCredentials(), 10);
        QString strError;
        if (!pServer || !pConsole->Start(30000, strError)) {
            std::fprintf(stderr, "bench_site: %s\n", qPrintable(strError));
            return run;
        }
        pRegistry = pConsole->DeviceManager();
        pFunctions = static_cast<DeviceFuncLogical::IDeviceFunctionManager*>(pConsole->DeviceFunctionResource());
        pService = pConsole->AlarmHost();
    }
    Page page(pRegistry, pFunctions);
    // The grid is complete when it shows half of the host's zones, 2048 of 4096 in the full plan.
    if (!page.Open(TRAFFIC_HOST, plan.nZones / 2))
        return run;
    long long llStartNs = 0;
    TilePaintWatcher watcher(vecProbes, llStartNs);
    const AlarmHostUI::ZoneTileGrid* pRows = page.pZoneList->Grid();
    int nWatched = 0;
    for (int i = 0; i < pRows->Count(); ++i) {
        const int nZone = AlarmHostUI::ResourceCode::Read(pRows->CodeAt(i)).nZoneNo;
        AlarmHostUI::DfcAreaWidget* pTile = pRows->TileAt(i);
        // Only a tile that is visible in full is watched, since Qt sends no paint events for
        // widgets scrolled out of view. A probe on an unwatched zone ends up as missed.
        if (std::find(plan.vecProbeZones.begin(), plan.vecProbeZones.end(), nZone) != plan.vecProbeZones.end() && pTile
            && pTile->visibleRegion().boundingRect() == pTile->rect()) {
            watcher.Watch(pTile, nZone);
            ++nWatched;
        }
    }
    if (nWatched != static_cast<int>(plan.vecProbeZones.size()))
        std::fprintf(stderr, "bench_site: %d of the probe zones are on screen\n", nWatched);
    // One counter listens at the simulation, the other at the service the page uses. Without a
    // broker both are attached to the same service.
    Counter made(TRAFFIC_HOST);
    Counter told(TRAFFIC_HOST);
    sim.AlarmHost()->AttachObserver(&made);
    pService->AttachObserver(&told);
    Settle(200);
    // Setting the start time also switches the paint watcher on. It is done right before the
    // timeline starts because all due times count from here.
    llStartNs = NowNs();
    sim.StartTimeline();
    // The extra 1500 ms let late events and paints arrive; what has not come by then counts as
    // lost or missed.
    Settle(plan.nMs + 1500);
    sim.AlarmHost()->DetachObserver(&made);
    pService->DetachObserver(&told);

    std::vector<double> vecLatencies;
    for (const Probe& probe : vecProbes) {
        // A probe due at 25 ms and painted 31 ms after the start has a latency of 6 ms.
        if (probe.llPaintedNs > 0)
            vecLatencies.push_back((probe.llPaintedNs - llStartNs - probe.nAtMs * 1000000LL) / 1e6);
        else
            ++run.nMissed;
    }
    if (!vecLatencies.empty()) {
        std::sort(vecLatencies.begin(), vecLatencies.end());
        // Nearest-rank percentile: for 60 latencies ceil(59.4) is 60, so the figure is the largest
        // of them. It only drops below the maximum from 100 latencies on.
        const size_t nRank = static_cast<size_t>(std::ceil(0.99 * vecLatencies.size()));
        run.dP99Ms = vecLatencies[std::max<size_t>(nRank, 1) - 1];
    }
    run.llMade = made.m_nCount;
    run.llLost = made.m_nCount - told.m_nCount;
    run.bRan = true;
    // The page goes first, while the services it uses still exist, then the console, then the
    // server. Clearing the pointer prevents a second delete in the destructor of Page.
    delete page.pPage;
    page.pPage = nullptr;
    pConsole.reset();
    pServer.reset();
    return run;
}

void BenchTraffic(const Broker& broker)
{
    const int nRuns = g_bQuick ? 1 : 3;
    Progress("steady traffic through the broker");
    TrafficPlan plan;
    plan.nZones = g_bQuick ? 256 : 4096;
    plan.nRate = g_bQuick ? 1000 : 10000;
    plan.nMs = g_bQuick ? 500 : 3000;
    plan.nProbes = g_bQuick ? 10 : 60;
    // The first free zones: the top of the zone pane.
    for (int z = 1; z <= 20; ++z)
        plan.vecProbeZones.push_back(z);

    std::vector<double> vecLocal;
    std::vector<double> vecSite;
    int nLocalMissed = 0;
    int nSiteMissed = 0;
    long long llLocalLost = 0;
    long long llSiteLost = 0;
    long long llMade = 0;
    bool bRan = true;
    // In-process and site runs alternate, so a slow change in the machine's load falls on both.
    for (int r = 0; r < nRuns; ++r) {
        const TrafficRun local = RunTraffic(plan, nullptr);
        const TrafficRun site = RunTraffic(plan, &broker);
        bRan = bRan && local.bRan && site.bRan;
        // A failed run adds -1 to the figures, but bRan then fails the row whatever the median
        // says.
        vecLocal.push_back(local.dP99Ms);
        vecSite.push_back(site.dP99Ms);
        nLocalMissed += local.nMissed;
        nSiteMissed += site.nMissed;
        llLocalLost += local.llLost;
        llSiteLost += site.llLost;
        // Holds the count of the last site run only, while the losses add up over all runs.
        llMade = site.llMade;
    }
    Row row;
    char buf[400];
    std::snprintf(buf, sizeof(buf), "%d-zone host on screen, %d device events/s for %.1f s: p99 event to paint", plan.nZones,
                  plan.nRate, plan.nMs / 1000.0);
    row.strName = buf;
    row.dSite = Median(vecSite);
    row.dLocal = Median(vecLocal);
    row.dLimitMs = 50;
    row.dLimitRatio = 3;
    std::snprintf(buf, sizeof(buf), "median of %d runs, %d probes each on %d zones on screen; probes never painted: %d "
                  "(in-process %d); zone events lost: %lld of %lld in the last run (in-process %lld)", nRuns, plan.nProbes,
                  static_cast<int>(plan.vecProbeZones.size()), nSiteMissed, nLocalMissed, llSiteLost, llMade, llLocalLost);
    row.strNote = buf;
    // One missed probe or lost event on either side fails the row, however good the latencies are.
    row.bExtraOk = bRan && nSiteMissed == 0 && nLocalMissed == 0 && llSiteLost == 0 && llLocalLost == 0;
    g_vecRows.push_back(row);
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform when QApplication is constructed, so this must come first. The
    // offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    g_bQuick = app.arguments().contains(QStringLiteral("--quick"));
    // Declared after the application, so the broker process is ended before the application object
    // goes.
    Broker broker;
    if (!broker.Start()) {
        std::fprintf(stderr, "bench_site: mosquitto cannot be started\n");
        // Exit code 2 means that nothing was measured; 1 means that a figure missed its limits.
        return 2;
    }
    BenchConnect(broker);
    BenchTraffic(broker);

    bool bAllOk = true;
    std::printf("%-100s %12s %12s %8s  %s\n", "figure", "site", "in-process", "ratio", "verdict");
    for (const Row& row : g_vecRows) {
        // The ratio is -1 when either figure is unusable, which also avoids a division by zero. A
        // row with a ratio limit then fails.
        const double dRatio = row.dLocal > 0 && row.dSite >= 0 ? row.dSite / row.dLocal : -1;
        const bool bOk = row.dSite >= 0 && (row.dLimitMs <= 0 || row.dSite <= row.dLimitMs)
                         && (row.dLimitRatio <= 0 || (dRatio >= 0 && dRatio <= row.dLimitRatio)) && row.bExtraOk;
        bAllOk = bAllOk && bOk;
        std::printf("%-100s %9.1f ms %9.1f ms %7.2fx  %s (at most %.0f ms and %.0fx)\n    %s\n", row.strName.c_str(), row.dSite,
                    row.dLocal, dRatio, g_bQuick ? "not judged (--quick)" : (bOk ? "ok" : "MISSED"), row.dLimitMs,
                    row.dLimitRatio, row.strNote.c_str());
    }
    // The conditional applies to the whole of g_bQuick || bAllOk, so a quick run returns 0
    // whatever its figures are.
    return g_bQuick || bAllOk ? 0 : 1;
}
