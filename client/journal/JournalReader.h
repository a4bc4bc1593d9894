#pragma once
#include <QList>
#include <QString>
#include "JournalEntry.h"
#include "JournalFilter.h"

class QSqlDatabase;
class QSqlQuery;

namespace AlarmHostClient {

// An alarm not acknowledged yet, still active or cleared.
struct ActiveAlarm
{
    qint64 llId = 0;
    qint64 llHostId = 0;
    QString strHostName;
    int nSubSystem = -1;
    QString strSubSystemName;
    int nZone = -1;
    QString strZoneName;
    qint64 llRaisedMs = 0;
    qint64 llClearedMs = 0;   // 0: still active
    int nPriority = 1;        // JournalKind::Priority_e
};

// Reads the journal a page at a time, newest first, on the caller's connection.
class JournalReader
{
public:
    explicit JournalReader(QSqlDatabase db);

    // At most nLimit rows that pass the filter with llBelowId > id > llAboveId (0: no bound),
    // newest first. False with the fault.
    bool Page(const JournalFilter& filter, qint64 llBelowId, qint64 llAboveId, int nLimit,
              QList<JournalEntry>& listRows, QString& strError) const;
    // Alarms that wait for an acknowledgement, cleared ones included: the most urgent first,
    // newest first within a priority.
    bool ActiveAlarms(int nLimit, QList<ActiveAlarm>& listAlarms, QString& strError) const;
    // The current row of a query over the alarm table that selects ALARM_COLUMNS, by name.
    static ActiveAlarm ReadAlarm(const QSqlQuery& query);
    static const char ALARM_COLUMNS[];
    // Newest id of the table, 0 when it is empty.
    qint64 NewestId() const;

private:
    QString m_strConnection;
    bool m_bServer;
};

} // namespace AlarmHostClient
