// The built English catalogue against the page: what lupdate finds in the sources and what the
// page asks for while an operator works it must all find a translation in its own context.
#include <QtTest>
#include <QDialog>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QStandardItem>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include "LmGUI/LmMessageNotify.h"
#include "PanelFixture.h"
#include "Simulation.h"
#include "dialogs/AlarmHostState.h"
#include "alarms/CAlarmEventTackle.h"
#include "dialogs/RenameSubsystemDlg.h"
#include "frame/QAlarmHostCtrl.h"
#include "panel/AlarmHostDfcAreaWidget.h"
#include "tree/AlarmHostTreeModel.h"
#include "tree/CAlarmHostTreeManage.h"

using PanelTest::MakeEvent;

namespace {

using Key = QPair<QString, QString>;   // context, source text

// Forwards to the built catalogue and keeps every lookup of the page's own contexts.
class RecordingTranslator : public QTranslator
{
public:
    // The catalogue under test. Only the wrapper around it is installed in the application; the
    // tests ask m_real directly when they check, so that their own lookups are not recorded as the
    // page's.
    QTranslator m_real;
    QSet<QString> m_setContexts;   // the contexts lupdate found
    // A set, so a text the page asks for a hundred times is checked and reported once.
    QSet<Key> m_setAsked;

    // Called for each lookup that reaches the installed translator. The key is noted first,
    // whether or not the catalogue knows it, and the catalogue's own answer is passed on
    // unchanged, so the page shows what it would show without the recorder. Texts of other
    // contexts, such as Qt's own dialogs, are passed on but not kept. The override has to be
    // const, hence the cast to write the set.
    QString translate(const char* pContext, const char* pSource, const char* pDisambiguation, int n) const override
    {
        const QString strContext = QString::fromUtf8(pContext);
        if (pSource && *pSource
            && (m_setContexts.contains(strContext) || strContext.startsWith(QLatin1String("AlarmHostUI::"))
                || strContext.startsWith(QLatin1String("LmGUI::"))))
            const_cast<RecordingTranslator*>(this)->m_setAsked.insert(Key(strContext, QString::fromUtf8(pSource)));
        return m_real.translate(pContext, pSource, pDisambiguation, n);
    }
    // The wrapper holds no messages of its own, so the base class would call it empty, and
    // installTranslator returns false for an empty translator. initTestCase checks that result.
    bool isEmpty() const override { return false; }
};

// Reads the context and source pairs of a .ts file in document order. A context's name comes
// before its messages, so the last name read belongs to each source that follows. A file that
// cannot be opened gives an empty list and broken XML gives what was read up to the fault; the
// size check in initTestCase catches a list that is too short.
QList<Key> ReadTs(const QString& strPath)
{
    QList<Key> list;
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return list;
    QXmlStreamReader xml(&file);
    QString strContext;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            strContext = xml.readElementText();
        else if (xml.name() == QLatin1String("source"))
            list.append(Key(strContext, xml.readElementText()));
    }
    return list;
}

// Closes whatever menu or modal dialog opens, so that a page that opens one goes on.
void CloseWhatOpens(QObject* pOwner)
{
    // The timer belongs to the owner and ends with it. It has to be running before the page is
    // clicked: a menu or dialog run with exec() holds the caller in its own event loop, and there
    // only something like this timer can close it.
    auto* pTimer = new QTimer(pOwner);
    QObject::connect(pTimer, &QTimer::timeout, pTimer, []() {
        // A popup is looked for first, as it can stand above a modal dialog. Each tick closes one
        // window, so nested ones go one after the other, 10 ms apart.
        if (QWidget* pPopup = QApplication::activePopupWidget())
            pPopup->close();
        else if (auto* pDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            pDialog->reject();
        else if (QWidget* pModal = QApplication::activeModalWidget())
            pModal->close();
    });
    pTimer->start(10);
}

} // namespace

// initTestCase fills both members before the tests run, and the recording translator stays
// installed across all of them. A test that judges the recorded lookups must therefore empty the
// set first.
class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everySourceTextTranslated();
    void everyTextThePageAsksTranslated();
    void promptsReadAsSentences();
    void hostMenuAndConfirmationInEnglish();

private:
    RecordingTranslator m_translator;
    QList<Key> m_listSources;
};

void TestCatalogue::initTestCase()
{
    // The path is fixed at build time. Without a loaded catalogue all later lookups would come
    // back empty, so a failure here stops the run.
    QVERIFY2(m_translator.m_real.load(QStringLiteral(AH_EN_QM)), AH_EN_QM);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strTs = dir.filePath(QStringLiteral("scan_en.ts"));
    QStringList listArgs{QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none")};
    // The page, the host vocabulary's state words, the platform stand-ins whose texts it shows,
    // and the client around them.
    listArgs << QStringLiteral(AH_SOURCE_ROOT "/AlarmHostUI") << QStringLiteral(AH_SOURCE_ROOT "/hostapi")
             << QStringLiteral(AH_SOURCE_ROOT "/platform") << QStringLiteral(AH_SOURCE_ROOT "/client")
             << QStringLiteral("-ts") << strTs;
    QProcess lupdate;
    lupdate.start(QStringLiteral(AH_LUPDATE), listArgs);
    // waitForFinished also returns false when lupdate could not be started, so the tool's path is
    // the message. The exit code is only worth reading after that.
    QVERIFY2(lupdate.waitForFinished(60000), AH_LUPDATE);
    QCOMPARE(lupdate.exitCode(), 0);
    m_listSources = ReadTs(strTs);
    // A scan that found next to nothing would let everySourceTextTranslated pass with nothing to
    // check.
    QVERIFY2(m_listSources.size() > 100, qPrintable(QString::number(m_listSources.size())));
    for (const Key& key : m_listSources)
        m_translator.m_setContexts.insert(key.first);
    // Installed after the contexts are known, because translate() compares against them to decide
    // what to keep.
    QVERIFY(QCoreApplication::installTranslator(&m_translator));
}

void TestCatalogue::cleanupTestCase()
{
    QCoreApplication::removeTranslator(&m_translator);
}

void TestCatalogue::everySourceTextTranslated()
{
    QStringList listMissing;
    for (const Key& key : m_listSources) {
        // The answer is empty when the catalogue has no such entry. The byte arrays behind
        // constData() are temporaries that live until the end of this statement, long enough for
        // the call.
        const QString strText = m_translator.m_real.translate(key.first.toUtf8().constData(), key.second.toUtf8().constData());
        if (strText.isEmpty())
            listMissing.append(key.first + QLatin1String(": ") + key.second);
    }
    QVERIFY2(listMissing.isEmpty(), qPrintable(listMissing.join(QLatin1String(" | "))));
}

void TestCatalogue::everyTextThePageAsksTranslated()
{
    // Start-up and earlier tests may have left lookups in the set; only those made from here on
    // count.
    m_translator.m_setAsked.clear();
    {
        // The simulation is declared before the page and so outlives it, as the page works on the
        // managers it gets from it. The block ends both before the recorded texts are judged.
        AlarmSim::Simulation sim(AlarmSim::DefaultScenario());
        AlarmHostUI::QAlarmHostCtrl ctrl;
        QCOMPARE(ctrl.Init(sim.DeviceManager(), sim.Rimo()->GetAuxiliaryManager(), sim.DeviceFunction()), 0);
        ctrl.resize(1280, 900);
        ctrl.show();
        auto* pPanel = ctrl.findChild<AlarmHostUI::AlarmHostDfcAreaWidget*>();
        QVERIFY(pPanel);
        CloseWhatOpens(&ctrl);

        // A click with no host chosen, the host menu, the host, a subsystem.
        for (int nId = 0; nId < 12; ++nId)
            pPanel->OnBtnDefenceClicked(nId);
        QStandardItem* pHost = pPanel->TreeManage()->GetModel()->GetItem(KelvoModel::GroupTreeModel::NODE_DEVICE, 1001);
        QVERIFY(pHost);
        pPanel->OnRightBtnClicked(pHost->index());
        pPanel->OnTreeClicked(pHost->index(), 1);
        // The host's children arrive after the click, not within it, so the event loop has to run
        // before child(0) can be used.
        QTRY_VERIFY(pHost->rowCount() > 0);
        pPanel->OnTreeClicked(pHost->child(0)->index(), 1);

        // Results of every kind the page reports.
        for (int nResult : {0, -1}) {
            // For each result, 9 operations go to two ids, 2 to the system status and 4 events
            // follow: 18 + 2 + 4 = 24, so 48 for success (0) and failure (-1) together.
            for (int nOp : {1, 2, 3, 6, 7, 8, 9, 10, 11}) {
                sim.Inject(MakeEvent(DeviceFuncLogical::EVT_SET_HOST_STATUS, "1001", nResult, nOp, 1));
                sim.Inject(MakeEvent(DeviceFuncLogical::EVT_SET_HOST_STATUS, "1001$3$0$1", nResult, nOp, 2));
            }
            for (int nOp : {1, 2})
                sim.Inject(MakeEvent(DeviceFuncLogical::EVT_SET_SYSTEM_STATUS, "1001", nResult, nOp, 1));
            sim.Inject(MakeEvent(DeviceFuncLogical::EVT_UPDATE_SUBSYSTEM, "1001", nResult, 1, 0));
            sim.Inject(MakeEvent(DeviceFuncLogical::EVT_CHANGE_SYSTEM_NAME, "1001", nResult, 1, 0));
            sim.Inject(MakeEvent(DeviceFuncLogical::EVT_ENABLE_SUBSYSTEM, "1001", nResult, 1, 0, true));
            sim.Inject(MakeEvent(DeviceFuncLogical::EVT_ENABLE_SUBSYSTEM, "1001", nResult, 1, 0, false));
        }
        sim.RaiseAlarm(1001, 1);
        // The alarm takes a while to reach the list. Once the simulation is idle, processEvents
        // delivers what is still posted to this thread, so that the lookups it causes are recorded
        // too.
        QTRY_VERIFY(!CAlarmEventTackle::GetInstance()->GetAlarmList().isEmpty());
        QVERIFY(sim.WaitForIdle());
        QCoreApplication::processEvents();

        // The dialogs the page opens.
        AlarmHostUI::RenameSubsystemDlg rename(nullptr, QStringLiteral("Hall"));
        AlarmHostUI::AlarmHostState state(1, nullptr);
        // Capacity and alarm flag follow the power state: 0 gives no capacity and no alarm, 1
        // gives capacity 1 with the alarm set, 2 gives capacity 2 with it clear. One dialog takes
        // all three in turn.
        for (int nPower : {0, 1, 2}) {
            AlarmHostUI::HostStateInfo info;
            info.stHostInfo.nPowerState = nPower;
            info.stHostInfo.nCapacity = nPower;   // 0: the battery is not reported
            info.stHostInfo.vecAlarmState.assign(1, nPower == 1);
            state.SetHostInfo(info);
        }
        // The alarm list hangs on a singleton that outlives this block; it is released so that the
        // alarm raised here does not reach the tests after this one.
        CAlarmEventTackle::ReleaseInstance();
    }
    // Guards against a page that asked for little or nothing, which would leave the loop below
    // with nothing to find.
    QVERIFY2(m_translator.m_setAsked.size() > 40, qPrintable(QString::number(m_translator.m_setAsked.size())));
    QStringList listMissing;
    for (const Key& key : qAsConst(m_translator.m_setAsked)) {
        // Asked of m_real and not through the wrapper, which would insert into the very set this
        // loop walks.
        if (m_translator.m_real.translate(key.first.toUtf8().constData(), key.second.toUtf8().constData()).isEmpty())
            listMissing.append(key.first + QLatin1String(": ") + key.second);
    }
    QVERIFY2(listMissing.isEmpty(), qPrintable(listMissing.join(QLatin1String(" | "))));
}

void TestCatalogue::promptsReadAsSentences()
{
    AlarmSim::Simulation sim(AlarmSim::DefaultScenario());
    AlarmHostUI::QAlarmHostCtrl ctrl;
    QCOMPARE(ctrl.Init(sim.DeviceManager(), sim.Rimo()->GetAuxiliaryManager(), sim.DeviceFunction()), 0);
    LmSingleton<LmMessageNotify>::Instance()->Clear();
    sim.Inject(MakeEvent(DeviceFuncLogical::EVT_SET_SYSTEM_STATUS, "1001", 0, 1, 1));
    sim.Inject(MakeEvent(DeviceFuncLogical::EVT_SET_SYSTEM_STATUS, "1001", -1, 2, 1));
    // One pattern for every result: what, then what became of it.
    sim.Inject(MakeEvent(DeviceFuncLogical::EVT_SET_HOST_STATUS, "1001$3$0$2", 0, 6, 2));
    sim.Inject(MakeEvent(DeviceFuncLogical::EVT_SET_HOST_STATUS, "1001$3$0$2", -1, 3, 2));
    sim.Inject(MakeEvent(DeviceFuncLogical::EVT_CHANGE_SYSTEM_NAME, "1001", -1, 1));
    // Compared without waiting: the results injected above have to be reported by the time Inject
    // returns, in the order they were sent. The alarms further down need the event loop, hence
    // QTRY_COMPARE there.
    QCOMPARE(LmSingleton<LmMessageNotify>::Instance()->Texts(),
             (QStringList{QStringLiteral("Ground floor: armed"), QStringLiteral("Ground floor: disarming failed"),
                          QStringLiteral("Hall PIR: alarm cancelled"), QStringLiteral("Hall PIR: bypass failed"),
                          QStringLiteral("Ground floor could not be renamed")}));
    LmSingleton<LmMessageNotify>::Instance()->Clear();
    sim.RaiseAlarm(1001, 1);
    // Zone 5 belongs to no subsystem, so its text leaves that part out, while zone 1 names "Ground
    // floor".
    sim.RaiseAlarm(1001, 5);
    QTRY_COMPARE(LmSingleton<LmMessageNotify>::Instance()->Texts(),
                 (QStringList{QStringLiteral("Alarm: Head office panel, subsystem Ground floor, zone Front door"),
                              QStringLiteral("Alarm: Head office panel, zone Kitchen smoke")}));
    CAlarmEventTackle::ReleaseInstance();
}

void TestCatalogue::hostMenuAndConfirmationInEnglish()
{
    // "Disarm" is both a host-menu entry and the word of the disarm prompt; the menu and the
    // confirmation that names the command read as commands.
    AlarmSim::Simulation sim(AlarmSim::DefaultScenario());
    AlarmHostUI::QAlarmHostCtrl ctrl;
    QCOMPARE(ctrl.Init(sim.DeviceManager(), sim.Rimo()->GetAuxiliaryManager(), sim.DeviceFunction()), 0);
    auto* pPanel = ctrl.findChild<AlarmHostUI::AlarmHostDfcAreaWidget*>();
    // A precondition: if the page sent commands unasked, no confirmation would open for the timer
    // to read.
    QVERIFY(pPanel && pPanel->ConfirmsSiteCommands());
    QStringList listEntries;
    QString strAsked;
    QStringList listButtons;
    QTimer timer;
    // Runs inside the nested event loops of the menu and the confirmation while OnRightBtnClicked
    // below is still waiting. The first tick finds the menu, notes its entries and chooses
    // "Disarm"; a later one finds the confirmation, reads it and declines.
    QObject::connect(&timer, &QTimer::timeout, &timer, [&]() {
        if (auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            // A tick may meet the same menu again, so the list is started afresh and holds each
            // entry once.
            listEntries.clear();
            for (QAction* pAction : pMenu->actions()) {
                // An entry that opens a submenu is noted by the submenu's title.
                listEntries.append(pAction->menu() ? pAction->menu()->title() : pAction->text());
                if (pAction->text() == QLatin1String("Disarm"))
                    pMenu->setActiveAction(pAction);
            }
            // Return triggers the active entry, which the loop has just set to "Disarm".
            QTest::keyClick(pMenu, Qt::Key_Return);
        } else if (QWidget* pModal = QApplication::activeModalWidget()) {
            if (QLabel* pText = pModal->findChild<QLabel*>(QStringLiteral("LmMessageBoxText")))
                strAsked = pText->text();
            listButtons.clear();
            for (QPushButton* pButton : pModal->findChildren<QPushButton*>())
                listButtons.append(pButton->text());
            QTest::keyClick(pModal, Qt::Key_Escape);
        }
    });
    timer.start(10);
    QStandardItem* pHost = pPanel->TreeManage()->GetModel()->GetItem(KelvoModel::GroupTreeModel::NODE_DEVICE, 1001);
    QVERIFY(pHost);
    // Emptied so that the check for SetStatus at the end sees only calls made from the menu.
    sim.Log().Clear();
    pPanel->OnRightBtnClicked(pHost->index());
    timer.stop();
    QCOMPARE(listEntries, (QStringList{"Arm", "Force arm", "Disarm", "Start bell", "Stop bell", "Alarm outputs", "Status"}));
    QCOMPARE(strAsked, QStringLiteral("Send \"Disarm\" to Head office panel?"));
    // The buttons name what they do: the command, and "Cancel" (not the status dialog's "Close").
    listButtons.sort();
    // Sorted beforehand, so the order in which the dialog creates its buttons does not matter.
    QCOMPARE(listButtons, (QStringList{"Cancel", "Disarm"}));
    // Escape declined the confirmation, so the command must not have reached the device.
    QVERIFY(sim.Log().Calls(QStringLiteral("SetStatus")).isEmpty());
}

// The moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
QTEST_MAIN(TestCatalogue)
#include "tst_Catalogue.moc"
