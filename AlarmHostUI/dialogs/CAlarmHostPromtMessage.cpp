#include "CAlarmHostPromtMessage.h"
#include "LmGUI/LmMessageNotify.h"
#include "LmGUI/LmSingleton.h"

CAlarmHostPromtMessage::CAlarmHostPromtMessage(QObject* parent, int nResult)
    : CPromtMessage(parent)
{
    m_nResult = nResult;
}

void CAlarmHostPromtMessage::ShowPromt()
{
    const QString strType = tr("AlarmHost");
    const QString strResult = GetResultText(m_nResult);
    const QString strOperation = m_mapOperation[m_nOperation];
    const QString strText = strResult + QLatin1Char(' ') + strType + QLatin1Char(' ') + m_strName
                            + QLatin1Char(' ') + strOperation;
    LmSingleton<LmMessageNotify>::Instance()->AddTextNotification(strText);
}
