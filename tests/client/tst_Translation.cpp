/*
 * Loads a catalogue whose translations carry a tag for their context, builds the client's widgets
 * and prompts, and compares the texts they show. A result such as "form:Device" or "panel:All"
 * thus proves both that the text was translated and that it was looked up in the intended context.
 * The translator is installed once before the tests and removed after them, since the widgets must
 * find it in place when they are built. Notifications are read back from a shared message store
 * that is emptied before each test.
 */
#include <QtTest>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include "dialogs/AlarmHostState.h"
#include "results/CPromtMessage.h"
#include "dialogs/RenameSubsystemDlg.h"
#include "frame/CAlarmHostWidget.h"
#include "frame/QAlarmHostCtrl.h"
#include "LmGUI/LmMessageNotify.h"
#include "Simulation.h"

// The page's texts go through Qt's translation system in the contexts a host's translators
// expect: each form in its own class name, code in the qualified class name.
class tst_Translation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void pageObjectTexts();
    void panelFormAndCodeTexts();
    void panelNotification();
    void promptWords();
    void dialogForms();

private:
    // installTranslator does not take ownership, so the translator is a member and lives until
    // cleanupTestCase has removed it.
    QTranslator m_translator;
};

void tst_Translation::initTestCase()
{
    // QStringLiteral needs AH_CONTEXTS_QM to expand to a string literal. If loading fails, Qt Test
    // skips the test functions instead of reporting untranslated texts one by one.
    QVERIFY2(m_translator.load(QStringLiteral(AH_CONTEXTS_QM)), AH_CONTEXTS_QM);
    QVERIFY(QCoreApplication::installTranslator(&m_translator));
}

void tst_Translation::cleanupTestCase()
{
    QCoreApplication::removeTranslator(&m_translator);
}

void tst_Translation::init()
{
    LmSingleton<LmMessageNotify>::Instance()->Clear();
}

void tst_Translation::pageObjectTexts()
{
    // An empty resource list is enough here, as the page gives its names without any services.
    AlarmHostUI::ResourceList list;
    AlarmHostUI::CAlarmHostWidget page(&list);
    QCOMPARE(page.GetTabName(), QStringLiteral("page:AlarmHostTabName"));
    QCOMPARE(page.GetMenuName(), QStringLiteral("page:AlarmHostMenuName"));
    QCOMPARE(page.GetTitle(), QStringLiteral("page:AlarmHost"));
}

void tst_Translation::panelFormAndCodeTexts()
{
    AlarmHostUI::QAlarmHostCtrl ctrl;
    auto* pTreeButton = ctrl.findChild<QPushButton*>(QStringLiteral("btnTree"));
    auto* pArm = ctrl.findChild<QPushButton*>(QStringLiteral("btnDFCNow"));
    auto* pLabel = ctrl.findChild<QLabel*>(QStringLiteral("label_2"));
    auto* pFilter = ctrl.findChild<QComboBox*>(QStringLiteral("cmbSystem"));
    // The widgets are found by object name, so renaming one in the form gives a null pointer,
    // caught here before it is used.
    QVERIFY(pTreeButton && pArm && pLabel && pFilter);
    QCOMPARE(pTreeButton->text(), QStringLiteral("form:Device"));
    QCOMPARE(pArm->text(), QStringLiteral("form:DefenceArm"));
    QCOMPARE(pLabel->text(), QStringLiteral("form:SubSystem"));
    // This entry carries the "panel" tag and not "form" because it is looked up in the context of
    // the code, unlike the three texts above.
    QCOMPARE(pFilter->itemText(0), QStringLiteral("panel:All"));
}

void tst_Translation::panelNotification()
{
    AlarmSim::Simulation sim(AlarmSim::DefaultScenario());
    AlarmHostUI::QAlarmHostCtrl ctrl;
    QCOMPARE(ctrl.Init(sim.DeviceManager(), sim.Rimo()->GetAuxiliaryManager(), sim.DeviceFunction()), 0);

    // The device reports that subsystem 1 ("Ground floor") of host 1001 was armed.
    DeviceFuncLogical::IAlarmHostObserver::Param param;
    param.nKind = DeviceFuncLogical::EVT_SET_SYSTEM_STATUS;
    param.strCode = "1001";
    // Result 0 is what the panel reports as success; a refused command answers with -1 in this
    // field.
    param.nArg1 = 0;
    param.nArg2 = 1;
    param.nArg3 = 1;
    sim.Inject(param);
    QTRY_VERIFY(LmSingleton<LmMessageNotify>::Instance()->Count() > 0);
    // The message is joined from separately translated pieces, so the tag appears three times:
    // before "set subsystem: ", "arm" and "success!". The subsystem's name comes from the device
    // data and stays untranslated.
    QCOMPARE(LmSingleton<LmMessageNotify>::Instance()->Texts().last(),
             QStringLiteral("panel:set subsystem: Ground floorpanel:armpanel:success!"));
}

void tst_Translation::promptWords()
{
    CPromtMessage factory(nullptr);
    // The first argument picks the kind of prompt: 0 gives the host prompt and 1, further down,
    // the zone prompt.
    CPromtMessage* pHost = factory.CreatePromtMessage(0, 0);
    QVERIFY(pHost);
    pHost->SetName("Panel");
    pHost->SetOperation(1);
    pHost->ShowPromt();
    QCOMPARE(LmSingleton<LmMessageNotify>::Instance()->Texts().last(),
             QStringLiteral("prompt:Success to set hostprompt:AlarmHost Panel prompt:arm"));

    CPromtMessage* pZone = factory.CreatePromtMessage(1, 0);
    QVERIFY(pZone);
    pZone->SetName("Door");
    pZone->SetOperation(1);
    pZone->ShowPromt();
    const QString strZone = LmSingleton<LmMessageNotify>::Instance()->Texts().last();
    // "zoneprompt:Defence" spans a join: one piece ends in "zone" and the next, translated on its
    // own, begins with its tag.
    QVERIFY2(strZone.contains(QLatin1String("zoneprompt:Defence")) && strZone.contains(QLatin1String("prompt:arm")),
             qPrintable(strZone));
}

void tst_Translation::dialogForms()
{
    AlarmHostUI::RenameSubsystemDlg rename(nullptr, QStringLiteral("Hall"));
    auto* pRenameLabel = rename.findChild<QLabel*>(QStringLiteral("labelSubsystem"));
    QVERIFY(pRenameLabel);
    // The label comes from the dialog's form, so the "rename" tag shows that this form has a
    // context of its own, as the "state" tag does for the dialog below.
    QCOMPARE(pRenameLabel->text(), QStringLiteral("rename:subsystem name"));

    AlarmHostUI::AlarmHostState state(1, nullptr);
    auto* pZonesLabel = state.findChild<QLabel*>(QStringLiteral("label_11"));
    QVERIFY(pZonesLabel);
    QCOMPARE(pZonesLabel->text(), QStringLiteral("state:Defence Num:"));
}

QTEST_MAIN(tst_Translation)
#include "tst_Translation.moc"
