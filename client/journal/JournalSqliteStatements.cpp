/*
 * Runs the writer's SQL directly on the sqlite3 handle under a Qt SQL connection. Prepare builds
 * the single-row and many-row statements; the insert, clear and acknowledge methods then bind
 * values by parameter number, step to the end and reset, so that a statement can be bound again.
 * Texts are bound without a copy from slots kept beside their statement. The static methods need
 * no Prepare: they take the handle from the connection each time, to read open zones or to manage
 * the write-ahead log.
 */
#include "JournalSqliteStatements.h"
#include <algorithm>
#include <sqlite3.h>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include "JournalKind.h"
#include "JournalSql.h"

namespace AlarmHostClient {

namespace {

// SQLite calls this after a commit in write-ahead mode, with the log's size in pages.
int CountWalPages(void* pArg, sqlite3*, const char*, int nPages)
{
    *static_cast<int*>(pArg) = nPages;
    // Another result would be reported as an error by the statement that committed, although its
    // data is written.
    return SQLITE_OK;
}

// Columns by name: the index of each of the names in a statement's result.
int Column(sqlite3_stmt* pStmt, const char* pName)
{
    for (int i = 0; i < sqlite3_column_count(pStmt); ++i) {
        if (qstrcmp(sqlite3_column_name(pStmt, i), pName) == 0)
            return i;
    }
    return -1;
}

// A NULL column gives an empty string, as its byte count is 0.
QString ColumnText(sqlite3_stmt* pStmt, int nColumn)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(pStmt, nColumn)),
                             sqlite3_column_bytes(pStmt, nColumn));
}

} // namespace

sqlite3* JournalSqliteStatements::Handle(const QSqlDatabase& db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // The variant holds the pointer itself, so constData points to a sqlite3*. The type name is
    // checked first, because another driver's handle read this way would give a wrong pointer.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

JournalSqliteStatements::~JournalSqliteStatements()
{
    // Finalizing a null statement does nothing.
    sqlite3_finalize(m_insert.pStmt);
    sqlite3_finalize(m_insertMany.pStmt);
    sqlite3_finalize(m_insertManyReturning.pStmt);
    sqlite3_finalize(m_raise.pStmt);
    sqlite3_finalize(m_raiseMany.pStmt);
    sqlite3_finalize(m_clear.pStmt);
    sqlite3_finalize(m_ackOne.pStmt);
    sqlite3_finalize(m_ackAll.pStmt);
}

bool JournalSqliteStatements::PrepareOne(Statement& stmt, const char* pSql, QString& strError)
{
    if (sqlite3_prepare_v2(m_pDb, pSql, -1, &stmt.pStmt, nullptr) == SQLITE_OK) {
        // SQLite numbers parameters from 1, so slot 0 stays unused: the single journal insert has
        // 13 parameters and gets 14 slots.
        stmt.vecText.resize(static_cast<size_t>(sqlite3_bind_parameter_count(stmt.pStmt)) + 1);
        return true;
    }
    strError = QString::fromUtf8(sqlite3_errmsg(m_pDb));
    return false;
}

bool JournalSqliteStatements::Prepare(const QSqlDatabase& db, QString& strError)
{
    m_pDb = Handle(db);
    if (!m_pDb) {
        strError = QStringLiteral("the connection gives no SQLite handle");
        return false;
    }
    // INSERT_ENTRY already holds one row, so the loop adds 31 more for 32 rows, 416 parameters in
    // all.
    QByteArray many(JournalSql::INSERT_ENTRY);
    for (int i = 1; i < ROWS_PER_STATEMENT; ++i)
        many += JournalSql::ENTRY_VALUES;
    const QByteArray manyReturning = many + JournalSql::RETURNING_ID;
    QByteArray raiseMany(JournalSql::INSERT_ALARM);
    for (int i = 1; i < ROWS_PER_STATEMENT; ++i)
        raiseMany += JournalSql::ALARM_VALUES;
    // Stops at the first statement that fails, with its message in strError; those prepared before
    // it are finalized by the destructor.
    return PrepareOne(m_insert, JournalSql::INSERT_ENTRY, strError) && PrepareOne(m_insertMany, many.constData(), strError)
        && PrepareOne(m_insertManyReturning, manyReturning.constData(), strError)
        && PrepareOne(m_raise, JournalSql::INSERT_ALARM, strError) && PrepareOne(m_raiseMany, raiseMany.constData(), strError)
        && PrepareOne(m_clear, JournalSql::CLEAR_ALARM, strError) && PrepareOne(m_ackOne, JournalSql::ACK_ONE, strError)
        && PrepareOne(m_ackAll, JournalSql::ACK_ALL, strError);
}

// Converts a text only when it does not share its buffer with the slot's. The slot's own reference
// keeps that buffer alive and unchanged, so sharing it proves that the text is the same.
void JournalSqliteStatements::BindText(Statement& stmt, int nIndex, const QString& str)
{
    TextSlot& slot = stmt.vecText[static_cast<size_t>(nIndex)];
    // A storm repeats its texts (the decoder shares them): the one the slot holds is not converted again.
    if (!slot.bSet || !slot.str.isSharedWith(str)) {
        QByteArray utf8 = str.toUtf8();
        // The text columns are NOT NULL: an empty text is "", never NULL.
        sqlite3_bind_text(stmt.pStmt, nIndex, utf8.isNull() ? "" : utf8.constData(), utf8.size(), SQLITE_STATIC);
        // Bound without a copy: the slot keeps that buffer (a move keeps its address) until the next bind.
        slot.utf8 = std::move(utf8);
        slot.str = str;
        slot.bSet = true;
        return;
    }
    // Bound again although a reset keeps the bindings: an acknowledgement without a comment sets
    // parameter 3 to NULL while its slot still holds an earlier comment.
    sqlite3_bind_text(stmt.pStmt, nIndex, slot.utf8.isNull() ? "" : slot.utf8.constData(), slot.utf8.size(), SQLITE_STATIC);
}

bool JournalSqliteStatements::Step(Statement& stmt, QString& strError)
{
    const int nResult = sqlite3_step(stmt.pStmt);
    // The message is read before the reset, which reports the same fault again.
    if (nResult != SQLITE_DONE)
        strError = QString::fromUtf8(sqlite3_errmsg(m_pDb));
    // Without the reset, the next bind on this statement would be refused as misuse.
    sqlite3_reset(stmt.pStmt);
    return nResult == SQLITE_DONE;
}

void JournalSqliteStatements::BindWhere(Statement& stmt, int nFirst, const JournalEntry& e)
{
    sqlite3_stmt* p = stmt.pStmt;
    BindText(stmt, nFirst, e.strConsole);
    sqlite3_bind_int64(p, nFirst + 1, e.llHostId);
    BindText(stmt, nFirst + 2, e.strHostName);
    sqlite3_bind_int(p, nFirst + 3, e.nSubSystem);
    BindText(stmt, nFirst + 4, e.strSubSystemName);
    sqlite3_bind_int(p, nFirst + 5, e.nZone);
    BindText(stmt, nFirst + 6, e.strZoneName);
}

// Fills 13 parameters: the time, seven from BindWhere, then five more. The order must match
// INSERT_ENTRY's column list, and the count ENTRY_PARAMETERS.
void JournalSqliteStatements::BindEntry(Statement& stmt, int nFirst, const JournalEntry& e)
{
    sqlite3_stmt* p = stmt.pStmt;
    sqlite3_bind_int64(p, nFirst, e.llTimeMs);
    BindWhere(stmt, nFirst + 1, e);
    sqlite3_bind_int(p, nFirst + 8, e.nKind);
    sqlite3_bind_int(p, nFirst + 9, e.nEvent);
    sqlite3_bind_int(p, nFirst + 10, e.nState);
    BindText(stmt, nFirst + 11, e.strState);
    BindText(stmt, nFirst + 12, e.strText);
}

bool JournalSqliteStatements::InsertEntry(const JournalEntry& e, qint64& llId, QString& strError)
{
    BindEntry(m_insert, 1, e);
    if (!Step(m_insert, strError))
        return false;
    // The connection keeps only its latest rowid, so it is read before another insert runs.
    llId = sqlite3_last_insert_rowid(m_pDb);
    return true;
}

bool JournalSqliteStatements::InsertEntries(const JournalEntry* const* ppEntries, std::vector<qint64>* pIds, QString& strError)
{
    Statement& stmt = pIds ? m_insertManyReturning : m_insertMany;
    // Row 0 starts at parameter 1, row 1 at 14 and row 31 at 404, ending at 416. No count is
    // passed, so the caller must supply all 32 entries.
    for (int i = 0; i < ROWS_PER_STATEMENT; ++i)
        BindEntry(stmt, 1 + i * ENTRY_PARAMETERS, *ppEntries[i]);
    if (!pIds)
        return Step(stmt, strError);
    pIds->clear();
    int nResult = SQLITE_ROW;
    while ((nResult = sqlite3_step(stmt.pStmt)) == SQLITE_ROW)
        pIds->push_back(sqlite3_column_int64(stmt.pStmt, 0));
    if (nResult != SQLITE_DONE)
        strError = QString::fromUtf8(sqlite3_errmsg(m_pDb));
    else if (pIds->size() != static_cast<size_t>(ROWS_PER_STATEMENT))
        strError = QStringLiteral("the database gave %1 ids for %2 rows").arg(pIds->size()).arg(ROWS_PER_STATEMENT);
    sqlite3_reset(stmt.pStmt);
    // The ids come in no promised order; the rows were given them in theirs.
    std::sort(pIds->begin(), pIds->end());
    // A wrong number of ids fails the call even though the insert ran, because callers pair ids
    // with rows by position.
    return nResult == SQLITE_DONE && pIds->size() == static_cast<size_t>(ROWS_PER_STATEMENT);
}

// Fills 11 parameters: the journal id, seven from BindWhere, the raise time (the entry's own
// time), the clear time and the priority.
void JournalSqliteStatements::BindAlarm(Statement& stmt, int nFirst, const Alarm& alarm)
{
    sqlite3_stmt* p = stmt.pStmt;
    const JournalEntry& e = *alarm.pEntry;
    sqlite3_bind_int64(p, nFirst, alarm.llJournalId);
    BindWhere(stmt, nFirst + 1, e);
    sqlite3_bind_int64(p, nFirst + 8, e.llTimeMs);
    // An alarm still open (0) is stored as NULL, which is what CLEAR_ALARM and OPEN_ZONES look
    // for.
    if (alarm.llClearedMs > 0)
        sqlite3_bind_int64(p, nFirst + 9, alarm.llClearedMs);
    else
        sqlite3_bind_null(p, nFirst + 9);
    sqlite3_bind_int(p, nFirst + 10, JournalKind::AlarmPriority(e.nKind));
}

bool JournalSqliteStatements::InsertAlarm(const Alarm& alarm, QString& strError)
{
    BindAlarm(m_raise, 1, alarm);
    return Step(m_raise, strError);
}

bool JournalSqliteStatements::InsertAlarms(const Alarm* pAlarms, QString& strError)
{
    // Row 1 starts at parameter 12, since an alarm row takes 11.
    for (int i = 0; i < ROWS_PER_STATEMENT; ++i)
        BindAlarm(m_raiseMany, 1 + i * ALARM_PARAMETERS, pAlarms[i]);
    return Step(m_raiseMany, strError);
}

// An update that matches no open alarm still succeeds, as the step ends with SQLITE_DONE either
// way.
bool JournalSqliteStatements::ClearAlarm(const JournalEntry& e, QString& strError)
{
    sqlite3_stmt* p = m_clear.pStmt;
    sqlite3_bind_int64(p, 1, e.llTimeMs);
    BindText(m_clear, 2, e.strConsole);
    sqlite3_bind_int64(p, 3, e.llHostId);
    sqlite3_bind_int(p, 4, e.nZone);
    return Step(m_clear, strError);
}

// Updates the pending alarms and reads them back through RETURNING, appending to vecAcked without
// emptying it first. An alarm already acknowledged matches no row: the call succeeds and adds
// nothing. After a failure, the rows read before it stay in the vector.
bool JournalSqliteStatements::Acknowledge(qint64 llAlarmId, qint64 llTimeMs, const QString& strOperator,
                                          const QString& strComment, std::vector<ActiveAlarm>& vecAcked, QString& strError)
{
    Statement& stmt = llAlarmId > 0 ? m_ackOne : m_ackAll;
    sqlite3_stmt* p = stmt.pStmt;
    sqlite3_bind_int64(p, 1, llTimeMs);
    BindText(stmt, 2, strOperator);
    if (strComment.isEmpty())
        sqlite3_bind_null(p, 3);
    else
        BindText(stmt, 3, strComment);
    if (llAlarmId > 0)
        sqlite3_bind_int64(p, 4, llAlarmId);
    const int nId = Column(p, "id"), nHost = Column(p, "host_id"), nHostName = Column(p, "host_name");
    const int nSub = Column(p, "subsystem"), nSubName = Column(p, "subsystem_name"), nZone = Column(p, "zone");
    const int nZoneName = Column(p, "zone_name"), nRaised = Column(p, "raised_utc");
    int nResult = SQLITE_ROW;
    while ((nResult = sqlite3_step(p)) == SQLITE_ROW) {
        ActiveAlarm alarm;
        alarm.llId = sqlite3_column_int64(p, nId);
        alarm.llHostId = sqlite3_column_int64(p, nHost);
        alarm.strHostName = ColumnText(p, nHostName);
        alarm.nSubSystem = sqlite3_column_int(p, nSub);
        alarm.strSubSystemName = ColumnText(p, nSubName);
        alarm.nZone = sqlite3_column_int(p, nZone);
        alarm.strZoneName = ColumnText(p, nZoneName);
        alarm.llRaisedMs = sqlite3_column_int64(p, nRaised);
        // A NULL clear time reads as 0, the value for an alarm still open.
        alarm.llClearedMs = sqlite3_column_int64(p, Column(p, "cleared_utc"));
        alarm.nPriority = sqlite3_column_int(p, Column(p, "priority"));
        vecAcked.push_back(alarm);
    }
    if (nResult != SQLITE_DONE)
        strError = QString::fromUtf8(sqlite3_errmsg(m_pDb));
    sqlite3_reset(p);
    return nResult == SQLITE_DONE;
}

// Adds to setZones without emptying it; several open alarms of one zone make a single pair.
bool JournalSqliteStatements::OpenZones(const QSqlDatabase& db, const QString& strConsole,
                                        QSet<QPair<qint64, int>>& setZones, QString& strError)
{
    sqlite3* pDb = Handle(db);
    sqlite3_stmt* p = nullptr;
    if (!pDb || sqlite3_prepare_v2(pDb, JournalSql::OPEN_ZONES, -1, &p, nullptr) != SQLITE_OK) {
        strError = pDb ? QString::fromUtf8(sqlite3_errmsg(pDb)) : QStringLiteral("the connection gives no SQLite handle");
        return false;
    }
    // Bound without a copy, so these bytes must live until the statement is finalized.
    const QByteArray console = strConsole.toUtf8();
    sqlite3_bind_text(p, 1, console.constData(), console.size(), SQLITE_STATIC);
    const int nHost = Column(p, "host_id"), nZone = Column(p, "zone");
    int nResult = SQLITE_ROW;
    while ((nResult = sqlite3_step(p)) == SQLITE_ROW)
        setZones.insert(qMakePair(static_cast<qint64>(sqlite3_column_int64(p, nHost)), sqlite3_column_int(p, nZone)));
    if (nResult != SQLITE_DONE)
        strError = QString::fromUtf8(sqlite3_errmsg(pDb));
    sqlite3_finalize(p);
    return nResult == SQLITE_DONE;
}

// The hook keeps pnWalPages and writes to it on later commits, so the int must live as long as the
// hook is in place. On false, SQLite's automatic checkpoint stays as it was.
bool JournalSqliteStatements::TakeCheckpoints(const QSqlDatabase& db, int* pnWalPages)
{
    sqlite3* pDb = Handle(db);
    if (!pDb)
        return false;
    // Replaces the automatic checkpoint, which is a hook of the same kind.
    sqlite3_wal_hook(pDb, CountWalPages, pnWalPages);
    return true;
}

// With 3000 pages in the log and all of them copied, the count becomes 0; with 2900 copied it
// stays at 3000. A failure leaves the count untouched, so the pages still look due to the caller.
bool JournalSqliteStatements::Checkpoint(const QSqlDatabase& db, int* pnWalPages, QString& strError)
{
    sqlite3* pDb = Handle(db);
    if (!pDb) {
        strError = QStringLiteral("the connection gives no SQLite handle");
        return false;
    }
    int nLog = 0;
    int nCopied = 0;
    if (sqlite3_wal_checkpoint_v2(pDb, nullptr, SQLITE_CHECKPOINT_PASSIVE, &nLog, &nCopied) != SQLITE_OK) {
        strError = QString::fromUtf8(sqlite3_errmsg(pDb));
        return false;
    }
    // A reader still in the log keeps it from starting over: the pages stay counted.
    *pnWalPages = nCopied < nLog ? nLog : 0;
    return true;
}

} // namespace AlarmHostClient
