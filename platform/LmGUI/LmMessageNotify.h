#pragma once
#include "LmPlatformExport.h"
#include <deque>
#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include "LmGUI/LmSingleton.h"

namespace LmGUI {

// The host's notification area service: keeps the last MAX_KEPT notifications and tells its
// listeners of every one.
class LM_PLATFORM_EXPORT LmMessageNotify : public QObject
{
    Q_OBJECT
public:
    struct Notification
    {
        QDateTime time;
        QString strText;
    };

    enum { MAX_KEPT = 10000 };

    void AddTextNotification(const QString& strText);

    QList<Notification> Notifications() const;
    QStringList Texts() const;
    int Count() const;
    void Clear();

signals:
    void signalNotificationAdded(const QString& strText, const QDateTime& time);

private:
    friend class LmSingleton<LmMessageNotify>;
    LmMessageNotify() = default;

    mutable QMutex m_mutex;
    std::deque<Notification> m_listNotifications;   // oldest first
};

} // namespace LmGUI

using LmGUI::LmMessageNotify;
