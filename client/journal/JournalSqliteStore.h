#pragma once
#include <memory>
#include "JournalStore.h"

namespace AlarmHostClient {

class JournalSqliteStatements;

// A local journal's store: SQLite's own interface on the connection that Qt SQL opened, its
// statements prepared for each transaction and finalized with it.
class JournalSqliteStore : public JournalStore
{
public:
    explicit JournalSqliteStore(const QString& strConnection);
    ~JournalSqliteStore() override;

    bool Begin(QString& strError) override;
    bool Commit(QString& strError) override;
    void Rollback() override;
    bool InsertEntries(const JournalEntry* const* ppEntries, size_t nCount, std::vector<qint64>* pIds,
                       QString& strError) override;
    bool RaiseAlarms(const Alarm* pAlarms, size_t nCount, QString& strError) override;
    bool ClearAlarm(const JournalEntry& e, QString& strError) override;
    bool Acknowledge(qint64 llAlarmId, qint64 llTimeMs, const QString& strOperator, const QString& strComment,
                     std::vector<ActiveAlarm>& vecAcked, QString& strError) override;
    bool OpenZones(const QString& strConsole, QSet<QPair<qint64, int>>& setZones, QString& strError) override;

private:
    bool Exec(const char* pSql, QString& strError);

    const QString m_strConnection;
    std::unique_ptr<JournalSqliteStatements> m_pStatements;   // within a transaction
};

} // namespace AlarmHostClient
