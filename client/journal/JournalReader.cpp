/*
 * Turns a filter and id bounds into SQL and the result rows into plain structs. The object keeps a
 * connection name, not the connection, and looks it up on each call, so calls belong on the thread
 * that created that connection. Nothing is cached between calls, and rows are added to the end of
 * the caller's list without clearing it.
 */
#include "JournalReader.h"
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace AlarmHostClient {

// A stored QSqlDatabase would count as a use of the connection and get in the way of removing it;
// the name does not. The driver is noted once because the filter's SQL depends on it.
JournalReader::JournalReader(QSqlDatabase db)
    : m_strConnection(db.connectionName()), m_bServer(db.driverName() == QLatin1String("QPSQL"))
{
}

// Pages by id and not by offset, so rows added meanwhile do not shift the next page. With ids 1 to
// 1000 and a limit of 100, bounds 0 and 0 give 1000 down to 901; llBelowId 901 then gives 900 down
// to 801.
bool JournalReader::Page(const JournalFilter& filter, qint64 llBelowId, qint64 llAboveId, int nLimit,
                         QList<JournalEntry>& listRows, QString& strError) const
{
    QVariantList listBinds;
    // The column order here fixes the value() indexes in the loop below; change both together.
    // Condition has to give a complete condition, even for an empty filter, that still holds its
    // meaning when AND is put after it.
    QString strSql = QStringLiteral(
        "SELECT id, time_utc, console, host_id, host_name, subsystem, subsystem_name, zone, zone_name,"
        " kind, event, state, state_text, text FROM journal WHERE ") + filter.Condition(m_bServer, listBinds);
    // Values join the list in the order of their question marks: the filter's first, then the
    // bounds, then the limit.
    if (llBelowId > 0) {
        strSql += QStringLiteral(" AND id < ?");
        listBinds << llBelowId;
    }
    if (llAboveId > 0) {
        strSql += QStringLiteral(" AND id > ?");
        listBinds << llAboveId;
    }
    strSql += QStringLiteral(" ORDER BY id DESC LIMIT ?");
    listBinds << nLimit;

    QSqlQuery query(QSqlDatabase::database(m_strConnection, false));
    // Rows are read once from first to last, so the driver need not keep those already passed.
    query.setForwardOnly(true);
    if (!query.prepare(strSql)) {
        strError = query.lastError().text();
        return false;
    }
    for (const QVariant& value : listBinds)
        query.addBindValue(value);
    if (!query.exec()) {
        strError = query.lastError().text();
        return false;
    }
    while (query.next()) {
        JournalEntry e;
        e.llId = query.value(0).toLongLong();
        e.llTimeMs = query.value(1).toLongLong();
        e.strConsole = query.value(2).toString();
        e.llHostId = query.value(3).toLongLong();
        e.strHostName = query.value(4).toString();
        e.nSubSystem = query.value(5).toInt();
        e.strSubSystemName = query.value(6).toString();
        e.nZone = query.value(7).toInt();
        e.strZoneName = query.value(8).toString();
        e.nKind = query.value(9).toInt();
        e.nEvent = query.value(10).toInt();
        e.nState = query.value(11).toInt();
        e.strState = query.value(12).toString();
        e.strText = query.value(13).toString();
        listRows.append(e);
    }
    return true;
}

// The WHERE matches the partial index alarm_unacked, which lets that index serve the query. The id
// settles the order of alarms raised in the same millisecond.
bool JournalReader::ActiveAlarms(int nLimit, QList<ActiveAlarm>& listAlarms, QString& strError) const
{
    QSqlQuery query(QSqlDatabase::database(m_strConnection, false));
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "SELECT id, host_id, host_name, subsystem, subsystem_name, zone, zone_name, raised_utc FROM alarm"
        " WHERE cleared_utc IS NULL AND acked_utc IS NULL ORDER BY raised_utc DESC, id DESC LIMIT ?"));
    query.addBindValue(nLimit);
    if (!query.exec()) {
        strError = query.lastError().text();
        return false;
    }
    while (query.next()) {
        ActiveAlarm alarm;
        alarm.llId = query.value(0).toLongLong();
        alarm.llHostId = query.value(1).toLongLong();
        alarm.strHostName = query.value(2).toString();
        alarm.nSubSystem = query.value(3).toInt();
        alarm.strSubSystemName = query.value(4).toString();
        alarm.nZone = query.value(5).toInt();
        alarm.strZoneName = query.value(6).toString();
        alarm.llRaisedMs = query.value(7).toLongLong();
        listAlarms.append(alarm);
    }
    return true;
}

qint64 JournalReader::NewestId() const
{
    QSqlQuery query(QSqlDatabase::database(m_strConnection, false));
    // MAX over an empty table still gives a row, holding NULL, which reads as 0. A query that
    // fails gives 0 too.
    if (query.exec(QStringLiteral("SELECT MAX(id) FROM journal")) && query.next())
        return query.value(0).toLongLong();
    return 0;
}

} // namespace AlarmHostClient
