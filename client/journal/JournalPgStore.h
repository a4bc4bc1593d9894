#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include "JournalStore.h"

struct pg_conn;
struct pg_result;

namespace AlarmHostClient {

// A server journal's store on a libpq connection of its own: statements prepared once per
// connection and executed with their values as parameters, never formatted into the text.
// Connects with the parameters of the journal URL; a password not in it comes from PGPASSWORD
// or ~/.pgpass, as libpq finds it, and is never part of a message.
class JournalPgStore : public JournalStore
{
public:
    explicit JournalPgStore(const JournalLocation& location);
    ~JournalPgStore() override;

    bool Begin(QString& strError) override;
    bool Commit(QString& strError) override;
    void Rollback() override;
    void Reset() override;
    bool InsertEntries(const JournalEntry* const* ppEntries, size_t nCount, std::vector<qint64>* pIds,
                       QString& strError) override;
    bool RaiseAlarms(const Alarm* pAlarms, size_t nCount, QString& strError) override;
    bool ClearAlarm(const JournalEntry& e, QString& strError) override;
    bool Acknowledge(qint64 llAlarmId, qint64 llTimeMs, const QString& strOperator, const QString& strComment,
                     std::vector<ActiveAlarm>& vecAcked, QString& strError) override;
    bool OpenZones(const QString& strConsole, QSet<QPair<qint64, int>>& setZones, QString& strError) override;

    // Rows that go in one statement: a round trip per row would cost more than the rows.
    enum { ROWS_PER_STATEMENT = 32 };

private:
    class Params;
    bool Connect(QString& strError);
    bool Command(const char* pSql, QString& strError);
    // Runs a prepared statement; *ppResult (when given) holds its rows, to be cleared by the caller.
    bool Run(const char* pName, const Params& params, pg_result** ppResult, QString& strError);
    QString ConnectionError() const;

    QList<QPair<QByteArray, QByteArray>> m_listParams;   // libpq keywords and values
    pg_conn* m_pConn = nullptr;
};

} // namespace AlarmHostClient
