#include "CPromtMessage.h"
#include "CAlarmHostPromtMessage.h"
#include "CDefencePromtMessage.h"
#include "CSubSystemPromtMessge.h"
#include "link/ShownName.h"

CPromtMessage::CPromtMessage(QObject* parent)
    : QObject(parent), m_nResult(0), m_nOperation(0)
{
    m_mapOperation.insert(1, tr("arm"));
    m_mapOperation.insert(2, tr("Disarm"));
    m_mapOperation.insert(3, tr("Bypass"));
    m_mapOperation.insert(4, tr("cancel keyboard light"));
    m_mapOperation.insert(5, tr("alarm mode"));
    m_mapOperation.insert(6, tr("cancel alarm"));
    m_mapOperation.insert(7, tr("Normal"));
    m_mapOperation.insert(8, tr("isolated"));
    m_mapOperation.insert(9, tr("force arm"));
    m_mapOperation.insert(10, tr("start alarm bell"));
    m_mapOperation.insert(11, tr("stop alarm bell"));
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
    // Only a negative code is a failure: -1 gives the failed text, 0 and 1 the success text.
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

CPromtMessage* CPromtMessage::CreatePromtMessage(const int& nType, int nResult)
{
    switch (nType) {
    case 0:
        return new CAlarmHostPromtMessage(this, nResult);
    case 1:
        return new CDefencePromtMessage(this, nResult);
    case 2:
        return new CSubSystemPromtMessge(this, nResult);
    default:
        return nullptr;
    }
}
