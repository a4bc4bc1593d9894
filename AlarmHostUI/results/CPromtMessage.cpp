#include "results/CPromtMessage.h"
#include "LmGUI/LmMessageNotify.h"
#include "LmGUI/LmSingleton.h"
#include "link/AlarmHostCodes.h"
#include "link/ShownName.h"

using namespace AlarmHostUI;

CPromtMessage::CPromtMessage(QObject* parent)
    : QObject(parent), m_nResult(0), m_nOperation(0)
{
    m_mapOperation.insert(OP_ARM, tr("arm"));
    m_mapOperation.insert(OP_DISARM, tr("Disarm"));
    m_mapOperation.insert(OP_BYPASS, tr("Bypass"));
    m_mapOperation.insert(OP_CANCEL_KEYBOARD_LIGHT, tr("cancel keyboard light"));
    m_mapOperation.insert(OP_ALARM_MODE, tr("alarm mode"));
    m_mapOperation.insert(OP_CANCEL_ALARM, tr("cancel alarm"));
    m_mapOperation.insert(OP_NORMAL, tr("Normal"));
    m_mapOperation.insert(OP_ISOLATE, tr("isolated"));
    m_mapOperation.insert(OP_FORCE_ARM, tr("force arm"));
    m_mapOperation.insert(OP_OPEN_ALARM, tr("start alarm bell"));
    m_mapOperation.insert(OP_CLOSE_ALARM, tr("stop alarm bell"));
}

CPromtMessage::~CPromtMessage() = default;

void CPromtMessage::ShowPromt()
{
}

void CPromtMessage::SetName(std::string strName)
{
    m_strName = AlarmHostUI::ShownName::FromUtf8(strName);
}

QString CPromtMessage::GetResultText(int nResult)
{
    return nResult < 0 ? tr("Failed to set") : tr("Success to set");
}

void CPromtMessage::SetOperation(int nOperation)
{
    m_nOperation = nOperation;
}

QString CPromtMessage::GetTypeText()
{
    return tr("AlarmHost");
}

QString CPromtMessage::GetOperationText()
{
    return QString();
}

void CPromtMessage::AddNotification(const QString& strType)
{
    const QString strResult = GetResultText(m_nResult);
    const QString strOperation = m_mapOperation[m_nOperation];
    const QString strText = strResult + QLatin1Char(' ') + strType + QLatin1Char(' ') + m_strName
                            + QLatin1Char(' ') + strOperation;
    LmSingleton<LmMessageNotify>::Instance()->AddTextNotification(strText);
}
