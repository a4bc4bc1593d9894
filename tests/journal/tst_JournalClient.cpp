/*
 * Starts the built client as a separate process on journals prepared here and judges it by its
 * exit status, its messages and the files it leaves. The journals come from JournalWriter, from
 * plain SQL or from damaged bytes. For load, a generated scenario feeds the client a long run of
 * zone events; the same two formulas that write the scenario later tell which event each journal
 * row must hold. The tests share one temporary folder and keep apart by file name. Each SQLite
 * connection is named, and its queries and handles must be gone before the name is removed.
 */
#include <csignal>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <QtTest>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include "ClientProcess.h"
#include "JournalDatabase.h"
#include "JournalSchema.h"
#include "JournalWriter.h"

using namespace AlarmHostClient;

// The built client with its journal, run as a user or a script runs it.
namespace {

using namespace ClientProcess;

// Runs statements on an SQLite file of our own making.
bool MakeDatabase(const QString& strPath, const QStringList& listSql)
{
    bool bOk = true;
    {
        // The inner block ends the lives of db and query before removeDatabase() is called; Qt
        // warns that a connection is still in use when a handle outlives its name.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make"));
        db.setDatabaseName(strPath);
        bOk = db.open();
        QSqlQuery query(db);
        // After the first failure bOk stays false and the short circuit skips the remaining
        // statements, so a half-made file is reported as a failure.
        for (const QString& strSql : listSql)
            bOk = bOk && query.exec(strSql);
        // Ends the active statement first, since an SQLite connection with an unfinished statement
        // does not close properly.
        query.clear();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("make"));
    return bOk;
}

// The bytes of a regular file, or an empty array for anything else. The type is tested before
// open() because opening a FIFO for reading would block until a writer appears. For a folder, a
// FIFO or a missing path, a comparison of before and after therefore compares empty with empty.
QByteArray ReadAll(const QString& strPath)
{
    QFile file(strPath);
    struct stat st;
    if (::stat(QFile::encodeName(strPath).constData(), &st) != 0 || !S_ISREG(st.st_mode) || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// A journal of many rows whose pages after the first are overwritten: the header reads, the
// b-trees do not.
bool MakeSmashedJournal(const QString& strPath)
{
    {
        // The writer lives only in this block, so it is gone before the file is overwritten below;
        // otherwise it could still write to the pages being smashed.
        JournalWriter writer(JournalLocation::SqliteFile(strPath), JournalWriter::Settings());
        QString strError;
        if (!writer.Begin(strError))
            return false;
        for (int i = 0; i < 3000; ++i)
            writer.EnqueueNotification(QStringLiteral("row %1 with some text to fill the pages").arg(i), 1000 + i);
        if (!writer.WaitWritten(10000))
            return false;
    }
    // Fewer than 65536 bytes would leave too little to smash between the part kept at the start
    // and the part kept at the end, so a small file counts as a failed preparation.
    QFile file(strPath);
    if (!file.open(QIODevice::ReadWrite) || file.size() < 4 * 16384)
        return false;
    // The first 16384 bytes keep the header. The write covers the file size less 32768 bytes, so
    // the last 16384 bytes stay as well and the length does not change: in a file of 65536 bytes,
    // offsets 16384 to 49151 are overwritten.
    file.seek(16384);
    file.write(QByteArray(static_cast<int>(file.size()) - 2 * 16384, '\x5a'));
    return file.flush();
}

// Does not begin with the SQLite header string, so it must be refused for its content although it
// is saved under a name ending in .sqlite.
const char TEXT_FILE[] = "time,zone\n12:00,door\nnot a database, only some lines of text\n";

// One host with 64 zones; its timeline switches zone after zone, 10 events a millisecond.
const int STORM_ZONES = 64;
// At 10 events a millisecond the timeline runs from 0 to 5999 ms, which leaves about six seconds
// in which to signal or kill the client.
const int STORM_EVENTS = 60000;
const int STORM_PER_MS = 10;

// Event i goes to zone 1 to 64 in turn: event 0 to zone 1, event 63 to zone 64, event 64 to zone 1
// again.
int StormZone(int i) { return 1 + i % STORM_ZONES; }
// The state changes once per round of all zones: events 0 to 63 carry 17, events 64 to 127 carry
// 18, event 128 carries 17 again. Two successive events of one zone thus never carry the same
// state.
int StormState(int i) { return (i / STORM_ZONES) % 2 == 0 ? 17 : 18; }

// Builds the JSON by hand, with the comma placed before each element but the first so that none
// trails. Event 25, for example, becomes atMs 2, zone 26, value 17.
QByteArray StormScenario()
{
    QByteArray json = "{\"hosts\": [{\"id\": 7001, \"name\": \"Storm panel\", \"zones\": [";
    for (int z = 1; z <= STORM_ZONES; ++z)
        json += (z > 1 ? "," : "") + QByteArray("{\"number\": ") + QByteArray::number(z) + "}";
    json += "]}], \"timeline\": [";
    for (int i = 0; i < STORM_EVENTS; ++i) {
        json += (i > 0 ? ",\n" : "") + QByteArray("{\"atMs\": ") + QByteArray::number(i / STORM_PER_MS)
            + ", \"what\": \"zone-state\", \"host\": 7001, \"zone\": " + QByteArray::number(StormZone(i))
            + ", \"value\": " + QByteArray::number(StormState(i)) + "}";
    }
    json += "]}";
    return json;
}

} // namespace

// Qt Test runs the private slots in the order declared, with initTestCase() first. A slot ending
// in _data is not a test of its own: it fills the table of rows for the slot of the same name,
// which then runs once per row.
class tst_JournalClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void bad_journal_exits_2_data();
    void bad_journal_exits_2();
    void export_journal_for_scripts();
    void retention_settings_in_range_data();
    void retention_settings_in_range();
    void signal_mid_storm_closes_in_order_data();
    void signal_mid_storm_closes_in_order();
    void full_disk_data();
    void full_disk();
    void kill_mid_storm_loses_at_most_one_batch_data();
    void kill_mid_storm_loses_at_most_one_batch();

private:
    // Removed with its contents when the test object is destroyed. It is shared by all tests and
    // all their rows, so a file left by one row is seen by the next unless the name differs or the
    // file is removed first.
    QTemporaryDir m_dir;
};

void tst_JournalClient::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A failure here makes Qt Test skip the remaining tests, so a missing client gives one clear
    // message, with the path, instead of a failure in each test.
    QVERIFY2(QFileInfo(ClientPath()).isExecutable(), qPrintable(ClientPath()));
}

void tst_JournalClient::bad_journal_exits_2_data()
{
    QTest::addColumn<QString>("name");        // the journal argument, relative to the test folder
    QTest::addColumn<QString>("fault");       // what the message must say besides the name
    QTest::newRow("not an SQLite file") << "text.sqlite" << "journal is not an SQLite database";
    QTest::newRow("read-only") << "readonly.sqlite" << "journal is read-only";
    QTest::newRow("a folder") << "folder.sqlite" << "journal is a folder, not a file";
    QTest::newRow("a FIFO") << "fifo.sqlite" << "journal is a FIFO, not a regular file";
    QTest::newRow("newer schema") << "newer.sqlite"
                                  << QStringLiteral("journal is of journal schema version 99, newer than this client's %1")
                                         .arg(JournalSchema::CURRENT_VERSION);
    // Only the foreign table is expected in the parentheses. The next row adds a schema_version
    // table to the same database and expects the same text: having such a table does not make a
    // database a journal.
    QTest::newRow("another program's database") << "foreign.sqlite" << "journal holds tables (inventory) but is not a journal";
    QTest::newRow("another program's version table") << "foreignversion.sqlite" << "journal holds tables (inventory) but is not a journal";
    QTest::newRow("another program's application id") << "foreignid.sqlite" << "belongs to another program (SQLite application id 0x12345678)";
    QTest::newRow("pages smashed, header whole") << "smashed.sqlite" << "journal is damaged";
    QTest::newRow("folder missing") << "missing/j.sqlite" << "journal folder";
    // Port numbers end at 65535. The URL rows are refused for their form, with no server needed.
    QTest::newRow("server URL with a bad port") << "postgresql://db1:99999/alarms" << "port 99999 is not a port number";
    QTest::newRow("server URL without database") << "postgresql://db1" << "must name one database";
}

void tst_JournalClient::bad_journal_exits_2()
{
    QFETCH(QString, name);
    QFETCH(QString, fault);
    // A server URL is passed on as it is; the other names become paths in the test folder.
    const QString strPath = name.contains(QLatin1String("://")) ? name : m_dir.filePath(name);
    // Each branch prepares the fault its row is about. The missing folder and the two URLs have no
    // branch, as there is nothing to make for them.
    if (name == QLatin1String("text.sqlite"))
        QVERIFY(WriteFile(strPath, TEXT_FILE));
    else if (name == QLatin1String("readonly.sqlite"))
        QVERIFY(WriteFile(strPath, QByteArray()) && ::chmod(QFile::encodeName(strPath).constData(), 0444) == 0);
    else if (name == QLatin1String("folder.sqlite"))
        QVERIFY(QDir().mkpath(strPath));
    else if (name == QLatin1String("fifo.sqlite"))
        QVERIFY(::mkfifo(QFile::encodeName(strPath).constData(), 0644) == 0);
    else if (name == QLatin1String("newer.sqlite"))
        QVERIFY(MakeDatabase(strPath, {"CREATE TABLE schema_version (version INTEGER NOT NULL)",
                                       "INSERT INTO schema_version VALUES (99)"}));
    else if (name == QLatin1String("foreign.sqlite"))
        QVERIFY(MakeDatabase(strPath, {"CREATE TABLE inventory (item TEXT)"}));
    else if (name == QLatin1String("foreignversion.sqlite"))
        QVERIFY(MakeDatabase(strPath, {"CREATE TABLE inventory (item TEXT)", "CREATE TABLE schema_version (version INTEGER NOT NULL)",
                                       "INSERT INTO schema_version VALUES (1)"}));
    else if (name == QLatin1String("foreignid.sqlite"))
        QVERIFY(MakeDatabase(strPath, {"PRAGMA application_id = 305419896", "CREATE TABLE schema_version (version INTEGER NOT NULL)"}));
    else if (name == QLatin1String("smashed.sqlite"))
        QVERIFY(MakeSmashedJournal(strPath));
    // Taken after the file is prepared and before the client sees it, for the comparison at the
    // end.
    const QByteArray before = ReadAll(strPath);

    // The screenshot is the sign of a start: had the client gone on in spite of the bad journal,
    // never.png could exist afterwards.
    const Run run = RunClient({QStringLiteral("--journal"), strPath, QStringLiteral("--screenshot"),
                               m_dir.filePath(QStringLiteral("never.png"))});
    QCOMPARE(run.nExit, 2);
    const QString strShown = name.contains(QLatin1String("://")) ? name.section(QLatin1Char('/'), 0, 2) : strPath;
    QVERIFY2(run.strErr.contains(strShown) && run.strErr.contains(fault), qPrintable(run.strErr));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("never.png"))));
    // A file that was refused is left byte for byte as it was, and nothing is made beside it.
    QCOMPARE(ReadAll(strPath), before);
    // A write-ahead log beside the path would mean that the refused database had been opened for
    // writing. The folder row is exempt from this check.
    QVERIFY(!QFile::exists(strPath + QStringLiteral("-wal")) || name == QLatin1String("folder.sqlite"));
}

void tst_JournalClient::export_journal_for_scripts()
{
    const QString strJournal = m_dir.filePath(QStringLiteral("export.sqlite"));
    const QString strCsv = m_dir.filePath(QStringLiteral("export.csv"));
    {
        // The block ends the writer before the client is started, so the export reads a journal
        // that nobody else holds open.
        JournalWriter writer(JournalLocation::SqliteFile(strJournal), JournalWriter::Settings());
        QString strError;
        QVERIFY2(writer.Begin(strError), qPrintable(strError));
        writer.EnqueueNotification(QStringLiteral("first, with a comma"), 1000);
        writer.EnqueueNotification(QStringLiteral("second"), 2000);
        // Enqueued rows are not yet in the file; without this wait the export could find fewer
        // than two.
        QVERIFY(writer.WaitWritten(10000));
    }
    const Run run = RunClient({QStringLiteral("--journal"), strJournal, QStringLiteral("--export-journal"), strCsv});
    QCOMPARE(run.nExit, 0);
    QVERIFY2(run.strOut.contains(QStringLiteral("2 journal rows written")), qPrintable(run.strOut + run.strErr));
    QFile file(strCsv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray csv = file.readAll();
    // One line end for the heading and one for each of the two rows.
    QCOMPARE(csv.count("\r\n"), 3);
    // The row enqueued with time 2000 is two seconds after the epoch, shown in UTC with
    // milliseconds.
    QVERIFY(csv.contains("1970-01-01T00:00:02.000Z,"));
    // The comma inside the text must not split the field, so the field is expected in quotes.
    QVERIFY(csv.contains(",notification,,\"first, with a comma\"\r\n"));

    // "-" is standard output, with the report on standard error; no file named "-" is made.
    const Run piped = RunClient({QStringLiteral("--journal"), strJournal, QStringLiteral("--export-journal"), QStringLiteral("-")},
                                m_dir.path());
    QCOMPARE(piped.nExit, 0);
    // (The byte-order mark itself is checked where the bytes are read as bytes.)
    QVERIFY2(piped.strOut.indexOf(QStringLiteral("time_utc,")) <= 1, qPrintable(piped.strOut));
    // The same three lines as in the file: the report must not be mixed into the data, or a script
    // reading the pipe would take it for a row.
    QCOMPARE(piped.strOut.count(QStringLiteral("\r\n")), 3);
    QVERIFY2(piped.strErr.contains(QStringLiteral("2 journal rows written")), qPrintable(piped.strErr));
    // Looked for in the folder that was handed to the run above.
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("-"))));

    const Run missing = RunClient({QStringLiteral("--journal"), m_dir.filePath(QStringLiteral("none.sqlite")),
                                   QStringLiteral("--export-journal"), strCsv});
    // A journal that is not there is an error with the same status as a bad one, not an empty
    // export.
    QCOMPARE(missing.nExit, 2);
    QVERIFY2(missing.strErr.contains(QStringLiteral("none.sqlite: journal not found")), qPrintable(missing.strErr));
}

void tst_JournalClient::retention_settings_in_range_data()
{
    QTest::addColumn<QString>("line");     // in [Journal]
    QTest::addColumn<QString>("fault");    // empty: the client starts
    // 4294967297 is 2 to the power of 32, plus 1. Cut to 32 bits it would become 1 and pass as a
    // retention of one day, so the range must be checked on the full number.
    QTest::newRow("days past 32 bits") << "RetentionDays=4294967297" << "RetentionDays=4294967297 is not a whole number from 0 to 36500";
    QTest::newRow("days negative") << "RetentionDays=-1" << "RetentionDays=-1 is not a whole number";
    QTest::newRow("days not a number") << "RetentionDays=ninety" << "RetentionDays=ninety is not a whole number";
    QTest::newRow("rows too many") << "RetentionRows=99999999999999" << "RetentionRows=99999999999999 is not a whole number";
    // 0 is the lower end of the range and is accepted; the empty fault tells the test to expect a
    // normal start.
    QTest::newRow("no limit") << "RetentionDays=0" << "";
}

void tst_JournalClient::retention_settings_in_range()
{
    QFETCH(QString, line);
    QFETCH(QString, fault);
    // Each row gets a configuration folder named after it, with spaces turned into hyphens: "no
    // limit" uses retention-no-limit. Neither the settings nor the journal of one row can reach
    // another.
    const QString strConfig = m_dir.filePath(QStringLiteral("retention-%1").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
    QVERIFY(QDir().mkpath(strConfig));
    QVERIFY(WriteFile(strConfig + QStringLiteral("/SystemConfig.ini"), ("[Journal]\n" + line + "\n").toUtf8()));
    const Run run = RunClient({QStringLiteral("--config"), strConfig, QStringLiteral("--journal"), strConfig + QStringLiteral("/j.sqlite"),
                               QStringLiteral("--screenshot"), strConfig + QStringLiteral("/shot.png")});
    // For an accepted setting the exit status is the whole check; there is no message to look for.
    if (fault.isEmpty()) {
        QCOMPARE(run.nExit, 0);
        return;
    }
    QCOMPARE(run.nExit, 2);
    QVERIFY2(run.strErr.contains(fault), qPrintable(run.strErr));
}

void tst_JournalClient::signal_mid_storm_closes_in_order_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

// A signal to end during a storm: exit 0, every event received is written, the log copied into
// the file (SQLite removes it at the last close).
void tst_JournalClient::signal_mid_storm_closes_in_order()
{
    QFETCH(int, signalNumber);
    const QString strScenario = m_dir.filePath(QStringLiteral("signal.json"));
    // The signal number in the name gives each row a fresh journal, as rows of an earlier run
    // would upset the comparison with the scenario from event 0 on.
    const QString strJournal = m_dir.filePath(QStringLiteral("signal-%1.sqlite").arg(signalNumber));
    QVERIFY(WriteFile(strScenario, StormScenario()));
    // Started directly and not through RunClient(), because the test has to act while the client
    // is still running.
    QProcess client;
    client.setProgram(ClientPath());
    client.setArguments({QStringLiteral("--scenario"), strScenario, QStringLiteral("--journal"), strJournal});
    client.setProcessEnvironment(ClientEnvironment());
    client.start();
    QVERIFY(client.waitForStarted());
    {
        QSqlDatabase watch = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("signal-watch"));
        watch.setDatabaseName(strJournal);
        // Must be set before the connection is opened. A read that meets a lock of the client then
        // waits up to five seconds instead of failing at once.
        watch.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        // Counts the zone events written so far. The file must exist before open() is tried, since
        // SQLite would otherwise create an empty one in the client's place. A query that fails,
        // for instance because the table is not made yet, counts as 0, so the caller simply polls
        // again.
        auto fnCount = [&watch]() -> qint64 {
            if (!watch.isOpen() && (!QFileInfo(watch.databaseName()).exists() || !watch.open()))
                return 0;
            QSqlQuery query(watch);
            return query.exec(QStringLiteral("SELECT COUNT(*) FROM journal WHERE event = 2")) && query.next()
                ? query.value(0).toLongLong() : 0;
        };
        // Waits for 6000 of the 60000 rows: enough to show that the storm is being written, with
        // the greater part still to come when the signal arrives.
        QTRY_VERIFY_WITH_TIMEOUT(fnCount() >= STORM_EVENTS / 10, 60000);
        // SQLite removes the log when the last connection closes. If this one stayed open, the
        // client would not be the last, and the check for the -wal file below would fail.
        watch.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("signal-watch"));
    // Also guards the kill() that follows: for a process that is not running processId() gives 0,
    // and kill() with 0 signals the test's own process group.
    QVERIFY2(client.state() == QProcess::Running, "the client ended before the signal");
    ::kill(static_cast<pid_t>(client.processId()), signalNumber);
    QVERIFY(client.waitForFinished(30000));
    // Tells an orderly end from a death by the signal itself, which Qt reports as CrashExit.
    QCOMPARE(client.exitStatus(), QProcess::NormalExit);
    QCOMPARE(client.exitCode(), 0);
    QVERIFY(!QFile::exists(strJournal + QStringLiteral("-wal")));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("signal"));
        db.setDatabaseName(strJournal);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("ok"));
        // The storm's events in order, none left out, up to where the client stopped.
        QVERIFY(query.exec(QStringLiteral("SELECT zone, state FROM journal WHERE event = 2 ORDER BY id")));
        // n is both the count of rows and the index of the event expected next. Row 64, for
        // example, must be zone 1 with state 18; a lost or swapped event shows at the first row
        // that does not fit.
        int n = 0;
        while (query.next()) {
            if (query.value(0).toInt() != StormZone(n) || query.value(1).toInt() != StormState(n))
                QFAIL(qPrintable(QStringLiteral("row %1 out of order").arg(n)));
            ++n;
        }
        // The rows seen before the signal must still be there. This also keeps an empty result,
        // for which the loop checks nothing, from passing.
        QVERIFY2(n >= STORM_EVENTS / 10, qPrintable(QString::number(n)));
        query.clear();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("signal"));
}

void tst_JournalClient::full_disk_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("export over an earlier file") << "export";
    QTest::newRow("journal closed with events lost") << "lost";
    QTest::newRow("journal written again once space is freed") << "freed";
}

// On a small tmpfs of its own: a full disk is never reported as success, and nothing earlier is lost.
void tst_JournalClient::full_disk()
{
    QFETCH(QString, what);
    if (::geteuid() != 0)
        QSKIP("full-disk runs mount a small tmpfs, which needs root");
    // A mount point for each row, so that the files on one small disk never count against another.
    const QString strMount = m_dir.filePath(QStringLiteral("tmpfs-%1").arg(what));
    QVERIFY(QDir().mkpath(strMount));
    // The freed row gets 64 MB because the storm goes on into the journal after the filler is
    // removed; the others need only a disk that fills quickly. A mount that fails or cannot be
    // started gives a nonzero result, and the row is skipped.
    if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                    what == QLatin1String("freed") ? QStringLiteral("size=64m") : QStringLiteral("size=4m"),
                                                    QStringLiteral("tmpfs"), strMount}) != 0)
        QSKIP("tmpfs cannot be mounted here");
    // Unmounts however the function is left, also when a failed QVERIFY returns early. It is
    // declared before the client's QProcess and so destroyed after it: the client is ended first
    // and no longer holds files on the mount.
    struct Unmount {
        QString strPath;
        ~Unmount() { QProcess::execute(QStringLiteral("umount"), {strPath}); }
    } unmount{strMount};
    const QString strFiller = strMount + QStringLiteral("/filler");
    auto fnFill = [&]() {
        QFile filler(strFiller);
        // Unbuffered, so that each write reaches the disk and a short one is noticed at once;
        // append, so that a second call would go on where the first stopped.
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'f');
        // Runs until a block is written only in part or not at all, which is how the full disk
        // shows itself. That is the expected end, so the function then reports success.
        while (filler.write(block) == block.size()) {}
        return true;
    };

    if (what == QLatin1String("export")) {
        // The journal lies outside the small disk, so only the exported file can run out of space.
        const QString strJournal = m_dir.filePath(QStringLiteral("big.sqlite"));
        {
            JournalWriter writer(JournalLocation::SqliteFile(strJournal), JournalWriter::Settings());
            QString strError;
            QVERIFY2(writer.Begin(strError), qPrintable(strError));
            for (int i = 0; i < 20000; ++i)
                writer.EnqueueNotification(QStringLiteral("a row of the journal, number %1").arg(i), 1000 + i);
            QVERIFY(writer.WaitWritten(20000));
        }
        const QString strCsv = strMount + QStringLiteral("/journal.csv");
        const QByteArray earlier = "an earlier export\r\n";
        QVERIFY(WriteFile(strCsv, earlier));
        QVERIFY(fnFill());
        // Frees 65536 bytes. The 20000 rows hold at least 30 characters of text each, over 600000
        // bytes, so the export starts well and fails on the way.
        QFile::resize(strFiller, QFileInfo(strFiller).size() - 64 * 1024);   // room for a part of it only
        const Run run = RunClient({QStringLiteral("--journal"), strJournal, QStringLiteral("--export-journal"), strCsv});
        QVERIFY2(run.nExit != 0, qPrintable(run.strOut));
        QVERIFY2(run.strErr.contains(QStringLiteral("cannot be written")), qPrintable(run.strErr));
        // The earlier export must survive whole, so the failed one may not have written over it.
        QCOMPARE(ReadAll(strCsv), earlier);
        // Hidden files are counted too, so a partial temporary file left behind would show as a
        // third entry.
        QCOMPARE(QDir(strMount).entryList(QDir::Files | QDir::Hidden).size(), 2);   // the export and the filler
        return;
    }

    const QString strScenario = m_dir.filePath(QStringLiteral("storm.json"));
    QVERIFY(WriteFile(strScenario, StormScenario()));
    const QString strJournal = strMount + QStringLiteral("/journal.sqlite");
    QProcess client;
    client.setProgram(ClientPath());
    client.setArguments({QStringLiteral("--scenario"), strScenario, QStringLiteral("--journal"), strJournal});
    client.setProcessEnvironment(ClientEnvironment());
    client.start();
    QVERIFY(client.waitForStarted());
    // Fills the disk only once the journal is open and its log in use, so the failure hits a
    // running writer and not the start. The size of a file that does not exist is 0, so the wait
    // covers that as well.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(strJournal + QStringLiteral("-wal")).size() > 0, 30000);
    QVERIFY(fnFill());
    // The operator is told while writes fail (the window's notice is echoed on standard error).
    QByteArray err;
    // Each poll yields only the output new since the last one. It is gathered in err because the
    // message may arrive in pieces and because later checks search the same text.
    QTRY_VERIFY_WITH_TIMEOUT((err += client.readAllStandardError()).contains("cannot be written"), 30000);
    if (what == QLatin1String("freed")) {
        // Space is given back only after the failure was reported, so "written again" must be a
        // recovery and not a disk that was never full.
        QVERIFY(QFile::remove(strFiller));
        QTRY_VERIFY_WITH_TIMEOUT((err += client.readAllStandardError()).contains("written again"), 30000);
    }
    ::kill(static_cast<pid_t>(client.processId()), SIGTERM);
    QVERIFY(client.waitForFinished(60000));
    err += client.readAllStandardError();
    QCOMPARE(client.exitStatus(), QProcess::NormalExit);
    if (what == QLatin1String("lost")) {
        // Lost events have a status of their own, apart from 0 for success and 2 for a journal
        // that was refused.
        QCOMPARE(client.exitCode(), int(3));
        QVERIFY2(err.contains("events are lost"), err.constData());
    } else {
        // Only the freed row comes here, as the export row has returned above. What waited during
        // the failure must have been written before the client ended.
        QVERIFY2(client.exitCode() == 0, err.constData());
        QVERIFY(!QFile::exists(strJournal + QStringLiteral("-wal")));
    }
}

void tst_JournalClient::kill_mid_storm_loses_at_most_one_batch_data()
{
    QTest::addColumn<bool>("exportDuring");   // another process exports the journal while it is written
    QTest::newRow("alone") << false;
    QTest::newRow("exported meanwhile") << true;
}

void tst_JournalClient::kill_mid_storm_loses_at_most_one_batch()
{
    QFETCH(bool, exportDuring);
    // Both rows use the same journal name. The log and its index go together with the database,
    // since a log left from the earlier run does not belong to a new file.
    QFile::remove(m_dir.filePath(QStringLiteral("storm.sqlite")));
    QFile::remove(m_dir.filePath(QStringLiteral("storm.sqlite-wal")));
    QFile::remove(m_dir.filePath(QStringLiteral("storm.sqlite-shm")));
    const QString strScenario = m_dir.filePath(QStringLiteral("storm.json"));
    const QString strJournal = m_dir.filePath(QStringLiteral("storm.sqlite"));
    QVERIFY(WriteFile(strScenario, StormScenario()));

    QProcess client;
    client.setProgram(ClientPath());
    client.setArguments({QStringLiteral("--scenario"), strScenario, QStringLiteral("--journal"), strJournal});
    client.setProcessEnvironment(ClientEnvironment());
    client.start();
    QVERIFY(client.waitForStarted());

    // Reads the journal beside the running client, as another program would.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("watch"));
    db.setDatabaseName(strJournal);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    auto fnCount = [&db]() -> qint64 {
        if (!db.isOpen() && (!QFileInfo(db.databaseName()).exists() || !db.open()))
            return 0;
        QSqlQuery query(db);
        return query.exec(QStringLiteral("SELECT COUNT(*) FROM journal WHERE event = 2")) && query.next()
            ? query.value(0).toLongLong() : 0;
    };
    // 3000 rows, so that the journal is well under way before the export or the kill.
    QTRY_VERIFY_WITH_TIMEOUT(fnCount() >= STORM_EVENTS / 20, 60000);
    if (exportDuring) {
        // The test's own connection would keep the file in use: the export is the only reader.
        db.close();
        const Run exported = RunClient({QStringLiteral("--journal"), strJournal, QStringLiteral("--export-journal"),
                                        m_dir.filePath(QStringLiteral("during.csv"))});
        QCOMPARE(exported.nExit, 0);
        // The console still writes into the log that is on the disk, not one that was unlinked.
        const QDir fds(QStringLiteral("/proc/%1/fd").arg(client.processId()));
        // SQLite's own temporary files are unlinked by design; only the journal's files count.
        const QString strJournalName = QFileInfo(strJournal).fileName();
        // The entries are links to what the client holds open. QDir::System is needed because Qt
        // lists broken links and special files only with it, and the link to an unlinked file is a
        // broken one.
        for (const QFileInfo& fd : fds.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
            const QString strTarget = fd.symLinkTarget();
            // The name also matches the -wal and -shm files, as they begin with it. Linux adds
            // "(deleted)" to the link of a file that was removed while open.
            if (strTarget.contains(strJournalName))
                QVERIFY2(!strTarget.contains(QLatin1String("(deleted)")), qPrintable(strTarget));
        }
        QVERIFY(db.open());
    }
    // Lets the storm run on, so that the kill falls between batches or inside one and not right
    // after the count or the export.
    QTest::qWait(800);
    QVERIFY2(client.state() == QProcess::Running, "the client ended before it was killed");
    // Read before the kill, so that the time taken to end the process does not add to the measured
    // gap.
    const qint64 llKillMs = QDateTime::currentMSecsSinceEpoch();
    ::kill(static_cast<pid_t>(client.processId()), SIGKILL);
    QVERIFY(client.waitForFinished(10000));
    // SIGKILL cannot be handled, so the client had no chance to write what was pending; what the
    // file holds was committed earlier.
    QCOMPARE(client.exitStatus(), QProcess::CrashExit);

    {
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("PRAGMA integrity_check")) && query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("ok"));
        // What was written is the start of the storm, in order, with no event left out.
        QVERIFY(query.exec(QStringLiteral("SELECT zone, state, time_utc FROM journal WHERE event = 2 ORDER BY id")));
        int n = 0;
        // Ends as the time of the newest row. With no rows it would stay 0 and the gap, counted
        // from the epoch, would fail the limit below.
        qint64 llLastMs = 0;
        while (query.next()) {
            if (query.value(0).toInt() != StormZone(n) || query.value(1).toInt() != StormState(n))
                QFAIL(qPrintable(QStringLiteral("row %1: zone %2 state %3").arg(n).arg(query.value(0).toInt()).arg(query.value(1).toInt())));
            llLastMs = query.value(2).toLongLong();
            ++n;
        }
        // With all 60000 events written there would have been nothing left to lose, and the run
        // would prove nothing.
        QVERIFY2(n < STORM_EVENTS, "the storm was over before the kill");
        // Missing: what arrived after the newest row written, at most one batch. The allowance
        // beyond the batch's span is for the scheduling of a loaded machine.
        const qint64 llGapMs = llKillMs - llLastMs;
        qInfo("killed after %d events; newest row %lld ms before the kill", n, static_cast<long long>(llGapMs));
        QVERIFY2(llGapMs <= JournalWriter::BATCH_SPAN_MS + 150, qPrintable(QString::number(llGapMs)));
    }
    // Kept for the check after the restart, which must add rows to the old ones and not begin a
    // new journal.
    const qint64 llBefore = fnCount();
    db.close();

    // After a restart the journal opens and goes on.
    const Run run = RunClient({QStringLiteral("--scenario"), strScenario, QStringLiteral("--journal"), strJournal,
                               QStringLiteral("--screenshot"), m_dir.filePath(QStringLiteral("after.png"))});
    QCOMPARE(run.nExit, 0);
    QVERIFY(db.open());
    QVERIFY(fnCount() > llBefore);
    QSqlQuery check(db);
    QVERIFY(check.exec(QStringLiteral("PRAGMA integrity_check")) && check.next());
    QCOMPARE(check.value(0).toString(), QStringLiteral("ok"));
    check.clear();
    db.close();
    // Unlike the connections above, db lives as long as the function, so its handle is dropped by
    // hand before the name is removed.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("watch"));
}

// Supplies main(), which runs the slots of the class. The class is declared in a .cpp file, so the
// generated .moc file has to be included after it.
QTEST_MAIN(tst_JournalClient)
#include "tst_JournalClient.moc"
