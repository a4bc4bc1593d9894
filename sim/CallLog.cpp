/*
 * Records calls in a bounded list, oldest first, and hands out copies, so readers need no lock of
 * their own. One mutex guards the list and its capacity, while the enabled flag is atomic and is
 * tested before locking.
 */
#include "CallLog.h"

namespace AlarmSim {

QList<CallLog::Call> CallLog::Calls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_listCalls;
}

QList<CallLog::Call> CallLog::Calls(const QString& strOp) const
{
    QList<Call> listCalls;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Call& call : m_listCalls) {
        if (call.strOp == strOp)
            listCalls.append(call);
    }
    return listCalls;
}

int CallLog::Count(const QString& strOp) const
{
    int nCount = 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Call& call : m_listCalls) {
        if (call.strOp == strOp)
            ++nCount;
    }
    return nCount;
}

void CallLog::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_listCalls.clear();
}

void CallLog::SetEnabled(bool bEnabled)
{
    // An Add that has already passed its check may still append after this returns.
    m_bEnabled.store(bEnabled, std::memory_order_relaxed);
}

void CallLog::Add(const QString& strOp, const QStringList& listArgs)
{
    if (!IsEnabled())
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_listCalls.append(Call{strOp, listArgs});
    while (m_listCalls.size() > m_nCapacity)
        m_listCalls.removeFirst();
}

void CallLog::SetCapacity(int nCalls)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Zero or a negative value becomes 1, so the newest call is still kept. Trimming is immediate:
    // with 5 calls held, a capacity of 2 drops the 3 oldest.
    m_nCapacity = nCalls > 0 ? nCalls : 1;
    while (m_listCalls.size() > m_nCapacity)
        m_listCalls.removeFirst();
}

int CallLog::Capacity() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nCapacity;
}

} // namespace AlarmSim
