#include "JournalSchema.h"
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QStringList>

namespace AlarmHostClient {

namespace {

// The server's advisory lock for schema work ("AHJL" again).
const qint64 SERVER_SCHEMA_LOCK = 0x41484A4C;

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

// The tables a journal of before the application id may hold; anything else is not ours.
bool IsJournalTable(const QString& strTable)
{
    return strTable == QLatin1String("journal") || strTable == QLatin1String("alarm")
        || strTable == QLatin1String("schema_version") || strTable == QLatin1String("sqlite_sequence");
}

QString Columns(bool bJournal)
{
    return bJournal ? QStringLiteral("id, time_utc, console, host_id, host_name, subsystem, subsystem_name, zone,"
                                     " zone_name, kind, event, state, state_text, text")
                    : QStringLiteral("id, journal_id, console, host_id, host_name, subsystem, subsystem_name, zone,"
                                     " zone_name, raised_utc, acked_utc, acked_by, cleared_utc");
}

} // namespace

bool JournalSchema::CheckSqliteIdentity(QSqlDatabase& db, bool bFull, QString& strError)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA application_id")) || !query.next()) {
        const QString strWhy = query.lastError().text();
        strError = strWhy.contains(QLatin1String("not a database"))
            ? QStringLiteral("is not an SQLite database")
            : QStringLiteral("is not a usable SQLite database: %1").arg(strWhy);
        return false;
    }
    const quint32 nApplication = static_cast<quint32>(query.value(0).toLongLong());
    query.finish();
    if (nApplication != 0 && nApplication != SQLITE_APPLICATION_ID) {
        strError = QStringLiteral("belongs to another program (SQLite application id 0x%1), not a journal")
                       .arg(nApplication, 8, 16, QLatin1Char('0'));
        return false;
    }
    if (nApplication == 0) {
        const QStringList listTables = db.tables();
        if (db.lastError().isValid()) {
            strError = QStringLiteral("cannot be read: %1").arg(db.lastError().text());
            return false;
        }
        QStringList listForeign;
        for (const QString& strTable : listTables) {
            if (!IsJournalTable(strTable))
                listForeign << strTable;
        }
        // A journal of before the id has its version table; without it, tables are another program's.
        if (!listTables.isEmpty() && (!listForeign.isEmpty() || !listTables.contains(QStringLiteral("schema_version")))) {
            strError = QStringLiteral("holds tables (%1) but is not a journal")
                           .arg((listForeign.isEmpty() ? listTables : listForeign).join(QStringLiteral(", ")));
            return false;
        }
    }
    if (bFull) {
        if (!query.exec(QStringLiteral("PRAGMA quick_check(1)")) || !query.next()) {
            strError = QStringLiteral("is damaged: %1").arg(query.lastError().text());
            return false;
        }
        const QString strResult = query.value(0).toString();
        query.finish();
        if (strResult != QLatin1String("ok")) {
            strError = QStringLiteral("is damaged (quick_check: %1)").arg(strResult);
            return false;
        }
    }
    return true;
}

QStringList JournalSchema::Step(int nTo, bool bServer)
{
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
    } else if (nTo == 3) {
        // The comment an operator may give with an acknowledgement.
        list << QStringLiteral("ALTER TABLE alarm ADD COLUMN ack_comment TEXT");
        if (!bServer) {
            // Ids never used twice (the server's sequences never reuse one): an alarm refers to
            // its journal row and the pane to its alarm by id, and SQLite's plain row ids take
            // the highest deleted id again.
            for (const bool bJournal : {true, false}) {
                const QString strTable = bJournal ? QStringLiteral("journal") : QStringLiteral("alarm");
                QStringList listCreate = Step(bJournal ? 1 : 2, false);
                QString strCreate = listCreate.takeFirst();
                strCreate.replace(QStringLiteral("CREATE TABLE %1 (").arg(strTable),
                                  QStringLiteral("CREATE TABLE %1_v3 (").arg(strTable));
                strCreate.replace(QStringLiteral(" id INTEGER PRIMARY KEY,"), QStringLiteral(" id INTEGER PRIMARY KEY AUTOINCREMENT,"));
                if (!bJournal)
                    strCreate.replace(QStringLiteral(" cleared_utc INTEGER)"), QStringLiteral(" cleared_utc INTEGER, ack_comment TEXT)"));
                const QString strColumns = Columns(bJournal) + (bJournal ? QString() : QStringLiteral(", ack_comment"));
                list << strCreate
                     << QStringLiteral("INSERT INTO %1_v3 (%2) SELECT %2 FROM %1").arg(strTable, strColumns)
                     << QStringLiteral("DROP TABLE %1").arg(strTable)
                     << QStringLiteral("ALTER TABLE %1_v3 RENAME TO %1").arg(strTable)
                     << listCreate;   // the indexes, on the new table
            }
        }
    } else if (nTo == 4) {
        // A cleared alarm now waits for its acknowledgement. Those cleared unacknowledged before
        // this version had left the queue by the rule of their time: ack_due 0 keeps them out of
        // it, their rows as they were.
        // The queue's rank; every alarm of before was a zone's, of the first rank.
        list << QStringLiteral("ALTER TABLE alarm ADD COLUMN ack_due INTEGER NOT NULL DEFAULT 1")
             << QStringLiteral("ALTER TABLE alarm ADD COLUMN priority INTEGER NOT NULL DEFAULT 1")
             << QStringLiteral("UPDATE alarm SET ack_due = 0 WHERE cleared_utc IS NOT NULL AND acked_utc IS NULL")
             << QStringLiteral("CREATE INDEX alarm_pending ON alarm (priority, raised_utc) WHERE acked_utc IS NULL AND ack_due = 1");
    }
    return list;
}

bool JournalSchema::ReadVersion(QSqlDatabase& db, int& nVersion, QString& strError)
{
    nVersion = 0;
    const QStringList listTables = db.tables();
    if (db.lastError().isValid()) {
        strError = QStringLiteral("cannot be read: %1").arg(db.lastError().text());
        return false;
    }
    // Tables of its own (a server's other schemas aside, which show qualified) mean another
    // program's database, whatever version table it may have as well.
    QStringList listForeign;
    for (const QString& strTable : listTables) {
        if (!IsJournalTable(strTable) && !strTable.contains(QLatin1Char('.')))
            listForeign << strTable;
    }
    if (!listForeign.isEmpty()) {
        strError = QStringLiteral("holds tables (%1) but is not a journal").arg(listForeign.join(QStringLiteral(", ")));
        return false;
    }
    if (!listTables.contains(QStringLiteral("schema_version"))) {
        if (listTables.isEmpty())
            return true;
        strError = QStringLiteral("holds tables (%1) but is not a journal").arg(listTables.join(QStringLiteral(", ")));
        return false;
    }
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT MAX(version) FROM schema_version"))) {
        strError = QStringLiteral("cannot be read: %1").arg(query.lastError().text());
        return false;
    }
    if (query.next())
        nVersion = query.value(0).toInt();
    return true;
}

bool JournalSchema::Migrate(QSqlDatabase& db, QString& strError)
{
    const bool bServer = IsServer(db);
    QSqlQuery query(db);
    // One writer at a time: SQLite takes the write lock at once, the server locks the version table.
    if (bServer) {
        if (!db.transaction()) {
            strError = QStringLiteral("cannot be written: %1").arg(db.lastError().text());
            return false;
        }
        // Consoles that start together on a fresh database take turns: without the lock, two
        // "CREATE TABLE IF NOT EXISTS" at once fail one of them on the catalogue's unique index.
        if (!Exec(query, QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(SERVER_SCHEMA_LOCK), strError)) {
            db.rollback();
            return false;
        }
        // "IF NOT EXISTS" for two consoles that start at once; the look first keeps the server quiet.
        const bool bHasVersion = db.tables().contains(QStringLiteral("schema_version"));
        if ((!bHasVersion && !Exec(query, QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)"), strError))
            || !Exec(query, QStringLiteral("LOCK TABLE schema_version IN EXCLUSIVE MODE"), strError)) {
            db.rollback();
            return false;
        }
    } else if (!Exec(query, QStringLiteral("BEGIN IMMEDIATE"), strError)) {
        return false;
    }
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
    if (!bServer && nVersion == 0) {
        QString strCreateError;
        if (!Exec(query, QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)"), strCreateError))
            return fnFail(strCreateError);
    }
    for (int nTo = nVersion + 1; nTo <= CURRENT_VERSION; ++nTo) {
        QString strStepError;
        for (const QString& strSql : Step(nTo, bServer)) {
            if (!Exec(query, strSql, strStepError))
                return fnFail(QStringLiteral("%1 (schema step to version %2)").arg(strStepError).arg(nTo));
        }
    }
    if (nVersion < CURRENT_VERSION) {
        QString strVersionError;
        query.exec(QStringLiteral("DELETE FROM schema_version"));
        query.prepare(QStringLiteral("INSERT INTO schema_version (version) VALUES (?)"));
        query.addBindValue(static_cast<int>(CURRENT_VERSION));
        if (!query.exec())
            return fnFail(QStringLiteral("cannot be written: %1").arg(query.lastError().text()));
    }
    if (!bServer) {
        // The file says what it is, for every later open and for other programs.
        QString strIdError;
        if (!Exec(query, QStringLiteral("PRAGMA application_id = %1").arg(static_cast<qint64>(SQLITE_APPLICATION_ID)), strIdError)
            || !Exec(query, QStringLiteral("PRAGMA user_version = %1").arg(static_cast<int>(CURRENT_VERSION)), strIdError))
            return fnFail(strIdError);
    }
    const bool bCommitted = bServer ? db.commit() : query.exec(QStringLiteral("COMMIT"));
    if (!bCommitted)
        return fnFail(QStringLiteral("cannot be written: %1").arg(bServer ? db.lastError().text() : query.lastError().text()));
    return true;
}

} // namespace AlarmHostClient
