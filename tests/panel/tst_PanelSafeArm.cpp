// Commands on many zones ask first, with buttons named after the action; a plain arm of a
// subsystem or a host lists the zones that are not ready and offers "Bypass and arm"; an arm the
// device carried out in part is notified as such, with the zones it left out.
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include "LmGUI/LmDialog.h"
#include "LmGUI/LmMessageBox.h"
#include "PanelFixture.h"

using namespace PanelTest;
using namespace AlarmHostUI;

namespace {

// What the confirmation box showed, kept because the tests look at it only after the box has been
// answered. Answer holds a bare pointer to it, so it must outlive the script step; the tests
// declare it before the UiScript for that. The strings stay empty if no box was answered.
struct Asked
{
    QString strText;
    QString strAction;   // the button that sends
    QString strCancel;
};

// Answers the open confirmation with its action button ("yes"), its Cancel button ("no") or
// Escape ("escape"), keeping what it showed.
UiScript::Step Answer(const QString& strAnswer, Asked* pAsked)
{
    // The answer is copied into the step, while pAsked is only pointed to. Until the active modal
    // widget is the message box (it may be a menu, or null) the step returns false and leaves
    // pAsked alone.
    return [strAnswer, pAsked]() {
        auto* pBox = qobject_cast<LmGUI::LmCustomDialog*>(QApplication::activeModalWidget());
        if (!pBox || pBox->objectName() != QLatin1String("LmMessageBox"))
            return false;
        if (QLabel* pLabel = pBox->findChild<QLabel*>(QStringLiteral("LmMessageBoxText")))
            pAsked->strText = pLabel->text();
        // Both captions are read before the answer is given, since the answer ends the box.
        pAsked->strAction = pBox->GetButton(LmGUI::LmDialog::Ok)->text();
        pAsked->strCancel = pBox->GetButton(LmGUI::LmDialog::Cancel)->text();
        // Escape is sent as a key, so it tests how the box itself treats the key. Any other answer
        // but "yes" presses Cancel, so a misspelt answer counts as a refusal.
        if (strAnswer == QLatin1String("escape"))
            QTest::keyClick(pBox, Qt::Key_Escape);
        else
            pBox->GetButton(strAnswer == QLatin1String("yes") ? LmGUI::LmDialog::Ok : LmGUI::LmDialog::Cancel)->click();
        return true;
    };
}

// Zones 1 (Door, Hall) and 3 (Lab, Store) in alarm; zone 4 (Yard, free) in alarm but bypassed;
// zone 5 (Gate, free) in alarm.
AlarmSim::Scenario NotReadyScenario()
{
    // The list counts from 0 and the zones from 1, so listZones[0] is zone 1 and listZones[3] is
    // zone 4. Zone 2 is left as it was: it belongs to both subsystems and must not turn up in the
    // lists.
    AlarmSim::Scenario scenario = PanelScenario();
    AlarmSim::HostDef& host = scenario.listHosts[0];
    host.listZones[0].nState = ZONE_NORMAL_DISARMED | STATE_ALARM;
    host.listZones[2].nState = ZONE_NORMAL_DISARMED | STATE_ALARM;
    host.listZones[3].nState = ZONE_BYPASS_DISARMED | STATE_ALARM;
    host.listZones[4].nState = ZONE_NORMAL_DISARMED | STATE_ALARM;
    return scenario;
}

// The names listed under the question: the first line is dropped, so "Question\nDoor\nLab" gives
// {Door, Lab}. The split yields at least one part even for an empty text, so there is something to
// remove.
QStringList Lines(const QString& strText)
{
    QStringList list = strText.split(QLatin1Char('\n'));
    list.removeFirst();
    return list;
}

} // namespace

class TestPanelSafeArm : public QObject
{
    Q_OBJECT

private slots:
    void bulkZoneCommands_data();
    void bulkZoneCommands();
    void oneZoneOrArmIsNotAsked_data();
    void oneZoneOrArmIsNotAsked();
    void subSystemArmListsNotReady_data();
    void subSystemArmListsNotReady();
    void hostArmListsNotReady();
    void readyArmIsNotAsked();
    void tileMenuArmListsNotReady();
    void partArmIsNotified();
    void partHostArmIsNotified();
};

void TestPanelSafeArm::bulkZoneCommands_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("operation");
    // Three answers for each of four buttons make twelve rows. The operations are cast to int
    // because QTest checks each cell against the type of its column.
    for (const char* pAnswer : {"yes", "no", "escape"}) {
        QTest::addRow("cancel alarm, %s", pAnswer) << "btnAlarmDel" << pAnswer << int(OP_CANCEL_ALARM);
        QTest::addRow("normal, %s", pAnswer) << "btnNormal" << pAnswer << int(OP_NORMAL);
        QTest::addRow("bypass, %s", pAnswer) << "btnBranch" << pAnswer << int(OP_BYPASS);
        QTest::addRow("isolate, %s", pAnswer) << "btnIsolation" << pAnswer << int(OP_ISOLATE);
    }
}

void TestPanelSafeArm::bulkZoneCommands()
{
    QFETCH(QString, button);
    QFETCH(QString, answer);
    QFETCH(int, operation);
    Fixture f;
    f.panel->SetConfirmSiteCommands(true);
    f.Open(kHost);
    const QStringList listFree = f.ZoneTileCodes();
    // The command has to reach several zones to be asked about; with a single zone no box would
    // come, as oneZoneOrArmIsNotAsked shows.
    QVERIFY(listFree.size() >= 3);
    for (const QString& strCode : listFree)
        f.ZoneTile(strCode.toStdString())->SetChecked(true);
    Asked asked;
    UiScript script;
    // The answer is prepared before the click, because the click runs the question to its end.
    // That is why Finished can be checked right after it, without waiting.
    script.Then(Answer(answer, &asked));
    f.sim->Log().Clear();
    f.Button(qPrintable(button))->click();
    QVERIFY(script.Finished());
    // The expected caption is taken from the page's own button, so the test holds the two texts
    // together whatever the wording is.
    const QString strAction = f.Button(qPrintable(button))->text();
    QCOMPARE(asked.strAction, strAction);
    QCOMPARE(asked.strCancel, QStringLiteral("Cancel"));
    QVERIFY2(asked.strText.contains(QString::number(listFree.size())) && asked.strText.contains("Main")
                 && asked.strText.contains(strAction),
             qPrintable(asked.strText));
    // For "no" and "escape" the list stays empty, and the same comparison then proves that nothing
    // was sent. For "yes" it holds one call per ticked zone, in the order of the tiles.
    QList<QStringList> listExpected;
    if (answer == QLatin1String("yes")) {
        for (const QString& strCode : listFree)
            listExpected.append({strCode, "2", QString::number(operation), "0", "0"});
    }
    QCOMPARE(Calls(*f.sim, "SetStatus"), listExpected);
}

void TestPanelSafeArm::oneZoneOrArmIsNotAsked_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("zones");
    QTest::newRow("one zone bypassed") << "btnBranch" << 1;
    QTest::newRow("one zone cancelled") << "btnAlarmDel" << 1;
    QTest::newRow("many zones armed") << "btnDFCNow" << 3;
    QTest::newRow("many zones disarmed") << "btnDFCDel" << 3;
}

void TestPanelSafeArm::oneZoneOrArmIsNotAsked()
{
    QFETCH(QString, button);
    QFETCH(int, zones);
    Fixture f;
    // Confirmation is switched on, so a missing box is due to the number of zones or the kind of
    // command and not to the setting.
    f.panel->SetConfirmSiteCommands(true);
    f.Open(kHost);
    const QStringList listFree = f.ZoneTileCodes().mid(0, zones);
    for (const QString& strCode : listFree)
        f.ZoneTile(strCode.toStdString())->SetChecked(true);
    f.sim->Log().Clear();
    // The counter is compared before and after, as earlier tests in the same run may have raised
    // it. It catches a box that came and went; activeModalWidget catches one still open.
    const int nBoxes = LmGUI::LmMessageBox::ShownCount();
    f.Button(qPrintable(button))->click();
    QCOMPARE(LmGUI::LmMessageBox::ShownCount(), nBoxes);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(Calls(*f.sim, "SetStatus").size(), zones);
}

void TestPanelSafeArm::subSystemArmListsNotReady_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("answer");
    // The question is asked whether or not site commands are confirmed.
    QTest::newRow("bypass and arm") << false << "yes";
    QTest::newRow("cancel") << false << "no";
    QTest::newRow("escape, confirming") << true << "escape";
    QTest::newRow("bypass and arm, confirming") << true << "yes";
}

void TestPanelSafeArm::subSystemArmListsNotReady()
{
    QFETCH(bool, confirm);
    QFETCH(QString, answer);
    Fixture f(NotReadyScenario());
    f.panel->SetConfirmSiteCommands(confirm);
    f.Open(kHost);
    f.SubSystemTile(1)->SetChecked(true);   // Hall {Door, Window}
    f.SubSystemTile(2)->SetChecked(true);   // Store {Lab, Window}
    Asked asked;
    UiScript script;
    script.Then(Answer(answer, &asked));
    f.sim->Log().Clear();
    f.Button("btnSystemNow")->click();
    QVERIFY(script.Finished());
    // Of the zones in the two subsystems only 1 and 3 are in alarm. Gate is in alarm too but
    // belongs to neither, so it must not be listed here.
    QCOMPARE(Lines(asked.strText), QStringList({"Door", "Lab"}));
    QVERIFY2(asked.strText.contains("Hall") && asked.strText.contains("Store"), qPrintable(asked.strText));
    QCOMPARE(asked.strAction, QStringLiteral("Bypass and arm"));
    QCOMPARE(asked.strCancel, QStringLiteral("Cancel"));
    // A refusal must stop both halves: a bypass sent without the arm would leave zones bypassed
    // for nothing.
    if (answer != QLatin1String("yes")) {
        QVERIFY(Calls(*f.sim, "SetStatus").isEmpty());
        QVERIFY(Calls(*f.sim, "SubSystemOp").isEmpty());
        return;
    }
    // The bypasses go out before the arms.
    const QList<AlarmSim::CallLog::Call> listCalls = f.sim->Log().Calls();
    // Calls() picks out one operation by name and would lose the order between bypasses and arms,
    // so the whole log is walked and both kinds go into one list.
    QStringList listOrder;
    for (const auto& call : listCalls) {
        if (call.strOp == QLatin1String("SetStatus") || call.strOp == QLatin1String("SubSystemOp"))
            listOrder.append(call.strOp + QLatin1Char(' ') + call.listArgs.join(QLatin1Char(' ')));
    }
    QCOMPARE(listOrder, QStringList({"SetStatus 101$3$0$1 2 3 0 0", "SetStatus 101$3$0$3 2 3 0 0",
                                     "SubSystemOp 101 1 1", "SubSystemOp 101 2 1"}));
    QVERIFY(f.sim->WaitForIdle());
    // Bypassed, the zones no longer keep the subsystems from arming whole.
    for (int nSubSystem : {1, 2}) {
        int nState = 0;
        QVERIFY(f.sim->AlarmHost()->QuerySubSystemState(Text(kHost), nSubSystem, nState) >= 0);
        // The mask keeps the partly armed bit as well, so a subsystem that armed only in part
        // fails the comparison.
        QCOMPARE(nState & (STATE_SUBSYSTEM_ARM | STATE_SUBSYSTEM_PART_ARM), int(STATE_SUBSYSTEM_ARM));
    }
}

void TestPanelSafeArm::hostArmListsNotReady()
{
    Fixture f(NotReadyScenario());
    Asked asked;
    UiScript script;
    // Two steps in a row: the first picks the arm entry from the tree's menu, the second answers
    // the question which that entry raises.
    script.Then(Pick("DefenceArm")).Then(Answer("yes", &asked));
    f.sim->Log().Clear();
    f.panel->OnTreeClicked(f.HostIndex(kHost), 2);
    QVERIFY(script.Finished());
    // Every zone of the host in alarm, free or not, but the bypassed one.
    QCOMPARE(Lines(asked.strText), QStringList({"Door", "Lab", "Gate"}));
    QVERIFY2(asked.strText.contains("Main"), qPrintable(asked.strText));
    // Arming a host goes through SetStatus like the bypasses, so this one list also proves the
    // order: three zones with target 2, then the host with target 1.
    QCOMPARE(Calls(*f.sim, "SetStatus"),
             QList<QStringList>({{"101$3$0$1", "2", "3", "0", "0"},
                                 {"101$3$0$3", "2", "3", "0", "0"},
                                 {"101$3$0$5", "2", "3", "0", "0"},
                                 {"101", "1", "1", "0", "0"}}));
}

void TestPanelSafeArm::readyArmIsNotAsked()
{
    Fixture f;
    f.Open(kHost);
    f.SubSystemTile(1)->SetChecked(true);
    f.sim->Log().Clear();
    const int nBoxes = LmGUI::LmMessageBox::ShownCount();
    f.Button("btnSystemNow")->click();
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(LmGUI::LmMessageBox::ShownCount(), nBoxes);
    QCOMPARE(Calls(*f.sim, "SubSystemOp"), QList<QStringList>({{"101", "1", "1"}}));
    QVERIFY(Calls(*f.sim, "SetStatus").isEmpty());
}

void TestPanelSafeArm::tileMenuArmListsNotReady()
{
    Fixture f(NotReadyScenario());
    f.Open(kHost);
    Asked asked;
    UiScript script;
    script.Then(Pick("DefenceArm")).Then(Answer("no", &asked));
    f.sim->Log().Clear();
    // The slot runs within this call, menu and question included, so the script is finished when
    // it returns. Subsystem 2 holds Lab and Window, and only Lab is in alarm.
    QMetaObject::invokeMethod(f.SubSystemTile(2), "OnRightClicked");
    QVERIFY(script.Finished());
    QCOMPARE(Lines(asked.strText), QStringList({"Lab"}));
    QVERIFY2(asked.strText.contains("Store"), qPrintable(asked.strText));
    QVERIFY(Calls(*f.sim, "SubSystemOp").isEmpty());
    QVERIFY(Calls(*f.sim, "SetStatus").isEmpty());
}

void TestPanelSafeArm::partArmIsNotified()
{
    // Armed as another console would, past the question: the zone in alarm stays out.
    Fixture f(NotReadyScenario());
    f.Open(kHost);
    // The command goes straight to the simulated device, so the panel learns of the arm only from
    // what the device reports.
    f.sim->AlarmHost()->SubSystemOp(Text(kHost), 1, OP_ARM);
    QVERIFY(f.sim->WaitForIdle());
    QTRY_VERIFY(Notifications().contains(QStringLiteral("Hall: partly armed, not armed: Door")));
    for (const QString& strText : Notifications())
        QVERIFY2(!strText.contains("success"), qPrintable(strText));
}

void TestPanelSafeArm::partHostArmIsNotified()
{
    Fixture f(NotReadyScenario());
    f.Open(kHost);
    f.sim->AlarmHost()->SetStatus(Text(kHost), TARGET_HOST, OP_ARM, 0, 0);
    QVERIFY(f.sim->WaitForIdle());
    QTRY_VERIFY2(Notifications().contains(QStringLiteral("Main: partly armed, not armed: Door, Lab, Gate")),
                 qPrintable(Notifications().join(" | ")));
    // Yard is in alarm as well but bypassed, so it is missing from the text above. No notification
    // may speak of success while zones were left out.
    for (const QString& strText : Notifications())
        QVERIFY2(!strText.contains("success"), qPrintable(strText));
}

QTEST_MAIN(TestPanelSafeArm)
#include "tst_PanelSafeArm.moc"
