// Menus and dialogs left open while their list is rebuilt under them (a device event, another
// console's change, a filter, a reload): they act on what they were opened for, or on nothing.
#include <algorithm>
#include <QtTest>

#include "TilesTestUtil.h"
#include "LmGUI/LmMessageNotify.h"
#include "alarms/CAlarmEventTackle.h"
#include "tiles/DfcAreaListWidget.h"
#include "tiles/DfcAreaWidget.h"
#include "tiles/SubSystemList.h"
#include "tiles/SubSystemWidget.h"
#include "tiles/SystemAreaListWidget.h"
#include "tiles/SystemAreaWidget.h"

using namespace AlarmHostUI;
using namespace TilesTest;
using DeviceFuncLogical::SubSystemInfo;

namespace {

// Compared word for word with the notes, so it has to change together with the text the widgets
// show.
const QString kGone = "What the menu was opened for is no longer shown; nothing was done.";

// The channel id is kept apart from the zone number, 9002 for zone 2, so that a mix-up of the two
// would show in the calls.
ZoneInfo ZoneRecord(int nZone)
{
    ZoneInfo info;
    info.nChannelId = 9000 + nZone;
    info.nDeviceId = kHost;
    info.strName = "Zone " + std::to_string(nZone);
    info.nZoneNo = nZone;
    return info;
}

QVector<ZoneInfo> Records(std::initializer_list<int> zones)
{
    QVector<ZoneInfo> vec;
    for (int nZone : zones)
        vec.append(ZoneRecord(nZone));
    return vec;
}

// Picks the entry of the open menu, or does nothing once the menu has been closed.
UiScript::Step PickIfOpen(const QString& strText)
{
    // With no menu open the step counts as done without a click, so the script can finish. A test
    // that uses it has to prove by the calls and notes what really happened.
    return [strText]() {
        if (!qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            return true;
        return Pick(strText)();
    };
}

UiScript::Step TypeNewNameIfOpen(const QString& strName)
{
    // The rename dialog is a modal window and not a popup, hence the other question to
    // QApplication. The name is captured by value because the step runs long after this function
    // has returned.
    return [strName]() {
        if (!QApplication::activeModalWidget())
            return true;
        return TypeNewName(strName)();
    };
}

// Turns a plain action into a step that is done after one run. The lambdas passed in capture the
// test's locals by reference, so those locals have to outlive the script.
UiScript::Step Do(std::function<void()> fn)
{
    return [fn]() {
        fn();
        return true;
    };
}

// Finds a tile by the code it shows and not by its place, which shifts when a list is rebuilt.
// Gives nullptr when no tile shows the code.
template <class T>
T* TileShowing(const QList<T*>& list, const std::string& strCode)
{
    for (T* pTile : list) {
        if (pTile->GetCode() == strCode)
            return pTile;
    }
    return nullptr;
}

} // namespace

// The tests share one pattern: fill a list, clear the log, queue the steps in a UiScript, then
// right-click. The steps run while the menu is open, so the rebuild happens under it. Afterwards
// the logged calls and the notes tell whether the entry acted on its own target or on nothing.
class MenuTargetsTest : public QObject, protected SimHostFixture
{
    Q_OBJECT

    QStringList Notes() const { return LmSingleton<LmMessageNotify>::Instance()->Texts(); }
    // Compares the id inside the record, not the map key. erase returns the next iterator, so the
    // loop goes on without touching the removed entry.
    std::map<int, SubSystemInfo> SubSystemsWithout(int nSubSystem)
    {
        std::map<int, SubSystemInfo> map = HostSubSystems();
        for (auto it = map.begin(); it != map.end();)
            it = it->second.nSubSystemId == nSubSystem ? map.erase(it) : std::next(it);
        return map;
    }
    // The argument lists of the calls logged under this name since the last Log().Clear(), so a
    // test clears the log once its own setup is done.
    QList<QStringList> Calls(const QString& strOp)
    {
        QList<QStringList> list;
        for (const auto& call : Log().Calls(strOp))
            list.append(call.listArgs);
        return list;
    }

private slots:
    void initTestCase() { RegisterAlarmHostMetaTypes(); }
    void init()
    {
        // Each data row starts with a fresh simulated host. The alarms and the notes live in
        // singletons that outlast a row, so they are emptied by hand.
        m_pSim.reset(new AlarmSim::Simulation(HostScenario()));
        CAlarmEventTackle::GetInstance()->ClearAlarms();
        LmSingleton<LmMessageNotify>::Instance()->Clear();
    }
    void cleanup() { m_pSim.reset(); }

    // A zone tile's menu, its list rebuilt while it is open.
    void zoneMenu_data()
    {
        QTest::addColumn<bool>("keepZone");   // the rebuilt list still lists the zone
        QTest::newRow("1 list rebuilt without an earlier zone") << true;
        QTest::newRow("1 list rebuilt without the zone") << false;
    }
    void zoneMenu()
    {
        QFETCH(bool, keepZone);
        DfcAreaListWidget list;
        list.SetService(Service());
        QVector<ZoneInfo> zones = Records({1, 2, 3, 4, 5});
        list.SetZones(zones);
        DfcAreaWidget* pTile = TileShowing(list.Tiles(), Zone(2));
        QVERIFY(pTile);
        Log().Clear();

        // The second record is zone 3 in both rebuilt lists, where it was zone 2 before. A menu
        // that remembered only the place of its tile would therefore act on 1052$3$0$3.
        QVector<ZoneInfo> rebuilt = keepZone ? Records({2, 3, 4, 5}) : Records({1, 3, 4, 5});
        UiScript script;
        // When the zone is kept, the menu has to be still open, so Pick is used and not the
        // forgiving PickIfOpen. The tile pointer is not used after the rebuild, which may have
        // replaced the tile.
        script.Then(Do([&]() { list.SetZones(rebuilt); })).Then(keepZone ? Pick("DefenceArm") : PickIfOpen("DefenceArm"));
        RightClick(pTile);
        // A menu closed under the script leaves its last step to the event loop here.
        QTRY_VERIFY(script.Finished());

        if (keepZone) {
            QCOMPARE(Calls("SetStatus"), (QList<QStringList>{{"1052$3$0$2", "2", "1", "0", "0"}}));
            QVERIFY(Notes().isEmpty());
        } else {
            QCOMPARE(Calls("SetStatus"), QList<QStringList>());
            QCOMPARE(Notes(), QStringList{kGone});
        }
    }

    // A zone tile's menu in the area of subsystem 1 "Hall" (zones 1, 2).
    void areaZoneMenu_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("shownNext");   // 1: Hall again, without zone 1; 2: "R&D" instead
        QTest::newRow("2 zone taken out, arm") << "DefenceArm" << 1;
        QTest::newRow("2 zone taken out, cancel alarm") << "CancelAlarm" << 1;
        QTest::newRow("2 zone taken out, removal") << "RemoveSystem" << 1;
        QTest::newRow("2 area replaced, removal") << "RemoveSystem" << 2;
    }
    void areaZoneMenu()
    {
        QFETCH(QString, entry);
        QFETCH(int, shownNext);
        SystemAreaListWidget container;
        container.SetService(Service());
        QVector<ZoneInfo> zones = Records({1, 2, 3, 4, 5, 6});
        std::map<int, SubSystemInfo> map = HostSubSystems();
        container.ShowSubSystem("1052", 1, zones, map);
        DfcAreaWidget* pTile = TileShowing(container.Areas().front()->ZoneTiles(), Zone(1));
        QVERIFY(pTile);
        // The alarm is on zone 2, which stays in Hall, and not on zone 1, for which the menu is
        // opened.
        CAlarmEventTackle::GetInstance()->AddAlarm(Zone(2));
        Log().Clear();

        UiScript script;
        script.Then(Do([&]() {
                  if (shownNext == 1) {
                      std::vector<std::string> vecLeft{Zone(2)};
                      m_pSim->AlarmHost()->SetSubSystemInfo("1052", 1, &vecLeft);
                      // The device has to finish taking zone 1 out before HostSubSystems is read,
                      // or the map could still list it.
                      QVERIFY(m_pSim->WaitForIdle());
                  }
                  map = HostSubSystems();
                  container.ShowSubSystem("1052", shownNext, zones, map);
                  // Drops the SetSubSystemInfo that this step sent itself; left in the log, it
                  // would be taken for a call made by the menu.
                  Log().Clear();
              }))
            .Then(PickIfOpen(entry));
        RightClick(pTile);
        QTRY_VERIFY(script.Finished());

        QCOMPARE(Calls("SetStatus"), QList<QStringList>());
        QCOMPARE(Calls("SetSubSystemInfo"), QList<QStringList>());
        QCOMPARE(Notes(), QStringList{kGone});
        QVERIFY(!QApplication::activePopupWidget());
    }

    // The menu and the rename dialog of subsystem 2 "R&D" in the list of subsystems 1 to 3.
    void subSystemMenu_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("dropped");   // the subsystem the rebuilt list leaves out
        QTest::addColumn<QString>("op");
        QTest::addColumn<QStringList>("args");   // empty: nothing sent
        QTest::newRow("3 list rebuilt without an earlier one, arm")
            << "DefenceArm" << 1 << "SubSystemOp" << QStringList{"1052", "2", "1"};
        QTest::newRow("3 list rebuilt without an earlier one, rename")
            << "Rename" << 1 << "RenameSubSystem" << QStringList{"1052", "2", "Garage"};
        QTest::newRow("3 list rebuilt without it, arm") << "DefenceArm" << 2 << "SubSystemOp" << QStringList();
        QTest::newRow("3 list rebuilt without it, rename") << "Rename" << 2 << "RenameSubSystem" << QStringList();
    }
    void subSystemMenu()
    {
        QFETCH(QString, entry);
        QFETCH(int, dropped);
        QFETCH(QString, op);
        QFETCH(QStringList, args);
        SubSystemList list;
        list.SetService(Service());
        // With 1 dropped the list is 2, 3, and with 2 dropped it is 1, 3. The second place, where
        // the menu was opened, then belongs to subsystem 3 in both cases, so a call naming "3"
        // would mean the place was followed and not the id.
        list.SetSubSystems("1052", 0, HostSubSystems());
        SubSystemWidget* pTile = list.Tiles().at(1);
        QCOMPARE(pTile->GetSubSystemId(), 2);
        Log().Clear();

        const auto rebuild = [&]() { list.SetSubSystems("1052", 0, SubSystemsWithout(dropped)); };
        UiScript script;
        // Renaming has two stages, and the list is rebuilt in the second, while the dialog waits
        // for the name. For the other entry it is rebuilt while the menu itself is open.
        if (entry == "Rename")
            script.Then(Pick("Rename")).Then(Do(rebuild)).Then(TypeNewNameIfOpen("Garage"));
        else
            script.Then(Do(rebuild)).Then(PickIfOpen(entry));
        RightClick(pTile);
        QTRY_VERIFY(script.Finished());

        if (args.isEmpty()) {
            QCOMPARE(Calls(op), QList<QStringList>());
            QCOMPARE(Notes(), QStringList{kGone});
        } else {
            // This also catches a menu or dialog that closed too early: the forgiving steps would
            // finish without a word, but the expected call would be missing.
            QCOMPARE(Calls(op), QList<QStringList>{args});
            QVERIFY(Notes().isEmpty());
        }
        QVERIFY(!QApplication::activeModalWidget());
    }

    // "Select all" of an area, the area then showing another subsystem or the same one again.
    void selectAll_data()
    {
        QTest::addColumn<int>("shownNext");
        QTest::addColumn<int>("ticked");
        // R&D takes the place of Hall, so none of its zones may be ticked by a menu opened for
        // Hall. In the other row Hall comes back with zones 1 and 2, and both are ticked.
        QTest::newRow("4 area replaced") << 2 << 0;
        QTest::newRow("4 area shown again") << 1 << 2;
    }
    void selectAll()
    {
        QFETCH(int, shownNext);
        QFETCH(int, ticked);
        SystemAreaListWidget container;
        container.SetService(Service());
        QVector<ZoneInfo> zones = Records({1, 2, 3, 4, 5, 6});
        std::map<int, SubSystemInfo> map = HostSubSystems();
        container.ShowSubSystem("1052", 1, zones, map);
        SystemAreaWidget* pArea = container.Areas().front();

        UiScript script;
        script.Then(Do([&]() { container.ShowSubSystem("1052", shownNext, zones, map); }))
            .Then(PickIfOpen("Select all"));
        RightClick(pArea);
        QTRY_VERIFY(script.Finished());

        std::vector<std::string> vecChecked;
        container.GetCheckedZones(vecChecked);
        QCOMPARE(int(vecChecked.size()), ticked);
        // The note belongs to the refused case only; a menu that still found its area ticks the
        // zones and says nothing.
        QCOMPARE(Notes(), ticked == 0 ? QStringList{kGone} : QStringList());
    }

    // Ticked zones 4 and 5 moved into "R&D" twice, the device taking the first move before its
    // answer has come back.
    void moveInFlightNotSentAgain()
    {
        DfcAreaListWidget list;
        list.SetService(Service());
        QVector<ZoneInfo> zones = Records({4, 5, 6});
        list.SetZones(zones);
        // Both zones are ticked, so a move started from either tile takes the two along. That is
        // why the second round, started from zone 5, would repeat the first write in full.
        LeftClick(TileShowing(list.Tiles(), Zone(4)));
        LeftClick(TileShowing(list.Tiles(), Zone(5)));
        Log().Clear();

        for (int nZone : {4, 5}) {
            UiScript script;
            // A single ampersand in a Qt menu text marks a shortcut letter, so the entry for "R&D"
            // carries two.
            script.Then(Pick("MoveToSystem")).Then(Pick("R&&D"));
            RightClick(TileShowing(list.Tiles(), Zone(nZone)));
            QVERIFY(script.Finished());
            // Lets the device apply the first move before the second round begins. The list itself
            // has not been told of the answer yet, as MoveAnswered is called only further down.
            QVERIFY(m_pSim->WaitForIdle());
        }

        const QList<QStringList> writes = Calls("SetSubSystemInfo");
        // One write for two rounds: zone 3, which R&D already had, followed by 4 and 5.
        QCOMPARE(writes, (QList<QStringList>{{"1052", "2", "1052$3$0$3,1052$3$0$4,1052$3$0$5"}}));
        QCOMPARE(m_pSim->SubSystem(kHost, 2).listZones, (QList<int>{3, 4, 5}));

        // Once the answer is in, a zone moved again goes in one more write, listed once.
        list.MoveAnswered("1052", 2);
        LeftClick(TileShowing(list.Tiles(), Zone(6)));
        UiScript script;
        script.Then(Pick("MoveToSystem")).Then(Pick("R&&D"));
        RightClick(TileShowing(list.Tiles(), Zone(6)));
        QVERIFY(script.Finished());
        const QList<QStringList> after = Calls("SetSubSystemInfo");
        // The log was not cleared after the first part, so two means the earlier write and exactly
        // one new one.
        QCOMPARE(after.size(), 2);
        QCOMPARE(after.back(), (QStringList{"1052", "2", "1052$3$0$3,1052$3$0$4,1052$3$0$5,1052$3$0$6"}));
    }
};

QTEST_MAIN(MenuTargetsTest)
#include "tst_MenuTargets.moc"
