// A zone alarm on the simulated host as the operator sees it at a glance: the subsystem's tile,
// its tree node and the host's node, and one line in the notification area; all of it ends
// with the cancel.
#include <QtTest>
#include "PanelFixture.h"
#include "icons/AlarmHostIconManager.h"

using namespace PanelTest;
using namespace AlarmHostUI;

namespace {

bool ShowsIcon(QStandardItem* pItem, int nIcon)
{
    return pItem && SameImage(pItem->icon().pixmap(16, 16), AlarmHostIconManager::GetPixmap(nIcon));
}

} // namespace

class TestPanelAlarms : public QObject
{
    Q_OBJECT

private slots:
    void init() { CAlarmEventTackle::GetInstance()->ClearAlarms(); }

    void alarmAtAGlance_data();
    void alarmAtAGlance();
    void otherHostsAlarmIsNamed();
    void treeAlarmKeepsThroughHostChange();
    void zoneOfTwoSubSystemsNamesTheFirst();
    void wideNumbersAreNamed();
};

void TestPanelAlarms::alarmAtAGlance_data()
{
    QTest::addColumn<int>("nZone");
    QTest::addColumn<int>("nSubSystem");   // 0: a zone of no subsystem
    QTest::addColumn<QString>("strNotice");
    QTest::addColumn<bool>("bHostCancel");
    QTest::newRow("subsystem zone, host cancel") << 1 << 1 << "Alarm on host Main, subsystem Hall, zone Door" << true;
    QTest::newRow("subsystem zone, zone cancel") << 3 << 2 << "Alarm on host Main, subsystem Store, zone Lab" << false;
    QTest::newRow("free zone") << 4 << 0 << "Alarm on host Main, zone Yard" << true;
}

void TestPanelAlarms::alarmAtAGlance()
{
    QFETCH(int, nZone);
    QFETCH(int, nSubSystem);
    QFETCH(QString, strNotice);
    QFETCH(bool, bHostCancel);
    Fixture f;
    f.Open(kHost);
    QTRY_VERIFY(f.SubSystemTile(1) && f.SubSystemTile(2));
    QVERIFY(f.SubSystemIndex(kHost, 1).isValid());
    QCOMPARE(f.SubSystemTile(1)->ShownIcon(), int(ICON_SUBSYSTEM_DISARMED));
    LmSingleton<LmGUI::LmMessageNotify>::Instance()->Clear();

    f.sim->RaiseAlarm(kHost, nZone);
    QTRY_COMPARE(Notifications(), QStringList{strNotice});
    QTRY_VERIFY(ShowsIcon(f.HostItem(kHost), ICON_HOST_ALARM));
    for (int nSub : {1, 2}) {
        const bool bAlarm = nSub == nSubSystem;
        QTRY_COMPARE(f.SubSystemTile(nSub)->ShownIcon(), bAlarm ? int(ICON_SUBSYSTEM_ALARM) : int(ICON_SUBSYSTEM_DISARMED));
        QStandardItem* pNode = f.TreeModel()->itemFromIndex(f.SubSystemIndex(kHost, nSub));
        QCOMPARE(ShowsIcon(pNode, ICON_TREE_SUBSYSTEM_ALARM), bAlarm);
    }

    // The same alarm reported again, and a tick of the tree, say nothing new and keep the pictures.
    f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_CHANGE_STATUS, Code(kHost, nZone), 18 | 8, 0));
    f.panel->TreeManage()->OnRefreshTimeout();
    QCOMPARE(Notifications().size(), 1);
    QVERIFY(ShowsIcon(f.HostItem(kHost), ICON_HOST_ALARM));

    if (bHostCancel)
        f.sim->AlarmHost()->SetStatus(Text(kHost), 1, 6, 0, 0);
    else
        f.sim->AlarmHost()->SetStatus(Code(kHost, nZone), 2, 6, 0, 0);
    QTRY_VERIFY(!ShowsIcon(f.HostItem(kHost), ICON_HOST_ALARM));
    for (int nSub : {1, 2}) {
        QTRY_COMPARE(f.SubSystemTile(nSub)->ShownIcon(), int(ICON_SUBSYSTEM_DISARMED));
        QStandardItem* pNode = f.TreeModel()->itemFromIndex(f.SubSystemIndex(kHost, nSub));
        QVERIFY(!ShowsIcon(pNode, ICON_TREE_SUBSYSTEM_ALARM));
    }
    f.panel->TreeManage()->OnRefreshTimeout();
    QVERIFY(ShowsIcon(f.HostItem(kHost), ICON_HOST_DISARMED));
    QVERIFY(CAlarmEventTackle::GetInstance()->GetAlarmList().isEmpty());

    // A new alarm of the same zone is told again.
    LmSingleton<LmGUI::LmMessageNotify>::Instance()->Clear();
    f.sim->RaiseAlarm(kHost, nZone);
    QTRY_COMPARE(Notifications(), QStringList{strNotice});
}

// Zone 2 is listed by Hall (1) and Store (2): the notification names the first by number.
void TestPanelAlarms::zoneOfTwoSubSystemsNamesTheFirst()
{
    Fixture f;
    f.Open(kHost);
    QTRY_VERIFY(f.SubSystemTile(1));
    LmSingleton<LmGUI::LmMessageNotify>::Instance()->Clear();
    f.sim->RaiseAlarm(kHost, 2);
    QTRY_COMPARE(Notifications(), QStringList{"Alarm on host Main, subsystem Hall, zone Window"});
}

void TestPanelAlarms::otherHostsAlarmIsNamed()
{
    Fixture f;
    f.Open(kHost);
    QTRY_VERIFY(f.SubSystemTile(1));
    LmSingleton<LmGUI::LmMessageNotify>::Instance()->Clear();
    f.sim->RaiseAlarm(kHostForce, 1);
    f.sim->RaiseAlarm(kHostForce, 2);
    QTRY_COMPARE(Notifications(), (QStringList{"Alarm on host Host 102, subsystem Yard, zone Front",
                                               "Alarm on host Host 102, zone Back"}));
    QTRY_VERIFY(ShowsIcon(f.HostItem(kHostForce), ICON_HOST_ALARM));
    QVERIFY(!ShowsIcon(f.HostItem(kHost), ICON_HOST_ALARM));
    // The tiles on show are the other host's and stay as they were.
    QCOMPARE(f.SubSystemTile(1)->ShownIcon(), int(ICON_SUBSYSTEM_DISARMED));
}

void TestPanelAlarms::treeAlarmKeepsThroughHostChange()
{
    // The host's own state change redraws its subsystem nodes; the one in alarm keeps its picture.
    Fixture f;
    f.Open(kHost);
    QTRY_VERIFY(f.SubSystemIndex(kHost, 2).isValid());
    f.sim->RaiseAlarm(kHost, 3);
    QTRY_VERIFY(ShowsIcon(f.HostItem(kHost), ICON_HOST_ALARM));
    f.sim->AlarmHost()->SetStatus(Text(kHost), 1, 1, 0, 0);   // host arm: a zone in alarm stays out
    QTRY_COMPARE(f.sim->HostState(kHost), 1);
    QVERIFY(f.sim->WaitForIdle());
    QTRY_VERIFY(ShowsIcon(f.TreeModel()->itemFromIndex(f.SubSystemIndex(kHost, 2)), ICON_TREE_SUBSYSTEM_ALARM));
    f.panel->TreeManage()->OnRefreshTimeout();
    QVERIFY(ShowsIcon(f.HostItem(kHost), ICON_HOST_ALARM));
    QVERIFY(ShowsIcon(f.TreeModel()->itemFromIndex(f.SubSystemIndex(kHost, 2)), ICON_TREE_SUBSYSTEM_ALARM));
    QVERIFY(!ShowsIcon(f.TreeModel()->itemFromIndex(f.SubSystemIndex(kHost, 1)), ICON_TREE_SUBSYSTEM_ALARM));
}

// Zone numbers too far apart for a table by number: the names come from the hash, and a zone
// numbered past 9,999 is the registry's zone, not another channel.
void TestPanelAlarms::wideNumbersAreNamed()
{
    AlarmSim::Scenario scenario = PanelScenario();
    AlarmSim::HostDef wide = Host(107, 1, "PX1101");
    wide.strName = QStringLiteral("Wide");
    wide.listZones = {Zone(3, "Gate"), Zone(12000, "Far"), Zone(60000, "Farthest")};
    wide.listSubSystems = {SubSystem(1, "Outer", {60000})};
    scenario.listHosts.append(wide);
    Fixture f(scenario);
    f.Open(107);
    QTRY_VERIFY(f.SubSystemTile(1));
    LmSingleton<LmGUI::LmMessageNotify>::Instance()->Clear();
    f.sim->RaiseAlarm(107, 12000);
    f.sim->RaiseAlarm(107, 60000);
    f.sim->RaiseAlarm(107, 3);
    QTRY_COMPARE(Notifications().size(), 3);
    // Numbers that no channel has are said as they are, within a host's table by number and
    // past it.
    f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_CHANGE_STATUS, Code(107, 500), 18 | 8, 0));
    f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_CHANGE_STATUS, Code(kHost, 70000), 18 | 8, 0));
    f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_CHANGE_STATUS, Code(kHost, 5), 18 | 8, 0));
    QTRY_COMPARE(Notifications(), (QStringList{"Alarm on host Wide, zone Far", "Alarm on host Wide, subsystem Outer, zone Farthest",
                                               "Alarm on host Wide, zone Gate", "Alarm on host Wide, zone 500",
                                               "Alarm on host Main, zone 70000", "Alarm on host Main, zone Gate"}));
}

QTEST_MAIN(TestPanelAlarms)
#include "tst_PanelAlarms.moc"
