/*
 * Runs the journal against a live PostgreSQL server, mostly with two Journal objects in one
 * process acting as two consoles. initTestCase lets a helper script start the server and builds
 * the connection URL from the folder it prints; the tests open their journals on that URL. A
 * typical test queues work on a writer, blocks in WaitWritten, then polls the models or counts
 * rows through the reader connection. Most tests share one database that is not emptied in
 * between, so later ones count from a starting value, use their own console name or host id, or
 * empty the alarm queue first.
 */
#include <thread>
#include <QtTest>
#include <QDir>
#include <QProcess>
#include <QSqlQuery>
#include "ActiveAlarmModel.h"
#include "Journal.h"
#include "JournalWriter.h"
#include "JournalModel.h"
#include "JournalTestUtil.h"
#include "link/ResourceCode.h"

using namespace AlarmHostClient;

// The shared journal of a control room: consoles on one PostgreSQL server. The server is a
// throwaway one that this suite starts in a temporary folder and stops again.
class tst_JournalServer : public QObject
{
    Q_OBJECT

public:
    // Repeats the stop done by cleanupTestCase; whichever comes second finds the folder name empty
    // and does nothing.
    ~tst_JournalServer() override { StopServer(); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test runs the slots in the order they are declared, and this one has to stay first: it
    // expects exactly two rows in each pane, which holds only while the shared journal starts
    // empty.
    void two_consoles_see_each_others_rows();
    void storm_keeps_every_event();
    void lost_connection_is_opened_again();
    void nul_in_a_text_blocks_nothing();
    // The _data suffix makes Qt Test call this slot to fill the table for the test of the same
    // name, not run it as a test.
    void hostile_texts_go_in_as_they_are_data();
    void hostile_texts_go_in_as_they_are();
    void url_parameters_reach_the_server();
    void two_consoles_acknowledge_once();
    void every_console_follows_the_lifecycle();
    void two_consoles_start_together_on_a_fresh_database();

private:
    // An empty strUrl means the shared database in m_strUrl.
    bool OpenConsole(Journal& journal, const QString& strConsole, const QString& strUrl = QString());
    bool Admin(const QString& strSql);
    void StopServer();

    // Folder printed by the start script and handed back to it for the stop; empty means there is
    // no server to stop.
    QString m_strServerDir;
    QString m_strUrl;
};

void tst_JournalServer::initTestCase()
{
    const QString strScript = QStringLiteral(AH_PG_SERVER_SCRIPT);
    QProcess start;
    start.start(QStringLiteral("bash"), {strScript, QStringLiteral("start")});
    QVERIFY(start.waitForFinished(120000));
    // Exit code 3 is the script's sign for missing server binaries. It must be looked at before
    // the general check below, which would turn it into a failure; a skip here skips the whole
    // suite.
    if (start.exitStatus() == QProcess::NormalExit && start.exitCode() == 3)
        QSKIP("the PostgreSQL server binaries are not installed (Debian package postgresql)");
    QVERIFY2(start.exitStatus() == QProcess::NormalExit && start.exitCode() == 0,
             qPrintable(QString::fromLocal8Bit(start.readAllStandardError())));
    // Standard output is taken whole as the folder name, so the script may print nothing else
    // there; trimmed() drops the line end.
    m_strServerDir = QString::fromLocal8Bit(start.readAllStandardOutput()).trimmed();
    QVERIFY(QDir(m_strServerDir).exists());
    QVERIFY2(QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")), "Qt's QPSQL driver is missing (libqt5sql5-psql)");
    m_strUrl = QStringLiteral("postgresql://ah@/journal?host=%1").arg(m_strServerDir);
}

void tst_JournalServer::cleanupTestCase()
{
    StopServer();
}

void tst_JournalServer::StopServer()
{
    if (m_strServerDir.isEmpty())
        return;
    QProcess::execute(QStringLiteral("bash"), {QStringLiteral(AH_PG_SERVER_SCRIPT), QStringLiteral("stop"), m_strServerDir});
    // Clearing the name is what makes a second call harmless.
    m_strServerDir.clear();
}

// Parses the URL and opens the journal under the given console name, leaving the other settings at
// their defaults. The reason for a failure goes out as a warning, since the caller's QVERIFY shows
// only false.
bool tst_JournalServer::OpenConsole(Journal& journal, const QString& strConsole, const QString& strUrl)
{
    JournalLocation location;
    QString strError;
    if (!JournalLocation::Parse(strUrl.isEmpty() ? m_strUrl : strUrl, location, strError)) {
        qWarning("%s", qPrintable(strError));
        return false;
    }
    JournalWriter::Settings settings;
    settings.strConsole = strConsole;
    if (!journal.Open(location, settings, strError)) {
        qWarning("%s", qPrintable(strError));
        return false;
    }
    return true;
}

void tst_JournalServer::two_consoles_see_each_others_rows()
{
    Journal a;
    Journal b;
    QVERIFY(OpenConsole(a, QStringLiteral("console-a")));   // makes the schema
    QVERIFY(OpenConsole(b, QStringLiteral("console-b")));   // finds it
    QCOMPARE(a.Location().DisplayName(), m_strUrl);

    DeviceFuncLogical::IAlarmHostObserver::Param alarm;
    alarm.nKind = DeviceFuncLogical::EVT_CHANGE_STATUS;
    alarm.strCode = AlarmHostUI::ResourceCode::ZoneCode(4001, 3);
    alarm.nArg1 = 26;
    a.Writer()->EnqueueEvent(alarm, QDateTime::currentMSecsSinceEpoch());
    b.Writer()->EnqueueNotification(QStringLiteral("from b, with 'quotes'"), QDateTime::currentMSecsSinceEpoch());
    // Waiting on both writers first keeps the two questions apart: a failure here is about
    // writing, one in the polls below about a console noticing the other's row.
    QVERIFY(a.Writer()->WaitWritten(10000));
    QVERIFY(b.Writer()->WaitWritten(10000));

    // Each console's pane picks up the other's row by itself (notification or poll).
    QTRY_COMPARE_WITH_TIMEOUT(a.Model()->rowCount(), 2, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(b.Model()->rowCount(), 2, 5000);
    // The two writers commit in either order: rows are found by their console.
    auto fnTextOf = [](const JournalModel* pModel, const QString& strConsole) {
        QStringList listTexts;
        for (int r = 0; r < pModel->rowCount(); ++r)
            if (pModel->Entry(r).strConsole == strConsole)
                listTexts << pModel->Entry(r).strText;
        return listTexts;
    };
    QCOMPARE(fnTextOf(b.Model(), QStringLiteral("console-a")), QStringList{QStringLiteral("Alarm: Zone 3")});
    QCOMPARE(fnTextOf(a.Model(), QStringLiteral("console-b")), QStringList{QStringLiteral("from b, with 'quotes'")});

    // The alarm console a recorded waits on console b too; b acknowledges it, a sees it go.
    QTRY_COMPARE_WITH_TIMEOUT(b.Alarms()->rowCount(), 1, 5000);
    QCOMPARE(b.Alarms()->Alarms().at(0).nZone, 3);
    b.AcknowledgeAll();
    QVERIFY(b.Writer()->WaitWritten(10000));
    QTRY_COMPARE_WITH_TIMEOUT(a.Alarms()->rowCount(), 0, 5000);
    // The two rows from before plus the one for the acknowledgement. It is the newest, and the
    // pane lists the newest at index 0.
    QTRY_COMPARE_WITH_TIMEOUT(a.Model()->rowCount(), 3, 5000);
    QVERIFY(a.Model()->Entry(0).strText.startsWith(QStringLiteral("Alarm acknowledged by ")));

    // Filters run on the server's dialect: case-blind search.
    JournalFilter filter;
    // The stored text is "from b, with 'quotes'", so only a search that ignores case finds it.
    // Rows() queries the reader connection directly, without the pane.
    filter.strText = QStringLiteral("FROM B");
    QCOMPARE(JournalTest::Rows(a.ReaderConnection(), filter).size(), 1);
}

void tst_JournalServer::storm_keeps_every_event()
{
    Journal journal;
    QVERIFY(OpenConsole(journal, QStringLiteral("console-storm")));
    // Earlier tests leave rows behind, so the result is measured as growth from this count.
    const qint64 llBefore = JournalTest::Scalar(journal.ReaderConnection(), QStringLiteral("SELECT COUNT(*) FROM journal"));
    const int nEvents = 20000;
    for (int i = 0; i < nEvents; ++i) {
        DeviceFuncLogical::IAlarmHostObserver::Param param;
        param.nKind = DeviceFuncLogical::EVT_CHANGE_STATUS;
        // Zones run from 1 to 16, 1250 events each. As 16 is even, a zone gets the same value
        // every time: zone 1 (i = 0, 16, 32) always 18, zone 2 always 17. The final count
        // therefore also proves that repeated identical events are not merged.
        param.strCode = AlarmHostUI::ResourceCode::ZoneCode(4002, 1 + i % 16);
        param.nArg1 = i % 2 ? 17 : 18;
        journal.Writer()->EnqueueEvent(param, QDateTime::currentMSecsSinceEpoch());
    }
    QVERIFY(journal.Writer()->WaitWritten(120000));
    QCOMPARE(JournalTest::Scalar(journal.ReaderConnection(), QStringLiteral("SELECT COUNT(*) FROM journal")), llBefore + nEvents);
}

void tst_JournalServer::lost_connection_is_opened_again()
{
    Journal journal;
    QVERIFY(OpenConsole(journal, QStringLiteral("console-c")));
    journal.Writer()->EnqueueNotification(QStringLiteral("before"), QDateTime::currentMSecsSinceEpoch());
    QVERIFY(journal.Writer()->WaitWritten(10000));

    // The server drops every other session, as a restart of it would.
    {
        // The inner block destroys the query and the connection handle before removeDatabase runs;
        // Qt warns about a connection still in use if a handle is alive at that point.
        JournalLocation location;
        QString strError;
        QVERIFY(JournalLocation::Parse(m_strUrl, location, strError));
        QSqlDatabase admin = location.MakeConnection(QStringLiteral("admin"));
        QVERIFY(admin.open());
        QSqlQuery query(admin);
        // The pid condition spares the session that runs this statement, and datname limits the
        // cut to the shared database.
        QVERIFY(query.exec(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity"
                                          " WHERE pid <> pg_backend_pid() AND datname = 'journal'")));
        query.clear();
        admin.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("admin"));

    // Counted on this thread: the writer emits on its own, and a spy would record there.
    int nFailed = 0;
    int nRecovered = 0;
    // Lives on the test thread, so the queued lambdas run there and the plain int counters need no
    // lock. They run only while this thread processes events.
    QObject context;
    connect(journal.Writer(), &JournalWriter::signalWriteFailed, &context, [&nFailed](const QString&) { ++nFailed; },
            Qt::QueuedConnection);
    connect(journal.Writer(), &JournalWriter::signalWriteRecovered, &context, [&nRecovered]() { ++nRecovered; },
            Qt::QueuedConnection);
    // The first write since the sessions were cut, so it meets the dead connection. WaitWritten
    // succeeds only if the writer reconnects and still stores this entry.
    journal.Writer()->EnqueueNotification(QStringLiteral("after"), QDateTime::currentMSecsSinceEpoch());
    QVERIFY(journal.Writer()->WaitWritten(15000));
    // QTRY_COMPARE turns the event loop and so delivers the queued signals. Both go to the same
    // receiver in the order they were emitted, so a failure reported before the recovery has been
    // counted by then, and a plain compare is enough for it.
    QTRY_COMPARE(nRecovered, 1);
    QCOMPARE(nFailed, 1);
    // The pane reads again too.
    JournalFilter filter;
    filter.strText = QStringLiteral("after");
    journal.Model()->SetFilter(filter);
    QTRY_COMPARE_WITH_TIMEOUT(journal.Model()->rowCount(), 1, 5000);
}

// Runs one statement on the server outside any journal.
bool tst_JournalServer::Admin(const QString& strSql)
{
    // Declared outside the block so the result outlives the connection, which must be gone before
    // its name is removed. The name "admin" is used again on each call.
    bool bOk = false;
    {
        JournalLocation location;
        QString strError;
        if (!JournalLocation::Parse(m_strUrl, location, strError))
            return false;
        QSqlDatabase admin = location.MakeConnection(QStringLiteral("admin"));
        // The query is a temporary that ends with this statement, before close(). The && keeps it
        // from running on a connection that did not open.
        bOk = admin.open() && QSqlQuery(admin).exec(strSql);
        admin.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("admin"));
    return bOk;
}

// A text the server cannot hold (NUL) is stored escaped, says so, and the rows after it are written.
void tst_JournalServer::nul_in_a_text_blocks_nothing()
{
    Journal journal;
    QVERIFY(OpenConsole(journal, QStringLiteral("console-nul")));
    // The NUL is joined in as a QChar to sit in the middle of the text. Eleven texts are queued in
    // all, and the checks find twelve rows: ten "later" ones, the escaped one and a notice about
    // it.
    journal.Writer()->EnqueueNotification(QStringLiteral("Nul") + QChar(0) + QStringLiteral("zone"), QDateTime::currentMSecsSinceEpoch());
    for (int i = 0; i < 10; ++i)
        journal.Writer()->EnqueueNotification(QStringLiteral("later %1").arg(i), QDateTime::currentMSecsSinceEpoch());
    QVERIFY(journal.Writer()->WaitWritten(10000));
    const QString strConnection = journal.ReaderConnection();
    QCOMPARE(JournalTest::Scalar(strConnection, QStringLiteral("SELECT COUNT(*) FROM journal WHERE console = 'console-nul' AND text LIKE 'later %'")), qint64(10));
    // The C++ literal \\0 reaches the server as a backslash and a zero, the escaped form, not as a
    // NUL.
    QCOMPARE(JournalTest::Scalar(strConnection, QStringLiteral("SELECT COUNT(*) FROM journal WHERE text = 'Nul\\0zone'")), qint64(1));
    QCOMPARE(JournalTest::Scalar(strConnection, QStringLiteral("SELECT COUNT(*) FROM journal WHERE console = 'console-nul' AND text LIKE 'Journal: a NUL character%'")), qint64(1));
}

// Values reach the server as parameters of prepared statements: no text changes what a statement
// does, and each comes back as it went (invalid UTF-8 was already U+FFFD when it became a QString; a lone UTF-16 half goes as "?").
void tst_JournalServer::hostile_texts_go_in_as_they_are_data()
{
    QTest::addColumn<QString>("strText");
    QTest::addColumn<QString>("strStored");
    // Includes $1 and ?, the placeholder marks of PostgreSQL and of Qt, which must stay plain text
    // inside a value.
    const QString strQuotes = QStringLiteral("it's \"quoted\" '' $1 ?");
    const QString strInjection = QStringLiteral("x'); DELETE FROM journal; --");
    const QString strBackslash = QStringLiteral("C:\\zones\\hall \\' E'\\x41'");
    // None of the three bytes forms a valid sequence: FF and FE never occur in UTF-8, and C3 lacks
    // its second byte. Each becomes one U+FFFD, hence three in the expected text.
    const QString strBadUtf8 = QString::fromUtf8("bad \xff\xfe\xc3 end");
    QTest::newRow("quotes") << strQuotes << strQuotes;
    QTest::newRow("injection") << strInjection << strInjection;
    QTest::newRow("backslashes") << strBackslash << strBackslash;
    QTest::newRow("invalid UTF-8") << strBadUtf8 << QStringLiteral("bad \uFFFD\uFFFD\uFFFD end");
    QTest::newRow("lone surrogate") << (QStringLiteral("half ") + QChar(0xD800) + QStringLiteral(" pair"))
                                    << QStringLiteral("half ? pair");
}

void tst_JournalServer::hostile_texts_go_in_as_they_are()
{
    QFETCH(QString, strText);
    QFETCH(QString, strStored);
    Journal journal;
    const QString strConsole = QStringLiteral("console-") + QLatin1String(QTest::currentDataTag()) + QStringLiteral(" '\\");
    QVERIFY(OpenConsole(journal, strConsole));
    const qint64 llBefore = JournalTest::Scalar(journal.ReaderConnection(), QStringLiteral("SELECT COUNT(*) FROM journal"));
    journal.Writer()->EnqueueNotification(strText, QDateTime::currentMSecsSinceEpoch());
    QVERIFY(journal.Writer()->WaitWritten(10000));
    // Exactly one row more: the text arrived, and the DELETE inside the injection row did not run.
    QCOMPARE(JournalTest::Scalar(journal.ReaderConnection(), QStringLiteral("SELECT COUNT(*) FROM journal")), llBefore + 1);
    // The false asks for the existing connection without trying to open it.
    QSqlQuery query(QSqlDatabase::database(journal.ReaderConnection(), false));
    // The highest id is the row just written, as no other journal is open during this test.
    QVERIFY(query.exec(QStringLiteral("SELECT console, text FROM journal ORDER BY id DESC LIMIT 1")) && query.next());
    QCOMPARE(query.value(QStringLiteral("console")).toString(), strConsole);
    QCOMPARE(query.value(QStringLiteral("text")).toString(), strStored);
}

void tst_JournalServer::url_parameters_reach_the_server()
{
    Journal journal;
    // Joined with & because m_strUrl already carries ?host=. The %20 must be decoded on the way,
    // so desk%207 arrives as "desk 7"; the other parameters only have to be accepted.
    QVERIFY(OpenConsole(journal, QStringLiteral("console-url"),
                        m_strUrl + QStringLiteral("&application_name=desk%207&sslmode=disable&connect_timeout=5&target_session_attrs=any")));
    QSqlQuery query(QSqlDatabase::database(journal.ReaderConnection(), false));
    // pg_backend_pid() picks the reader's own session from the list.
    QVERIFY(query.exec(QStringLiteral("SELECT application_name FROM pg_stat_activity WHERE pid = pg_backend_pid()")) && query.next());
    QCOMPARE(query.value(0).toString(), QStringLiteral("desk 7"));
}

// Two consoles acknowledge the same 100 alarms at once: each is acknowledged once, one row each.
void tst_JournalServer::two_consoles_acknowledge_once()
{
    Journal a;
    Journal b;
    QVERIFY(OpenConsole(a, QStringLiteral("console-ack-a")));
    QVERIFY(OpenConsole(b, QStringLiteral("console-ack-b")));
    for (int z = 1; z <= 100; ++z) {
        DeviceFuncLogical::IAlarmHostObserver::Param alarm;
        alarm.nKind = DeviceFuncLogical::EVT_CHANGE_STATUS;
        alarm.strCode = AlarmHostUI::ResourceCode::ZoneCode(4010, z);
        alarm.nArg1 = 26;
        a.Writer()->EnqueueEvent(alarm, QDateTime::currentMSecsSinceEpoch());
    }
    QVERIFY(a.Writer()->WaitWritten(10000));
    // Alternating rounds make the requests of both consoles overlap on the same 100 alarms. The
    // count in the alarm table shows none was missed, the count in the journal that none was
    // recorded twice.
    for (int i = 0; i < 3; ++i) {
        a.AcknowledgeAll();
        b.AcknowledgeAll();
    }
    QVERIFY(a.Writer()->WaitWritten(10000));
    QVERIFY(b.Writer()->WaitWritten(10000));
    const QString strConnection = a.ReaderConnection();
    QCOMPARE(JournalTest::Scalar(strConnection, QStringLiteral("SELECT COUNT(*) FROM alarm WHERE host_id = 4010 AND acked_utc IS NOT NULL")), qint64(100));
    QCOMPARE(JournalTest::Scalar(strConnection, QStringLiteral("SELECT COUNT(*) FROM journal WHERE host_id = 4010 AND text LIKE 'Alarm acknowledged%'")), qint64(100));
}

// Raised and cleared on one console, acknowledged on another: each queue follows at once (the
// bound is generous; the notification brings it in well under a second).
void tst_JournalServer::every_console_follows_the_lifecycle()
{
    Journal a;
    Journal b;
    QVERIFY(OpenConsole(a, QStringLiteral("console-life-a")));
    QVERIFY(OpenConsole(b, QStringLiteral("console-life-b")));
    // The checks below expect exactly one waiting alarm, so the queue must be empty first. Waiting
    // for b to reach 0 makes sure the row it shows next is the new alarm.
    a.AcknowledgeAll();   // what earlier tests left waiting
    QVERIFY(a.Writer()->WaitWritten(10000));
    QTRY_COMPARE_WITH_TIMEOUT(b.Alarms()->rowCount(), 0, 5000);

    DeviceFuncLogical::IAlarmHostObserver::Param param;
    param.nKind = DeviceFuncLogical::EVT_CHANGE_STATUS;
    param.strCode = AlarmHostUI::ResourceCode::ZoneCode(4020, 7);
    param.nArg1 = 26;   // armed, in alarm
    a.Writer()->EnqueueEvent(param, QDateTime::currentMSecsSinceEpoch());
    QTRY_COMPARE_WITH_TIMEOUT(b.Alarms()->rowCount(), 1, 5000);
    // Zero stands for an alarm that is not cleared yet.
    QCOMPARE(b.Alarms()->Alarms().at(0).llClearedMs, qint64(0));

    param.nArg1 = 17;   // armed, normal: the alarm is cleared and still waits
    a.Writer()->EnqueueEvent(param, QDateTime::currentMSecsSinceEpoch());
    // The row count is tested first, so at(0) is not reached on an empty list while polling.
    QTRY_VERIFY_WITH_TIMEOUT(b.Alarms()->rowCount() == 1 && b.Alarms()->Alarms().at(0).llClearedMs > 0, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(a.Alarms()->rowCount() == 1 && a.Alarms()->Alarms().at(0).llClearedMs > 0, 5000);

    // Each id is read from that console's own model, which is why both had to show the alarm
    // before this point. Both requests name the same alarm.
    b.Acknowledge(b.Alarms()->AlarmId(0), QStringLiteral("called the guard"));
    a.Acknowledge(a.Alarms()->AlarmId(0), QStringLiteral("same alarm, later"));
    QVERIFY(b.Writer()->WaitWritten(10000));
    QVERIFY(a.Writer()->WaitWritten(10000));
    QTRY_COMPARE_WITH_TIMEOUT(a.Alarms()->rowCount(), 0, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(b.Alarms()->rowCount(), 0, 5000);
    const QString strConnection = a.ReaderConnection();
    // The request that comes second adds neither a journal row nor another alarm record with a
    // comment. Either console may win, so the checks do not ask whose comment was kept.
    QCOMPARE(JournalTest::Scalar(strConnection, QStringLiteral("SELECT COUNT(*) FROM journal WHERE host_id = 4020 AND text LIKE 'Alarm acknowledged%'")), qint64(1));
    QCOMPARE(JournalTest::Scalar(strConnection, QStringLiteral("SELECT COUNT(*) FROM alarm WHERE host_id = 4020 AND ack_comment IS NOT NULL")), qint64(1));
}

// Races two bare writers through Begin on a database without a schema; both must succeed,
// whichever gets there first. Three rounds, each on its own new database (fresh0 to fresh2), give
// the race more chances to show.
void tst_JournalServer::two_consoles_start_together_on_a_fresh_database()
{
    for (int nTry = 0; nTry < 3; ++nTry) {
        const QString strDatabase = QStringLiteral("fresh%1").arg(nTry);
        QVERIFY(Admin(QStringLiteral("CREATE DATABASE %1").arg(strDatabase)));
        JournalLocation location;
        QString strError;
        // Works on a copy, so m_strUrl keeps pointing at the shared database. The slash and
        // question mark pin the match to the database name: /journal?host= becomes /fresh0?host=.
        QVERIFY(JournalLocation::Parse(QString(m_strUrl).replace(QStringLiteral("/journal?"), QStringLiteral("/%1?").arg(strDatabase)),
                                       location, strError));
        JournalWriter first(location, JournalWriter::Settings());
        JournalWriter second(location, JournalWriter::Settings());
        QString strFirst;
        QString strSecond;
        bool bFirst = false;
        // The thread writes bFirst and strFirst through references; they may be read only after
        // join().
        std::thread other([&]() { bFirst = first.Begin(strFirst); });
        const bool bSecond = second.Begin(strSecond);
        // Must come before the checks: a failing QVERIFY2 returns from the function, and
        // destroying a std::thread that was not joined ends the program.
        other.join();
        QVERIFY2(bFirst, qPrintable(strFirst));
        QVERIFY2(bSecond, qPrintable(strSecond));
    }
}

// Supplies main() with the application object that the event loop needs. The moc file is included
// after it because a Q_OBJECT class defined in a .cpp needs its generated code in the same unit.
QTEST_MAIN(tst_JournalServer)
#include "tst_JournalServer.moc"
