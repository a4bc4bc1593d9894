#pragma once
// The attached observers. Delivery works on a snapshot of the list and never holds a lock while
// calling Notify, so an observer may attach or detach from any thread, even from inside a Notify
// that runs on the caller's thread. Once Detach returns, no other thread is in that observer's
// Notify and none will enter it again.
#include <atomic>
#include <memory>
#include <shared_mutex>
#include <vector>
#include "host/DeviceFuncLogical.h"

namespace AlarmSim {

class SimObserverList
{
public:
    typedef DeviceFuncLogical::IAlarmHostObserver Observer;

    SimObserverList();

    int Attach(Observer* pObserver);      // attaching twice keeps one entry
    int Detach(Observer* pObserver);      // not attached: does nothing
    void Deliver(const Observer::Param& param);
    int Count() const;

private:
    struct Entry
    {
        explicit Entry(Observer* p) : pObserver(p) {}
        // Calls in flight, counted in a slot of the calling thread's: a storm's service threads
        // all writing one counter, twice per observer and event, made the cache line travel
        // between them and slowed every delivery with each observer attached.
        static constexpr int SLOTS = 16;
        struct alignas(64) Slot
        {
            std::atomic<int> n{0};
        };
        int InFlight() const;

        Observer* pObserver;
        std::atomic<bool> bRemoved{false};
        Slot arrInFlight[SLOTS];
    };
    typedef std::vector<std::shared_ptr<Entry>> List;

    mutable std::shared_mutex m_mutex;
    std::shared_ptr<const List> m_spList;
};

} // namespace AlarmSim
