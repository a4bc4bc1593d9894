// Device events and the results of subsystem management, on the simulated services.
#include <thread>
#include <QLabel>
#include <QThread>
#include <QtTest>
#include "PanelFixture.h"
#include "icons/AlarmHostIconManager.h"
#include "panel/DeviceEventQueue.h"

using namespace PanelTest;
using namespace AlarmHostUI;

namespace {

// Records where and how often a signal of the panel arrived.
class Probe : public QObject
{
    Q_OBJECT
public:
    // Stays null until the first hit, so it is only read once nHits is above zero.
    QThread* pThread = nullptr;
    int nHits = 0;

public slots:
    // Takes no arguments because Qt lets a slot accept fewer than the signal carries, so this one
    // slot fits every signal in kSignals whatever its parameters.
    void Hit()
    {
        pThread = QThread::currentThread();
        ++nHits;
    }
};

// Compared character by character with the names in the panel's meta-object, so the odd spellings
// have to stay as the panel declares them. A name that matches nothing connects nothing, and shows
// up only as zero hits in the row that expects it.
const char* const kSignals[] = {"signalSetHostStatue", "signalChangeStatus", "signalTimeOut",
                                "signalUpdateSubSystem", "singnalChangeSystemName", "signalEnableSubsystem",
                                "signalSetSystemStatus", "signalGetHostInfo", "signalChangeSystemStatus",
                                "signalDeleteDevice"};

// The register is a singleton and outlives any one Fixture. Tests compare the whole list, so they
// need it to be empty when they start.
QList<std::string> AlarmList()
{
    return CAlarmEventTackle::GetInstance()->GetAlarmList();
}

} // namespace

class TestPanelEvents : public QObject
{
    Q_OBJECT

private slots:
    void dispatch_data();
    void dispatch();
    void cancelAlarmForHost_data();
    void cancelAlarmForHost();
    void zoneStatesDriveRegister();
    void zoneEventAsksOnce_data();
    void zoneEventAsksOnce();
    void eventsFromAServiceThreadComeInBatches();
    void hostStateOfOfflineHost();
    void resultPromptNames_data();
    void resultPromptNames();
    void resultNamesReadOncePerBurst();
    void subSystemStateWithBadCodeDropped();
    void hostNamedByItsId_data();
    void hostNamedByItsId();
    void removalOfOtherDeviceKeepsFreeZones();
    void removalOfCurrentHost();
    void moveFreeZoneIntoSubSystem();
    void zoneTakenOutOfSubSystemIsFreeAgain();
    void updateOfOtherHostKeepsHeldSubSystems();
    void renameResults_data();
    void renameResults();
    void armResultText_data();
    void armResultText();
    void enableResults_data();
    void enableResults();
};

// Kinds 1, 9 and 12 and the largest unsigned value expect no signal, which covers gaps inside the
// range as well as values past its end.
void TestPanelEvents::dispatch_data()
{
    QTest::addColumn<uint>("kind");
    QTest::addColumn<QString>("signal");   // empty: no signal
    const QList<QPair<uint, const char*>> rows = {
        {0, "signalSetHostStatue"}, {1, ""}, {2, "signalChangeStatus"}, {3, "signalTimeOut"},
        {4, "signalUpdateSubSystem"}, {5, "singnalChangeSystemName"}, {6, "signalEnableSubsystem"},
        {7, "signalSetSystemStatus"}, {8, "signalGetHostInfo"}, {9, ""}, {10, "signalChangeSystemStatus"},
        {11, "signalDeleteDevice"}, {12, ""}, {0xFFFFFFFFu, ""}};
    for (const auto& row : rows)
        QTest::newRow(qPrintable(QString("kind %1").arg(row.first))) << row.first << QString(row.second);
}

// Attaches one probe to each signal, sends one event of the given kind, and checks that only the
// expected signal fired. A second event of a known kind serves as the end mark, so that a missing
// signal can be told from a late one.
void TestPanelEvents::dispatch()
{
    QFETCH(uint, kind);
    QFETCH(QString, signal);
    Fixture f;
    QMap<QString, Probe*> mapProbes;
    const QMetaObject* pMeta = f.panel->metaObject();
    // The lookup needs the normalised signature with its brackets; a bare name would give -1.
    const int nHit = Probe::staticMetaObject.indexOfSlot("Hit()");
    for (const char* pSignal : kSignals) {
        auto* pProbe = new Probe;
        // QVERIFY and QCOMPARE return from the function on failure, skipping the clean-up at the
        // end. The parent then frees the probes.
        pProbe->setParent(this);
        // Starts at the offset to search just what the panel class itself adds, not what it
        // inherits. Names are compared without parameters, so each overload of a signal would get
        // its own connection and its own hits.
        for (int i = pMeta->methodOffset(); i < pMeta->methodCount(); ++i) {
            if (pMeta->method(i).name() == pSignal)
                QVERIFY(connect(f.panel, pMeta->method(i), pProbe, Probe::staticMetaObject.method(nHit)));
        }
        mapProbes.insert(pSignal, pProbe);
    }

    // From the service's thread; a host-info answer with no status dialog open marks the end.
    f.sim->Post(MakeEvent(kind, "999"));
    f.sim->Post(MakeEvent(DeviceFuncLogical::EVT_GET_HOST_INFO, "999"));
    // Events arrive in the order posted, so once the end mark is in, the event before it has been
    // handled and a count of zero can be relied on. Kind 8 is the same kind as the mark, hence two
    // hits.
    QTRY_COMPARE(mapProbes.value("signalGetHostInfo")->nHits, kind == 8 ? 2 : 1);
    for (auto it = mapProbes.cbegin(); it != mapProbes.cend(); ++it) {
        // For kind 3, signalTimeOut expects 1 + 0 and signalGetHostInfo 0 + 1. For kind 8,
        // signalGetHostInfo expects 1 + 1. For kind 1 only the mark's own hit remains.
        const int nExpected = (it.key() == signal ? 1 : 0) + (it.key() == "signalGetHostInfo" ? 1 : 0);
        QVERIFY2(it.value()->nHits == nExpected, qPrintable(it.key()));
        if (it.value()->nHits)
            QCOMPARE(it.value()->pThread, QCoreApplication::instance()->thread());
    }
    qDeleteAll(mapProbes);
}

void TestPanelEvents::cancelAlarmForHost_data()
{
    QTest::addColumn<int>("result");
    QTest::newRow("success") << 0;
    QTest::newRow("failure") << -1;
}

// Raises alarms both in free zones and in a zone inside the open area, then reports the result of
// a cancel for the whole host. Success must clear the register and redraw both places; failure
// must leave both alone.
void TestPanelEvents::cancelAlarmForHost()
{
    QFETCH(int, result);
    Fixture f;
    f.Open(kHost);
    f.OpenSubSystem(kHost, 1);   // zones 1 and 2 in the area; 4, 5, 6 free
    for (int nZone : {4, 5, 1})
        f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_CHANGE_STATUS, Code(kHost, nZone), 9, 0));
    QCOMPARE(AlarmList().size(), 3);
    QCOMPARE(f.ZoneTile(Code(kHost, 4))->ShownIcon(), int(ICON_ZONE_ALARM));
    QCOMPARE(f.ZoneTile(Code(kHost, 5))->ShownIcon(), int(ICON_ZONE_ALARM));
    QCOMPARE(f.AreaTile(Code(kHost, 1))->ShownIcon(), int(ICON_ZONE_ALARM));
    // Drops whatever the alarms have announced, since the checks below compare the complete list
    // of notifications.
    LmSingleton<LmGUI::LmMessageNotify>::Instance()->Clear();

    // Here 6 is the cancel operation and the last argument, 1, says that the code names a host; a
    // zone's result carries 2 there.
    f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_SET_HOST_STATUS, Text(kHost), result, 6, 1));
    if (result == 0) {
        QCOMPARE(Notifications(), QStringList() << "Success to set AlarmHost Main cancel alarm");
        QVERIFY(AlarmList().isEmpty());
        // Read back from the device: the zones are disarmed.
        QCOMPARE(f.ZoneTile(Code(kHost, 4))->ShownIcon(), int(ICON_ZONE_DISARMED));
        QCOMPARE(f.ZoneTile(Code(kHost, 5))->ShownIcon(), int(ICON_ZONE_DISARMED));
        QCOMPARE(f.AreaTile(Code(kHost, 1))->ShownIcon(), int(ICON_ZONE_DISARMED));
    } else {
        QCOMPARE(Notifications(), QStringList() << "Failed to set AlarmHost Main cancel alarm");
        // The register keeps the order in which the alarms were raised, 4, 5, 1, not the order of
        // zone numbers.
        QCOMPARE(AlarmList(), QList<std::string>() << Code(kHost, 4) << Code(kHost, 5) << Code(kHost, 1));
        QCOMPARE(f.ZoneTile(Code(kHost, 4))->ShownIcon(), int(ICON_ZONE_ALARM));
        QCOMPARE(f.AreaTile(Code(kHost, 1))->ShownIcon(), int(ICON_ZONE_ALARM));
    }
}

// State 9 enters the zone in the register and state 2 takes it out. State 1 in between must change
// neither the register nor the icon, so an alarm stays on show until a state that really ends it.
void TestPanelEvents::zoneStatesDriveRegister()
{
    Fixture f;
    f.Open(kHost);
    const std::string strCode = Code(kHost, 4);
    // Post delivers from the service's thread, so the result has to be waited for. Inject runs on
    // the calling thread, and its effects are checked directly afterwards.
    f.sim->Post(MakeEvent(DeviceFuncLogical::EVT_CHANGE_STATUS, strCode, 9, 0));
    QTRY_COMPARE(AlarmList(), QList<std::string>() << strCode);
    QCOMPARE(f.ZoneTile(strCode)->ShownIcon(), int(ICON_ZONE_ALARM));
    f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_CHANGE_STATUS, strCode, 1, 0));
    QCOMPARE(AlarmList(), QList<std::string>() << strCode);
    QCOMPARE(f.ZoneTile(strCode)->ShownIcon(), int(ICON_ZONE_ALARM));
    f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_CHANGE_STATUS, strCode, 2, 0));
    QVERIFY(AlarmList().isEmpty());
    QCOMPARE(f.ZoneTile(strCode)->ShownIcon(), int(ICON_ZONE_DISARMED));
}

void TestPanelEvents::zoneEventAsksOnce_data()
{
    QTest::addColumn<bool>("inArea");
    QTest::newRow("free zone") << false;
    QTest::newRow("zone of the subsystem on show") << true;
}

// The panel reads a zone event once and asks the service once for what its tile shows; the
// tile asks nothing, and the register holds the zone in alarm.
void TestPanelEvents::zoneEventAsksOnce()
{
    QFETCH(bool, inArea);
    Fixture f;
    f.Open(kHost);
    if (inArea)
        f.OpenSubSystem(kHost, 1);
    const std::string strCode = Code(kHost, inArea ? 1 : 4);
    // The tree's tick reads host states: only reads of the zone count.
    const auto fnZoneReads = [&f, &strCode]() {
        int nReads = 0;
        for (const auto& call : f.sim->Log().Calls("GetState"))
            nReads += call.listArgs.value(0) == QString::fromStdString(strCode) ? 1 : 0;
        return nReads;
    };
    f.sim->Log().Clear();
    f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_CHANGE_STATUS, strCode, 17, 0));
    QCOMPARE((inArea ? f.AreaTile(strCode) : f.ZoneTile(strCode))->ShownIcon(), int(ICON_ZONE_ARMED));
    QCOMPARE(f.sim->Log().Count("QueryZoneState"), 1);
    QCOMPARE(fnZoneReads(), 0);
    // The area asks for its subsystem's zones as they are now, once.
    QCOMPARE(f.sim->Log().Count("GetSubSystemInfo"), inArea ? 1 : 0);
    f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_CHANGE_STATUS, strCode, 9, 0));
    QCOMPARE(AlarmList(), QList<std::string>() << strCode);
    QCOMPARE((inArea ? f.AreaTile(strCode) : f.ZoneTile(strCode))->ShownIcon(), int(ICON_ZONE_ALARM));
    QCOMPARE(f.sim->Log().Count("QueryZoneState"), 2);
    QCOMPARE(fnZoneReads(), 0);
}

namespace {
// Counts the queued calls the panel receives.
class MetaCallCounter : public QObject
{
public:
    // Counts events of the one object the filter is installed on. Qt delivers a queued slot call
    // as a MetaCall event, so this is the number of times other code queued work for the panel.
    int nCalls = 0;
    // Returning false lets the event go on to the panel; true would swallow the very calls being
    // counted.
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::MetaCall)
            ++nCalls;
        return false;
    }
};
}

void TestPanelEvents::eventsFromAServiceThreadComeInBatches()
{
    Fixture f;
    f.Open(kHost);
    QCoreApplication::processEvents();
    MetaCallCounter counter;
    // The panel's queue takes the drains.
    QObject* pQueue = f.panel->findChild<AlarmHostUI::DeviceEventQueue*>();
    QVERIFY(pQueue);
    pQueue->installEventFilter(&counter);
    const std::string strCode = Code(kHost, 4);
    // Alarm, disarm (out of the register), ..., arm: out of order, the zone would end in alarm.
    const int arrStates[] = {9, 2, 5, 18, 17};
    const int nEvents = 2000;
    std::thread service([&]() {
        for (int i = 0; i < nEvents; ++i)
            f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_CHANGE_STATUS, strCode, arrStates[i % 5], 0));
    });
    service.join();
    QTRY_COMPARE(f.ZoneTile(strCode)->ShownIcon(), int(ICON_ZONE_ARMED));
    QVERIFY(AlarmList().isEmpty());
    // One drain per batch, not one call per event.
    QVERIFY2(counter.nCalls >= 1 && counter.nCalls < nEvents / 10, qPrintable(QString::number(counter.nCalls)));
    pQueue->removeEventFilter(&counter);
}

// Follows the link state of two hosts while one of them is on show. The state of any host goes
// into HostStates, but only that of the host on show may switch the controls.
void TestPanelEvents::hostStateOfOfflineHost()
{
    Fixture f;
    f.Open(kHost);
    f.OpenSubSystem(kHost, 1);
    // value(0) gives null for an empty list, so a missing area fails the check here instead of
    // reaching first().
    QVERIFY(f.Area()->Areas().value(0) && f.Area()->Areas().first()->isEnabled());

    // Another host's link state is drawn in the tree but leaves the shown host's controls.
    f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_CHANGE_STATUS, Text(kHostOffline), 0, 1));
    // The default of -1 tells a host with no recorded state from one recorded as offline, which is
    // 0.
    QCOMPARE(f.panel->HostStates().value(kHostOffline, -1), 0);
    QVERIFY(f.Button("btnDFCNow")->isEnabled());
    QVERIFY(f.Area()->Areas().first()->isEnabled());

    // Anything the simulator raises for this change is handled before the event is injected, so it
    // can't arrive in the middle of the checks.
    f.sim->SetOnline(kHost, false);
    QVERIFY(f.sim->WaitForIdle());
    QCoreApplication::processEvents();
    f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_CHANGE_STATUS, Text(kHost), 0, 1));
    QCOMPARE(f.panel->HostStates().value(kHost, -1), 0);
    QVERIFY(!f.Button("btnDFCNow")->isEnabled());
    QVERIFY(!f.Button("btnSystemNow")->isEnabled());
    QVERIFY(!f.Area()->isEnabled());
    QVERIFY(!f.Area()->Areas().first()->isEnabled());

    // Another host coming online does not enable the offline shown host.
    f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_CHANGE_STATUS, Text(kHostOffline), 1, 1));
    QVERIFY(!f.Button("btnDFCNow")->isEnabled());

    f.sim->SetOnline(kHost, true);
    QVERIFY(f.sim->WaitForIdle());
    QCoreApplication::processEvents();
    f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_CHANGE_STATUS, Text(kHost), 1, 1));
    QCOMPARE(f.panel->HostStates().value(kHost, -1), 1);
    QVERIFY(f.Button("btnDFCNow")->isEnabled());
    QVERIFY(f.Area()->isEnabled());
    // The area is shown again for the subsystem chosen last, of the host on show.
    QCOMPARE(f.Area()->Areas().size(), 1);
    QVERIFY(f.Area()->Areas().first()->isEnabled());
    QCOMPARE(f.Area()->Areas().first()->SubSystemTile()->GetHostText(), Text(kHost));
}

// Target 1 is worded as a host and target 2 as a zone; target 3 gives no prompt at all.
void TestPanelEvents::resultPromptNames_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("infoFails");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("zone") << "101$3$0$2" << 2 << false << QStringList{"Success to set Defence Window arm"};
    QTest::newRow("fourth part not a number") << "101$3$0$x" << 2 << false
                                              << QStringList{"Success to set Defence Zero arm"};
    QTest::newRow("host") << "101" << 1 << false << QStringList{"Success to set AlarmHost Main arm"};
    // Without a record the name is empty but the prompt still appears, which leaves two spaces in
    // the text.
    QTest::newRow("host, no record") << "101" << 1 << true << QStringList{"Success to set AlarmHost  arm"};
    QTest::newRow("zone, no record") << "101$3$0$2" << 2 << true << QStringList{"Success to set Defence  arm"};
    QTest::newRow("other target") << "101" << 3 << false << QStringList();
}

// Each row is checked twice, by calling the prompt directly and by sending the same event through
// the service, and both ways must give the same text. The direct call returns 0 even for the
// target that shows nothing.
void TestPanelEvents::resultPromptNames()
{
    QFETCH(QString, code);
    QFETCH(int, target);
    QFETCH(bool, infoFails);
    QFETCH(QStringList, texts);
    AlarmSim::Scenario scenario = PanelScenario();
    // A fourth part that is not a number is read as zone 0. This zone gives that case a name of
    // its own, so the row differs from one where no name was found.
    scenario.listHosts[0].listZones.append(Zone(0, "Zero"));
    Fixture f(scenario);
    // Has to come before the first prompt, because names once read are reused for a short while.
    f.sim->SetDeviceInfoFails(kHost, infoFails);
    const Param param = MakeEvent(DeviceFuncLogical::EVT_SET_HOST_STATUS, code.toStdString(), 0, 1, target);
    QCOMPARE(f.panel->ShowResultPromt(param), 0);
    QCOMPARE(Notifications(), texts);
    LmSingleton<LmGUI::LmMessageNotify>::Instance()->Clear();
    f.sim->Inject(param);
    QCOMPARE(Notifications(), texts);
}

// Names read for one result are reused for those that follow closely. Making the reads fail after
// the first result shows which prompts still use the kept name: the first three say Window, and
// the fourth, read afresh, has none.
void TestPanelEvents::resultNamesReadOncePerBurst()
{
    Fixture f;
    const Param param = MakeEvent(DeviceFuncLogical::EVT_SET_HOST_STATUS, Code(kHost, 2), 0, 2, 2);
    f.sim->Inject(param);
    f.sim->SetDeviceInfoFails(kHost, true);
    f.sim->Inject(param);   // same burst: the names read for the first result
    QCoreApplication::processEvents();
    f.sim->Inject(param);   // still within a quarter second: the same names
    // Well past the quarter second for which names are kept, so the next prompt has to read again.
    QTest::qWait(400);
    f.sim->Inject(param);   // later: read afresh
    QCOMPARE(Notifications(), QStringList() << "Success to set Defence Window Disarm"
                                            << "Success to set Defence Window Disarm"
                                            << "Success to set Defence Window Disarm"
                                            << "Success to set Defence  Disarm");
}

void TestPanelEvents::subSystemStateWithBadCodeDropped()
{
    Fixture f;
    f.Open(kHost);
    SubSystemWidget* pTile = f.SubSystemTile(1);
    const int nIcon = pTile->ShownIcon();
    // Reading just the leading digits would give 101, the host on show, and change its tile. The
    // code must be rejected as a whole.
    f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_CHANGE_SYSTEM_STATUS, "101x", 0x040, 1, 0, true));
    QCOMPARE(pTile->ShownIcon(), nIcon);
    f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_CHANGE_SYSTEM_STATUS, Text(kHost), 0x040, 1, 0, true));
    QCOMPARE(pTile->ShownIcon(), int(ICON_SUBSYSTEM_ARMED));
    QVERIFY(SameImage(f.TreeModel()->itemFromIndex(f.SubSystemIndex(kHost, 1))->icon().pixmap(16, 16),
                      AlarmHostIconManager::GetPixmap(ICON_TREE_SUBSYSTEM_ARMED)));
    // Without the flag only the tree node follows.
    f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_CHANGE_SYSTEM_STATUS, Text(kHost), 0x080, 1, 0, false));
    QCOMPARE(pTile->ShownIcon(), int(ICON_SUBSYSTEM_ARMED));
    QVERIFY(SameImage(f.TreeModel()->itemFromIndex(f.SubSystemIndex(kHost, 1))->icon().pixmap(16, 16),
                      AlarmHostIconManager::GetPixmap(ICON_TREE_SUBSYSTEM_DISARMED)));
}

void TestPanelEvents::hostNamedByItsId_data()
{
    QTest::addColumn<uint>("kind");
    QTest::addColumn<int>("tileIcon");
    QTest::addColumn<int>("nodeIcon");   // -1: the node is not checked
    QTest::newRow("6 state") << uint(DeviceFuncLogical::EVT_CHANGE_SYSTEM_STATUS) << int(ICON_SUBSYSTEM_ARMED)
                             << int(ICON_TREE_SUBSYSTEM_ARMED);
    QTest::newRow("6 activation") << uint(DeviceFuncLogical::EVT_ENABLE_SUBSYSTEM) << int(ICON_SUBSYSTEM_INACTIVE) << -1;
}

void TestPanelEvents::hostNamedByItsId()
{
    // "+101" is host 101 wherever an event's host is read: the tile follows as the tree does.
    QFETCH(uint, kind);
    QFETCH(int, tileIcon);
    QFETCH(int, nodeIcon);
    Fixture f;
    f.Open(kHost);
    const bool bArmed = kind == DeviceFuncLogical::EVT_CHANGE_SYSTEM_STATUS;
    f.sim->Inject(MakeEvent(kind, "+101", bArmed ? 0x040 : 0, 1, 0, bArmed));
    QCOMPARE(f.SubSystemTile(1)->ShownIcon(), tileIcon);
    if (nodeIcon >= 0)
        QVERIFY(SameImage(f.TreeModel()->itemFromIndex(f.SubSystemIndex(kHost, 1))->icon().pixmap(16, 16),
                          AlarmHostIconManager::GetPixmap(nodeIcon)));
}

void TestPanelEvents::removalOfOtherDeviceKeepsFreeZones()
{
    Fixture f;
    f.Open(kHost);
    // The signature is matched as text, so the parameter type must be written just as the panel
    // declares it.
    QSignalSpy spy(f.panel.data(), SIGNAL(signalDeleteDevice(IAlarmHostObserver::Param)));
    f.sim->DeleteDevice(kHostForce);
    // The spy fills on the service's thread; read it once that thread is done.
    QVERIFY(f.sim->WaitForIdle());
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(f.FreeZoneCodes(), QStringList() << "101$3$0$4" << "101$3$0$5" << "101$3$0$6");
    QVERIFY(f.Button("btnDFCNow")->isEnabled());

    // The Defence pane's tiles still get their alarms, and get them cancelled.
    const std::string strCode = Code(kHost, 4);
    f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_CHANGE_STATUS, strCode, 9, 0));
    QCOMPARE(f.ZoneTile(strCode)->ShownIcon(), int(ICON_ZONE_ALARM));
    // Target 2 cancels the alarm of this one zone, where the host test above cancels them all with
    // target 1.
    f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_SET_HOST_STATUS, strCode, 0, 6, 2));
    QVERIFY(AlarmList().isEmpty());
    QCOMPARE(f.ZoneTile(strCode)->ShownIcon(), int(ICON_ZONE_DISARMED));
}

// Removes the host on show while one of its areas is open. The panel must empty its lists, disable
// its controls and go back from the area to the panes.
void TestPanelEvents::removalOfCurrentHost()
{
    Fixture f;
    f.Open(kHost);
    f.OpenSubSystem(kHost, 1);
    f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_DELETE_DEVICE, Text(kHost)));
    QVERIFY(f.panel->FreeZones().isEmpty());
    QVERIFY(f.ZoneList()->Tiles().isEmpty());
    QVERIFY(f.SubSystems()->Tiles().isEmpty());
    QVERIFY(!f.Button("btnDFCNow")->isEnabled());
    QVERIFY(f.Area()->isHidden());
    QVERIFY(!f.ZoneList()->isHidden());
    QVERIFY(!f.SubSystems()->isHidden());
    // isHidden reads only the widget's own flag. This also covers the parents up to the panel, and
    // works without the panel itself being on screen.
    QVERIFY(f.SubSystems()->isVisibleTo(f.panel));
    // The id is kept although the host is gone, so a current id does not prove that there is a
    // host to work with.
    QCOMPARE(f.panel->CurrentHostId(), kHost);
}

void TestPanelEvents::moveFreeZoneIntoSubSystem()
{
    Fixture f;
    f.Open(kHost);
    f.OpenSubSystem(kHost, 2);
    f.Open(kHost);   // back to the panes; subsystem 2 stays the one chosen last
    f.ZoneTile(Code(kHost, 4))->SetChecked(true);
    // The target is given by name; Hall is subsystem 1, not subsystem 2, which was opened last.
    f.ZoneList()->OnMoveToSystem("Hall");
    // The move goes to the service and comes back as an event, so the lists change some time after
    // the call returns.
    QTRY_COMPARE(f.FreeZoneCodes(), QStringList() << "101$3$0$5" << "101$3$0$6");
    QCOMPARE(f.ZoneTileCodes(), QStringList() << "101$3$0$5" << "101$3$0$6");
    QVERIFY(!f.ZoneTile(Code(kHost, 4)));
    QCOMPARE(Notifications(), QStringList() << "success to add/move defence.");
    QVERIFY(f.panel->SubSystems().at(1).vecZones
            == std::vector<std::string>({Code(kHost, 1), Code(kHost, 2), Code(kHost, 4)}));
    // The area is rebuilt for the subsystem chosen last, whichever the event names.
    QCOMPARE(f.Area()->Areas().size(), 1);
    QCOMPARE(f.Area()->Areas().first()->SubSystemTile()->GetSubSystemId(), 2);

    // The success message is still in the list, hence the comparison with the last entry only.
    f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_UPDATE_SUBSYSTEM, Text(kHost), -1, 1));
    QCOMPARE(Notifications().last(), QString("failed to add/move defence."));
}

// A subsystem that no longer lists a zone (another console's write, here the service's own)
// gives it back to the Defence pane; a zone another subsystem still lists stays out.
void TestPanelEvents::zoneTakenOutOfSubSystemIsFreeAgain()
{
    Fixture f;
    f.Open(kHost);
    QCOMPARE(f.FreeZoneCodes(), QStringList() << "101$3$0$4" << "101$3$0$5" << "101$3$0$6");
    std::vector<std::string> vecZones{Code(kHost, 2)};
    QCOMPARE(f.sim->AlarmHost()->SetSubSystemInfo(Text(kHost), 2, &vecZones), 0);
    QTRY_COMPARE(f.FreeZoneCodes(), QStringList() << "101$3$0$3" << "101$3$0$4" << "101$3$0$5" << "101$3$0$6");
    QCOMPARE(f.ZoneTileCodes(), f.FreeZoneCodes());
    int nMarked = 0;
    for (const ZoneInfo& zone : f.panel->Zones())
        nMarked += zone.bInSubSystem ? 1 : 0;
    QCOMPARE(nMarked, 2);
}

// The result is announced whichever host it concerns, but the subsystems and free zones held for
// the host on show must not be replaced by those of another.
void TestPanelEvents::updateOfOtherHostKeepsHeldSubSystems()
{
    Fixture f;
    f.Open(kHost);
    f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_UPDATE_SUBSYSTEM, Text(kHostForce), 0, 1));
    QCOMPARE(Notifications(), QStringList() << "success to add/move defence.");
    QCOMPARE(f.panel->SubSystems().size(), size_t(3));
    QCOMPARE(f.panel->SubSystems().at(1).strName, std::string("Hall"));
    QCOMPARE(f.FreeZoneCodes(), QStringList() << "101$3$0$4" << "101$3$0$5" << "101$3$0$6");
    QCOMPARE(f.SubSystems()->Tiles().size(), 3);
}

// Results 0 and 1 both count as success, but only 0 puts the name that was sent on the tile; 1
// leaves the old one.
void TestPanelEvents::renameResults_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "success to rename subsystem." << "Lobby";
    QTest::newRow("1") << 1 << "success to rename subsystem." << "Hall";
    QTest::newRow("-1") << -1 << "failed to rename subsystem." << "Hall";
}

void TestPanelEvents::renameResults()
{
    QFETCH(int, result);
    QFETCH(QString, text);
    QFETCH(QString, name);
    Fixture f;
    f.Open(kHost);
    // The tile sends the new name; the device's own answer is held back by refusing it quietly.
    f.sim->SetRefused(kHost, AlarmSim::OP_RENAME_SUBSYSTEM, true);
    SubSystemWidget* pTile = f.SubSystemTile(1);
    pTile->OnEditFinishied("Lobby");
    // Waiting for the refusal here keeps its message from turning up among those of the injected
    // result.
    QTRY_COMPARE(Notifications(), QStringList() << "failed to rename subsystem.");
    LmSingleton<LmGUI::LmMessageNotify>::Instance()->Clear();
    // Opening the host and the refused rename may have logged calls too; clearing leaves only
    // those caused by the event below.
    f.sim->Log().Clear();

    f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_CHANGE_SYSTEM_NAME, "", result, 1));
    QCOMPARE(Notifications(), QStringList() << text);
    QCOMPARE(pTile->findChild<QLabel*>("m_labelName")->text(), name);
    // Both success results read the subsystems again, once; a failure must not cause a read.
    QCOMPARE(f.sim->Log().Count("GetSubSystems"), result >= 0 ? 1 : 0);
}

// The text is joined without separators: Hall, arm and success! become one word. Operation 9 adds
// no word of its own, and its result of 3 counts as success, so success is not limited to 0.
void TestPanelEvents::armResultText_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("text");
    QTest::newRow("arm") << 0 << 1 << "set subsystem: Hallarmsuccess!";
    QTest::newRow("disarm failed") << -1 << 2 << "set subsystem: HallDisarmfail!";
    QTest::newRow("force arm") << 3 << 9 << "set subsystem: Hallsuccess!";
}

// No host is opened here, so the subsystem's name has to be found from the host code and the
// subsystem number in the event alone.
void TestPanelEvents::armResultText()
{
    QFETCH(int, result);
    QFETCH(int, operation);
    QFETCH(QString, text);
    Fixture f;
    f.sim->Post(MakeEvent(DeviceFuncLogical::EVT_SET_SYSTEM_STATUS, Text(kHost), result, operation, 1));
    QTRY_COMPARE(Notifications(), QStringList() << text);
}

// The last column is the state expected afterwards. The subsystem starts out active, so a failed
// disable leaves it active, and the successful disable is the only row that changes it.
void TestPanelEvents::enableResults_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("enable");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("activated");
    QTest::newRow("disable") << 0 << false << "success to disable subsystem. Hall" << false;
    QTest::newRow("enable") << 0 << true << "success to enable subsystem. Hall" << true;
    QTest::newRow("disable failed") << -1 << false << "failed to disable subsystem. Hall" << true;
    QTest::newRow("enable failed") << -1 << true << "failed to enable subsystem. Hall" << true;
}

void TestPanelEvents::enableResults()
{
    QFETCH(int, result);
    QFETCH(bool, enable);
    QFETCH(QString, text);
    QFETCH(bool, activated);
    Fixture f;
    f.Open(kHost);
    // The last argument carries the direction asked for, not the outcome. The held state may
    // follow it only when the result reports success.
    f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_ENABLE_SUBSYSTEM, Text(kHost), result, 1, 0, enable));
    QCOMPARE(Notifications(), QStringList() << text);
    QCOMPARE(f.panel->SubSystems().at(1).bActivated, activated);
    // An active subsystem's icon depends on its arming state, so the other branch only rules out
    // the inactive one.
    if (!activated)
        QCOMPARE(f.SubSystemTile(1)->ShownIcon(), int(ICON_SUBSYSTEM_INACTIVE));
    else
        QVERIFY(f.SubSystemTile(1)->ShownIcon() != int(ICON_SUBSYSTEM_INACTIVE));
}

// Creates the application object that the widgets need and runs the tests. The classes with
// Q_OBJECT are declared in a .cpp file, so the generated moc code has to be included after them.
QTEST_MAIN(TestPanelEvents)
#include "tst_PanelEvents.moc"
