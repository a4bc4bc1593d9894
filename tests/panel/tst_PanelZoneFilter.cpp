// The zone pane's filter row: zones shown by state and by a search in their names, the count,
// and commands that reach only the ticked zones on show.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include "PanelFixture.h"
#include "tiles/ZoneFilter.h"
#include "tiles/ZoneTileGrid.h"

using namespace PanelTest;
using namespace AlarmHostUI;

namespace {

const int64_t kPanel = 301;   // free zones 1..7, subsystem 1 "Hall" {8}
const int64_t kOther = 302;   // free zones 1..3, subsystem 1 "Yard" {4, 5}

// Zone 8 has "PIR" in its name but sits in a subsystem, so a search among the free zones must not
// find it and the totals stay at seven. The second host has one armed zone among its free ones and
// one in its subsystem, so the armed filter finds a single zone in either view.
AlarmSim::Scenario FilterScenario()
{
    AlarmSim::HostDef panel = Host(kPanel, 1, "PX1101");
    panel.strName = "Filter panel";
    panel.listZones = {Zone(1, "Front door"), Zone(2, "Hall PIR"),      Zone(3, "Back door"), Zone(4, "Store room"),
                       Zone(5, "Kitchen smoke"), Zone(6, "Garage PIR"), Zone(7, "Office PIR"), Zone(8, "Lobby PIR")};
    panel.listSubSystems = {SubSystem(1, "Hall", {8})};
    AlarmSim::HostDef other = Host(kOther, 1, "PX1101");
    other.strName = "Other panel";
    other.listZones = {Zone(1, "North PIR", STATE_ARM), Zone(2, "South door"), Zone(3, "East PIR"),
                       Zone(4, "Gate", STATE_ARM), Zone(5, "Shed")};
    other.listSubSystems = {SubSystem(1, "Yard", {4, 5})};
    return AlarmSim::ScenarioBuilder("filter").Group(1, "Site").Add({panel, other});
}

// The states the device reports for the free zones of kPanel, as events.
void ReportStates(Fixture& f)
{
    // The entry at index i is for zone i + 1, so the order must follow the names in
    // FilterScenario: zone 5 (Kitchen smoke) is in alarm and armed, zone 6 (Garage PIR) in alarm
    // over an armed bypass.
    const int states[] = {ZONE_NORMAL_DISARMED, ZONE_NORMAL_ARMED, ZONE_BYPASS_DISARMED, ZONE_ISOLATED_DISARMED,
                          STATE_ALARM | STATE_ARM, STATE_ALARM | ZONE_BYPASS_ARMED, STATE_NORMAL};
    for (int i = 0; i < 7; ++i)
        f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_CHANGE_STATUS, Code(kPanel, i + 1), states[i], 0));
    // Lets the page take in the events now, because the callers go on to compare the tiles without
    // waiting.
    QCoreApplication::processEvents();
}

QComboBox* StateBox(const Fixture& f)
{
    return f.Get<QComboBox>("cmbZoneFilter");
}

QLineEdit* Search(const Fixture& f)
{
    return f.Get<QLineEdit>("editZoneSearch");
}

// The names on the tiles of the zone list, in their order.
QStringList ShownNames(const Fixture& f)
{
    QStringList list;
    // Tiles that are not visible are skipped, as the list may still hold them. The accessible name
    // is read because a label on a tile can be elided.
    for (DfcAreaWidget* pTile : f.ZoneList()->Tiles()) {
        if (pTile->isVisible())
            list.append(pTile->accessibleName());
    }
    return list;
}

// Ticks a zone as the operator does, with a mouse click near the tile's corner. The zone must be
// on show: ZoneTile gives null for one the filter hides.
void Tick(DfcAreaWidget* pTile)
{
    QTest::mouseClick(pTile, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
}

QStringList SentCodes(AlarmSim::Simulation& sim)
{
    QStringList list;
    // The first argument of SetStatus is the code of its target. value(0) gives an empty string
    // for a call without arguments instead of asserting.
    for (const QStringList& args : Calls(sim, "SetStatus"))
        list.append(args.value(0));
    return list;
}

} // namespace

class TestPanelZoneFilter : public QObject
{
    Q_OBJECT
private slots:
    // The alarm list is one instance shared by the whole run. Without clearing it before each test
    // and data row, alarms of an earlier one could enter the next one's counts.
    void init() { CAlarmEventTackle::GetInstance()->ClearAlarms(); }
    void filterTable_data();
    void filterTable();
    void stateChangeMovesZonesAcrossTheFilter();
    void commandsReachOnlyTickedZonesOnShow();
    void filterStaysSearchGoesWithTheHost();
    void jumpShowsAZoneTheFilterHid();
    void keyboardReachesAndUsesTheFilter();
};

void TestPanelZoneFilter::filterTable_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("count");

    // The number in alarm is 2 in every row (zones 5 and 6), because it is counted over the whole
    // view and not over what the filter leaves. The "shown" wording appears once zones are hidden.
    const QStringList all = {"Front door", "Hall PIR", "Back door", "Store room", "Kitchen smoke", "Garage PIR",
                             "Office PIR"};
    QTest::newRow("all") << int(ZoneFilter::STATE_ALL) << "" << all << "7 zones, 2 in alarm";
    QTest::newRow("in alarm") << int(ZoneFilter::STATE_IN_ALARM) << ""
                              << QStringList{"Kitchen smoke", "Garage PIR"} << "2 of 7 zones shown, 2 in alarm";
    // The alarm picture hides the bypass of the garage: still bypassed, and so not in the way.
    QTest::newRow("bypassed or isolated") << int(ZoneFilter::STATE_BYPASSED_OR_ISOLATED) << ""
                                          << QStringList{"Back door", "Store room", "Garage PIR"}
                                          << "3 of 7 zones shown, 2 in alarm";
    // Kitchen smoke carries the arm bit and Garage PIR is in an armed bypass, yet neither counts
    // as armed here; only the normally armed zone 2 does.
    QTest::newRow("armed") << int(ZoneFilter::STATE_ARMED) << "" << QStringList{"Hall PIR"}
                           << "1 of 7 zones shown, 2 in alarm";
    QTest::newRow("not ready") << int(ZoneFilter::STATE_NOT_READY) << "" << QStringList{"Kitchen smoke"}
                               << "1 of 7 zones shown, 2 in alarm";
    QTest::newRow("search") << int(ZoneFilter::STATE_ALL) << "pir"
                            << QStringList{"Hall PIR", "Garage PIR", "Office PIR"} << "3 of 7 zones shown, 2 in alarm";
    // Spaces around the search and its case do not count: "  DOOR " finds the same zones as
    // "door".
    QTest::newRow("search case and spaces") << int(ZoneFilter::STATE_ALL) << "  DOOR "
                                            << QStringList{"Front door", "Back door"}
                                            << "2 of 7 zones shown, 2 in alarm";
    // The text is sought in the name as a whole, so a match may run across the space between two
    // words.
    QTest::newRow("search inside a word") << int(ZoneFilter::STATE_ALL) << "en sm" << QStringList{"Kitchen smoke"}
                                          << "1 of 7 zones shown, 2 in alarm";
    QTest::newRow("no match") << int(ZoneFilter::STATE_ALL) << "zzz" << QStringList{}
                              << "0 of 7 zones shown, 2 in alarm";
    // A zone must pass both tests: in alarm are 5 and 6, "PIR" fits 2, 6 and 7, and so only 6 is
    // left.
    QTest::newRow("state and search") << int(ZoneFilter::STATE_IN_ALARM) << "PIR" << QStringList{"Garage PIR"}
                                      << "1 of 7 zones shown, 2 in alarm";
    QTest::newRow("state and search, none") << int(ZoneFilter::STATE_ARMED) << "door" << QStringList{}
                                            << "0 of 7 zones shown, 2 in alarm";
}

void TestPanelZoneFilter::filterTable()
{
    QFETCH(int, state);
    QFETCH(QString, search);
    QFETCH(QStringList, shown);
    QFETCH(QString, count);

    Fixture f(FilterScenario());
    f.Open(kPanel);
    ReportStates(f);
    QVERIFY(f.Get<QWidget>("wgtZoneFilter")->isVisible());
    // The filter state serves directly as the row of the combo box, so the rows must stand in the
    // order of the ZoneFilter values.
    StateBox(f)->setCurrentIndex(state);
    Search(f)->setText(search);
    QCOMPARE(ShownNames(f), shown);
    ZoneTileGrid* pGrid = f.ZoneList()->Grid();
    // The grid's own count has to agree with the tiles that are really visible.
    QCOMPARE(pGrid->ShownCount(), shown.size());
    // The tiles are compared at once, but the label is given time to catch up.
    QTRY_COMPARE(f.Get<QLabel>("labelZoneCount")->text(), count);
}

void TestPanelZoneFilter::stateChangeMovesZonesAcrossTheFilter()
{
    Fixture f(FilterScenario());
    f.Open(kPanel);
    ReportStates(f);
    StateBox(f)->setCurrentIndex(ZoneFilter::STATE_IN_ALARM);
    QCOMPARE(ShownNames(f), (QStringList{"Kitchen smoke", "Garage PIR"}));
    // A new alarm joins the zones shown; a cancelled one leaves them, and the count follows.
    f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_CHANGE_STATUS, Code(kPanel, 1), STATE_ALARM | STATE_DISARM, 0));
    // The new alarm takes its place by zone order, before the older ones, and not at the end.
    QTRY_COMPARE(ShownNames(f), (QStringList{"Front door", "Kitchen smoke", "Garage PIR"}));
    // This event carries the result of a cancel command, not a new state; the zone must leave the
    // alarm filter on that alone.
    f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_SET_HOST_STATUS, Code(kPanel, 5), 0, OP_CANCEL_ALARM, TARGET_ZONE));
    QTRY_COMPARE(ShownNames(f), (QStringList{"Front door", "Garage PIR"}));
    // One alarm came and one went: zones 1 and 6 remain, so the text is back to two of seven.
    QTRY_COMPARE(f.Get<QLabel>("labelZoneCount")->text(), QString("2 of 7 zones shown, 2 in alarm"));
}

void TestPanelZoneFilter::commandsReachOnlyTickedZonesOnShow()
{
    Fixture f(FilterScenario());
    f.Open(kPanel);
    ReportStates(f);
    for (int nZone : {1, 2, 3})
        Tick(f.ZoneTile(Code(kPanel, nZone)));
    // The filter hides two ticked zones: they are unticked, and the command goes to the third.
    StateBox(f)->setCurrentIndex(ZoneFilter::STATE_BYPASSED_OR_ISOLATED);
    f.sim->Log().Clear();
    f.Button("btnDFCDel")->click();
    QCOMPARE(SentCodes(*f.sim), QStringList{QString::fromStdString(Code(kPanel, 3))});
    StateBox(f)->setCurrentIndex(ZoneFilter::STATE_ALL);
    std::vector<std::string> checked;
    // With all zones on show again, 1 and 2 must still be unticked: a tick lost to the filter does
    // not come back.
    f.ZoneList()->GetCheckedZones(checked);
    QCOMPARE(checked, std::vector<std::string>{Code(kPanel, 3)});

    // "Select all" ticks the zones on show only.
    Search(f)->setText("PIR");
    UiScript script;
    script.Then(Pick("Select all")).Start();
    QTest::mouseClick(f.ZoneList(), Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
    QTRY_VERIFY(script.Finished());
    f.sim->Log().Clear();
    f.Button("btnDFCNow")->click();
    // "PIR" fits zones 2, 6 and 7. Back door was still ticked when the search was typed; the
    // search hides it, so it gets no command.
    QCOMPARE(SentCodes(*f.sim), (QStringList{QString::fromStdString(Code(kPanel, 2)),
                                             QString::fromStdString(Code(kPanel, 6)),
                                             QString::fromStdString(Code(kPanel, 7))}));
}

void TestPanelZoneFilter::filterStaysSearchGoesWithTheHost()
{
    Fixture f(FilterScenario());
    // Before a host is chosen the hint stands where zones would be: there is nothing to filter.
    QVERIFY(f.Get<QWidget>("wgtZoneFilter")->isHidden());
    f.Open(kPanel);
    // isHidden looks at the widget's own flag only, so this holds whether or not the widgets
    // around it are visible.
    QVERIFY(!f.Get<QWidget>("wgtZoneFilter")->isHidden());
    StateBox(f)->setCurrentIndex(ZoneFilter::STATE_ARMED);
    Search(f)->setText("pir");
    // Another host: its zones by the same state filter; the search was the first host's.
    f.Open(kOther);
    QCOMPARE(StateBox(f)->currentIndex(), int(ZoneFilter::STATE_ARMED));
    QCOMPARE(Search(f)->text(), QString());
    QCOMPARE(ShownNames(f), QStringList{"North PIR"});
    // With no zone in alarm the text leaves out the alarm part.
    QTRY_COMPARE(f.Get<QLabel>("labelZoneCount")->text(), QString("1 of 3 zones shown"));
    // The host's subsystem: its area is filtered alike, and a search typed there stays with
    // the host's own views.
    f.OpenSubSystem(kOther, 1);
    QVERIFY(f.Get<QWidget>("wgtZoneFilter")->isVisible());
    QTRY_COMPARE(f.Get<QLabel>("labelZoneCount")->text(), QString("1 of 2 zones shown"));
    // Gate is armed and Shed is not. A zone that is filtered out has no tile to be found, so the
    // lookup gives null.
    QVERIFY(f.AreaTile(Code(kOther, 4)));
    QVERIFY(!f.AreaTile(Code(kOther, 5)));
    StateBox(f)->setCurrentIndex(ZoneFilter::STATE_ALL);
    Search(f)->setText("sh");
    QCOMPARE(f.Area()->Areas().front()->Grid()->ShownCount(), 1);
    QVERIFY(f.AreaTile(Code(kOther, 5)));
    f.Open(kOther);
    QCOMPARE(Search(f)->text(), QString("sh"));
    // "sh" came along from the subsystem, and none of North PIR, South door and East PIR contains
    // it.
    QCOMPARE(f.ZoneList()->Grid()->ShownCount(), 0);
}

void TestPanelZoneFilter::jumpShowsAZoneTheFilterHid()
{
    Fixture f(FilterScenario());
    f.Open(kPanel);
    Search(f)->setText("door");
    QVERIFY(!f.ZoneTile(Code(kPanel, 5)));
    bool bShown = false;
    // The outer check says only that the slot was found and called; its answer is in bShown. Q_ARG
    // types are matched by name, so they must be spelled as the slot declares them.
    QVERIFY(QMetaObject::invokeMethod(f.panel.data(), "ShowZone", Q_RETURN_ARG(bool, bShown),
                                      Q_ARG(qlonglong, kPanel), Q_ARG(int, 5)));
    QVERIFY(bShown);
    // "door" had hidden Kitchen smoke, so the jump must empty the search to show the zone.
    QCOMPARE(Search(f)->text(), QString());
    QCOMPARE(StateBox(f)->currentIndex(), int(ZoneFilter::STATE_ALL));
    QVERIFY(f.ZoneTile(Code(kPanel, 5)));
}

void TestPanelZoneFilter::keyboardReachesAndUsesTheFilter()
{
    Fixture f(FilterScenario());
    QWidget* pWindow = f.panel->window();
    pWindow->activateWindow();
    // Without an active window focusWidget() returns null, and the focus checks below could not
    // hold.
    QVERIFY(QTest::qWaitForWindowActive(pWindow));
    f.Open(kPanel);
    ReportStates(f);
    // After the zone buttons: the state filter, then the search.
    f.Button("btnIsolation")->setFocus();
    QTest::keyClick(f.Button("btnIsolation"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), StateBox(f));
    // Down on the closed box moves one row on, from all zones to those in alarm.
    QTest::keyClick(StateBox(f), Qt::Key_Down);
    QCOMPARE(StateBox(f)->currentIndex(), int(ZoneFilter::STATE_IN_ALARM));
    QCOMPARE(ShownNames(f), (QStringList{"Kitchen smoke", "Garage PIR"}));
    QTest::keyClick(StateBox(f), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Search(f));
    QTest::keyClicks(Search(f), "gar");
    QCOMPARE(ShownNames(f), QStringList{"Garage PIR"});
    // Escape empties the search; Return goes on to the first zone found.
    QTest::keyClick(Search(f), Qt::Key_Escape);
    QCOMPARE(Search(f)->text(), QString());
    QTest::keyClick(Search(f), Qt::Key_Return);
    // Escape emptied the search but left the state filter on, so the first zone found is 5 and not
    // 1.
    QCOMPARE(QApplication::focusWidget(), f.ZoneTile(Code(kPanel, 5)));
    // Ctrl+F from anywhere on the page: back to the search.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), Search(f));
}

// Provides the QApplication that the widgets need. The moc file is included below because the
// Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestPanelZoneFilter)
#include "tst_PanelZoneFilter.moc"
