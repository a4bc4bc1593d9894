#include "LmGUI/LmMessageNotify.h"
#include <atomic>
#include <limits>
#include <QMutexLocker>

namespace LmGUI {

namespace {

// The local time of now. The zone's offset is looked up at most once a second: the C library
// reads the zone file again for every local time, which a storm of alarms would pay thousands
// of times a second.
QDateTime LocalNow()
{
    static std::atomic<qint64> s_llCheckedSecond{-1};
    static std::atomic<int> s_nOffset{0};
    const qint64 llMs = QDateTime::currentMSecsSinceEpoch();
    const qint64 llSecond = llMs >= 0 ? llMs / 1000 : (llMs - 999) / 1000;
    if (s_llCheckedSecond.load(std::memory_order_acquire) != llSecond) {
        s_nOffset.store(QDateTime::fromMSecsSinceEpoch(llMs, Qt::UTC).toLocalTime().offsetFromUtc(),
                        std::memory_order_relaxed);
        s_llCheckedSecond.store(llSecond, std::memory_order_release);
    }
    // A storm posts many notifications within one millisecond: they share its time.
    thread_local qint64 t_llLastMs = std::numeric_limits<qint64>::min();
    thread_local int t_nLastOffset = 0;
    thread_local QDateTime t_last;
    const int nOffset = s_nOffset.load(std::memory_order_relaxed);
    if (llMs != t_llLastMs || nOffset != t_nLastOffset || !t_last.isValid()) {
        t_last = QDateTime::fromMSecsSinceEpoch(llMs, Qt::OffsetFromUTC, nOffset);
        t_llLastMs = llMs;
        t_nLastOffset = nOffset;
    }
    return t_last;
}

} // namespace

void LmMessageNotify::AddTextNotification(const QString& strText)
{
    const QDateTime now = LocalNow();
    {
        QMutexLocker locker(&m_mutex);
        // The newest are kept: alarm storms post hundreds of thousands, and a list that grows
        // without end slows every page that posts. Listeners are told of every one.
        if (m_listNotifications.size() >= static_cast<size_t>(MAX_KEPT))
            m_listNotifications.pop_front();
        m_listNotifications.push_back(Notification{now, strText});
    }
    emit signalNotificationAdded(strText, now);
}

QList<LmMessageNotify::Notification> LmMessageNotify::Notifications() const
{
    QMutexLocker locker(&m_mutex);
    return QList<Notification>(m_listNotifications.begin(), m_listNotifications.end());
}

QStringList LmMessageNotify::Texts() const
{
    QMutexLocker locker(&m_mutex);
    QStringList list;
    for (const Notification& n : m_listNotifications)
        list.append(n.strText);
    return list;
}

int LmMessageNotify::Count() const
{
    QMutexLocker locker(&m_mutex);
    return static_cast<int>(m_listNotifications.size());
}

void LmMessageNotify::Clear()
{
    QMutexLocker locker(&m_mutex);
    m_listNotifications.clear();
}

} // namespace LmGUI

template <>
LmGUI::LmMessageNotify* LmSingleton<LmGUI::LmMessageNotify>::Instance()
{
    static LmGUI::LmMessageNotify* s_pInstance = new LmGUI::LmMessageNotify;
    return s_pInstance;
}
