#pragma once
// What the page sent to the simulated services, in order, for tests to read.
#include <atomic>
#include <mutex>
#include <QList>
#include <QString>
#include <QStringList>

namespace AlarmSim {

class CallLog
{
public:
    struct Call
    {
        QString strOp;           // the operation, e.g. "SetStatus"
        QStringList listArgs;    // its arguments as texts, e.g. {"1052$3$0$7", "2", "3", "0", "0"}
    };

    QList<Call> Calls() const;
    QList<Call> Calls(const QString& strOp) const;
    int Count(const QString& strOp) const;
    void Clear();

    // The log keeps the last calls only, so that a long run does not grow without bound.
    static const int DEFAULT_CAPACITY = 100000;
    void SetCapacity(int nCalls);
    int Capacity() const;

    // On by default; off, Add costs one atomic load.
    void SetEnabled(bool bEnabled);
    bool IsEnabled() const { return m_bEnabled.load(std::memory_order_relaxed); }
    void Add(const QString& strOp, const QStringList& listArgs);

private:
    mutable std::mutex m_mutex;
    QList<Call> m_listCalls;
    int m_nCapacity = DEFAULT_CAPACITY;
    std::atomic<bool> m_bEnabled{true};
};

} // namespace AlarmSim
