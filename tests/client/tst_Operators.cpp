// Who may command: the rights read from the settings, and the services the client hands its
// pages, which refuse a view-only operator's commands before they reach a device.
#include <QtTest>
#include <QTemporaryDir>
#include <condition_variable>
#include <mutex>
#include "LmGUI/LmMessageNotify.h"
#include "Scenario.h"
#include "Simulation.h"
#include "host/DeviceFuncLogical.h"
#include "host/KelvoLogic.h"
#include "link/AlarmHostCodes.h"
#include "operator/CommandGuard.h"
#include "operator/GuardedAlarmHost.h"
#include "operator/OperatorIdentity.h"
#include "operator/OperatorRights.h"
#include "operator/OperatorServices.h"

using namespace AlarmHostClient;
using DeviceFuncLogical::IAlarmHostObserver;

namespace {

const int64_t HOST = 1001;   // "Head office panel" of the built-in scenario

// Notify may run on a different thread from the test that reads Events(), so both go through the
// mutex.
class Recorder : public IAlarmHostObserver
{
public:
    void Notify(const Param& param) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_vecEvents.push_back(param);
    }
    // Hands back a copy taken under the lock, so a test can index into the result while further
    // events are still being appended.
    std::vector<Param> Events()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_vecEvents;
    }

private:
    std::mutex m_mutex;
    std::vector<Param> m_vecEvents;
};

// The built-in site, the client's guarded services in front of it, and one observer attached
// through them as a page attaches.
struct Fixture
{
    // Takes the services apart the way a page does: the managers come out of the resource list,
    // and the alarm host service and device registry come out of the managers. Commands sent
    // through pService and pRegistry therefore pass the guard, while sim gives the tests an
    // unguarded view of what reached the device.
    explicit Fixture(bool bMayCommand)
        : sim(AlarmSim::DefaultScenario()),
          services(OperatorIdentity(QStringLiteral("Dana"), QStringLiteral("dana"), {}), bMayCommand,
                   sim.DeviceFunction(), sim.Rimo())
    {
        // static_cast checks nothing at run time, so positions 0 and 1 must keep matching the
        // order in which the services fill their resource list.
        auto* pFunction = static_cast<DeviceFuncLogical::IDeviceFunctionManager*>(services.Resources().at(0));
        auto* pRimo = static_cast<LmPluginAPI::IRimoManager*>(services.Resources().at(1));
        pService = pFunction->GetAlarmHostFunction();
        pRegistry = pRimo->GetDeviceManager();
        pService->AttachObserver(&recorder);
        // Calls logged during the setup above must not count towards a test's expected calls. The
        // message store below is a singleton that outlives the fixture, so texts left by an
        // earlier data row would otherwise be counted too.
        sim.Log().Clear();
        LmSingleton<LmMessageNotify>::Instance()->Clear();
    }
    ~Fixture()
    {
        // The destructor body runs before the members are destroyed, and recorder, declared last,
        // goes first. Without detaching here the service would keep a pointer to a dead observer.
        pService->DetachObserver(&recorder);
    }

    // Declaration order matters: services is built from pointers that sim hands out, so sim must
    // be constructed before it and destroyed after it.
    AlarmSim::Simulation sim;
    OperatorServices services;
    DeviceFuncLogical::IAlarmHostFunction* pService = nullptr;
    KelvoLogic::IDeviceManager* pRegistry = nullptr;
    Recorder recorder;
};

// One command of each kind a page sends; gives the call's result.
int Send(Fixture& f, const QString& strCommand)
{
    const std::string strHost = std::to_string(HOST);
    // The zone is addressed by a path below the host: for zone 2 of host 1001 the string is
    // "1001$3$0$2".
    if (strCommand == QLatin1String("zone bypass"))
        return f.pService->SetStatus(strHost + "$3$0$2", AlarmHostUI::TARGET_ZONE, AlarmHostUI::OP_BYPASS, 0, 0);
    if (strCommand == QLatin1String("host arm"))
        return f.pService->SetStatus(strHost, AlarmHostUI::TARGET_HOST, AlarmHostUI::OP_ARM, 0, 0);
    if (strCommand == QLatin1String("subsystem disarm"))
        return f.pService->SubSystemOp(strHost, 1, AlarmHostUI::OP_DISARM);
    if (strCommand == QLatin1String("rename"))
        return f.pService->RenameSubSystem(strHost, 1, "Lobby");
    if (strCommand == QLatin1String("zones"))
    {
        std::vector<std::string> vecZones{strHost + "$3$0$1"};
        return f.pService->SetSubSystemInfo(strHost, 1, &vecZones);
    }
    if (strCommand == QLatin1String("activate"))
        return f.pService->EnableSubSystem(strHost, 1, false);
    // Reads the output's current record first and changes just its state, so the other fields go
    // back as the device reported them. Channels count from 0 here: channel 1 is the one the
    // operator is told about as "alarm output 2".
    KelvoLogic::AlarmOutInfo info;
    info.nChannel = 1;
    f.pRegistry->GetAlarmOutInfo(HOST, &info);
    info.nState = 1;
    return f.pRegistry->SetAlarmOutInfo(HOST, &info);
}

} // namespace

class tst_Operators : public QObject
{
    Q_OBJECT
private slots:
    void rightsTable_data();
    void rightsTable();
    void rightsFromSettings();
    void viewOnlyIsRefused_data();
    void viewOnlyIsRefused();
    void commandsGoThrough_data();
    void commandsGoThrough();
    void readsGoThroughForViewOnly();
};

// A leading "@" marks a group entry, a plain entry an account. Read together, the rows fix the
// order of decision: an entry for the account settles it before one for a group, view-only wins
// over command at the same level, and somebody no entry matches may command just when the command
// list is empty.
void tst_Operators::rightsTable_data()
{
    QTest::addColumn<QStringList>("listCommand");
    QTest::addColumn<QStringList>("listViewOnly");
    QTest::addColumn<QString>("strAccount");
    QTest::addColumn<QStringList>("listGroups");
    QTest::addColumn<bool>("bMayCommand");
    const QStringList none;
    const QStringList ops{QStringLiteral("ops")};
    QTest::newRow("no settings: everyone") << none << none << "eve" << none << true;
    QTest::newRow("listed account") << QStringList{"alice"} << none << "alice" << none << true;
    QTest::newRow("unlisted account") << QStringList{"alice"} << none << "bob" << none << false;
    QTest::newRow("listed group") << QStringList{"@ops"} << none << "bob" << ops << true;
    QTest::newRow("other group") << QStringList{"@ops"} << none << "bob" << QStringList{"guests"} << false;
    QTest::newRow("view-only account, no command list") << none << QStringList{"trainee"} << "trainee" << none << false;
    QTest::newRow("others keep the command") << none << QStringList{"trainee"} << "alice" << none << true;
    QTest::newRow("view-only group") << none << QStringList{"@guests"} << "bob" << QStringList{"guests"} << false;
    // Bob's group is view-only, but his own account is in the command list, and the account is
    // decided first. The next row is the mirror image: the account is view-only and the group may
    // command, so the answer is false.
    QTest::newRow("account before group") << QStringList{"bob"} << QStringList{"@guests"} << "bob" << QStringList{"guests"} << true;
    QTest::newRow("view-only account before command group") << QStringList{"@ops"} << QStringList{"bob"} << "bob" << ops << false;
    QTest::newRow("view-only wins at the same level") << QStringList{"@ops"} << QStringList{"@ops"} << "bob" << ops << false;
    QTest::newRow("a group is no account") << QStringList{"ops"} << none << "bob" << ops << false;
    QTest::newRow("blanks and empties ignored") << QStringList{" alice ", "", "@"} << none << "alice" << none << true;
}

void tst_Operators::rightsTable()
{
    QFETCH(QStringList, listCommand);
    QFETCH(QStringList, listViewOnly);
    QFETCH(QString, strAccount);
    QFETCH(QStringList, listGroups);
    QFETCH(bool, bMayCommand);
    const OperatorRights rights(listCommand, listViewOnly);
    QCOMPARE(rights.MayCommand(OperatorIdentity(QString(), strAccount, listGroups)), bMayCommand);
    // The name shown changes nothing of the rights.
    QCOMPARE(rights.MayCommand(OperatorIdentity(QStringLiteral("alice"), strAccount, listGroups)), bMayCommand);
}

void tst_Operators::rightsFromSettings()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strFile = dir.filePath(QStringLiteral("SystemConfig.ini"));
    // The file does not exist yet at this point; missing settings must leave everybody able to
    // command.
    QVERIFY(!OperatorRights::FromSettings(strFile).IsRestricted());
    QVERIFY(OperatorRights::FromSettings(strFile).MayCommand(OperatorIdentity(QString(), QStringLiteral("anyone"), {})));
    {
        // The inner scope closes the file, which flushes it to disk before FromSettings reads it.
        QFile file(strFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[NormalConfig]\nInitialPage=0\n[Operators]\nCommand=alice, @ops\nViewOnly=trainee\n");
    }
    const OperatorRights rights = OperatorRights::FromSettings(strFile);
    QVERIFY(rights.IsRestricted());
    QVERIFY(rights.MayCommand(OperatorIdentity(QString(), QStringLiteral("alice"), {})));
    QVERIFY(rights.MayCommand(OperatorIdentity(QString(), QStringLiteral("bob"), {QStringLiteral("ops")})));
    QVERIFY(!rights.MayCommand(OperatorIdentity(QString(), QStringLiteral("bob"), {})));
    // Trainee belongs to ops, which may command, yet is refused because the view-only entry names
    // the account itself.
    QVERIFY(!rights.MayCommand(OperatorIdentity(QString(), QStringLiteral("trainee"), {QStringLiteral("ops")})));

    // One entry alone reads as one entry, not as a list of its letters.
    {
        QFile file(strFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Opening with WriteOnly alone truncates the file, so the earlier lists are gone and carol
        // is the sole entry. The second check below uses "c", the first letter of that entry, to
        // catch a single value being split into characters.
        file.write("[Operators]\nCommand=carol\n");
    }
    QVERIFY(OperatorRights::FromSettings(strFile).MayCommand(OperatorIdentity(QString(), QStringLiteral("carol"), {})));
    QVERIFY(!OperatorRights::FromSettings(strFile).MayCommand(OperatorIdentity(QString(), QStringLiteral("c"), {})));
}

// These rows also feed commandsGoThrough, which uses the command and the call name and ignores the
// failure kind.
void tst_Operators::viewOnlyIsRefused_data()
{
    QTest::addColumn<QString>("strCommand");
    QTest::addColumn<QString>("strCall");       // what the device would have been asked
    QTest::addColumn<int>("nFailureKind");      // the answer the page gets instead; -1: none
    QTest::newRow("zone bypass") << "zone bypass" << "SetStatus" << int(DeviceFuncLogical::EVT_SET_HOST_STATUS);
    QTest::newRow("host arm") << "host arm" << "SetStatus" << int(DeviceFuncLogical::EVT_SET_HOST_STATUS);
    QTest::newRow("subsystem disarm") << "subsystem disarm" << "SubSystemOp" << int(DeviceFuncLogical::EVT_SET_SYSTEM_STATUS);
    QTest::newRow("rename") << "rename" << "RenameSubSystem" << int(DeviceFuncLogical::EVT_CHANGE_SYSTEM_NAME);
    QTest::newRow("zones") << "zones" << "SetSubSystemInfo" << int(DeviceFuncLogical::EVT_UPDATE_SUBSYSTEM);
    QTest::newRow("activate") << "activate" << "EnableSubSystem" << int(DeviceFuncLogical::EVT_ENABLE_SUBSYSTEM);
    // An output is switched through the device registry and has no answer event, so the call name
    // is empty and the kind is -1. The tests look at the output's state instead.
    QTest::newRow("output") << "output" << "" << -1;
}

void tst_Operators::viewOnlyIsRefused()
{
    QFETCH(QString, strCommand);
    QFETCH(QString, strCall);
    QFETCH(int, nFailureKind);
    Fixture f(false);
    QSignalSpy spyRefused(f.services.Guard(), SIGNAL(signalCommandRefused(QString, QString, qint64)));

    QVERIFY(Send(f, strCommand) < 0);
    if (!strCall.isEmpty())
        QCOMPARE(f.sim.Log().Count(strCall), 0);
    // Channel 1 starts switched off, so 0 shows that the refused "output" command did not get
    // through.
    QCOMPARE(f.sim.AlarmOut(HOST, 1), 0);
    QCOMPARE(spyRefused.count(), 1);
    QCOMPARE(spyRefused.at(0).at(0).toString(), QStringLiteral("Dana"));
    // The signal's arguments 0 and 2 are the operator's shown name and the host id.
    QCOMPARE(spyRefused.at(0).at(2).toLongLong(), qint64(HOST));
    const QStringList listTexts = LmSingleton<LmMessageNotify>::Instance()->Texts();
    QCOMPARE(listTexts.size(), 1);
    QVERIFY2(listTexts.at(0).startsWith(QStringLiteral("Head office panel: ")), qPrintable(listTexts.at(0)));
    QVERIFY2(listTexts.at(0).endsWith(QStringLiteral("refused: operator Dana may only view and acknowledge alarms")),
             qPrintable(listTexts.at(0)));

    // The page hears the device's failure answer, after the call, and nothing else.
    QVERIFY(f.recorder.Events().empty());
    if (nFailureKind >= 0) {
        // The refusal is delivered later from the event loop, so the test has to keep that loop
        // running until the event arrives.
        QTRY_COMPARE(int(f.recorder.Events().size()), 1);
        QCOMPARE(int(f.recorder.Events().at(0).nKind), nFailureKind);
        QCOMPARE(f.recorder.Events().at(0).nArg1, -1);
    }
    // Lets the simulated device finish and delivers what is still queued before counting again; a
    // late second answer, or an event for the output row, would show up here.
    QVERIFY(f.sim.WaitForIdle());
    QCoreApplication::processEvents();
    QCOMPARE(int(f.recorder.Events().size()), nFailureKind >= 0 ? 1 : 0);
}

void tst_Operators::commandsGoThrough_data()
{
    viewOnlyIsRefused_data();
}

// Sends the same commands with rights and expects each to be passed on without a refusal.
void tst_Operators::commandsGoThrough()
{
    QFETCH(QString, strCommand);
    QFETCH(QString, strCall);
    Fixture f(true);
    QSignalSpy spyRefused(f.services.Guard(), SIGNAL(signalCommandRefused(QString, QString, qint64)));
    QSignalSpy spySwitched(f.services.Guard(), SIGNAL(signalOutputSwitched(QString, qint64, int, bool)));
    QVERIFY(Send(f, strCommand) >= 0);
    QCOMPARE(spyRefused.count(), 0);
    if (!strCall.isEmpty()) {
        // Exactly one call: the guard must neither swallow the command nor forward it twice.
        QCOMPARE(f.sim.Log().Count(strCall), 1);
        // The device's own answer reaches the page.
        QVERIFY(f.sim.WaitForIdle());
        QVERIFY(!f.recorder.Events().empty());
        // The client adds no message of its own for these commands; the output row, which skips
        // this branch, is the one that expects a text.
        QVERIFY(LmSingleton<LmMessageNotify>::Instance()->Texts().isEmpty());
        return;
    }
    // An output switched is told with the operator's name.
    QCOMPARE(f.sim.AlarmOut(HOST, 1), 1);
    QCOMPARE(spySwitched.count(), 1);
    QCOMPARE(LmSingleton<LmMessageNotify>::Instance()->Texts(),
             QStringList{QStringLiteral("Head office panel: alarm output 2 (Strobe) switched on by Dana")});
}

void tst_Operators::readsGoThroughForViewOnly()
{
    Fixture f(false);
    const std::string strHost = std::to_string(HOST);
    // Compares the guarded service with the simulation's own, so the test does not depend on which
    // state the scenario gives the host.
    QCOMPARE(f.pService->GetState(strHost), f.sim.AlarmHost()->GetState(strHost));
    std::map<int, DeviceFuncLogical::SubSystemInfo> mapSubSystems;
    QCOMPARE(f.pService->GetSubSystems(strHost, mapSubSystems), 0);
    QCOMPARE(int(mapSubSystems.size()), 2);
    QVERIFY(f.pService->RequestHostInfo(strHost) >= 0);
    std::vector<int64_t> vecIds;
    f.pRegistry->GetDeviceIds(vecIds);
    QVERIFY(!vecIds.empty());
    // A read mistaken for a command would have left a refusal text here.
    QVERIFY(LmSingleton<LmMessageNotify>::Instance()->Texts().isEmpty());
}

QTEST_MAIN(tst_Operators)
#include "tst_Operators.moc"
