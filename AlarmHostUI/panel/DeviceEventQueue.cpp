#include "panel/DeviceEventQueue.h"
#include <algorithm>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace AlarmHostUI {

DeviceEventQueue::DeviceEventQueue(Apply fnApply, QObject* pParent)
    : QObject(pParent)
    , m_fnApply(std::move(fnApply))
    , m_bDrainPosted(false)
    , m_nArrived(0)
    , m_nPendingNext(0)
    , m_pDrainTimer(new QTimer(this))
    , m_nWindowStart(0)
    , m_bStorm(false)
{
    {
        // A service thread's first Push takes this lock: what the constructor set up reaches
        // it through the lock, as race checkers see it too.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_vecIncoming.reserve(256);
        m_bDrainPosted = false;
    }
    m_pDrainTimer->setSingleShot(true);
    m_pDrainTimer->setTimerType(Qt::PreciseTimer);
    connect(m_pDrainTimer, &QTimer::timeout, this, &DeviceEventQueue::OnDrain);
}

DeviceEventQueue::~DeviceEventQueue() = default;

void DeviceEventQueue::Push(const Param& param)
{
    const bool bHere = QThread::currentThread() == thread();
    // Copied before the lock, which is then held for a move: several service threads append
    // at once in a storm, and one that has to sleep on the lock costs the GUI thread a wake.
    Param copy(param);
    bool bPost = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_vecIncoming.push_back(std::move(copy));
        ++m_nArrived;
        bPost = !bHere && !m_bDrainPosted;
        m_bDrainPosted = m_bDrainPosted || bPost;
    }
    // Posted outside the lock (posting wakes the GUI thread's loop, a system call); the flag
    // set under it keeps any other thread from posting a second drain meanwhile.
    if (bPost)
        QMetaObject::invokeMethod(this, "OnDrain", Qt::QueuedConnection);
    if (bHere)
        OnDrain();
}

void DeviceEventQueue::OnDrain()
{
    // A handler may run a nested event loop, whose drain then goes on with this same batch:
    // the events keep their order either way. A batch ends before the next is taken, so that
    // painting gets its turn under steady traffic.
    QElapsedTimer timerTurn;
    timerTurn.start();
    QPointer<DeviceEventQueue> guard(this);
    for (;;) {
        if (m_nPendingNext >= m_vecPending.size()) {
            m_vecPending.clear();
            m_nPendingNext = 0;
            std::lock_guard<std::mutex> lock(m_mutex);
            m_vecPending.swap(m_vecIncoming);
        }
        while (m_nPendingNext < m_vecPending.size()) {
            // Taken out of the batch: a nested drain may clear it meanwhile.
            const Param param = std::move(m_vecPending[m_nPendingNext++]);
            m_fnApply(param);
            if (!guard)
                return;
        }
        // In a storm, what came meanwhile is taken in the same turn for up to a frame's time:
        // a GUI thread that keeps up would otherwise paint after every small batch, hundreds
        // of times a second.
        if (!m_bStorm || timerTurn.elapsed() >= STORM_TURN_MS)
            break;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_vecIncoming.empty())
            break;
    }
    if (!m_timerWindow.isValid())
        m_timerWindow.start();
    const qint64 llWindow = m_timerWindow.elapsed();
    bool bMore = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The rate is the devices' (events arrived), not the drains': a GUI thread that was
        // busy a while finds many waiting under light traffic too.
        if (llWindow >= STORM_WINDOW_MS) {
            m_bStorm = m_nArrived - m_nWindowStart >= static_cast<size_t>(llWindow * STORM_EVENTS_PER_MS);
            m_nWindowStart = m_nArrived;
            m_timerWindow.start();
        }
        bMore = !m_vecIncoming.empty();
        // While paced, a drain is due: no service thread posts one.
        m_bDrainPosted = bMore || m_bStorm;
    }
    // Behind the stream, the next batch is taken at once (after what waits to be painted);
    // caught up with a storm, after the pause.
    if (bMore)
        QMetaObject::invokeMethod(this, "OnDrain", Qt::QueuedConnection);
    else if (m_bStorm && !m_pDrainTimer->isActive())
        m_pDrainTimer->start(STORM_PACE_MS);
}

size_t DeviceEventQueue::PendingCount()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_vecIncoming.size() + (m_vecPending.size() - std::min(m_nPendingNext, m_vecPending.size()));
}

} // namespace AlarmHostUI
