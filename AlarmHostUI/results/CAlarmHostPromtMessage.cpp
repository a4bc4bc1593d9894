/*
 * Announces the stored result through the base class, with "AlarmHost" as its kind.
 */
#include "results/CAlarmHostPromtMessage.h"

CAlarmHostPromtMessage::CAlarmHostPromtMessage(QObject* parent, int nResult)
    : CPromtMessage(parent)
{
    m_nResult = nResult;
}

void CAlarmHostPromtMessage::ShowPromt()
{
    AddNotification(tr("AlarmHost"));
}
