#include "JournalSqliteStatements.h"
#include <algorithm>
#include <sqlite3.h>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include "JournalSql.h"

namespace AlarmHostClient {

namespace {

sqlite3* Handle(const QSqlDatabase& db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

int CountWalPages(void* pArg, sqlite3*, const char*, int nPages)
{
    *static_cast<int*>(pArg) = nPages;
    return SQLITE_OK;
}

} // namespace

JournalSqliteStatements::~JournalSqliteStatements()
{
    // Finalizing a null statement does nothing.
    sqlite3_finalize(m_insert.pStmt);
    sqlite3_finalize(m_insertMany.pStmt);
    sqlite3_finalize(m_insertManyReturning.pStmt);
    sqlite3_finalize(m_raise.pStmt);
    sqlite3_finalize(m_raiseMany.pStmt);
    sqlite3_finalize(m_clear.pStmt);
}

bool JournalSqliteStatements::IsAvailable(const QSqlDatabase& db)
{
    return Handle(db) != nullptr;
}

bool JournalSqliteStatements::PrepareOne(Statement& stmt, const char* pSql, QString& strError)
{
    if (sqlite3_prepare_v2(m_pDb, pSql, -1, &stmt.pStmt, nullptr) == SQLITE_OK) {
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
    QByteArray many(JournalSql::INSERT_ENTRY);
    for (int i = 1; i < ROWS_PER_STATEMENT; ++i)
        many += JournalSql::ENTRY_VALUES;
    const QByteArray manyReturning = many + " RETURNING id";
    QByteArray raiseMany(JournalSql::INSERT_ALARM);
    for (int i = 1; i < ROWS_PER_STATEMENT; ++i)
        raiseMany += JournalSql::ALARM_VALUES;
    return PrepareOne(m_insert, JournalSql::INSERT_ENTRY, strError) && PrepareOne(m_insertMany, many.constData(), strError)
        && PrepareOne(m_insertManyReturning, manyReturning.constData(), strError)
        && PrepareOne(m_raise, JournalSql::INSERT_ALARM, strError) && PrepareOne(m_raiseMany, raiseMany.constData(), strError)
        && PrepareOne(m_clear, JournalSql::CLEAR_ALARM, strError);
}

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
    sqlite3_bind_text(stmt.pStmt, nIndex, slot.utf8.isNull() ? "" : slot.utf8.constData(), slot.utf8.size(), SQLITE_STATIC);
}

bool JournalSqliteStatements::Step(Statement& stmt, QString& strError)
{
    const int nResult = sqlite3_step(stmt.pStmt);
    // The message is read before the reset, which reports the same fault again.
    if (nResult != SQLITE_DONE)
        strError = QString::fromUtf8(sqlite3_errmsg(m_pDb));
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
    llId = sqlite3_last_insert_rowid(m_pDb);
    return true;
}

bool JournalSqliteStatements::InsertEntries(const JournalEntry* const* ppEntries, std::vector<qint64>* pIds, QString& strError)
{
    Statement& stmt = pIds ? m_insertManyReturning : m_insertMany;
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
    return nResult == SQLITE_DONE && pIds->size() == static_cast<size_t>(ROWS_PER_STATEMENT);
}

void JournalSqliteStatements::BindAlarm(Statement& stmt, int nFirst, const Alarm& alarm)
{
    sqlite3_stmt* p = stmt.pStmt;
    const JournalEntry& e = *alarm.pEntry;
    sqlite3_bind_int64(p, nFirst, alarm.llJournalId);
    BindWhere(stmt, nFirst + 1, e);
    sqlite3_bind_int64(p, nFirst + 8, e.llTimeMs);
    if (alarm.llClearedMs > 0)
        sqlite3_bind_int64(p, nFirst + 9, alarm.llClearedMs);
    else
        sqlite3_bind_null(p, nFirst + 9);
}

bool JournalSqliteStatements::InsertAlarm(qint64 llJournalId, const JournalEntry& e, qint64 llClearedMs, QString& strError)
{
    BindAlarm(m_raise, 1, {llJournalId, &e, llClearedMs});
    return Step(m_raise, strError);
}

bool JournalSqliteStatements::InsertAlarms(const Alarm* pAlarms, QString& strError)
{
    for (int i = 0; i < ROWS_PER_STATEMENT; ++i)
        BindAlarm(m_raiseMany, 1 + i * ALARM_PARAMETERS, pAlarms[i]);
    return Step(m_raiseMany, strError);
}

bool JournalSqliteStatements::ClearAlarm(const JournalEntry& e, QString& strError)
{
    sqlite3_stmt* p = m_clear.pStmt;
    sqlite3_bind_int64(p, 1, e.llTimeMs);
    BindText(m_clear, 2, e.strConsole);
    sqlite3_bind_int64(p, 3, e.llHostId);
    sqlite3_bind_int(p, 4, e.nZone);
    return Step(m_clear, strError);
}

bool JournalSqliteStatements::TakeCheckpoints(const QSqlDatabase& db, int* pnWalPages)
{
    sqlite3* pDb = Handle(db);
    if (!pDb)
        return false;
    // Replaces the automatic checkpoint, which is a hook of the same kind.
    sqlite3_wal_hook(pDb, CountWalPages, pnWalPages);
    return true;
}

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
