// Commands that reach a whole site ask first: answered no (or Escape) nothing is sent, answered
// yes exactly the command. Escape closes the page's menus and dialogs. The empty first page.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include "LmGUI/LmDialog.h"
#include "LmGUI/LmMessageBox.h"
#include "PanelFixture.h"
#include "dialogs/AlarmOutCtrl.h"

using namespace PanelTest;
using namespace AlarmHostUI;

namespace {

// Answers the open confirmation: "yes" clicks its Ok button, "no" its Cancel button, "escape"
// presses Escape on it. The box's text, and with pAction the name of its sending button, are
// kept for the checks.
UiScript::Step Answer(const QString& strAnswer, QString* pText, QString* pAction = nullptr)
{
    // The step runs later, from within the modal loop, and writes through these pointers, so the
    // caller's strings must outlive the script.
    return [strAnswer, pText, pAction]() {
        // Any other modal dialog, or none, gives false, and the step is tried again until the
        // message box itself is active.
        auto* pBox = qobject_cast<LmGUI::LmCustomDialog*>(QApplication::activeModalWidget());
        if (!pBox || pBox->objectName() != QLatin1String("LmMessageBox"))
            return false;
        if (QLabel* pLabel = pBox->findChild<QLabel*>(QStringLiteral("LmMessageBoxText")))
            *pText = pLabel->text();
        // The caption is read before the box is answered, since the answer closes it.
        if (pAction)
            *pAction = pBox->GetButton(LmGUI::LmDialog::Ok)->text();
        if (strAnswer == QLatin1String("escape"))
            QTest::keyClick(pBox, Qt::Key_Escape);
        else
            pBox->GetButton(strAnswer == QLatin1String("yes") ? LmGUI::LmDialog::Ok : LmGUI::LmDialog::Cancel)->click();
        return true;
    };
}

} // namespace

// The fixture starts with the site confirmation off, so the panel tests that expect a box switch
// it on first.
class TestPanelConfirm : public QObject
{
    Q_OBJECT

private slots:
    void hostCommands_data();
    void hostCommands();
    void notAsked_data();
    void notAsked();
    void severalSubSystems_data();
    void severalSubSystems();
    void oneSubSystemIsNotAsked();
    void allAlarmOutputs_data();
    void allAlarmOutputs();
    void escapeClosesMenuAndStatusDialog();
    void emptyPageHintsAndDisables();
};

void TestPanelConfirm::hostCommands_data()
{
    QTest::addColumn<qlonglong>("host");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("operation");
    // Three answers for three commands give nine rows, and the two force-arm rows below make
    // eleven. Rows answered "no" or "escape" carry a code and operation too, but these are not
    // used, as the expected list is then empty.
    for (const char* pAnswer : {"yes", "no", "escape"}) {
        const QString strAnswer = QString::fromLatin1(pAnswer);
        QTest::addRow("arm, %s", pAnswer) << qlonglong(kHostTwelve) << "DefenceArm" << strAnswer << "12" << 1;
        QTest::addRow("disarm, %s", pAnswer) << qlonglong(kHostTwelve) << "Disarm" << strAnswer << "12" << 2;
        QTest::addRow("bell, %s", pAnswer) << qlonglong(kHostTwelve) << "OpenAlarm" << strAnswer << "12$3$0$0" << 10;
    }
    // Force arming needs its own host: the rows above use kHostTwelve, this one kHostForce, whose
    // code is "102".
    QTest::addRow("force arm, yes") << qlonglong(kHostForce) << "ForceArm" << "yes" << "102" << 9;
    QTest::addRow("force arm, no") << qlonglong(kHostForce) << "ForceArm" << "no" << "102" << 9;
}

void TestPanelConfirm::hostCommands()
{
    QFETCH(qlonglong, host);
    QFETCH(QString, entry);
    QFETCH(QString, answer);
    QFETCH(QString, code);
    QFETCH(int, operation);
    Fixture f;
    f.panel->SetConfirmSiteCommands(true);
    QString strAsked;
    UiScript script;
    // Two steps in order: the menu entry is picked first, and only that opens the box which the
    // second step answers. Both run inside the single OnTreeClicked call below.
    script.Then(Pick(entry)).Then(Answer(answer, &strAsked));
    f.sim->Log().Clear();
    f.panel->OnTreeClicked(f.HostIndex(host), 2);
    QVERIFY(script.Finished());
    // The box names the command and the host.
    QVERIFY2(strAsked.contains(entry) && strAsked.contains(QStringLiteral("Host %1").arg(host)), qPrintable(strAsked));
    // For "arm, yes" this is the one call {"12", "1", "1", "0", "0"}; for any other answer it is
    // an empty list, so a call sent in spite of a refusal fails the comparison.
    const QList<QStringList> listExpected = answer == QLatin1String("yes")
        ? QList<QStringList>{{code, "1", QString::number(operation), "0", "0"}}
        : QList<QStringList>{};
    QCOMPARE(Calls(*f.sim, "SetStatus"), listExpected);
}

// Two separate reasons for not asking: the command is one that needs no question even with the
// confirmation on, or the confirmation is off.
void TestPanelConfirm::notAsked_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("entry");
    QTest::newRow("stopping the bell") << true << "CloseAlarm";
    QTest::newRow("confirmation switched off") << false << "DefenceArm";
}

void TestPanelConfirm::notAsked()
{
    QFETCH(bool, confirm);
    QFETCH(QString, entry);
    Fixture f;   // the fixture switches the confirmation off, as the settings key does
    f.panel->SetConfirmSiteCommands(confirm);
    QCOMPARE(f.panel->ConfirmsSiteCommands(), confirm);
    // Taken before the action because the count is not reset between rows; it must be the same
    // afterwards.
    const int nBoxes = LmGUI::LmMessageBox::ShownCount();
    UiScript script;
    script.Then(Pick(entry));
    f.sim->Log().Clear();
    f.panel->OnTreeClicked(f.HostIndex(kHostTwelve), 2);
    QVERIFY(script.Finished());
    QCOMPARE(LmGUI::LmMessageBox::ShownCount(), nBoxes);
    // Not asking must not mean not sending: exactly one command still goes out.
    QCOMPARE(Calls(*f.sim, "SetStatus").size(), 1);
}

void TestPanelConfirm::severalSubSystems_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("operation");
    QTest::newRow("arm, yes") << "btnSystemNow" << "yes" << 1;
    QTest::newRow("arm, no") << "btnSystemNow" << "no" << 1;
    QTest::newRow("disarm, yes") << "btnSystemDel" << "yes" << 2;
    QTest::newRow("disarm, escape") << "btnSystemDel" << "escape" << 2;
}

// Arming or disarming two ticked subsystems asks one question for both, and the answer covers
// both.
void TestPanelConfirm::severalSubSystems()
{
    QFETCH(QString, button);
    QFETCH(QString, answer);
    QFETCH(int, operation);
    Fixture f;
    f.panel->SetConfirmSiteCommands(true);
    f.Open(kHost);
    f.SubSystemTile(1)->SetChecked(true);
    f.SubSystemTile(2)->SetChecked(true);
    QString strAsked;
    UiScript script;
    // No menu step this time, since the button opens the box directly from its click.
    script.Then(Answer(answer, &strAsked));
    f.sim->Log().Clear();
    f.Button(qPrintable(button))->click();
    QVERIFY(script.Finished());
    // The question has to name both subsystems and repeat the caption of the button that was
    // pressed.
    QVERIFY2(strAsked.contains("Hall") && strAsked.contains("Store")
                 && strAsked.contains(f.Button(qPrintable(button))->text()),
             qPrintable(strAsked));
    // One yes leads to one call per subsystem: "arm, yes" gives {"101", "1", "1"} and then {"101",
    // "2", "1"}.
    const QList<QStringList> listExpected = answer == QLatin1String("yes")
        ? QList<QStringList>{{"101", "1", QString::number(operation)}, {"101", "2", QString::number(operation)}}
        : QList<QStringList>{};
    QCOMPARE(Calls(*f.sim, "SubSystemOp"), listExpected);
}

// The lower side of the limit: with one subsystem ticked the command goes straight out, with two,
// as tested above, it is asked first.
void TestPanelConfirm::oneSubSystemIsNotAsked()
{
    Fixture f;
    f.panel->SetConfirmSiteCommands(true);
    f.Open(kHost);
    f.SubSystemTile(2)->SetChecked(true);
    const int nBoxes = LmGUI::LmMessageBox::ShownCount();
    f.sim->Log().Clear();
    f.Button("btnSystemNow")->click();
    QCOMPARE(LmGUI::LmMessageBox::ShownCount(), nBoxes);
    QCOMPARE(Calls(*f.sim, "SubSystemOp"), (QList<QStringList>{{"101", "2", "1"}}));
}

// The writes column is the number of SetAlarmOutInfo calls: a yes sends one call for the whole
// switch, a refusal none.
void TestPanelConfirm::allAlarmOutputs_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("writes");
    QTest::newRow("yes") << "yes" << 1;
    QTest::newRow("no") << "no" << 0;
    QTest::newRow("escape") << "escape" << 0;
}

void TestPanelConfirm::allAlarmOutputs()
{
    QFETCH(QString, answer);
    QFETCH(int, writes);
    Fixture f;
    // The dialog is tested on its own, without the panel. Declared after the fixture, it is
    // destroyed before the simulator whose interfaces it is given.
    AlarmOutCtrl ctrl;
    ctrl.Init(f.sim->DeviceManager(), f.sim->DeviceFunction());
    ctrl.Setup(1, kHostTwelve);
    ctrl.SetConfirmAll(true, QStringLiteral("Host 12"));
    auto* pBox = ctrl.findChild<QCheckBox*>(QStringLiteral("m_btncheck"));
    QVERIFY(pBox);
    // The starting state decides the question: from unchecked, the click means switching
    // everything on, which the texts below expect.
    QCOMPARE(pBox->checkState(), Qt::Unchecked);
    QString strAsked;
    QString strAction;
    UiScript script;
    script.Then(Answer(answer, &strAsked, &strAction));
    f.sim->Log().Clear();
    // The click returns only after the script has answered the box, so everything below sees the
    // final state.
    pBox->click();
    QVERIFY(script.Finished());
    QVERIFY2(strAsked.contains("Host 12") && strAsked.contains(" on?"), qPrintable(strAsked));
    // Named after what it does, not "OK".
    QCOMPARE(strAction, QStringLiteral("Switch all on"));
    QCOMPARE(Calls(*f.sim, "SetAlarmOutInfo").size(), writes);
    // Declined, the box still shows the outputs as they are.
    QCOMPARE(pBox->checkState(), writes ? Qt::Checked : Qt::Unchecked);
}

void TestPanelConfirm::escapeClosesMenuAndStatusDialog()
{
    Fixture f;
    f.panel->SetConfirmSiteCommands(true);
    bool bMenuClosed = false;
    UiScript menu;
    // The popup may not be up yet, or may not be a menu; the cast covers both, as it gives null
    // for a null pointer too.
    menu.Then([&bMenuClosed]() {
        QWidget* pPopup = QApplication::activePopupWidget();
        if (!qobject_cast<QMenu*>(pPopup))
            return false;
        QTest::keyClick(pPopup, Qt::Key_Escape);
        // Read straight after the key press, still inside the step, so it shows that Escape itself
        // closed the menu.
        bMenuClosed = !pPopup->isVisible();
        return true;
    });
    f.sim->Log().Clear();
    f.panel->OnTreeClicked(f.HostIndex(kHostTwelve), 2);
    QVERIFY(menu.Finished());
    QVERIFY(bMenuClosed);
    QVERIFY(f.sim->Log().Calls("SetStatus").isEmpty());

    bool bDialogClosed = false;
    UiScript status;
    // CheckState is picked with the confirmation on. A message box is passed over here, so if one
    // came up instead of the status dialog, the step would not complete.
    status.Then(Pick("CheckState")).Then([&bDialogClosed]() {
        QWidget* pModal = QApplication::activeModalWidget();
        if (!pModal || pModal->objectName() == QLatin1String("LmMessageBox"))
            return false;
        QTest::keyClick(pModal, Qt::Key_Escape);
        bDialogClosed = !pModal->isVisible();
        return true;
    });
    f.panel->OnTreeClicked(f.HostIndex(kHostTwelve), 2);
    QVERIFY(status.Finished());
    QVERIFY(bDialogClosed);
    // Nothing modal may be left over that would block the page after Escape.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestPanelConfirm::emptyPageHintsAndDisables()
{
    // No host is opened yet, so the page is in its first, empty state.
    Fixture f;
    auto* pHint = f.Get<QLabel>("labelNoHost");
    QVERIFY(pHint);
    QVERIFY(pHint->isVisible());
    QVERIFY(!pHint->text().isEmpty());
    const char* const buttons[] = {"btnDFCNow", "btnDFCDel", "btnAlarmDel", "btnNormal", "btnBranch",
                                   "btnIsolation", "btnSystemNow", "btnSystemDel"};
    // The button's name is passed as the message, so a failure says which of the eight it was.
    for (const char* pName : buttons)
        QVERIFY2(!f.Button(pName)->isEnabled(), pName);
    // A click on a disabled button shows no box.
    const int nBoxes = LmGUI::LmMessageBox::ShownCount();
    // btnSystemNow prompts when it is enabled and nothing is ticked, so an unchanged count shows
    // that the disabled button did not act at all.
    QTest::mouseClick(f.Button("btnSystemNow"), Qt::LeftButton);
    QCOMPARE(LmGUI::LmMessageBox::ShownCount(), nBoxes);

    // Opening a host turns the page round: the hint goes away and the same eight buttons become
    // enabled, with nothing ticked yet.
    f.Open(kHost);
    QVERIFY(pHint->isHidden());
    for (const char* pName : buttons)
        QVERIFY2(f.Button(pName)->isEnabled(), pName);
}

QTEST_MAIN(TestPanelConfirm)
#include "tst_PanelConfirm.moc"
