/*
 * Drives single zone tiles, the list that holds them and the grid behind it against a simulated
 * alarm host, and checks both what they show and which calls they make. States go in through a
 * tile or through the list, and the icon that results depends on the state, the alarm register and
 * an extra state asked of the service. The register and the notes are shared by the whole process,
 * so they are emptied before each test. Menus block until they are answered, so a script is
 * started before the click that opens one.
 */
#include <memory>
#include <QLabel>
#include <QSignalSpy>
#include <QTextDocument>
#include <QtTest>

#include "TilesTestUtil.h"
#include "LmGUI/LmMessageNotify.h"
#include "alarms/CAlarmEventTackle.h"
#include "icons/AlarmHostIconManager.h"
#include "tiles/DfcAreaListWidget.h"
#include "tiles/DfcAreaWidget.h"
#include "tiles/QSelfAdaptingLayout.h"
#include "tiles/TileLook.h"
#include "tiles/ZoneStateFacts.h"
#include "tiles/ZoneTileGrid.h"
#include "link/DeviceEvent.h"

using namespace AlarmHostUI;
using namespace TilesTest;

namespace {

ZoneInfo ZoneRecord(int nZone, const std::string& strName = "Zone")
{
    ZoneInfo info;
    // Channel ids lie far above the zone numbers used in these tests (zone 4 gets 9004), so a
    // channel id taken for a zone number would give a code that no test expects.
    info.nChannelId = 9000 + nZone;
    info.nDeviceId = kHost;
    info.strName = strName;
    info.nZoneNo = nZone;
    return info;
}

bool InRegister(const std::string& strCode)
{
    return CAlarmEventTackle::GetInstance()->GetAlarmList().contains(strCode);
}

// Lets a list in braces stand inside QCOMPARE: the commas are within this call's parentheses, so
// the macro does not split its arguments at them.
QStringList Args(std::initializer_list<QString> list)
{
    return QStringList(list);
}

// Zones 1000.. (unknown to the device) with the record of zone nLast at the end.
QVector<ZoneInfo> ManyZones(int nCount, int nLast)
{
    QVector<ZoneInfo> zones;
    // One filler fewer than nCount, so that the total comes to nCount. ManyZones(600, 4) gives
    // zones 1000 to 1598 in rows 0 to 598 and zone 4 in row 599, far below what a list 587 pixels
    // high can show.
    for (int i = 0; i < nCount - 1; ++i)
        zones.append(ZoneRecord(1000 + i));
    zones.append(ZoneRecord(nLast));
    return zones;
}

} // namespace

class ZoneTilesTest : public QObject
{
    Q_OBJECT

private:
    // Tiles and lists get a plain pointer to its device functions. They are locals of the test
    // functions, so they are gone before cleanup() drops the simulation.
    std::unique_ptr<AlarmSim::Simulation> m_pSim;
    DeviceFuncLogical::IDeviceFunctionManager* Service() { return m_pSim->DeviceFunction(); }
    AlarmSim::CallLog& Log() { return m_pSim->Log(); }

private slots:
    void initTestCase() { RegisterAlarmHostMetaTypes(); }
    // QtTest calls this before each test function and again before each row of a data table, so an
    // alarm registered by one row cannot decide the icon of the next.
    void init()
    {
        m_pSim.reset(new AlarmSim::Simulation(HostScenario()));
        CAlarmEventTackle::GetInstance()->ClearAlarms();
        LmSingleton<LmMessageNotify>::Instance()->Clear();
    }
    void cleanup() { m_pSim.reset(); }

    // The rows fix an order of precedence. State -1 gives the normal icon whatever the register
    // holds. Otherwise a registered alarm or an alarm state wins, then isolation, then the armed
    // subsystem, and only then the remaining states by themselves.
    void stateTable_data()
    {
        QTest::addColumn<int>("zone");
        QTest::addColumn<bool>("inRegister");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("refresh");
        QTest::addColumn<int>("icon");
        QTest::addColumn<bool>("registerAfter");

        // Zone 4 is free (QueryZoneState 0); zones 1 and 2 are in the armed subsystem (3).
        QTest::newRow("none beats register") << 4 << true << -1 << false << int(ICON_ZONE_NORMAL) << true;
        QTest::newRow("register sticks over disarm") << 4 << true << 2 << false << int(ICON_ZONE_ALARM) << true;
        QTest::newRow("register sticks over refresh") << 4 << true << 1 << true << int(ICON_ZONE_ALARM) << true;
        QTest::newRow("alarm with arm") << 4 << false << 9 << false << int(ICON_ZONE_ALARM) << true;
        QTest::newRow("17 armed") << 4 << false << 17 << false << int(ICON_ZONE_ARMED) << false;
        QTest::newRow("1 armed") << 4 << false << 1 << false << int(ICON_ZONE_ARMED) << false;
        QTest::newRow("18 disarmed") << 4 << false << 18 << false << int(ICON_ZONE_DISARMED) << false;
        QTest::newRow("34 isolated") << 4 << false << 34 << false << int(ICON_ZONE_ISOLATED) << false;
        QTest::newRow("6 bypassed") << 4 << false << 6 << false << int(ICON_ZONE_BYPASS) << false;
        QTest::newRow("4 normal") << 4 << false << 4 << false << int(ICON_ZONE_NORMAL) << false;
        QTest::newRow("32 normal") << 4 << false << 32 << false << int(ICON_ZONE_NORMAL) << false;
        QTest::newRow("0 normal") << 4 << false << 0 << false << int(ICON_ZONE_NORMAL) << false;
        // In the armed subsystem 2 and 6 show as armed, though on a free zone they show as
        // disarmed and bypassed. Isolation and alarm, in the next two rows, still win over it.
        QTest::newRow("extra 3: 2 armed") << 1 << false << 2 << false << int(ICON_ZONE_ARMED) << false;
        QTest::newRow("extra 3: 6 armed") << 1 << false << 6 << false << int(ICON_ZONE_ARMED) << false;
        QTest::newRow("extra 3: 33 isolated") << 1 << false << 33 << false << int(ICON_ZONE_ISOLATED) << false;
        QTest::newRow("extra 3: alarm") << 1 << false << 10 << false << int(ICON_ZONE_ALARM) << true;
        // refresh reads the device (zone 4: 18, zone 6: 17) and ignores the state given.
        QTest::newRow("refresh disarmed") << 4 << false << 1 << true << int(ICON_ZONE_DISARMED) << false;
        // The state given is 2, but the device holds 17 for zone 6, so the icon is armed.
        QTest::newRow("refresh armed") << 6 << false << 2 << true << int(ICON_ZONE_ARMED) << false;
        QTest::newRow("refresh extra 3") << 2 << false << 2 << true << int(ICON_ZONE_ARMED) << false;
    }

    void stateTable()
    {
        QFETCH(int, zone);
        QFETCH(bool, inRegister);
        QFETCH(int, state);
        QFETCH(bool, refresh);
        QFETCH(int, icon);
        QFETCH(bool, registerAfter);

        DfcAreaWidget tile;
        tile.SetService(Service());
        tile.SetInfo(ZoneRecord(zone));
        QCOMPARE(tile.GetCode(), Zone(zone));
        if (inRegister)
            CAlarmEventTackle::GetInstance()->AddAlarm(Zone(zone));
        // Emptied after the record was set, so that the query counted below can only come from
        // SetState.
        Log().Clear();

        tile.SetState(state, refresh);
        QCOMPARE(tile.ShownIcon(), icon);
        QCOMPARE(InRegister(Zone(zone)), registerAfter);
        const auto queries = Log().Calls("QueryZoneState");
        // State -1 is settled without the service. Any other state in the table costs exactly one
        // query for the zone's extra state, even where the register already decides the icon.
        if (state == -1) {
            QCOMPARE(queries.size(), 0);
        } else {
            QCOMPARE(queries.size(), 1);
            QCOMPARE(queries.front().listArgs, Args({"1052", QString::number(zone)}));
        }
    }

    // A zone far off screen has no tile; its row follows the states by the tile's rules.
    void offScreenRowFollowsTheTileRules_data() { stateTable_data(); }
    void offScreenRowFollowsTheTileRules()
    {
        QFETCH(int, zone);
        QFETCH(bool, inRegister);
        QFETCH(int, state);
        QFETCH(bool, refresh);
        QFETCH(int, icon);
        QFETCH(bool, registerAfter);

        DfcAreaListWidget list;
        list.SetService(Service());
        list.resize(760, 587);
        list.show();
        QVector<ZoneInfo> zones = ManyZones(600, zone);
        list.SetZones(zones);
        // Lets the shown list take its size and settle which rows have tiles, before the test
        // relies on the last row having none.
        QCoreApplication::processEvents();
        ZoneTileGrid* pGrid = list.Grid();
        const int nRow = pGrid->Count() - 1;
        QVERIFY(!pGrid->TileAt(nRow));
        if (inRegister)
            CAlarmEventTackle::GetInstance()->AddAlarm(Zone(zone));
        Log().Clear();

        list.SetZoneState(Zone(zone), state, refresh);
        QCOMPARE(pGrid->IconAt(nRow), icon);
        QCOMPARE(InRegister(Zone(zone)), registerAfter);
        // A row without a tile costs the service the same as a tile would: one query, or none for
        // state -1.
        QCOMPARE(Log().Count("QueryZoneState"), state == -1 ? 0 : 1);
        // Scrolled to, its tile shows what the row held.
        DfcAreaWidget* pTile = pGrid->ShowRow(nRow);
        QVERIFY(pTile);
        QCOMPARE(pTile->GetCode(), Zone(zone));
        QCOMPARE(pTile->ShownIcon(), icon);
    }

    // Tiles are made for what the screen shows, and bound to other zones as it scrolls; ticks,
    // moves and icons stay with their zones.
    void tilesFollowTheScreen()
    {
        DfcAreaListWidget list;
        list.SetService(Service());
        list.resize(760, 587);
        list.show();
        QVector<ZoneInfo> zones = ManyZones(2000, 4);
        list.SetZones(zones);
        QCoreApplication::processEvents();
        ZoneTileGrid* pGrid = list.Grid();
        QCOMPARE(pGrid->Count(), 2000);
        const int nMade = list.findChildren<DfcAreaWidget*>().size();
        // At 115 pixels a side no more than six tiles fit across 760 pixels, and about five fit
        // down 587. The bound of 200 is loose, but far below the 2,000 there would be with one
        // tile for each zone.
        QVERIFY2(nMade > 0 && nMade < 200, qPrintable(QString::number(nMade)));
        for (DfcAreaWidget* pTile : list.Tiles())
            QVERIFY(pTile->isVisible());

        // Tick the first zone by mouse, scroll to the end and tick the last by mouse too.
        LeftClick(pGrid->TileAt(0));
        DfcAreaWidget* pLast = pGrid->ShowRow(1999);
        QVERIFY(pLast && pLast->isVisible());
        QVERIFY(!pGrid->TileAt(0));
        LeftClick(pLast);
        // The screen now shows the other end of the list with as many tiles as before, so the
        // existing ones were bound to new rows.
        QCOMPARE(list.findChildren<DfcAreaWidget*>().size(), nMade);
        std::vector<std::string> checked;
        list.GetCheckedZones(checked);
        // Row 0 has no tile at this point and is still reported, because a tick belongs to the
        // row. The codes come in row order, 0 before 1999.
        QCOMPARE(checked, (std::vector<std::string>{Zone(1000), Zone(4)}));

        // Back at the top the first tile shows its tick again.
        DfcAreaWidget* pFirst = pGrid->ShowRow(0);
        QVERIFY(pFirst && pFirst->IsChecked());
        QCOMPARE(pFirst->GetCode(), Zone(1000));
        QVERIFY(!pGrid->TileAt(1999));

        // A state for a zone without a tile, then the ticked zones moved into a subsystem by the
        // menu of a tile on screen: the one off screen goes too.
        list.SetZoneState(Zone(4), 17, false);
        Log().Clear();
        UiScript script;
        script.Then(Pick("MoveToSystem")).Then(Pick("R&&D")).Start();
        RightClick(pFirst);
        QVERIFY(script.Finished());
        const auto writes = Log().Calls("SetSubSystemInfo");
        QCOMPARE(writes.size(), 1);
        // The call carries the subsystem's complete new membership: zone 3, which was in it
        // already, then the ticked zones in row order, 1000 from row 0 and 4 from row 1999.
        QCOMPARE(writes.front().listArgs, Args({"1052", "2", "1052$3$0$3,1052$3$0$1000,1052$3$0$4"}));
        // Until the device answers, the zones stay in the list as they are.
        QVERIFY(list.Tiles().contains(pFirst));
        QVERIFY(pFirst->IsInSubSystem());
        // Fetched again because the tile that showed row 1999 earlier may be bound to another row
        // by now. The armed icon comes from state 17, which was set while the row had no tile.
        pLast = pGrid->ShowRow(1999);
        QCOMPARE(pLast->ShownIcon(), int(ICON_ZONE_ARMED));
        QVERIFY(pLast->IsChecked());
        // Only the zone whose menu moved it offers the removal, after scrolling too.
        QVERIFY(!pLast->IsInSubSystem());
        QVERIFY(pGrid->ShowRow(0)->IsInSubSystem());
        list.SetZoneState(Zone(4), 18, false);
        QCOMPARE(pGrid->IconAt(1999), int(ICON_ZONE_DISARMED));
        // A refused move makes every zone free again, those without a tile included.
        list.KeepRefusedMoves("1052");
        // Row 0 may or may not have a tile at this moment. If it has one, that tile must already
        // be free; the next check brings the row on screen and asks again.
        QVERIFY(!pGrid->TileAt(0) || !pGrid->TileAt(0)->IsInSubSystem());
        QVERIFY(!pGrid->ShowRow(0)->IsInSubSystem());

        // Select all reaches every zone, on screen or not.
        UiScript script2;
        script2.Then(Pick("Select all")).Start();
        // The click goes to the list itself and not to a tile, since it is the list's own menu
        // that offers to select all.
        RightClick(&list);
        QVERIFY(script2.Finished());
        checked.clear();
        list.GetCheckedZones(checked);
        QCOMPARE(int(checked.size()), 2000);

        list.Clear();
        // Counted without running the event loop, so the tiles must have left the list by the time
        // Clear returns.
        QCOMPARE(list.findChildren<DfcAreaWidget*>().size(), 0);
        QCOMPARE(pGrid->Count(), 0);
        QVERIFY(m_pSim->WaitForIdle());
    }

    // A tile bound to a row after scrolling says what a tile that saw the state says.
    void reboundTileSaysWhatItsRowSays()
    {
        DfcAreaListWidget list;
        list.SetService(Service());
        list.resize(760, 587);
        list.show();
        QVector<ZoneInfo> zones = ManyZones(400, 4);
        list.SetZones(zones);
        QCoreApplication::processEvents();
        ZoneTileGrid* pGrid = list.Grid();
        DfcAreaWidget* pTile = pGrid->ShowRow(399);
        QVERIFY(pTile);
        // This state joins bypass and alarm. The icon can show only one of them, while the tool
        // tip names both, so the row has to keep the whole state for a tile that is bound to it
        // later.
        list.SetZoneState(Zone(4), ZONE_BYPASS_ARMED | STATE_ALARM, false);
        const QString strTip = pTile->toolTip();
        const QString strDescription = pTile->accessibleDescription();
        QVERIFY2(strTip.contains("alarm, bypassed"), qPrintable(strTip));

        QVERIFY(pGrid->ShowRow(0));
        // Makes sure the tile was really lost. Without this the texts compared below could come
        // from the tile that saw the state itself.
        QVERIFY(!pGrid->TileAt(399));
        pTile = pGrid->ShowRow(399);
        QVERIFY(pTile);
        QCOMPARE(pTile->toolTip(), strTip);
        QCOMPARE(pTile->accessibleDescription(), strDescription);
    }

    // The grid puts each tile where the flow layout puts it, for full rows, the last row and a
    // single row alike.
    void gridPlacesAsTheLayout_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("width");
        // Five counts by five widths give 25 cases. The side margins take 152 pixels, so width 200
        // leaves 48, less than one tile. Width 760 leaves 608, room for four tiles a row: 12 tiles
        // fill three rows and 7 leave three in the last. Width 1913 leaves 1761, where 12 tiles
        // fit in a single row.
        for (int nCount : {1, 3, 7, 12, 23})
            for (int nWidth : {200, 420, 760, 1021, 1913})
                QTest::newRow(qPrintable(QString("%1 in %2").arg(nCount).arg(nWidth))) << nCount << nWidth;
    }
    void gridPlacesAsTheLayout()
    {
        QFETCH(int, count);
        QFETCH(int, width);
        QWidget container;
        QSelfAdaptingLayout layout(0, 15, 10);
        layout.setContentsMargins(76, 13, 76, 13);
        for (int i = 0; i < count; ++i) {
            auto* pTile = new QWidget(&container);
            pTile->setFixedSize(115, 115);
            layout.addItem(new QWidgetItem(pTile));
        }
        const int nHeight = layout.heightForWidth(width);
        layout.setGeometry(QRect(0, 0, width, nHeight));
        // The grid works from numbers alone and needs no widgets, so margins, spacings and tile
        // size must be the same as those given to the layout above, or the comparison means
        // nothing.
        const FlowGrid grid(QMargins(76, 13, 76, 13), 15, 10, QSize(115, 115), count, width);
        QCOMPARE(grid.Height(), nHeight);
        for (int i = 0; i < count; ++i)
            QCOMPARE(grid.ItemRect(i), layout.itemAt(i)->geometry());
    }

    void alarmIconSticksUntilRegisterDrops()
    {
        DfcAreaWidget tile;
        tile.SetService(Service());
        tile.SetInfo(ZoneRecord(4));
        // State 9 enters the zone in the register, and it is this entry that makes the alarm
        // stick: neither 1 nor a refresh that reads 18 from the device changes the icon.
        tile.SetState(9, false);
        QCOMPARE(tile.ShownIcon(), int(ICON_ZONE_ALARM));
        tile.SetState(1, false);
        QCOMPARE(tile.ShownIcon(), int(ICON_ZONE_ALARM));
        tile.SetState(18, true);
        QCOMPARE(tile.ShownIcon(), int(ICON_ZONE_ALARM));
        CAlarmEventTackle::GetInstance()->RemoveAlarm(Zone(4));
        // With the entry gone, the next state decides by itself again. The same state 1 was
        // overruled a few steps earlier.
        tile.SetState(1, false);
        QCOMPARE(tile.ShownIcon(), int(ICON_ZONE_ARMED));
    }

    void codeWithoutZoneSkipsQuery()
    {
        DfcAreaWidget tile;
        tile.SetService(Service());
        Log().Clear();
        // The tile was given no record, so its code names no zone and there is nothing to ask the
        // extra state for. State 2 alone then gives disarmed.
        tile.SetState(2, false);
        QCOMPARE(Log().Count("QueryZoneState"), 0);
        QCOMPARE(tile.ShownIcon(), int(ICON_ZONE_DISARMED));
    }

    void withoutServiceNothingChanges()
    {
        DfcAreaWidget tile;
        tile.SetInfo(ZoneRecord(4));
        // State 9 would show and register an alarm if there were a service. Without one the state
        // is dropped before either happens.
        tile.SetState(9, false);
        QCOMPARE(tile.ShownIcon(), int(ICON_ZONE_NORMAL));
        QVERIFY(!InRegister(Zone(4)));
    }

    void clicksSelectAndOutline()
    {
        DfcAreaWidget tile;
        tile.SetService(Service());
        tile.SetInfo(ZoneRecord(4));
        QSignalSpy spyLeft(&tile, SIGNAL(emitLeftClicked()));
        QCOMPARE(tile.grab().toImage().pixelColor(0, 0), QColor(19, 19, 20));

        LeftClick(&tile);
        QVERIFY(tile.IsChecked());
        LeftClick(&tile);
        QVERIFY(!tile.IsChecked());
        QCOMPARE(spyLeft.count(), 2);

        // A right click checks the tile before its menu opens; dismissing keeps it checked.
        UiScript script;
        script.Then(Dismiss()).Start();
        RightClick(&tile);
        QVERIFY(script.Finished());
        QVERIFY(tile.IsChecked());
        // -1 stands for no entry chosen, which is what a dismissed menu must leave behind.
        QCOMPARE(tile.LastAction(), -1);
        const QImage image = tile.grab().toImage();
        QCOMPARE(image.pixelColor(0, 0), QColor(0, 176, 255));
        // A tile is 115 pixels a side and its outline runs from 0 to 113, so 113 is the last
        // coloured pixel and 114 lies just outside.
        QCOMPARE(image.pixelColor(113, 113), QColor(0, 176, 255));
        QVERIFY(image.pixelColor(114, 114) != QColor(0, 176, 255));
    }

    void uncheckedTileShowsNoMenu()
    {
        DfcAreaWidget tile;
        tile.SetService(Service());
        tile.SetInfo(ZoneRecord(4));
        Log().Clear();
        // A menu would block here until the script dismissed it.
        UiScript script;
        script.Then(Dismiss()).Start();
        // Called directly, without the mouse click that would tick the tile first. An unticked
        // tile asks for the subsystems but opens no menu, so the script is left waiting.
        tile.OnRightClicked();
        QVERIFY(!script.Finished());
        QCOMPARE(Log().Count("GetSubSystems"), 1);
        QCOMPARE(Log().Count("SetStatus"), 0);
    }

    void menuCommand_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("inAlarm");
        QTest::addColumn<int>("operation");   // -1: nothing sent
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("refused");

        // The operation is the number sent to the service and the action is the tile's own number
        // for the entry. They differ for most entries: disarm sends 2 but is action 3.
        QTest::newRow("arm") << "DefenceArm" << false << 1 << 1 << false;
        QTest::newRow("disarm") << "Disarm" << false << 2 << 3 << false;
        QTest::newRow("bypass") << "Bypass" << false << 3 << 4 << false;
        QTest::newRow("normal") << "Normal" << false << 7 << 5 << false;
        QTest::newRow("isolate") << "Isolate" << false << 8 << 6 << false;
        QTest::newRow("cancel alarm") << "CancelAlarm" << true << 6 << 7 << false;
        // The only refused entry. The choice is still remembered as action 6, but nothing is sent
        // and a note tells the user why.
        QTest::newRow("isolate in alarm") << "Isolate" << true << -1 << 6 << true;
    }

    void menuCommand()
    {
        QFETCH(QString, entry);
        QFETCH(bool, inAlarm);
        QFETCH(int, operation);
        QFETCH(int, action);
        QFETCH(bool, refused);

        DfcAreaWidget tile;
        tile.SetService(Service());
        tile.SetInfo(ZoneRecord(4));
        if (inAlarm)
            CAlarmEventTackle::GetInstance()->AddAlarm(Zone(4));
        // Cleared before the click, so that the subsystems asked for while the menu is built are
        // counted along with the command itself.
        Log().Clear();

        UiScript script;
        script.Then(Pick(entry)).Start();
        RightClick(&tile);
        QVERIFY(script.Finished());

        QCOMPARE(tile.LastAction(), action);
        QCOMPARE(Log().Calls("GetSubSystems").size(), 1);
        QCOMPARE(Log().Calls("GetSubSystems").front().listArgs, Args({"1052"}));
        const auto calls = Log().Calls("SetStatus");
        const QStringList notes = LmSingleton<LmMessageNotify>::Instance()->Texts();
        if (operation < 0) {
            QCOMPARE(calls.size(), 0);
        } else {
            QCOMPARE(calls.size(), 1);
            QCOMPARE(calls.front().listArgs, Args({"1052$3$0$4", "2", QString::number(operation), "0", "0"}));
        }
        if (refused)
            QCOMPARE(notes, QStringList{"Isolation is not allowed under the alarm state."});
        else
            QVERIFY(notes.isEmpty());
    }

    void menuOffersSubsystemsOrRemoval()
    {
        DfcAreaWidget tile;
        tile.SetService(Service());
        tile.SetInfo(ZoneRecord(4));
        QStringList top, sub;
        UiScript script;
        // Picking the last entry opens a second menu. The first dismissal closes that one, whose
        // entries go to sub, and the second closes the tile's own menu.
        script.Then(Pick("MoveToSystem", &top)).Then(Dismiss(&sub)).Then(Dismiss()).Start();
        RightClick(&tile);
        QVERIFY(script.Finished());
        QCOMPARE(top, (QStringList{"DefenceArm", "Disarm", "Bypass", "Normal", "Isolate", "CancelAlarm", "MoveToSystem"}));
        // "&" doubled so that it shows; markup is just text in a menu entry.
        QCOMPARE(sub, (QStringList{"Hall", "R&&D", "<img src=/etc/hostname>"}));

        DfcAreaWidget member;
        member.SetService(Service());
        member.SetInfo(ZoneRecord(1));
        // The tile goes by this flag when it picks its last menu entry: set, it offers the
        // removal; not set, the move.
        member.SetInSubSystem(true);
        QSignalSpy spyRemove(&member, SIGNAL(signalRemoveSystem()));
        QSignalSpy spyMove(&member, SIGNAL(signalMoveToSystem(QString)));
        Log().Clear();
        UiScript script2;
        script2.Then(Pick("RemoveSystem", &top)).Start();
        RightClick(&member);
        QVERIFY(script2.Finished());
        QCOMPARE(top, (QStringList{"DefenceArm", "Disarm", "Bypass", "Normal", "Isolate", "CancelAlarm", "RemoveSystem"}));
        QCOMPARE(spyRemove.count(), 1);
        QCOMPARE(spyMove.count(), 0);
        // The removal is only announced by a signal for others to carry out. The tile remembers it
        // as action 9 and sends no command of its own.
        QCOMPARE(member.LastAction(), 9);
        QCOMPARE(Log().Count("SetStatus"), 0);
    }

    void listStatesGoToFirstTileWithCode()
    {
        DfcAreaListWidget list;
        list.SetService(Service());
        QVector<ZoneInfo> zones{ZoneRecord(4), ZoneRecord(6), ZoneRecord(4)};
        // Must come before SetZones, because the tiles take their first icons while they are made.
        CAlarmEventTackle::GetInstance()->AddAlarm(Zone(6));
        list.SetZones(zones);
        QCOMPARE(list.DeviceId(), kHost);
        const auto tiles = list.Tiles();
        QCOMPARE(tiles.size(), 3);
        // Icons at creation: device state 18, and the alarm register for zone 6.
        QCOMPARE(tiles[0]->ShownIcon(), int(ICON_ZONE_DISARMED));
        QCOMPARE(tiles[1]->ShownIcon(), int(ICON_ZONE_ALARM));

        // Zone 4 is listed at rows 0 and 2. Only the first of them takes the state, and the second
        // keeps the disarmed icon it was made with.
        list.SetZoneState(Zone(4), 17, false);
        QCOMPARE(tiles[0]->ShownIcon(), int(ICON_ZONE_ARMED));
        QCOMPARE(tiles[2]->ShownIcon(), int(ICON_ZONE_DISARMED));

        // Zone 5 is not in the list, so its state must change no tile.
        list.SetZoneState(Zone(5), 34, false);
        for (DfcAreaWidget* pTile : tiles)
            QVERIFY(pTile->ShownIcon() != int(ICON_ZONE_ISOLATED));

        QVector<ZoneInfo> none;
        list.SetZones(none);
        QVERIFY(list.Tiles().isEmpty());
        QCOMPARE(list.findChildren<DfcAreaWidget*>().size(), 0);
        // An empty list carries no record to read a device from, so the list keeps the device it
        // had.
        QCOMPARE(list.DeviceId(), kHost);
    }

    void listSelectAllAndRestore()
    {
        DfcAreaListWidget list;
        list.SetService(Service());
        list.show();
        QVector<ZoneInfo> zones{ZoneRecord(4), ZoneRecord(5), ZoneRecord(6)};
        list.SetZones(zones);
        QCoreApplication::processEvents();
        for (DfcAreaWidget* pTile : list.Tiles())
            QVERIFY(pTile->isVisible());
        QSignalSpy spyRestore(&list, SIGNAL(signalRestoreStatus()));

        UiScript script;
        script.Then(Pick("Select all")).Start();
        RightClick(&list);
        QVERIFY(script.Finished());
        // The entry put in beforehand shows that the ticked zones are added to what the vector
        // holds. A caller that wants only the ticked zones has to clear it first, as this test
        // does later on.
        std::vector<std::string> checked{"kept"};
        list.GetCheckedZones(checked);
        QCOMPARE(checked, (std::vector<std::string>{"kept", Zone(4), Zone(5), Zone(6)}));

        UiScript script2;
        script2.Then(Pick("Cancel select all")).Start();
        RightClick(&list);
        QVERIFY(script2.Finished());
        checked.clear();
        list.GetCheckedZones(checked);
        QVERIFY(checked.empty());
        // Neither the two right clicks nor the menu choices may ask for a restore. Only a plain
        // left click on the list does.
        QCOMPARE(spyRestore.count(), 0);

        LeftClick(&list);
        QCOMPARE(spyRestore.count(), 1);
    }

    void moveCheckedZonesIntoSubsystem()
    {
        DfcAreaListWidget list;
        list.SetService(Service());
        QVector<ZoneInfo> zones{ZoneRecord(4), ZoneRecord(5), ZoneRecord(6)};
        list.SetZones(zones);
        const auto tiles = list.Tiles();
        LeftClick(tiles[0]);
        Log().Clear();

        // The right click on zone 6 checks it too; the entry shows "R&&D" and means "R&D".
        UiScript script;
        script.Then(Pick("MoveToSystem")).Then(Pick("R&&D")).Start();
        RightClick(tiles[2]);
        QVERIFY(script.Finished());

        const auto writes = Log().Calls("SetSubSystemInfo");
        QCOMPARE(writes.size(), 1);
        // Zone 3 was in the subsystem already and has to be sent along, since the call names all
        // its members. Zone 5 was never ticked and is missing.
        QCOMPARE(writes.front().listArgs, Args({"1052", "2", "1052$3$0$3,1052$3$0$4,1052$3$0$6"}));
        // Moved tiles stay listed and live until the device's answer rebuilds the list, so that
        // a refused move leaves them where they were.
        QCOMPARE(list.Tiles(), tiles);
        QCOMPARE(list.findChildren<DfcAreaWidget*>().size(), 3);

        // A moved tile now offers the removal instead.
        QStringList top;
        UiScript script2;
        script2.Then(Dismiss(&top)).Start();
        RightClick(tiles[2]);
        QVERIFY(script2.Finished());
        QVERIFY(top.contains("RemoveSystem"));
        QVERIFY(!top.contains("MoveToSystem"));

        // The move is carried out later than the call that asks for it, so the membership is read
        // only once the simulation has nothing left to do.
        QVERIFY(m_pSim->WaitForIdle());
        QCOMPARE(m_pSim->SubSystem(kHost, 2).listZones, (QList<int>{3, 4, 6}));
    }

    void moveToVanishedSubsystemWritesNothing()
    {
        DfcAreaListWidget list;
        list.SetService(Service());
        QVector<ZoneInfo> zones{ZoneRecord(4), ZoneRecord(5), ZoneRecord(6)};
        list.SetZones(zones);
        const auto tiles = list.Tiles();
        Log().Clear();

        // The subsystem is renamed while the menu is open.
        UiScript script;
        // The script acts between two menus: it opens the subsystem menu, changes the host behind
        // it, waits until the change is through, and then picks the old name, which the open menu
        // still offers.
        script.Then(Pick("MoveToSystem"))
            .Then([this]() {
                m_pSim->AlarmHost()->RenameSubSystem("1052", 2, "Other");
                return m_pSim->WaitForIdle();
            })
            .Then(Pick("R&&D"))
            .Start();
        RightClick(tiles[0]);
        QVERIFY(script.Finished());

        QCOMPARE(Log().Count("SetSubSystemInfo"), 0);
        QCOMPARE(list.Tiles(), tiles);
        // The move came to nothing, so the tile keeps its tick, and its next menu must still offer
        // the move, as a free zone's does.
        QVERIFY(tiles[0]->IsChecked());
        QCOMPARE(m_pSim->SubSystem(kHost, 2).listZones, (QList<int>{3}));

        QStringList top;
        UiScript script2;
        script2.Then(Dismiss(&top)).Start();
        RightClick(tiles[0]);
        QVERIFY(script2.Finished());
        QVERIFY(top.contains("MoveToSystem"));
    }

    void namesShowAsText()
    {
        DfcAreaWidget tile;
        tile.SetService(Service());
        tile.SetInfo(ZoneRecord(5, "<b>Hall</b> & <img src=/etc/hostname>"));
        QLabel* pName = tile.findChild<QLabel*>("labelDfcArea");
        QLabel* pIcon = tile.findChild<QLabel*>("iconlabel");
        QVERIFY(pName && pIcon);
        QCOMPARE(pName->textFormat(), Qt::PlainText);
        // The whole name is asked for because the label's own text may be cut short to fit the
        // tile.
        QCOMPARE(TileLook::WholeName(pName), QString("<b>Hall</b> & <img src=/etc/hostname>"));
        // The tool tip is markup that renders to exactly the name and its state.
        QTextDocument doc;
        doc.setHtml(pIcon->toolTip());
        QCOMPARE(doc.toPlainText(), QString("<b>Hall</b> & <img src=/etc/hostname>: normal"));
        // Qt guesses from a tool tip's text whether it is markup. Were this one taken for plain
        // text, the user would see the escaped characters themselves.
        QVERIFY(Qt::mightBeRichText(pIcon->toolTip()));
    }

    // A zone event finds its row by the zone's code, byte for byte, whichever index the grid
    // keeps: a table by number for one device's zones, a hash for rows of several devices or
    // numbers spread wide.
    // Rows far off screen ask the device nothing until something needs their icon; counted,
    // they are decided as a new tile would be, the device's alarm registered.
    void offScreenRowsAreCountedAsTheyAre()
    {
        AlarmSim::HostDef host = AlarmSim::Host(kHost, 1);
        host.listZones = AlarmSim::Zones(1, 600);
        // Index 598 is zone 599, which the device itself reports in alarm. Zone 600 is in alarm
        // only by the register, so the two last rows reach the same icon in different ways.
        host.listZones[598] = AlarmSim::Zone(599, "Gate", STATE_ALARM | STATE_ARM);
        AlarmSim::Simulation sim(AlarmSim::ScenarioBuilder("rows").Group(1, "Site").Add(host));
        CAlarmEventTackle::GetInstance()->AddAlarm(Zone(600));

        DfcAreaListWidget list;
        list.SetService(sim.DeviceFunction());
        list.resize(760, 587);
        list.show();
        QVector<ZoneInfo> zones;
        for (int i = 1; i <= 600; ++i)
            zones.append(ZoneRecord(i));
        sim.Log().Clear();
        list.SetZones(zones);
        QCoreApplication::processEvents();
        ZoneTileGrid* pGrid = list.Grid();
        QVERIFY(!pGrid->TileAt(598) && !pGrid->TileAt(599));
        const int nTiles = list.Tiles().size();
        QVERIFY(nTiles > 0 && nTiles < 200);
        // Only rows the screen reached (or reaches) asked the device.
        QVERIFY2(sim.Log().Count("GetState") < 2 * nTiles, qPrintable(QString::number(sim.Log().Count("GetState"))));
        // The device has the zone in alarm, but nothing has needed that row yet, so its state is
        // unread and the register does not know of it.
        QVERIFY(!InRegister(Zone(599)));

        QCOMPARE(pGrid->ZoneCount(), 600);
        // The count has to know every icon, so it decides the rows left open so far. That is what
        // registers zone 599.
        QCOMPARE(pGrid->AlarmCount(), 2);
        QVERIFY(InRegister(Zone(599)));
        QCOMPARE(pGrid->IconAt(598), int(ICON_ZONE_ALARM));
        QCOMPARE(pGrid->IconAt(599), int(ICON_ZONE_ALARM));
        QCOMPARE(pGrid->IconAt(597), int(ICON_ZONE_DISARMED));
        // Decided once: counting again asks nothing.
        const int nAsked = sim.Log().Count("GetState");
        QCOMPARE(pGrid->AlarmCount(), 2);
        QCOMPARE(sim.Log().Count("GetState"), nAsked);

        DfcAreaWidget* pTile = pGrid->ShowRow(598);
        QVERIFY(pTile);
        QCOMPARE(pTile->GetCode(), Zone(599));
        QCOMPARE(pTile->ShownIcon(), int(ICON_ZONE_ALARM));
        QCOMPARE(pGrid->AlarmCount(), 2);
    }

    // A row that has not been on screen takes its states as a tile would (through the list,
    // or as the panel hands them on, gathered); scrolled on screen, its tile shows the icon
    // and keeps the last state for its words.
    void offScreenRowShowsItsStatesWhenScrolledOn_data()
    {
        QTest::addColumn<QList<int>>("states");
        QTest::addColumn<bool>("gathered");
        QTest::addColumn<int>("icon");
        QTest::newRow("armed") << QList<int>{17} << false << int(ICON_ZONE_ARMED);
        QTest::newRow("armed, gathered") << QList<int>{17} << true << int(ICON_ZONE_ARMED);
        QTest::newRow("alarm sticks over disarmed") << QList<int>{9, 18} << false << int(ICON_ZONE_ALARM);
        QTest::newRow("alarm sticks, gathered") << QList<int>{9, 18} << true << int(ICON_ZONE_ALARM);
        // The register still holds the alarm from 9, yet -1 brings back the normal icon, and the
        // alarm count is then 0.
        QTest::newRow("none after alarm") << QList<int>{9, -1} << true << int(ICON_ZONE_NORMAL);
        QTest::newRow("bypassed, gathered") << QList<int>{34, 6} << true << int(ICON_ZONE_BYPASS);
    }
    void offScreenRowShowsItsStatesWhenScrolledOn()
    {
        QFETCH(QList<int>, states);
        QFETCH(bool, gathered);
        QFETCH(int, icon);
        DfcAreaListWidget list;
        list.SetService(Service());
        list.resize(760, 587);
        list.show();
        QVector<ZoneInfo> zones = ManyZones(600, 4);
        list.SetZones(zones);
        QCoreApplication::processEvents();
        ZoneTileGrid* pGrid = list.Grid();
        const int nRow = pGrid->Count() - 1;
        QVERIFY(!pGrid->TileAt(nRow));
        CAlarmEventTackle* pRegister = CAlarmEventTackle::GetInstance();
        for (int nState : states) {
            if (!gathered) {
                list.SetZoneState(Zone(4), nState, false);
                continue;
            }
            const DeviceEvent zone = DeviceEvent::OfZone(kHost, 4);
            const ZoneStateFacts facts = ZoneStateFacts::Gather(pGrid->AlarmHost(), pRegister, zone, nState, false);
            // Gather only reads the register, so the caller has to enter the alarm itself before
            // the next state is gathered. Without this the states 9 and 18 would end as disarmed
            // instead of alarm.
            if (facts.Registers())
                pRegister->AddNewAlarm(zone);
            pGrid->ShowState(pGrid->FindZone(zone), facts);
        }
        QCOMPARE(pGrid->IconAt(nRow), icon);
        // The last state is kept even where it does not decide the icon: after 9 and 18 the row
        // holds 18 under an alarm icon.
        QCOMPARE(pGrid->StateAt(nRow), states.back());

        DfcAreaWidget* pTile = pGrid->ShowRow(nRow);
        QVERIFY(pTile);
        QCOMPARE(pTile->GetCode(), Zone(4));
        QCOMPARE(pTile->ShownIcon(), icon);
        QCOMPARE(pTile->ZoneState(), states.back());
        // The count goes by the icons and not by the register: after 9 and -1 the zone is still
        // registered but is not counted.
        QCOMPARE(pGrid->AlarmCount(), icon == int(ICON_ZONE_ALARM) ? 1 : 0);
    }

    void findListedByCode_data()
    {
        QTest::addColumn<QString>("rows");   // device:zone, "-" for a row without a record
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("row");
        const QString one = "301:5 301:7 301:5 -";
        const QString two = "301:5 302:5 -";
        const QString wide = "301:5 301:900000";
        QTest::newRow("one device") << one << "301$3$0$7" << 1;
        QTest::newRow("one device, first of a number") << one << "301$3$0$5" << 0;
        QTest::newRow("one device, written otherwise") << one << "0301$3$0$5" << -1;
        QTest::newRow("one device, zone written otherwise") << one << "301$3$0$05" << -1;
        QTest::newRow("one device, other device") << one << "302$3$0$5" << -1;
        QTest::newRow("one device, not listed") << one << "301$3$0$6" << -1;
        QTest::newRow("one device, beyond the numbers") << one << "301$3$0$9999" << -1;
        // A row without a record has the empty code, so an empty text finds it, here at index 3.
        // In the wide list there is no such row and the same text finds nothing.
        QTest::newRow("one device, no record") << one << "" << 3;
        QTest::newRow("one device, host code") << one << "301" << -1;
        QTest::newRow("two devices") << two << "302$3$0$5" << 1;
        QTest::newRow("two devices, written otherwise") << two << "302$3$0$5 " << -1;
        QTest::newRow("two devices, no record") << two << "" << 2;
        QTest::newRow("wide numbers") << wide << "301$3$0$900000" << 1;
        QTest::newRow("wide numbers, not listed") << wide << "301$3$0$900001" << -1;
        QTest::newRow("wide numbers, no record row") << wide << "" << -1;
    }
    void findListedByCode()
    {
        QFETCH(QString, rows);
        QFETCH(QString, code);
        QFETCH(int, row);
        QWidget host;
        ZoneTileGrid grid(&host, 0, 15, 10, QMargins(), {});
        std::vector<ZoneInfo> vecInfos;
        const QStringList listRows = rows.split(' ');
        // The grid is given the address of each record. Room for all of them is reserved first,
        // because a vector that grew on push_back would move its records and leave the grid with
        // dead pointers.
        vecInfos.reserve(static_cast<size_t>(listRows.size()));
        for (const QString& strRow : listRows) {
            if (strRow == "-") {
                // The text passed along with a missing record does not serve as the row's code:
                // the row is found by the empty text.
                grid.Append(nullptr, "301$3$0$1", false);
                continue;
            }
            ZoneInfo info;
            info.nDeviceId = strRow.section(':', 0, 0).toLongLong();
            info.nZoneNo = strRow.section(':', 1, 1).toInt();
            vecInfos.push_back(info);
            grid.Append(&vecInfos.back(), std::string(), false);
        }
        // Called once all rows are in, and before the first search.
        grid.Finish();
        QCOMPARE(grid.FindListed(code.toStdString()), row);
        // Emptied, the grid finds nothing.
        grid.Clear();
        QCOMPARE(grid.FindListed(code.toStdString()), -1);
    }
};

QTEST_MAIN(ZoneTilesTest)
#include "tst_ZoneTiles.moc"
