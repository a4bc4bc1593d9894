#pragma once
// The service's own thread: runs posted work in order of due time, then of posting.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace AlarmSim {

class SimEventThread
{
public:
    SimEventThread();
    // Stops and joins; work not yet due is dropped.
    ~SimEventThread();

    void Post(std::function<void()> fnWork, int nDelayMs);
    bool WaitForIdle(int nTimeoutMs);
    void Stop();
    bool IsCurrentThread() const;

private:
    typedef std::chrono::steady_clock Clock;
    typedef std::pair<Clock::time_point, uint64_t> Key;

    void Run();

    std::mutex m_mutex;
    std::condition_variable m_cvWork;
    std::condition_variable m_cvIdle;
    std::map<Key, std::function<void()>> m_mapWork;
    uint64_t m_ullSeq = 0;
    bool m_bStop = false;
    bool m_bBusy = false;
    std::thread m_thread;
};

} // namespace AlarmSim
