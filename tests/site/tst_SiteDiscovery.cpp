// The discovery-convention adapter against a small fake panel: one device announcing two alarm
// panels and five binary sensors, answering ARM_AWAY and DISARM on its command topics.
#include <mutex>
#include <QtTest>
#include "DiscoveryAdapter.h"
#include "LmGUI/LmMessageNotify.h"
#include "MqttLink.h"
#include "SiteBroker.h"
#include "SiteServices.h"
#include "link/AlarmHostCodes.h"

using namespace DeviceFuncLogical;
using AlarmSite::MqttLink;

namespace {

// Keeps what the services notify so that a test can poll for a count instead of handling
// callbacks. The lock is there because the test thread may read the list while another thread
// appends to it.
class Recorder : public IAlarmHostObserver
{
public:
    void Notify(const Param& param) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_listEvents.append(param);
    }
    // Matches kind, code and first argument exactly; nothing else in the event is looked at. In
    // these tests a first argument of 0 in a result event stands for success and -1 for failure.
    int Count(uint32_t nKind, const std::string& strCode, int nArg1) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        int n = 0;
        for (const Param& param : m_listEvents)
            n += param.nKind == nKind && param.strCode == strCode && param.nArg1 == nArg1 ? 1 : 0;
        return n;
    }

private:
    // Mutable so that the const Count can lock it.
    mutable std::mutex m_mutex;
    QList<Param> m_listEvents;
};

// Announces itself retained and follows its commands as a panel bridge does.
class FakePanel
{
public:
    // Sets both callbacks before the link starts, so no connection or command can come in
    // unhandled. A true result says the link was started, not that the panel is announced: the
    // caller waits on m_bUp for that.
    bool Start(const SiteTest::Broker& broker)
    {
        // A nonzero reason is a refused connection: nothing is announced and m_bUp stays false, so
        // the test fails at its wait.
        m_link.fnConnected = [this](int nReason) {
            if (nReason != 0)
                return;
            // Subscribes before announcing, so a console that sees the panels cannot send a
            // command ahead of the subscription. The + stands for one topic level and takes in p1
            // and p2 alike.
            m_link.Subscribe("ha/house/+/set", 1);
            // The same device block goes into all seven configs (two panels, five sensors); the
            // shared identifier is what should make them one host.
            const QByteArray device = "\"device\":{\"identifiers\":[\"house-1\"],\"name\":\"House\",\"model\":\"HX\",\"sw_version\":\"4.2\"}";
            for (const char* pszPanel : {"p1", "p2"}) {
                // The digit in the panel's name picks the label: p1 is Downstairs, p2 is Upstairs.
                const QByteArray config = QByteArray("{\"name\":\"") + (pszPanel[1] == '1' ? "Downstairs" : "Upstairs")
                    + "\",\"state_topic\":\"ha/house/" + pszPanel + "/state\",\"command_topic\":\"ha/house/" + pszPanel
                    + "/set\",\"availability_topic\":\"ha/house/availability\"," + device + "}";
                // Retained, so a console that connects later still receives it.
                m_link.Publish(std::string("ha/alarm_control_panel/house/") + pszPanel + "/config", config, 1, true);
            }
            for (int i = 1; i <= 5; ++i) {
                const QByteArray config = "{\"name\":\"Sensor " + QByteArray::number(i) + "\",\"state_topic\":\"ha/house/s"
                    + QByteArray::number(i) + "/state\"," + device + "}";
                m_link.Publish("ha/binary_sensor/house/s" + std::to_string(i) + "/config", config, 1, true);
                // Sensor 3 is the one that starts ON, which lets the test tell an alarmed zone
                // from a quiet one.
                m_link.Publish("ha/house/s" + std::to_string(i) + "/state", i == 3 ? "ON" : "OFF", 1, true);
            }
            // The panels start in different states, so a mix-up between them would show.
            m_link.Publish("ha/house/p1/state", "disarmed", 1, true);
            m_link.Publish("ha/house/p2/state", "armed_away", 1, true);
            m_link.Publish("ha/house/availability", "online", 1, true);
            // Set last: whoever waits on it starts after all the announcements have been handed to
            // the link.
            m_bUp = true;
        };
        m_link.fnMessage = [this](const MqttLink::Message& message) {
            // The prefix "ha/house/" is 9 characters long, so "ha/house/p2/set" gives "p2". Panel
            // names must stay two characters long for this to hold.
            const std::string strPanel = message.strTopic.substr(9, 2);   // "ha/house/pN/set"
            {
                // The lock covers the list alone and is released before the answers are published.
                std::lock_guard<std::mutex> lock(m_mutex);
                m_listCommands.append(QString::fromStdString(strPanel) + QLatin1Char(' ') + QString::fromUtf8(message.payload));
            }
            const std::string strState = "ha/house/" + strPanel + "/state";
            if (message.payload == "ARM_AWAY") {
                // Two states in a row, as "arming" still reads as disarmed (see panelStates_data);
                // the second one makes the subsystem armed. A payload that is neither of the two
                // words is recorded and gets no answer.
                m_link.Publish(strState, "arming", 1, true);
                m_link.Publish(strState, "armed_away", 1, true);
            } else if (message.payload == "DISARM") {
                m_link.Publish(strState, "disarmed", 1, true);
            }
        };
        MqttLink::Settings settings;
        QString strError;
        settings.url.Parse(QStringLiteral("mqtt://127.0.0.1:%1/ha").arg(broker.Port()), strError);
        settings.credentials.user = "panel";
        settings.credentials.password = "panel-secret";
        settings.strClientId = "fake-panel";
        return m_link.Start(settings, strError);
    }
    void Publish(const std::string& strTopic, const QByteArray& payload) { m_link.Publish(strTopic, payload, 1, true); }
    // Returns a copy made under the lock, so the caller compares a list that the message callback
    // cannot change meanwhile.
    QStringList Commands() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_listCommands;
    }
    // Written in the connection callback and polled by the test, hence atomic.
    std::atomic<bool> m_bUp{false};

private:
    MqttLink m_link;
    mutable std::mutex m_mutex;
    QStringList m_listCommands;
};

} // namespace

class tst_SiteDiscovery : public QObject
{
    Q_OBJECT

private slots:
    void panelAsAHost();
    void panelStates_data();
    void panelStates();
};

// One session in which later steps rest on earlier ones: the host disarm needs the armed panels,
// and the final command count needs exactly the three commands sent before.
void tst_SiteDiscovery::panelAsAHost()
{
    LmSingleton<LmMessageNotify>::Instance()->Clear();
    SiteTest::Broker broker;
    QVERIFY(broker.Start());
    FakePanel panel;
    QVERIFY(panel.Start(broker));
    // The console starts after the announcement, so it has to build the host from retained
    // messages.
    QTRY_VERIFY(panel.m_bUp.load());

    AlarmSite::SiteUrl url;
    QString strError;
    // The prefix given here must be the first level of the topics the fake panel publishes on.
    QVERIFY(url.Parse(QStringLiteral("mqtt://127.0.0.1:%1/?convention=discovery&prefix=ha").arg(broker.Port()), strError));
    AlarmSite::SiteCredentials account;
    account.user = "console";
    account.password = "console-secret";
    AlarmSite::SiteServices console(url, account, 2);
    QVERIFY2(console.Start(10000, strError), qPrintable(strError));

    // One device, one host: its panels are subsystems, its sensors zones.
    const int64_t llHost = AlarmSite::DiscoveryAdapter::HostId(QStringLiteral("house-1"));
    // The device manager takes the host as a number, the alarm host interface as decimal text.
    const std::string strHost = std::to_string(llHost);
    std::vector<int64_t> vecIds;
    console.DeviceManager()->GetDeviceIds(vecIds);
    QCOMPARE(vecIds, std::vector<int64_t>{llHost});
    KelvoLogic::DeviceInfo info;
    QCOMPARE(console.DeviceManager()->GetDeviceInfo(llHost, info), 0);
    QCOMPARE(info.strName, std::string("House"));
    QCOMPARE(console.DeviceManager()->GetDeviceType(llHost), int(KelvoLogic::DEVICE_TYPE_ALARM_HOST));
    QVERIFY(console.DeviceManager()->IsOnline(llHost));
    std::map<int, SubSystemInfo> mapSubs;
    QCOMPARE(console.AlarmHost()->GetSubSystems(strHost, mapSubs), 0);
    // Checked before the lookups below, because operator[] on the map would quietly add an empty
    // entry for a missing subsystem.
    QCOMPARE(int(mapSubs.size()), 2);
    QCOMPARE(mapSubs[1].strName, std::string("Downstairs"));
    QCOMPARE(mapSubs[1].nState, int(AlarmHostUI::STATE_SUBSYSTEM_DISARM));
    QCOMPARE(mapSubs[2].nState, int(AlarmHostUI::STATE_SUBSYSTEM_ARM));
    int nZones = 0;
    for (const auto& channel : info.mapChannels)
        nZones += channel.second.nChannelType == KelvoLogic::CHANNEL_ZONE ? 1 : 0;
    QCOMPARE(nZones, 5);
    // The last part of the code is the zone number: sensor 3 was announced ON, sensor 2 OFF.
    // Testing the single bit leaves the others in the state word open.
    QVERIFY(console.AlarmHost()->GetState(strHost + "$3$0$3") & AlarmHostUI::STATE_ALARM);
    QVERIFY(!(console.AlarmHost()->GetState(strHost + "$3$0$2") & AlarmHostUI::STATE_ALARM));

    // Arm and disarm go as the convention's words; the panel's new state is the answer.
    Recorder recorder;
    console.AlarmHost()->AttachObserver(&recorder);
    // The 0 says the command was taken; how it went comes later as an event, which the next line
    // waits for.
    QCOMPARE(console.AlarmHost()->SubSystemOp(strHost, 1, AlarmHostUI::OP_ARM), 0);
    QTRY_COMPARE(recorder.Count(EVT_SET_SYSTEM_STATUS, strHost, 0), 1);
    // Compared without waiting: once success is reported, the new state must already be readable.
    QCOMPARE(console.AlarmHost()->GetSubSystemState(strHost, 1), int(AlarmHostUI::STATE_SUBSYSTEM_ARM));
    QVERIFY(recorder.Count(EVT_CHANGE_SYSTEM_STATUS, strHost, AlarmHostUI::STATE_SUBSYSTEM_ARM) >= 1);
    // One operation on the host becomes a DISARM for each of the two panels, yet gives a single
    // result event.
    QCOMPARE(console.AlarmHost()->SetStatus(strHost, AlarmHostUI::TARGET_HOST, AlarmHostUI::OP_DISARM, 0, 0), 0);
    QTRY_COMPARE(recorder.Count(EVT_SET_HOST_STATUS, strHost, 0), 1);
    QCOMPARE(panel.Commands(), (QStringList{QStringLiteral("p1 ARM_AWAY"), QStringLiteral("p1 DISARM"), QStringLiteral("p2 DISARM")}));

    // A sensor's change reaches the page as its zone's state.
    panel.Publish("ha/house/s2/state", "ON");
    // The event carries the whole state word, so exactly these three bits must be set.
    QTRY_VERIFY(recorder.Count(EVT_CHANGE_STATUS, strHost + "$3$0$2",
                               AlarmHostUI::STATE_ALARM | AlarmHostUI::STATE_NORMAL | AlarmHostUI::STATE_DISARM) == 1);

    // What the convention cannot say is refused at once and never sent as something else.
    const std::string strZone = strHost + "$3$0$1";
    // A refusal shows twice, in the returned -1 and in an event with -1, and both are there as
    // soon as the call returns.
    QCOMPARE(console.AlarmHost()->SetStatus(strZone, AlarmHostUI::TARGET_ZONE, AlarmHostUI::OP_BYPASS, 0, 0), -1);
    QCOMPARE(recorder.Count(EVT_SET_HOST_STATUS, strZone, -1), 1);
    QCOMPARE(console.AlarmHost()->RenameSubSystem(strHost, 1, "Ground"), -1);
    QCOMPARE(console.AlarmHost()->SubSystemOp(strHost, 1, AlarmHostUI::OP_FORCE_ARM), -1);
    QCOMPARE(console.DeviceManager()->SetAlarmOutState(llHost, 0, true), -1);
    QVERIFY(LmSingleton<LmMessageNotify>::Instance()->Texts().contains(
        QStringLiteral("the panel's MQTT convention has no such command (only arm and disarm): command not sent")));
    // Gives a command sent by mistake time to reach the panel; without the pause the count could
    // pass too early.
    QTest::qWait(200);
    QCOMPARE(panel.Commands().size(), 3);

    // The panel gone: the host reads offline.
    panel.Publish("ha/house/availability", "offline");
    QTRY_VERIFY(!console.DeviceManager()->IsOnline(llHost));
    // The recorder is destroyed before the console, so it must be detached first.
    console.AlarmHost()->DetachObserver(&recorder);
}

// Qt Test runs panelStates once for each row here; the column names must match those it fetches.
void tst_SiteDiscovery::panelStates_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("state");
    QTest::newRow("disarmed") << "disarmed" << int(AlarmHostUI::STATE_SUBSYSTEM_DISARM);
    QTest::newRow("arming") << "arming" << int(AlarmHostUI::STATE_SUBSYSTEM_DISARM);
    // "pending" and "disarming" count as armed: the panel has not yet said it is disarmed.
    for (const char* pszArmed : {"armed_home", "armed_away", "armed_night", "armed_vacation", "armed_custom_bypass", "pending", "disarming"})
        QTest::newRow(pszArmed) << pszArmed << int(AlarmHostUI::STATE_SUBSYSTEM_ARM);
    QTest::newRow("triggered") << "triggered" << int(AlarmHostUI::STATE_SUBSYSTEM_ARM | AlarmHostUI::STATE_ALARM);
    // The match is case-sensitive: the word in capitals is unknown and gives -1, which is no
    // state.
    QTest::newRow("unknown") << "ARMED_AWAY" << -1;
}

// Calls the translation directly, so it needs no broker.
void tst_SiteDiscovery::panelStates()
{
    QFETCH(QString, word);
    QFETCH(int, state);
    QCOMPARE(AlarmSite::DiscoveryAdapter::PanelState(word), state);
}

// A Q_OBJECT class defined in a .cpp file needs its generated .moc included at the end, as below.
QTEST_MAIN(tst_SiteDiscovery)
#include "tst_SiteDiscovery.moc"
