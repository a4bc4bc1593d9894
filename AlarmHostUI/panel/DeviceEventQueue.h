#pragma once
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>
#include <QElapsedTimer>
#include <QObject>
#include "link/IAlarmHostObserver.h"

class QTimer;

namespace AlarmHostUI {

// Device events on their way from the service's threads to the GUI thread. Push appends under
// the lock and posts one drain while none is pending, so that a storm wakes the GUI thread once
// per batch; the drain applies the events in their order on the queue's own thread.
class DeviceEventQueue : public QObject
{
    Q_OBJECT
public:
    using Param = DeviceFuncLogical::IAlarmHostObserver::Param;
    using Apply = std::function<void(const Param&)>;

    // A storm: at least this many events a millisecond, measured over windows of this length.
    static const int STORM_WINDOW_MS = 4;
    static const int STORM_EVENTS_PER_MS = 250;
    // Caught up with a storm, the next batch is taken after this pause.
    static const int STORM_PACE_MS = 32;
    // A storm's drain takes new batches for this long.
    static const int STORM_TURN_MS = 16;

    // fnApply runs on the queue's thread for each event. The queue lives on the thread of
    // pParent (the GUI thread).
    explicit DeviceEventQueue(Apply fnApply, QObject* pParent = nullptr);
    ~DeviceEventQueue() override;

    // Any thread: queues a copy. On the queue's own thread the event is applied at once, after
    // those queued before it, as a signal with the automatic connection would have been.
    void Push(const Param& param);
    // Events pushed and not applied yet (a storm's last ones wait at most a pause).
    size_t PendingCount();

private slots:
    void OnDrain();

private:
    Apply m_fnApply;
    std::mutex m_mutex;
    std::vector<Param> m_vecIncoming;   // under m_mutex
    bool m_bDrainPosted;                // under m_mutex
    size_t m_nArrived;                  // under m_mutex: events queued since the start
    std::vector<Param> m_vecPending;    // queue's thread: the batch being applied
    size_t m_nPendingNext;
    // A storm is drained at a pace: a drain that has caught up with a heavy stream takes the
    // next batch after a short pause instead of sleeping until the next event, so that the
    // batches grow and the GUI thread wakes once per pause, not once per few events. A light
    // stream (a site's steady traffic) is applied as it comes.
    QTimer* m_pDrainTimer;
    QElapsedTimer m_timerWindow;   // the stream's rate is measured over windows
    size_t m_nWindowStart;         // m_nArrived when the window began
    bool m_bStorm;
};

} // namespace AlarmHostUI
