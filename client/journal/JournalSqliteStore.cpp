/*
 * Keeps the writer's changes together in one transaction on a named SQLite connection. Begin takes
 * the write lock and prepares the statements, and Commit or Rollback finalizes them before ending
 * the transaction. The inserting, clearing and acknowledging methods work only in between, because
 * m_pStatements is null outside a transaction. OpenZones does not use it and needs no Begin.
 */
#include "JournalSqliteStore.h"
#include <sqlite3.h>
#include <QSqlDatabase>
#include <QSqlError>
#include "JournalSqliteStatements.h"

namespace AlarmHostClient {

JournalSqliteStore::JournalSqliteStore(const QString& strConnection) : m_strConnection(strConnection)
{
}

JournalSqliteStore::~JournalSqliteStore()
{
    // Statements still present mean that a transaction was left open.
    if (m_pStatements)
        Rollback();
}

bool JournalSqliteStore::Exec(const char* pSql, QString& strError)
{
    // With false the lookup does not open the connection, so a closed one ends in the
    // missing-handle error.
    sqlite3* pDb = JournalSqliteStatements::Handle(QSqlDatabase::database(m_strConnection, false));
    if (!pDb) {
        strError = QStringLiteral("the connection gives no SQLite handle");
        return false;
    }
    if (sqlite3_exec(pDb, pSql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    strError = QString::fromUtf8(sqlite3_errmsg(pDb));
    return false;
}

bool JournalSqliteStore::Begin(QString& strError)
{
    QSqlDatabase db = QSqlDatabase::database(m_strConnection, false);
    if (!db.isOpen() && !db.open()) {
        strError = db.lastError().text();
        return false;
    }
    // The write lock at once: a transaction that read first and wrote later would fail at once
    // with "database is locked" when another console wrote meanwhile, instead of waiting for it
    // within the busy time-out.
    if (!Exec("BEGIN IMMEDIATE", strError))
        return false;
    m_pStatements = std::make_unique<JournalSqliteStatements>();
    if (m_pStatements->Prepare(db, strError))
        return true;
    // Gives the write lock back; strError keeps the message from Prepare, as Rollback uses a
    // string of its own.
    Rollback();
    return false;
}

bool JournalSqliteStore::Commit(QString& strError)
{
    // A statement left open would keep the connection from closing.
    m_pStatements.reset();
    if (Exec("COMMIT", strError))
        return true;
    // A COMMIT that failed can leave the transaction open, which would make the next BEGIN fail.
    Rollback();
    return false;
}

void JournalSqliteStore::Rollback()
{
    m_pStatements.reset();
    QString strIgnored;
    // The error is dropped: after some faults SQLite has already rolled back by itself, and
    // ROLLBACK then finds no transaction.
    Exec("ROLLBACK", strIgnored);
}

bool JournalSqliteStore::InsertEntries(const JournalEntry* const* ppEntries, size_t nCount, std::vector<qint64>* pIds,
                                       QString& strError)
{
    const size_t nMany = JournalSqliteStatements::ROWS_PER_STATEMENT;
    if (pIds)
        pIds->clear();
    // The many-row insert clears the vector it is given, so each block's ids are collected here
    // and then appended to pIds.
    std::vector<qint64> vecIds;
    size_t nDone = 0;
    // For 70 rows this runs two statements of 32, and the loop below inserts the remaining 6
    // singly. nDone never passes nCount, so the unsigned difference cannot wrap.
    for (; nCount - nDone >= nMany; nDone += nMany) {
        if (!m_pStatements->InsertEntries(ppEntries + nDone, pIds ? &vecIds : nullptr, strError))
            return false;
        if (pIds)
            pIds->insert(pIds->end(), vecIds.begin(), vecIds.end());
    }
    for (; nDone < nCount; ++nDone) {
        qint64 llId = 0;
        if (!m_pStatements->InsertEntry(*ppEntries[nDone], llId, strError))
            return false;
        if (pIds)
            pIds->push_back(llId);
    }
    return true;
}

// Splits the alarms as InsertEntries splits rows; a count of 0 succeeds without running a
// statement.
bool JournalSqliteStore::RaiseAlarms(const Alarm* pAlarms, size_t nCount, QString& strError)
{
    const size_t nMany = JournalSqliteStatements::ROWS_PER_STATEMENT;
    size_t nDone = 0;
    for (; nCount - nDone >= nMany; nDone += nMany) {
        if (!m_pStatements->InsertAlarms(pAlarms + nDone, strError))
            return false;
    }
    for (; nDone < nCount; ++nDone) {
        if (!m_pStatements->InsertAlarm(pAlarms[nDone], strError))
            return false;
    }
    return true;
}

bool JournalSqliteStore::ClearAlarm(const JournalEntry& e, QString& strError)
{
    return m_pStatements->ClearAlarm(e, strError);
}

bool JournalSqliteStore::Acknowledge(qint64 llAlarmId, qint64 llTimeMs, const QString& strOperator,
                                     const QString& strComment, std::vector<ActiveAlarm>& vecAcked, QString& strError)
{
    return m_pStatements->Acknowledge(llAlarmId, llTimeMs, strOperator, strComment, vecAcked, strError);
}

bool JournalSqliteStore::OpenZones(const QString& strConsole, QSet<QPair<qint64, int>>& setZones, QString& strError)
{
    return JournalSqliteStatements::OpenZones(QSqlDatabase::database(m_strConnection, false), strConsole, setZones,
                                              strError);
}

} // namespace AlarmHostClient
