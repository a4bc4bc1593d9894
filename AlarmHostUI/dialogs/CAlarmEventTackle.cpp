#include "CAlarmEventTackle.h"
#include "link/ResourceCode.h"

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

bool CAlarmEventTackle::IsAlarm(const std::string& strCode) const
{
    return m_listAlarm.contains(strCode);
}

QList<std::string> CAlarmEventTackle::RemoveHostAlarms(int64_t llDeviceId)
{
    QList<std::string> listRemoved;
    QList<std::string> listKept;
    for (const std::string& strCode : qAsConst(m_listAlarm)) {
        int64_t llId = 0;
        if (AlarmHostUI::ResourceCode::ReadDeviceId(strCode.substr(0, strCode.find('$')), llId) && llId == llDeviceId)
            listRemoved.append(strCode);
        else
            listKept.append(strCode);
    }
    m_listAlarm = listKept;
    return listRemoved;
}
