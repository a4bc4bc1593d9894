/*
 * Creates and upgrades the journal tables on PostgreSQL or SQLite from one set of statements.
 * Migrate opens a transaction that holds the write lock, reads the version under it, runs Step for
 * each version still to come, stores the new number and commits. Reading the version under the
 * lock matters: of two clients starting together, the later one sees the finished work of the
 * first and does not repeat it.
 */
#include "JournalSchema.h"
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QStringList>

namespace AlarmHostClient {

namespace {

// Picks the SQL dialect. A driver other than QPSQL is treated as SQLite throughout.
bool IsServer(const QSqlDatabase& db)
{
    return db.driverName() == QLatin1String("QPSQL");
}

// Sets strError on failure and leaves it alone on success.
bool Exec(QSqlQuery& query, const QString& strSql, QString& strError)
{
    if (query.exec(strSql))
        return true;
    strError = QStringLiteral("cannot be written: %1").arg(query.lastError().text());
    return false;
}

} // namespace

// A database already at a version does not run that step again, so a change to the tables needs a
// new step and a higher CURRENT_VERSION, not an edit to an old step. A number with no branch here
// gives an empty list, which Migrate would take as a step with nothing to do.
QStringList JournalSchema::Step(int nTo, bool bServer)
{
    // SQLite fills in the id by itself only for exactly INTEGER PRIMARY KEY. On the server INTEGER
    // has 32 bits, up to 2,147,483,647, while a time in milliseconds such as 1,700,000,000,000
    // needs BIGINT.
    const QString strId = bServer ? QStringLiteral("BIGSERIAL PRIMARY KEY") : QStringLiteral("INTEGER PRIMARY KEY");
    const QString strBig = bServer ? QStringLiteral("BIGINT") : QStringLiteral("INTEGER");
    QStringList list;
    if (nTo == 1) {
        list << QStringLiteral(
                    "CREATE TABLE journal ("
                    " id %1,"
                    " time_utc %2 NOT NULL,"
                    " console TEXT NOT NULL,"
                    " host_id %2 NOT NULL,"
                    " host_name TEXT NOT NULL,"
                    " subsystem INTEGER NOT NULL,"
                    " subsystem_name TEXT NOT NULL,"
                    " zone INTEGER NOT NULL,"
                    " zone_name TEXT NOT NULL,"
                    " kind INTEGER NOT NULL,"
                    " event INTEGER NOT NULL,"
                    " state INTEGER NOT NULL,"
                    " state_text TEXT NOT NULL,"
                    " text TEXT NOT NULL)").arg(strId, strBig)
             // The filters: host with kind, kind alone, time range; each newest first.
             << QStringLiteral("CREATE INDEX journal_host_kind ON journal (host_id, kind, id)")
             << QStringLiteral("CREATE INDEX journal_kind ON journal (kind, id)")
             << QStringLiteral("CREATE INDEX journal_time ON journal (time_utc)");
    } else if (nTo == 2) {
        // The columns without NOT NULL carry the state: a null cleared_utc is an alarm still open,
        // a null acked_utc one not acknowledged. The first two indexes hold just such rows, so
        // they stay small as the table grows, but they serve a query only if its WHERE implies the
        // same condition.
        list << QStringLiteral(
                    "CREATE TABLE alarm ("
                    " id %1,"
                    " journal_id %2 NOT NULL,"
                    " console TEXT NOT NULL,"
                    " host_id %2 NOT NULL,"
                    " host_name TEXT NOT NULL,"
                    " subsystem INTEGER NOT NULL,"
                    " subsystem_name TEXT NOT NULL,"
                    " zone INTEGER NOT NULL,"
                    " zone_name TEXT NOT NULL,"
                    " raised_utc %2 NOT NULL,"
                    " acked_utc %2,"
                    " acked_by TEXT,"
                    " cleared_utc %2)").arg(strId, strBig)
             << QStringLiteral("CREATE INDEX alarm_open ON alarm (console, host_id, zone) WHERE cleared_utc IS NULL")
             << QStringLiteral("CREATE INDEX alarm_unacked ON alarm (raised_utc) WHERE cleared_utc IS NULL AND acked_utc IS NULL")
             << QStringLiteral("CREATE INDEX alarm_cleared ON alarm (cleared_utc)");
    }
    return list;
}

// Tells three cases apart: a version table gives its number, a database with no tables at all
// gives 0, and one with other tables is refused so that journal tables are not added to someone
// else's data.
bool JournalSchema::ReadVersion(QSqlDatabase& db, int& nVersion, QString& strError)
{
    nVersion = 0;
    if (!db.tables().contains(QStringLiteral("schema_version"))) {
        // A database with tables of its own but no version table is not a journal.
        const QStringList listTables = db.tables();
        // An empty list can also mean that the tables could not be listed, so the error is looked
        // at before the list is taken as empty.
        if (db.lastError().isValid()) {
            strError = QStringLiteral("cannot be read: %1").arg(db.lastError().text());
            return false;
        }
        if (!listTables.isEmpty()) {
            strError = QStringLiteral("holds tables (%1) but is not a journal").arg(listTables.join(QStringLiteral(", ")));
            return false;
        }
        return true;
    }
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT MAX(version) FROM schema_version"))) {
        strError = QStringLiteral("cannot be read: %1").arg(query.lastError().text());
        return false;
    }
    // MAX over no rows gives NULL, which reads as version 0.
    if (query.next())
        nVersion = query.value(0).toInt();
    return true;
}

// The table changes themselves are part of the transaction, as both databases can roll back CREATE
// TABLE. A fault in the second step of two therefore undoes the first as well.
bool JournalSchema::Migrate(QSqlDatabase& db, QString& strError)
{
    // The server goes through Qt's transaction calls. SQLite gets its own BEGIN IMMEDIATE, because
    // Qt's call sends a plain BEGIN there, which takes no lock until a later statement needs one.
    const bool bServer = IsServer(db);
    QSqlQuery query(db);
    // One writer at a time: SQLite takes the write lock at once, the server locks the version table.
    if (bServer) {
        if (!db.transaction()) {
            strError = QStringLiteral("cannot be written: %1").arg(db.lastError().text());
            return false;
        }
        // "IF NOT EXISTS" for two consoles that start at once; the look first keeps the server quiet.
        const bool bHasVersion = db.tables().contains(QStringLiteral("schema_version"));
        // A table must exist before it can be locked, hence create, then lock. The lock lasts
        // until the transaction ends and still lets plain reads through.
        if ((!bHasVersion && !Exec(query, QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)"), strError))
            || !Exec(query, QStringLiteral("LOCK TABLE schema_version IN EXCLUSIVE MODE"), strError)) {
            db.rollback();
            return false;
        }
    } else if (!Exec(query, QStringLiteral("BEGIN IMMEDIATE"), strError)) {
        // No transaction was opened, so there is nothing to roll back.
        return false;
    }
    // Ends the transaction the way it was begun: Qt's rollback for Qt's transaction, plain SQL for
    // plain SQL. Failures from here on have to leave through it, or the lock stays held.
    auto fnFail = [&](const QString& strWhy) {
        strError = strWhy;
        if (bServer)
            db.rollback();
        else
            query.exec(QStringLiteral("ROLLBACK"));
        return false;
    };

    int nVersion = 0;
    QString strReadError;
    if (!ReadVersion(db, nVersion, strReadError))
        return fnFail(strReadError);
    if (nVersion > CURRENT_VERSION)
        return fnFail(QStringLiteral("is of journal schema version %1, newer than this client's %2")
                          .arg(nVersion).arg(CURRENT_VERSION));
    // The server made its version table before taking the lock. On SQLite version 0 means the
    // table is not there yet, since the table and its row are committed together.
    if (!bServer && nVersion == 0) {
        QString strCreateError;
        if (!Exec(query, QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)"), strCreateError))
            return fnFail(strCreateError);
    }
    // An empty database runs steps 1 and 2, one at version 1 runs step 2 alone, and a current one
    // runs none.
    for (int nTo = nVersion + 1; nTo <= CURRENT_VERSION; ++nTo) {
        QString strStepError;
        for (const QString& strSql : Step(nTo, bServer)) {
            if (!Exec(query, strSql, strStepError))
                return fnFail(QStringLiteral("%1 (schema step to version %2)").arg(strStepError).arg(nTo));
        }
    }
    // Stored in the same transaction as the steps, so the number cannot run ahead of the tables.
    // The old row is replaced, which leaves one row in the table.
    if (nVersion < CURRENT_VERSION) {
        QString strVersionError;
        query.exec(QStringLiteral("DELETE FROM schema_version"));
        query.prepare(QStringLiteral("INSERT INTO schema_version (version) VALUES (?)"));
        query.addBindValue(static_cast<int>(CURRENT_VERSION));
        if (!query.exec())
            return fnFail(QStringLiteral("cannot be written: %1").arg(query.lastError().text()));
    }
    const bool bCommitted = bServer ? db.commit() : query.exec(QStringLiteral("COMMIT"));
    // The fault text is built before fnFail rolls back, as the rollback would replace the last
    // error. The rollback is needed here too: a COMMIT that fails on SQLite can leave the
    // transaction open.
    if (!bCommitted)
        return fnFail(QStringLiteral("cannot be written: %1").arg(bServer ? db.lastError().text() : query.lastError().text()));
    return true;
}

} // namespace AlarmHostClient
