#include <atomic>
#include <thread>
#include <QtTest>
#include <QTemporaryDir>
#include <QTableView>
#include <QPushButton>
#include <QMessageBox>
#include <QInputDialog>
#include <QSqlDatabase>
#include <QSqlQuery>
#include "ActiveAlarmModel.h"
#include "Journal.h"
#include "JournalCheckpointer.h"
#include "JournalExportJob.h"
#include "JournalKind.h"
#include "JournalModel.h"
#include "JournalPane.h"
#include "JournalSchema.h"
#include "JournalSqliteStatements.h"
#include "JournalTestUtil.h"
#include "operator/OperatorIdentity.h"
#include "LmGUI/LmMessageNotify.h"
#include "Scenario.h"
#include "Simulation.h"
#include "link/ResourceCode.h"

using namespace AlarmHostClient;
using DeviceFuncLogical::IAlarmHostObserver;

namespace {

// A host whose names carry what CSV and markup treat specially.
const char SCENARIO[] =
    "{\"hosts\": [{\"id\": 2001, \"name\": \"Bank, \\\"Main\\\" <b>branch</b>\","
    " \"zones\": [{\"number\": 1, \"name\": \"Front door\"}, {\"number\": 2, \"name\": \"Vault\\nrear\"}],"
    " \"subsystems\": [{\"number\": 1, \"name\": \"Ground floor\", \"zones\": [1, 2]}],"
    " \"refuse\": [\"bypass\"]}]}";

// QVERIFY needs a function that returns void, so a scenario that does not load ends the whole run
// through qFatal instead of failing one test.
AlarmSim::Scenario MakeScenario()
{
    AlarmSim::Scenario scenario;
    QString strError;
    if (!AlarmSim::LoadScenarioJson(SCENARIO, QStringLiteral("test"), scenario, strError))
        qFatal("scenario: %s", qPrintable(strError));
    return scenario;
}

// The short retry of 50 ms lets the full-disk test see failure and recovery well within its
// timeouts. The console name is the one the rows are expected to carry.
JournalWriter::Settings TestSettings()
{
    JournalWriter::Settings settings;
    settings.strConsole = QStringLiteral("console-a");
    settings.nRetryMs = 50;
    return settings;
}

} // namespace

class tst_JournalRecording : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void timeline_gives_expected_rows();
    void notifications_are_recorded();
    void notifications_in_bursts_all_arrive();
    void storm_keeps_every_event();
    void active_alarms_acknowledge_restore_restart();
    void alarm_lifecycle_data();
    void alarm_lifecycle();
    void alarms_cleared_before_the_lifecycle_stay_out_of_the_queue();
    void queue_ranks_alarms_before_link_losses();
    void pane_asks_before_acknowledging();
    void full_disk_retries_and_loses_nothing();
    void retention_prunes_old_and_surplus_rows();
    void older_schema_is_brought_forward();
    void two_writers_acknowledge_once();
    void pane_exports_off_the_gui_thread();
    void two_writers_on_one_file_wait_for_each_other_quietly();
    void retention_keeps_open_alarms_and_stops_for_a_clock_behind_data();
    void retention_keeps_open_alarms_and_stops_for_a_clock_behind();
    void checkpointer_copies_the_log_into_the_file();
    void wall_clock_steps_stall_nothing_data();
    void wall_clock_steps_stall_nothing();

private:
    // The path stays the same throughout a test, so a second OpenJournal() finds the file that the
    // first one left.
    QString Path() const { return m_pDir->filePath(QStringLiteral("journal.sqlite")); }
    bool OpenJournal(const JournalWriter::Settings& settings = TestSettings());
    void Settle();

    // Declared in the order they depend on each other. Members are destroyed last to first, so the
    // journal goes before the simulation it is attached to, and the folder goes last.
    std::unique_ptr<QTemporaryDir> m_pDir;
    std::unique_ptr<AlarmSim::Simulation> m_pSim;
    std::unique_ptr<Journal> m_pJournal;
};

void tst_JournalRecording::init()
{
    m_pDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pDir->isValid());
    m_pSim = std::make_unique<AlarmSim::Simulation>(MakeScenario());
    // The notifications are one list for the whole process. A text left by an earlier test could
    // otherwise satisfy the full-disk test's search for "cannot be written".
    LmSingleton<LmMessageNotify>::Instance()->Clear();
}

// QtTest calls this also when a failed check has returned early from the test, so the journal may
// still be open and attached here. It has to be closed before the services it listens to and the
// folder its file is in.
void tst_JournalRecording::cleanup()
{
    m_pJournal.reset();
    m_pSim.reset();
    m_pDir.reset();
}

// Opens the file first and attaches the simulation after it, so that no event reaches a journal
// that has nowhere to write. On failure the reason goes to the test log and m_pJournal stays set
// but unattached; callers wrap the call in QVERIFY and stop there. A test that opens twice resets
// m_pJournal in between, which closes the file before it is opened again.
bool tst_JournalRecording::OpenJournal(const JournalWriter::Settings& settings)
{
    m_pJournal = std::make_unique<Journal>();
    QString strError;
    if (!m_pJournal->Open(JournalLocation::SqliteFile(Path()), settings, strError)) {
        qWarning("%s", qPrintable(strError));
        return false;
    }
    m_pJournal->Attach(m_pSim->DeviceManager(), m_pSim->AlarmHost());
    return true;
}

// Everything the devices sent has been written, and the models have read it.
void tst_JournalRecording::Settle()
{
    // The order matters: the simulation must have handed over its events before the writer can be
    // asked whether it has written them, and the rows must be committed before the models read.
    // Refresh() and Reload() read at once, so a check after Settle() does not depend on when the
    // models would update by themselves.
    QVERIFY(m_pSim->WaitForIdle());
    QVERIFY(m_pJournal->Writer()->WaitWritten(10000));
    QCoreApplication::processEvents();
    m_pJournal->Model()->Refresh();
    m_pJournal->Alarms()->Reload();
}

// Plays a raise, a clear, an arming and a refused bypass, and compares the journal row by row. The
// twelve rows are three for the alarm (zone, subsystem, host), three for its clearing, five for
// the arming (the command's result, the host, two zones, the subsystem) and one for the refused
// command.
void tst_JournalRecording::timeline_gives_expected_rows()
{
    QVERIFY(OpenJournal());
    DeviceFuncLogical::IAlarmHostFunction* pService = m_pSim->AlarmHost();
    m_pSim->RaiseAlarm(2001, 1);
    // Each step has to come to rest before the next one starts, because the table below fixes the
    // order of the rows and not only their number.
    QVERIFY(m_pSim->WaitForIdle());
    m_pSim->ClearAlarm(2001, 1);
    QVERIFY(m_pSim->WaitForIdle());
    pService->SetStatus("2001", 1, 1, 0, 0);                   // arm the host
    QVERIFY(m_pSim->WaitForIdle());
    pService->SetStatus(AlarmHostUI::ResourceCode::ZoneCode(2001, 2), 2, 3, 0, 0);   // bypass: refused
    Settle();

    // One row as it should be recorded; -1 stands for no single zone or no single subsystem, so a
    // row about the whole host has both.
    struct Expected { int nKind; int nZone; int nSubSystem; const char* pState; const char* pText; };
    // The device reports a zone's alarm on its subsystem and on the host as well.
    const Expected arrExpected[] = {
        {JOURNAL_KIND_ALARM, 1, 1, "disarmed, in alarm, normal", "Alarm: Zone 1 \"Front door\""},
        {JOURNAL_KIND_ARMING, -1, 1, "disarmed, in alarm", "Subsystem 1 \"Ground floor\": disarmed, in alarm"},
        {JOURNAL_KIND_ARMING, -1, -1, "disarmed, in alarm", "Host disarmed, in alarm"},
        {JOURNAL_KIND_ALARM, 1, 1, "disarmed, normal", "Alarm cleared: Zone 1 \"Front door\" (disarmed, normal)"},
        {JOURNAL_KIND_ARMING, -1, 1, "disarmed", "Subsystem 1 \"Ground floor\": disarmed"},
        {JOURNAL_KIND_ARMING, -1, -1, "disarmed", "Host disarmed"},
        {JOURNAL_KIND_COMMAND, -1, -1, "succeeded", "Host: arm succeeded"},
        {JOURNAL_KIND_ARMING, -1, -1, "armed", "Host armed"},
        {JOURNAL_KIND_ARMING, 1, 1, "armed, normal", "Zone 1 \"Front door\": armed, normal"},
        {JOURNAL_KIND_ARMING, 2, 1, "armed, normal", "Zone 2 \"Vault\nrear\": armed, normal"},
        {JOURNAL_KIND_ARMING, -1, 1, "armed", "Subsystem 1 \"Ground floor\": armed"},
        {JOURNAL_KIND_COMMAND, 2, 1, "failed (result -1)", "Zone 2 \"Vault\nrear\": bypass failed (result -1)"},
    };
    const QList<JournalEntry> listRows = JournalTest::Rows(m_pJournal->ReaderConnection());
    // Compared before the loop, which uses the row number as index into arrExpected: a surplus row
    // would read past the end of the array.
    QCOMPARE(listRows.size(), int(sizeof(arrExpected) / sizeof(arrExpected[0])));
    for (int i = 0; i < listRows.size(); ++i) {
        const JournalEntry& row = listRows.at(i);
        const Expected& want = arrExpected[i];
        // One check serves all the rows, so the message has to say which row failed, by its number
        // and text.
        const QByteArray where = QByteArray::number(i) + ": " + row.strText.toUtf8();
        QCOMPARE(row.llHostId, qint64(2001));
        QVERIFY2(row.strHostName == QStringLiteral("Bank, \"Main\" <b>branch</b>"), where);
        QVERIFY2(row.nKind == want.nKind, where);
        QVERIFY2(row.nZone == want.nZone, where);
        QVERIFY2(row.nSubSystem == want.nSubSystem, where);
        QCOMPARE(row.strState, QString::fromUtf8(want.pState));
        QCOMPARE(row.strText, QString::fromUtf8(want.pText));
        QCOMPARE(row.strConsole, QStringLiteral("console-a"));
        // Times may repeat but not go back. The test for i == 0 comes first and keeps at(i - 1)
        // from being asked for row -1.
        QVERIFY(row.llTimeMs > 0 && (i == 0 || row.llTimeMs >= listRows.at(i - 1).llTimeMs));
    }
    // Rows 8 and 10 are the arming of zone 1 and of the subsystem. The names must stand in fields
    // of their own, not only inside the text.
    QCOMPARE(listRows.at(8).strZoneName, QStringLiteral("Front door"));
    QCOMPARE(listRows.at(10).strSubSystemName, QStringLiteral("Ground floor"));
    // The pane's model shows the same rows, newest first, with the names as plain text.
    JournalModel* pModel = m_pJournal->Model();
    QCOMPARE(pModel->rowCount(), listRows.size());
    // The rows read above run from oldest to newest and the model the other way round, so its
    // entry 0 has to be the last row, the refused bypass.
    QCOMPARE(pModel->Entry(0).llId, listRows.last().llId);
    QCOMPARE(pModel->data(pModel->index(0, JournalModel::COL_HOST)).toString(), QStringLiteral("Bank, \"Main\" <b>branch</b>"));
    QCOMPARE(pModel->data(pModel->index(0, JournalModel::COL_KIND)).toString(), JournalKind::DisplayName(JOURNAL_KIND_COMMAND));
}

// No device event is raised here, so the note has to be the only row, with its text unchanged.
void tst_JournalRecording::notifications_are_recorded()
{
    QVERIFY(OpenJournal());
    LmSingleton<LmMessageNotify>::Instance()->AddTextNotification(QStringLiteral("set subsystem: Ground floor arm success!"));
    Settle();
    const QList<JournalEntry> listRows = JournalTest::Rows(m_pJournal->ReaderConnection());
    QCOMPARE(listRows.size(), 1);
    QCOMPARE(listRows.at(0).nKind, int(JOURNAL_KIND_NOTIFICATION));
    QCOMPARE(listRows.at(0).strText, QStringLiteral("set subsystem: Ground floor arm success!"));
}

// Notes come from the GUI thread in bursts, with pauses in which the writer falls asleep:
// every one is written, whether the writer was busy or asleep when it came.
void tst_JournalRecording::notifications_in_bursts_all_arrive()
{
    QVERIFY(OpenJournal());
    LmMessageNotify* pNotify = LmSingleton<LmMessageNotify>::Instance();
    // 40 bursts of 125 make 5000 notes, numbered b * 125 + i: burst 1 starts at 125 and the last
    // note is 4999, so no two texts are alike.
    const int BURSTS = 40;
    const int PER_BURST = 125;
    for (int b = 0; b < BURSTS; ++b) {
        for (int i = 0; i < PER_BURST; ++i)
            pNotify->AddTextNotification(QStringLiteral("note %1").arg(b * PER_BURST + i));
        // Every fourth burst is followed by 60 ms, long enough for the writer to run dry; after
        // the others the next burst comes 1 ms later and may still find it busy.
        std::this_thread::sleep_for(std::chrono::milliseconds(b % 4 == 0 ? 60 : 1));
    }
    Settle();
    const QList<JournalEntry> listRows = JournalTest::Rows(m_pJournal->ReaderConnection());
    QCOMPARE(listRows.size(), BURSTS * PER_BURST);
    QSet<QString> setTexts;
    for (const JournalEntry& row : listRows)
        setTexts.insert(row.strText);
    // The row count alone would not show one note lost and another written twice; the number of
    // distinct texts does.
    QCOMPARE(setTexts.size(), BURSTS * PER_BURST);
}

// Four threads inject at once while the writer commits. Its own count and the table's are both
// compared: the first is what the writer takes as written, the second what the file holds.
void tst_JournalRecording::storm_keeps_every_event()
{
    QVERIFY(OpenJournal());
    // AH_STRESS_EVENTS makes it smaller where the run is slow (Helgrind).
    bool bOk = false;
    const int nEnv = qEnvironmentVariableIntValue("AH_STRESS_EVENTS", &bOk);
    const int nThreads = 4;
    // An unset, unreadable, zero or negative setting falls back to 200000, which gives 50000 a
    // thread. The division drops the remainder: a setting of 1001 gives 250 a thread and 1000 in
    // all, which is why the checks below use nThreads * nPerThread and not the setting.
    const int nPerThread = (bOk && nEnv > 0 ? nEnv : 200000) / nThreads;
    std::vector<std::thread> vecThreads;
    for (int t = 0; t < nThreads; ++t) {
        vecThreads.emplace_back([this, t, nPerThread]() {
            for (int i = 0; i < nPerThread; ++i) {
                IAlarmHostObserver::Param param;
                param.nKind = DeviceFuncLogical::EVT_CHANGE_STATUS;
                // The thread number shifts the zone, so both zones are reported at the same time:
                // at an even i, threads 0 and 2 take zone 1 while threads 1 and 3 take zone 2.
                param.strCode = AlarmHostUI::ResourceCode::ZoneCode(2001, 1 + (i + t) % 2);
                param.nArg1 = (i % 3 == 0) ? 17 : 18;
                m_pSim->Inject(param);
            }
        });
    }
    // After the joins no Inject() call is still to come, so the wait below covers the full number
    // of events.
    for (std::thread& thread : vecThreads)
        thread.join();
    QVERIFY(m_pJournal->Writer()->WaitWritten(120000));
    QCOMPARE(m_pJournal->Writer()->CommittedCount(), qint64(nThreads * nPerThread));
    QCOMPARE(JournalTest::Scalar(m_pJournal->ReaderConnection(), QStringLiteral("SELECT COUNT(*) FROM journal")),
             qint64(nThreads * nPerThread));
}

void tst_JournalRecording::active_alarms_acknowledge_restore_restart()
{
    QVERIFY(OpenJournal());
    m_pSim->RaiseAlarm(2001, 1);
    m_pSim->RaiseAlarm(2001, 2);
    Settle();
    ActiveAlarmModel* pAlarms = m_pJournal->Alarms();
    QCOMPARE(pAlarms->rowCount(), 2);
    QCOMPARE(pAlarms->Alarms().at(0).llHostId, qint64(2001));

    // One acknowledged: it leaves the list, with who and when recorded.
    const int nZone2Row = pAlarms->Alarms().at(0).nZone == 2 ? 0 : 1;
    m_pJournal->Acknowledge(pAlarms->AlarmId(nZone2Row));
    Settle();
    QCOMPARE(pAlarms->rowCount(), 1);
    QCOMPARE(pAlarms->Alarms().at(0).nZone, 1);
    const QString strConnection = m_pJournal->ReaderConnection();
    QCOMPARE(JournalTest::Scalar(strConnection, QStringLiteral("SELECT COUNT(*) FROM alarm WHERE zone = 2 AND acked_by IS NOT NULL AND acked_utc > 0")), qint64(1));
    JournalFilter alarms;
    alarms.nKind = JOURNAL_KIND_ALARM;
    const QList<JournalEntry> listAlarmRows = JournalTest::Rows(strConnection, alarms);
    QCOMPARE(listAlarmRows.size(), 3);
    QCOMPARE(listAlarmRows.last().strText, QStringLiteral("Alarm acknowledged by %1: Zone 2 \"Vault\nrear\"").arg(Journal::CurrentUser()));

    // A restart keeps the open alarm, and what the journal knew of it.
    m_pJournal.reset();
    QVERIFY(OpenJournal());
    Settle();
    pAlarms = m_pJournal->Alarms();
    QCOMPARE(pAlarms->rowCount(), 1);
    // A clear after the restart is known as the end of that alarm: it stays, shown as cleared,
    // until acknowledged.
    m_pSim->ClearAlarm(2001, 1);
    Settle();
    QCOMPARE(pAlarms->rowCount(), 1);
    QVERIFY(pAlarms->Alarms().at(0).llClearedMs > 0);
    QCOMPARE(JournalTest::Scalar(m_pJournal->ReaderConnection(), QStringLiteral("SELECT COUNT(*) FROM alarm WHERE zone = 1 AND cleared_utc IS NOT NULL")), qint64(1));

    // Zone 2's alarm was acknowledged but is still open: only its clear ends it. Then
    // acknowledge all takes every waiting one (zone 1's cleared one too), once.
    m_pSim->ClearAlarm(2001, 2);
    QVERIFY(m_pSim->WaitForIdle());
    m_pSim->RaiseAlarm(2001, 1);
    m_pSim->RaiseAlarm(2001, 2);
    Settle();
    QCOMPARE(pAlarms->rowCount(), 3);
    m_pJournal->AcknowledgeAll();
    m_pJournal->AcknowledgeAll();
    Settle();
    QCOMPARE(pAlarms->rowCount(), 0);
    QCOMPARE(JournalTest::Scalar(m_pJournal->ReaderConnection(),
                                 QStringLiteral("SELECT COUNT(*) FROM journal WHERE text LIKE 'Alarm acknowledged%'")), qint64(4));
}

void tst_JournalRecording::alarm_lifecycle_data()
{
    // Steps: R raise, A acknowledge (the first alarm in the queue, with a comment), C clear,
    // X restart the console. After each step the queue is: - empty, a one active alarm, c one
    // cleared alarm, still waiting.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("queue");
    QTest::newRow("raise, ack, clear") << "RAC" << "a--";
    QTest::newRow("raise, clear, ack") << "RCA" << "ac-";
    QTest::newRow("raise, restart, ack, restart, clear") << "RXAXC" << "aa---";
    QTest::newRow("raise, restart, clear, restart, ack") << "RXCXA" << "aacc-";
    QTest::newRow("raise, clear, restart") << "RCX" << "acc";
    QTest::newRow("raise, ack, restart, clear, restart") << "RAXCX" << "a----";
    QTest::newRow("clear, ack without an alarm") << "CA" << "--";
}

// Raised and unacknowledged, acknowledged, cleared: an alarm leaves the queue only when it has
// been acknowledged, whatever the order and whatever restarts come between.
void tst_JournalRecording::alarm_lifecycle()
{
    QFETCH(QString, steps);
    QFETCH(QString, queue);
    QCOMPARE(steps.size(), queue.size());
    const OperatorIdentity previous = OperatorIdentity::Current();
    OperatorIdentity::SetCurrent(OperatorIdentity(QStringLiteral("Jane Night-Shift"), previous.Account(), previous.Groups()));
    QVERIFY(OpenJournal());
    bool bRaised = false;
    for (int i = 0; i < steps.size(); ++i) {
        const QChar step = steps.at(i);
        if (step == QLatin1Char('R')) {
            m_pSim->RaiseAlarm(2001, 1);
            bRaised = true;
        } else if (step == QLatin1Char('C')) {
            m_pSim->ClearAlarm(2001, 1);
        } else if (step == QLatin1Char('A')) {
            if (m_pJournal->Alarms()->rowCount() > 0)
                m_pJournal->Acknowledge(m_pJournal->Alarms()->AlarmId(0), QStringLiteral("seen, 'guard' sent"));
        } else {
            QVERIFY(m_pSim->WaitForIdle());
            m_pJournal.reset();
            QVERIFY(OpenJournal());
        }
        Settle();
        const QList<ActiveAlarm>& listQueue = m_pJournal->Alarms()->Alarms();
        const QChar expected = queue.at(i);
        QVERIFY2(listQueue.size() == (expected == QLatin1Char('-') ? 0 : 1), qPrintable(QStringLiteral("after step %1").arg(i + 1)));
        if (!listQueue.isEmpty())
            QCOMPARE(listQueue.at(0).llClearedMs > 0, expected == QLatin1Char('c'));
    }
    const QString strConnection = m_pJournal->ReaderConnection();
    QCOMPARE(JournalTest::Scalar(strConnection, QStringLiteral("SELECT COUNT(*) FROM alarm")), qint64(bRaised ? 1 : 0));
    if (bRaised && steps.contains(QLatin1Char('A'))) {
        QCOMPARE(JournalTest::Scalar(strConnection, QStringLiteral("SELECT COUNT(*) FROM alarm WHERE acked_by = 'Jane Night-Shift'"
                                                                   " AND ack_comment = 'seen, ''guard'' sent' AND cleared_utc IS NOT NULL")),
                 qint64(1));
        QCOMPARE(JournalTest::Scalar(strConnection, QStringLiteral("SELECT COUNT(*) FROM journal WHERE text LIKE 'Alarm acknowledged by Jane Night-Shift%'")),
                 qint64(1));
    }
    OperatorIdentity::SetCurrent(previous);
}

// A journal of before the lifecycle: its alarms cleared unacknowledged had left the queue then
// and stay out of it; one still active waits as before.
void tst_JournalRecording::alarms_cleared_before_the_lifecycle_stay_out_of_the_queue()
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v3"));
        db.setDatabaseName(Path());
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)")));
        QVERIFY(query.exec(QStringLiteral("INSERT INTO schema_version VALUES (3)")));
        for (int nStep = 1; nStep <= 3; ++nStep)
            for (const QString& strSql : JournalSchema::Step(nStep, false))
                QVERIFY2(query.exec(strSql), qPrintable(strSql));
        for (int nZone = 1; nZone <= 2; ++nZone) {
            QVERIFY(query.exec(QStringLiteral("INSERT INTO journal (time_utc, console, host_id, host_name, subsystem, subsystem_name,"
                                              " zone, zone_name, kind, event, state, state_text, text) VALUES"
                                              " (1, 'c', 2001, 'h', -1, '', %1, '', 1, 2, 26, '', 'raised')").arg(nZone)));
            QVERIFY(query.exec(QStringLiteral("INSERT INTO alarm (journal_id, console, host_id, host_name, subsystem, subsystem_name,"
                                              " zone, zone_name, raised_utc, cleared_utc) VALUES (%1, 'c', 2001, 'h', -1, '', %1, '', 1, %2)")
                                   .arg(nZone).arg(nZone == 1 ? QStringLiteral("5") : QStringLiteral("NULL"))));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("v3"));
    QVERIFY(OpenJournal());
    Settle();
    QCOMPARE(m_pJournal->Alarms()->rowCount(), 1);
    QCOMPARE(m_pJournal->Alarms()->Alarms().at(0).nZone, 2);
    // Nothing recorded changed: both alarms as they were.
    QCOMPARE(JournalTest::Scalar(m_pJournal->ReaderConnection(),
                                 QStringLiteral("SELECT COUNT(*) FROM alarm WHERE acked_utc IS NULL AND acked_by IS NULL")), qint64(2));
}

// Zone alarms rank before link losses, newest first within each rank; a host back online clears
// its link loss, which waits for its acknowledgement like any alarm.
void tst_JournalRecording::queue_ranks_alarms_before_link_losses()
{
    QVERIFY(OpenJournal());
    m_pSim->RaiseAlarm(2001, 1);
    Settle();
    m_pSim->SetOnline(2001, false);
    Settle();
    m_pSim->SetOnline(2001, true);
    m_pSim->RaiseAlarm(2001, 2);
    Settle();
    auto fnQueue = [this]() {
        QStringList list;
        for (const ActiveAlarm& a : m_pJournal->Alarms()->Alarms())
            list << QStringLiteral("%1:%2%3").arg(a.nPriority).arg(a.nZone).arg(a.llClearedMs > 0 ? "c" : "");
        return list;
    };
    QCOMPARE(fnQueue(), QStringList({"1:2", "1:1", "3:-1c"}));
    ActiveAlarmModel* pAlarms = m_pJournal->Alarms();
    QCOMPARE(pAlarms->data(pAlarms->index(2, ActiveAlarmModel::COL_PRIORITY)).toString(), QStringLiteral("3 Link loss"));
    QCOMPARE(pAlarms->data(pAlarms->index(2, ActiveAlarmModel::COL_ZONE)).toString(), QStringLiteral("link to the host lost"));
    // The order holds across a restart; acknowledging the link loss takes just that one.
    m_pJournal.reset();
    QVERIFY(OpenJournal());
    Settle();
    QCOMPARE(fnQueue(), QStringList({"1:2", "1:1", "3:-1c"}));
    m_pJournal->Acknowledge(m_pJournal->Alarms()->AlarmId(2));
    Settle();
    QCOMPARE(fnQueue(), QStringList({"1:2", "1:1"}));
    QCOMPARE(JournalTest::Scalar(m_pJournal->ReaderConnection(),
                                 QStringLiteral("SELECT COUNT(*) FROM journal WHERE text LIKE 'Alarm acknowledged by %: link to the host lost'")), qint64(1));
}

// "Acknowledge" asks for an optional comment, "Acknowledge all" names how many first; a cancel
// acknowledges nothing.
void tst_JournalRecording::pane_asks_before_acknowledging()
{
    QVERIFY(OpenJournal());
    m_pSim->RaiseAlarm(2001, 1);
    m_pSim->RaiseAlarm(2001, 2);
    Settle();
    JournalPane pane(m_pJournal.get());
    auto* pAck = pane.findChild<QPushButton*>(QStringLiteral("AcknowledgeButton"));
    auto* pAckAll = pane.findChild<QPushButton*>(QStringLiteral("AcknowledgeAllButton"));
    auto* pTable = pane.findChild<QTableView*>(QStringLiteral("ActiveAlarmTable"));
    QVERIFY(pAck && pAckAll && pTable);
    QString strAsked;
    // Answers the box or dialog that the click opens, by the button of that text.
    auto fnAnswer = [&](const QString& strButton, const QString& strComment) {
        QTimer::singleShot(0, &pane, [&, strButton, strComment]() {
            QWidget* pModal = QApplication::activeModalWidget();
            QVERIFY(pModal);
            if (auto* pBox = qobject_cast<QMessageBox*>(pModal))
                strAsked = pBox->text();
            if (auto* pDialog = qobject_cast<QInputDialog*>(pModal)) {
                strAsked = pDialog->labelText();
                pDialog->setTextValue(strComment);
            }
            for (QAbstractButton* pButton : pModal->findChildren<QAbstractButton*>())
                if (pButton->text() == strButton)
                    pButton->click();
        });
    };
    const QString strUser = Journal::OperatorName();
    fnAnswer(QStringLiteral("Cancel"), QString());
    pAckAll->click();
    Settle();
    // (No catalogue is loaded here: the plural stands as in the source.)
    QCOMPARE(strAsked, QStringLiteral("Acknowledge all 2 waiting alarm(s) as %1?").arg(strUser));
    QCOMPARE(m_pJournal->Alarms()->rowCount(), 2);

    pTable->selectRow(1);
    fnAnswer(QStringLiteral("Acknowledge"), QStringLiteral("  checked on camera 4  "));
    pAck->click();
    Settle();
    QCOMPARE(strAsked, QStringLiteral("Acknowledge 1 alarm(s) as %1. Comment (optional):").arg(strUser));
    QCOMPARE(m_pJournal->Alarms()->rowCount(), 1);
    QCOMPARE(JournalTest::Scalar(m_pJournal->ReaderConnection(),
                                 QStringLiteral("SELECT COUNT(*) FROM alarm WHERE ack_comment = 'checked on camera 4'")), qint64(1));

    fnAnswer(QStringLiteral("Acknowledge all"), QString());
    pAckAll->click();
    Settle();
    QCOMPARE(strAsked, QStringLiteral("Acknowledge all 1 waiting alarm(s) as %1?").arg(strUser));
    QCOMPARE(m_pJournal->Alarms()->rowCount(), 0);
}

// Makes the disk look full by forbidding the database to grow, then lifts the limit and expects
// every event that came in the meantime.
void tst_JournalRecording::full_disk_retries_and_loses_nothing()
{
    QVERIFY(OpenJournal());
    // Counted on this thread: the writer emits on its own, and a spy would record there.
    int nFailed = 0;
    int nRecovered = 0;
    // The receiver lives in this thread, so the queued lambdas run here, whenever a QTRY macro
    // runs the event loop. Declared after the counters, it is destroyed before them, and no late
    // signal can write to a counter that is gone.
    QObject context;
    connect(m_pJournal->Writer(), &JournalWriter::signalWriteFailed, &context, [&nFailed](const QString&) { ++nFailed; },
            Qt::QueuedConnection);
    connect(m_pJournal->Writer(), &JournalWriter::signalWriteRecovered, &context, [&nRecovered]() { ++nRecovered; },
            Qt::QueuedConnection);
    // Taken after the tables exist. Limited to its present number of pages, the file has room only
    // for what fits into those, which is far less than 3000 rows.
    const qint64 llPages = JournalTest::Scalar(m_pJournal->ReaderConnection(), QStringLiteral("PRAGMA page_count"));
    m_pJournal->Writer()->SetSizeLimitPages(static_cast<int>(llPages));
    const int nEvents = 3000;
    for (int i = 0; i < nEvents; ++i) {
        IAlarmHostObserver::Param param;
        param.nKind = DeviceFuncLogical::EVT_CHANGE_STATUS;
        param.strCode = AlarmHostUI::ResourceCode::ZoneCode(2001, 1);
        param.nArg1 = i % 2 ? 17 : 18;
        m_pSim->Inject(param);
    }
    QTRY_VERIFY_WITH_TIMEOUT(nFailed >= 1, 10000);
    // The writer keeps what it cannot write: it says that it is failing and has committed fewer
    // than 3000 events, yet the count at the end shows that none was dropped.
    QVERIFY(m_pJournal->Writer()->IsFailing());
    QVERIFY(m_pJournal->Writer()->CommittedCount() < nEvents);
    // The operator is told, in the notification area.
    QTRY_VERIFY(LmSingleton<LmMessageNotify>::Instance()->Texts().join('\n').contains(QStringLiteral("cannot be written")));

    // 0 lifts the limit. Nothing else prompts the writer, so it has to succeed through its own
    // retries.
    m_pJournal->Writer()->SetSizeLimitPages(0);
    QVERIFY(m_pJournal->Writer()->WaitWritten(20000));
    QTRY_COMPARE(nRecovered, 1);
    JournalFilter zones;
    zones.nKind = JOURNAL_KIND_ARMING;
    // Filtered by kind, so that only the zone's reports are counted and a note recorded along the
    // way does not disturb the number.
    QCOMPARE(JournalTest::Rows(m_pJournal->ReaderConnection(), zones).size(), nEvents);
}

void tst_JournalRecording::retention_prunes_old_and_surplus_rows()
{
    // Rows of ten days ago, before the journal opens with a limit of seven days and 100 rows.
    QVERIFY(OpenJournal());
    // The first opening was only there to make the tables. The journal is closed again so that the
    // old rows can be put in through a separate connection.
    m_pJournal.reset();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
        db.setDatabaseName(Path());
        QVERIFY(db.open());
        QSqlQuery query(db);
        // Without a transaction around them, SQLite would commit each of the 500 inserts by
        // itself, which is slow.
        db.transaction();
        // Ten days are 864,000,000 ms, well past the limit of seven; adding i gives each row a
        // time of its own.
        const qint64 llOld = QDateTime::currentMSecsSinceEpoch() - 10LL * 86400000LL;
        for (int i = 0; i < 500; ++i)
            QVERIFY(query.exec(QStringLiteral("INSERT INTO journal (time_utc, console, host_id, host_name, subsystem, subsystem_name,"
                                              " zone, zone_name, kind, event, state, state_text, text) VALUES"
                                              " (%1, 'c', 2001, 'h', -1, '', 1, '', 2, 2, 17, '', 'old')").arg(llOld + i)));
        db.commit();
        db.close();
    }
    // Qt wants no QSqlDatabase or QSqlQuery object left on a connection that is removed, which is
    // why both live in the block above.
    QSqlDatabase::removeDatabase(QStringLiteral("seed"));
    JournalWriter::Settings settings = TestSettings();
    settings.nRetentionDays = 7;
    settings.llRetentionRows = 100;
    settings.nPruneIntervalMs = 50;
    settings.nPruneStep = 64;   // small steps: several rounds are needed
    QVERIFY(OpenJournal(settings));
    for (int i = 0; i < 300; ++i)
        LmSingleton<LmMessageNotify>::Instance()->AddTextNotification(QStringLiteral("new %1").arg(i));
    QVERIFY(m_pJournal->Writer()->WaitWritten(10000));
    const QString strConnection = m_pJournal->ReaderConnection();
    // Pruning goes on after the notes are written, so the count is polled. Of 500 old and 300 new
    // rows, the 100 that stay are "new 200" to "new 299".
    QTRY_COMPARE_WITH_TIMEOUT(JournalTest::Scalar(strConnection, QStringLiteral("SELECT COUNT(*) FROM journal")), qint64(100), 10000);
    QCOMPARE(JournalTest::Scalar(strConnection, QStringLiteral("SELECT COUNT(*) FROM journal WHERE text = 'old'")), qint64(0));
    // The newest are the ones kept.
    QCOMPARE(JournalTest::Scalar(strConnection, QStringLiteral("SELECT COUNT(*) FROM journal WHERE text = 'new 299'")), qint64(1));
    // "new 199" is the 101st row from the end, the first one beyond the limit.
    QCOMPARE(JournalTest::Scalar(strConnection, QStringLiteral("SELECT COUNT(*) FROM journal WHERE text = 'new 199'")), qint64(0));
}

void tst_JournalRecording::older_schema_is_brought_forward()
{
    // A journal of the first version, with a row in it.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v1"));
        db.setDatabaseName(Path());
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)")));
        QVERIFY(query.exec(QStringLiteral("INSERT INTO schema_version VALUES (1)")));
        // Only the statements of step 1 are run, so the file has the tables of version 1 and
        // nothing that later steps add.
        for (const QString& strSql : JournalSchema::Step(1, false))
            QVERIFY2(query.exec(strSql), qPrintable(strSql));
        QVERIFY(query.exec(QStringLiteral("INSERT INTO journal (time_utc, console, host_id, host_name, subsystem, subsystem_name,"
                                          " zone, zone_name, kind, event, state, state_text, text) VALUES"
                                          " (1, 'c', 2001, 'h', -1, '', 1, '', 2, 2, 17, '', 'kept')")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("v1"));
    QVERIFY(OpenJournal());
    const QString strConnection = m_pJournal->ReaderConnection();
    // MAX gives the right answer whether an upgrade changes the version row or adds another one.
    QCOMPARE(JournalTest::Scalar(strConnection, QStringLiteral("SELECT MAX(version) FROM schema_version")), qint64(JournalSchema::CURRENT_VERSION));
    QCOMPARE(JournalTest::Scalar(strConnection, QStringLiteral("SELECT COUNT(*) FROM journal WHERE text = 'kept'")), qint64(1));
    // An alarm raised after the upgrade shows that the tables take new rows and feed the alarm
    // list.
    m_pSim->RaiseAlarm(2001, 1);
    Settle();
    QCOMPARE(m_pJournal->Alarms()->rowCount(), 1);
}

// Two consoles on one file acknowledge the same alarm: one acknowledgement, with its operator and
// comment, and one journal row.
void tst_JournalRecording::two_writers_acknowledge_once()
{
    QVERIFY(OpenJournal());
    m_pSim->RaiseAlarm(2001, 1);
    Settle();
    QCOMPARE(m_pJournal->Alarms()->rowCount(), 1);
    const qint64 llAlarm = m_pJournal->Alarms()->AlarmId(0);
    JournalWriter other(JournalLocation::SqliteFile(Path()), TestSettings());
    QString strError;
    QVERIFY2(other.Begin(strError), qPrintable(strError));
    for (int i = 0; i < 5; ++i) {
        other.EnqueueAcknowledge(llAlarm, QStringLiteral("second desk"), QString(), 2000 + i);
        m_pJournal->Writer()->EnqueueAcknowledge(llAlarm, QStringLiteral("first desk"), QStringLiteral("patrol sent"), 2000 + i);
    }
    QVERIFY(other.WaitWritten(10000));
    Settle();
    const QString strConnection = m_pJournal->ReaderConnection();
    QCOMPARE(JournalTest::Scalar(strConnection, QStringLiteral("SELECT COUNT(*) FROM journal WHERE text LIKE 'Alarm acknowledged%'")), qint64(1));
    QCOMPARE(JournalTest::Scalar(strConnection, QStringLiteral("SELECT COUNT(*) FROM alarm WHERE acked_utc IS NOT NULL")), qint64(1));
    QSqlQuery query(QSqlDatabase::database(strConnection, false));
    QVERIFY(query.exec(QStringLiteral("SELECT acked_by, ack_comment FROM alarm")) && query.next());
    const QString strBy = query.value(QStringLiteral("acked_by")).toString();
    QVERIFY2(strBy == QLatin1String("first desk") || strBy == QLatin1String("second desk"), qPrintable(strBy));
    QCOMPARE(query.value(QStringLiteral("ack_comment")).toString(), strBy == QLatin1String("first desk") ? QStringLiteral("patrol sent") : QString());
}

// Two consoles writing one file at once, one of them reading before it writes (acknowledgements,
// pruning): each waits for the other's lock, and neither tells the operator of a failure.
// The pane's export runs on a thread of its own and tells its result; a cancelled one leaves no file.
void tst_JournalRecording::pane_exports_off_the_gui_thread()
{
    QVERIFY(OpenJournal());
    // Stamped now: rows of 1970 are past the retention age, and a slow run prunes them first.
    const qint64 llNow = QDateTime::currentMSecsSinceEpoch();
    for (int i = 0; i < 3000; ++i)
        m_pJournal->Writer()->EnqueueNotification(QStringLiteral("row %1").arg(i), llNow + i);
    QVERIFY(m_pJournal->Writer()->WaitWritten(10000));
    JournalPane pane(m_pJournal.get());
    QSignalSpy finished(&pane, &JournalPane::signalExportFinished);
    const QString strFile = m_pDir->filePath(QStringLiteral("pane.csv"));
    QVERIFY(pane.ExportTo(strFile));
    QVERIFY(pane.IsExporting());
    QVERIFY(!pane.ExportTo(strFile));   // one at a time
    QVERIFY(finished.wait(20000));
    QVERIFY2(finished.at(0).at(0).toLongLong() >= 3000,
             qPrintable(QStringLiteral("%1 rows: %2").arg(finished.at(0).at(0).toLongLong()).arg(finished.at(0).at(1).toString())));
    QVERIFY(QFileInfo(strFile).size() > 3000 * 10);
    QVERIFY(!pane.IsExporting());

    const QString strCancelled = m_pDir->filePath(QStringLiteral("cancelled.csv"));
    JournalExportJob job(m_pJournal->Location(), JournalFilter(), strCancelled);
    QSignalSpy jobFinished(&job, &JournalExportJob::signalFinished);
    job.Cancel();
    job.Start();
    QVERIFY(jobFinished.wait(20000));
    QCOMPARE(jobFinished.at(0).at(0).toLongLong(), qint64(-1));
    QVERIFY(jobFinished.at(0).at(1).toString().contains(QLatin1String("cancelled")));
    QVERIFY(!QFile::exists(strCancelled));
    QCOMPARE(QDir(m_pDir->path()).entryList({QStringLiteral(".cancelled.csv*")}, QDir::Hidden | QDir::Files), QStringList());
}

void tst_JournalRecording::two_writers_on_one_file_wait_for_each_other_quietly()
{
    JournalWriter::Settings settings = TestSettings();
    settings.nPruneIntervalMs = 20;
    settings.llRetentionRows = 1000000;
    JournalWriter first(JournalLocation::SqliteFile(Path()), settings);
    JournalWriter second(JournalLocation::SqliteFile(Path()), settings);
    QString strError;
    QVERIFY2(first.Begin(strError), qPrintable(strError));
    QVERIFY2(second.Begin(strError), qPrintable(strError));
    int nFailed = 0;
    QObject context;
    for (JournalWriter* pWriter : {&first, &second})
        connect(pWriter, &JournalWriter::signalWriteFailed, &context, [&nFailed](const QString& strWhy) {
            qWarning("%s", qPrintable(strWhy));
            ++nFailed;
        }, Qt::QueuedConnection);
    for (int i = 0; i < 1000; ++i) {
        first.EnqueueNotification(QStringLiteral("first %1").arg(i), 1000 + i);
        second.EnqueueAcknowledge(0, QStringLiteral("desk"), QString(), 1000 + i);
        second.EnqueueNotification(QStringLiteral("second %1").arg(i), 1000 + i);
        if (i % 50 == 0)
            QTest::qWait(5);
    }
    QVERIFY(first.WaitWritten(20000));
    QVERIFY(second.WaitWritten(20000));
    QCoreApplication::processEvents();
    QCOMPARE(nFailed, 0);
    QCOMPARE(first.CommittedCount() + second.CommittedCount(), qint64(3000));
}

void tst_JournalRecording::retention_keeps_open_alarms_and_stops_for_a_clock_behind_data()
{
    QTest::addColumn<qint64>("ageDays");     // how old the seeded rows are; negative: ahead of the clock
    QTest::addColumn<int>("rowLimit");       // RetentionRows
    QTest::addColumn<bool>("oldGo");         // whether the seeded rows other than the alarm's go
    QTest::addColumn<bool>("cleared");       // the alarm cleared, not acknowledged: it waits still
    QTest::newRow("by age") << qint64(10) << 0 << true << false;
    QTest::newRow("by count") << qint64(0) << 50 << true << false;
    QTest::newRow("a clock a year behind the data") << qint64(-365) << 0 << false << false;
    QTest::newRow("by age, cleared unacknowledged") << qint64(10) << 0 << true << true;
    QTest::newRow("by count, cleared unacknowledged") << qint64(0) << 50 << true << true;
}

void tst_JournalRecording::retention_keeps_open_alarms_and_stops_for_a_clock_behind()
{
    QFETCH(qint64, ageDays);
    QFETCH(int, rowLimit);
    QFETCH(bool, oldGo);
    QFETCH(bool, cleared);
    // An alarm raised first, then many rows, all of that age.
    QVERIFY(OpenJournal());
    m_pJournal.reset();
    const qint64 llAt = QDateTime::currentMSecsSinceEpoch() - ageDays * 86400000LL;
    {
        JournalWriter seed(JournalLocation::SqliteFile(Path()), TestSettings());
        QString strError;
        QVERIFY2(seed.Begin(strError), qPrintable(strError));
        IAlarmHostObserver::Param param;
        param.nKind = DeviceFuncLogical::EVT_CHANGE_STATUS;
        param.strCode = AlarmHostUI::ResourceCode::ZoneCode(2001, 1);
        param.nArg1 = 26;   // armed, in alarm
        seed.EnqueueEvent(param, llAt);
        for (int i = 0; i < 200; ++i)
            seed.EnqueueNotification(QStringLiteral("old %1").arg(i), llAt + 1 + i);
        if (cleared) {
            param.nArg1 = 17;   // armed, normal
            seed.EnqueueEvent(param, llAt + 300);
        }
        QVERIFY(seed.WaitWritten(10000));
    }
    JournalWriter::Settings settings = TestSettings();
    settings.nRetentionDays = 7;
    settings.llRetentionRows = rowLimit;
    settings.nPruneIntervalMs = 50;
    QVERIFY(OpenJournal(settings));
    const QString strConnection = m_pJournal->ReaderConnection();
    QCOMPARE(m_pJournal->Alarms()->rowCount(), 1);
    if (oldGo) {
        QTRY_COMPARE_WITH_TIMEOUT(JournalTest::Scalar(strConnection, QStringLiteral("SELECT COUNT(*) FROM journal WHERE text LIKE 'old %'")),
                                  qint64(rowLimit > 0 && cleared ? rowLimit - 1 : rowLimit), 10000);   // the clear is a row too
    } else {
        QTest::qWait(300);   // several pruning rounds
        QCOMPARE(JournalTest::Scalar(strConnection, QStringLiteral("SELECT COUNT(*) FROM journal WHERE text LIKE 'old %'")), qint64(200));
    }
    // The row that raised the waiting alarm is kept, and its alarm still refers to it.
    QCOMPARE(JournalTest::Scalar(strConnection, QStringLiteral("SELECT COUNT(*) FROM alarm JOIN journal ON journal.id = alarm.journal_id"
                                                               " WHERE alarm.acked_utc IS NULL AND journal.event >= 0")), qint64(1));
    QCOMPARE(m_pJournal->Alarms()->Alarms().at(0).llClearedMs > 0, cleared);
}

// The log's pages reach the file only through the checkpointer once the writer has taken the
// checkpoints over; the writer's connection goes on writing meanwhile.
void tst_JournalRecording::checkpointer_copies_the_log_into_the_file()
{
    const QString strFile = m_pDir->filePath(QStringLiteral("checkpoint.sqlite"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("checkpoint"));
        db.setDatabaseName(strFile);
        QVERIFY(db.open());
        QSqlQuery query(db);
        // SQLite keeps a log that needs checkpoints only in WAL mode, so this has to come before
        // the checkpoints are taken over.
        QVERIFY(query.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
        int nWalPages = 0;
        // nWalPages is passed by address so that the log's size can be reported through it later;
        // the first batch of rows must bring it above 20.
        QVERIFY(JournalSqliteStatements::TakeCheckpoints(db, &nWalPages));
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE t (x TEXT)")));
        // Each call is one transaction and so one commit. A row holds 200 letters, so 2000 rows
        // are 400,000 bytes of text.
        auto fnInsert = [&](int nRows) {
            QVERIFY(db.transaction());
            QVERIFY(query.prepare(QStringLiteral("INSERT INTO t VALUES (?)")));
            for (int i = 0; i < nRows; ++i) {
                query.addBindValue(QString(200, QLatin1Char('a' + i % 26)));
                QVERIFY(query.exec());
            }
            QVERIFY(db.commit());
        };
        fnInsert(2000);
        QVERIFY(nWalPages > 20);
        // Measured after the commit and before the checkpointer exists: the rows are in the log
        // and the file has yet to grow by them.
        const qint64 llBefore = QFileInfo(strFile).size();

        JournalCheckpointer checkpointer;
        QString strError;
        QVERIFY2(checkpointer.Start(db, strError), qPrintable(strError));
        // Starting copies nothing by itself; a run takes a Request().
        QCOMPARE(checkpointer.Runs(), 0);
        checkpointer.Request();
        QTRY_COMPARE(checkpointer.Runs(), 1);
        // The text alone is 200 * 2000 = 400,000 bytes, and what SQLite stores around each row
        // lifts the growth above that. A new QFileInfo is made for each reading, because an
        // existing one may answer with a size it has cached.
        QVERIFY2(QFileInfo(strFile).size() > llBefore + 200 * 2000,
                 qPrintable(QStringLiteral("%1 bytes before, %2 after").arg(llBefore).arg(QFileInfo(strFile).size())));
        // Writing goes on, and a later request copies the later pages.
        fnInsert(2000);
        const qint64 llAfterFirst = QFileInfo(strFile).size();
        checkpointer.Request();
        QTRY_COMPARE(checkpointer.Runs(), 2);
        // The bound is looser here: half the text of the second batch, 200,000 bytes, is enough to
        // show that later pages were copied too.
        QVERIFY(QFileInfo(strFile).size() > llAfterFirst + 200 * 1000);
        // Read through the writing connection, which has to see both batches no matter whether
        // their pages lie in the log or in the file.
        QVERIFY(query.exec(QStringLiteral("SELECT count(*) FROM t")) && query.next());
        QCOMPARE(query.value(0).toInt(), 4000);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("checkpoint"));
}

void tst_JournalRecording::wall_clock_steps_stall_nothing_data()
{
    QTest::addColumn<qint64>("stepMs");   // how far the wall clock steps after the first rows
    QTest::addColumn<bool>("oldGo");      // whether those rows are then past the retention
    QTest::newRow("an hour back") << qint64(-3600000) << false;
    QTest::newRow("a year ahead") << qint64(365) * 86400000 << true;
}

// Batches go by the monotonic clock: stamps stepped back or ahead are written at once. Retention
// goes by the wall clock, and keeps the row of an open alarm whatever the clock says.
void tst_JournalRecording::wall_clock_steps_stall_nothing()
{
    QFETCH(qint64, stepMs);
    QFETCH(bool, oldGo);
    std::atomic<qint64> llStep{0};
    JournalWriter::Settings settings = TestSettings();
    settings.nRetentionDays = 7;
    settings.nPruneIntervalMs = 50;
    settings.fnWallClockMs = [&llStep]() { return QDateTime::currentMSecsSinceEpoch() + llStep.load(); };
    JournalWriter writer(JournalLocation::SqliteFile(Path()), settings);
    QString strError;
    QVERIFY2(writer.Begin(strError), qPrintable(strError));
    IAlarmHostObserver::Param param;
    param.nKind = DeviceFuncLogical::EVT_CHANGE_STATUS;
    param.strCode = AlarmHostUI::ResourceCode::ZoneCode(2001, 1);
    param.nArg1 = 26;   // armed, in alarm
    writer.EnqueueEvent(param, settings.fnWallClockMs());
    for (int i = 0; i < 100; ++i)
        writer.EnqueueNotification(QStringLiteral("before %1").arg(i), settings.fnWallClockMs());
    QVERIFY(writer.WaitWritten(10000));

    llStep.store(stepMs);
    for (int i = 0; i < 100; ++i)
        writer.EnqueueNotification(QStringLiteral("after %1").arg(i), settings.fnWallClockMs());
    QVERIFY(writer.WaitWritten(5000));   // written at once, not an hour later

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("clock_check"));
    db.setDatabaseName(Path());
    QVERIFY(db.open());
    auto fnCount = [](const QString& strLike) {
        return JournalTest::Scalar(QStringLiteral("clock_check"), QStringLiteral("SELECT COUNT(*) FROM journal WHERE text LIKE '%1'").arg(strLike));
    };
    if (oldGo) {
        QTRY_COMPARE_WITH_TIMEOUT(fnCount(QStringLiteral("before %")), qint64(0), 10000);
    } else {
        QTest::qWait(300);   // several pruning rounds
        QCOMPARE(fnCount(QStringLiteral("before %")), qint64(100));
    }
    QCOMPARE(fnCount(QStringLiteral("after %")), qint64(100));
    QCOMPARE(JournalTest::Scalar(QStringLiteral("clock_check"),
                                 QStringLiteral("SELECT COUNT(*) FROM alarm JOIN journal ON journal.id = alarm.journal_id")), qint64(1));
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("clock_check"));
}

QTEST_MAIN(tst_JournalRecording)
#include "tst_JournalRecording.moc"
