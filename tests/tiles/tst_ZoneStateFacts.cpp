// What a zone's state is shown by, gathered before a tile is touched: the service is asked only
// what the rules need, and a tile given the outcome asks nothing and writes nothing.
#include <memory>
#include <QtTest>
#include "TilesTestUtil.h"
#include "alarms/CAlarmEventTackle.h"
#include "icons/AlarmHostIconManager.h"
#include "tiles/DfcAreaWidget.h"
#include "tiles/ZoneStateFacts.h"

using namespace AlarmHostUI;
using namespace TilesTest;

class TestZoneStateFacts : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AlarmSim::Simulation> m_pSim;

private slots:
    void init()
    {
        // The register is one object for the whole process, so an alarm entered by an earlier row
        // would still be there. Emptying it and making a new simulation lets each row start from
        // the same state.
        m_pSim.reset(new AlarmSim::Simulation(HostScenario()));
        CAlarmEventTackle::GetInstance()->ClearAlarms();
    }
    void cleanup() { m_pSim.reset(); }

    void gatherAsksWhatTheRulesNeed_data();
    void gatherAsksWhatTheRulesNeed();
    void tileIsGivenWhatItShows();
};

void TestZoneStateFacts::gatherAsksWhatTheRulesNeed_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("refresh");
    QTest::addColumn<bool>("inRegister");
    QTest::addColumn<int>("queries");
    QTest::addColumn<int>("reads");
    QTest::addColumn<bool>("registers");
    QTest::addColumn<int>("icon");
    // Zone 1 lies in the armed subsystem (extra 3); zone 4 is free and disarmed (18).
    QTest::newRow("none asks nothing") << QString::fromStdString(Zone(4)) << -1 << false << false << 0 << 0 << false
                                       << int(ICON_ZONE_NORMAL);
    QTest::newRow("alarm registers") << QString::fromStdString(Zone(4)) << 9 << false << false << 1 << 0 << true
                                     << int(ICON_ZONE_ALARM);
    // The state is the same alarm as in the row above, but the zone is already registered, so the
    // facts no longer ask for an entry.
    QTest::newRow("registered: no second entry") << QString::fromStdString(Zone(4)) << 9 << false << true << 1 << 0
                                                 << false << int(ICON_ZONE_ALARM);
    QTest::newRow("subsystem armed") << QString::fromStdString(Zone(1)) << 2 << false << false << 1 << 0 << false
                                     << int(ICON_ZONE_ARMED);
    // The state handed in, 6, would show as bypassed. With refresh the device's own state for zone
    // 4 is used instead, 18, and the icon is disarmed.
    QTest::newRow("refresh reads the device") << QString::fromStdString(Zone(4)) << 6 << true << false << 1 << 1
                                              << false << int(ICON_ZONE_DISARMED);
    // A registered alarm settles the icon, so the device's state is not read even on refresh. The
    // extra query is still made.
    QTest::newRow("refresh in the register reads nothing") << QString::fromStdString(Zone(4)) << 6 << true << true
                                                           << 1 << 0 << false << int(ICON_ZONE_ALARM);
    QTest::newRow("no zone code: no extra query") << "1052" << 17 << false << false << 0 << 0 << false
                                                  << int(ICON_ZONE_ARMED);
}

void TestZoneStateFacts::gatherAsksWhatTheRulesNeed()
{
    QFETCH(QString, code);
    QFETCH(int, state);
    QFETCH(bool, refresh);
    QFETCH(bool, inRegister);
    QFETCH(int, queries);
    QFETCH(int, reads);
    QFETCH(bool, registers);
    QFETCH(int, icon);
    CAlarmEventTackle* pRegister = CAlarmEventTackle::GetInstance();
    const DeviceEvent zone = DeviceEvent::OfCode(code.toStdString());
    if (inRegister)
        pRegister->AddAlarm(zone.strCode);
    // Cleared after the register was prepared, so that the counts below cover Gather alone.
    m_pSim->Log().Clear();
    const ZoneStateFacts facts = ZoneStateFacts::Gather(m_pSim->AlarmHost(), pRegister, zone, state, refresh);
    QCOMPARE(m_pSim->Log().Count("QueryZoneState"), queries);
    QCOMPARE(m_pSim->Log().Count("GetState"), reads);
    QCOMPARE(facts.Registers(), registers);
    // No row expects the bypass icon passed in here, so a result that merely handed it back would
    // fail every row.
    QCOMPARE(facts.Icon(int(ICON_ZONE_BYPASS)), icon);
    // Gathering reads the register; only the caller writes it.
    QCOMPARE(pRegister->IsAlarm(zone), inRegister);
}

void TestZoneStateFacts::tileIsGivenWhatItShows()
{
    DfcAreaWidget tile;
    tile.SetService(m_pSim->DeviceFunction());
    ZoneInfo info;
    info.nDeviceId = kHost;
    info.nZoneNo = 4;
    info.strName = "Hall way";
    tile.SetInfo(info);
    // Setting the record may itself ask the service, so the log is emptied only now. The zero
    // counts at the end are about ShowState alone.
    m_pSim->Log().Clear();

    ZoneStateFacts facts;
    facts.nState = 9;
    facts.bService = true;
    tile.ShowState(facts);
    QCOMPARE(tile.ShownIcon(), int(ICON_ZONE_ALARM));
    // The alarm shown before does not stick here: these facts are filled by hand and do not say
    // that the zone is registered, so 34 alone decides.
    facts.nState = 34;
    tile.ShowState(facts);
    QCOMPARE(tile.ShownIcon(), int(ICON_ZONE_ISOLATED));
    facts.nState = 2;
    facts.nExtra = ZONE_QUERY_SUBSYSTEM_ARMED;
    tile.ShowState(facts);
    QCOMPARE(tile.ShownIcon(), int(ICON_ZONE_ARMED));
    // Without a service when it was gathered, the tile keeps what it shows.
    facts.bService = false;
    // State 18 would turn the icon to disarmed, so the armed icon that stays proves the facts were
    // ignored.
    facts.nState = 18;
    tile.ShowState(facts);
    QCOMPARE(tile.ShownIcon(), int(ICON_ZONE_ARMED));

    // Work still under way is allowed to finish first, so that a late call would be counted too.
    QVERIFY(m_pSim->WaitForIdle());
    QCOMPARE(m_pSim->Log().Count("QueryZoneState"), 0);
    QCOMPARE(m_pSim->Log().Count("GetState"), 0);
    QVERIFY(!CAlarmEventTackle::GetInstance()->IsAlarm(Zone(4)));
}

QTEST_MAIN(TestZoneStateFacts)
#include "tst_ZoneStateFacts.moc"
