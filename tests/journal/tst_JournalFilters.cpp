/*
 * Checks journal filtering, paging, refreshing and CSV export against a temporary SQLite journal
 * of generated rows. Every generated row follows from its index alone, so a test works out the
 * expected rows with a predicate in memory and compares them with what the model and the exporter
 * read from the database. The tests share one named connection and one temporary folder, set up
 * before the first test and closed after the last. They also share the table: the refresh test
 * deletes the rows it adds, while the CSV test leaves its rows under host 9009, so the unfiltered
 * count has to run before it.
 */
#include <functional>
#include <QtTest>
#include <QTemporaryDir>
#include "JournalCsvExporter.h"
#include "JournalDatabase.h"
#include "JournalKind.h"
#include "JournalModel.h"
#include "JournalTestUtil.h"

using namespace AlarmHostClient;

namespace {

const int ROWS = 100000;
const qint64 BASE_MS = 1767225600000LL;   // 2026-01-01T00:00:00Z

// The generated journal, row i (id i + 1): five hosts, seven kinds, a second apart.
qint64 HostOf(int i) { return 3001 + i % 5; }
// Five hosts and seven kinds have no common factor, so each host and kind pair occurs exactly once
// in 35 consecutive rows. Row 0 is host 3001 with kind 1, row 34 is host 3005 with kind 7.
int KindOf(int i) { return 1 + i % 7; }
qint64 TimeOf(int i) { return BASE_MS + 1000LL * i; }
QString TextOf(int i) { return QStringLiteral("event %1").arg(i); }

// Tells whether row i should pass the filter; it takes the zero-based row number, not the database
// id, which is one higher.
typedef std::function<bool(int)> Predicate;

} // namespace

// Lets addColumn and QFETCH carry these types. The macro has to stand at global scope, hence the
// qualified name.
Q_DECLARE_METATYPE(AlarmHostClient::JournalFilter)
Q_DECLARE_METATYPE(Predicate)

class tst_JournalFilters : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slots in the order declared here, and calls a slot ending in _data first to
    // supply the rows for the test of the same name.
    void initTestCase();
    void cleanupTestCase();
    void filter_pages_newest_first_data();
    void filter_pages_newest_first();
    void refresh_adds_rows_written_since();
    void csv_reads_back_equal();
    void csv_cells_never_run_as_formulas_data();
    void csv_cells_never_run_as_formulas();
    void export_targets();

private:
    // Deletes the folder with the database and the exports when the test object goes, which is
    // after cleanupTestCase has closed the connection.
    QTemporaryDir m_dir;
    const QString m_strConnection = QStringLiteral("filters");
};

void tst_JournalFilters::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const JournalLocation location = JournalLocation::SqliteFile(m_dir.filePath(QStringLiteral("j.sqlite")));
    QString strError;
    QVERIFY2(JournalDatabase::Open(location, m_strConnection, JournalDatabase::WRITER, strError), qPrintable(strError));
    QSqlDatabase db = JournalDatabase::Connection(m_strConnection);
    // One transaction around all the inserts; otherwise SQLite would commit each of the 100000
    // rows on its own, which is far slower.
    QVERIFY(db.transaction());
    QSqlQuery query(db);
    QVERIFY(query.prepare(QStringLiteral(
        "INSERT INTO journal (time_utc, console, host_id, host_name, subsystem, subsystem_name, zone, zone_name,"
        " kind, event, state, state_text, text) VALUES (?, 'gen', ?, ?, -1, '', ?, '', ?, 2, 17, 'armed, normal', ?)")));
    for (int i = 0; i < ROWS; ++i) {
        // Values bind by position, so these six calls must keep the order of the question marks:
        // time, host id, host name, zone, kind, text. After exec the next round starts again at
        // the first one.
        query.addBindValue(TimeOf(i));
        query.addBindValue(HostOf(i));
        query.addBindValue(QStringLiteral("Host %1").arg(HostOf(i)));
        query.addBindValue(i % 50);
        query.addBindValue(KindOf(i));
        query.addBindValue(TextOf(i));
        QVERIFY(query.exec());
    }
    QVERIFY(db.commit());
}

void tst_JournalFilters::cleanupTestCase()
{
    JournalDatabase::Close(m_strConnection);
}

void tst_JournalFilters::filter_pages_newest_first_data()
{
    QTest::addColumn<JournalFilter>("filter");
    QTest::addColumn<Predicate>("passes");
    JournalFilter f;
    // The filter is copied into the data row, so f can be changed and reused below. The lambda is
    // wrapped because the stream operator takes the column type from its argument.
    QTest::newRow("everything") << f << Predicate([](int) { return true; });
    f = JournalFilter();
    f.llHostId = 3002;
    QTest::newRow("host") << f << Predicate([](int i) { return HostOf(i) == 3002; });
    f = JournalFilter();
    f.nKind = JOURNAL_KIND_ALARM;
    QTest::newRow("kind") << f << Predicate([](int i) { return KindOf(i) == JOURNAL_KIND_ALARM; });
    // Keeps the kind set above, so both conditions apply together: one row in 35.
    f.llHostId = 3005;
    QTest::newRow("host and kind") << f << Predicate([](int i) { return HostOf(i) == 3005 && KindOf(i) == JOURNAL_KIND_ALARM; });
    f = JournalFilter();
    f.llFromMs = TimeOf(10000);
    // Both ends belong to the range: rows 10000 to 19999 are 10000 rows.
    f.llToMs = TimeOf(19999);
    QTest::newRow("time range") << f << Predicate([](int i) { return i >= 10000 && i <= 19999; });
    f.llHostId = 3001;
    f.nKind = JOURNAL_KIND_LINK;
    QTest::newRow("host, kind and time") << f << Predicate([](int i) {
        return i >= 10000 && i <= 19999 && HostOf(i) == 3001 && KindOf(i) == JOURNAL_KIND_LINK; });
    f = JournalFilter();
    // Matches anywhere in the text, so 11 rows pass: 4242 itself and 42420 to 42429.
    f.strText = QStringLiteral("event 4242");
    QTest::newRow("text") << f << Predicate([](int i) { return TextOf(i).contains(QLatin1String("event 4242")); });
    f.strText = QStringLiteral("EVENT 99999");
    QTest::newRow("text ignores case") << f << Predicate([](int i) { return i == 99999; });
    // The event text holds no host name, so a match has to come from the host_name column.
    f.strText = QStringLiteral("HOST 3004");
    QTest::newRow("text finds names") << f << Predicate([](int i) { return HostOf(i) == 3004; });
    // Taken literally: unescaped, "1%0" and "_" would match nearly everything.
    f.strText = QStringLiteral("1%0");
    QTest::newRow("text percent literal") << f << Predicate([](int) { return false; });
    f.strText = QStringLiteral("event_1");
    QTest::newRow("text underscore literal") << f << Predicate([](int) { return false; });
}

void tst_JournalFilters::filter_pages_newest_first()
{
    QFETCH(JournalFilter, filter);
    QFETCH(Predicate, passes);
    QList<int> listExpected;   // row numbers, newest first
    for (int i = ROWS - 1; i >= 0; --i)
        if (passes(i))
            listExpected.append(i);

    JournalModel model(m_strConnection);
    model.SetFilter(filter);
    // A filter with fewer hits than a page gives a short first page and nothing more to fetch; one
    // with no hits gives zero rows, and the loop below compares nothing.
    const int nFirstPage = qMin<int>(JournalModel::PAGE_ROWS, listExpected.size());
    QCOMPARE(model.rowCount(), nFirstPage);
    QCOMPARE(model.canFetchMore(QModelIndex()), listExpected.size() > nFirstPage);
    if (model.canFetchMore(QModelIndex()))
        model.fetchMore(QModelIndex());
    const int nTwoPages = qMin<int>(2 * JournalModel::PAGE_ROWS, listExpected.size());
    QCOMPARE(model.rowCount(), nTwoPages);
    for (int r = 0; r < model.rowCount(); ++r) {
        const int i = listExpected.at(r);
        QCOMPARE(model.Entry(r).llId, qint64(i + 1));
        QCOMPARE(model.Entry(r).strText, TextOf(i));
    }
    // What the filter shows in all, as the export pages through it.
    QString strError;
    const qint64 llRows = JournalCsvExporter::Export(JournalDatabase::Connection(m_strConnection), filter,
                                                     m_dir.filePath(QStringLiteral("f.csv")), true, strError);
    QCOMPARE(llRows, qint64(listExpected.size()));
}

void tst_JournalFilters::refresh_adds_rows_written_since()
{
    JournalFilter filter;
    filter.llHostId = 3003;
    JournalModel model(m_strConnection);
    model.SetFilter(filter);
    const qint64 llTop = model.Entry(0).llId;
    QSqlQuery query(JournalDatabase::Connection(m_strConnection));
    // Two of the three rows pass the filter, so the model must grow by two. They share one time, a
    // second after the last generated row, so only the id can order them.
    for (qint64 llHost : {3003LL, 3004LL, 3003LL}) {
        QVERIFY(query.exec(QStringLiteral("INSERT INTO journal (time_utc, console, host_id, host_name, subsystem, subsystem_name,"
                                          " zone, zone_name, kind, event, state, state_text, text) VALUES"
                                          " (%1, 'other', %2, 'h', -1, '', 1, '', 2, 2, 17, '', 'late')").arg(TimeOf(ROWS)).arg(llHost)));
    }
    model.Refresh();
    QCOMPARE(model.rowCount(), JournalModel::PAGE_ROWS + 2);
    QVERIFY(model.Entry(0).llId > model.Entry(1).llId);
    QCOMPARE(model.Entry(1).strText, QStringLiteral("late"));
    // The row that was on top before the refresh has moved down by exactly the two new ones.
    QCOMPARE(model.Entry(2).llId, llTop);
    QVERIFY(query.exec(QStringLiteral("DELETE FROM journal WHERE text = 'late'")));
}

void tst_JournalFilters::csv_reads_back_equal()
{
    const QString strFile = m_dir.filePath(QStringLiteral("names.csv"));
    const QStringList listNames = {QStringLiteral("Bank, \"Main\" branch"), QStringLiteral("two\nlines"),
                                   QStringLiteral("cr\r\nlf"), QStringLiteral("\"quoted\""), QStringLiteral("plain"),
                                   QStringLiteral("=1+2 ,;"), QStringLiteral("Umlaut \u00e4\u00f6 \u6f22\u5b57")};
    QSqlQuery query(JournalDatabase::Connection(m_strConnection));
    for (const QString& strName : listNames) {
        query.prepare(QStringLiteral("INSERT INTO journal (time_utc, console, host_id, host_name, subsystem, subsystem_name,"
                                     " zone, zone_name, kind, event, state, state_text, text) VALUES"
                                     " (?, 'csv', 9009, ?, 1, ?, 2, ?, 1, 2, 26, 'in alarm', ?)"));
        query.addBindValue(TimeOf(ROWS + 1));
        for (int i = 0; i < 4; ++i)
            query.addBindValue(strName);
        QVERIFY(query.exec());
    }
    JournalFilter filter;
    filter.llHostId = 9009;
    QString strError;
    QCOMPARE(JournalCsvExporter::Export(JournalDatabase::Connection(m_strConnection), filter, strFile, false, strError),
             qint64(listNames.size()));

    // Read back by the RFC's rules.
    QFile file(strFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString strCsv = QString::fromUtf8(file.readAll());
    // Looks at the raw text first, independently of the parser below: the field is enclosed in
    // quotes and each inner quote is doubled.
    QVERIFY(strCsv.contains(QStringLiteral("\"Bank, \"\"Main\"\" branch\"")));
    QList<QStringList> listRecords;
    QStringList listFields;
    QString strField;
    bool bQuoted = false;
    for (int p = 0; p < strCsv.size(); ++p) {
        const QChar c = strCsv.at(p);
        if (bQuoted) {
            // Has to come before the test for a single quote: a doubled quote stands for one
            // character of data, and the extra step skips its second half.
            if (c == QLatin1Char('"') && p + 1 < strCsv.size() && strCsv.at(p + 1) == QLatin1Char('"')) {
                strField += c;
                ++p;
            } else if (c == QLatin1Char('"')) {
                bQuoted = false;
            } else {
                strField += c;
            }
        } else if (c == QLatin1Char('"')) {
            bQuoted = true;
        } else if (c == QLatin1Char(',')) {
            listFields << strField;
            strField.clear();
        } else if (c == QLatin1Char('\r') && p + 1 < strCsv.size() && strCsv.at(p + 1) == QLatin1Char('\n')) {
            listFields << strField;
            strField.clear();
            listRecords << listFields;
            listFields.clear();
            ++p;
        } else {
            strField += c;
        }
    }
    // Nothing may be left over: the last quote is closed and the last record ends with CR LF too.
    QVERIFY(!bQuoted && strField.isEmpty() && listFields.isEmpty());
    QCOMPARE(listRecords.size(), listNames.size() + 1);
    QCOMPARE(listRecords.at(0), JournalCsvExporter::Header());
    const QList<JournalEntry> listRows = JournalTest::Rows(m_strConnection, filter);   // oldest first
    for (int r = 1; r < listRecords.size(); ++r) {
        // The export is newest first and listRows oldest first, with record 0 the header. With
        // seven rows, record 1 pairs with index 6 and record 7 with index 0.
        const JournalEntry& entry = listRows.at(listRows.size() - r);
        // A cell a spreadsheet would run as a formula reads back with its apostrophe.
        QStringList listFields = JournalCsvExporter::Fields(entry);
        // Fields gives the values without the apostrophe, so it is added here. Among the names
        // above, only "=1+2 ,;" needs it.
        for (QString& strCell : listFields) {
            if (strCell.startsWith(QLatin1Char('=')))
                strCell.prepend(QLatin1Char('\''));
        }
        QCOMPARE(listRecords.at(r), listFields);
        QCOMPARE(listRecords.at(r).at(3), listFields.at(3));
        QCOMPARE(listRecords.at(r).at(8), QStringLiteral("alarm"));
    }
    QCOMPARE(listRecords.at(1).at(3), listNames.last());
    QCOMPARE(listRecords.last().at(3), listNames.first());
}

void tst_JournalFilters::csv_cells_never_run_as_formulas_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("cell");
    // The apostrophe goes inside the enclosing quotes, so it is the first character of the cell
    // once a reader has removed them.
    QTest::newRow("=") << "=HYPERLINK(\"x\")" << "\"'=HYPERLINK(\"\"x\"\")\"";
    QTest::newRow("+") << "+1" << "'+1";
    QTest::newRow("-") << "-1" << "'-1";
    QTest::newRow("@") << "@SUM(A1)" << "'@SUM(A1)";
    QTest::newRow("tab") << "\tx" << "'\tx";
    // A carriage return needs both the apostrophe and the quotes, while the tab above gets only
    // the apostrophe.
    QTest::newRow("CR") << "\rx" << "\"'\rx\"";
    // Only the first character counts; operators further in leave the cell as it is.
    QTest::newRow("inside only") << "a=b-c" << "a=b-c";
    QTest::newRow("empty") << "" << "";
}

void tst_JournalFilters::csv_cells_never_run_as_formulas()
{
    QFETCH(QString, field);
    QFETCH(QString, cell);
    QCOMPARE(JournalCsvExporter::Cell(field), cell);
}

// The byte-order mark by default; a device node or a folder is never replaced; a failed export
// leaves the earlier file as it was.
void tst_JournalFilters::export_targets()
{
    JournalFilter filter;
    filter.llHostId = 3003;
    QString strError;
    const QString strFile = m_dir.filePath(QStringLiteral("targets.csv"));
    const QSqlDatabase db = JournalDatabase::Connection(m_strConnection);
    QVERIFY(JournalCsvExporter::Export(db, filter, strFile, true, strError) > 0);
    QFile file(strFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray earlier = file.readAll();
    file.close();
    // The last hex escape ends at the "t", which is no hex digit; a header starting with a to f
    // would be read as part of it.
    QVERIFY(earlier.startsWith("\xEF\xBB\xBFtime_utc,"));
    QVERIFY(JournalCsvExporter::Export(db, filter, strFile, false, strError) > 0);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("time_utc,"));
    file.close();

    for (const QString& strTarget : {QStringLiteral("/dev/null"), m_dir.path()}) {
        QCOMPARE(JournalCsvExporter::Export(db, filter, strTarget, true, strError), qint64(-1));
        QVERIFY2(strError.contains(QLatin1String("not a regular file")), qPrintable(strError));
    }
    // Would be true if the export had put an ordinary file in place of the device.
    QVERIFY(QFileInfo(QStringLiteral("/dev/null")).isFile() == false);

    // Cancelled half way: no file, and the earlier one unchanged.
    QVERIFY(JournalCsvExporter::Export(db, filter, strFile, true, strError) > 0);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // The callback returns false on its first call, which makes the export give up and return -1.
    QCOMPARE(JournalCsvExporter::Export(db, filter, strFile, true, strError, [](qint64) { return false; }), qint64(-1));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    file.close();
    // The name pattern starts with a dot, so on Unix such files are hidden; without QDir::Hidden
    // the list would be empty even if one had been left behind.
    QCOMPARE(QDir(m_dir.path()).entryList(QStringList{QStringLiteral(".targets.csv.*")}, QDir::Hidden | QDir::Files), QStringList());
}

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included here, after the
// class.
QTEST_MAIN(tst_JournalFilters)
#include "tst_JournalFilters.moc"
