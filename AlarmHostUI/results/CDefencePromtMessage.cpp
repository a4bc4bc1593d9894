/*
 * Announces the stored result with "Defence" as its kind.
 */
#include "results/CDefencePromtMessage.h"

CDefencePromtMessage::CDefencePromtMessage(QObject* parent, int nResult)
    : CPromtMessage(parent)
{
    m_nResult = nResult;
}

void CDefencePromtMessage::ShowPromt()
{
    AddNotification(tr("Defence"));
}

QString CDefencePromtMessage::GetOperationText()
{
    // An operation missing from the map gives an empty string and adds no entry.
    return m_mapOperation.value(m_nOperation);
}
