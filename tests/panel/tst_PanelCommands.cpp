// Zone, subsystem and host commands, and one run through the real widgets end to end.
#include <QLabel>
#include <QtTest>
#include "LmGUI/LmMessageBox.h"
#include "PanelFixture.h"
#include "dialogs/AlarmHostState.h"
#include "link/AlarmHostCodes.h"
#include "icons/AlarmHostIconManager.h"

using namespace PanelTest;
using namespace AlarmHostUI;

namespace {

// Tests here drive the panel through its tiles, buttons and tree menu, then compare the calls the
// simulated host logged with an expected list. The usual order is: build the fixture, open a host,
// tick tiles, clear the log, act, check, so that calls made during set-up do not count. Where an
// action opens a menu or a modal box, a UiScript is prepared first, because the action does not
// return until the script has closed it. Answers that come from the simulator's own thread are
// waited for with the QTRY macros.
QStringList Args(const std::string& strCode, int nTarget, int nOperation)
{
    // One logged SetStatus call as text: code, target, operation and two trailing zeros. Code "12"
    // with TARGET_HOST and OP_ARM gives {"12", "1", "1", "0", "0"}. The lists are compared whole,
    // so an extra, missing or reordered call fails the test.
    return {QString::fromStdString(strCode), QString::number(nTarget), QString::number(nOperation), "0", "0"};
}

} // namespace

class TestPanelCommands : public QObject
{
    Q_OBJECT

private slots:
    void zoneButtons_data();
    void zoneButtons();
    void zoneButtonsUseTheViewOnShow();
    void isolateRefusedForZoneInAlarm();
    void nothingTickedShowsPrompt_data();
    void nothingTickedShowsPrompt();
    void subSystemButtonsInListOrder();
    void hostMenu_data();
    void hostMenu();
    void hostMenuCommands_data();
    void hostMenuCommands();
    void noMenuOnGroupOrSubSystemNode();
    void checkStateFillsOneDialog();
    void checkStateSaysWhenUnread_data();
    void checkStateSaysWhenUnread();
    void endToEnd();
};

// The row name is only a label; the button is looked up by its object name, so renaming a widget
// breaks its row.
void TestPanelCommands::zoneButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("operation");
    QTest::newRow("DefenceArm") << "btnDFCNow" << int(OP_ARM);
    QTest::newRow("Disarm") << "btnDFCDel" << int(OP_DISARM);
    QTest::newRow("CancelAlarm") << "btnAlarmDel" << int(OP_CANCEL_ALARM);
    QTest::newRow("Normal") << "btnNormal" << int(OP_NORMAL);
    QTest::newRow("Bypass") << "btnBranch" << int(OP_BYPASS);
    QTest::newRow("Isolate") << "btnIsolation" << int(OP_ISOLATE);
}

void TestPanelCommands::zoneButtons()
{
    QFETCH(QString, button);
    QFETCH(int, operation);
    Fixture f;
    f.Open(kHost);
    // Zone 6 is ticked before zone 4, yet the expected calls run 4, then 6: commands follow the
    // order of the list, not the order of ticking.
    f.ZoneTile(Code(kHost, 6))->SetChecked(true);
    f.ZoneTile(Code(kHost, 4))->SetChecked(true);
    f.sim->Log().Clear();
    f.Button(qPrintable(button))->click();
    QCOMPARE(Calls(*f.sim, "SetStatus"),
             QList<QStringList>() << Args(Code(kHost, 4), TARGET_ZONE, operation) << Args(Code(kHost, 6), TARGET_ZONE, operation));
}

// Ticks in the host's zone view must not leak into a command given while a subsystem's view is on
// show.
void TestPanelCommands::zoneButtonsUseTheViewOnShow()
{
    Fixture f;
    f.Open(kHost);
    // This tick belongs to the view that is about to be left. Zone 4 must be absent from the
    // calls, and only zone 2, ticked after the switch, is disarmed.
    f.ZoneTile(Code(kHost, 4))->SetChecked(true);
    f.OpenSubSystem(kHost, 1);
    f.AreaTile(Code(kHost, 2))->SetChecked(true);
    f.sim->Log().Clear();
    f.Button("btnDFCDel")->click();
    QCOMPARE(Calls(*f.sim, "SetStatus"), QList<QStringList>() << Args(Code(kHost, 2), TARGET_ZONE, OP_DISARM));
}

// A mixed selection: the zone in alarm is skipped with a notice, while the other ticked zone is
// still isolated.
void TestPanelCommands::isolateRefusedForZoneInAlarm()
{
    Fixture f;
    f.Open(kHost);
    // Puts zone 4 in alarm. The test does not wait afterwards, so it relies on the event being
    // applied before the click.
    f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_CHANGE_STATUS, Code(kHost, 4), 9, 0));
    f.ZoneTile(Code(kHost, 4))->SetChecked(true);
    f.ZoneTile(Code(kHost, 5))->SetChecked(true);
    f.sim->Log().Clear();
    // The notices are compared as a whole list below, so earlier ones have to go first.
    LmSingleton<LmGUI::LmMessageNotify>::Instance()->Clear();
    f.Button("btnIsolation")->click();
    QCOMPARE(Calls(*f.sim, "SetStatus"), QList<QStringList>() << Args(Code(kHost, 5), TARGET_ZONE, OP_ISOLATE));
    QCOMPARE(Notifications(), QStringList() << "Isolation is not allowed under the alarm state.");
}

void TestPanelCommands::nothingTickedShowsPrompt_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("zone") << "btnDFCNow" << "Please firstly select defence!";
    QTest::newRow("subsystem") << "btnSystemDel" << "Please firstly select subsystem!";
}

void TestPanelCommands::nothingTickedShowsPrompt()
{
    QFETCH(QString, button);
    QFETCH(QString, text);
    Fixture f;
    f.Open(kHost);
    f.sim->Log().Clear();
    // The count runs on across rows and tests, so only its growth by one is meaningful.
    const int nShown = LmGUI::LmMessageBox::ShownCount();
    UiScript script;
    // Prepared before the click, since the prompt is modal and the click returns only once it is
    // closed.
    script.Then(CloseModal());
    f.Button(qPrintable(button))->click();
    QVERIFY(script.Finished());
    QCOMPARE(LmGUI::LmMessageBox::ShownCount(), nShown + 1);
    QCOMPARE(LmGUI::LmMessageBox::LastTitle(), QString("Prompt"));
    QCOMPARE(LmGUI::LmMessageBox::LastText(), text);
    // Both counts are zero or more, so a sum of 0 proves that neither kind of command was sent.
    QCOMPARE(f.sim->Log().Count("SetStatus") + f.sim->Log().Count("SubSystemOp"), 0);
}

void TestPanelCommands::subSystemButtonsInListOrder()
{
    Fixture f;
    f.Open(kHost);
    // Ticked as 3, 1, 2 but expected as 1, 2, 3, so the order cannot come from the ticking.
    for (int nSubSystem : {3, 1, 2})
        f.SubSystemTile(nSubSystem)->SetChecked(true);
    f.sim->Log().Clear();
    f.Button("btnSystemNow")->click();
    const QList<QStringList> listExpected = {{"101", "1", "1"}, {"101", "2", "1"}, {"101", "3", "1"}};
    QCOMPARE(Calls(*f.sim, "SubSystemOp"), listExpected);
    f.sim->Log().Clear();
    // Nothing is ticked again: three more calls here show that the ticks survive the first
    // command.
    f.Button("btnSystemDel")->click();
    QCOMPARE(Calls(*f.sim, "SubSystemOp").size(), 3);
    // Field 2 of the first call is the operation, "1" for arming above and "2" here. With value(),
    // a missing entry gives an empty string and a failed comparison, not an access out of range.
    QCOMPARE(Calls(*f.sim, "SubSystemOp").value(0).value(2), QString("2"));
}

void TestPanelCommands::hostMenu_data()
{
    QTest::addColumn<qlonglong>("host");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("enabled");
    // ForceArm is listed for this host but missing from the enabled entries: the menu shows it
    // greyed instead of leaving it out.
    QTest::newRow("class 1 with an output")
        << qlonglong(kHost)
        << QStringList{"DefenceArm", "ForceArm", "Disarm", "OpenAlarm", "CloseAlarm", "AlarmOutCtrl", "CheckState"}
        << QStringList{"DefenceArm", "Disarm", "OpenAlarm", "CloseAlarm", "AlarmOutCtrl", "CheckState"};
    // Without outputs AlarmOutCtrl is not listed at all, unlike ForceArm above, which is only
    // disabled.
    QTest::newRow("class 3 without outputs")
        << qlonglong(kHostForce) << QStringList{"DefenceArm", "ForceArm", "Disarm", "OpenAlarm", "CloseAlarm", "CheckState"}
        << QStringList{"DefenceArm", "ForceArm", "Disarm", "OpenAlarm", "CloseAlarm", "CheckState"};
}

void TestPanelCommands::hostMenu()
{
    QFETCH(qlonglong, host);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, enabled);
    Fixture f;
    QStringList listSeen;
    QStringList listEnabled;
    UiScript script;
    // The empty name picks no entry; the step just records what the menu lists and what is
    // enabled, which is why no SetStatus call may follow.
    script.Then(Pick(QString(), &listSeen, &listEnabled));
    f.sim->Log().Clear();
    f.panel->OnTreeClicked(f.HostIndex(host), 2);
    QVERIFY(script.Finished());
    QCOMPARE(listSeen, entries);
    QCOMPARE(listEnabled, enabled);
    QCOMPARE(f.sim->Log().Count("SetStatus"), 0);
    // Nothing of the menu is left behind.
    QCoreApplication::processEvents();
    QVERIFY(f.panel->findChildren<QMenu*>().isEmpty());
    QCOMPARE(f.sim->OutstandingDevices(), 0);
}

// Arming and disarming address the host by its bare number, while the two bell commands use the
// longer "12$3$0$0" code.
void TestPanelCommands::hostMenuCommands_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("operation");
    QTest::newRow("DefenceArm") << "DefenceArm" << "12" << int(OP_ARM);
    QTest::newRow("Disarm") << "Disarm" << "12" << int(OP_DISARM);
    QTest::newRow("OpenAlarm") << "OpenAlarm" << "12$3$0$0" << int(OP_OPEN_ALARM);
    QTest::newRow("CloseAlarm") << "CloseAlarm" << "12$3$0$0" << int(OP_CLOSE_ALARM);
}

// The menu is opened on a host other than the one on show, so the command must take its host from
// the clicked node and not from the panes.
void TestPanelCommands::hostMenuCommands()
{
    QFETCH(QString, entry);
    QFETCH(QString, code);
    QFETCH(int, operation);
    Fixture f;
    f.Open(kHost);
    UiScript script;
    // One step is enough because the fixture leaves the site confirmation off; with it on,
    // DefenceArm would open a box that nothing here answers.
    script.Then(Pick(entry));
    f.sim->Log().Clear();
    f.panel->OnTreeClicked(f.HostIndex(kHostTwelve), 2);
    QVERIFY(script.Finished());
    QCOMPARE(Calls(*f.sim, "SetStatus"), QList<QStringList>() << Args(code.toStdString(), TARGET_HOST, operation));
    // The panes keep their host: the subsystem buttons still command the host on show.
    QCOMPARE(f.panel->CurrentHostId(), kHost);
    f.SubSystemTile(1)->SetChecked(true);
    f.Button("btnSystemNow")->click();
    QCOMPARE(Calls(*f.sim, "SubSystemOp"), QList<QStringList>() << (QStringList() << "101" << "1" << "1"));
}

void TestPanelCommands::noMenuOnGroupOrSubSystemNode()
{
    Fixture f;
    f.Open(kHost);
    // The group is reached as the parent of the host's own item, and its type is checked so that
    // the loop below really tests a group node.
    auto* pGroup = f.TreeModel()->itemFromIndex(f.HostIndex(kHost))->parent();
    QVERIFY(pGroup && pGroup->data(ROLE_NODE_TYPE).toInt() == NODE_GROUP);
    for (const QModelIndex& index : {pGroup->index(), f.SubSystemIndex(kHost, 1)}) {
        QVERIFY(index.isValid());
        QStringList listSeen;
        // This script is not expected to finish. Its step would fill listSeen if a menu came up,
        // so an empty list is the proof that none did.
        auto* pScript = new UiScript;
        pScript->Then(Pick(QString(), &listSeen));
        f.panel->OnTreeClicked(index, 2);   // would not return before the script closed a menu
        QVERIFY(listSeen.isEmpty());
        delete pScript;
    }
    QVERIFY(f.panel->findChildren<QMenu*>().isEmpty());
}

void TestPanelCommands::checkStateFillsOneDialog()
{
    Fixture f;
    f.Open(kHostForce);
    // The second round shows that the dialog is used again: there is still exactly one child
    // dialog, and each round makes one request and one read of its own.
    for (int nRound = 0; nRound < 2; ++nRound) {
        QString strName;
        QString strDefence;
        UiScript script;
        // The second step returns false until the dialog is up and the name has arrived, which
        // makes the script try it again later.
        script.Then(Pick("CheckState")).Then([&strName, &strDefence]() {
            auto* pDialog = qobject_cast<AlarmHostState*>(QApplication::activeModalWidget());
            if (!pDialog)
                return false;
            // The host's information comes from the service's thread while the dialog runs.
            const QString strShown = pDialog->findChild<QLabel*>("m_labelHostName")->text();
            if (strShown.isEmpty())
                return false;
            strName = strShown;
            strDefence = pDialog->findChild<QLabel*>("m_labelDefenceNum")->text();
            // Closes the dialog from inside the step, which lets OnTreeClicked return. The labels
            // are copied before this.
            pDialog->done(0);
            return true;
        });
        f.sim->Log().Clear();
        f.panel->OnTreeClicked(f.HostIndex(kHost), 2);
        QVERIFY(script.Finished());
        QCOMPARE(strName, QString("Main"));
        QCOMPARE(strDefence, QString("6"));
        QCOMPARE(Calls(*f.sim, "RequestHostInfo"), QList<QStringList>() << QStringList{"101"});
        QCOMPARE(Calls(*f.sim, "GetHostInfo"), QList<QStringList>() << QStringList{"101"});
        QCOMPARE(f.panel->findChildren<AlarmHostState*>().size(), 1);
        QCOMPARE(f.panel->HostStateDialog(), f.panel->findChild<AlarmHostState*>());
    }
    // Looking at the state of kHost leaves the panes on the host that was opened.
    QCOMPARE(f.panel->CurrentHostId(), kHostForce);
    QCOMPARE(f.sim->OutstandingDevices(), 0);
}

// Three cases: the device refuses and the fault text shows; the answer is read and the name shows;
// a refusal that names host 102 arrives while host 101 is shown and must change nothing.
void TestPanelCommands::checkStateSaysWhenUnread_data()
{
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("stray");   // a refusal about this host arrives once the dialog shows
    QTest::addColumn<bool>("expFault");
    QTest::addColumn<QString>("expName");
    QTest::newRow("device refuses") << true << QString() << true << QString();
    QTest::newRow("answer read") << false << QString() << false << QString("Main");
    QTest::newRow("another host's refusal") << false << QString("102") << false << QString("Main");
}

void TestPanelCommands::checkStateSaysWhenUnread()
{
    QFETCH(bool, refused);
    QFETCH(QString, stray);
    Fixture f;
    f.Open(kHost);
    f.sim->SetRefused(kHost, AlarmSim::OP_HOST_INFO, refused);
    bool bFault = false;
    bool bStrayHandled = false;
    QString strFault;
    QString strName;
    UiScript script;
    script.Then(Pick("CheckState")).Then([&]() {
        auto* pDialog = qobject_cast<AlarmHostState*>(QApplication::activeModalWidget());
        if (!pDialog)
            return false;
        // The fault label may not exist, so each use tests the pointer first, and a missing label
        // counts as no fault.
        auto* pFault = pDialog->findChild<QLabel*>("m_labelReadFault");
        strName = pDialog->findChild<QLabel*>("m_labelHostName")->text();
        // Waits for the answer: the words when refused, the name otherwise.
        if (refused ? !(pFault && !pFault->isHidden()) : strName.isEmpty())
            return false;
        // The panel lives on this same thread, so the call runs at once and the labels read next
        // already reflect it. The result is true only if the slot was found and called.
        if (!stray.isEmpty())
            bStrayHandled = QMetaObject::invokeMethod(f.panel, "OnGetHostInfo",
                                      Q_ARG(DeviceFuncLogical::IAlarmHostObserver::Param,
                                            MakeEvent(DeviceFuncLogical::EVT_GET_HOST_INFO, stray.toStdString(), -1)));
        bFault = pFault && !pFault->isHidden();
        strFault = pFault ? pFault->text() : QString();
        strName = pDialog->findChild<QLabel*>("m_labelHostName")->text();
        pDialog->done(0);
        return true;
    });
    f.panel->OnTreeClicked(f.HostIndex(kHost), 2);
    QVERIFY(script.Finished());
    // Guards the stray row against passing for nothing: if the slot were renamed, invokeMethod
    // would return false and this line would fail.
    QCOMPARE(bStrayHandled, !stray.isEmpty());
    // QTEST compares with the value of the named column in the current row.
    QTEST(bFault, "expFault");
    QTEST(strName, "expName");
    if (bFault)
        QCOMPARE(strFault, QString("The host information could not be read."));
    QCOMPARE(f.sim->OutstandingDevices(), 0);
}

void TestPanelCommands::endToEnd()
{
    Fixture f;
    // Delays the device's answers, so the later checks have to wait instead of finding the result
    // at once.
    f.sim->SetLatency(20);
    KelvoComponent::GroupTreeCtrl* pTree = f.panel->TreeCtrl();
    // The mouse events below are aimed by position, so the window has to be on screen and laid out
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(f.panel.data()));

    // Open the host with a click on its tree node.
    const QModelIndex host = f.HostIndex(kHost);
    // The click goes to the centre of the node's rectangle in the viewport, which only hits if the
    // node is scrolled into view.
    pTree->scrollTo(host);
    QTest::mouseClick(pTree->viewport(), Qt::LeftButton, Qt::NoModifier, pTree->visualRect(host).center());
    QCOMPARE(f.panel->CurrentHostId(), kHost);
    SubSystemWidget* pTile = f.SubSystemTile(1);
    QVERIFY(pTile);
    QTRY_VERIFY(pTile->isVisible());
    QCOMPARE(pTile->ShownIcon(), int(ICON_SUBSYSTEM_DISARMED));

    // Tick the subsystem and arm it.
    QTest::mouseClick(pTile, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY(pTile->IsChecked());
    QTest::mouseClick(f.Button("btnSystemNow"), Qt::LeftButton);
    QCOMPARE(Calls(*f.sim, "SubSystemOp"), QList<QStringList>() << (QStringList() << "101" << "1" << "1"));

    // The device answers on its own thread.
    QTRY_VERIFY(Notifications().contains("set subsystem: Hallarmsuccess!"));
    QTRY_COMPARE(pTile->ShownIcon(), int(ICON_SUBSYSTEM_ARMED));
    // The tree node is checked apart from the tile: both must follow the one answer from the
    // device.
    const QModelIndex node = f.SubSystemIndex(kHost, 1);
    QTRY_VERIFY(SameImage(f.TreeModel()->itemFromIndex(node)->icon().pixmap(16, 16),
                          AlarmHostIconManager::GetPixmap(ICON_TREE_SUBSYSTEM_ARMED)));
    // The last check asks the simulator itself, so matching pictures alone do not pass the test.
    QCOMPARE(f.sim->SubSystem(kHost, 1).nState, int(STATE_SUBSYSTEM_ARM));
}

QTEST_MAIN(TestPanelCommands)
#include "tst_PanelCommands.moc"
