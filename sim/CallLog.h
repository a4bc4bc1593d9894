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

    // On by default; off, Add costs one atomic load.
    void SetEnabled(bool bEnabled);
    bool IsEnabled() const { return m_bEnabled.load(std::memory_order_relaxed); }
    void Add(const QString& strOp, const QStringList& listArgs);

private:
    mutable std::mutex m_mutex;
    QList<Call> m_listCalls;
    std::atomic<bool> m_bEnabled{true};
};

} // namespace AlarmSim
