/*
 * Runs the SELECTs behind the journal view over a Qt SQL connection that is looked up by name for
 * each call. Page turns a filter and two id bounds into one statement with positional binds and
 * copies the rows into entries. ActiveAlarms reads the queue of pending alarms and builds each one
 * through ReadAlarm, which needs a query that selects ALARM_COLUMNS. Between calls the reader
 * keeps just the connection name and the kind of database.
 */
#include "JournalReader.h"
#include "JournalSql.h"
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace AlarmHostClient {

// Only the name is kept, so the reader holds no QSqlDatabase copy that would keep the connection
// in use. The driver is noted here because the filter's condition is built according to it.
JournalReader::JournalReader(QSqlDatabase db)
    : m_strConnection(db.connectionName()), m_bServer(db.driverName() == QLatin1String("QPSQL"))
{
}

bool JournalReader::Page(const JournalFilter& filter, qint64 llBelowId, qint64 llAboveId, int nLimit,
                         QList<JournalEntry>& listRows, QString& strError) const
{
    // Placeholders are positional, so values must be appended in the order their question marks
    // appear: the filter's first, then the bounds, then the limit. With llBelowId 500, llAboveId 0
    // and nLimit 100 the text ends in "AND id < ? ORDER BY id DESC LIMIT ?" and the last two binds
    // are 500 and 100. As AND may follow the filter's condition, that has to be a complete
    // expression even when nothing is filtered.
    QVariantList listBinds;
    QString strSql = QStringLiteral(
        "SELECT id, time_utc, console, host_id, host_name, subsystem, subsystem_name, zone, zone_name,"
        " kind, event, state, state_text, text FROM journal WHERE ") + filter.Condition(m_bServer, listBinds);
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

    // The false means that a closed connection is not opened here; the caller opens it, and calls
    // from the thread that owns it.
    QSqlQuery query(QSqlDatabase::database(m_strConnection, false));
    // Has to be set before the query runs; the rows are read once in order, so Qt need not cache
    // them for moving back.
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
    // Columns by name, each looked up once per page.
    const QSqlRecord record = query.record();
    const int nId = record.indexOf(QStringLiteral("id")), nTime = record.indexOf(QStringLiteral("time_utc"));
    const int nConsole = record.indexOf(QStringLiteral("console")), nHost = record.indexOf(QStringLiteral("host_id"));
    const int nHostName = record.indexOf(QStringLiteral("host_name")), nSub = record.indexOf(QStringLiteral("subsystem"));
    const int nSubName = record.indexOf(QStringLiteral("subsystem_name")), nZone = record.indexOf(QStringLiteral("zone"));
    const int nZoneName = record.indexOf(QStringLiteral("zone_name")), nKind = record.indexOf(QStringLiteral("kind"));
    const int nEvent = record.indexOf(QStringLiteral("event")), nState = record.indexOf(QStringLiteral("state"));
    const int nStateText = record.indexOf(QStringLiteral("state_text")), nText = record.indexOf(QStringLiteral("text"));
    while (query.next()) {
        JournalEntry e;
        e.llId = query.value(nId).toLongLong();
        e.llTimeMs = query.value(nTime).toLongLong();
        e.strConsole = query.value(nConsole).toString();
        e.llHostId = query.value(nHost).toLongLong();
        e.strHostName = query.value(nHostName).toString();
        e.nSubSystem = query.value(nSub).toInt();
        e.strSubSystemName = query.value(nSubName).toString();
        e.nZone = query.value(nZone).toInt();
        e.strZoneName = query.value(nZoneName).toString();
        e.nKind = query.value(nKind).toInt();
        e.nEvent = query.value(nEvent).toInt();
        e.nState = query.value(nState).toInt();
        e.strState = query.value(nStateText).toString();
        e.strText = query.value(nText).toString();
        listRows.append(e);
    }
    // A step that fails ends the rows as the last one would: a short page is no page.
    if (query.lastError().type() != QSqlError::NoError) {
        // The clear empties the whole list, including rows the caller had in it before the call. A
        // failed prepare or exec returns earlier and leaves the list as it was.
        strError = query.lastError().text();
        listRows.clear();
        return false;
    }
    return true;
}

const char JournalReader::ALARM_COLUMNS[] = AH_JOURNAL_ALARM_COLUMNS;

// The query must stand on a valid row. Values are found by name, so the order of the selected
// columns does not matter. A NULL cleared_utc converts to 0, which is how ActiveAlarm marks an
// alarm as still active.
ActiveAlarm JournalReader::ReadAlarm(const QSqlQuery& query)
{
    ActiveAlarm alarm;
    alarm.llId = query.value(QStringLiteral("id")).toLongLong();
    alarm.llHostId = query.value(QStringLiteral("host_id")).toLongLong();
    alarm.strHostName = query.value(QStringLiteral("host_name")).toString();
    alarm.nSubSystem = query.value(QStringLiteral("subsystem")).toInt();
    alarm.strSubSystemName = query.value(QStringLiteral("subsystem_name")).toString();
    alarm.nZone = query.value(QStringLiteral("zone")).toInt();
    alarm.strZoneName = query.value(QStringLiteral("zone_name")).toString();
    alarm.llRaisedMs = query.value(QStringLiteral("raised_utc")).toLongLong();
    alarm.llClearedMs = query.value(QStringLiteral("cleared_utc")).toLongLong();
    alarm.nPriority = query.value(QStringLiteral("priority")).toInt();
    return alarm;
}

bool JournalReader::ActiveAlarms(int nLimit, QList<ActiveAlarm>& listAlarms, QString& strError) const
{
    QSqlQuery query(QSqlDatabase::database(m_strConnection, false));
    query.setForwardOnly(true);
    // Lower priority numbers come first. Alarms of priority 1 raised at 1000 and 2000 and one of
    // priority 2 raised at 3000 come out as 2000, 1000, 3000; the id settles equal times.
    query.prepare(QStringLiteral(
        "SELECT ") + QLatin1String(ALARM_COLUMNS) + QStringLiteral(" FROM alarm"
        " WHERE " AH_JOURNAL_ALARM_PENDING " ORDER BY priority, raised_utc DESC, id DESC LIMIT ?"));
    query.addBindValue(nLimit);
    if (!query.exec()) {
        strError = query.lastError().text();
        return false;
    }
    while (query.next()) {
        const ActiveAlarm alarm = ReadAlarm(query);
        listAlarms.append(alarm);
    }
    return true;
}

qint64 JournalReader::NewestId() const
{
    QSqlQuery query(QSqlDatabase::database(m_strConnection, false));
    // MAX over an empty table still yields one row, holding NULL, which converts to 0. A failed
    // query gives 0 too.
    if (query.exec(QStringLiteral("SELECT MAX(id) FROM journal")) && query.next())
        return query.value(0).toLongLong();
    return 0;
}

} // namespace AlarmHostClient
