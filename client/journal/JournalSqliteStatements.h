#pragma once
#include <QByteArray>
#include <QString>
#include <vector>
#include "JournalEntry.h"
#include "JournalStore.h"

class QSqlDatabase;
struct sqlite3;
struct sqlite3_stmt;

namespace AlarmHostClient {

// The writer's statements on a local journal, through SQLite's own interface on the connection
// that Qt SQL opened: one prepared row at a time with UTF-8 text costs what the b-trees cost,
// where Qt's binding converts every text to UTF-16 and SQLite back again. Made for one
// transaction and finalized with it (a statement left open would keep the connection from closing).
class JournalSqliteStatements
{
public:
    JournalSqliteStatements() = default;
    ~JournalSqliteStatements();
    JournalSqliteStatements(const JournalSqliteStatements&) = delete;
    JournalSqliteStatements& operator=(const JournalSqliteStatements&) = delete;

    // The connection's SQLite handle (the QSQLITE driver of this SQLite library), or null.
    static sqlite3* Handle(const QSqlDatabase& db);
    // Prepares the statements on the connection's handle. False with the message.
    bool Prepare(const QSqlDatabase& db, QString& strError);

    // Rows that InsertEntries takes in one statement: per row, SQLite's statement overhead is
    // what a single-row insert costs most.
    enum { ROWS_PER_STATEMENT = 32 };

    // A journal row; llId is the id it was given.
    bool InsertEntry(const JournalEntry& e, qint64& llId, QString& strError);
    // ROWS_PER_STATEMENT journal rows in their order; with pIds, the ids they were given, ascending
    // (which is the rows' order).
    bool InsertEntries(const JournalEntry* const* ppEntries, std::vector<qint64>* pIds, QString& strError);
    using Alarm = JournalStore::Alarm;
    bool InsertAlarm(const Alarm& alarm, QString& strError);
    // ROWS_PER_STATEMENT alarms in one statement.
    bool InsertAlarms(const Alarm* pAlarms, QString& strError);
    // Clears the open alarm of the entry's zone, as this console has it.
    bool ClearAlarm(const JournalEntry& e, QString& strError);
    // As JournalStore::Acknowledge.
    bool Acknowledge(qint64 llAlarmId, qint64 llTimeMs, const QString& strOperator, const QString& strComment,
                     std::vector<ActiveAlarm>& vecAcked, QString& strError);
    // As JournalStore::OpenZones, on a connection outside a transaction.
    static bool OpenZones(const QSqlDatabase& db, const QString& strConsole, QSet<QPair<qint64, int>>& setZones,
                          QString& strError);

    // The connection's checkpoints become the caller's: after each commit *pnWalPages holds the
    // pages in the write-ahead log, and nothing is copied back into the file until Checkpoint.
    // (SQLite's own checkpoint runs inside the commit, so a storm would wait for it.)
    static bool TakeCheckpoints(const QSqlDatabase& db, int* pnWalPages);
    // Copies what it can of the log into the file without waiting for readers; *pnWalPages
    // (as given to TakeCheckpoints) is 0 again once the log can start over.
    static bool Checkpoint(const QSqlDatabase& db, int* pnWalPages, QString& strError);

private:
    enum { ENTRY_PARAMETERS = 13, ALARM_PARAMETERS = 11 };
    // A bound text in UTF-8, kept here so that SQLite need not copy it.
    struct TextSlot
    {
        bool bSet = false;
        QString str;
        QByteArray utf8;
    };
    struct Statement
    {
        sqlite3_stmt* pStmt = nullptr;
        std::vector<TextSlot> vecText;   // by parameter number, from 1
    };

    bool PrepareOne(Statement& stmt, const char* pSql, QString& strError);
    static void BindText(Statement& stmt, int nIndex, const QString& str);
    bool Step(Statement& stmt, QString& strError);
    // Console, host, subsystem and zone, the seven columns that journal and alarm rows share.
    void BindWhere(Statement& stmt, int nFirst, const JournalEntry& e);
    void BindEntry(Statement& stmt, int nFirst, const JournalEntry& e);
    void BindAlarm(Statement& stmt, int nFirst, const Alarm& alarm);

    sqlite3* m_pDb = nullptr;
    Statement m_insert;
    Statement m_insertMany;
    Statement m_insertManyReturning;
    Statement m_raise;
    Statement m_raiseMany;
    Statement m_clear;
    Statement m_ackOne;
    Statement m_ackAll;
};

} // namespace AlarmHostClient
