#include "CDefencePromtMessage.h"
#include "LmGUI/LmMessageNotify.h"
#include "LmGUI/LmSingleton.h"

CDefencePromtMessage::CDefencePromtMessage(QObject* parent, int nResult)
    : CPromtMessage(parent)
{
    m_nResult = nResult;
}

void CDefencePromtMessage::ShowPromt()
{
    const QString strType = tr("Defence");
    const QString strResult = GetResultText(m_nResult);
    const QString strOperation = m_mapOperation[m_nOperation];
    const QString strText = strResult + QLatin1Char(' ') + strType + QLatin1Char(' ') + m_strName
                            + QLatin1Char(' ') + strOperation;
    LmSingleton<LmMessageNotify>::Instance()->AddTextNotification(strText);
}

QString CDefencePromtMessage::GetOperationText()
{
    // An unknown code gives an empty text, and value() adds no entry.
    return m_mapOperation.value(m_nOperation);
}
