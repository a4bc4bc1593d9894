// The console's network services against a real broker and the site program: the mirror, the
// commands and their results, link loss, a site that stops answering, logins, bad input.
#include <mutex>
#include <QtTest>
#include "LmGUI/LmMessageNotify.h"
#include "MqttLink.h"
#include "Scenario.h"
#include "SimEvent.h"
#include "Simulation.h"
#include "SiteBroker.h"
#include "SiteConnection.h"
#include "SiteMirror.h"
#include "SitePayload.h"
#include "SiteServices.h"
#include "link/AlarmHostCodes.h"

using namespace DeviceFuncLogical;
using AlarmSite::SiteServices;

namespace {

const int64_t HOST = 1001;         // the built-in scenario's "Head office panel"
// The bystander in the bad input test: its state must not change whatever is sent.
const int64_t OTHER_HOST = 1002;
const int64_t LATE_HOST = 1003;    // its subsystem data comes 3 s after it is first asked for

// What the services told their observer, from whichever thread.
class Recorder : public IAlarmHostObserver
{
public:
    void Notify(const Param& param) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_listEvents.append(param);
    }
    // Matches kind, code and first argument exactly. Tests poll it for results that come later and
    // read it once for those that must be there when a call returns.
    int Count(uint32_t nKind, const std::string& strCode, int nArg1) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        int n = 0;
        for (const Param& param : m_listEvents)
            n += param.nKind == nKind && param.strCode == strCode && param.nArg1 == nArg1 ? 1 : 0;
        return n;
    }
    int CountKind(uint32_t nKind, int nArg1) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        int n = 0;
        for (const Param& param : m_listEvents)
            n += param.nKind == nKind && param.nArg1 == nArg1 ? 1 : 0;
        return n;
    }
    // Starts the counting afresh, so that events from an earlier phase of a test are not taken for
    // new ones.
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_listEvents.clear();
    }

private:
    mutable std::mutex m_mutex;
    QList<Param> m_listEvents;
};

AlarmSite::SiteUrl Url(const SiteTest::Broker& broker)
{
    AlarmSite::SiteUrl url;
    QString strError;
    url.Parse(broker.Url(), strError);
    return url;
}

// Without a password it forms one from the user name, so a test spells out a password only when
// that is what it checks.
AlarmSite::SiteCredentials Account(const QString& strUser, const QString& strPassword = QString())
{
    AlarmSite::SiteCredentials account;
    account.user = strUser.toUtf8();
    account.password = (strPassword.isEmpty() ? strUser + QStringLiteral("-secret") : strPassword).toUtf8();
    return account;
}

// Returns a started console, or null after logging why. QVERIFY cannot be used here, since it
// returns without a value, so callers must check the pointer themselves. The expiry is in seconds;
// tests that wait for a command to run out pass 1 in place of the default 10.
std::unique_ptr<SiteServices> Console(const SiteTest::Broker& broker, int nExpiry = 10, const QString& strUser = QStringLiteral("console"))
{
    auto pServices = std::make_unique<SiteServices>(Url(broker), Account(strUser), nExpiry);
    QString strError;
    if (!pServices->Start(10000, strError)) {
        qWarning("%s", qPrintable(strError));
        return nullptr;
    }
    return pServices;
}

// Looks through the notifications gathered since init cleared them, so a text left by an earlier
// test cannot satisfy it.
bool HasNotification(const QString& strText)
{
    return LmSingleton<LmMessageNotify>::Instance()->Texts().contains(strText);
}

// The two texts say different things to the operator: after the first the command certainly did
// not go out, after the second it is unknown whether it was carried out.
const char NOT_CONNECTED[] = "not connected to the site: command not sent";
const char NO_ANSWER[] = "the site did not answer in time: the command may not have been carried out";

} // namespace

class tst_SiteServices : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void mirrorAnswersAsTheSimulator();
    void lateHostReadyWhenItsSnapshotComes();
    void twoConsolesSeeEachOthersCommands();
    void brokerLostAndBack();
    void pausedSiteTimesOut();
    void refusedLogins_data();
    void refusedLogins();
    void viewerCommandsTimeOut();
    void badInputIgnored_data();
    void badInputIgnored();
    void floodOfGarbage();
    void passwordInTheClearRefused();
    void tlsChecksTheBroker();

private:
    // Both are made new for each test and each data row, so no retained message, log line or armed
    // subsystem carries over.
    std::unique_ptr<SiteTest::Broker> m_pBroker;
    std::unique_ptr<SiteTest::Site> m_pSite;
};

// Qt Test runs this before each test function and each data row, and skips that run if a check
// here fails. The broker has to be up first, because the site is started against it.
void tst_SiteServices::init()
{
    LmSingleton<LmMessageNotify>::Instance()->Clear();
    m_pBroker = std::make_unique<SiteTest::Broker>();
    QVERIFY(m_pBroker->Start());
    m_pSite = std::make_unique<SiteTest::Site>();
    QVERIFY(m_pSite->Start(*m_pBroker));
}

// Takes the site down before its broker. Consoles are locals of the tests and are gone by the time
// this runs.
void tst_SiteServices::cleanup()
{
    m_pSite.reset();
    m_pBroker.reset();
}

// Asks the same questions of the console and of a simulation in this process, and expects equal
// answers. That holds because both sides start from the built-in scenario and no command is sent.
void tst_SiteServices::mirrorAnswersAsTheSimulator()
{
    auto pConsole = Console(*m_pBroker);
    QVERIFY(pConsole);
    // Has no link to the site; it is there to be compared with.
    AlarmSim::Simulation reference(AlarmSim::DefaultScenario());
    KelvoLogic::IDeviceManager* pOurs = pConsole->DeviceManager();
    KelvoLogic::IDeviceManager* pTheirs = reference.DeviceManager();

    std::vector<int64_t> vecOurs;
    std::vector<int64_t> vecTheirs;
    pOurs->GetDeviceIds(vecOurs);
    pTheirs->GetDeviceIds(vecTheirs);
    QCOMPARE(vecOurs, vecTheirs);
    pOurs->GetGroupIds(vecOurs);
    pTheirs->GetGroupIds(vecTheirs);
    QCOMPARE(vecOurs, vecTheirs);
    // The vector held group ids after the comparison above, so the device ids are read again
    // before the loop.
    pTheirs->GetDeviceIds(vecTheirs);
    for (int64_t llId : vecTheirs) {
        QCOMPARE(pOurs->GetDeviceType(llId), pTheirs->GetDeviceType(llId));
        QCOMPARE(pOurs->IsOnline(llId), pTheirs->IsOnline(llId));
        KelvoLogic::DeviceInfo ours;
        KelvoLogic::DeviceInfo theirs;
        QCOMPARE(pOurs->GetDeviceInfo(llId, ours), 0);
        QCOMPARE(pTheirs->GetDeviceInfo(llId, theirs), 0);
        QCOMPARE(ours.strName, theirs.strName);
        QCOMPARE(ours.llGroupId, theirs.llGroupId);
        // Equal sizes, together with the lookup of each reference channel below, rule out both
        // missing and extra channels.
        QCOMPARE(ours.mapChannels.size(), theirs.mapChannels.size());
        for (const auto& channel : theirs.mapChannels) {
            KelvoLogic::ChannelInfo info;
            QCOMPARE(pOurs->GetChannelInfo(channel.first, info), 0);
            QCOMPARE(info.strName, channel.second.strName);
            QCOMPARE(info.nChannelNo, channel.second.nChannelNo);
        }
        // The remaining checks use the alarm host interface, so other device types stop here.
        if (pTheirs->GetDeviceType(llId) != KelvoLogic::DEVICE_TYPE_ALARM_HOST)
            continue;
        const std::string strHost = std::to_string(llId);
        QCOMPARE(pConsole->AlarmHost()->GetState(strHost), reference.AlarmHost()->GetState(strHost));
        for (const auto& channel : theirs.mapChannels) {
            if (channel.second.nChannelType != KelvoLogic::CHANNEL_ZONE)
                continue;
            const int nZone = channel.second.nChannelNo;
            // The code is built from the host id and the zone number: zone 5 of host 1001 is
            // "1001$3$0$5".
            const std::string strZone = strHost + "$3$0$" + std::to_string(nZone);
            QCOMPARE(pConsole->AlarmHost()->GetState(strZone), reference.AlarmHost()->GetState(strZone));
            // Both start at -1, so when neither side fills in a state the two still compare equal,
            // and the return codes decide.
            int nOurs = -1;
            int nTheirs = -1;
            QCOMPARE(pConsole->AlarmHost()->QueryZoneState(int(llId), nZone, nOurs), reference.AlarmHost()->QueryZoneState(int(llId), nZone, nTheirs));
            QCOMPARE(nOurs, nTheirs);
        }
        // Its subsystem data comes after a delay, so a comparison here would depend on timing.
        // lateHostReadyWhenItsSnapshotComes covers this host.
        if (llId == LATE_HOST)
            continue;
        std::map<int, SubSystemInfo> mapOurs;
        std::map<int, SubSystemInfo> mapTheirs;
        QCOMPARE(pConsole->AlarmHost()->GetSubSystems(strHost, mapOurs), reference.AlarmHost()->GetSubSystems(strHost, mapTheirs));
        QCOMPARE(mapOurs.size(), mapTheirs.size());
        for (const auto& sub : mapTheirs) {
            // If the console lacked this subsystem, operator[] would add an empty one and the name
            // would not match, so the gap still shows as a failure.
            QCOMPARE(mapOurs[sub.first].strName, sub.second.strName);
            QCOMPARE(mapOurs[sub.first].vecZones, sub.second.vecZones);
            QCOMPARE(mapOurs[sub.first].nState, sub.second.nState);
            QCOMPARE(mapOurs[sub.first].bActivated, sub.second.bActivated);
        }
        HostInfo ours2;
        HostInfo theirs2;
        QCOMPARE(pConsole->AlarmHost()->GetHostInfo(strHost, ours2), 0);
        QCOMPARE(reference.AlarmHost()->GetHostInfo(strHost, theirs2), 0);
        QCOMPARE(ours2.strVersion, theirs2.strVersion);
        QCOMPARE(ours2.nPowerState, theirs2.nPowerState);
        QCOMPARE(ours2.nCapacity, theirs2.nCapacity);
        QCOMPARE(ours2.vecAlarmState, theirs2.vecAlarmState);
    }
    // What the site does not have is not there.
    QCOMPARE(pConsole->AlarmHost()->GetState("9999"), -1);
    // An unknown id must be an error here too, not an empty record with result 0.
    KelvoLogic::DeviceInfo none;
    QCOMPARE(pOurs->GetDeviceInfo(9999, none), -1);
}

// Follows a query that cannot be answered at once: it returns 1, an event announces the data, and
// the same query then returns 0.
void tst_SiteServices::lateHostReadyWhenItsSnapshotComes()
{
    auto pConsole = Console(*m_pBroker);
    QVERIFY(pConsole);
    Recorder recorder;
    // Attached before the query, so the event cannot slip by between the two.
    pConsole->AlarmHost()->AttachObserver(&recorder);
    std::map<int, SubSystemInfo> mapSubs;
    QCOMPARE(pConsole->AlarmHost()->GetSubSystems(std::to_string(LATE_HOST), mapSubs), 1);
    // Here EVT_TIME_OUT with 0 marks the end of the wait with the data present, as the next two
    // checks show. The 8000 ms leave room beyond the host's 3 s delay.
    QTRY_COMPARE_WITH_TIMEOUT(recorder.Count(EVT_TIME_OUT, std::to_string(LATE_HOST), 0), 1, 8000);
    QCOMPARE(pConsole->AlarmHost()->GetSubSystems(std::to_string(LATE_HOST), mapSubs), 0);
    // A result of 0 with an empty map would mean readiness was reported before the subsystems were
    // there.
    QVERIFY(!mapSubs.empty());
    // The recorder was declared after the console and is destroyed before it, so it has to be
    // detached here.
    pConsole->AlarmHost()->DetachObserver(&recorder);
}

// Commands go out on the first console, and everything is then read on the second, which learns of
// them through the site.
void tst_SiteServices::twoConsolesSeeEachOthersCommands()
{
    auto pFirst = Console(*m_pBroker);
    auto pSecond = Console(*m_pBroker);
    QVERIFY(pFirst && pSecond);
    Recorder recorder;
    pSecond->AlarmHost()->AttachObserver(&recorder);
    const std::string strHost = std::to_string(HOST);
    QCOMPARE(pFirst->AlarmHost()->SubSystemOp(strHost, 1, AlarmHostUI::OP_ARM), 0);
    // The device's answer and the new state reach the other console too.
    QTRY_COMPARE(recorder.Count(EVT_SET_SYSTEM_STATUS, strHost, 0), 1);
    // Polled, since the second console may hear the result before it has the new state.
    QTRY_COMPARE(pSecond->AlarmHost()->GetSubSystemState(strHost, 1), int(AlarmHostUI::STATE_SUBSYSTEM_ARM));
    // Two consoles listening must not make the site carry the command out twice.
    QCOMPARE(m_pSite->Count({QStringLiteral("carried-out"), QStringLiteral("subsystem-op 1 1")}), 1);

    // An output switch is answered at once, and the other console reads it.
    QCOMPARE(pFirst->DeviceManager()->SetAlarmOutState(HOST, 1, true), 0);
    // The channel is filled in beforehand: it tells the query which output is wanted, and the
    // state comes back in the same structure.
    KelvoLogic::AlarmOutInfo out;
    out.nChannel = 1;
    QTRY_VERIFY(pSecond->DeviceManager()->GetAlarmOutInfo(HOST, &out) == 0 && out.nState == 1);
    // An output the host does not have is refused without asking the site.
    QCOMPARE(pFirst->DeviceManager()->SetAlarmOutState(HOST, 7, true), -1);
    pSecond->AlarmHost()->DetachObserver(&recorder);
}

// Goes through an outage in order: the loss is noticed, a command is refused, the link comes back,
// and the refused command must not turn up afterwards.
void tst_SiteServices::brokerLostAndBack()
{
    auto pConsole = Console(*m_pBroker);
    QVERIFY(pConsole);
    Recorder recorder;
    pConsole->AlarmHost()->AttachObserver(&recorder);
    // Set up before the broker is killed, so the first line it holds belongs to the loss.
    QSignalSpy journal(pConsole->Connection(), &AlarmSite::SiteConnection::signalJournalLine);
    const std::string strHost = std::to_string(HOST);
    // Establishes that the host was online, without which the offline check below would prove
    // nothing.
    QVERIFY(pConsole->DeviceManager()->IsOnline(HOST));

    QElapsedTimer clock;
    clock.start();
    m_pBroker->Kill();
    QTRY_VERIFY_WITH_TIMEOUT(!pConsole->DeviceManager()->IsOnline(HOST), 3000);
    // The clock was started before the kill, so this bounds the real time from the loss to the
    // host reading offline.
    QVERIFY(clock.elapsed() < 3000);
    // With the link gone the host's state reads 0, and the page is told so exactly once.
    QTRY_COMPARE(recorder.Count(EVT_CHANGE_STATUS, strHost, 0), 1);
    QTRY_VERIFY(!journal.isEmpty());
    QVERIFY(journal.first().first().toString().contains(QStringLiteral("lost")));

    // Refused at once, with the page told it failed; never queued.
    recorder.Clear();
    // Uses subsystem 2, while the command after the outage uses subsystem 1, so the site's log can
    // tell the two apart.
    QCOMPARE(pConsole->AlarmHost()->SubSystemOp(strHost, 2, AlarmHostUI::OP_ARM), -1);
    QVERIFY(HasNotification(QLatin1String(NOT_CONNECTED)));
    // Read without waiting: the failure event must be there when the call returns.
    QCOMPARE(recorder.Count(EVT_SET_SYSTEM_STATUS, strHost, -1), 1);

    // The broker back: the site and the console reconnect, the hosts read their states again.
    QVERIFY(m_pBroker->Start());
    // The limit is wide because both the site and the console have to reconnect before the host
    // can read online.
    QTRY_VERIFY_WITH_TIMEOUT(pConsole->DeviceManager()->IsOnline(HOST), 15000);
    QTRY_COMPARE(recorder.Count(EVT_CHANGE_STATUS, strHost, int(AlarmHostUI::STATE_DISARM)), 1);
    // A command kept back during the outage would show here as an armed subsystem 2.
    QCOMPARE(pConsole->AlarmHost()->GetSubSystemState(strHost, 2), int(AlarmHostUI::STATE_SUBSYSTEM_DISARM));

    // A command now goes through, and the one refused in the outage was never carried out.
    QTRY_VERIFY_WITH_TIMEOUT(pConsole->Mirror()->IsSiteReachable(), 5000);
    // The site's reachability is waited for separately just before, since a host that reads online
    // does not by itself show that the site takes commands again.
    QCOMPARE(pConsole->AlarmHost()->SubSystemOp(strHost, 1, AlarmHostUI::OP_ARM), 0);
    QTRY_COMPARE(m_pSite->Count({QStringLiteral("carried-out"), QStringLiteral("subsystem-op 1 1")}), 1);
    // Checked once the later command has been carried out, so a queued earlier one would have had
    // its chance to arrive.
    QCOMPARE(m_pSite->Count({QStringLiteral("subsystem-op 2 1")}), 0);
    pConsole->AlarmHost()->DetachObserver(&recorder);
}

// The console gives up on a command after 1 s, and the site, finding it later, must come to the
// same conclusion. Otherwise a panel could be armed after the operator was told there was no
// answer.
void tst_SiteServices::pausedSiteTimesOut()
{
    auto pConsole = Console(*m_pBroker, 1);
    QVERIFY(pConsole);
    Recorder recorder;
    pConsole->AlarmHost()->AttachObserver(&recorder);
    const std::string strHost = std::to_string(HOST);
    // The broker keeps running, so the console is still connected and the command is accepted with
    // 0 rather than refused.
    m_pSite->Pause();
    QCOMPARE(pConsole->AlarmHost()->SubSystemOp(strHost, 1, AlarmHostUI::OP_ARM), 0);
    QTRY_VERIFY_WITH_TIMEOUT(HasNotification(QLatin1String(NO_ANSWER)), 3000);
    // The operation that returned 0 now ends in a failure event, which lets the page stop waiting.
    QCOMPARE(recorder.Count(EVT_SET_SYSTEM_STATUS, strHost, -1), 1);
    // The site goes on after longer than the expiry: the command it finds is void.
    QTest::qWait(1200);
    m_pSite->Resume();
    // The command did reach the site, and its log gives expiry as the reason for leaving it.
    QTRY_COMPARE(m_pSite->Count({QStringLiteral("ignored"), QStringLiteral("expired"), QStringLiteral("subsystem-op 1 1")}), 1);
    // Leaves time for a command carried out by mistake to appear in the log and in the mirror
    // before the zero counts are read.
    QTest::qWait(500);
    QCOMPARE(m_pSite->Count({QStringLiteral("carried-out")}), 0);
    // No success may follow the failure already reported.
    QCOMPARE(recorder.Count(EVT_SET_SYSTEM_STATUS, strHost, 0), 0);
    QCOMPARE(pConsole->AlarmHost()->GetSubSystemState(strHost, 1), int(AlarmHostUI::STATE_SUBSYSTEM_DISARM));
    pConsole->AlarmHost()->DetachObserver(&recorder);
}

// One row has a known user with a wrong password, the other an unknown user; both must end in the
// same message.
void tst_SiteServices::refusedLogins_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::newRow("wrong password") << "console" << "not-the-secret";
    QTest::newRow("unknown user") << "intruder" << "intruder-secret";
}

void tst_SiteServices::refusedLogins()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    // Built directly and not through Console, which would log the error text and drop it, while
    // this test has to read it.
    SiteServices console(Url(*m_pBroker), Account(user, password), 10);
    QString strError;
    QVERIFY(!console.Start(5000, strError));
    QVERIFY2(strError.contains(QStringLiteral("refused the login")), qPrintable(strError));
    // The error text may be shown or logged, so the password must not be part of it.
    QVERIFY(!strError.contains(password));
}

// The viewer account reads the mirror like the others, but its commands do not get as far as the
// site. The console is not told of that when it sends, so the expiry is what brings it to light.
void tst_SiteServices::viewerCommandsTimeOut()
{
    // An expiry of 1 s keeps the wait for the missing answer short.
    auto pViewer = Console(*m_pBroker, 1, QStringLiteral("viewer"));
    QVERIFY(pViewer);
    QVERIFY(pViewer->DeviceManager()->IsOnline(HOST));
    Recorder recorder;
    pViewer->AlarmHost()->AttachObserver(&recorder);
    const std::string strHost = std::to_string(HOST);
    QCOMPARE(pViewer->AlarmHost()->SubSystemOp(strHost, 1, AlarmHostUI::OP_ARM), 0);
    QTRY_VERIFY_WITH_TIMEOUT(HasNotification(QLatin1String(NO_ANSWER)), 3000);
    QCOMPARE(recorder.Count(EVT_SET_SYSTEM_STATUS, strHost, -1), 1);
    QCOMPARE(recorder.Count(EVT_SET_SYSTEM_STATUS, strHost, 0), 0);
    // The operation is nowhere in the log, neither as carried out nor as ignored, which sets this
    // case apart from the paused site.
    QCOMPARE(m_pSite->Count({QStringLiteral("subsystem-op")}), 0);
    pViewer->AlarmHost()->DetachObserver(&recorder);
}

// A row holds a topic, a payload, whether it is sent retained, and a piece of the expected journal
// line. EPOCH stands for the running site's epoch and is filled in by the test, so that such a row
// gets past the epoch check and fails on the fault it is named for.
void tst_SiteServices::badInputIgnored_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("retained");
    QTest::addColumn<QString>("fault");
    QTest::newRow("malformed JSON") << "site1/host/1001/event" << QByteArray("{\"epoch\":") << false << "malformed JSON";
    // The epoch is a string as it should be; the sequence number is a string where a number
    // belongs, and the journal must name that field.
    QTest::newRow("wrong type") << "site1/host/1001/event" << QByteArray("{\"epoch\":\"x\",\"seq\":\"1\"}") << false << "seq";
    QTest::newRow("unknown host") << "site1/host/9999/state"
        << QByteArray("{\"epoch\":\"EPOCH\",\"seq\":1,\"ready\":true,\"online\":true,\"state\":2,\"zones\":[],\"subsystems\":[]}")
        << false << "not an alarm host of the site's registry";
    // The host exists and the code is well formed, but the host has no zone 99.
    QTest::newRow("zone not of the host") << "site1/host/1001/event"
        << QByteArray("{\"epoch\":\"EPOCH\",\"seq\":100,\"kind\":2,\"code\":\"1001$3$0$99\",\"a1\":9,\"a2\":0}") << false
        << "zone 99 is not a zone of the host";
    // The journal points to the entry by its index in the array, counted from 0.
    QTest::newRow("zone number out of range") << "site1/host/1001/state"
        << QByteArray("{\"epoch\":\"EPOCH\",\"seq\":100,\"ready\":true,\"online\":true,\"state\":2,\"zones\":[[70000,9]],\"subsystems\":[]}")
        << false << "zones: item 0";
    // Host 1002 exists, but the message came on the topic of host 1001, and an event may only
    // speak for the host of its topic.
    QTest::newRow("another host's code") << "site1/host/1001/event"
        << QByteArray("{\"epoch\":\"EPOCH\",\"seq\":100,\"kind\":2,\"code\":\"1002$3$0$1\",\"a1\":9,\"a2\":0}") << false
        << "does not name host 1001";
    // This epoch is not filled in and so belongs to no current run. If the snapshot were accepted,
    // host 1002 would go offline with state 0, which the test would notice in its state.
    QTest::newRow("an earlier run's snapshot") << "site1/host/1002/state"
        << QByteArray("{\"epoch\":\"0000\",\"seq\":5,\"ready\":true,\"online\":false,\"state\":0,\"zones\":[],\"subsystems\":[]}")
        << true << "another run of the site";
    // 300 * 1024 is 307200 bytes, above the limit of 262144.
    QTest::newRow("over 256 KiB") << "site1/host/1001/event" << QByteArray(300 * 1024, ' ') << false << "256 KiB";
    // The bytes ff and fe do not occur in valid UTF-8.
    QTest::newRow("invalid UTF-8") << "site1/host/1001/event" << QByteArray("{\"epoch\":\"\xff\xfe\"}") << false << "UTF-8";
    // The control character is written as a JSON escape, so the payload itself is plain text and
    // the fault appears once the name has been decoded.
    QTest::newRow("control character in a name") << "site1/device/1001"
        << QByteArray("{\"id\":1001,\"group\":1,\"type\":15,\"name\":\"a\\u0007b\"}") << true << "control character";
    QTest::newRow("retained garbage") << "site1/host/1001/state" << QByteArray("garbage") << true << "malformed JSON";
}

// Sends one bad message per row to a running console and expects one journal line naming the topic
// and the fault, with the mirror left as it was.
void tst_SiteServices::badInputIgnored()
{
    QFETCH(QString, topic);
    QFETCH(QByteArray, payload);
    QFETCH(bool, retained);
    QFETCH(QString, fault);
    auto pConsole = Console(*m_pBroker);
    QVERIFY(pConsole);
    QSignalSpy journal(pConsole->Connection(), &AlarmSite::SiteConnection::signalJournalLine);
    KelvoLogic::DeviceInfo before;
    QCOMPARE(pConsole->DeviceManager()->GetDeviceInfo(HOST, before), 0);
    // Taken before the bad message, for the comparison at the end.
    const int nOtherState = pConsole->AlarmHost()->GetState(std::to_string(OTHER_HOST));

    // Sent on the site's own account, as a faulty bridge would.
    AlarmSite::MqttLink rogue;
    std::atomic<bool> bUp{false};
    rogue.fnConnected = [&](int nReason) { bUp = nReason == 0; };
    AlarmSite::MqttLink::Settings settings;
    settings.url = Url(*m_pBroker);
    settings.credentials = Account(QStringLiteral("site"));
    // A client id of its own: an MQTT broker drops an existing session when another client
    // connects under the same id, which would cut off the real site.
    settings.strClientId = "rogue";
    QString strError;
    QVERIFY(rogue.Start(settings, strError));
    QTRY_VERIFY(bUp.load());
    // Rows without the placeholder pass through unchanged.
    payload.replace("EPOCH", pConsole->Mirror()->Epoch().toUtf8());
    QVERIFY(rogue.Publish(topic.toStdString(), payload, 1, retained));

    QTRY_VERIFY(!journal.isEmpty());
    const QString strLine = journal.first().first().toString();
    QVERIFY2(strLine.contains(topic), qPrintable(strLine));
    QVERIFY2(strLine.contains(fault), qPrintable(strLine));
    // One fault must give one line, with no follow-up complaint about the same message.
    QCOMPARE(journal.size(), 1);
    // Nothing changed: not the host named, not another.
    KelvoLogic::DeviceInfo after;
    QCOMPARE(pConsole->DeviceManager()->GetDeviceInfo(HOST, after), 0);
    // The row with the control character tries to rename this very device, so the name is what
    // shows whether it got through.
    QCOMPARE(after.strName, before.strName);
    QCOMPARE(pConsole->AlarmHost()->GetState(std::to_string(OTHER_HOST)), nOtherState);
    QVERIFY(pConsole->DeviceManager()->IsOnline(HOST));
    // In MQTT an empty retained message deletes the one the broker holds for that topic.
    if (retained)   // leave the broker as it was for the next row
        rogue.Publish(topic.toStdString(), QByteArray(), 1, true);
    // Stopped here because the callback refers to bUp, which goes out of scope before the link
    // does.
    rogue.Stop();
}

// Checks that the journal is limited in rate: a stream of faults must not fill it, and the lines
// held back must still be counted.
void tst_SiteServices::floodOfGarbage()
{
    auto pConsole = Console(*m_pBroker);
    QVERIFY(pConsole);
    QSignalSpy journal(pConsole->Connection(), &AlarmSite::SiteConnection::signalJournalLine);
    AlarmSite::MqttLink rogue;
    std::atomic<bool> bUp{false};
    rogue.fnConnected = [&](int nReason) { bUp = nReason == 0; };
    AlarmSite::MqttLink::Settings settings;
    settings.url = Url(*m_pBroker);
    settings.credentials = Account(QStringLiteral("site"));
    settings.strClientId = "rogue";
    QString strError;
    QVERIFY(rogue.Start(settings, strError));
    QTRY_VERIFY(bUp.load());
    for (int i = 0; i < 500; ++i)
        QVERIFY(rogue.Publish("site1/host/1001/event", QByteArray("garbage ") + QByteArray::number(i), 1, false));
    // One line for the flood, not five hundred; the next fault a second later says how many it left out.
    QTRY_COMPARE(journal.size(), 1);
    // Longer than the one second over which faults are gathered, so the next one may be written
    // again.
    QTest::qWait(1100);
    // The end of that second writes nothing by itself; the count waits for the next fault to carry
    // it.
    QCOMPARE(journal.size(), 1);
    QVERIFY(rogue.Publish("site1/host/1001/event", "garbage again", 1, false));
    QTRY_COMPARE(journal.size(), 2);
    // Of the 500 messages the first was written and 499 were held back, and the message after the
    // pause reports that number.
    QVERIFY2(journal.at(1).first().toString().contains(QStringLiteral("499 earlier")), qPrintable(journal.at(1).first().toString()));
    // Bad events say nothing about the host, so it must still read online after the flood.
    QVERIFY(pConsole->DeviceManager()->IsOnline(HOST));
    rogue.Stop();
}

// Runs the client program as a separate process, because what counts here is its exit code and
// what it prints.
void tst_SiteServices::passwordInTheClearRefused()
{
    // A distinctive password, so that finding it in the output could not be a coincidence.
    const QString strCredentials = m_pBroker->Credentials(QStringLiteral("console"), QStringLiteral("s3cr3t-w0rd"));
    QProcess client;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Lets the program start on a machine without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    client.setProcessEnvironment(env);
    // The URL has the plain scheme and a host other than this machine, taken from a range reserved
    // for documentation. The client has to refuse from the URL alone, without needing a reply.
    client.start(QCoreApplication::applicationDirPath() + QStringLiteral("/alarmhost-client"),
                 {QStringLiteral("--site"), QStringLiteral("mqtt://192.0.2.1/site1"), QStringLiteral("--site-credentials"),
                  strCredentials, QStringLiteral("--no-journal"), QStringLiteral("--screenshot"), m_pBroker->Dir() + QStringLiteral("/x.png")});
    QVERIFY(client.waitForFinished(20000));
    QCOMPARE(client.exitCode(), 2);
    const QString strErr = QString::fromLocal8Bit(client.readAllStandardError());
    QVERIFY2(strErr.contains(QStringLiteral("only over TLS")), qPrintable(strErr));
    QVERIFY(!strErr.contains(QStringLiteral("s3cr3t-w0rd")));

    // A credentials file others can read is refused before anything is sent.
    QFile::setPermissions(strCredentials, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    // The URL is now that of the local test broker, which the other tests use without TLS, so the
    // permissions of the file are the one thing left to object to.
    client.start(QCoreApplication::applicationDirPath() + QStringLiteral("/alarmhost-client"),
                 {QStringLiteral("--site"), m_pBroker->Url(), QStringLiteral("--site-credentials"), strCredentials,
                  QStringLiteral("--no-journal"), QStringLiteral("--screenshot"), m_pBroker->Dir() + QStringLiteral("/x.png")});
    QVERIFY(client.waitForFinished(20000));
    QCOMPARE(client.exitCode(), 2);
    // The message names the mode the file needs, so the user can put it right.
    QVERIFY(QString::fromLocal8Bit(client.readAllStandardError()).contains(QStringLiteral("mode 0600")));
}

// Two consoles connect with the same account to the same listener and differ in the CA file alone,
// so the certificate check decides which one gets in.
void tst_SiteServices::tlsChecksTheBroker()
{
    // A broker of its own, with a TLS listener beside the plain one the site uses.
    SiteTest::Broker broker;
    // Must come before Start, so that the broker comes up with the TLS listener. Without openssl
    // there are no certificates, and the test is skipped rather than failed.
    if (!broker.EnableTls())
        QSKIP("openssl cannot make the test certificates");
    QVERIFY(broker.Start());
    SiteTest::Site site;
    QVERIFY(site.Start(broker));
    // Builds the URL for the TLS port with the given CA file from the broker's directory; all else
    // is equal for both consoles.
    const auto url = [&](const QString& strCa) {
        AlarmSite::SiteUrl parsed;
        QString strError;
        parsed.Parse(QStringLiteral("mqtts://127.0.0.1:%1/site1?ca=%2").arg(broker.TlsPort()).arg(broker.Dir() + QLatin1Char('/') + strCa),
                     strError);
        return parsed;
    };
    // Signed by the CA given: the password goes, the site is mirrored.
    SiteServices console(url(QStringLiteral("ca.pem")), Account(QStringLiteral("console")), 10);
    QString strError;
    QVERIFY2(console.Start(10000, strError), qPrintable(strError));
    // Shows that the mirror was filled over TLS, not merely that the login went through.
    QVERIFY(console.DeviceManager()->IsOnline(HOST));
    // Not signed by it: no connection, and the password never leaves.
    SiteServices impostor(url(QStringLiteral("other-ca.pem")), Account(QStringLiteral("console")), 10);
    QVERIFY(!impostor.Start(3000, strError));
    // The message speaks of reaching the broker and not of a refused login, so the attempt ended
    // before the broker judged the account.
    QVERIFY2(strError.contains(QStringLiteral("cannot reach the broker")), qPrintable(strError));
    QVERIFY(!strError.contains(QStringLiteral("console-secret")));
}

QTEST_MAIN(tst_SiteServices)
#include "tst_SiteServices.moc"
