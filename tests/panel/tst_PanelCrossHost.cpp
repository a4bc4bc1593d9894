// Several hosts on one page: what one host's events, results and stray answers may change, and
// where the operator's commands go.
#include <QElapsedTimer>
#include <QLabel>
#include <QtTest>
#include "LmGUI/LmWaitDialog.h"
#include "PanelFixture.h"
#include "icons/AlarmHostIconManager.h"
#include "tiles/ZoneTileGrid.h"

using namespace PanelTest;
using namespace AlarmHostUI;

namespace {

// A and B share subsystem numbers and names; L's subsystem data comes late; W's id is wider
// than 32 bits and cut to int would read as N's.
const int64_t kA = 301;
const int64_t kB = 302;
const int64_t kL = 303;
const int64_t kN = 101;
// 4294967397 is 4294967296 (2^32) plus 101, so its low 32 bits are exactly kN.
const int64_t kW = 4294967397LL;

// Zones listed in no subsystem are the free ones, and the tests lean on them: A has 4 and 5, B has
// 4, L has 2 once its subsystem data is there, and N and W have their one zone each.
AlarmSim::Scenario CrossHostScenario()
{
    AlarmSim::Scenario scenario;
    scenario.strName = "cross-host";
    AlarmSim::GroupDef site;
    site.llId = 1;
    site.strName = "Site";
    scenario.listGroups = {site};

    AlarmSim::HostDef a = Host(kA, 1, "PX1101");
    a.strName = "Alpha";
    // Zones 4 and 5 stay out of every subsystem below, so they appear as free zone tiles that can
    // be ticked, put in alarm or moved.
    a.listZones = {Zone(1, "A door"), Zone(2, "A hall"), Zone(3, "A lab"), Zone(4, "A yard"), Zone(5, "A gate")};
    // Subsystem 3 lists zone 9, which the registry does not know.
    a.listSubSystems = {SubSystem(1, "Ground", {1, 2}), SubSystem(2, "Ground", {3}), SubSystem(3, "Ghost", {9, 1})};

    AlarmSim::HostDef b = Host(kB, 1, "PX1101");
    b.strName = "Bravo";
    // Zone 4 is free here as it is on A, so an event or a kept tick matched by zone number without
    // the host would land on the other host's tile.
    b.listZones = {Zone(1, "B door"), Zone(2, "B hall"), Zone(4, "B yard")};
    b.listSubSystems = {SubSystem(1, "Ground", {1}), SubSystem(2, "Upper", {2})};

    AlarmSim::HostDef l = Host(kL, 1, "PX1101");
    l.strName = "Late";
    // Zone 2 is outside "Slow". Both zones count as free while no subsystem data is held for L.
    l.listZones = {Zone(1, "L1"), Zone(2, "L2")};
    l.listSubSystems = {SubSystem(1, "Slow", {1})};

    AlarmSim::HostDef n = Host(kN, 1, "PX1101");
    n.strName = "Narrow";
    n.listZones = {Zone(1, "N1")};
    AlarmSim::HostDef w = Host(kW, 1, "PX1101");
    w.strName = "Wide";
    w.listZones = {Zone(1, "W1")};

    scenario.listHosts = {a, b, l, n, w};
    return scenario;
}

// Everything of host A that the operator sees or commands, as comparable lines.
QStringList View(const Fixture& f)
{
    QStringList lines;
    lines << QString("current %1/%2").arg(f.panel->CurrentHostId()).arg(f.panel->CurrentSubSystem());
    for (DfcAreaWidget* pTile : f.ZoneList()->Tiles()) {
        lines << QString("zone %1 %2 icon %3 %4")
                     .arg(QString::fromStdString(pTile->GetCode()),
                          pTile->findChild<QLabel*>("labelDfcArea")->text())
                     .arg(pTile->ShownIcon())
                     .arg(pTile->IsChecked() ? "ticked" : "-");
    }
    // The host text is part of the line, so a tile with the right number and name but owned by
    // another host counts as a difference.
    for (SubSystemWidget* pTile : f.SubSystems()->Tiles()) {
        lines << QString("subsystem %1/%2 %3 icon %4 %5")
                     .arg(QString::fromStdString(pTile->GetHostText()))
                     .arg(pTile->GetSubSystemId())
                     .arg(pTile->findChild<QLabel*>("m_labelName")->text())
                     .arg(pTile->ShownIcon())
                     .arg(pTile->isVisibleTo(f.SubSystems()) ? "shown" : "hidden");
    }
    // These are the panel's own records rather than the tiles, so a wrong write shows up even if
    // nothing was redrawn.
    for (const auto& entry : f.panel->SubSystems()) {
        QStringList zones;
        for (const std::string& strCode : entry.second.vecZones)
            zones << QString::fromStdString(strCode);
        lines << QString("held %1 %2 %3 %4")
                     .arg(entry.first)
                     .arg(QString::fromStdString(entry.second.strName), zones.join(','))
                     .arg(entry.second.bActivated ? "active" : "inactive");
    }
    for (const ZoneInfo& zone : f.panel->Zones())
        lines << QString("held zone %1").arg(QString::fromStdString(Code(zone.nDeviceId, zone.nZoneNo)));
    lines << "free " + f.FreeZoneCodes().join(',');
    // The register is shared by all hosts, so another host's alarm may rightly appear in it. The
    // "$" in the prefix "301$" keeps out ids that merely begin with 301, such as "3010$3$0$1".
    for (const std::string& strCode : CAlarmEventTackle::GetInstance()->GetAlarmList()) {
        if (QString::fromStdString(strCode).startsWith(QString("%1$").arg(kA)))
            lines << "alarm " + QString::fromStdString(strCode);
    }
    for (const char* pName : {"btnDFCNow", "btnSystemNow", "btnIsolation"})
        lines << QString("%1 %2").arg(pName).arg(f.Button(pName)->isEnabled() ? "on" : "off");
    lines << QString("zones pane %1").arg(f.ZoneList()->isEnabled() ? "on" : "off");
    for (int nSubSystem : {1, 2, 3}) {
        // A missing node gives an invalid index and so a null item, reported as "none" instead of
        // being dereferenced. The icon's cache key stands in for its picture: copies of one QIcon
        // share it, a different icon does not.
        QStandardItem* pNode = f.TreeModel()->itemFromIndex(f.SubSystemIndex(kA, nSubSystem));
        lines << QString("node %1 %2 %3")
                     .arg(nSubSystem)
                     .arg(pNode ? pNode->text() : QString("none"))
                     .arg(pNode ? QString::number(pNode->icon().cacheKey()) : QString());
    }
    return lines;
}

// Uses a real click instead of SetChecked, so a tile that refuses to be picked gets the chance to
// do so.
void Tick(DfcAreaWidget* pTile)
{
    QTest::mouseClick(pTile, Qt::LeftButton);
}

// Picks the entry at this position of the open (sub)menu.
UiScript::Step PickAt(int nIndex)
{
    // Entries are chosen by position because their texts may repeat. Separators count as actions
    // too. The size test keeps at(nIndex) in range: index 1 needs at least two actions, otherwise
    // the step reports false and touches nothing.
    return [nIndex]() {
        QMenu* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!pMenu || pMenu->actions().size() <= nIndex)
            return false;
        pMenu->setActiveAction(pMenu->actions().at(nIndex));
        QTest::keyClick(pMenu, Qt::Key_Return);
        return true;
    };
}

} // namespace

// Every test builds its own Fixture from the same scenario, opens hosts in a chosen order, and
// then compares the panel's state or the calls logged by the simulator. Opening order matters: the
// host opened last is the shown one, while those opened before it keep their subsystem nodes in
// the tree.
class TestPanelCrossHost : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, when the test's local Fixture
    // is already destroyed. Without it, alarms registered in the singleton by one test would still
    // be listed in the next.
    void cleanup() { CAlarmEventTackle::ReleaseInstance(); }
    void otherHostLeavesShownHost_data();
    void otherHostLeavesShownHost();
    void offlineShownHostStaysOffline();
    void strayDataReadyDoesNotEndNextWait();
    void waitEndsOnlyForWaitedHost();
    void notReadyAnswerHoldsNothing();
    void deletedHostLosesSubSystemNodes();
    void unreadableHostNodeChangesNothing_data();
    void unreadableHostNodeChangesNothing();
    void moveGoesToSubSystemNumber();
    void unrecordedZonesCannotBeCommanded();
    void wideIdsNameTheirOwnHost();
    void refusedMoveLeavesZoneLive();
    void unknownSubSystemStateIsNotAlarm();
    void renameConfirmedAfterRebuild();
    void deletionEndsItsHostsWait();
    void keptTilesCarryNothingToTheNextHost();
    void rowsLetGoBeforeTheRecordsChange();
};

// Each row is one event, with a to d handed to MakeEvent unchanged. The numbers are picked to
// exist on A as well, so a handler that ignores the host part of the code would visibly alter A.
void TestPanelCrossHost::otherHostLeavesShownHost_data()
{
    QTest::addColumn<uint>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<bool>("d");
    using E = DeviceFuncLogical::AlarmHostEvent_e;
    const QString strB = QString::number(kB);
    const QString strA = QString::number(kA);
    QTest::newRow("B zone alarm") << uint(E::EVT_CHANGE_STATUS) << strB + "$3$0$1" << 9 << 0 << 0 << false;
    // When this arrives, A's zone 4 is in alarm, so matching on the number 4 alone would replace
    // A's alarm icon.
    QTest::newRow("B zone of A's number armed") << uint(E::EVT_CHANGE_STATUS) << strB + "$3$0$4" << 17 << 0 << 0 << false;
    QTest::newRow("B offline") << uint(E::EVT_CHANGE_STATUS) << strB << 0 << 1 << 0 << false;
    QTest::newRow("B host cancel alarm") << uint(E::EVT_SET_HOST_STATUS) << strB << 0 << 6 << 1 << false;
    // This row and the next concern the shown host itself: a cancel that failed must leave A's
    // alarm on zone 4 as it was.
    QTest::newRow("A host cancel alarm failed") << uint(E::EVT_SET_HOST_STATUS) << strA << -2 << 6 << 1 << false;
    QTest::newRow("A zone cancel alarm failed") << uint(E::EVT_SET_HOST_STATUS) << strA + "$3$0$4" << -2 << 6 << 2 << false;
    // In the EVT_SET_HOST_STATUS rows c is 1 with a host code and 2 with a zone code, the same
    // numbers SetStatus logs as its second argument.
    QTest::newRow("B zone result") << uint(E::EVT_SET_HOST_STATUS) << strB + "$3$0$1" << 0 << 1 << 2 << false;
    // A's zone 4 is the one in alarm, so taking B's successful cancel for A's would clear it.
    QTest::newRow("B zone cancel alarm") << uint(E::EVT_SET_HOST_STATUS) << strB + "$3$0$4" << 0 << 6 << 2 << false;
    // The code names the host alone and the subsystem number travels in b. Subsystems 1 and 2
    // exist on both hosts, so the number does not tell them apart.
    QTest::newRow("B subsystem armed") << uint(E::EVT_CHANGE_SYSTEM_STATUS) << strB << 0x040 << 1 << 0 << true;
    QTest::newRow("B subsystem alarm") << uint(E::EVT_CHANGE_SYSTEM_STATUS) << strB << 0x008 << 2 << 0 << true;
    QTest::newRow("B rename answer") << uint(E::EVT_CHANGE_SYSTEM_NAME) << strB << 0 << 1 << 0 << false;
    QTest::newRow("B deactivated") << uint(E::EVT_ENABLE_SUBSYSTEM) << strB << 0 << 1 << 0 << false;
    QTest::newRow("B zones moved") << uint(E::EVT_UPDATE_SUBSYSTEM) << strB << 0 << 1 << 0 << false;
    QTest::newRow("B move refused") << uint(E::EVT_UPDATE_SUBSYSTEM) << strB << -1 << 1 << 0 << false;
    QTest::newRow("B subsystem arm result") << uint(E::EVT_SET_SYSTEM_STATUS) << strB << 0 << 1 << 1 << false;
    QTest::newRow("B data ready, no wait") << uint(E::EVT_TIME_OUT) << strB << 0 << 0 << 0 << false;
    // The right host, but nobody is waiting: the report must neither rebuild A's view nor leave
    // the wait flag set.
    QTest::newRow("A data ready, no wait") << uint(E::EVT_TIME_OUT) << strA << 0 << 0 << 0 << false;
    QTest::newRow("B host information") << uint(E::EVT_GET_HOST_INFO) << strB << 0 << 0 << 0 << false;
    QTest::newRow("B deleted") << uint(E::EVT_DELETE_DEVICE) << strB << 0 << 0 << 0 << false;
}

void TestPanelCrossHost::otherHostLeavesShownHost()
{
    QFETCH(uint, kind);
    QFETCH(QString, code);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(bool, d);
    Fixture f(CrossHostScenario());
    // False for the "B offline" row alone, as the zone rows of the same kind carry a longer code
    // such as "302$3$0$1". The simulator then agrees with the offline event injected later.
    f.sim->SetOnline(kB, kind != uint(DeviceFuncLogical::EVT_CHANGE_STATUS) || code != QString::number(kB));
    // B is opened first so that it has been loaded and has nodes in the tree; A, opened second, is
    // the host on show.
    f.Open(kB);
    f.Open(kA);
    QVERIFY(f.sim->WaitForIdle());
    // A zone of A in alarm, one ticked, one subsystem ticked.
    f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_CHANGE_STATUS, Code(kA, 4), 9, 0));
    Tick(f.ZoneTile(Code(kA, 5)));
    f.SubSystemTile(1)->SetChecked(true);
    // Updates still queued from the setup must be done before the snapshot, or they would look
    // like effects of the injected event.
    QCoreApplication::processEvents();
    const QStringList before = View(f);

    f.sim->Inject(MakeEvent(kind, code.toStdString(), a, b, c, d));
    QCoreApplication::processEvents();
    QCOMPARE(View(f), before);
    QVERIFY(!f.panel->IsWaitFlagSet());

    // The next commands go to what A's tiles show.
    QVERIFY(f.sim->WaitForIdle());
    // Calls made while opening the hosts are dropped, so the counts below cover the three clicks
    // and nothing else.
    f.sim->Log().Clear();
    QTest::mouseClick(f.Button("btnDFCNow"), Qt::LeftButton);
    QTest::mouseClick(f.Button("btnSystemNow"), Qt::LeftButton);
    QTest::mouseClick(f.Button("btnIsolation"), Qt::LeftButton);
    const auto set = f.sim->Log().Calls("SetStatus");
    // Zone 5 is commanded twice, so its tick outlives the first button. Zone 4 is in alarm but not
    // ticked and gets no command. The subsystem button goes through SubSystemOp and does not add
    // to this count.
    QCOMPARE(set.size(), 2);
    QCOMPARE(set.at(0).listArgs, QStringList({"301$3$0$5", "2", "1", "0", "0"}));
    QCOMPARE(set.at(1).listArgs, QStringList({"301$3$0$5", "2", "8", "0", "0"}));
    const auto ops = f.sim->Log().Calls("SubSystemOp");
    QCOMPARE(ops.size(), 1);
    QCOMPARE(ops.front().listArgs, QStringList({"301", "1", "1"}));
}

void TestPanelCrossHost::offlineShownHostStaysOffline()
{
    Fixture f(CrossHostScenario());
    f.Open(kA);
    f.sim->SetOnline(kA, false);
    QVERIFY(f.sim->WaitForIdle());
    QCoreApplication::processEvents();
    f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_CHANGE_STATUS, Text(kA), 0, 1));
    QVERIFY(!f.Button("btnDFCNow")->isEnabled());
    // The same kind of event as A's offline report, now with 1 in place of 0 and naming B. If the
    // panel did not compare the host, the buttons and zone list of the offline A would be enabled.
    f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_CHANGE_STATUS, Text(kB), 1, 1));
    QVERIFY(!f.Button("btnDFCNow")->isEnabled());
    QVERIFY(!f.ZoneList()->isEnabled());
}

// Guards against a data-ready report being remembered. If A's report left a mark behind, the wait
// for L would end at once and L would open without its subsystem.
void TestPanelCrossHost::strayDataReadyDoesNotEndNextWait()
{
    Fixture f(CrossHostScenario());
    f.Open(kA);
    // An unsolicited data-ready report while no wait runs: it must not end L's wait early.
    f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_TIME_OUT, Text(kA)));
    f.sim->SetSubSystemsLate(kL, 300);
    f.sim->Log().Clear();
    f.Open(kL);
    QCOMPARE(f.panel->CurrentHostId(), kL);
    // Checked straight after Open returns, with no further event processing, so the data must have
    // been fetched at the end of the wait itself.
    QCOMPARE(f.SubSystems()->Tiles().size(), 1);
    QCOMPARE(f.SubSystems()->Tiles().front()->GetHostText(), Text(kL));
    QCOMPARE(f.panel->SubSystems().size(), size_t(1));
    QCOMPARE(QString::fromStdString(f.panel->SubSystems().begin()->second.strName), QString("Slow"));
    f.sim->Log().Clear();
    f.SubSystemTile(1)->SetChecked(true);
    QTest::mouseClick(f.Button("btnSystemNow"), Qt::LeftButton);
    // value(0) yields an empty entry when nothing was logged, so a missing command fails as a
    // mismatch instead of an access out of range. The test below for unreadable nodes relies on
    // this as well.
    QCOMPARE(f.sim->Log().Calls("SubSystemOp").value(0).listArgs, QStringList({"303", "1", "1"}));
}

void TestPanelCrossHost::waitEndsOnlyForWaitedHost()
{
    Fixture f(CrossHostScenario());
    f.sim->SetSubSystemsLate(kL, 400);
    LmGUI::LmWaitDialogWatcher* pWatcher = LmSingleton<LmGUI::LmWaitDialogWatcher>::Instance();
    // Connected before Open because the wait runs inside that call. B's report is due at 20 and
    // L's data at 400, so it falls well within the wait.
    QMetaObject::Connection connection = connect(pWatcher, &LmGUI::LmWaitDialogWatcher::signalWaitStarted, [&]() {
        // Another host's report during the wait.
        f.sim->Post(MakeEvent(DeviceFuncLogical::EVT_TIME_OUT, Text(kB)), 20);
    });
    f.Open(kL);
    // The watcher is a singleton that outlives the test, while the lambda refers to locals; left
    // connected, the next wait would call into a destroyed Fixture.
    disconnect(connection);
    // Had B's report ended the wait, L's data would not have been there yet.
    QCOMPARE(f.SubSystems()->Tiles().size(), 1);
    QCOMPARE(f.SubSystemNodeCount(kL), 1);
    // 0 means that no host is being waited for.
    QCOMPARE(f.panel->WaitingHost(), int64_t(0));
}

void TestPanelCrossHost::notReadyAnswerHoldsNothing()
{
    Fixture f(CrossHostScenario());
    // A comes first so that its subsystems are held when L's answer fails. They list zones 1 and
    // 2, the very numbers L uses, so leftovers would show in L's free zones.
    f.Open(kA);
    f.sim->SetSubSystemsLate(kL, 60000);
    LmGUI::LmWaitDialogWatcher* pWatcher = LmSingleton<LmGUI::LmWaitDialogWatcher>::Instance();
    QMetaObject::Connection connection = connect(pWatcher, &LmGUI::LmWaitDialogWatcher::signalWaitStarted, [&]() {
        // The device never finishes; the wait is cut short as the operator would close it.
        QTimer::singleShot(100, [pWatcher]() { pWatcher->Current()->OnStopWaitImmediately(); });
    });
    f.Open(kL);
    disconnect(connection);
    // The switch to L stands even though its subsystems never came; what must not remain is A's
    // data under L's id.
    QCOMPARE(f.panel->CurrentHostId(), kL);
    QVERIFY(f.panel->SubSystems().empty());
    QVERIFY(f.SubSystems()->Tiles().isEmpty());
    // Every zone of L is free: none is hidden by A's subsystems.
    QCOMPARE(f.FreeZoneCodes(), QStringList({"303$3$0$1", "303$3$0$2"}));
}

void TestPanelCrossHost::deletedHostLosesSubSystemNodes()
{
    Fixture f(CrossHostScenario());
    f.Open(kB);
    f.Open(kA);
    QCOMPARE(f.SubSystemNodeCount(kB), 2);
    f.sim->DeleteDevice(kB);
    QVERIFY(f.sim->WaitForIdle());
    // Retried because the nodes may go in a later turn of the event loop. The counts start at 2
    // for B and 3 for A, whose "Ghost" subsystem has a node too.
    QTRY_COMPARE(f.SubSystemNodeCount(kB), 0);
    QCOMPARE(f.SubSystemNodeCount(kA), 3);
    QCOMPARE(f.panel->CurrentHostId(), kA);
}

void TestPanelCrossHost::unreadableHostNodeChangesNothing_data()
{
    QTest::addColumn<int>("fault");
    QTest::newRow("registry read fails") << 0;
    QTest::newRow("subsystems not ready") << 1;
}

void TestPanelCrossHost::unreadableHostNodeChangesNothing()
{
    QFETCH(int, fault);
    Fixture f(CrossHostScenario());
    f.Open(kB);
    f.Open(kA);
    // The node exists because B was opened earlier, and its index is taken before the fault is
    // set, so the click below reaches a valid node whose host can no longer be read.
    const QModelIndex node = f.SubSystemIndex(kB, 1);
    QVERIFY(node.isValid());
    if (fault == 0)
        f.sim->SetDeviceInfoFails(kB, true);
    else
        f.sim->SetSubSystemsLate(kB, 60000);
    // The tick belongs to the snapshot and also serves the final command, which must still reach
    // A's zone 5.
    Tick(f.ZoneTile(Code(kA, 5)));
    const QStringList before = View(f);
    // Messages from the setup are removed so that the exact one-entry comparison below holds.
    LmSingleton<LmGUI::LmMessageNotify>::Instance()->Clear();

    // The panel has to learn that B is unreadable before it gives up anything of A. Had it
    // switched first, the current host, the held records or the ticks would differ from the
    // snapshot.
    f.panel->OnTreeClicked(node, 1);
    QCOMPARE(View(f), before);
    QVERIFY(!f.Area()->isVisibleTo(f.panel));
    QCOMPARE(Notifications(), QStringList({"The subsystem's alarm host cannot be read now."}));

    f.sim->Log().Clear();
    QTest::mouseClick(f.Button("btnDFCNow"), Qt::LeftButton);
    QCOMPARE(f.sim->Log().Calls("SetStatus").value(0).listArgs, QStringList({"301$3$0$5", "2", "1", "0", "0"}));
}

void TestPanelCrossHost::moveGoesToSubSystemNumber()
{
    Fixture f(CrossHostScenario());
    f.Open(kA);
    f.sim->Log().Clear();
    // Two subsystems named "Ground": the second entry is subsystem 2.
    QStringList sub;
    // The script is prepared before the right click that opens the menu, so its steps can run even
    // if the menu holds that call until it closes. It refers to sub, which is declared earlier and
    // so outlives it.
    UiScript script;
    script.Then(Pick("MoveToSystem")).Then([&sub]() {
        QMenu* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (pMenu)
            sub = MenuTexts(pMenu);
        return pMenu != nullptr;
    }).Then(PickAt(1));
    QTest::mouseClick(f.ZoneTile(Code(kA, 4)), Qt::RightButton);
    QTRY_VERIFY(script.Finished());
    QCOMPARE(sub, QStringList({"Ground", "Ground", "Ghost"}));
    const auto writes = f.sim->Log().Calls("SetSubSystemInfo");
    QCOMPARE(writes.size(), 1);
    // The write carries the subsystem's whole new zone list, not just the addition: subsystem 2
    // had zone 3 and gains zone 4. A lookup by the name "Ground" would have found subsystem 1
    // instead.
    QCOMPARE(writes.front().listArgs, QStringList({"301", "2", "301$3$0$3,301$3$0$4"}));
}

// Subsystem 3 lists zones 9 and 1, and the tiles keep that order: tile 0 stands for the unknown
// zone 9, tile 1 for the registered zone 1.
void TestPanelCrossHost::unrecordedZonesCannotBeCommanded()
{
    Fixture f(CrossHostScenario());
    f.Open(kA);
    f.OpenSubSystem(kA, 3);
    // With no area the list is left empty, so the size check fails the test before front() could
    // be called on an empty list.
    QList<DfcAreaWidget*> tiles = f.Area()->Areas().value(0) ? f.Area()->Areas().front()->ZoneTiles()
                                                             : QList<DfcAreaWidget*>();
    QCOMPARE(tiles.size(), 2);
    QVERIFY(!tiles.at(0)->HasZone());
    f.sim->Log().Clear();

    // Neither a click, nor select all, nor the tile's own menu can pick it.
    Tick(tiles.at(0));
    QVERIFY(!tiles.at(0)->IsChecked());
    UiScript script;
    script.Then(Pick("Select all"));
    // The point (2, 2) is close to the corner, meant to hit the area itself and not one of its
    // tiles, since the area's menu holds "Select all".
    QTest::mouseClick(f.Area()->Areas().front(), Qt::RightButton, {}, QPoint(2, 2));
    QTRY_VERIFY(script.Finished());
    QVERIFY(!tiles.at(0)->IsChecked());
    QVERIFY(tiles.at(1)->IsChecked());
    QTest::mouseClick(tiles.at(0), Qt::RightButton);
    QVERIFY(!QApplication::activePopupWidget());

    // Select all ticked zone 1 alone, so both the checked list and the command below contain one
    // code and nothing for zone 9.
    std::vector<std::string> checked;
    f.Area()->GetCheckedZones(checked);
    QCOMPARE(checked, std::vector<std::string>({"301$3$0$1"}));
    QTest::mouseClick(f.Button("btnDFCNow"), Qt::LeftButton);
    const auto set = f.sim->Log().Calls("SetStatus");
    QCOMPARE(set.size(), 1);
    QCOMPARE(set.front().listArgs.value(0), QString("301$3$0$1"));
}

// Sends a command along three separate paths, as each builds the target id on its own: the button,
// the zone tile's menu and the tree's host menu.
void TestPanelCrossHost::wideIdsNameTheirOwnHost()
{
    Fixture f(CrossHostScenario());
    f.Open(kW);
    QCOMPARE(f.panel->CurrentHostId(), kW);
    f.sim->Log().Clear();

    // The zone button, the zone tile's own menu and the host menu.
    Tick(f.ZoneTile(Code(kW, 1)));
    QTest::mouseClick(f.Button("btnDFCNow"), Qt::LeftButton);
    UiScript script;
    script.Then(Pick("Disarm"));
    QTest::mouseClick(f.ZoneTile(Code(kW, 1)), Qt::RightButton);
    QTRY_VERIFY(script.Finished());
    UiScript script2;
    script2.Then(Pick("DefenceArm"));
    // With 2 as the second argument the host's menu opens, and the script picks from it.
    f.panel->OnTreeClicked(f.HostIndex(kW), 2);
    QTRY_VERIFY(script2.Finished());

    const auto set = f.sim->Log().Calls("SetStatus");
    QCOMPARE(set.size(), 3);
    // The zone commands carry the full zone code with "2" as second argument, the host command the
    // bare id with "1". In all three the id keeps its ten digits.
    QCOMPARE(set.at(0).listArgs, QStringList({"4294967397$3$0$1", "2", "1", "0", "0"}));
    QCOMPARE(set.at(1).listArgs, QStringList({"4294967397$3$0$1", "2", "2", "0", "0"}));
    QCOMPARE(set.at(2).listArgs, QStringList({"4294967397", "1", "1", "0", "0"}));
    QVERIFY(f.sim->WaitForIdle());
    // Cut to 32 bits, the ids above would name host 101, and the last command is an arm. N's zone
    // must read 18 and not 17, the state used for an armed zone in the event table.
    QCOMPARE(f.sim->ZoneState(kN, 1), 18);
    // Ids that do not fit the 32-bit extra query are not asked about under a cut id.
    for (const auto& call : f.sim->Log().Calls("QueryZoneState"))
        QVERIFY(call.listArgs.value(0) != QString::number(kN));
}

void TestPanelCrossHost::refusedMoveLeavesZoneLive()
{
    Fixture f(CrossHostScenario());
    f.Open(kA);
    // The refusal is set after opening, and comes back as an answer to the move, so the panel has
    // to cope with a failure that arrives once the menu is gone.
    f.sim->SetRefused(kA, AlarmSim::OP_SET_SUBSYSTEM_ZONES, true);
    UiScript script;
    script.Then(Pick("MoveToSystem")).Then(PickAt(0));
    QTest::mouseClick(f.ZoneTile(Code(kA, 4)), Qt::RightButton);
    QTRY_VERIFY(script.Finished());
    QVERIFY(f.sim->WaitForIdle());
    QTRY_VERIFY(Notifications().contains("failed to add/move defence."));

    QVERIFY(f.ZoneTileCodes().contains("301$3$0$4"));
    // A fresh alarm shows whether the tile still receives events. A tile merely left on screen
    // after the refused move would keep its old icon.
    f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_CHANGE_STATUS, Code(kA, 4), 9, 0));
    QCOMPARE(f.ZoneTile(Code(kA, 4))->ShownIcon(), int(ICON_ZONE_ALARM));
    // Still a free zone: its menu offers the move again, and it can be ticked.
    QStringList top;
    UiScript script2;
    script2.Then(Pick("", &top));
    QTest::mouseClick(f.ZoneTile(Code(kA, 4)), Qt::RightButton);
    QTRY_VERIFY(script2.Finished());
    QVERIFY(top.contains("MoveToSystem"));
    std::vector<std::string> checked;
    f.ZoneList()->GetCheckedZones(checked);
    // Tick is not used in this test, so the tick on zone 4 has to come from the right clicks that
    // opened its menu.
    QCOMPARE(checked, std::vector<std::string>({"301$3$0$4"}));
}

void TestPanelCrossHost::unknownSubSystemStateIsNotAlarm()
{
    Fixture f(CrossHostScenario());
    f.Open(kA);
    // -1 has every bit set, so a plain test for the alarm bit would succeed: -1 & 0x008 is 8. The
    // value has to be recognised as unknown before its bits are read, and the subsystem then shows
    // as normal.
    f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_CHANGE_SYSTEM_STATUS, Text(kA), -1, 1, 0, true));
    QVERIFY(f.SubSystemTile(1)->ShownIcon() != int(ICON_SUBSYSTEM_ALARM));
    QCOMPARE(f.SubSystemTile(1)->ShownIcon(), int(ICON_SUBSYSTEM_NORMAL));
}

// The rename answer arrives after the tile that asked for it may have been replaced, so it has to
// find its tile by host and subsystem number.
void TestPanelCrossHost::renameConfirmedAfterRebuild()
{
    Fixture f(CrossHostScenario());
    f.Open(kA);
    // Raised after opening, so the rename is still unanswered when the list is rebuilt on the next
    // lines.
    f.sim->SetLatency(150);
    f.SubSystemTile(1)->OnEditFinishied("Lobby");
    // The list is rebuilt (a filter change) inside the device's latency.
    f.panel->OnItemIndexChanged(0);
    QVERIFY(f.sim->WaitForIdle());
    QTRY_VERIFY(Notifications().contains("success to rename subsystem."));
    QCOMPARE(f.SubSystemTile(1)->findChild<QLabel*>("m_labelName")->text(), QString("Lobby"));
    // Subsystem 2 bore the same name before the rename, so it would change too if the answer were
    // matched by the old name.
    QCOMPARE(f.SubSystemTile(2)->findChild<QLabel*>("m_labelName")->text(), QString("Ground"));
}

void TestPanelCrossHost::deletionEndsItsHostsWait()
{
    Fixture f(CrossHostScenario());
    // The data is due long after the 10000 allowed below, so its arrival cannot be what ends the
    // wait.
    f.sim->SetSubSystemsLate(kL, 60000);
    LmGUI::LmWaitDialogWatcher* pWatcher = LmSingleton<LmGUI::LmWaitDialogWatcher>::Instance();
    QMetaObject::Connection connection = connect(pWatcher, &LmGUI::LmWaitDialogWatcher::signalWaitStarted, [&]() {
        f.sim->DeleteDevice(kL);
    });
    // Started before Open, which does not return until the wait is over.
    QElapsedTimer timer;
    timer.start();
    f.Open(kL);
    disconnect(connection);
    // Ended by the deletion, far below the 100 s limit.
    QVERIFY(timer.elapsed() < 10000);
    QVERIFY(!pWatcher->IsWaiting());
    QCOMPARE(f.panel->WaitingHost(), int64_t(0));
}

void TestPanelCrossHost::keptTilesCarryNothingToTheNextHost()
{
    // The zone and subsystem tiles of one opening serve the next: nothing ticked, named or
    // owned on A may be ticked, shown or commanded on B, nor from one subsystem area on the next.
    Fixture f(CrossHostScenario());
    f.Open(kA);
    // Zone 4 exists as a free zone on both hosts, which makes it the likeliest tick to survive on
    // a reused tile.
    Tick(f.ZoneTile(Code(kA, 4)));
    Tick(f.ZoneTile(Code(kA, 5)));
    for (SubSystemWidget* pTile : f.SubSystems()->Tiles())
        pTile->SetChecked(true);
    f.Open(kB);
    QVERIFY(f.sim->WaitForIdle());
    QCoreApplication::processEvents();

    QStringList zones;
    for (DfcAreaWidget* pTile : f.ZoneList()->Tiles())
        zones << QString("%1 %2").arg(QString::fromStdString(pTile->GetCode()), pTile->IsChecked() ? "ticked" : "-");
    // Zones 1 and 2 of B belong to its subsystems, which leaves zone 4 as the one free tile,
    // without the tick A's zone 4 had.
    QCOMPARE(zones, QStringList() << "302$3$0$4 -");
    QStringList subSystems;
    for (SubSystemWidget* pTile : f.SubSystems()->Tiles()) {
        subSystems << QString("%1/%2 %3 %4")
                          .arg(QString::fromStdString(pTile->GetHostText()))
                          .arg(pTile->GetSubSystemId())
                          .arg(pTile->findChild<QLabel*>("m_labelName")->text(), pTile->IsChecked() ? "ticked" : "-");
    }
    QCOMPARE(subSystems, QStringList() << "302/1 Ground -" << "302/2 Upper -");
    // The checked lists are asked as well as the tiles, because commands are built from them and a
    // leftover there would not be visible.
    std::vector<std::string> vecZones;
    f.ZoneList()->GetCheckedZones(vecZones);
    QVERIFY(vecZones.empty());
    std::vector<int> vecSubSystems;
    f.SubSystems()->GetCheckedSubSystems(vecSubSystems);
    QVERIFY(vecSubSystems.empty());

    // B's tiles answer for B: a tick there commands B's zone.
    f.sim->Log().Clear();
    Tick(f.ZoneTile(Code(kB, 4)));
    QTest::mouseClick(f.Button("btnDFCNow"), Qt::LeftButton);
    const auto set = f.sim->Log().Calls("SetStatus");
    QCOMPARE(set.size(), 1);
    QCOMPARE(set.front().listArgs.value(0), QString("302$3$0$4"));

    // The area keeps its tiles from one subsystem to the next, without their ticks.
    f.Open(kA);
    f.OpenSubSystem(kA, 1);
    // Ticks zones 1 and 2 of subsystem 1. Subsystem 2 needs a single tile, so one is reused and
    // the other must vanish from the checked list.
    for (DfcAreaWidget* pTile : f.Area()->Areas().first()->ZoneTiles())
        Tick(pTile);
    f.OpenSubSystem(kA, 2);
    QCOMPARE(f.Area()->Areas().size(), 1);
    QCOMPARE(f.Area()->Areas().first()->SubSystemTile()->GetSubSystemId(), 2);
    QStringList area;
    for (DfcAreaWidget* pTile : f.Area()->Areas().first()->ZoneTiles())
        area << QString("%1 %2").arg(QString::fromStdString(pTile->GetCode()), pTile->IsChecked() ? "ticked" : "-");
    QCOMPARE(area, QStringList() << "301$3$0$3 -");
    vecZones.clear();
    f.Area()->GetCheckedZones(vecZones);
    QVERIFY(vecZones.empty());
}

// The zone lists' rows refer to the panel's zone records: when another host's records take
// their place, the rows of the host before are gone, and its zones' events reach nothing.
void TestPanelCrossHost::rowsLetGoBeforeTheRecordsChange()
{
    Fixture f(CrossHostScenario());
    f.Open(kA);
    f.OpenSubSystem(kA, 1);
    QCOMPARE(f.Area()->Areas().size(), 1);
    // The same pointer is read after B is opened and again once A is back, so the area's grid must
    // survive both changes and not be built anew.
    ZoneTileGrid* pArea = f.Area()->Areas().front()->Grid();
    QCOMPARE(pArea->Count(), 2);
    // Compares addresses, not contents: a row points at the panel's record itself. That is why
    // rows must be dropped before the records are replaced, or they would point at freed or
    // foreign entries.
    QCOMPARE(pArea->InfoAt(0), &f.panel->Zones().at(0));

    f.Open(kB);
    QVERIFY(f.sim->WaitForIdle());
    QCoreApplication::processEvents();
    QCOMPARE(pArea->Count(), 0);
    QCOMPARE(f.FreeZoneCodes(), QStringList({"302$3$0$4"}));
    ZoneTileGrid* pFree = f.ZoneList()->Grid();
    QCOMPARE(pFree->Count(), 1);
    // B's records are zones 1, 2 and 4 in that order, so the free zone 4 is the record at index 2.
    QCOMPARE(pFree->InfoAt(0), &f.panel->Zones().at(2));

    // A's zone in alarm lands in the register only; B's rows and the count stay B's.
    f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_CHANGE_STATUS, Code(kA, 1), 9, 0));
    f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_CHANGE_STATUS, Code(kB, 4), 9, 0));
    QVERIFY(f.sim->WaitForIdle());
    QCoreApplication::processEvents();
    QVERIFY(CAlarmEventTackle::GetInstance()->IsAlarm(Code(kA, 1)));
    QCOMPARE(pArea->Count(), 0);
    // Two alarms came in, but the count is 1 because A's zone has no row in B's list.
    QCOMPARE(pFree->AlarmCount(), 1);
    QCOMPARE(f.ZoneTile(Code(kB, 4))->ShownIcon(), int(ICON_ZONE_ALARM));

    // Back on A's subsystem, its rows are A's records again.
    f.OpenSubSystem(kA, 1);
    QCOMPARE(pArea->Count(), 2);
    QCOMPARE(pArea->CodeAt(0), Code(kA, 1));
    QCOMPARE(pArea->InfoAt(0), &f.panel->Zones().at(0));
    // The alarm arrived while B was shown and is not sent again, so the icon has to be rebuilt
    // from the alarm register when A's rows return.
    QCOMPARE(pArea->IconAt(0), int(ICON_ZONE_ALARM));
}

// Provides main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestPanelCrossHost)
#include "tst_PanelCrossHost.moc"
