#include "dialogs/CAlarmEventTackle.h"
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
    AddNewAlarm(strCode);
}

bool CAlarmEventTackle::AddNewAlarm(const std::string& strCode)
{
    // A storm reports the same alarm again and again: a code held is found before anything is made.
    if (m_hashAlarm.find(strCode) != m_hashAlarm.end())
        return false;
    // A code whose first part is no device id belongs to no host.
    int64_t llDeviceId = 0;
    const bool bHost = AlarmHostUI::ResourceCode::ReadDeviceId(strCode.substr(0, strCode.find('$')), llDeviceId);
    const auto result = m_hashAlarm.emplace(strCode, Entry{});
    Entry& entry = result.first->second;
    const std::string* pCode = &result.first->first;
    entry.itOrder = m_lstOrder.insert(m_lstOrder.end(), pCode);
    entry.llDeviceId = llDeviceId;
    entry.bHost = bHost;
    if (bHost) {
        Order& hostOrder = m_hashHostOrder[llDeviceId];
        entry.itHostOrder = hostOrder.insert(hostOrder.end(), pCode);
    }
    m_bListStale = true;
    return true;
}

void CAlarmEventTackle::RemoveAlarm(std::string strCode)
{
    const auto it = m_hashAlarm.find(strCode);
    if (it == m_hashAlarm.end())
        return;
    const Entry entry = it->second;
    if (entry.bHost) {
        const auto itHost = m_hashHostOrder.find(entry.llDeviceId);
        itHost->second.erase(entry.itHostOrder);
        if (itHost->second.empty())
            m_hashHostOrder.erase(itHost);
    }
    Forget(it);
}

void CAlarmEventTackle::Forget(std::unordered_map<std::string, Entry>::iterator it)
{
    m_lstOrder.erase(it->second.itOrder);
    m_hashAlarm.erase(it);
    m_bListStale = true;
}

void CAlarmEventTackle::ClearAlarms()
{
    if (m_hashAlarm.empty())
        return;
    m_lstOrder.clear();
    m_hashHostOrder.clear();
    m_hashAlarm.clear();
    m_bListStale = true;
}

const QList<std::string>& CAlarmEventTackle::GetAlarmList()
{
    if (m_bListStale) {
        QList<std::string> listAlarm;
        listAlarm.reserve(static_cast<int>(m_lstOrder.size()));
        for (const std::string* pCode : m_lstOrder)
            listAlarm.append(*pCode);
        m_listAlarm = listAlarm;
        m_bListStale = false;
    }
    return m_listAlarm;
}

bool CAlarmEventTackle::IsAlarm(const std::string& strCode) const
{
    return m_hashAlarm.count(strCode) != 0;
}

QList<std::string> CAlarmEventTackle::RemoveHostAlarms(int64_t llDeviceId)
{
    QList<std::string> listRemoved;
    const auto itHost = m_hashHostOrder.find(llDeviceId);
    if (itHost == m_hashHostOrder.end())
        return listRemoved;
    const Order hostOrder = std::move(itHost->second);
    m_hashHostOrder.erase(itHost);
    listRemoved.reserve(static_cast<int>(hostOrder.size()));
    for (const std::string* pCode : hostOrder) {
        listRemoved.append(*pCode);
        Forget(m_hashAlarm.find(*pCode));
    }
    return listRemoved;
}
