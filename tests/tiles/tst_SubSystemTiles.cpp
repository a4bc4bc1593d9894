/*
 * Runs subsystem tiles, alone and inside their list, against a simulated alarm host and checks
 * what they show and which service calls they make. A tile or list is given the service first,
 * then the host code and records. Tests that count calls clear the log after this setup, so that
 * only the step under test is counted. Menus are answered by a script, and names, tool tips and
 * icons are read back from the widgets. The device side is reached through m_pSim, whose events
 * come either directly or by way of the service's own thread.
 */
#include <memory>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextDocument>
#include <QtTest>

#include "TilesTestUtil.h"
#include "dialogs/RenameSubsystemDlg.h"
#include "icons/AlarmHostIconManager.h"
#include "tiles/SubSystemList.h"
#include "tiles/SubSystemWidget.h"
#include "tiles/TileLook.h"

using namespace AlarmHostUI;
using namespace TilesTest;
using DeviceFuncLogical::IAlarmHostObserver;
using DeviceFuncLogical::SubSystemInfo;

namespace {

// The whole name: the label shows it elided when it is too wide.
QString NameOf(SubSystemWidget* pTile)
{
    return TileLook::WholeName(pTile->findChild<QLabel*>("m_labelName"));
}

// The tool tip is markup, so it is rendered in a document and read back as plain text. Characters
// escaped in the tip come back as the operator sees them, which allows a comparison with the raw
// name.
QString ShownToolTip(SubSystemWidget* pTile)
{
    QTextDocument doc;
    doc.setHtml(pTile->findChild<QLabel*>("labelSystem")->toolTip());
    return doc.toPlainText();
}

// What the tool tip says of a tile named strName in its present state.
QString TipFor(SubSystemWidget* pTile, const QString& strName)
{
    // The words follow the icon shown at the moment of the call, so this must be called after the
    // last state change.
    return strName + QStringLiteral(": ") + TileLook::SubSystemWords(pTile->ShownIcon());
}

} // namespace

// QObject has to stay the first base class, because moc requires it there under multiple
// inheritance.
class SubSystemTilesTest : public QObject, protected SimHostFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterAlarmHostMetaTypes(); }
    // Qt Test calls this before each test function and each data row, so a rename or a refusal set
    // in one row cannot reach the next.
    void init() { m_pSim.reset(new AlarmSim::Simulation(HostScenario())); }
    // Runs after the test function has returned, when its local tiles and lists are already
    // destroyed, so the simulation outlives them.
    void cleanup() { m_pSim.reset(); }

    void stateTable_data()
    {
        QTest::addColumn<bool>("activated");
        QTest::addColumn<int>("firstZone");   // 0: no zones; 99: a zone the device does not know
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("icon");

        // 0x048 contains 0x040, which alone shows armed in a row below; here the alarm has to win.
        QTest::newRow("alarm with arm") << true << 11 << 0x048 << int(ICON_SUBSYSTEM_ALARM);
        QTest::newRow("part armed") << true << 11 << 0x100 << int(ICON_SUBSYSTEM_PART_ARMED);
        QTest::newRow("4 normal") << true << 11 << 4 << int(ICON_SUBSYSTEM_NORMAL);
        QTest::newRow("16 normal") << true << 11 << 0x010 << int(ICON_SUBSYSTEM_NORMAL);
        // 0x041 is 0x040 plus 1, and each of these alone shows armed. Testing single bits would
        // therefore fail this row.
        QTest::newRow("combination normal") << true << 11 << 0x041 << int(ICON_SUBSYSTEM_NORMAL);
        // Zone 14 would give disarmed if the state were 0, so armed can only come from the state
        // itself. The disarmed rows use zone 11, which would give armed, for the same reason.
        QTest::newRow("1 armed") << true << 14 << 1 << int(ICON_SUBSYSTEM_ARMED);
        QTest::newRow("0x040 armed") << true << 14 << 0x040 << int(ICON_SUBSYSTEM_ARMED);
        QTest::newRow("2 disarmed") << true << 11 << 2 << int(ICON_SUBSYSTEM_DISARMED);
        QTest::newRow("0x080 disarmed") << true << 11 << 0x080 << int(ICON_SUBSYSTEM_DISARMED);
        // State 0 follows the first zone: odd armed, even disarmed, negative odd the candidate.
        QTest::newRow("0, zone 1") << true << 11 << 0 << int(ICON_SUBSYSTEM_ARMED);
        QTest::newRow("0, zone 17") << true << 12 << 0 << int(ICON_SUBSYSTEM_ARMED);
        QTest::newRow("0, zone 0") << true << 13 << 0 << int(ICON_SUBSYSTEM_DISARMED);
        QTest::newRow("0, zone 2") << true << 14 << 0 << int(ICON_SUBSYSTEM_DISARMED);
        QTest::newRow("0, zone 18") << true << 15 << 0 << int(ICON_SUBSYSTEM_DISARMED);
        // Odd and negative: in C++ -1 % 2 is -1, not 1, so a check for remainder 1 does not take
        // it as armed.
        QTest::newRow("0, zone -1") << true << 99 << 0 << int(ICON_SUBSYSTEM_NORMAL);
        QTest::newRow("inactive armed") << false << 11 << 1 << int(ICON_SUBSYSTEM_INACTIVE);
        QTest::newRow("inactive 0") << false << 11 << 0 << int(ICON_SUBSYSTEM_INACTIVE);
        // Without zones even state 1, armed in the row for zone 14, shows the normal icon.
        QTest::newRow("no zones armed") << true << 0 << 1 << int(ICON_SUBSYSTEM_NORMAL);
        QTest::newRow("no zones 0") << true << 0 << 0 << int(ICON_SUBSYSTEM_NORMAL);
    }

    void stateTable()
    {
        QFETCH(bool, activated);
        QFETCH(int, firstZone);
        QFETCH(int, state);
        QFETCH(int, icon);

        SubSystemInfo info;
        info.nSubSystemId = 7;
        info.strName = "Test";
        info.bActivated = activated;
        // The second zone is there to show that only the first one is asked: the read count below
        // would be 2 if both were.
        if (firstZone)
            info.vecZones = {Zone(firstZone), Zone(1)};
        SubSystemWidget tile;
        tile.SetService(Service());
        tile.SetInfo("1052", info);
        // SetInfo reads the subsystem's state itself when it is activated, so the log is cleared
        // after it.
        Log().Clear();

        tile.SetState(state);
        QCOMPARE(tile.ShownIcon(), icon);
        const auto reads = Log().Calls("GetState");
        // The zone is read only when all three hold: the state is 0, the subsystem is activated
        // and it has a zone. Any other row must be decided without a zone read.
        if (state == 0 && activated && firstZone) {
            QCOMPARE(reads.size(), 1);
            QCOMPARE(reads.front().listArgs, QStringList{QString::fromStdString(Zone(firstZone))});
        } else {
            QCOMPARE(reads.size(), 0);
        }
    }

    // Giving a tile its record makes one state read when the subsystem is activated and none when
    // it is not. Subsystem 1 covers the first case and subsystem 3 the second.
    void setInfoReadsStateOfActivatedOnly()
    {
        const auto map = HostSubSystems();
        SubSystemWidget hall;
        hall.SetService(Service());
        Log().Clear();
        hall.SetInfo("1052", map.at(1));
        QCOMPARE(Log().Calls("GetSubSystemState").size(), 1);
        QCOMPARE(Log().Calls("GetSubSystemState").front().listArgs, (QStringList{"1052", "1"}));
        QCOMPARE(hall.ShownIcon(), int(ICON_SUBSYSTEM_ARMED));
        QCOMPARE(NameOf(&hall), QString("Hall"));
        QCOMPARE(hall.GetHostText(), std::string("1052"));
        QCOMPARE(hall.GetSubSystemId(), 1);

        SubSystemWidget attic;
        attic.SetService(Service());
        Log().Clear();
        attic.SetInfo("1052", map.at(3));
        QCOMPARE(Log().Count("GetSubSystemState"), 0);
        QCOMPARE(attic.ShownIcon(), int(ICON_SUBSYSTEM_INACTIVE));
    }

    void clicksSelect()
    {
        SubSystemWidget tile;
        tile.SetService(Service());
        tile.SetInfo("1052", HostSubSystems().at(3));
        // The signal is named by a string, so a wrong signature is found only at run time, not by
        // the compiler.
        QSignalSpy spy(&tile, SIGNAL(signalSystemLeftClicked(bool)));
        LeftClick(&tile);
        QVERIFY(tile.IsChecked());
        LeftClick(&tile);
        QVERIFY(!tile.IsChecked());
        QCOMPARE(spy.count(), 2);
        // After this first click the tile was checked but the argument is false, so the signal
        // does not carry the selection.
        QCOMPARE(spy.at(0).at(0).toBool(), false);   // the tile's activated flag

        UiScript script;
        // The script is started before the click because the menu is opened and answered while
        // RightClick is still running; Finished() is checked straight after it.
        script.Then(Dismiss()).Start();
        RightClick(&tile);
        QVERIFY(script.Finished());
        // The tile was unchecked before the right click. Opening the menu selects it, and
        // dismissing the menu does not undo that.
        QVERIFY(tile.IsChecked());
        // Checks the painted corner pixel, so a selection that is stored but not drawn fails as
        // well.
        QCOMPARE(tile.grab().toImage().pixelColor(0, 0), QColor(0, 176, 255));
    }

    void menuCommand_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("operation");
        QTest::newRow("arm") << "DefenceArm" << 1;
        QTest::newRow("disarm") << "Disarm" << 2;
    }

    void menuCommand()
    {
        QFETCH(QString, entry);
        QFETCH(int, operation);

        SubSystemList list;
        list.SetService(Service());
        list.SetSubSystems("1052", 0, HostSubSystems());
        for (SubSystemWidget* pTile : list.Tiles())
            pTile->SetChecked(true);
        Log().Clear();

        QStringList shown;
        UiScript script;
        script.Then(Pick(entry, &shown)).Start();
        // Index 1 is the second tile, which is subsystem 2; hence the "2" in the expected
        // arguments.
        RightClick(list.Tiles().at(1));
        QVERIFY(script.Finished());
        QCOMPARE(shown, (QStringList{"DefenceArm", "Disarm", "Rename"}));
        // Only the tile's own subsystem, whatever else is selected.
        const auto calls = Log().Calls("SubSystemOp");
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.front().listArgs, (QStringList{"1052", "2", QString::number(operation)}));
    }

    void rename_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("accepted") << false;
        QTest::newRow("refused") << true;
    }

    // Follows a rename from the menu to the device and back. The menu only sends the request; the
    // tile takes the new name when the device's result is applied to the list, and keeps the old
    // one if that result is a refusal.
    void rename()
    {
        QFETCH(bool, refused);
        EventCatcher catcher;
        m_pSim->AlarmHost()->AttachObserver(&catcher);
        m_pSim->SetRefused(kHost, AlarmSim::OP_RENAME_SUBSYSTEM, refused);

        SubSystemList list;
        list.SetService(Service());
        list.SetSubSystems("1052", 0, HostSubSystems());
        SubSystemWidget* pTile = list.Tiles().at(1);
        Log().Clear();

        QString strOffered;
        UiScript script;
        script.Then(Pick("Rename")).Then(TypeNewName("Garage", &strOffered)).Start();
        RightClick(pTile);
        QVERIFY(script.Finished());
        // The dialog must offer the name with its plain ampersand, not in the escaped form the
        // tool tip needs.
        QCOMPARE(strOffered, QString("R&D"));
        const auto calls = Log().Calls("RenameSubSystem");
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.front().listArgs, (QStringList{"1052", "2", "Garage"}));
        QCOMPARE(NameOf(pTile), QString("R&D"));   // until the device confirms

        // The panel's part: the device's result goes to the list.
        QVERIFY(m_pSim->WaitForIdle());
        // The catcher lives on the stack while the simulation lasts until cleanup(), so it must
        // not stay attached.
        m_pSim->AlarmHost()->DetachObserver(&catcher);
        const auto events = catcher.Events();
        auto it = std::find_if(events.begin(), events.end(), [](const IAlarmHostObserver::Param& p) {
            return p.nKind == DeviceFuncLogical::EVT_CHANGE_SYSTEM_NAME;
        });
        // Stops the test here if no result came, before the iterator is dereferenced.
        QVERIFY(it != events.end());
        QCOMPARE(it->nArg1 != 0, refused);
        // The second argument is true for a refusal: a non-zero nArg1 means that the device did
        // not take the name.
        list.ApplySubSystemName(it->nArg2, it->nArg1 != 0);
        QCOMPARE(NameOf(pTile), refused ? QString("R&D") : QString("Garage"));
        QCOMPARE(ShownToolTip(pTile), TipFor(pTile, refused ? QString("R&D") : QString("Garage")));
        // The result carries the subsystem's number, so the neighbouring tile keeps its name.
        QCOMPARE(NameOf(list.Tiles().at(0)), QString("Hall"));
    }

    void filter_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QList<int>>("laidOut");
        QTest::newRow("all") << 0 << QList<int>{1, 2, 3};
        QTest::newRow("not activated") << 1 << QList<int>{2, 3};
        QTest::newRow("activated") << 2 << QList<int>{1};
        // A filter value outside 0 to 2 lays out nothing rather than falling back to all.
        QTest::newRow("unknown") << 5 << QList<int>{};
    }

    void filter()
    {
        QFETCH(int, filter);
        QFETCH(QList<int>, laidOut);

        auto map = HostSubSystems();
        // Now only subsystem 1 is activated, so filter 2 gives {1} and filter 1 gives {2, 3}.
        map[2].bActivated = false;   // one activated subsystem of three
        SubSystemList list;
        list.SetService(Service());
        list.resize(760, 587);
        // isVisible() is true only when the parents are shown too, so the list has to be on
        // screen.
        list.show();
        list.SetSubSystems("1052", filter, map);
        // The filter decides what is laid out, not which tiles exist: all three are made even when
        // none is shown.
        QCOMPARE(list.Tiles().size(), 3);

        QLayout* pLayout = list.findChild<QWidget*>("wgtSubSystemlist")->layout();
        QList<int> listLaidOut;
        // Relies on the layout holding nothing but tiles, since widget() is null for a spacer and
        // the cast is unchecked.
        for (int i = 0; i < pLayout->count(); ++i)
            listLaidOut.append(static_cast<SubSystemWidget*>(pLayout->itemAt(i)->widget())->GetSubSystemId());
        QCOMPARE(listLaidOut, laidOut);
        QCoreApplication::processEvents();
        for (SubSystemWidget* pTile : list.Tiles())
            QCOMPARE(pTile->isVisible(), laidOut.contains(pTile->GetSubSystemId()));

        UiScript script;
        script.Then(Pick("Select all")).Start();
        RightClick(&list);
        QVERIFY(script.Finished());
        // The 9 shows that the numbers are appended to what the vector holds. Tiles hidden by the
        // filter are selected too, so the result is 9, 1, 2, 3 in every row.
        std::vector<int> checked{9};
        list.GetCheckedSubSystems(checked);
        QCOMPARE(checked, (std::vector<int>{9, 1, 2, 3}));

        UiScript script2;
        script2.Then(Pick("Cancel select all")).Start();
        RightClick(&list);
        QVERIFY(script2.Finished());
        checked.clear();
        list.GetCheckedSubSystems(checked);
        QVERIFY(checked.empty());
    }

    void clearLeavesNoTileNorObserver()
    {
        SubSystemList list;
        list.SetService(Service());
        QCOMPARE(m_pSim->ObserverCount(), 0);
        list.SetSubSystems("1052", 2, HostSubSystems());
        // One observer for each tile, although filter 2 hides the one that is not activated.
        QCOMPARE(m_pSim->ObserverCount(), 3);
        list.SetSubSystems("1052", 1, HostSubSystems());
        list.SetSubSystems("1052", 0, HostSubSystems());
        // Setting the subsystems again replaces the tiles; without detaching the old ones the
        // count would now be 9.
        QCOMPARE(m_pSim->ObserverCount(), 3);
        QCOMPARE(list.findChildren<SubSystemWidget*>().size(), 3);

        list.Clear();
        QVERIFY(list.Tiles().isEmpty());
        // No events are processed in between, so tiles merely marked with deleteLater() would
        // still be found here.
        QCOMPARE(list.findChildren<SubSystemWidget*>().size(), 0);
        QCOMPARE(m_pSim->ObserverCount(), 0);
    }

    void listForwardsStateActivationAndClicks()
    {
        SubSystemList list;
        list.SetService(Service());
        list.SetService(nullptr);   // keeps the service it has
        list.SetSubSystems("1052", 0, HostSubSystems());
        const auto tiles = list.Tiles();
        QSignalSpy spy(&list, SIGNAL(signalSystemClicked(bool)));

        // The state comes first and the subsystem number second; both are integers, so the
        // compiler does not notice a swap.
        list.SetSubSystemState(0x100, 2);
        QCOMPARE(tiles[1]->ShownIcon(), int(ICON_SUBSYSTEM_PART_ARMED));
        QCOMPARE(tiles[0]->ShownIcon(), int(ICON_SUBSYSTEM_ARMED));
        // No tile has number 42, so the alarm state must be dropped and not shown on some other
        // tile.
        list.SetSubSystemState(0x048, 42);
        for (SubSystemWidget* pTile : tiles)
            QVERIFY(pTile->ShownIcon() != int(ICON_SUBSYSTEM_ALARM));

        list.SetSubSystemActivated(2, false);
        QCOMPARE(tiles[1]->ShownIcon(), int(ICON_SUBSYSTEM_INACTIVE));
        Log().Clear();
        // Activating again reads the state from the device: the part-armed 0x100 set above is
        // forgotten and the device's disarmed state shows.
        list.SetSubSystemActivated(2, true);
        QCOMPARE(Log().Calls("GetSubSystemState").size(), 1);
        QCOMPARE(tiles[1]->ShownIcon(), int(ICON_SUBSYSTEM_DISARMED));

        LeftClick(tiles[0]);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
    }

    // The tile reads its record again only if the kind is one of the first three and both the host
    // code and the number in arg2 are its own. The other rows each break one of these conditions
    // or more.
    void zoneRefreshOnlyFromOwnEvents_data()
    {
        QTest::addColumn<uint>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("arg2");
        QTest::addColumn<bool>("refreshed");

        QTest::newRow("own update") << uint(DeviceFuncLogical::EVT_UPDATE_SUBSYSTEM) << "1052" << 2 << true;
        QTest::newRow("own enable") << uint(DeviceFuncLogical::EVT_ENABLE_SUBSYSTEM) << "1052" << 2 << true;
        QTest::newRow("own state") << uint(DeviceFuncLogical::EVT_CHANGE_SYSTEM_STATUS) << "1052" << 2 << true;
        QTest::newRow("other subsystem") << uint(DeviceFuncLogical::EVT_UPDATE_SUBSYSTEM) << "1052" << 3 << false;
        QTest::newRow("other host") << uint(DeviceFuncLogical::EVT_UPDATE_SUBSYSTEM) << "1053" << 2 << false;
        QTest::newRow("subsystem command") << uint(DeviceFuncLogical::EVT_SET_SYSTEM_STATUS) << "1052" << 2 << false;
        QTest::newRow("host state") << uint(DeviceFuncLogical::EVT_CHANGE_STATUS) << "1052" << 2 << false;
        QTest::newRow("zone state") << uint(DeviceFuncLogical::EVT_CHANGE_STATUS) << "1052$3$0$3" << 2 << false;
    }

    void zoneRefreshOnlyFromOwnEvents()
    {
        QFETCH(uint, kind);
        QFETCH(QString, code);
        QFETCH(int, arg2);
        QFETCH(bool, refreshed);

        // The tile believes its first zone is zone 11 (armed); the device says zone 3 (disarmed).
        SubSystemInfo info = HostSubSystems().at(2);
        info.vecZones = {Zone(11)};
        SubSystemWidget tile;
        tile.SetService(Service());
        tile.SetInfo("1052", info);
        Log().Clear();

        IAlarmHostObserver::Param event;
        event.nKind = kind;
        event.strCode = code.toStdString();
        event.nArg2 = arg2;
        // Inject delivers the event before it returns, so the read can be counted without running
        // the event loop.
        m_pSim->Inject(event);

        const auto reads = Log().Calls("GetSubSystemInfo");
        QCOMPARE(reads.size(), refreshed ? 1 : 0);
        if (refreshed)
            QCOMPARE(reads.front().listArgs, (QStringList{"1052", "2"}));
        // State 0 makes the tile ask its first zone, which reveals the list it holds: zone 11 if
        // not refreshed, zone 3 if refreshed.
        tile.SetState(0);
        QCOMPARE(tile.ShownIcon(), refreshed ? int(ICON_SUBSYSTEM_DISARMED) : int(ICON_SUBSYSTEM_ARMED));
    }

    void eventsFromServiceThreadAreQueued()
    {
        SubSystemWidget tile;
        tile.SetService(Service());
        tile.SetInfo("1052", HostSubSystems().at(2));
        Log().Clear();

        // A storm of zone events costs the tile nothing.
        for (int i = 0; i < 500; ++i) {
            // 1 + i % 6 runs through zones 1 to 6 again and again; i = 7, for example, gives zone
            // 2.
            IAlarmHostObserver::Param zone;
            zone.nKind = DeviceFuncLogical::EVT_CHANGE_STATUS;
            zone.strCode = Zone(1 + i % 6);
            zone.nArg1 = 17;
            m_pSim->Post(zone);
        }
        // Its own subsystem's zones change on the device: it learns of it on the GUI thread.
        std::vector<std::string> vecNone;
        m_pSim->AlarmHost()->SetSubSystemInfo("1052", 2, &vecNone);
        QVERIFY(m_pSim->WaitForIdle());
        // The device is idle but this thread's event loop has not run yet, so the tile's read must
        // still be waiting. A read made on the service's thread would already be counted.
        QCOMPARE(Log().Count("GetSubSystemInfo"), 0);
        QTRY_COMPARE(Log().Count("GetSubSystemInfo"), 1);
        // Gives a second, superfluous read the chance to happen before the calls are counted.
        QCoreApplication::processEvents();
        QCOMPARE(Log().Calls().size(), 2);   // the write and the one read
        tile.SetState(0);
        QCOMPARE(tile.ShownIcon(), int(ICON_SUBSYSTEM_NORMAL));   // no zones any more
    }

    // Subsystem 3 has markup for a name. The label is set to plain text, whereas the tool tip is
    // rich text and must have the name escaped.
    void namesShowAsText()
    {
        SubSystemList list;
        list.SetService(Service());
        list.SetSubSystems("1052", 0, HostSubSystems());
        SubSystemWidget* pTile = list.Tiles().at(2);
        QLabel* pName = pTile->findChild<QLabel*>("m_labelName");
        QCOMPARE(pName->textFormat(), Qt::PlainText);
        QCOMPARE(NameOf(pTile), QString("<img src=/etc/hostname>"));
        QCOMPARE(ShownToolTip(pTile), TipFor(pTile, QString("<img src=/etc/hostname>")));
        // If Qt did not take the tip for rich text, it would show the escapes literally.
        QVERIFY(Qt::mightBeRichText(pTile->findChild<QLabel*>("labelSystem")->toolTip()));
    }
};

// Creates the application object and runs the slots. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(SubSystemTilesTest)
#include "tst_SubSystemTiles.moc"
