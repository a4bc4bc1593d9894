/*
 * Runs posted functions one at a time on a thread of its own. Post files work in a map sorted by
 * due time and wakes Run, which takes the first entry once due and calls it with the mutex free,
 * so work may itself post or stop.
 */
#include "SimEventThread.h"

namespace AlarmSim {

SimEventThread::SimEventThread()
    : m_thread(&SimEventThread::Run, this)
{
}

SimEventThread::~SimEventThread()
{
    Stop();
}

void SimEventThread::Post(std::function<void()> fnWork, int nDelayMs)
{
    // A negative delay counts as none.
    const Clock::time_point due = Clock::now() + std::chrono::milliseconds(nDelayMs > 0 ? nDelayMs : 0);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_bStop)
            return;
        // The sequence number keeps equal due times apart, so neither entry is lost and the
        // earlier post runs first.
        m_mapWork.emplace(Key(due, m_ullSeq++), std::move(fnWork));
    }
    m_cvWork.notify_one();
}

bool SimEventThread::WaitForIdle(int nTimeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The map is empty while the last function still runs, hence the busy flag; a stop also ends
    // the wait with true.
    return m_cvIdle.wait_for(lock, std::chrono::milliseconds(nTimeoutMs),
                             [this] { return m_bStop || (m_mapWork.empty() && !m_bBusy); });
}

void SimEventThread::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStop = true;
        m_mapWork.clear();
    }
    m_cvWork.notify_all();
    m_cvIdle.notify_all();
    // A thread cannot join itself, so a stop from posted work only sets the flag.
    if (m_thread.joinable() && std::this_thread::get_id() != m_thread.get_id())
        m_thread.join();
}

bool SimEventThread::IsCurrentThread() const
{
    return std::this_thread::get_id() == m_thread.get_id();
}

void SimEventThread::Run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        if (m_bStop)
            return;
        if (m_mapWork.empty()) {
            m_cvIdle.notify_all();
            m_cvWork.wait(lock);
            continue;
        }
        auto it = m_mapWork.begin();
        const Clock::time_point due = it->first.first;   // a copy: the entry may go while we wait
        if (due > Clock::now()) {
            // A newer post may be due sooner: wake on every post as well.
            m_cvWork.wait_until(lock, due);
            continue;
        }
        std::function<void()> fnWork = std::move(it->second);
        m_mapWork.erase(it);
        m_bBusy = true;
        lock.unlock();
        fnWork();
        lock.lock();
        m_bBusy = false;
    }
}

} // namespace AlarmSim
