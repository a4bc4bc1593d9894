/*
 * Checks the AlarmHostState panel through the texts of its child widgets and the calls that the
 * simulation logs. A fresh simulation with host 1052 is built before each test and data row, and
 * the panel gets its services from there through Init(). A typical test fills the panel with
 * SetHostInfo(), clicks a button or invokes a slot, then compares texts or logged calls. The time
 * zone is fixed before the first test, as the expected clock texts depend on it.
 */
#include <ctime>
#include <memory>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include "DialogsFixture.h"
#include "Simulation.h"
#include "dialogs/AlarmHostState.h"

using AlarmHostUI::AlarmHostState;
using AlarmHostUI::HostStateInfo;

namespace {

// Tries a label of that object name first, then a line edit. A child that is not found gives
// "<missing name>" instead of an empty string, so a renamed widget cannot pass where an empty text
// is expected.
QString Text(const AlarmHostState& dlg, const char* pszName)
{
    if (auto* pLabel = dlg.findChild<QLabel*>(QLatin1String(pszName)))
        return pLabel->text();
    if (auto* pEdit = dlg.findChild<QLineEdit*>(QLatin1String(pszName)))
        return pEdit->text();
    return QStringLiteral("<missing %1>").arg(QLatin1String(pszName));
}

// The id is text because some rows pass ids that are not numbers. With the defaults the panel is
// expected to show power state "Open" and, for capacity 0, "NULL".
HostStateInfo Info(const std::string& strId, int nPowerState = 1, int nCapacity = 0)
{
    HostStateInfo info;
    info.strName = "Hall";
    info.stHostInfo.strDeviceId = strId;
    info.stHostInfo.nPowerState = nPowerState;
    info.stHostInfo.nCapacity = nCapacity;
    return info;
}

// Joins the arguments of each logged call with commas, in call order, so that one list comparison
// checks number, order and arguments together.
QStringList Calls(AlarmSim::Simulation& sim, const QString& strOp)
{
    QStringList list;
    for (const auto& call : sim.Log().Calls(strOp))
        list << call.listArgs.join(QLatin1Char(','));
    return list;
}

} // namespace

// Qt Test runs the private slots as tests, except for its hooks initTestCase, init and cleanup,
// and the slots ending in _data, which fill the table for the test they are named after.
class TestAlarmHostState : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void form();
    void rows_data();
    void rows();
    void powerStateKeptOnUnknownCode();
    void refreshAsksForShownHost();
    void unreadSaysSo_data();
    void unreadSaysSo();
    void videoRowOnlyForModelClass2_data();
    void videoRowOnlyForModelClass2();
    void alarmOutChannel_data();
    void alarmOutChannel();
    void withoutServicesDoesNothing();
    void cancelCloses();

private:
    // Lives from init() to cleanup(). The dialogs are locals of the test functions, so they are
    // gone before the services they were given.
    std::unique_ptr<AlarmSim::Simulation> m_pSim;
};

void TestAlarmHostState::initTestCase()
{
    // POSIX zone "UTC-8" is eight hours east of UTC.
    qputenv("TZ", "UTC-8");
    // Setting the variable need not change a zone that the C library has already loaded; this
    // makes it read TZ again.
    tzset();
}

void TestAlarmHostState::init()
{
    // Three outputs, indexes 0 to 2, all off; alarmOutChannel() addresses them by these indexes.
    m_pSim.reset(new AlarmSim::Simulation(DialogsTest::HostScenario({{0, false}, {1, false}, {2, false}})));
}

void TestAlarmHostState::cleanup()
{
    m_pSim.reset();
}

// The panel before its first fill: the three counts already read "0", while the other value fields
// are empty.
void TestAlarmHostState::form()
{
    // The first argument is the model class; 2 is the one that shows the video row.
    AlarmHostState dlg(2, nullptr);
    QCOMPARE(dlg.GetTitle(), QStringLiteral("Alarm host statue"));
    QCOMPARE(dlg.GetButton(LmGUI::LmDialog::Ok)->text(), QStringLiteral("Refresh"));
    QCOMPARE(dlg.GetButton(LmGUI::LmDialog::Cancel)->text(), QStringLiteral("Cancel"));
    QCOMPARE(dlg.minimumSize(), QSize(400, 520));
    QCOMPARE(dlg.maximumSize(), QSize(400, 520));
    auto* pTime = dlg.findChild<QLineEdit*>(QStringLiteral("m_lineEditTime"));
    QVERIFY(pTime && pTime->isReadOnly());
    QCOMPARE(pTime->maximumWidth(), 200);
    QCOMPARE(Text(dlg, "m_labelDefenceNum"), QStringLiteral("0"));
    QCOMPARE(Text(dlg, "m_labelAlarmOutNum"), QStringLiteral("0"));
    QCOMPARE(Text(dlg, "m_labelVideoinNum"), QStringLiteral("0"));
    for (const char* psz : {"m_labelHostName", "m_lineEditTime", "label_10", "m_labelVersion", "label_7",
                            "m_labelPowerState", "m_labelPower"})
        QCOMPARE(Text(dlg, psz), QString());
    QCOMPARE(dlg.findChild<QWidget*>(QStringLiteral("wgtCapacity"))->size(), QSize(200, 75));
}

void TestAlarmHostState::rows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("idText");
    QTest::addColumn<qint64>("clock");
    QTest::addColumn<int>("powerState");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QString>("alarmFlags");
    QTest::addColumn<QString>("expTime");
    QTest::addColumn<QString>("expAlarm");
    QTest::addColumn<QString>("expPowerState");
    QTest::addColumn<QString>("expPower");
    QTest::addColumn<QString>("expBuild");

    const QString strBuild = QStringLiteral("2021-03-04 build 7");
    // The first flag alone decides the alarm text: "1" gives On here, and "01" in the next row
    // gives Off although its second flag is set.
    QTest::newRow("capacity 0, close, in alarm")
        << "Hall" << "1052" << qint64(0) << 0 << 0 << "1"
        << "1970-01-01 08:00:00" << "On" << "Close" << "NULL" << strBuild;
    // 86400 seconds are one day, so the date moves to 2 January and the zone adds the eight hours.
    QTest::newRow("capacity 57, open, first flag clear")
        << "Hall" << "1052" << qint64(86400) << 1 << 57 << "01"
        << "1970-01-02 08:00:00" << "Off" << "Open" << "57%" << strBuild;
    QTest::newRow("fault, empty flags")
        << "Hall" << "1052" << qint64(0) << 2 << 100 << ""
        << "1970-01-01 08:00:00" << "Off" << "Fault" << "100%" << strBuild;
    // A code without a text leaves the label empty when nothing was shown before;
    // powerStateKeptOnUnknownCode() covers the case where something was.
    QTest::newRow("power state 3 on first fill")
        << "Hall" << "1052" << qint64(0) << 3 << 0 << ""
        << "1970-01-01 08:00:00" << "Off" << "" << "NULL" << strBuild;
    // 2^32 + 3600 cut to 32 bits leaves 3600, one hour after the epoch, which is 09:00:00 in this
    // zone.
    QTest::newRow("clock keeps its low 32 bits")
        << "Hall" << "1052" << ((qint64(1) << 32) + 3600) << 1 << 0 << "1"
        << "1970-01-01 09:00:00" << "On" << "Open" << "NULL" << strBuild;
    // The build time is not part of the info passed in but comes from the simulated host, so an id
    // that leads to no host leaves that text empty while the others still fill.
    QTest::newRow("id text not a number")
        << "Hall" << "abc" << qint64(0) << 1 << 0 << ""
        << "1970-01-01 08:00:00" << "Off" << "Open" << "NULL" << "";
    QTest::newRow("unknown host")
        << "Hall" << "999" << qint64(0) << 1 << 0 << ""
        << "1970-01-01 08:00:00" << "Off" << "Open" << "NULL" << "";
    QTest::newRow("name with markup")
        << "<img src=/etc/hostname><b>Hall</b>" << "1052" << qint64(0) << 1 << 0 << ""
        << "1970-01-01 08:00:00" << "Off" << "Open" << "NULL" << strBuild;
}

void TestAlarmHostState::rows()
{
    QFETCH(QString, name);
    QFETCH(QString, idText);
    QFETCH(qint64, clock);
    QFETCH(int, powerState);
    QFETCH(int, capacity);
    QFETCH(QString, alarmFlags);

    AlarmHostState dlg(2, nullptr);
    dlg.Init(m_pSim->DeviceManager(), m_pSim->DeviceFunction());
    HostStateInfo info = Info(idText.toStdString(), powerState, capacity);
    info.strName = name.toStdString();
    // Three different counts, so that a label fed from the wrong field fails.
    info.nDefenceNum = 16;
    info.nVideoNum = 4;
    info.nAlarmOutNum = 3;
    info.stHostInfo.llDeviceTime = clock;
    info.stHostInfo.strVersion = "V1.2.3 <i>x</i>";
    // One flag per character; an empty string leaves the vector empty.
    for (QChar ch : alarmFlags)
        info.stHostInfo.vecAlarmState.push_back(ch == QLatin1Char('1'));
    dlg.SetHostInfo(info);

    QCOMPARE(Text(dlg, "m_labelHostName"), name);
    // With an automatic text format QLabel could take the tags in the name for rich text, so the
    // format is checked as well as the text.
    QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("m_labelHostName"))->textFormat(), Qt::PlainText);
    QTEST(Text(dlg, "m_lineEditTime"), "expTime");
    QTEST(Text(dlg, "label_10"), "expAlarm");
    QCOMPARE(Text(dlg, "m_labelVersion"), QStringLiteral("V1.2.3 <i>x</i>"));
    QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("m_labelVersion"))->textFormat(), Qt::PlainText);
    QTEST(Text(dlg, "m_labelPowerState"), "expPowerState");
    QTEST(Text(dlg, "m_labelPower"), "expPower");
    QTEST(Text(dlg, "label_7"), "expBuild");
    QCOMPARE(Text(dlg, "m_labelDefenceNum"), QStringLiteral("16"));
    QCOMPARE(Text(dlg, "m_labelVideoinNum"), QStringLiteral("4"));
    QCOMPARE(Text(dlg, "m_labelAlarmOutNum"), QStringLiteral("3"));
    QCOMPARE(m_pSim->OutstandingDevices(), 0);
}

// Codes 3 and -1 must leave the last known text standing. The final 0 shows that a known code
// still replaces it afterwards.
void TestAlarmHostState::powerStateKeptOnUnknownCode()
{
    AlarmHostState dlg(2, nullptr);
    dlg.SetHostInfo(Info("1052", 1));
    dlg.SetHostInfo(Info("1052", 3));
    QCOMPARE(Text(dlg, "m_labelPowerState"), QStringLiteral("Open"));
    dlg.SetHostInfo(Info("1052", -1));
    QCOMPARE(Text(dlg, "m_labelPowerState"), QStringLiteral("Open"));
    dlg.SetHostInfo(Info("1052", 0));
    QCOMPARE(Text(dlg, "m_labelPowerState"), QStringLiteral("Close"));
}

void TestAlarmHostState::refreshAsksForShownHost()
{
    AlarmHostState dlg(2, nullptr);
    dlg.Init(m_pSim->DeviceManager(), m_pSim->DeviceFunction());
    QPushButton* pRefresh = dlg.GetButton(LmGUI::LmDialog::Ok);
    // Nothing has been shown yet, so this request is expected to go out for id "0".
    pRefresh->click();
    dlg.SetHostInfo(Info("1052"));
    pRefresh->click();
    // An id that is a number only in part counts as none: the request carries "0", not "12".
    dlg.SetHostInfo(Info("12ab"));
    pRefresh->click();
    QCOMPARE(Calls(*m_pSim, QStringLiteral("RequestHostInfo")), QStringList({"0", "1052", "0"}));
    // Refresh clears nothing meanwhile.
    QCOMPARE(Text(dlg, "m_labelHostName"), QStringLiteral("Hall"));
}

void TestAlarmHostState::unreadSaysSo_data()
{
    QTest::addColumn<bool>("filledBefore");
    QTest::addColumn<bool>("byRefresh");   // else the panel says the answer was a refusal
    QTest::newRow("refused answer") << false << false;
    QTest::newRow("refused after a fill") << true << false;
    QTest::newRow("refresh turned down") << false << true;
}

void TestAlarmHostState::unreadSaysSo()
{
    QFETCH(bool, filledBefore);
    QFETCH(bool, byRefresh);
    AlarmHostState dlg(2, nullptr);
    dlg.Init(m_pSim->DeviceManager(), m_pSim->DeviceFunction());
    auto* pFault = dlg.findChild<QLabel*>(QStringLiteral("m_labelReadFault"));
    QVERIFY(pFault);
    // isHidden() is used throughout because the dialog is never shown, so isVisible() would be
    // false for its children in either case.
    QVERIFY(pFault->isHidden());
    if (filledBefore)
        dlg.SetHostInfo(Info("1052", 1, 57));
    if (byRefresh)
        dlg.GetButton(LmGUI::LmDialog::Ok)->click();   // asks for host "0", which the service refuses
    else
        dlg.SetHostInfoUnread();
    QVERIFY(!pFault->isHidden());
    QCOMPARE(pFault->text(), QStringLiteral("The host information could not be read."));
    QCOMPARE(pFault->textFormat(), Qt::PlainText);
    // What was read before stays, under the words.
    QCOMPARE(Text(dlg, "m_labelPower"), filledBefore ? QStringLiteral("57%") : QString());
    // A successful fill must take the notice away again.
    dlg.SetHostInfo(Info("1052"));
    QVERIFY(pFault->isHidden());
}

void TestAlarmHostState::videoRowOnlyForModelClass2_data()
{
    QTest::addColumn<int>("modelClass");
    QTest::addColumn<bool>("shown");
    QTest::newRow("0") << 0 << false;
    QTest::newRow("1") << 1 << false;
    QTest::newRow("2") << 2 << true;
    QTest::newRow("3") << 3 << false;
}

void TestAlarmHostState::videoRowOnlyForModelClass2()
{
    QFETCH(int, modelClass);
    QFETCH(bool, shown);
    AlarmHostState dlg(modelClass, nullptr);
    HostStateInfo info = Info("1052");
    info.nVideoNum = 8;
    dlg.SetHostInfo(info);
    QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("labelVideoIn"))->isHidden(), !shown);
    QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("m_labelVideoinNum"))->isHidden(), !shown);
    // A label outside the video row, to show that the row alone is hidden and not its neighbours.
    QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("label_11"))->isHidden(), false);
    // The count is filled in even where its row is hidden.
    QCOMPARE(Text(dlg, "m_labelVideoinNum"), QStringLiteral("8"));
}

void TestAlarmHostState::alarmOutChannel_data()
{
    QTest::addColumn<QString>("states");    // "-" for a null array
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("writes");
    QTest::newRow("three in order") << "101" << 3 << QStringList({"1052,0,1", "1052,1,0", "1052,2,1"});
    // The state is compared with 1, not with zero: 2 is written as 0, and the 1 after it as 1.
    QTest::newRow("only 1 means on") << "21" << 2 << QStringList({"1052,0,0", "1052,1,1"});
    QTest::newRow("count 0") << "1" << 0 << QStringList();
    QTest::newRow("negative count") << "1" << -2 << QStringList();
    QTest::newRow("null array") << "-" << 3 << QStringList();
}

void TestAlarmHostState::alarmOutChannel()
{
    QFETCH(QString, states);
    QFETCH(int, count);
    AlarmHostState dlg(2, nullptr);
    dlg.Init(m_pSim->DeviceManager(), m_pSim->DeviceFunction());
    dlg.SetHostInfo(Info("1052"));
    QVector<int> vecStates;
    for (QChar ch : states)
        vecStates << ch.digitValue();
    // For "-" the vector holds a filler value that is never passed on; the slot gets a null
    // pointer together with a count of 3 and must write nothing.
    int* pStates = states == QLatin1String("-") ? nullptr : vecStates.data();
    // The slot is called by name, and the types spelled in Q_ARG must match its signature;
    // otherwise invokeMethod() returns false and the check fails here.
    QVERIFY(QMetaObject::invokeMethod(&dlg, "OnAlarmOutChannel", Q_ARG(int*, pStates), Q_ARG(int, count)));
    QTEST(Calls(*m_pSim, QStringLiteral("SetAlarmOutState")), "writes");
    QCOMPARE(m_pSim->OutstandingDevices(), 0);
}

// Init() with one service missing must leave the panel without either. Filling it, refreshing and
// reporting output states then have to work without a single logged call.
void TestAlarmHostState::withoutServicesDoesNothing()
{
    AlarmHostState dlg(2, nullptr);
    dlg.Init(m_pSim->DeviceManager(), nullptr);     // one missing: nothing stored
    dlg.SetHostInfo(Info("1052"));
    QCOMPARE(Text(dlg, "label_7"), QString());
    dlg.GetButton(LmGUI::LmDialog::Ok)->click();
    int states[1] = {1};
    QVERIFY(QMetaObject::invokeMethod(&dlg, "OnAlarmOutChannel", Q_ARG(int*, states), Q_ARG(int, 1)));
    QCOMPARE(m_pSim->Log().Calls().size(), 0);
}

void TestAlarmHostState::cancelCloses()
{
    AlarmHostState dlg(2, nullptr);
    dlg.Init(m_pSim->DeviceManager(), m_pSim->DeviceFunction());
    // exec() blocks, so the clicks are queued beforehand and run inside its event loop, once the
    // dialog is the active modal widget.
    QTimer::singleShot(0, []() {
        auto* pDlg = qobject_cast<AlarmHostState*>(QApplication::activeModalWidget());
        if (!pDlg)
            return;
        pDlg->SetHostInfo(Info("1052", 1, 57));
        pDlg->GetButton(LmGUI::LmDialog::Ok)->click();
        pDlg->GetButton(LmGUI::LmDialog::Cancel)->click();
    });
    // It accepts rather than rejects, so that running into the time limit gives Accepted and fails
    // the comparison below.
    QTimer::singleShot(2000, &dlg, SLOT(accept()));   // a safety net only
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    QCOMPARE(Calls(*m_pSim, QStringLiteral("RequestHostInfo")), QStringList({"1052"}));
    // Cancel closes the dialog but does not clear it, so the capacity filled in before is still
    // there.
    QCOMPARE(Text(dlg, "m_labelPower"), QStringLiteral("57%"));
}

DIALOGS_SUITE(TestAlarmHostState)
#include "tst_AlarmHostState.moc"
