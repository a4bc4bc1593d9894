#include "LmGUI/LmMessageNotify.h"
#include <QMutexLocker>

namespace LmGUI {

void LmMessageNotify::AddTextNotification(const QString& strText)
{
    const QDateTime now = QDateTime::currentDateTime();
    {
        QMutexLocker locker(&m_mutex);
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
