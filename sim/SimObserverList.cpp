#include "SimObserverList.h"
#include <algorithm>
#include <mutex>
#include <thread>

// The in-flight counts order a finished Notify before the detach that waited for it. Race
// checkers that do not follow atomics (Helgrind) are told so; elsewhere these are nothing.
#ifndef ANNOTATE_HAPPENS_BEFORE
#define ANNOTATE_HAPPENS_BEFORE(addr) ((void)(addr))
#define ANNOTATE_HAPPENS_AFTER(addr) ((void)(addr))
#endif

namespace AlarmSim {

namespace {
// The entries whose Notify runs on this thread, innermost last: a detach from inside a Notify
// must not wait for its own caller.
thread_local std::vector<const void*> t_vecCalling;

std::atomic<int> s_nThreads{0};
// Numbers the delivering threads for their in-flight slots; threads beyond the slots share
// them (correct, only slower).
thread_local const int t_nThreadNo = s_nThreads.fetch_add(1);
}

int SimObserverList::Entry::InFlight() const
{
    int nSum = 0;
    for (const Slot& slot : arrInFlight)
        nSum += slot.n.load();
    return nSum;
}

SimObserverList::SimObserverList()
    : m_spList(std::make_shared<const List>())
{
}

int SimObserverList::Attach(Observer* pObserver)
{
    if (!pObserver)
        return -1;
    std::unique_lock<std::shared_mutex> lock(m_mutex);
    for (const std::shared_ptr<Entry>& spEntry : *m_spList) {
        if (spEntry->pObserver == pObserver)
            return 0;
    }
    auto spList = std::make_shared<List>(*m_spList);
    spList->push_back(std::make_shared<Entry>(pObserver));
    m_spList = spList;
    return 0;
}

int SimObserverList::Detach(Observer* pObserver)
{
    std::shared_ptr<Entry> spGone;
    {
        std::unique_lock<std::shared_mutex> lock(m_mutex);
        auto spList = std::make_shared<List>();
        spList->reserve(m_spList->size());
        for (const std::shared_ptr<Entry>& spEntry : *m_spList) {
            if (spEntry->pObserver == pObserver)
                spGone = spEntry;
            else
                spList->push_back(spEntry);
        }
        if (!spGone)
            return 0;
        spGone->bRemoved.store(true);
        m_spList = spList;
    }
    // Deliveries that saw the entry before it was marked finish their call; later ones skip it.
    const int nOwn = static_cast<int>(std::count(t_vecCalling.begin(), t_vecCalling.end(), spGone.get()));
    // A delivery counts itself before it looks at the mark: one that saw the entry unmarked is
    // in the sum read after the mark was set.
    while (spGone->InFlight() > nOwn)
        std::this_thread::yield();
    ANNOTATE_HAPPENS_AFTER(spGone.get());
    return 0;
}

void SimObserverList::Deliver(const Observer::Param& param)
{
    std::shared_ptr<const List> spList;
    {
        std::shared_lock<std::shared_mutex> lock(m_mutex);
        spList = m_spList;
    }
    for (const std::shared_ptr<Entry>& spEntry : *spList) {
        Entry* pEntry = spEntry.get();
        std::atomic<int>& nInFlight = pEntry->arrInFlight[t_nThreadNo % Entry::SLOTS].n;
        nInFlight.fetch_add(1);
        if (!pEntry->bRemoved.load()) {
            t_vecCalling.push_back(pEntry);
            pEntry->pObserver->Notify(param);
            t_vecCalling.pop_back();
        }
        ANNOTATE_HAPPENS_BEFORE(pEntry);
        nInFlight.fetch_sub(1);
    }
}

int SimObserverList::Count() const
{
    std::shared_lock<std::shared_mutex> lock(m_mutex);
    return static_cast<int>(m_spList->size());
}

} // namespace AlarmSim
