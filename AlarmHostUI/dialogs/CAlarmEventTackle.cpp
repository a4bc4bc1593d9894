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
    // A storm reports the same alarm again and again: a code held costs one look-up, and
    // nothing is made for it.
    const auto result = m_hashAlarm.try_emplace(strCode);
    if (!result.second)
        return false;
    // A code whose first part is no device id belongs to no host.
    int64_t llDeviceId = 0;
    const bool bHost = AlarmHostUI::ResourceCode::ReadDeviceId(strCode.substr(0, strCode.find('$')), llDeviceId);
    Node* pNode = &*result.first;
    Entry& entry = pNode->second;
    entry.llDeviceId = llDeviceId;
    entry.bHost = bHost;
    entry.pPrev = m_order.pLast;
    if (m_order.pLast)
        m_order.pLast->second.pNext = pNode;
    else
        m_order.pFirst = pNode;
    m_order.pLast = pNode;
    if (bHost) {
        Chain& host = m_hashHostOrder[llDeviceId];
        entry.pHostPrev = host.pLast;
        if (host.pLast)
            host.pLast->second.pHostNext = pNode;
        else
            host.pFirst = pNode;
        host.pLast = pNode;
    }
    m_bListStale = true;
    return true;
}

void CAlarmEventTackle::RemoveAlarm(std::string strCode)
{
    const auto it = m_hashAlarm.find(strCode);
    if (it == m_hashAlarm.end())
        return;
    const Entry& entry = it->second;
    if (entry.bHost) {
        const auto itHost = m_hashHostOrder.find(entry.llDeviceId);
        Chain& host = itHost->second;
        (entry.pHostPrev ? entry.pHostPrev->second.pHostNext : host.pFirst) = entry.pHostNext;
        (entry.pHostNext ? entry.pHostNext->second.pHostPrev : host.pLast) = entry.pHostPrev;
        if (!host.pFirst)
            m_hashHostOrder.erase(itHost);
    }
    Forget(it);
}

void CAlarmEventTackle::Forget(std::unordered_map<std::string, Entry>::iterator it)
{
    const Entry& entry = it->second;
    (entry.pPrev ? entry.pPrev->second.pNext : m_order.pFirst) = entry.pNext;
    (entry.pNext ? entry.pNext->second.pPrev : m_order.pLast) = entry.pPrev;
    m_hashAlarm.erase(it);
    m_bListStale = true;
}

void CAlarmEventTackle::ClearAlarms()
{
    if (m_hashAlarm.empty())
        return;
    m_order = Chain();
    m_hashHostOrder.clear();
    m_hashAlarm.clear();
    m_bListStale = true;
}

const QList<std::string>& CAlarmEventTackle::GetAlarmList()
{
    if (m_bListStale) {
        QList<std::string> listAlarm;
        listAlarm.reserve(static_cast<int>(m_hashAlarm.size()));
        for (const Node* pNode = m_order.pFirst; pNode; pNode = pNode->second.pNext)
            listAlarm.append(pNode->first);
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
    Node* pNode = itHost->second.pFirst;
    m_hashHostOrder.erase(itHost);
    while (pNode) {
        Node* pNext = pNode->second.pHostNext;
        listRemoved.append(pNode->first);
        Forget(m_hashAlarm.find(pNode->first));
        pNode = pNext;
    }
    return listRemoved;
}
