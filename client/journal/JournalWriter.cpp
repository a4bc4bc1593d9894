#include "JournalWriter.h"
#include "JournalCheckpointer.h"
#include <algorithm>
#include <cstdio>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QHash>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include "JournalDatabase.h"
#include "JournalEventDecoder.h"
#include "JournalNameDirectory.h"
#include "JournalReader.h"
#include "JournalSql.h"
#include "JournalSqliteStatements.h"
#include "JournalStore.h"

namespace AlarmHostClient {

namespace {

// More than this in one transaction only makes the last batch before a crash bigger.
const size_t MAX_BATCH_ITEMS = 20000;
// Tries at shut-down for a batch that keeps failing.
const int STOP_TRIES = 3;
// Pages in a local journal's write-ahead log before it is copied into the file: once the writer
// has caught up, or in any case at the larger count, so that a long storm keeps the log bounded.
const int WAL_IDLE_PAGES = 2048;
const int WAL_MAX_PAGES = 8192;
// Newest row this far ahead of the clock: the clock is behind the data, and age means nothing.
// How long a lock of another console is waited for without a word (the connection's busy time-out).
const qint64 QUIET_BUSY_MS = 5000;
const qint64 CLOCK_BEHIND_DATA_MS = 10 * 60 * 1000;
// Retention keeps the row that raised an alarm not both cleared and acknowledged: the pane and
// the alarm refer to it.
#define KEEP_OPEN_ALARM_ROWS \
    " AND id NOT IN (SELECT journal_id FROM alarm WHERE cleared_utc IS NULL OR (" AH_JOURNAL_ALARM_PENDING "))"

// SQLite's transactions take the write lock at once: one that read first and wrote later would
// fail at once with "database is locked" when another console wrote meanwhile, instead of
// waiting for it within the busy time-out.
bool BeginWrite(QSqlDatabase& db, QString& strError)
{
    if (db.driverName() != QLatin1String("QSQLITE")) {
        if (db.transaction())
            return true;
        strError = db.lastError().text();
        return false;
    }
    QSqlQuery begin(db);
    if (begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return true;
    strError = begin.lastError().text();
    return false;
}

// Another connection's lock, which the next try usually gets past.
bool IsBusy(const QString& strError)
{
    return strError.contains(QLatin1String("database is locked")) || strError.contains(QLatin1String("database is busy"));
}

// Returns false so that a caller can set the message and leave in one statement. The query must
// not have been cleared yet, as that would drop its error.
bool Fail(const QSqlQuery& query, QString& strError)
{
    strError = query.lastError().text();
    return false;
}

} // namespace

struct JournalWriter::Row
{
    JournalEntry entry;
    JournalEventDecoder::Alarm_e nAlarm = JournalEventDecoder::ALARM_NONE;
    bool bAck = false;
    qint64 llAlarmId = 0;
    QString strUser;
    QString strComment;
};

// PostgreSQL's text cannot hold U+0000: it is stored as the two characters \0. True when a text
// of the row held one.
bool JournalWriter::EscapeNul(Row& row)
{
    bool bEscaped = false;
    for (QString* pText : {&row.entry.strHostName, &row.entry.strSubSystemName, &row.entry.strZoneName, &row.entry.strState,
                           &row.entry.strText, &row.strUser, &row.strComment}) {
        if (pText->contains(QChar(0))) {
            pText->replace(QChar(0), QLatin1String("\\0"));
            bEscaped = true;
        }
    }
    return bEscaped;
}

// Decoder state that lasts from batch to batch. It is used on the writer's thread: OpenConnection
// gives it the open alarms before the first Decode.
struct JournalWriter::DecoderHolder
{
    JournalEventDecoder decoder;
    // Held while its texts are cached in the decoder, so that a new directory never takes its address.
    std::shared_ptr<const JournalNameDirectory> pNamesInUse;
};

JournalWriter::JournalWriter(const JournalLocation& location, const Settings& settings, QObject* pParent)
    : QObject(pParent), m_location(location), m_settings(settings),
      m_strConnection(QStringLiteral("ah_journal_writer_%1").arg(reinterpret_cast<quintptr>(this), 0, 16)),
      m_pNames(std::make_shared<JournalNameDirectory>()), m_pDecoder(std::make_unique<DecoderHolder>())
{
    setObjectName(QStringLiteral("JournalWriter"));
    m_thread.setObjectName(QStringLiteral("JournalWriter"));
    m_clock.start();
}

// The thread uses the members until run() returns, so it has to end before they are destroyed.
// This can take a while: what is queued is still written, or tried a few times.
JournalWriter::~JournalWriter()
{
    Stop();
}

bool JournalWriter::Begin(QString& strError)
{
    auto* pWorker = new QObject;
    pWorker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::started, pWorker, [this]() {
        Run();
        m_thread.quit();
    });
    connect(&m_thread, &QThread::finished, pWorker, &QObject::deleteLater);
    m_thread.start();
    QMutexLocker locker(&m_mutex);
    while (!m_bOpenDone)
        m_written.wait(&m_mutex);
    if (!m_bOpened) {
        strError = m_strOpenError;
        locker.unlock();
        m_thread.wait();
        return false;
    }
    return true;
}

void JournalWriter::Stop()
{
    {
        QMutexLocker locker(&m_mutex);
        m_bStop = true;
        m_wake.wakeAll();
    }
    if (m_thread.isRunning())
        m_thread.wait();
}

// Moves the staged notes to the end of m_queue. The caller holds m_mutex, which guards the queue.
// The flag is read first without the stage's lock, so that the usual case of no notes costs one
// atomic load.
void JournalWriter::TakeStaged(bool bBlocking)
{
    if (!m_bStaged.load())
        return;
    std::vector<Item> vecNotes;
    {
        std::unique_lock<std::mutex> lock(m_mutexStaged, std::defer_lock);
        // A service thread does not wait for the GUI thread's note: a later push takes it.
        if (bBlocking)
            lock.lock();
        else if (!lock.try_lock())
            return;
        // The swap keeps the stage locked for a moment only; the notes are moved into the queue
        // after its lock is released. The flag is cleared under the same lock that
        // EnqueueNotification holds to set it, so it cannot hide a note added just after the swap.
        vecNotes.swap(m_vecStaged);
        m_bStaged.store(false);
    }
    for (Item& note : vecNotes)
        m_queue.push_back(std::move(note));
}

void JournalWriter::Push(Item&& item)
{
    QMutexLocker locker(&m_mutex);
    item.llMonoMs = m_clock.elapsed();
    // The notes staged meanwhile go first, near their place in time.
    TakeStaged(false);
    const bool bWasEmpty = m_queue.empty();
    m_queue.push_back(std::move(item));
    m_llEnqueued.fetch_add(1);
    if (bWasEmpty)
        m_wake.wakeAll();
}

void JournalWriter::EnqueueEvent(const DeviceFuncLogical::IAlarmHostObserver::Param& param, qint64 llTimeMs)
{
    Item item;
    item.nType = Item::EVENT;
    item.llTimeMs = llTimeMs;
    item.param = param;
    Push(std::move(item));
}

void JournalWriter::EnqueueNotification(const QString& strText, qint64 llTimeMs)
{
    Item item;
    item.nType = Item::NOTE;
    item.llTimeMs = llTimeMs;
    item.strText = strText;
    item.llMonoMs = m_clock.elapsed();
    {
        std::lock_guard<std::mutex> lock(m_mutexStaged);
        m_vecStaged.push_back(std::move(item));
        m_bStaged.store(true);
    }
    m_llEnqueued.fetch_add(1);
    // Only a writer asleep needs waking (it looks at the stage once more before it sleeps);
    // a busy one takes the note with its next batch.
    if (m_bWriterWaiting.load()) {
        QMutexLocker locker(&m_mutex);
        m_wake.wakeAll();
    }
}

void JournalWriter::EnqueueAcknowledge(qint64 llAlarmId, const QString& strOperator, const QString& strComment, qint64 llTimeMs)
{
    Item item;
    item.nType = Item::ACK;
    item.llTimeMs = llTimeMs;
    item.strText = strOperator;
    item.strComment = strComment;
    item.llAlarmId = llAlarmId;
    Push(std::move(item));
}

// Replaces the directory for the batches decoded from now on; one being decoded keeps the
// directory it began with. Clearing m_bNamesWanted lets Decode ask again, so signalNamesWanted is
// not repeated until an answer has come.
void JournalWriter::SetNames(const std::shared_ptr<const JournalNameDirectory>& pNames)
{
    QMutexLocker locker(&m_mutex);
    m_pNames = pNames ? pNames : std::make_shared<JournalNameDirectory>();
    m_bNamesWanted.store(false);
}

bool JournalWriter::WaitWritten(int nTimeoutMs)
{
    const qint64 llTarget = m_llEnqueued.load();
    QDeadlineTimer deadline(nTimeoutMs);
    QMutexLocker locker(&m_mutex);
    while (m_llCommitted.load() < llTarget) {
        if (deadline.hasExpired() || !m_thread.isRunning())
            return m_llCommitted.load() >= llTarget;
        m_written.wait(&m_mutex, deadline);
    }
    return true;
}

bool JournalWriter::OpenConnection(QString& strError)
{
    if (!JournalDatabase::Open(m_location, m_strConnection, JournalDatabase::WRITER, strError))
        return false;
    // The zones whose alarm this console has not seen cleared, as the journal kept them.
    m_pStore = JournalStore::Make(m_location, m_strConnection);
    QSet<QPair<qint64, int>> setOpen;
    if (!m_pStore->OpenZones(m_settings.strConsole, setOpen, strError)) {
        strError = QStringLiteral("%1: journal cannot be read: %2").arg(m_location.DisplayName(), strError);
        m_pStore.reset();
        JournalDatabase::Close(m_strConnection);
        return false;
    }
    m_pDecoder->decoder.SetOpenAlarms(setOpen);
    QSqlDatabase db = JournalDatabase::Connection(m_strConnection);
    m_bOwnCheckpoints = !m_location.IsServer() && JournalSqliteStatements::TakeCheckpoints(db, &m_nWalPages);
    if (m_bOwnCheckpoints) {
        auto pCheckpointer = std::make_unique<JournalCheckpointer>();
        QString strWhy;
        if (pCheckpointer->Start(db, strWhy))
            m_pCheckpointer = std::move(pCheckpointer);
    }
    return true;
}

void JournalWriter::CheckpointIfDue(bool bAfterFailure)
{
    if (!m_bOwnCheckpoints || (m_nWalPages < WAL_IDLE_PAGES && !bAfterFailure))
        return;
    if (m_nWalPages < WAL_MAX_PAGES && !bAfterFailure) {
        QMutexLocker locker(&m_mutex);
        if (!m_queue.empty() || m_bStaged.load())
            return;
    }
    if (m_pCheckpointer) {
        m_pCheckpointer->Request();
        return;
    }
    // A checkpoint that fails (a full disk, say) is tried again after the next commit.
    QString strError;
    JournalSqliteStatements::Checkpoint(JournalDatabase::Connection(m_strConnection), &m_nWalPages, strError);
}

// Called before each write, so a limit changed from another thread takes hold with the next batch
// and an unchanged one costs a comparison. SQLite keeps this limit per connection, so it has to be
// set on the writer's own.
void JournalWriter::ApplySizeLimit()
{
    const int nLimit = m_nSizeLimitPages.load();
    if (nLimit == m_nAppliedLimit || m_location.IsServer())
        return;
    QSqlQuery query(JournalDatabase::Connection(m_strConnection));
    // 0 would mean "no change" to SQLite: lift the limit with the largest value instead.
    query.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(nLimit > 0 ? nLimit : 2147483647));
    m_nAppliedLimit = nLimit;
}

void JournalWriter::Decode(const std::deque<Item>& batch, std::vector<Row>& vecRows)
{
    std::shared_ptr<const JournalNameDirectory> pNames;
    {
        QMutexLocker locker(&m_mutex);
        pNames = m_pNames;
    }
    m_pDecoder->pNamesInUse = pNames;
    bool bWantNames = false;
    vecRows.reserve(vecRows.size() + batch.size());
    for (const Item& item : batch) {
        Row row;
        if (item.nType == Item::EVENT) {
            row.entry = m_pDecoder->decoder.Decode(item.param, item.llTimeMs, *pNames, row.nAlarm);
            const uint32_t nKind = item.param.nKind;
            bWantNames = bWantNames || (row.entry.llHostId != 0 && !pNames->HasHost(row.entry.llHostId))
                || nKind == DeviceFuncLogical::EVT_TIME_OUT || nKind == DeviceFuncLogical::EVT_UPDATE_SUBSYSTEM
                || nKind == DeviceFuncLogical::EVT_CHANGE_SYSTEM_NAME || nKind == DeviceFuncLogical::EVT_ENABLE_SUBSYSTEM
                || nKind == DeviceFuncLogical::EVT_DELETE_DEVICE;
        } else if (item.nType == Item::NOTE) {
            row.entry = JournalEventDecoder::Notification(item.strText, item.llTimeMs);
        } else {
            row.bAck = true;
            row.llAlarmId = item.llAlarmId;
            row.strUser = item.strText;
            row.strComment = item.strComment;
            row.entry.llTimeMs = item.llTimeMs;
        }
        row.entry.strConsole = m_settings.strConsole;
        const bool bEscaped = m_location.IsServer() && EscapeNul(row);
        vecRows.push_back(std::move(row));
        if (bEscaped) {
            // The row is kept with its text changed: the journal says so beside it.
            Row note;
            note.entry = JournalEventDecoder::Notification(
                tr("Journal: a NUL character in this event's texts was stored as \\0"), item.llTimeMs);
            note.entry.strConsole = m_settings.strConsole;
            vecRows.push_back(std::move(note));
        }
    }
    if (bWantNames && !m_bNamesWanted.exchange(true))
        emit signalNamesWanted();
}

bool JournalWriter::WriteRows(const std::vector<Row>& vecRows, bool& bAlarmsChanged, QString& strError)
{
    bAlarmsChanged = false;
    if (!m_pStore->Begin(strError))
        return false;
    if (!WriteInTransaction(vecRows, bAlarmsChanged, strError)) {
        m_pStore->Rollback();
        return false;
    }
    // Other consoles that listen refresh at once; the others find the rows when they poll.
    return m_pStore->Commit(strError);
}

bool JournalWriter::WriteInTransaction(const std::vector<Row>& vecRows, bool& bAlarmsChanged, QString& strError)
{
    // What a row does to the alarm table, once the journal has it under llJournalId. Raised
    // alarms are gathered and inserted many to a statement; one that clears within the same
    // batch (a storm's usual case) is inserted cleared, without an update of its own.
    std::vector<JournalStore::Alarm> vecRaised;
    QHash<QPair<qint64, int>, size_t> hashOpenRaised;   // zone -> its entry in vecRaised
    auto fnAlarm = [&](const Row& row, qint64 llJournalId) {
        const JournalEntry& e = row.entry;
        const QPair<qint64, int> key(e.llHostId, e.nZone);
        if (row.nAlarm == JournalEventDecoder::ALARM_RAISED) {
            hashOpenRaised.insert(key, vecRaised.size());
            vecRaised.push_back({llJournalId, &e, 0});
            bAlarmsChanged = true;
        } else if (row.nAlarm == JournalEventDecoder::ALARM_CLEARED) {
            bAlarmsChanged = true;
            const auto it = hashOpenRaised.find(key);
            if (it == hashOpenRaised.end())
                return m_pStore->ClearAlarm(e, strError);
            vecRaised[it.value()].llClearedMs = e.llTimeMs;
            hashOpenRaised.erase(it);
        }
        return true;
    };
    auto fnFlushRaised = [&]() {
        const bool bOk = m_pStore->RaiseAlarms(vecRaised.data(), vecRaised.size(), strError);
        vecRaised.clear();
        hashOpenRaised.clear();
        return bOk;
    };
    // Rows go in their order; the ids are asked for only where a row raises an alarm.
    std::vector<const Row*> vecChunk;
    std::vector<const JournalEntry*> vecEntries;
    std::vector<qint64> vecIds;
    auto fnFlush = [&]() {
        bool bRaises = false;
        vecEntries.clear();
        for (const Row* pRow : vecChunk) {
            vecEntries.push_back(&pRow->entry);
            bRaises = bRaises || pRow->nAlarm == JournalEventDecoder::ALARM_RAISED;
        }
        if (!m_pStore->InsertEntries(vecEntries.data(), vecEntries.size(), bRaises ? &vecIds : nullptr, strError))
            return false;
        for (size_t i = 0; i < vecChunk.size(); ++i) {
            if (!fnAlarm(*vecChunk[i], bRaises ? vecIds[i] : 0))
                return false;
        }
        vecChunk.clear();
        return true;
    };

    for (const Row& row : vecRows) {
        if (!row.bAck) {
            vecChunk.push_back(&row);
            continue;
        }
        if (!fnFlush() || !fnFlushRaised())
            return false;
        std::vector<ActiveAlarm> vecAcked;
        if (!m_pStore->Acknowledge(row.llAlarmId, row.entry.llTimeMs, row.strUser, row.strComment, vecAcked, strError))
            return false;
        std::vector<JournalEntry> vecAcks;
        for (const ActiveAlarm& acked : vecAcked) {
            JournalEntry alarm;
            alarm.llHostId = acked.llHostId;
            alarm.strHostName = acked.strHostName;
            alarm.nSubSystem = acked.nSubSystem;
            alarm.strSubSystemName = acked.strSubSystemName;
            alarm.nZone = acked.nZone;
            alarm.strZoneName = acked.strZoneName;
            alarm.strConsole = m_settings.strConsole;
            vecAcks.push_back(JournalEventDecoder::Acknowledgement(alarm, row.strUser, row.strComment, row.entry.llTimeMs));
        }
        vecEntries.clear();
        for (const JournalEntry& ack : vecAcks)
            vecEntries.push_back(&ack);
        if (!m_pStore->InsertEntries(vecEntries.data(), vecEntries.size(), nullptr, strError))
            return false;
        bAlarmsChanged = bAlarmsChanged || !vecAcks.empty();
    }
    return fnFlush() && fnFlushRaised();
}

bool JournalWriter::PruneStep(bool& bMore, QString& strError)
{
    bMore = false;
    QSqlDatabase db = JournalDatabase::Connection(m_strConnection);
    QSqlQuery query(db);
    qint64 llCutoffId = 0;   // rows with a smaller id go
    if (m_settings.llRetentionRows > 0) {
        if (!query.exec(QStringLiteral("SELECT MIN(id), MAX(id) FROM journal")) || !query.next())
            return Fail(query, strError);
        const qint64 llMin = query.value(0).toLongLong();
        const qint64 llMax = query.value(1).toLongLong();
        query.finish();
        // Ids only grow, so the span is an upper bound of the count: count only when it may be over.
        if (llMax - llMin + 1 > m_settings.llRetentionRows) {
            query.prepare(QStringLiteral("SELECT id FROM journal ORDER BY id DESC LIMIT 1 OFFSET ?"));
            query.addBindValue(m_settings.llRetentionRows - 1);
            if (!query.exec())
                return Fail(query, strError);
            if (query.next())
                llCutoffId = query.value(0).toLongLong();
            query.finish();
        }
    }
    const qint64 llNowMs = m_settings.fnWallClockMs ? m_settings.fnWallClockMs() : QDateTime::currentMSecsSinceEpoch();
    qint64 llCutoffMs = m_settings.nRetentionDays > 0 ? llNowMs - static_cast<qint64>(m_settings.nRetentionDays) * 86400000LL : 0;
    if (llCutoffMs > 0) {
        // A clock behind the data (set back, or rows of a clock that ran ahead) would make the
        // newest rows look old: nothing goes by age until the clock has caught up.
        if (!query.exec(QStringLiteral("SELECT MAX(time_utc) FROM journal")) || !query.next())
            return Fail(query, strError);
        const qint64 llNewestMs = query.value(0).toLongLong();
        query.finish();
        if (llNewestMs > llNowMs + CLOCK_BEHIND_DATA_MS)
            llCutoffMs = 0;
    }
    if (!BeginWrite(db, strError))
        return false;
    int nDeleted = 0;
    if (llCutoffId > 0) {
        query.prepare(QStringLiteral(
            "DELETE FROM journal WHERE id IN (SELECT id FROM journal WHERE id < ?" KEEP_OPEN_ALARM_ROWS " ORDER BY id LIMIT ?)"));
        query.addBindValue(llCutoffId);
        query.addBindValue(m_settings.nPruneStep);
        if (!query.exec()) {
            Fail(query, strError);
            query.clear();
            db.rollback();
            return false;
        }
        nDeleted += query.numRowsAffected();
    }
    if (llCutoffMs > 0) {
        query.prepare(QStringLiteral(
            "DELETE FROM journal WHERE id IN (SELECT id FROM journal WHERE time_utc < ?" KEEP_OPEN_ALARM_ROWS
            " ORDER BY time_utc LIMIT ?)"));
        query.addBindValue(llCutoffMs);
        query.addBindValue(m_settings.nPruneStep);
        bool bOk = query.exec();
        if (bOk) {
            nDeleted += query.numRowsAffected();
            // Alarms cleared and acknowledged before the cut-off are history that has aged out as well.
            query.prepare(QStringLiteral("DELETE FROM alarm WHERE cleared_utc IS NOT NULL AND cleared_utc < ?"
                                         " AND NOT (" AH_JOURNAL_ALARM_PENDING ")"));
            query.addBindValue(llCutoffMs);
            bOk = query.exec();
        }
        if (!bOk) {
            Fail(query, strError);
            query.clear();
            db.rollback();
            return false;
        }
    }
    query.clear();
    if (!db.commit()) {
        strError = db.lastError().text();
        db.rollback();
        return false;
    }
    bMore = nDeleted >= m_settings.nPruneStep;
    return true;
}

void JournalWriter::Run()
{
    {
        QString strError;
        const bool bOpened = OpenConnection(strError);
        QMutexLocker locker(&m_mutex);
        m_bOpened = bOpened;
        m_strOpenError = strError;
        m_bOpenDone = true;
        m_written.wakeAll();
        if (!bOpened)
            return;
    }

    std::vector<Row> vecPending;     // decoded, not yet written
    QDeadlineTimer pruneDue(qMin(m_settings.nPruneIntervalMs, 2000));
    bool bPruneMore = false;
    int nStopTries = 0;
    QString strLastError;
    QElapsedTimer failingSince;   // since the first failure of the batch that waits
    for (;;) {
        std::deque<Item> batch;
        bool bStop = false;
        {
            QMutexLocker locker(&m_mutex);
            // Waits for more, unless notes were staged since the stage was last looked at.
            auto fnWait = [&](QDeadlineTimer deadline) {
                m_bWriterWaiting.store(true);
                if (!m_bStaged.load())
                    m_wake.wait(&m_mutex, deadline);
                m_bWriterWaiting.store(false);
                TakeStaged(true);
            };
            TakeStaged(true);
            if (vecPending.empty()) {
                while (m_queue.empty() && !m_bStop && !bPruneMore && !pruneDue.hasExpired())
                    fnWait(pruneDue);
                if (!m_queue.empty() && !m_bStop) {
                    // Let the batch gather, but never past the span of one batch.
                    const qint64 llFirst = m_queue.front().llMonoMs;
                    const int nWait = qBound(0, m_settings.nBatchWaitMs, static_cast<int>(BATCH_SPAN_MS) - 10);
                    QDeadlineTimer gather(qMax<qint64>(0, llFirst + nWait - m_clock.elapsed()));
                    while (!m_bStop && m_queue.size() < MAX_BATCH_ITEMS && !gather.hasExpired())
                        fnWait(gather);
                }
                if (!m_queue.empty()) {
                    const qint64 llFirst = m_queue.front().llMonoMs;
                    while (!m_queue.empty() && batch.size() < MAX_BATCH_ITEMS
                           && m_queue.front().llMonoMs - llFirst < BATCH_SPAN_MS) {
                        batch.push_back(std::move(m_queue.front()));
                        m_queue.pop_front();
                    }
                }
            }
            bStop = m_bStop;
        }
        if (!batch.empty())
            Decode(batch, vecPending);

        if (!vecPending.empty()) {
            ApplySizeLimit();
            bool bAlarmsChanged = false;
            QString strError;
            if (WriteRows(vecPending, bAlarmsChanged, strError)) {
                const qint64 llLast = vecPending.back().entry.llTimeMs;
                const qint64 llCount = static_cast<qint64>(vecPending.size());
                qint64 llEvents = 0;
                for (const auto& pending : vecPending)
                    llEvents += pending.entry.nEvent >= 0 ? 1 : 0;
                vecPending.clear();
                {
                    QMutexLocker locker(&m_mutex);
                    m_llLastCommittedMs.store(llLast);
                    m_llCommitted.fetch_add(llCount);
                    m_llCommittedEvents.fetch_add(llEvents);
                    m_written.wakeAll();
                }
                const bool bRecovered = failingSince.isValid();
                failingSince.invalidate();
                if (m_bFailing.exchange(false))
                    emit signalWriteRecovered();
                nStopTries = 0;
                emit signalCommitted(llLast, bAlarmsChanged);
                CheckpointIfDue(bRecovered);
            } else {
                if (!failingSince.isValid())
                    failingSince.start();
                // A lock held by another console is tried again quietly, within the busy time-out.
                const bool bQuiet = IsBusy(strError) && failingSince.elapsed() < QUIET_BUSY_MS;
                if (!bQuiet && (!m_bFailing.exchange(true) || strError != strLastError))
                    emit signalWriteFailed(QStringLiteral("%1: journal cannot be written, %2 events wait and are tried again: %3")
                                               .arg(m_location.DisplayName()).arg(vecPending.size()).arg(strError));
                strLastError = strError;
                // A server connection that broke is opened anew for the next try.
                if (m_location.IsServer()) {
                    JournalDatabase::Connection(m_strConnection).close();
                    m_pStore->Reset();
                }
                if (bStop && ++nStopTries >= STOP_TRIES)
                    break;
                QMutexLocker locker(&m_mutex);
                QDeadlineTimer retry(m_settings.nRetryMs);
                while (!retry.hasExpired() && !(m_bStop && !bStop))
                    m_wake.wait(&m_mutex, retry);
            }
            continue;
        }
        if (bStop) {
            QMutexLocker locker(&m_mutex);
            TakeStaged(true);
            if (m_queue.empty())
                break;
            continue;
        }
        if (bPruneMore || pruneDue.hasExpired()) {
            QString strError;
            if (!PruneStep(bPruneMore, strError))
                bPruneMore = false;   // tried again next round; writing goes first
            if (!bPruneMore)
                pruneDue.setRemainingTime(m_settings.nPruneIntervalMs);
        }
    }

    qint64 llLost = static_cast<qint64>(vecPending.size());
    {
        QMutexLocker locker(&m_mutex);
        TakeStaged(true);
        llLost += static_cast<qint64>(m_queue.size());
        m_queue.clear();
        m_written.wakeAll();
    }
    m_llLost.store(llLost);
    if (llLost > 0)
        std::fprintf(stderr, "alarmhost-client: %s: journal could not be written at exit, %lld events are lost: %s\n",
                     qPrintable(m_location.DisplayName()), static_cast<long long>(llLost), qPrintable(strLastError));
    // Closed before the writer's connection, whose closing then copies the rest of the log.
    m_pCheckpointer.reset();
    m_pStore.reset();
    JournalDatabase::Close(m_strConnection);
}

} // namespace AlarmHostClient
