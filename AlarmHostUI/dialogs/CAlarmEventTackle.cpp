#include "CAlarmEventTackle.h"

CAlarmEventTackle* CAlarmEventTackle::s_pInstance = nullptr;

CAlarmEventTackle::CAlarmEventTackle()
    : QObject(nullptr)
{
}

CAlarmEventTackle::~CAlarmEventTackle() = default;

CAlarmEventTackle* CAlarmEventTackle::GetInstance()
{
    if (!s_pInstance)
        s_pInstance = new CAlarmEventTackle;
    return s_pInstance;
}

void CAlarmEventTackle::ReleaseInstance()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

void CAlarmEventTackle::AddAlarm(std::string strCode)
{
    if (!m_listAlarm.contains(strCode))
        m_listAlarm.append(strCode);
}

void CAlarmEventTackle::RemoveAlarm(std::string strCode)
{
    if (m_listAlarm.isEmpty())
        return;
    const int nIndex = m_listAlarm.indexOf(strCode, 0);
    if (nIndex >= 0)
        m_listAlarm.removeAt(nIndex);
}

void CAlarmEventTackle::ClearAlarms()
{
    if (!m_listAlarm.isEmpty())
        m_listAlarm = QList<std::string>();
}

QList<std::string>& CAlarmEventTackle::GetAlarmList()
{
    return m_listAlarm;
}
