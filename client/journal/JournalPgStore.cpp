/*
 * Writes journal entries and alarms to PostgreSQL through libpq with prepared statements. Connect
 * opens the session and prepares the statements, and Begin and OpenZones call it, so a lost
 * connection is replaced there. Inserts, clears and acknowledgements belong between Begin and
 * Commit; when one fails, the caller is expected to call Rollback. Params collects the values in
 * placeholder order, and Run sends them and settles who frees the result. Failures come back as
 * false with a text in strError.
 */
#include "JournalPgStore.h"
#include <algorithm>
#include <libpq-fe.h>
#include <vector>
#include "JournalKind.h"
#include "JournalLocation.h"
#include "JournalSql.h"

namespace AlarmHostClient {

namespace {

// A statement of JournalSql with PostgreSQL's numbered placeholders.
QByteArray Numbered(const QByteArray& sql)
{
    QByteArray out;
    int nParam = 0;
    // Each '?' is replaced, even one inside a quoted literal, so the statements may use that
    // character for placeholders only. "VALUES (?, ?)" becomes "VALUES ($1, $2)".
    for (const char c : sql) {
        if (c == '?')
            out += '$' + QByteArray::number(++nParam);
        else
            out += c;
    }
    return out;
}

// Joins pFirst, nRows - 1 copies of pMore and the tail, and numbers the placeholders last, so they
// run on across the rows. With 2 placeholders a row and 3 rows they go from $1 to $6. For one row
// pMore is not used.
QByteArray Repeated(const char* pFirst, const char* pMore, int nRows, const char* pTail = "")
{
    QByteArray sql(pFirst);
    for (int i = 1; i < nRows; ++i)
        sql += pMore;
    return Numbered(sql + pTail);
}

// The prepared statements, by name.
const char STMT_INSERT[] = "ah_insert";
// The names with "ids" belong to statements that return the new ids, and those with "many" take
// exactly ROWS_PER_STATEMENT rows, no fewer.
const char STMT_INSERT_IDS[] = "ah_insert_ids";
const char STMT_INSERT_MANY[] = "ah_insert_many";
const char STMT_INSERT_MANY_IDS[] = "ah_insert_many_ids";
const char STMT_RAISE[] = "ah_raise";
const char STMT_RAISE_MANY[] = "ah_raise_many";
const char STMT_CLEAR[] = "ah_clear";
const char STMT_ACK_ONE[] = "ah_ack_one";
const char STMT_ACK_ALL[] = "ah_ack_all";
const char STMT_OPEN_ZONES[] = "ah_open_zones";

// libpq gives an empty string for NULL, so a NULL column reads as an empty text.
QString Text(const PGresult* pResult, int nRow, int nColumn)
{
    return QString::fromUtf8(PQgetvalue(pResult, nRow, nColumn), PQgetlength(pResult, nRow, nColumn));
}

// NULL reads as 0, as does a text that is not a number. For cleared_utc this means not cleared
// yet, which matches the test in AddAlarm.
qint64 Number(const PGresult* pResult, int nRow, int nColumn)
{
    return QByteArray(PQgetvalue(pResult, nRow, nColumn)).toLongLong();
}

} // namespace

// Values in libpq's text form; a null QVariant-like gap is a NULL.
class JournalPgStore::Params
{
public:
    // The values are bound by position, so the order of the Add calls must be that of the
    // placeholders in the statement.
    void Add(qint64 llValue) { Push(QByteArray::number(llValue), false); }
    // The text columns are NOT NULL: an empty text is "", never NULL.
    void Add(const QString& str) { Push(str.toUtf8(), false); }
    void Null() { Push(QByteArray(), true); }
    // Adds 13 values a row: the time, the seven of AddWhere and five more. A new column has to be
    // added at the same place here and in the statements of JournalSql.
    void AddEntry(const JournalEntry& e)
    {
        Add(e.llTimeMs);
        AddWhere(e);
        Add(e.nKind);
        Add(e.nEvent);
        Add(e.nState);
        Add(e.strState);
        Add(e.strText);
    }
    // Adds 11 values a row. pEntry must be set, as place, time raised and priority are taken from
    // it. An alarm with no clearing time is stored with NULL and not 0.
    void AddAlarm(const Alarm& alarm)
    {
        Add(alarm.llJournalId);
        AddWhere(*alarm.pEntry);
        Add(alarm.pEntry->llTimeMs);
        if (alarm.llClearedMs > 0)
            Add(alarm.llClearedMs);
        else
            Null();
        Add(JournalKind::AlarmPriority(alarm.pEntry->nKind));
    }
    int Count() const { return static_cast<int>(m_vecValues.size()); }
    // Builds the pointer list anew at each call. The pointers lead into m_vecValues, so this
    // object must live, without further Add calls, until libpq has returned. A null pointer is
    // libpq's sign for NULL, while an empty text is a pointer to an empty string.
    const char* const* Values() const
    {
        m_vecPointers.clear();
        for (size_t i = 0; i < m_vecValues.size(); ++i)
            m_vecPointers.push_back(m_vecNull[i] ? nullptr : m_vecValues[i].constData());
        return m_vecPointers.data();
    }

private:
    void AddWhere(const JournalEntry& e)
    {
        Add(e.strConsole);
        Add(e.llHostId);
        Add(e.strHostName);
        Add(e.nSubSystem);
        Add(e.strSubSystemName);
        Add(e.nZone);
        Add(e.strZoneName);
    }
    // Values and null marks are pushed together, so both vectors keep the same length and index.
    void Push(QByteArray&& value, bool bNull)
    {
        m_vecValues.push_back(std::move(value));
        m_vecNull.push_back(bNull);
    }
    std::vector<QByteArray> m_vecValues;
    std::vector<bool> m_vecNull;
    mutable std::vector<const char*> m_vecPointers;
};

JournalPgStore::JournalPgStore(const JournalLocation& location)
{
    // Kept as UTF-8 bytes, because Connect passes pointers into this list. client_encoding has to
    // follow the URL's parameters: libpq keeps the last value of a repeated keyword.
    for (const auto& param : location.ServerParameters())
        m_listParams.append({param.first.toUtf8(), param.second.toUtf8()});
    // Texts go and come as UTF-8, whatever the server's or the environment's default.
    m_listParams.append({QByteArrayLiteral("client_encoding"), QByteArrayLiteral("UTF8")});
    m_listParams.append({QByteArrayLiteral("application_name"), QByteArrayLiteral("alarmhost-client journal")});
}

JournalPgStore::~JournalPgStore()
{
    Reset();
}

// PQfinish is due even for a connection that failed to open, or its memory would leak. The
// prepared statements go with the session.
void JournalPgStore::Reset()
{
    if (m_pConn)
        PQfinish(m_pConn);
    m_pConn = nullptr;
}

QString JournalPgStore::ConnectionError() const
{
    return QString::fromUtf8(PQerrorMessage(m_pConn)).trimmed();
}

// Cheap when the connection stands, so it can be called before each piece of work. PQstatus asks
// nothing of the server, so a lost connection is noticed only after a command has failed, and the
// next call then opens a new one.
bool JournalPgStore::Connect(QString& strError)
{
    if (m_pConn && PQstatus(m_pConn) == CONNECTION_OK)
        return true;
    Reset();
    std::vector<const char*> vecKeys;
    std::vector<const char*> vecValues;
    for (const auto& param : m_listParams) {
        vecKeys.push_back(param.first.constData());
        vecValues.push_back(param.second.constData());
    }
    // libpq finds the end of both arrays by a null pointer.
    vecKeys.push_back(nullptr);
    vecValues.push_back(nullptr);
    // The final 0 makes libpq take the database name literally and not expand it as a connection
    // string.
    m_pConn = PQconnectdbParams(vecKeys.data(), vecValues.data(), 0);
    if (!m_pConn || PQstatus(m_pConn) != CONNECTION_OK) {
        // libpq's messages name the server and the fault, never the password.
        strError = m_pConn ? ConnectionError() : QStringLiteral("out of memory");
        Reset();
        return false;
    }
    // Prepared statements belong to one session, so they are made anew for each connection. The
    // server checks them against the tables, which must therefore exist by now.
    const int nMany = ROWS_PER_STATEMENT;
    const QList<QPair<const char*, QByteArray>> listStatements = {
        {STMT_INSERT, Numbered(JournalSql::INSERT_ENTRY)},
        {STMT_INSERT_IDS, Repeated(JournalSql::INSERT_ENTRY, "", 1, JournalSql::RETURNING_ID)},
        {STMT_INSERT_MANY, Repeated(JournalSql::INSERT_ENTRY, JournalSql::ENTRY_VALUES, nMany)},
        {STMT_INSERT_MANY_IDS, Repeated(JournalSql::INSERT_ENTRY, JournalSql::ENTRY_VALUES, nMany, JournalSql::RETURNING_ID)},
        {STMT_RAISE, Numbered(JournalSql::INSERT_ALARM)},
        {STMT_RAISE_MANY, Repeated(JournalSql::INSERT_ALARM, JournalSql::ALARM_VALUES, nMany)},
        {STMT_CLEAR, Numbered(JournalSql::CLEAR_ALARM)},
        {STMT_ACK_ONE, Numbered(JournalSql::ACK_ONE)},
        {STMT_ACK_ALL, Numbered(JournalSql::ACK_ALL)},
        {STMT_OPEN_ZONES, Numbered(JournalSql::OPEN_ZONES)}};
    for (const auto& statement : listStatements) {
        PGresult* pResult = PQprepare(m_pConn, statement.first, statement.second.constData(), 0, nullptr);
        const bool bOk = PQresultStatus(pResult) == PGRES_COMMAND_OK;
        if (!bOk)
            strError = QString::fromUtf8(PQresultErrorMessage(pResult)).trimmed();
        PQclear(pResult);
        if (!bOk) {
            // Dropping the connection keeps the rule the early return above relies on: a
            // connection with status OK has all its statements prepared.
            Reset();
            return false;
        }
    }
    return true;
}

// For commands that return no rows; a query with a row result would count as failed here. A null
// result, as when memory runs out, has no message of its own, so the connection's is used.
bool JournalPgStore::Command(const char* pSql, QString& strError)
{
    PGresult* pResult = PQexec(m_pConn, pSql);
    const bool bOk = PQresultStatus(pResult) == PGRES_COMMAND_OK;
    if (!bOk)
        strError = pResult ? QString::fromUtf8(PQresultErrorMessage(pResult)).trimmed() : ConnectionError();
    PQclear(pResult);
    return bOk;
}

// Needs an open connection and as many values as the statement has placeholders. With ppResult the
// caller receives the result and must PQclear it; without it, or on failure, the result is freed
// here and *ppResult stays untouched.
bool JournalPgStore::Run(const char* pName, const Params& params, PGresult** ppResult, QString& strError)
{
    PGresult* pResult = PQexecPrepared(m_pConn, pName, params.Count(), params.Values(), nullptr, nullptr, 0);
    const ExecStatusType nStatus = PQresultStatus(pResult);
    if (nStatus != PGRES_COMMAND_OK && nStatus != PGRES_TUPLES_OK) {
        strError = pResult ? QString::fromUtf8(PQresultErrorMessage(pResult)).trimmed() : ConnectionError();
        PQclear(pResult);
        return false;
    }
    if (ppResult)
        *ppResult = pResult;
    else
        PQclear(pResult);
    return true;
}

bool JournalPgStore::Begin(QString& strError)
{
    return Connect(strError) && Command("BEGIN", strError);
}

// The NOTIFY also guards the outcome. After a failed statement the server refuses it, so this
// returns false, while a lone COMMIT would then roll back and still report success.
bool JournalPgStore::Commit(QString& strError)
{
    // A notification sent in the transaction goes out with its commit, or not at all; the
    // listeners re-read their pane and their queue.
    if (!Command("NOTIFY ah_journal", strError) || !Command("COMMIT", strError)) {
        Rollback();
        return false;
    }
    return true;
}

void JournalPgStore::Rollback()
{
    QString strIgnored;
    // With the connection gone there is nothing to send, since the server ends the open
    // transaction of a lost session itself.
    if (m_pConn && PQstatus(m_pConn) == CONNECTION_OK)
        Command("ROLLBACK", strIgnored);
}

// Sends full blocks of ROWS_PER_STATEMENT rows and the rest one by one, as statements are prepared
// for those two sizes. Were the block 100 rows, 250 entries would take 2 blocks and 50 single
// inserts. With pIds the new ids come back so that pIds[i] belongs to ppEntries[i]. After a
// failure earlier blocks are still in the transaction, and pIds may be partly filled.
bool JournalPgStore::InsertEntries(const JournalEntry* const* ppEntries, size_t nCount, std::vector<qint64>* pIds,
                                   QString& strError)
{
    if (pIds)
        pIds->clear();
    size_t nDone = 0;
    while (nDone < nCount) {
        const size_t nRows = nCount - nDone >= static_cast<size_t>(ROWS_PER_STATEMENT) ? ROWS_PER_STATEMENT : 1;
        Params params;
        for (size_t i = 0; i < nRows; ++i)
            params.AddEntry(*ppEntries[nDone + i]);
        const char* pName = nRows > 1 ? (pIds ? STMT_INSERT_MANY_IDS : STMT_INSERT_MANY) : (pIds ? STMT_INSERT_IDS : STMT_INSERT);
        PGresult* pResult = nullptr;
        if (!Run(pName, params, pIds ? &pResult : nullptr, strError))
            return false;
        if (pIds) {
            const int nTuples = PQntuples(pResult);
            std::vector<qint64> vecIds;
            for (int i = 0; i < nTuples; ++i)
                vecIds.push_back(Number(pResult, i, 0));
            // Freed before the count is checked, so that the error return does not leak it.
            PQclear(pResult);
            if (vecIds.size() != nRows) {
                strError = QStringLiteral("the database gave %1 ids for %2 rows").arg(vecIds.size()).arg(nRows);
                return false;
            }
            // The ids come in no promised order; the rows were given them in theirs.
            std::sort(vecIds.begin(), vecIds.end());
            pIds->insert(pIds->end(), vecIds.begin(), vecIds.end());
        }
        nDone += nRows;
    }
    return true;
}

// Splits the alarms into blocks as InsertEntries does. Each row carries the id of its journal
// entry, so the entries must have been inserted, with their ids, before this.
bool JournalPgStore::RaiseAlarms(const Alarm* pAlarms, size_t nCount, QString& strError)
{
    size_t nDone = 0;
    while (nDone < nCount) {
        const size_t nRows = nCount - nDone >= static_cast<size_t>(ROWS_PER_STATEMENT) ? ROWS_PER_STATEMENT : 1;
        Params params;
        for (size_t i = 0; i < nRows; ++i)
            params.AddAlarm(pAlarms[nDone + i]);
        if (!Run(nRows > 1 ? STMT_RAISE_MANY : STMT_RAISE, params, nullptr, strError))
            return false;
        nDone += nRows;
    }
    return true;
}

// True means that the statement ran, not that an alarm matched this console, host and zone.
bool JournalPgStore::ClearAlarm(const JournalEntry& e, QString& strError)
{
    Params params;
    params.Add(e.llTimeMs);
    params.Add(e.strConsole);
    params.Add(e.llHostId);
    params.Add(e.nZone);
    return Run(STMT_CLEAR, params, nullptr, strError);
}

bool JournalPgStore::Acknowledge(qint64 llAlarmId, qint64 llTimeMs, const QString& strOperator, const QString& strComment,
                                 std::vector<ActiveAlarm>& vecAcked, QString& strError)
{
    Params params;
    params.Add(llTimeMs);
    params.Add(strOperator);
    if (strComment.isEmpty())
        params.Null();
    else
        params.Add(strComment);
    // The id is the fourth value and exists in the single statement only; the one for all alarms
    // takes three, and the server would reject a surplus value.
    if (llAlarmId > 0)
        params.Add(llAlarmId);
    PGresult* pResult = nullptr;
    if (!Run(llAlarmId > 0 ? STMT_ACK_ONE : STMT_ACK_ALL, params, &pResult, strError))
        return false;
    // Columns are found by name, so their order in the SQL is free but their names are not.
    const int nId = PQfnumber(pResult, "id"), nHost = PQfnumber(pResult, "host_id");
    const int nHostName = PQfnumber(pResult, "host_name"), nSub = PQfnumber(pResult, "subsystem");
    const int nSubName = PQfnumber(pResult, "subsystem_name"), nZone = PQfnumber(pResult, "zone");
    const int nZoneName = PQfnumber(pResult, "zone_name"), nRaised = PQfnumber(pResult, "raised_utc");
    for (int i = 0; i < PQntuples(pResult); ++i) {
        ActiveAlarm alarm;
        alarm.llId = Number(pResult, i, nId);
        alarm.llHostId = Number(pResult, i, nHost);
        alarm.strHostName = Text(pResult, i, nHostName);
        alarm.nSubSystem = static_cast<int>(Number(pResult, i, nSub));
        alarm.strSubSystemName = Text(pResult, i, nSubName);
        alarm.nZone = static_cast<int>(Number(pResult, i, nZone));
        alarm.strZoneName = Text(pResult, i, nZoneName);
        alarm.llRaisedMs = Number(pResult, i, nRaised);
        alarm.llClearedMs = Number(pResult, i, PQfnumber(pResult, "cleared_utc"));
        alarm.nPriority = static_cast<int>(Number(pResult, i, PQfnumber(pResult, "priority")));
        // Appends to what the caller already has in vecAcked and does not clear it first.
        vecAcked.push_back(alarm);
    }
    PQclear(pResult);
    return true;
}

// Connects by itself, as it is a single read that needs no Begin. The host and zone pairs are
// added to setZones, whose former content stays.
bool JournalPgStore::OpenZones(const QString& strConsole, QSet<QPair<qint64, int>>& setZones, QString& strError)
{
    if (!Connect(strError))
        return false;
    Params params;
    params.Add(strConsole);
    PGresult* pResult = nullptr;
    if (!Run(STMT_OPEN_ZONES, params, &pResult, strError))
        return false;
    const int nHost = PQfnumber(pResult, "host_id"), nZone = PQfnumber(pResult, "zone");
    for (int i = 0; i < PQntuples(pResult); ++i)
        setZones.insert(qMakePair(Number(pResult, i, nHost), static_cast<int>(Number(pResult, i, nZone))));
    PQclear(pResult);
    return true;
}

} // namespace AlarmHostClient
