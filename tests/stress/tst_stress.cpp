// A bounded storm: eight service threads send events of every kind, well-formed and not, while
// the GUI thread opens hosts and subsystems, folds panes, filters, and destroys and re-creates
// the page through the page object's GetWidget. Nothing may crash, hang or leak, every event of
// a kind the panel handles must reach its slot while a page is there, and at the end every zone
// tile of the Defence pane must show the icon that the states sent for it give.
//
// AH_STRESS_EVENTS (default 200000) and AH_STRESS_PAGES (default 6) scale it down for slow
// checkers; the figures are printed at the end.
#include <QtTest>
#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <atomic>
#include <climits>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <vector>
#include "Simulation.h"
#include "KelvoComponent/GroupTreeCtrl.h"
#include "KelvoModel/GroupTreeModel.h"
#include "LmGUI/LmMessageNotify.h"
#include "LmGUI/LmSingleton.h"
#include "alarms/CAlarmEventTackle.h"
#include "frame/CAlarmHostUi.h"
#include "frame/CAlarmHostWidget.h"
#include "link/IAlarmHostObserver.h"
#include "link/ResourceCode.h"
#include "panel/AlarmHostDfcAreaWidget.h"
#include "icons/AlarmHostIconManager.h"
#include "tiles/DfcAreaListWidget.h"
#include "tiles/DfcAreaWidget.h"
#include "link/AlarmHostCodes.h"

using namespace AlarmHostUI;
using DeviceFuncLogical::IAlarmHostObserver;
typedef IAlarmHostObserver::Param Param;

namespace {

const int64_t HOSTS[] = {1001, 1002, 1003};
const int64_t FINAL_HOST = 1002;
const int64_t LATE_HOST = 1003;     // its subsystem data comes late: opening it waits
const int ZONES = 12;               // zones 1..4 in subsystem 1, 5..6 in subsystem 2, 7..12 free
const int FIRST_FREE_ZONE = 7;

QByteArray ScenarioJson()
{
    QString strHosts;
    for (int64_t llHost : HOSTS) {
        QString strZones;
        for (int z = 1; z <= ZONES; ++z)
            strZones += QString("%1{\"number\":%2,\"name\":\"Zone %2\"}").arg(z > 1 ? "," : "").arg(z);
        strHosts += QString("%1{\"id\":%2,\"group\":1,\"name\":\"Host %2\",\"model\":\"PX1302\",\"zones\":[%3],"
                            "\"subsystems\":[{\"number\":1,\"name\":\"Hall\",\"zones\":[1,2,3,4]},"
                            "{\"number\":2,\"name\":\"Yard\",\"zones\":[5,6]}]}")
                        .arg(strHosts.isEmpty() ? "" : ",").arg(llHost).arg(strZones);
    }
    return QString("{\"name\":\"storm\",\"groups\":[{\"id\":1,\"name\":\"Sites\"}],\"hosts\":[%1]}").arg(strHosts).toUtf8();
}

int EnvInt(const char* pszName, int nDefault)
{
    bool bOk = false;
    const int n = qEnvironmentVariableIntValue(pszName, &bOk);
    return bOk && n > 0 ? n : nDefault;
}

bool HandledKind(uint32_t nKind)
{
    return nKind <= 11 && nKind != 1 && nKind != 9;
}

// Counts what the panel makes of the events: its signals, seen on the service thread as it
// emits them, and again on the GUI thread after its own slot has run.
class Counter : public QObject
{
    Q_OBJECT
public:
    std::atomic<long> m_nDispatched{0};
    long m_nHandled = 0;

    void Watch(AlarmHostDfcAreaWidget* pPanel)
    {
        static const char* const s_signals[] = {
            SIGNAL(signalSetHostStatue(IAlarmHostObserver::Param)), SIGNAL(signalChangeStatus(IAlarmHostObserver::Param)),
            SIGNAL(signalUpdateSubSystem(IAlarmHostObserver::Param)), SIGNAL(singnalChangeSystemName(IAlarmHostObserver::Param)),
            SIGNAL(signalEnableSubsystem(IAlarmHostObserver::Param)), SIGNAL(signalSetSystemStatus(IAlarmHostObserver::Param)),
            SIGNAL(signalGetHostInfo(IAlarmHostObserver::Param)), SIGNAL(signalChangeSystemStatus(IAlarmHostObserver::Param)),
            SIGNAL(signalDeleteDevice(IAlarmHostObserver::Param))};
        for (const char* pszSignal : s_signals) {
            QVERIFY(connect(pPanel, pszSignal, this, SLOT(OnDispatched()), Qt::DirectConnection));
            QVERIFY(connect(pPanel, pszSignal, this, SLOT(OnHandled()), Qt::QueuedConnection));
        }
        QVERIFY(connect(pPanel, SIGNAL(signalTimeOut()), this, SLOT(OnDispatched()), Qt::DirectConnection));
        QVERIFY(connect(pPanel, SIGNAL(signalTimeOut()), this, SLOT(OnHandled()), Qt::QueuedConnection));
    }

public slots:
    void OnDispatched() { ++m_nDispatched; }
    void OnHandled() { ++m_nHandled; }
};

struct Figures
{
    std::atomic<long> nSent{0};
    std::atomic<long> nMalformed{0};
    std::atomic<long> nIgnoredKinds{0};
    long nPagesMade = 0;
    long nPagesDestroyed = 0;
    long nHostsOpened = 0;
    long nSubSystemsOpened = 0;
    long nFolds = 0;
    long nFilters = 0;
    long nWaits = 0;
};

// The zone tile's icon rules, for a tile of the Defence pane that is handed zone states as the
// panel hands them (no refresh), with the alarm register's membership of the zone's code.
int ExpectedZoneIcon(int nState, int nExtra, bool& bInRegister)
{
    // The panel's own part: alarms enter the register, a disarm takes the zone out of it.
    if (nState > 0 && (nState & 0x008))
        bInRegister = true;
    else if (nState == 2)
        bInRegister = false;
    // The tile's part.
    if (nState == -1)
        return ICON_ZONE_NORMAL;
    if (bInRegister)
        return ICON_ZONE_ALARM;
    if (nState & 0x008) {
        bInRegister = true;
        return ICON_ZONE_ALARM;
    }
    if (nState == 33 || nState == 34)
        return ICON_ZONE_ISOLATED;
    if (nExtra == 3)
        return ICON_ZONE_ARMED;
    if (nState == 5 || nState == 6)
        return ICON_ZONE_BYPASS;
    if (nState == 1 || nState == 17)
        return ICON_ZONE_ARMED;
    if (nState == 2 || nState == 18)
        return ICON_ZONE_DISARMED;
    return ICON_ZONE_NORMAL;
}

const int s_extremes[] = {0, 1, 2, -1, INT_MIN, INT_MAX};
// Mostly plain states, so that disarms clear the alarm register often enough for the last
// state to decide the icon; the alarm bit and the extremes now and then.
const int s_zoneStates[] = {1, 2, 5, 6, 17, 18, 33, 34, 4, 0, 32, -1, INT_MIN, 1, 2, 17, 18, 2, 6, 34,
                            9, 10, -8, INT_MAX};

class Storm
{
public:
    Storm(AlarmSim::Simulation& sim, Figures& figures) : m_sim(sim), m_figures(figures) {}

    std::atomic<bool> m_bFinalPhase{false};
    std::atomic<long> m_nDrained{0};
    long m_nWindow = 2000;
    std::mutex m_orderMutex;                          // orders the tracked zone states
    std::map<std::string, std::vector<int>> m_mapSent;   // final phase: states per free-zone code

    void Run(int nThread, long nEvents, bool bFinal)
    {
        std::mt19937 rng(static_cast<unsigned>(nThread * 7919 + (bFinal ? 1 : 0)));
        for (long i = 0; i < nEvents; ++i) {
            // Keep the service threads at most a window of events ahead of the GUI thread.
            while (m_figures.nSent.load() - m_nDrained.load() > m_nWindow)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Send(rng, bFinal);
        }
    }

private:
    int Pick(std::mt19937& rng, int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }
    template <size_t N> int PickOf(std::mt19937& rng, const int (&values)[N]) { return values[Pick(rng, N)]; }
    int AnyArg(std::mt19937& rng) { return Pick(rng, 2) ? PickOf(rng, s_extremes) : static_cast<int>(rng()); }

    std::string MalformedCode(std::mt19937& rng)
    {
        const std::string strHost = ResourceCode::HostText(HOSTS[Pick(rng, 3)]);
        switch (Pick(rng, 12)) {
        case 0: return std::string();
        case 1: return "alarm-host";                                  // no "$", not a number
        case 2: return strHost + "$3$0";                              // three parts
        case 3: return strHost + "$3$0$7$9";                          // five parts
        case 4: return "x$3$0$y";                                     // parts that are not numbers
        case 5: return strHost + "$3$0$seven";
        case 6: return std::string(10240, '7');                       // 10 KB long
        case 7: return strHost + "$3$0$" + std::string(10240, '1');
        case 8: return "184467440737095516160$3$0$1";                 // ids beyond 64 bits
        case 9: return "-99999999999999999999999";
        case 10: return "424242$3$0$5";                               // unknown host
        default: return strHost + "$3$0$" + std::to_string(900 + Pick(rng, 50));   // unknown zone
        }
    }

    void Send(std::mt19937& rng, bool bFinal)
    {
        Param p;
        const int64_t llHost = bFinal ? FINAL_HOST : HOSTS[Pick(rng, 3)];
        const std::string strHost = ResourceCode::HostText(llHost);
        const int nRoll = Pick(rng, 100);
        bool bMalformed = false;
        if (nRoll < 35) {
            // A zone state. In the final phase those of the final host's free zones are tracked.
            const int nZone = bFinal ? FIRST_FREE_ZONE + Pick(rng, ZONES - FIRST_FREE_ZONE + 1) : 1 + Pick(rng, ZONES);
            p.nKind = DeviceFuncLogical::EVT_CHANGE_STATUS;
            p.strCode = ResourceCode::ZoneCode(llHost, nZone);
            p.nArg1 = PickOf(rng, s_zoneStates);
            p.nArg2 = Pick(rng, 2) ? 0 : 2;
            if (bFinal) {
                std::lock_guard<std::mutex> lock(m_orderMutex);
                m_mapSent[p.strCode].push_back(p.nArg1);
                Deliver(p, false);
                return;
            }
        } else if (nRoll < 45) {
            p.nKind = DeviceFuncLogical::EVT_CHANGE_SYSTEM_STATUS;   // subsystems 1, 2 and unknown ones
            p.strCode = strHost;
            p.nArg1 = PickOf(rng, s_extremes);
            p.nArg2 = Pick(rng, 3) ? 1 + Pick(rng, 2) : PickOf(rng, s_extremes);
            p.bArg4 = Pick(rng, 2);
            bMalformed = p.nArg2 != 1 && p.nArg2 != 2;
        } else if (nRoll < 50) {
            p.nKind = DeviceFuncLogical::EVT_CHANGE_STATUS;          // the host's own state
            p.strCode = strHost;
            p.nArg1 = PickOf(rng, s_extremes);
            p.nArg2 = 1;
        } else if (nRoll < 58) {
            // Another kind the panel handles, on a real host.
            static const uint32_t s_kinds[] = {0, 3, 4, 5, 6, 7, 8, 11};
            p.nKind = s_kinds[Pick(rng, 8)];
            p.strCode = Pick(rng, 2) ? strHost : ResourceCode::ZoneCode(llHost, 1 + Pick(rng, ZONES));
            p.nArg1 = AnyArg(rng);
            p.nArg2 = AnyArg(rng);
            p.nArg3 = Pick(rng, 2) ? 1 + Pick(rng, 2) : AnyArg(rng);
            p.bArg4 = Pick(rng, 2);
            if (bFinal)
                KeepTilesAlone(p, rng);
        } else {
            // Malformed: codes that name nothing or cannot be read, kinds nobody handles.
            static const uint32_t s_kinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0xFFFFFFFFu};
            p.nKind = s_kinds[Pick(rng, 14)];
            p.strCode = MalformedCode(rng);
            p.nArg1 = AnyArg(rng);
            p.nArg2 = AnyArg(rng);
            p.nArg3 = AnyArg(rng);
            p.bArg4 = Pick(rng, 2);
            bMalformed = true;
            if (bFinal)
                KeepTilesAlone(p, rng);
        }
        Deliver(p, bMalformed);
    }

    // In the final phase nothing but the tracked zone states may change a Defence tile: no
    // command results that read the device back, no rebuilt lists, no deleted devices.
    void KeepTilesAlone(Param& p, std::mt19937& rng)
    {
        if (p.nKind == DeviceFuncLogical::EVT_SET_HOST_STATUS && (p.nArg3 == 1 || p.nArg3 == 2))
            p.nArg3 = Pick(rng, 2) ? 0 : INT_MAX;
        if (p.nKind == DeviceFuncLogical::EVT_UPDATE_SUBSYSTEM && p.nArg1 >= 0)
            p.nArg1 = -1;
        if (p.nKind == DeviceFuncLogical::EVT_DELETE_DEVICE)
            p.nKind = 12;
        if (p.nKind == DeviceFuncLogical::EVT_CHANGE_STATUS && p.nArg2 != 1) {
            // A zone state for a code that is no tile's, but never one of the tracked zones.
            const CodeParts parts = ResourceCode::Read(p.strCode);
            if (parts.llDeviceId == FINAL_HOST && parts.bHasZone && p.strCode == ResourceCode::ZoneCode(FINAL_HOST, parts.nZoneNo))
                p.strCode += "$0";
        }
    }

    void Deliver(const Param& p, bool bMalformed)
    {
        if (!HandledKind(p.nKind)) {
            ++m_figures.nIgnoredKinds;
            bMalformed = true;
        }
        if (bMalformed)
            ++m_figures.nMalformed;
        ++m_figures.nSent;
        m_sim.Inject(p);
    }

    AlarmSim::Simulation& m_sim;
    Figures& m_figures;
};

template <class T>
T* Child(QObject* pParent, const char* pszName)
{
    T* pChild = pParent->findChild<T*>(QString::fromLatin1(pszName));
    if (!pChild)
        qFatal("no %s in the panel", pszName);
    return pChild;
}

QModelIndex FindNode(const QAbstractItemModel* pModel, const QModelIndex& parent, int nRole, qint64 llValue,
                     int nRole2, qint64 llValue2)
{
    for (int r = 0; r < pModel->rowCount(parent); ++r) {
        const QModelIndex index = pModel->index(r, 0, parent);
        if (index.data(nRole).toLongLong() == llValue && index.data(nRole2).toLongLong() == llValue2)
            return index;
        const QModelIndex found = FindNode(pModel, index, nRole, llValue, nRole2, llValue2);
        if (found.isValid())
            return found;
    }
    return QModelIndex();
}

} // namespace

class TestStress : public QObject
{
    Q_OBJECT
private slots:
    void storm();

private:
    AlarmHostDfcAreaWidget* Panel(QWidget* pPage) { return pPage->findChild<AlarmHostDfcAreaWidget*>(); }
    void OpenHost(AlarmHostDfcAreaWidget* pPanel, int64_t llHost);
    bool OpenSubSystem(AlarmHostDfcAreaWidget* pPanel, int64_t llHost, int nSubSystem);
    void Drain(Storm& storm, Figures& figures);
};

void TestStress::OpenHost(AlarmHostDfcAreaWidget* pPanel, int64_t llHost)
{
    QAbstractItemModel* pModel = pPanel->TreeCtrl()->model();
    const QModelIndex index = FindNode(pModel, QModelIndex(), AlarmHostUI::ROLE_DEVICE_ID, llHost, AlarmHostUI::ROLE_NODE_TYPE, AlarmHostUI::NODE_DEVICE);
    QVERIFY2(index.isValid(), "host node not found in the tree");
    pPanel->OnTreeClicked(index, 1);
}

bool TestStress::OpenSubSystem(AlarmHostDfcAreaWidget* pPanel, int64_t llHost, int nSubSystem)
{
    QAbstractItemModel* pModel = pPanel->TreeCtrl()->model();
    const QModelIndex index = FindNode(pModel, QModelIndex(), AlarmHostUI::ROLE_SUBSYSTEM_HOST, llHost, AlarmHostUI::ROLE_SUBSYSTEM_NUMBER, nSubSystem);
    if (!index.isValid())
        return false;   // the host was not opened yet on this page
    pPanel->OnTreeClicked(index, 1);
    return true;
}

void TestStress::Drain(Storm& storm, Figures& figures)
{
    const long nSent = figures.nSent.load();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    // A storm's last events wait for the panel's paced drain.
    QElapsedTimer waited;
    waited.start();
    std::vector<QPointer<AlarmHostDfcAreaWidget>> vecPanels;
    for (QWidget* pTop : QApplication::topLevelWidgets()) {
        for (AlarmHostDfcAreaWidget* pPanel : pTop->findChildren<AlarmHostDfcAreaWidget*>())
            vecPanels.emplace_back(pPanel);
    }
    for (const QPointer<AlarmHostDfcAreaWidget>& pPanel : vecPanels) {
        while (pPanel && pPanel->PendingEventCount() > 0 && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    storm.m_nDrained.store(nSent);
    LmSingleton<LmGUI::LmMessageNotify>::Instance()->Clear();
}

void TestStress::storm()
{
    const long nEvents = EnvInt("AH_STRESS_EVENTS", 200000);
    const int nPages = EnvInt("AH_STRESS_PAGES", 6);
    const int nThreads = 8;
    const long nFinalEvents = nEvents * 2 / 5;
    const long nStormEvents = nEvents - nFinalEvents;

    AlarmSim::Scenario scenario;
    QString strError;
    QVERIFY2(AlarmSim::LoadScenarioJson(ScenarioJson(), "storm", scenario, strError), qPrintable(strError));
    AlarmSim::Simulation sim(scenario);
    sim.SetLatency(0);
    sim.Log().SetEnabled(false);
    ResourceList resources{sim.DeviceFunctionResource(), sim.RimoResource()};
    CAlarmHostUi ui(&resources);
    LmPluginAPI::IAbstractWidget* pPageObject = ui.CreateWidget();
    QVERIFY(pPageObject);

    Figures figures;
    Counter counter;
    Storm storm(sim, figures);
    storm.m_nWindow = std::max(400L, nEvents / 100);

    QPointer<QWidget> pPage = pPageObject->GetWidget();
    QVERIFY(pPage);
    ++figures.nPagesMade;
    pPage->resize(1280, 900);
    pPage->show();
    counter.Watch(Panel(pPage));

    // Storm: the page churns while events of every sort come in.
    std::vector<std::thread> vecThreads;
    std::atomic<int> nRunning{nThreads};
    for (int t = 0; t < nThreads; ++t)
        vecThreads.emplace_back([&, t] { storm.Run(t, nStormEvents / nThreads, false); --nRunning; });

    std::mt19937 rng(4711);
    long nOp = 0;
    while (nRunning.load() > 0) {
        AlarmHostDfcAreaWidget* pPanel = Panel(pPage);
        switch (rng() % 8) {
        case 0: case 1: {
            const int64_t llHost = HOSTS[rng() % 3];
            if (llHost == LATE_HOST) {
                sim.SetSubSystemsLate(LATE_HOST, 20);
                ++figures.nWaits;
            }
            OpenHost(pPanel, llHost);
            ++figures.nHostsOpened;
            break;
        }
        case 2:
            if (OpenSubSystem(pPanel, pPanel->CurrentHostId(), 1 + static_cast<int>(rng() % 2)))
                ++figures.nSubSystemsOpened;
            break;
        case 3:
            pPanel->OnHideDefenceWidget();
            ++figures.nFolds;
            break;
        case 4:
            pPanel->OnHideSubSystemsWidget();
            ++figures.nFolds;
            break;
        case 5:
            Child<QComboBox>(pPanel, "cmbSystem")->setCurrentIndex(static_cast<int>(rng() % 3));
            ++figures.nFilters;
            break;
        default:
            break;
        }
        if (QTest::currentTestFailed())
            break;
        // Now and then the host closes the page and asks for it again.
        if (++nOp % 7 == 0 && figures.nPagesDestroyed < nPages - 1) {
            delete pPage.data();
            ++figures.nPagesDestroyed;
            QVERIFY(!pPage);
            pPage = pPageObject->GetWidget();
            QVERIFY(pPage);
            ++figures.nPagesMade;
            pPage->resize(1280, 900);
            pPage->show();
            counter.Watch(Panel(pPage));
        }
        Drain(storm, figures);
    }
    for (std::thread& thread : vecThreads)
        thread.join();
    QVERIFY(!QTest::currentTestFailed());
    // The rest of the page churn the storm was too short for.
    while (figures.nPagesDestroyed < nPages - 1) {
        delete pPage.data();
        ++figures.nPagesDestroyed;
        pPage = pPageObject->GetWidget();
        ++figures.nPagesMade;
        pPage->resize(1280, 900);
        pPage->show();
        counter.Watch(Panel(pPage));
        Drain(storm, figures);
    }
    sim.SetSubSystemsLate(LATE_HOST, 0);
    QVERIFY(sim.WaitForIdle());
    Drain(storm, figures);

    // Final phase: the last page shows the final host's Defence pane; events keep coming.
    AlarmHostDfcAreaWidget* pPanel = Panel(pPage);
    OpenHost(pPanel, FINAL_HOST);
    ++figures.nHostsOpened;
    if (!Child<QWidget>(pPanel, "WgtDfcArea")->isVisibleTo(pPanel))
        pPanel->OnHideDefenceWidget();
    Drain(storm, figures);
    QVERIFY(!Child<QWidget>(pPanel, "WgtSystemArea")->isVisibleTo(pPanel));
    QCOMPARE(pPanel->CurrentHostId(), FINAL_HOST);
    std::set<std::string> setRegister0;
    for (const std::string& strCode : CAlarmEventTackle::GetInstance()->GetAlarmList())
        setRegister0.insert(strCode);

    const long nDispatched0 = counter.m_nDispatched.load();
    const long nHandled0 = counter.m_nHandled;
    const long nSent0 = figures.nSent.load();
    const long nIgnored0 = figures.nIgnoredKinds.load();
    storm.m_bFinalPhase = true;
    nRunning = nThreads;
    vecThreads.clear();
    for (int t = 0; t < nThreads; ++t)
        vecThreads.emplace_back([&, t] { storm.Run(t, nFinalEvents / nThreads, true); --nRunning; });
    while (nRunning.load() > 0) {
        switch (rng() % 3) {
        case 0:
            Child<QComboBox>(pPanel, "cmbSystem")->setCurrentIndex(static_cast<int>(rng() % 3));
            ++figures.nFilters;
            break;
        case 1:
            pPanel->OnHideSubSystemsWidget();
            ++figures.nFolds;
            break;
        default:
            break;
        }
        Drain(storm, figures);
    }
    for (std::thread& thread : vecThreads)
        thread.join();
    Drain(storm, figures);
    QVERIFY(!Child<QWidget>(pPanel, "WgtSystemArea")->isVisibleTo(pPanel));

    // While the page stood, every event of a handled kind reached the panel's slot.
    const long nFinalSent = figures.nSent.load() - nSent0;
    const long nFinalHandledKinds = nFinalSent - (figures.nIgnoredKinds.load() - nIgnored0);
    QCOMPARE(counter.m_nDispatched.load() - nDispatched0, nFinalHandledKinds);
    QCOMPARE(counter.m_nHandled - nHandled0, nFinalHandledKinds);

    // Every Defence tile shows what the states sent for its zone give.
    const int aZoneIcons[] = {ICON_ZONE_ARMED, ICON_ZONE_DISARMED, ICON_ZONE_NORMAL, ICON_ZONE_BYPASS, ICON_ZONE_ISOLATED, ICON_ZONE_ALARM};
    for (int i : aZoneIcons) {
        QVERIFY2(!AlarmHostIconManager::GetPixmap(i).isNull(), "zone icons missing: the skin is not in ./Skin");
        for (int j : aZoneIcons)
            QVERIFY(i == j || AlarmHostIconManager::GetPixmap(i).toImage() != AlarmHostIconManager::GetPixmap(j).toImage());
    }
    DeviceFuncLogical::IAlarmHostFunction* pService = sim.AlarmHost();
    int nChecked = 0;
    std::map<int, int> mapIcons;
    // The tiles the list shows its zones on; spare ones it keeps hidden for a while show none.
    const QList<DfcAreaWidget*> listTiles = Child<DfcAreaListWidget>(pPanel, "WgtDfcArea")->Tiles();
    QCOMPARE(listTiles.size(), ZONES - FIRST_FREE_ZONE + 1);
    for (DfcAreaWidget* pTile : listTiles) {
        const std::string strCode = pTile->GetCode();
        const auto it = storm.m_mapSent.find(strCode);
        QVERIFY2(it != storm.m_mapSent.end() && !it->second.empty(), strCode.c_str());
        const CodeParts parts = ResourceCode::Read(strCode);
        int nExtra = -1;
        pService->QueryZoneState(static_cast<int>(parts.llDeviceId), parts.nZoneNo, nExtra);
        bool bInRegister = setRegister0.count(strCode) > 0;
        int nExpected = ICON_ZONE_NORMAL;
        for (int nState : it->second)
            nExpected = ExpectedZoneIcon(nState, nExtra, bInRegister);
        const QLabel* pIcon = pTile->findChild<QLabel*>("iconlabel");
        QVERIFY(pIcon);
        const QImage shown = pIcon->pixmap(Qt::ReturnByValue).toImage();
        int nShown = -1;
        for (int i : aZoneIcons)
            nShown = shown == AlarmHostIconManager::GetPixmap(i).toImage() ? i : nShown;
        ++mapIcons[nExpected];
        QVERIFY2(nShown == nExpected, qPrintable(QString("%1: icon %2 shown, %3 expected after %4 states, the last %5")
                                                     .arg(QString::fromStdString(strCode)).arg(nShown).arg(nExpected)
                                                     .arg(it->second.size()).arg(it->second.back())));
        ++nChecked;
    }

    delete pPage.data();
    ++figures.nPagesDestroyed;
    QCoreApplication::processEvents();
    QCOMPARE(sim.ObserverCount(), 0);
    QCOMPARE(sim.OutstandingDevices(), 0);

    printf("stress: %ld events sent by %d threads, %ld of them malformed (%ld of kinds nobody handles); "
           "%ld reached a page's Notify, %ld were handled in its slots\n",
           figures.nSent.load(), nThreads, figures.nMalformed.load(), figures.nIgnoredKinds.load(),
           counter.m_nDispatched.load(), counter.m_nHandled);
    printf("stress: pages made %ld, destroyed %ld; hosts opened %ld (%ld with a wait), subsystems opened %ld, "
           "folds %ld, filter changes %ld\n",
           figures.nPagesMade, figures.nPagesDestroyed, figures.nHostsOpened, figures.nWaits, figures.nSubSystemsOpened,
           figures.nFolds, figures.nFilters);
    QString strIcons;
    for (const auto& entry : mapIcons)
        strIcons += QString(" %1x icon %2").arg(entry.second).arg(entry.first);
    printf("stress: %d zone tiles checked, showing%s\n", nChecked, qPrintable(strIcons));
}

QTEST_MAIN(TestStress)
#include "tst_stress.moc"
