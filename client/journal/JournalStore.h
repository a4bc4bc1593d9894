#pragma once
#include <memory>
#include <vector>
#include <QPair>
#include <QSet>
#include <QString>
#include "JournalEntry.h"
#include "JournalReader.h"

namespace AlarmHostClient {

class JournalLocation;

// What the writer asks of a journal's storage, one transaction at a time: the SQLite file through
// SQLite's own interface, the PostgreSQL server through libpq. Every value goes as a bound
// parameter. Any call may fail with the message in strError; the writer then rolls back.
class JournalStore
{
public:
    // An alarm raised by the journal row llJournalId, cleared at llClearedMs (0: still open).
    struct Alarm
    {
        qint64 llJournalId;
        const JournalEntry* pEntry;
        qint64 llClearedMs;
    };

    virtual ~JournalStore() = default;

    // The store for the writer's connection strConnection (opened by JournalDatabase), or for the
    // server the location names (a connection of its own).
    static std::unique_ptr<JournalStore> Make(const JournalLocation& location, const QString& strConnection);

    virtual bool Begin(QString& strError) = 0;
    // Consoles that share the journal are told of the commit.
    virtual bool Commit(QString& strError) = 0;
    virtual void Rollback() = 0;
    // After a failed write: a broken connection is opened anew by the next Begin.
    virtual void Reset() {}

    // nCount journal rows in their order; with pIds, the ids they were given, in the rows' order.
    virtual bool InsertEntries(const JournalEntry* const* ppEntries, size_t nCount, std::vector<qint64>* pIds,
                               QString& strError) = 0;
    virtual bool RaiseAlarms(const Alarm* pAlarms, size_t nCount, QString& strError) = 0;
    // Clears the open alarm of the entry's zone, as the entry's console has it.
    virtual bool ClearAlarm(const JournalEntry& e, QString& strError) = 0;
    // Acknowledges the alarm llAlarmId, or every one waiting for 0; vecAcked gets the alarms this
    // call acknowledged (none that another console acknowledged first).
    virtual bool Acknowledge(qint64 llAlarmId, qint64 llTimeMs, const QString& strOperator, const QString& strComment,
                             std::vector<ActiveAlarm>& vecAcked, QString& strError) = 0;
    // Outside a transaction: the zones whose alarm the console has not seen cleared.
    virtual bool OpenZones(const QString& strConsole, QSet<QPair<qint64, int>>& setZones, QString& strError) = 0;
};

} // namespace AlarmHostClient
