#pragma once
#include <QDateTime>
#include <QObject>
#include "link/IAlarmHostObserver.h"

namespace DeviceFuncLogical { class IAlarmHostFunction; }

namespace AlarmHostClient {

class JournalWriter;

// The client's own observer of the alarm-host service, beside the pages', and its listener on
// the notification area. Both only copy what they are told and queue it for the writer.
class JournalRecorder : public QObject, public DeviceFuncLogical::IAlarmHostObserver
{
    Q_OBJECT
public:
    explicit JournalRecorder(JournalWriter* pWriter, QObject* pParent = nullptr);
    ~JournalRecorder() override;

    void Attach(DeviceFuncLogical::IAlarmHostFunction* pService);
    // Once it returns, Notify is not running and will not be called again.
    void Detach();

    void Notify(const Param& param) override;

private slots:
    void OnNotificationAdded(const QString& strText, const QDateTime& time);

private:
    JournalWriter* m_pWriter;
    DeviceFuncLogical::IAlarmHostFunction* m_pService = nullptr;
};

} // namespace AlarmHostClient
