/*
 * Checks the container that shows one subsystem's zones as tiles, from building and replacing the
 * area to selecting, removing and disabling its zones. ShownArea bundles the container with the
 * records it is given, and tests either let it show a subsystem at once or change the records
 * first. Expected results are read from the tiles, from the log of service calls and from the
 * simulation's observer count. The log is cleared just before the step whose calls are counted.
 */
#include <map>
#include <memory>
#include <utility>
#include <QLabel>
#include <QtTest>

#include "TilesTestUtil.h"
#include "alarms/CAlarmEventTackle.h"
#include "icons/AlarmHostIconManager.h"
#include "tiles/DfcAreaWidget.h"
#include "tiles/SubSystemWidget.h"
#include "tiles/SystemAreaListWidget.h"
#include "tiles/SystemAreaWidget.h"
#include "tiles/ZoneTileGrid.h"

using namespace AlarmHostUI;
using namespace TilesTest;
using DeviceFuncLogical::SubSystemInfo;

namespace {

// Records for zones 1 to 6 only, with zone 3, for example, as channel 9003. Any other zone in a
// subsystem's list is one without a record.
QVector<ZoneInfo> HostZones()
{
    QVector<ZoneInfo> zones;
    for (int nZone : {1, 2, 3, 4, 5, 6}) {
        ZoneInfo info;
        info.nChannelId = 9000 + nZone;
        info.nDeviceId = kHost;
        info.strName = "Zone " + std::to_string(nZone);
        info.nZoneNo = nZone;
        zones.append(info);
    }
    return zones;
}

// Keeps the order of the tiles, and a tile without a record contributes an empty string, so
// positions can be compared too.
std::vector<std::string> Codes(const QList<DfcAreaWidget*>& tiles)
{
    std::vector<std::string> codes;
    for (DfcAreaWidget* pTile : tiles)
        codes.push_back(pTile->GetCode());
    return codes;
}

// A subsystem container on the simulated service with the host's records; it shows nSubSystem
// at once unless that is 0.
struct ShownArea
{
    // The map is taken by value and moved in, so a test can change f.map without touching the
    // caller's records. The zones are filled by their member initializer before this body runs.
    ShownArea(DeviceFuncLogical::IDeviceFunctionManager* pService, std::map<int, SubSystemInfo> mapSubSystems,
              int nSubSystem = 1)
        : map(std::move(mapSubSystems))
    {
        container.SetService(pService);
        if (nSubSystem != 0)
            container.ShowSubSystem("1052", nSubSystem, zones, map);
    }
    // Needs a shown area: front() on an empty list is undefined, so do not call it before
    // ShowSubSystem or after an unknown subsystem.
    SystemAreaWidget* Area() const { return container.Areas().front(); }
    QList<DfcAreaWidget*> Tiles() const { return Area()->ZoneTiles(); }

    // Members are destroyed in reverse order, so the container goes first, while the map and the
    // zones still exist.
    std::map<int, SubSystemInfo> map;
    QVector<ZoneInfo> zones = HostZones();
    SystemAreaListWidget container;
};

} // namespace

class SystemAreasTest : public QObject, protected SimHostFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterAlarmHostMetaTypes(); }
    void init()
    {
        AlarmSim::Scenario scenario = HostScenario();
        // Subsystem 1 lists zone 1 twice.
        scenario.listHosts[0].listSubSystems[0].listZones = {1, 2, 4, 1, 5};
        m_pSim.reset(new AlarmSim::Simulation(scenario));
        // This object is a singleton and outlives the simulation, so alarms of one test would
        // otherwise reach the next.
        CAlarmEventTackle::GetInstance()->ClearAlarms();
    }
    void cleanup() { m_pSim.reset(); }

    void showsOneSubsystemsZones()
    {
        ShownArea f(Service(), HostSubSystems(), 0);
        SystemAreaListWidget& container = f.container;
        // The order is deliberately unsorted, since the tiles must follow the list. Zone 77 has no
        // record.
        f.map[2].vecZones = {Zone(5), Zone(3), Zone(77), Zone(4)};
        container.show();
        Log().Clear();
        container.ShowSubSystem("1052", 2, f.zones, f.map);
        // Showing the same subsystem twice must replace the area, not add a second one.
        container.ShowSubSystem("1052", 2, f.zones, f.map);

        QCOMPARE(container.Areas().size(), 1);
        QCOMPARE(container.findChildren<SystemAreaWidget*>().size(), 1);
        SystemAreaWidget* pArea = f.Area();
        const auto tiles = f.Tiles();
        QCOMPARE(Codes(tiles), (std::vector<std::string>{Zone(5), Zone(3), "", Zone(4)}));
        QCOMPARE(tiles[0]->findChild<QLabel*>("labelDfcArea")->text(), QString("Zone 5"));
        // A zone without a record: "TextLabel", no code, icon from the device's answer.
        QCOMPARE(tiles[2]->findChild<QLabel*>("labelDfcArea")->text(), QString("TextLabel"));
        bool bAsked = false;
        // The other zones may be asked as well, so the log is searched for zone 77 instead of
        // being compared as a whole.
        for (const auto& call : Log().Calls("GetState"))
            bAsked = bAsked || call.listArgs == QStringList{"1052$3$0$77"};
        QVERIFY(bAsked);
        QCOMPARE(tiles[1]->ShownIcon(), int(ICON_ZONE_DISARMED));

        // The subsystem's own tile is there for its host and number only, never seen.
        SubSystemWidget* pTile = pArea->SubSystemTile();
        QVERIFY(pTile);
        QCOMPARE(pTile->GetSubSystemId(), 2);
        QCOMPARE(pTile->GetHostText(), std::string("1052"));
        QVERIFY(!pTile->isVisible());
        QCoreApplication::processEvents();
        for (DfcAreaWidget* pZone : tiles)
            QVERIFY(pZone->isVisible());
        // Only the shown area's subsystem tile is attached.
        QCOMPARE(m_pSim->ObserverCount(), 1);

        // A tile inside the area offers the removal.
        QStringList top;
        UiScript script;
        script.Then(Dismiss(&top)).Start();
        RightClick(tiles[0]);
        QVERIFY(script.Finished());
        QVERIFY(top.contains("RemoveSystem"));
        QVERIFY(!top.contains("MoveToSystem"));
    }

    void areaShownAgainMakesNoTilePerZone()
    {
        ShownArea f(Service(), HostSubSystems(), 0);
        // 600 zones on top of the 5 entries the subsystem already has make 605, far more than a
        // window of 600 pixels can show.
        for (int nZone = 101; nZone <= 700; ++nZone)
            f.map[1].vecZones.push_back(Zone(nZone));
        f.container.resize(800, 600);
        f.container.show();
        f.container.ShowSubSystem("1052", 1, f.zones, f.map);
        ZoneTileGrid* pGrid = f.Area()->Grid();
        // Tiles are made as they are needed, so TileAt is checked for null first and the event
        // loop is given time to run.
        QTRY_VERIFY(pGrid->TileAt(0) && pGrid->TileAt(0)->isVisible());
        QTRY_VERIFY(f.Area()->height() > 2000);
        const int nFirst = pGrid->TilesMade();
        QVERIFY(nFirst < 200);

        // Off screen in between, as when the operator goes back to the host: the area keeps
        // the height of its 600 zones, of which the window shows a screenful all the same.
        f.container.hide();
        f.container.ShowSubSystem("1052", 1, f.zones, f.map);
        f.container.show();
        QTRY_VERIFY(pGrid->TileAt(0) && pGrid->TileAt(0)->isVisible());
        QCOMPARE(pGrid->Count(), int(f.map[1].vecZones.size()));
        // TilesMade keeps counting, so the second showing is the difference. With 80 tiles at
        // first, a total of 160 would fail, because as many would have been made again.
        QVERIFY2(pGrid->TilesMade() - nFirst < nFirst, qPrintable(QString::number(pGrid->TilesMade() - nFirst)));
    }

    void unknownSubsystemLeavesContainerEmpty()
    {
        ShownArea f(Service(), HostSubSystems());
        SystemAreaListWidget& container = f.container;
        QCOMPARE(container.Areas().size(), 1);
        // The area shown before must go even though there is nothing to put in its place, and its
        // observer with it.
        container.ShowSubSystem("1052", 42, f.zones, f.map);
        QVERIFY(container.Areas().isEmpty());
        QCOMPARE(container.findChildren<SystemAreaWidget*>().size(), 0);
        QCOMPARE(m_pSim->ObserverCount(), 0);
    }

    // Zones 2 and 4 are checked by clicks and zone 1 is the tile under the menu. Removing the
    // three from {1, 2, 4, 1, 5} leaves {5}, sent in a single write.
    void removalIsOneWrite()
    {
        ShownArea f(Service(), HostSubSystems());
        const auto tiles = f.Tiles();
        QCOMPARE(Codes(tiles), (std::vector<std::string>{Zone(1), Zone(2), Zone(4), Zone(1), Zone(5)}));
        LeftClick(tiles[1]);
        LeftClick(tiles[2]);
        Log().Clear();

        UiScript script;
        script.Then(Pick("RemoveSystem")).Start();
        RightClick(tiles[0]);
        QVERIFY(script.Finished());

        const auto writes = Log().Calls("SetSubSystemInfo");
        QCOMPARE(writes.size(), 1);
        // Zone 1 goes with both its entries; zone 5 stays.
        QCOMPARE(writes.front().listArgs, (QStringList{"1052", "1", "1052$3$0$5"}));
        QCOMPARE(Log().Calls("GetSubSystemInfo").size(), 1);
        // Compares pointers: the removal itself does not rebuild the tiles.
        QCOMPARE(f.Tiles(), tiles);
    }

    // With the device deleted there is no record to work out the remaining zones from. The command
    // must stop after the failed read, or it would write a list based on nothing.
    void removalWithoutRecordWritesNothing()
    {
        ShownArea f(Service(), HostSubSystems());
        const auto tiles = f.Tiles();
        m_pSim->DeleteDevice(kHost);
        // The deletion has to be finished before the log is cleared and the menu is used.
        QVERIFY(m_pSim->WaitForIdle());
        Log().Clear();

        UiScript script;
        script.Then(Pick("RemoveSystem")).Start();
        RightClick(tiles[0]);
        QVERIFY(script.Finished());
        QCOMPARE(Log().Count("GetSubSystemInfo"), 1);
        QCOMPARE(Log().Count("SetSubSystemInfo"), 0);
    }

    void zoneStatesAndSelection()
    {
        ShownArea f(Service(), HostSubSystems());
        SystemAreaListWidget& container = f.container;
        SystemAreaWidget* pArea = f.Area();
        const auto tiles = f.Tiles();

        Log().Clear();
        container.SetZoneState(Zone(3), ZONE_ISOLATED_DISARMED, false);   // not in subsystem 1
        // The record is read to find out whether the zone belongs to the subsystem, so even a
        // foreign zone costs one read.
        QCOMPARE(Log().Count("GetSubSystemInfo"), 1);
        for (DfcAreaWidget* pTile : tiles)
            QVERIFY(pTile->ShownIcon() != int(ICON_ZONE_ISOLATED));

        container.SetZoneState(Zone(1), ZONE_ISOLATED_DISARMED, false);
        QCOMPARE(Log().Count("GetSubSystemInfo"), 2);
        QCOMPARE(tiles[0]->ShownIcon(), int(ICON_ZONE_ISOLATED));
        QVERIFY(tiles[3]->ShownIcon() != int(ICON_ZONE_ISOLATED));   // only the first with the code

        UiScript script;
        script.Then(Pick("Select all")).Start();
        RightClick(pArea);
        QVERIFY(script.Finished());
        std::vector<std::string> checked{"kept"};
        container.GetCheckedZones(checked);
        // The codes are appended after "kept", one for each checked tile, so zone 1 appears twice.
        QCOMPARE(checked, (std::vector<std::string>{"kept", Zone(1), Zone(2), Zone(4), Zone(1), Zone(5)}));

        UiScript script2;
        script2.Then(Pick("Cancel select all")).Start();
        RightClick(pArea);
        QVERIFY(script2.Finished());
        checked.clear();
        container.GetCheckedZones(checked);
        QVERIFY(checked.empty());
    }

    // Qt disables children along with their parent and enables them again with it, so the zone
    // tile is checked in both directions.
    void disablingGreysOutAreas()
    {
        ShownArea f(Service(), HostSubSystems());
        SystemAreaListWidget& container = f.container;
        SystemAreaWidget* pArea = f.Area();
        container.SetAreasDisabled(true);
        QVERIFY(!pArea->isEnabled());
        QVERIFY(!pArea->ZoneTiles().front()->isEnabled());
        container.SetAreasDisabled(false);
        QVERIFY(pArea->isEnabled());
        QVERIFY(pArea->ZoneTiles().front()->isEnabled());
    }
};

QTEST_MAIN(SystemAreasTest)
#include "tst_SystemAreas.moc"
