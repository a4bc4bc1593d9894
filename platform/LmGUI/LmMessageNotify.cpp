#include "LmGUI/LmMessageNotify.h"
#include <atomic>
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
    const QDateTime utc = QDateTime::currentDateTimeUtc();
    const qint64 llSecond = utc.toSecsSinceEpoch();
    if (s_llCheckedSecond.load(std::memory_order_acquire) != llSecond) {
        s_nOffset.store(utc.toLocalTime().offsetFromUtc(), std::memory_order_relaxed);
        s_llCheckedSecond.store(llSecond, std::memory_order_release);
    }
    return utc.toOffsetFromUtc(s_nOffset.load(std::memory_order_relaxed));
}

} // namespace

void LmMessageNotify::AddTextNotification(const QString& strText)
{
    const QDateTime now = LocalNow();
    {
        QMutexLocker locker(&m_mutex);
        // The newest are kept: alarm storms post hundreds of thousands, and a list that grows
        // without end slows every page that posts. Listeners are told of every one.
        if (m_listNotifications.size() >= MAX_KEPT)
            m_listNotifications.removeFirst();
        m_listNotifications.append(Notification{now, strText});
    }
    emit signalNotificationAdded(strText, now);
}

QList<LmMessageNotify::Notification> LmMessageNotify::Notifications() const
{
    QMutexLocker locker(&m_mutex);
    return m_listNotifications;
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
    return m_listNotifications.size();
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
