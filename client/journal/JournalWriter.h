#pragma once
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>
#include <QElapsedTimer>
#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>
#include "JournalEntry.h"
#include "JournalLocation.h"
#include "link/IAlarmHostObserver.h"

namespace AlarmHostClient {

class JournalCheckpointer;
class JournalNameDirectory;
class JournalStore;

// The journal's one writer, on a thread of its own so that the GUI never waits for the disk (a
// worker on that thread runs the loop; this object stays where it was made, and its signals
// reach receivers there queued).
// What is queued is written in batched transactions, each holding at most BATCH_SPAN_MS of
// events; a batch that cannot be written stays and is tried again, it is never dropped. Between
// batches it prunes the rows past the retention limits, a few at a time.
class JournalWriter : public QObject
{
    Q_OBJECT
public:
    enum { BATCH_SPAN_MS = 100 };

    struct Settings
    {
        QString strConsole;                 // who writes: this console
        int nRetentionDays = 90;            // 0: no limit by age
        qint64 llRetentionRows = 5000000;   // 0: no limit by count
        int nPruneIntervalMs = 60000;       // between pruning rounds
        int nPruneStep = 2000;              // rows deleted in one step
        int nBatchWaitMs = 40;              // how long a batch gathers after its first event
        int nRetryMs = 1000;                // wait before writing a failed batch again
        // The wall clock that retention measures age by (empty: the system's); a seam for tests
        // of clocks stepped back and ahead. Batching never looks at it.
        std::function<qint64()> fnWallClockMs;
    };

    JournalWriter(const JournalLocation& location, const Settings& settings, QObject* pParent = nullptr);
    ~JournalWriter() override;

    // Starts the thread and waits until it has opened the journal. False with the message.
    bool Begin(QString& strError);
    // Writes what is queued, then ends the thread. Whatever could not be written is reported on
    // stderr with its count.
    void Stop();

    // From any thread; only copies and queues.
    void EnqueueEvent(const DeviceFuncLogical::IAlarmHostObserver::Param& param, qint64 llTimeMs);
    void EnqueueNotification(const QString& strText, qint64 llTimeMs);
    // Acknowledges the alarm of that id, or every open unacknowledged one for 0, in the name of
    // strOperator with an optional comment. An alarm that another console acknowledged first
    // keeps that acknowledgement, and nothing is recorded for this one.
    void EnqueueAcknowledge(qint64 llAlarmId, const QString& strOperator, const QString& strComment, qint64 llTimeMs);

    void SetNames(const std::shared_ptr<const JournalNameDirectory>& pNames);

    qint64 EnqueuedCount() const { return m_llEnqueued.load(); }
    qint64 CommittedCount() const { return m_llCommitted.load(); }
    // Of those, the rows that a device event brought (not the pages' notifications).
    qint64 CommittedEventCount() const { return m_llCommittedEvents.load(); }
    // Receive time of the newest event written.
    qint64 LastCommittedEventMs() const { return m_llLastCommittedMs.load(); }
    bool IsFailing() const { return m_bFailing.load(); }
    // Events that could not be written when the writer stopped (0 after an orderly close).
    qint64 LostCount() const { return m_llLost.load(); }
    // Waits until everything queued before the call is written (or the time is up).
    bool WaitWritten(int nTimeoutMs);
    // A file size limit in pages, as a full disk would set it (0: none). Taken before the next write.
    void SetSizeLimitPages(int nPages) { m_nSizeLimitPages.store(nPages); }

signals:
    void signalCommitted(qint64 llLastEventMs, bool bAlarmsChanged);
    void signalWriteFailed(const QString& strMessage);
    void signalWriteRecovered();
    // The writer saw a host or subsystem it has no names for, or a change of them.
    void signalNamesWanted();

private:
    // The writer thread's loop, from opening the journal to closing it.
    void Run();

    struct Item
    {
        enum Type_e { EVENT, NOTE, ACK } nType = EVENT;
        qint64 llTimeMs = 0;     // wall clock, as recorded
        qint64 llMonoMs = 0;     // monotonic, for batching: a wall clock stepped back stalls nothing
        DeviceFuncLogical::IAlarmHostObserver::Param param;
        QString strText;         // the notification's text, or the operator who acknowledges
        QString strComment;      // an acknowledgement's comment
        qint64 llAlarmId = 0;
    };
    struct Row;

    void Push(Item&& item);
    bool OpenConnection(QString& strError);
    void Decode(const std::deque<Item>& batch, std::vector<Row>& vecRows);
    static bool EscapeNul(Row& row);
    // One transaction of the store, rolled back on any fault.
    bool WriteRows(const std::vector<Row>& vecRows, bool& bAlarmsChanged, QString& strError);
    bool WriteInTransaction(const std::vector<Row>& vecRows, bool& bAlarmsChanged, QString& strError);
    bool PruneStep(bool& bMore, QString& strError);
    void ApplySizeLimit();
    // bAfterFailure: the first commit after writes failed (a full disk, say): the log is copied
    // now, whatever its size, so that it starts over in the space it has instead of growing.
    void CheckpointIfDue(bool bAfterFailure = false);

    const JournalLocation m_location;
    const Settings m_settings;
    const QString m_strConnection;
    QThread m_thread;
    QElapsedTimer m_clock;       // the monotonic clock of llMonoMs

    mutable QMutex m_mutex;
    QWaitCondition m_wake;
    QWaitCondition m_written;
    std::deque<Item> m_queue;
    // The pages' notifications come on the GUI thread, thousands a second in an alarm storm,
    // while the service threads push events: they wait here, under a lock of their own, so that
    // the GUI thread never waits for the queue's. Moved to the queue by the next push or batch.
    std::mutex m_mutexStaged;
    std::vector<Item> m_vecStaged;            // under m_mutexStaged
    std::atomic<bool> m_bStaged{false};       // m_vecStaged may hold notes
    std::atomic<bool> m_bWriterWaiting{false};
    void TakeStaged(bool bBlocking);          // caller holds m_mutex
    bool m_bStop = false;
    bool m_bOpened = false;
    bool m_bOpenDone = false;
    QString m_strOpenError;
    std::shared_ptr<const JournalNameDirectory> m_pNames;

    std::atomic<qint64> m_llEnqueued{0};
    std::atomic<qint64> m_llCommitted{0};
    std::atomic<qint64> m_llCommittedEvents{0};
    std::atomic<qint64> m_llLastCommittedMs{0};
    std::atomic<bool> m_bFailing{false};
    std::atomic<qint64> m_llLost{0};
    std::atomic<bool> m_bNamesWanted{false};
    std::atomic<int> m_nSizeLimitPages{0};
    int m_nAppliedLimit = 0;
    // A local journal's checkpoints are the writer's own, after the backlog (writer thread only),
    // run by the checkpointer where it could connect.
    bool m_bOwnCheckpoints = false;
    int m_nWalPages = 0;
    std::unique_ptr<JournalCheckpointer> m_pCheckpointer;
    std::unique_ptr<JournalStore> m_pStore;      // writer thread only

    struct DecoderHolder;
    std::unique_ptr<DecoderHolder> m_pDecoder;   // used on the writer thread only
};

} // namespace AlarmHostClient
