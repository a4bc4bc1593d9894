// The alarm-host page at the scale of large installations, each figure side by side with a
// baseline measured in the same run.
//   bench_page [--quick] [--only=icons,memory,layout,open,subsystem,storm,alarms,idle,paint,scale,traffic,tick]
//              [--zones=Z] [--repeats=N]
//   --quick: every workload at a tiny size, nothing judged. --only, --zones and --repeats narrow a
//   run down for a profiler (icons always run first: the first LoadIcons is a baseline).
#include <malloc.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <QApplication>
#include <QDir>
#include <QSpacerItem>
#include <QStringList>
#include <QWidget>
#include "Measure.h"
#include "PageHarness.h"
#include "PageScenario.h"
#include "ParamReceiver.h"
#include "ParamSender.h"
#include "PlainFlowLayout.h"
#include "PlainTileList.h"
#include "ServiceAsks.h"
#include "Storm.h"
#include "alarms/CAlarmEventTackle.h"
#include "SyntheticRegistry.h"
#include "Traffic.h"
#include "ViewLimit.h"
#include "KelvoComponent/GroupTreeCtrl.h"
#include "KelvoModel/GroupTreeModel.h"
#include "tiles/ZoneTileGrid.h"
#include <QLabel>
#include "link/ResourceCode.h"
#include "panel/AlarmHostDfcAreaWidget.h"
#include "icons/AlarmHostIconManager.h"
#include "tiles/DfcAreaWidget.h"
#include "tiles/QSelfAdaptingLayout.h"
#include "tree/CAlarmHostTreeManage.h"

using namespace PageBench;

namespace {

const int PAGE_WIDTH = 1600;
const int PAGE_HEIGHT = 1000;

struct Sizes
{
    int nRepeats;
    int nZones;          // Z
    int nBigZones;       // Z of the growth and memory figures
    int nAreaZones;      // zones of the subsystem area
    int nSubSystems;
    int nStormEvents;
    int nStormThreads;
    int nStormRepeats;
    int nLayoutSmall;
    int nLayoutBig;
    int nLayoutRounds;
    int nIconRepeats;
    int nIdleHosts;
    int nIdleZones;
    int nIdleTicks;
    int nAlarmsSmall;    // distinct alarm codes of the alarm-storm baseline
    int nAlarmsBig;
    int nAlarmRepeats;
    int nPaintZones;      // zones of the hosts opened and painted: the growth's base ...
    int nPaintBigZones;   // ... and its top, judged against the view limit
    int nStormBigZones;   // storm cost per event, against the storm at nZones
    int nTrafficZones;
    int nTrafficRate;
    int nTrafficMs;
    int nTrafficProbes;
    int nTrafficRuns;
    int nTickHosts;
    int nTickSmallZones;
    int nTickBigZones;
    int nStormScaleRepeats;
    int nTicks;
    int nPaintRepeats;
};

const Sizes FULL = {7, 1024, 4096, 512, 32, 200000, 4, 15, 1024, 4096, 200, 1000, 200, 64, 30, 10000, 40000, 9,
                    4096, 16384, 16384, 4096, 100000, 3000, 60, 3, 1000, 64, 1024, 15, 200, 31};
const Sizes QUICK = {2, 64, 256, 32, 32, 4000, 4, 1, 64, 256, 4, 3, 10, 8, 3, 100, 400, 1,
                     64, 256, 256, 256, 10000, 300, 6, 1, 20, 8, 64, 1, 3, 2};

struct Figure
{
    std::string strName;
    double dValue;
    double dBaseline;
    std::string strUnit;
    std::string strBaseline;   // what the baseline is
    double dLimit;             // the ratio must be at most this
    bool bValid;               // measured at all
    std::string strNote;
    bool bExtraOk = true;      // a check besides the ratio (e.g. the icons after a storm)
};

std::vector<Figure> g_vecFigures;
bool g_bQuick = false;

void Progress(const char* pText)
{
    std::fprintf(stderr, "[bench_page] %s\n", pText);
    std::fflush(stderr);
}

Figure& Add(const std::string& strName, double dValue, double dBaseline, const std::string& strUnit,
            const std::string& strBaseline, double dLimit)
{
    Figure figure;
    figure.strName = strName;
    figure.dValue = dValue;
    figure.dBaseline = dBaseline;
    figure.strUnit = strUnit;
    figure.strBaseline = strBaseline;
    figure.dLimit = dLimit;
    figure.bValid = dValue >= 0 && dBaseline > 0;
    g_vecFigures.push_back(figure);
    return g_vecFigures.back();
}

std::string Num(double d, const std::string& strUnit)
{
    char buf[64];
    if (d >= 100)
        std::snprintf(buf, sizeof(buf), "%.1f %s", d, strUnit.c_str());
    else if (d >= 1)
        std::snprintf(buf, sizeof(buf), "%.2f %s", d, strUnit.c_str());
    else
        std::snprintf(buf, sizeof(buf), "%.4f %s", d, strUnit.c_str());
    return buf;
}

// ---------------------------------------------------------------------------------------------

void BenchIcons(const Sizes& sizes)
{
    Progress("icons");
    double dStart = WallMs();
    AlarmHostUI::AlarmHostIconManager::LoadIcons();
    const double dFirst = WallMs() - dStart;
    dStart = WallMs();
    for (int i = 0; i < sizes.nIconRepeats; ++i)
        AlarmHostUI::AlarmHostIconManager::LoadIcons();
    const double dRepeat = (WallMs() - dStart) / sizes.nIconRepeats;
    Figure& figure = Add("icons: repeated LoadIcons, nothing changed", dRepeat, dFirst, "ms",
                         "first LoadIcons", 0.02);
    if (AlarmHostUI::AlarmHostIconManager::DecodeCount() == 0) {
        figure.strNote = "no skin found under ./Skin";
        figure.bExtraOk = false;
    }
}

std::string Styled(double dValue, double dStyled, const std::string& strUnit)
{
    char buf[128];
    std::snprintf(buf, sizeof(buf), "plain tiles under the skin's style sheet: %s (ratio %.3g)",
                  Num(dStyled, strUnit).c_str(), dStyled > 0 ? dValue / dStyled : 0.0);
    return buf;
}

void BenchMemory(const Sizes& sizes)
{
    Progress("memory");
    const int64_t llHost = 7001;
    PageHarness page(MakeScenario({SpreadHost(llHost, sizes.nBigZones, sizes.nSubSystems)}), PAGE_WIDTH, PAGE_HEIGHT);
    const int nTiles = sizes.nBigZones / 2 + sizes.nSubSystems;
    PlainTileList styled(PAGE_WIDTH, PAGE_HEIGHT, PlainTileList::SkinStyleSheet());
    PlainTileList bare(PAGE_WIDTH, PAGE_HEIGHT);

    // Each set is kept while the next is made, so that none is made in memory another freed.
    auto added = [](const std::function<int()>& fnMake) {
        Settle();
        malloc_trim(0);
        const int64_t llBefore = ResidentBytes();
        const int nMade = fnMake();
        Settle();
        return nMade > 0 ? double(ResidentBytes() - llBefore) / nMade : -1.0;
    };
    const double dStyled = added([&]() { return styled.Fill(nTiles) < 0 ? 0 : nTiles; });
    int nMade = 0;
    const double dPage = added([&]() {
        if (page.OpenHost(llHost) < 0)
            return 0;
        nMade = page.ZoneRows()->Count() + page.SubSystemTileCount();
        return nMade;
    });
    const double dBare = added([&]() { return bare.Fill(nTiles) < 0 ? 0 : nTiles; });
    Figure& figure = Add("memory: resident bytes per tile, Z=" + std::to_string(sizes.nBigZones)
                         + " (" + std::to_string(nMade) + " tiles)",
                         dPage, dBare, "B", "per plain tile without the style sheet", 1.5);
    figure.strNote = Styled(dPage, dStyled, "B");
    if (nMade != nTiles) {
        figure.strNote += "; tiles made: " + std::to_string(nMade) + ", expected " + std::to_string(nTiles);
        figure.bExtraOk = false;
    }
}

// One placing of the layout at the round's width.
void PlaceRound(QLayout& layout, int nRound, std::vector<double>& vecTimes)
{
    static const int s_arrWidths[] = {1021, 1280, 1913, 760};
    const int nWidth = s_arrWidths[nRound % 4];
    const int nHeight = layout.heightForWidth(nWidth);
    const double dStart = WallMs();
    layout.setGeometry(QRect(0, 0, nWidth, nHeight));
    vecTimes.push_back(WallMs() - dStart);
}

void AddPlainTiles(QLayout& layout, QWidget& container, int nTiles)
{
    const QPixmap pixmap = AlarmHostUI::AlarmHostIconManager::GetPixmap(AlarmHostUI::ICON_ZONE_DISARMED);
    for (int i = 0; i < nTiles; ++i)
        layout.addItem(new QWidgetItem(PlainTileList::MakeTile(&container, pixmap, i + 1)));
}

void BenchLayout(const Sizes& sizes)
{
    Progress("layout");
    // Real tiles in containers that are not shown: what is measured is the layout's own work
    // and the moves it makes, not painting.
    QWidget smallBox;
    QWidget bigBox;
    QWidget plainBox;
    AlarmHostUI::QSelfAdaptingLayout small(0, 15, 10);
    AlarmHostUI::QSelfAdaptingLayout big(0, 15, 10);
    small.setContentsMargins(76, 13, 76, 13);
    big.setContentsMargins(76, 13, 76, 13);
    PlainFlowLayout plain(nullptr, 15);
    AddPlainTiles(small, smallBox, sizes.nLayoutSmall);
    AddPlainTiles(big, bigBox, sizes.nLayoutBig);
    AddPlainTiles(plain, plainBox, sizes.nLayoutBig);
    // The three take turns round by round: a machine whose speed changes weighs on all alike.
    std::vector<double> vecSmall;
    std::vector<double> vecBig;
    std::vector<double> vecPlain;
    for (int r = 0; r < sizes.nLayoutRounds; ++r) {
        PlaceRound(small, r, vecSmall);
        PlaceRound(big, r, vecBig);
        PlaceRound(plain, r, vecPlain);
    }
    const double dSmall = Median(vecSmall);
    const double dBig = Median(vecBig);
    const double dPlain = Median(vecPlain);
    const std::string strBig = std::to_string(sizes.nLayoutBig);
    Add("layout: setGeometry of " + strBig + " tiles", dBig, dSmall, "ms",
        "same of " + std::to_string(sizes.nLayoutSmall) + " tiles", 4.4);
    Add("layout: setGeometry of " + strBig + " tiles", dBig, dPlain, "ms",
        "plain greedy flow of " + strBig, 1.5);
}

struct OpenSamples
{
    std::vector<double> vecWall;
    std::vector<double> vecCpu;
    int nTiles = 0;
    bool bFailed = false;
};

// Wall and GUI-thread CPU milliseconds of one opening.
void OpenOnce(PageHarness& page, int64_t llHost, OpenSamples& samples)
{
    Settle();
    const double dCpu = ThreadCpuMs();
    const double dWall = page.OpenHost(llHost);
    if (dWall < 0) {
        samples.bFailed = true;
        return;
    }
    samples.vecCpu.push_back(ThreadCpuMs() - dCpu);
    samples.vecWall.push_back(dWall);
    samples.nTiles = page.ZoneRows()->Count() + page.SubSystemTileCount();
}

void FillOnce(PlainTileList& plain, int nTiles, std::vector<double>& vecTimes)
{
    Settle();
    vecTimes.push_back(plain.Fill(nTiles));
}

std::string CpuNote(const OpenSamples& samples)
{
    char buf[64];
    std::snprintf(buf, sizeof(buf), "GUI-thread CPU %.1f ms", Median(samples.vecCpu));
    return buf;
}

// Each host is opened once, each a first opening. The workloads take turns, so that a busy
// machine weighs on all of them alike; the figures are medians.
void BenchOpenHost(const Sizes& sizes)
{
    Progress("open a host, growth");
    QList<AlarmSim::HostDef> listSmall;
    QList<AlarmSim::HostDef> listBig;
    for (int i = 0; i < sizes.nRepeats; ++i) {
        listSmall.append(SpreadHost(1001 + i, sizes.nZones, sizes.nSubSystems));
        listBig.append(SpreadHost(2001 + i, sizes.nBigZones, sizes.nSubSystems));
    }
    PageHarness small(MakeScenario(listSmall), PAGE_WIDTH, PAGE_HEIGHT);
    PageHarness big(MakeScenario(listBig), PAGE_WIDTH, PAGE_HEIGHT);
    PlainTileList styled(PAGE_WIDTH, PAGE_HEIGHT, PlainTileList::SkinStyleSheet());
    PlainTileList bare(PAGE_WIDTH, PAGE_HEIGHT);
    const int nTiles = sizes.nZones / 2 + sizes.nSubSystems;

    OpenSamples smallOpen;
    OpenSamples bigOpen;
    std::vector<double> vecStyled;
    std::vector<double> vecBare;
    for (int i = 0; i < sizes.nRepeats; ++i) {
        OpenOnce(small, listSmall.at(i).llId, smallOpen);
        FillOnce(styled, nTiles, vecStyled);
        FillOnce(bare, nTiles, vecBare);
        OpenOnce(big, listBig.at(i).llId, bigOpen);
    }
    Settle();

    const double dSmall = smallOpen.bFailed ? -1 : Median(smallOpen.vecWall);
    const double dBig = bigOpen.bFailed ? -1 : Median(bigOpen.vecWall);
    Figure& open = Add("open a host, Z=" + std::to_string(sizes.nZones) + " (" + std::to_string(smallOpen.nTiles)
                       + " tiles)", dSmall, Median(vecBare), "ms",
                       std::to_string(nTiles) + " plain tiles without the style sheet", 1.5);
    open.strNote = Styled(dSmall, Median(vecStyled), "ms") + "; " + CpuNote(smallOpen);
    if (smallOpen.nTiles != nTiles) {
        open.strNote += "; tiles made: " + std::to_string(smallOpen.nTiles);
        open.bExtraOk = false;
    }
    Figure& growth = Add("growth: open a host, Z=" + std::to_string(sizes.nBigZones) + " ("
                         + std::to_string(bigOpen.nTiles) + " tiles)", dBig, dSmall, "ms",
                         "same at Z=" + std::to_string(sizes.nZones), 4.4);
    growth.strNote = CpuNote(bigOpen);
}

void BenchSubSystem(const Sizes& sizes)
{
    Progress("open a subsystem");
    const int64_t llHost = 3001;
    const int nZones = sizes.nAreaZones * 2;
    PageHarness page(MakeScenario({OneAreaHost(llHost, nZones, sizes.nSubSystems)}), PAGE_WIDTH, PAGE_HEIGHT);
    PlainTileList styled(PAGE_WIDTH, PAGE_HEIGHT, PlainTileList::SkinStyleSheet());
    PlainTileList bare(PAGE_WIDTH, PAGE_HEIGHT);
    const int nTiles = sizes.nAreaZones + 1;   // the zones and the subsystem's own tile
    double dTime = page.OpenHost(llHost);
    std::vector<double> vecPage;
    std::vector<double> vecStyled;
    std::vector<double> vecBare;
    for (int i = 0; i < sizes.nRepeats && dTime >= 0; ++i) {
        Settle();
        // Back to the host between the openings, as an operator goes.
        dTime = page.OpenHost(llHost);
        Settle();
        if (dTime >= 0)
            dTime = page.OpenSubSystem(llHost, 1);
        vecPage.push_back(dTime);
        Settle();
        vecStyled.push_back(styled.Fill(nTiles));
        Settle();
        vecBare.push_back(bare.Fill(nTiles));
    }
    const double dPage = dTime < 0 ? -1 : Median(vecPage);
    Figure& figure = Add("open a subsystem of " + std::to_string(sizes.nAreaZones) + " zones", dPage,
                         Median(vecBare), "ms", std::to_string(nTiles) + " plain tiles without the style sheet", 1.5);
    figure.strNote = Styled(dPage, Median(vecStyled), "ms");
    const int nAreaRows = page.AreaRows() ? page.AreaRows()->Count() : 0;
    if (nAreaRows != sizes.nAreaZones) {
        figure.strNote += "; area zones: " + std::to_string(nAreaRows);
        figure.bExtraOk = false;
    }
}

// A page on the host of the storm, its host open, and the storm's results on it.
struct StormPage
{
    StormPage(int nZones, int nSubSystems)
        : page(MakeScenario({SpreadHost(HOST, nZones, nSubSystems)}), PAGE_WIDTH, PAGE_HEIGHT)
    {
        bOpen = page.OpenHost(HOST) >= 0;
        Settle(200);
    }

    // One storm; false when it did not end or a tile ended with another icon than the one of
    // the last state sent for it.
    bool Run(const StormPlan& plan)
    {
        AlarmSim::Simulation& sim = page.Sim();
        Settle();
        const StormResult result = RunStorm(
            plan, [&sim](const IAlarmHostObserver::Param& param) { sim.Inject(param); }, false,
            [this]() { return page.Panel()->PendingEventCount() == 0; });
        Settle();
        vecCpu.push_back(result.dGuiCpuMs);
        vecWall.push_back(result.dWallMs);
        // Every zone of the pane, with a tile or not, shows what was sent for it last.
        const AlarmHostUI::ZoneTileGrid* pRows = page.ZoneRows();
        nTiles = pRows->Count();
        nWrong = 0;
        for (int i = 0; i < nTiles; ++i) {
            const int nZone = AlarmHostUI::ResourceCode::Read(pRows->CodeAt(i)).nZoneNo;
            const auto it = plan.mapLastState.find(nZone);
            if (it == plan.mapLastState.end() || pRows->IconAt(i) != ExpectedZoneIcon(it->second))
                ++nWrong;
        }
        bOk = bOk && result.bFinished && nWrong == 0 && nTiles > 0;
        return bOk;
    }

    static const int64_t HOST = 5001;
    PageHarness page;
    bool bOpen = false;
    bool bOk = true;
    std::vector<double> vecCpu;
    std::vector<double> vecWall;
    int nTiles = 0;
    int nWrong = 0;
};

void BenchStorm(const Sizes& sizes)
{
    Progress("zone event storm: 32 subsystem tiles, 1 subsystem tile, empty slot");
    StormPage many(sizes.nZones, sizes.nSubSystems);
    StormPage one(sizes.nZones, 1);
    ParamSender sender;
    ParamReceiver receiver;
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
        bEmptyOk = bEmptyOk && empty.bFinished && receiver.Received() - nBefore == sizes.nStormEvents;
        vecEmpty.push_back(empty.dGuiCpuMs);
    }

    const std::string strEvents = std::to_string(sizes.nStormEvents);
    const double dMany = many.bOpen ? Median(many.vecCpu) : -1;
    const double dOne = one.bOpen ? Median(one.vecCpu) : 0;
    Figure& storm = Add("zone event storm, " + strEvents + " events, Z=" + std::to_string(sizes.nZones)
                        + ", 32 subsystem tiles (GUI CPU)", dMany, dOne, "ms", "same with 1 subsystem tile", 1.25);
    const double dWall = Median(many.vecWall);
    char buf[256];
    std::snprintf(buf, sizeof(buf), "%.0f events/s (wall %.0f ms), zones with the last state's icon: %d of %d%s",
                  dWall > 0 ? sizes.nStormEvents / (dWall / 1000.0) : 0.0, dWall, many.nTiles - many.nWrong,
                  many.nTiles, one.bOk ? "" : "; the 1-tile page's icons are wrong");
    storm.strNote = buf;
    storm.bExtraOk = many.bOk && one.bOk;

    Figure& cost = Add("storm cost per zone event (GUI CPU)", dMany < 0 ? -1 : dMany * 1000.0 / sizes.nStormEvents,
                       bEmptyOk ? Median(vecEmpty) * 1000.0 / sizes.nStormEvents : 0, "us",
                       "empty queued slot per record", 5.0);
    std::snprintf(buf, sizeof(buf), "%d storms each, medians; empty slot: %d records received in all",
                  sizes.nStormRepeats, receiver.Received());
    cost.strNote = buf;
}

// Distinct alarm codes arriving for the shown host (most of them zones without a tile), then the
// host's cancel-alarm result; GUI-thread CPU of the whole, which must grow with the count alone.
void BenchAlarms(const Sizes& sizes)
{
    Progress("alarm storm: distinct alarm codes, then a cancel for the host");
    const int64_t llHost = 5101;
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
        Settle();
        const StormResult result = RunStorm(plan, send, true,
                                            [&page]() { return page.Panel()->PendingEventCount() == 0; });
        Settle();
        vecTimes.push_back(result.dGuiCpuMs);
        bOk = bOk && result.bFinished && !CAlarmEventTackle::GetInstance()->IsAlarm(
                  AlarmHostUI::ResourceCode::ZoneCode(llHost, 1));
    };
    // The two take turns; the fastest run of each counts, as what a busy machine adds is no
    // cost of the page's.
    for (int r = 0; r < sizes.nAlarmRepeats; ++r) {
        run(small, vecSmall);
        run(big, vecBig);
    }
    const double dSmall = *std::min_element(vecSmall.begin(), vecSmall.end());
    const double dBig = *std::min_element(vecBig.begin(), vecBig.end());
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
    page.OpenHost(listHosts.front().llId);
    Settle();
    AlarmHostUI::CAlarmHostTreeManage* pManage = page.Panel()->TreeManage();
    double dStart = ThreadCpuMs();
    pManage->OnRefreshTimeout();
    const double dFirst = ThreadCpuMs() - dStart;
    std::vector<double> vecTimes;
    for (int i = 0; i < sizes.nIdleTicks; ++i) {
        dStart = ThreadCpuMs();
        pManage->OnRefreshTimeout();
        vecTimes.push_back(ThreadCpuMs() - dStart);
    }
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
    return nZones / 2 + nSubSystems;
}

// Open a host and paint it: hosts of two sizes and the view limit take turns; each host is
// opened once, each a first opening.
void BenchOpenPaint(const Sizes& sizes)
{
    Progress("open a host and paint it, against the view limit");
    QList<AlarmSim::HostDef> listSmall;
    QList<AlarmSim::HostDef> listBig;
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
    for (int i = 0; i < sizes.nPaintRepeats; ++i) {
        listAsked.append(SpreadHost(14001 + i, sizes.nPaintZones, sizes.nSubSystems));
        listAsked.append(SpreadHost(15001 + i, sizes.nPaintBigZones, sizes.nSubSystems));
    }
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
    for (int i = 0; i < sizes.nPaintRepeats; ++i) {
        Settle();
        const double dSmall = small.OpenHostAndPaint(listSmall.at(i).llId);
        Settle();
        vecLimitSmall.push_back(limit.Open(1, nSmallTiles));
        Settle();
        const double dBig = big.OpenHostAndPaint(listBig.at(i).llId);
        Settle();
        vecLimit.push_back(limit.Open(1, nBigTiles));
        Settle();
        vecAskedSmall.push_back(AskAsOpeningDoes(asked, 14001 + i, vecSmallFree));
        Settle();
        vecAskedBig.push_back(AskAsOpeningDoes(asked, 15001 + i, vecBigFree));
        bFailed = bFailed || dSmall < 0 || dBig < 0;
        vecSmall.push_back(dSmall);
        vecBig.push_back(dBig);
        nMadeBig = big.ZoneRows()->Count() + big.SubSystemTileCount();
    }
    const double dSmall = bFailed ? -1 : Median(vecSmall);
    const double dBig = bFailed ? -1 : Median(vecBig);
    const std::string strBig = std::to_string(nBigTiles);
    Figure& open = Add("open a host and paint it, Z=" + std::to_string(sizes.nPaintBigZones) + " (" + strBig
                       + " tiles)", dBig, Median(vecLimit), "ms",
                       "list view limit over " + strBig + " records", 3.0);
    char buf[160];
    std::snprintf(buf, sizeof(buf), "the limit over %d records: %.2f ms; tiles made now: %d",
                  nSmallTiles, Median(vecLimitSmall), big.ZoneTiles().size() + big.SubSystemTileCount());
    open.strNote = buf;
    if (nMadeBig != nBigTiles) {
        open.strNote += "; zones listed: " + std::to_string(nMadeBig);
        open.bExtraOk = false;
    }
    Figure& growth = Add("growth: open a host and paint it, " + strBig + " tiles", dBig, dSmall, "ms",
                         "same with " + std::to_string(nSmallTiles) + " tiles", 1.5);
    const double dAskedSmall = Median(vecAskedSmall);
    const double dAskedBig = Median(vecAskedBig);
    std::snprintf(buf, sizeof(buf), "of which the services' answers alone: %.2f ms, and %.2f ms with %d tiles",
                  dAskedBig, dAskedSmall, nSmallTiles);
    growth.strNote = buf;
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
    PageHarness page(MakeScenario({SpreadHost(llHost, sizes.nPaintBigZones, sizes.nSubSystems)}), PAGE_WIDTH,
                     PAGE_HEIGHT);
    ViewLimit limit(PAGE_WIDTH, PAGE_HEIGHT);
    const int nTiles = FreeTiles(sizes.nPaintBigZones, sizes.nSubSystems);
    // What the heap hands out: the resident size grows by less where the new records fill
    // pages that earlier work freed but kept, which made the figure follow what ran before.
    double dLimitResident = 0;
    double dPageResident = 0;
    auto added = [](const std::function<int()>& fnMake, double& dResident) {
        Settle();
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
        if (page.OpenHostAndPaint(llHost) < 0)
            return 0;
        nMade = page.ZoneRows()->Count() + page.SubSystemTileCount();
        return nMade;
    }, dPageResident);
    Figure& figure = Add("memory: heap bytes per tile, Z=" + std::to_string(sizes.nPaintBigZones) + " ("
                         + std::to_string(nMade) + " tiles)", dPage, dLimit, "B",
                         "list view limit per record", 4.0);
    char buf[128];
    std::snprintf(buf, sizeof(buf), "resident bytes: %.1f per tile, the limit %.1f per record", dPageResident,
                  dLimitResident);
    figure.strNote = buf;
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
    const double dEvents = sizes.nStormEvents / 1000.0;
    const double dSmall = small.bOpen ? Median(small.vecCpu) / dEvents : -1;
    const double dBig = big.bOpen ? Median(big.vecCpu) / dEvents : -1;
    const double dLimit = bLimitOk ? Median(vecLimit) / dEvents : 0;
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
    TilePaintWatcher(ProbeBoard& board) : m_board(board) {}
    void Watch(AlarmHostUI::DfcAreaWidget* pTile, int nZone)
    {
        QLabel* pIcon = pTile->findChild<QLabel*>(QStringLiteral("iconlabel"));
        if (!pIcon)
            return;
        m_mapTiles[pIcon] = qMakePair(pTile, nZone);
        pIcon->installEventFilter(this);
    }
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint) {
            const auto it = m_mapTiles.find(pWatched);
            if (it != m_mapTiles.end())
                m_board.Painted(it.value().second, it.value().first->ShownIcon());
        }
        return false;
    }

private:
    ProbeBoard& m_board;
    QHash<QObject*, QPair<AlarmHostUI::DfcAreaWidget*, int>> m_mapTiles;
};

void BenchTraffic(const Sizes& sizes)
{
    Progress("steady traffic with probes");
    const int64_t llHost = StormPage::HOST;
    StormPage page(sizes.nTrafficZones, sizes.nSubSystems);
    ViewLimit limit(PAGE_WIDTH, PAGE_HEIGHT);
    limit.Open(llHost, sizes.nTrafficZones / 2);
    Settle(100);

    // Probe zones: free zones whose tiles the screen shows whole, in both.
    const AlarmHostUI::ZoneTileGrid* pRows = page.page.ZoneRows();
    std::vector<int> vecProbeZones;
    for (int i = 0; i < pRows->Count() && vecProbeZones.size() < 20; ++i) {
        AlarmHostUI::DfcAreaWidget* pTile = pRows->TileAt(i);
        const int nZone = AlarmHostUI::ResourceCode::Read(pRows->CodeAt(i)).nZoneNo;
        if (pTile && pTile->visibleRegion().boundingRect() == pTile->rect() && limit.ZoneOnScreen(nZone))
            vecProbeZones.push_back(nZone);
    }
    TrafficPlan plan;
    plan.llHost = llHost;
    plan.nZones = sizes.nTrafficZones;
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
    for (int r = 0; r < sizes.nTrafficRuns && !vecProbeZones.empty(); ++r) {
        {
            ProbeBoard board(plan);
            TilePaintWatcher watcher(board);
            for (int i = 0; i < pRows->Count(); ++i) {
                const int nZone = AlarmHostUI::ResourceCode::Read(pRows->CodeAt(i)).nZoneNo;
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
            limit.fnPainted = nullptr;
            nLimitMissed += result.nProbes - result.nPainted;
            vecLimit.push_back(result.dP99Ms);
        }
    }
    const bool bRan = !vecPage.empty();
    Figure& figure = Add("steady traffic, Z=" + std::to_string(sizes.nTrafficZones) + ", "
                         + std::to_string(sizes.nTrafficRate) + " events/s: p99 event to paint",
                         bRan ? Median(vecPage) : -1, bRan ? Median(vecLimit) : 0, "ms",
                         "list view limit under the same traffic", 3.0);
    char buf[220];
    std::snprintf(buf, sizeof(buf), "%d runs of %d ms, %d probes each on %d zones on screen; probes never painted: "
                  "%d (limit: %d); %lld events sent in the last run", sizes.nTrafficRuns, sizes.nTrafficMs,
                  sizes.nTrafficProbes, static_cast<int>(vecProbeZones.size()), nMissed, nLimitMissed, llSent);
    figure.strNote = buf;
    figure.bExtraOk = nMissed == 0 && bRan;
}

double TickMs(int nHosts, int nChannels, int nTicks, double& dFirst)
{
    AlarmSim::Simulation sim(MakeScenario({}));
    sim.Log().SetEnabled(false);
    SyntheticRegistry registry(nHosts, nChannels);
    QWidget panel;
    KelvoComponent::GroupTreeCtrl ctrl;
    static int s_nAuxiliary = 0;
    auto* pManage = new AlarmHostUI::CAlarmHostTreeManage(&panel, &s_nAuxiliary, &registry, sim.DeviceFunction());
    pManage->SetTreeCtrl(&ctrl);
    double dStart = ThreadCpuMs();
    pManage->OnRefreshTimeout();
    dFirst = ThreadCpuMs() - dStart;
    std::vector<double> vecTimes;
    for (int i = 0; i < nTicks; ++i) {
        dStart = ThreadCpuMs();
        pManage->OnRefreshTimeout();
        vecTimes.push_back(ThreadCpuMs() - dStart);
    }
    delete pManage;
    return Median(vecTimes);
}

void BenchTick(const Sizes& sizes)
{
    Progress("tree tick by hosts and channels");
    double dFirstSmall = 0;
    double dFirstBig = 0;
    // Small and big in turn, medians of the medians.
    std::vector<double> vecSmall;
    std::vector<double> vecBig;
    for (int r = 0; r < 5; ++r) {
        vecSmall.push_back(TickMs(sizes.nTickHosts, sizes.nTickSmallZones, sizes.nTicks, dFirstSmall));
        vecBig.push_back(TickMs(sizes.nTickHosts, sizes.nTickBigZones, sizes.nTicks, dFirstBig));
    }
    const std::string strHosts = std::to_string(sizes.nTickHosts);
    Figure& figure = Add("tree tick, " + strHosts + " hosts of " + std::to_string(sizes.nTickBigZones) + " zones (GUI CPU)",
                         Median(vecBig), Median(vecSmall), "ms",
                         "same with " + strHosts + " hosts of " + std::to_string(sizes.nTickSmallZones) + " zones", 1.5);
    char buf[160];
    std::snprintf(buf, sizeof(buf), "first ticks (every channel handed once): %.2f ms and %.2f ms", dFirstBig,
                  dFirstSmall);
    figure.strNote = buf;
}

bool PrintTable()
{
    std::printf("\n%-68s %14s %16s %9s %9s  %s\n", "figure", "value", "baseline", "ratio", "target", "verdict");
    bool bAll = true;
    for (const Figure& figure : g_vecFigures) {
        const double dRatio = figure.bValid ? figure.dValue / figure.dBaseline : 0.0;
        char ratio[32];
        char target[32];
        std::snprintf(ratio, sizeof(ratio), figure.bValid ? "%.4g" : "-", dRatio);
        std::snprintf(target, sizeof(target), "<= %g", figure.dLimit);
        const bool bPass = figure.bValid && figure.bExtraOk && dRatio <= figure.dLimit;
        bAll = bAll && bPass;
        const char* pVerdict = g_bQuick ? "not judged" : (bPass ? "PASS" : "FAIL");
        std::printf("%-68s %14s %16s %9s %9s  %s\n", figure.strName.c_str(),
                    figure.bValid || figure.dValue >= 0 ? Num(figure.dValue, figure.strUnit).c_str() : "n/a",
                    Num(figure.dBaseline, figure.strUnit).c_str(), ratio, target, pVerdict);
        std::printf("    baseline: %s%s%s\n", figure.strBaseline.c_str(), figure.strNote.empty() ? "" : "; ",
                    figure.strNote.c_str());
    }
    if (!g_bQuick)
        std::printf("\n%s\n", bAll ? "all targets met" : "some targets missed");
    std::fflush(stdout);
    return bAll;
}

QtMessageHandler g_pPreviousHandler = nullptr;

// The offscreen platform says so for every shown window; it tells nothing here.
void MessageFilter(QtMsgType type, const QMessageLogContext& context, const QString& strMessage)
{
    if (strMessage.contains(QLatin1String("propagateSizeHints")) || strMessage.contains(QLatin1String("XDG_RUNTIME_DIR")))
        return;
    if (g_pPreviousHandler)
        g_pPreviousHandler(type, context, strMessage);
    else
        std::fprintf(stderr, "%s\n", qPrintable(strMessage));
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    g_pPreviousHandler = qInstallMessageHandler(MessageFilter);
    QApplication app(argc, argv);
    // The page's relative skin paths resolve against the program's folder, as in the client.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    AlarmHostUI::RegisterAlarmHostMetaTypes();

    const QStringList listArgs = app.arguments();
    g_bQuick = listArgs.contains(QStringLiteral("--quick"));
    QStringList listOnly;
    for (const QString& strArg : listArgs) {
        if (strArg.startsWith(QStringLiteral("--only=")))
            listOnly = strArg.mid(7).split(QLatin1Char(','));
    }
    Sizes sizes = g_bQuick ? QUICK : FULL;
    for (const QString& strArg : listArgs) {
        if (strArg.startsWith(QStringLiteral("--zones="))) {
            sizes.nZones = strArg.mid(8).toInt();
            sizes.nBigZones = 4 * sizes.nZones;
            sizes.nAreaZones = sizes.nZones / 2;
        } else if (strArg.startsWith(QStringLiteral("--repeats="))) {
            sizes.nRepeats = strArg.mid(10).toInt();
        }
    }
    auto wanted = [&listOnly](const char* pName) {
        return listOnly.isEmpty() || listOnly.contains(QLatin1String(pName));
    };

    // The first LoadIcons of the process is a figure's baseline: it must come first.
    BenchIcons(sizes);
    if (wanted("memory"))
        BenchMemory(sizes);
    if (wanted("layout"))
        BenchLayout(sizes);
    if (wanted("open"))
        BenchOpenHost(sizes);
    if (wanted("subsystem"))
        BenchSubSystem(sizes);
    if (wanted("storm"))
        BenchStorm(sizes);
    if (wanted("alarms"))
        BenchAlarms(sizes);
    if (wanted("idle"))
        BenchIdle(sizes);
    if (wanted("paint"))
        BenchOpenPaint(sizes);
    if (wanted("scale"))
        BenchMemoryScale(sizes);
    if (wanted("storm"))
        BenchStormScale(sizes);
    if (wanted("traffic"))
        BenchTraffic(sizes);
    if (wanted("tick"))
        BenchTick(sizes);

    std::printf("bench_page%s: %d figures\n", g_bQuick ? " --quick (tiny sizes, nothing judged)" : "",
                static_cast<int>(g_vecFigures.size()));
    const bool bAll = PrintTable();
    // A missed target fails the run; --quick judges nothing.
    return g_bQuick || bAll ? 0 : 1;
}
