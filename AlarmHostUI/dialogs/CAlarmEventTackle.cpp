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
    // A code whose first part is no device id belongs to no host.
    int64_t llDeviceId = 0;
    const bool bHost = AlarmHostUI::ResourceCode::ReadDeviceId(strCode.substr(0, strCode.find('$')), llDeviceId);
    const Entry entry{m_nNextOrder, llDeviceId, bHost};
    if (!m_hashAlarm.emplace(strCode, entry).second)
        return;
    ++m_nNextOrder;
    m_mapOrder.emplace_hint(m_mapOrder.end(), entry.nOrder, std::move(strCode));
    if (bHost)
        m_hashHostOrders[llDeviceId].insert(entry.nOrder);
    m_bListStale = true;
}

void CAlarmEventTackle::RemoveAlarm(std::string strCode)
{
    const auto it = m_hashAlarm.find(strCode);
    if (it == m_hashAlarm.end())
        return;
    const Entry entry = it->second;
    m_hashAlarm.erase(it);
    m_mapOrder.erase(entry.nOrder);
    const auto itHost = entry.bHost ? m_hashHostOrders.find(entry.llDeviceId) : m_hashHostOrders.end();
    if (itHost != m_hashHostOrders.end()) {
        itHost->second.erase(entry.nOrder);
        if (itHost->second.empty())
            m_hashHostOrders.erase(itHost);
    }
    m_bListStale = true;
}

void CAlarmEventTackle::ClearAlarms()
{
    if (m_hashAlarm.empty())
        return;
    m_hashAlarm.clear();
    m_mapOrder.clear();
    m_hashHostOrders.clear();
    m_bListStale = true;
}

const QList<std::string>& CAlarmEventTackle::GetAlarmList()
{
    if (m_bListStale) {
        QList<std::string> listAlarm;
        listAlarm.reserve(static_cast<int>(m_mapOrder.size()));
        for (const auto& order : m_mapOrder)
            listAlarm.append(order.second);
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
    const auto itHost = m_hashHostOrders.find(llDeviceId);
    if (itHost == m_hashHostOrders.end())
        return listRemoved;
    listRemoved.reserve(static_cast<int>(itHost->second.size()));
    for (const uint64_t nOrder : itHost->second) {
        const auto itOrder = m_mapOrder.find(nOrder);
        listRemoved.append(itOrder->second);
        m_hashAlarm.erase(itOrder->second);
        m_mapOrder.erase(itOrder);
    }
    m_hashHostOrders.erase(itHost);
    m_bListStale = true;
    return listRemoved;
}
