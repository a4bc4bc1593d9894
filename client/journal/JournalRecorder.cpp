/*
 * Passes service events and notification texts on to the journal writer, each with a time in
 * milliseconds since the epoch. Attach registers with both sources and Detach leaves both; the
 * writer pointer is used unchecked, so it must be valid whenever either source reports.
 */
#include "JournalRecorder.h"
#include "JournalWriter.h"
#include "LmGUI/LmMessageNotify.h"
#include "host/DeviceFuncLogical.h"

namespace AlarmHostClient {

JournalRecorder::JournalRecorder(JournalWriter* pWriter, QObject* pParent)
    : QObject(pParent), m_pWriter(pWriter)
{
}

JournalRecorder::~JournalRecorder()
{
    Detach();
}

void JournalRecorder::Attach(DeviceFuncLogical::IAlarmHostFunction* pService)
{
    // Leaving first keeps a repeated Attach from connecting the slot twice or staying registered
    // with the previous service. With a null service, notifications are still recorded.
    Detach();
    m_pService = pService;
    if (m_pService)
        m_pService->AttachObserver(this);
    // Direct: the service posts on the GUI thread and queueing is all the slot does.
    connect(LmSingleton<LmMessageNotify>::Instance(), &LmMessageNotify::signalNotificationAdded,
            this, &JournalRecorder::OnNotificationAdded, Qt::DirectConnection);
}

void JournalRecorder::Detach()
{
    disconnect(LmSingleton<LmMessageNotify>::Instance(), &LmMessageNotify::signalNotificationAdded,
               this, &JournalRecorder::OnNotificationAdded);
    if (m_pService)
        m_pService->DetachObserver(this);
    m_pService = nullptr;
}

void JournalRecorder::Notify(const Param& param)
{
    // Events are stamped on arrival here, whereas notifications keep the time they carry.
    m_pWriter->EnqueueEvent(param, QDateTime::currentMSecsSinceEpoch());
}

void JournalRecorder::OnNotificationAdded(const QString& strText, const QDateTime& time)
{
    m_pWriter->EnqueueNotification(strText, time.toMSecsSinceEpoch());
}

} // namespace AlarmHostClient
