/*
 * Keeps the active alarm codes in the order they were added, with a second order for each host. A
 * zone's own code with a number the tables take becomes a node allocated here and found through
 * its host's table; another code is a node inside m_hashAlarm. Both kinds hang on the same chains,
 * so listing, clearing and dropping a host follow links from node to node. A change marks the
 * cached list stale, and GetAlarmList rebuilds it on demand.
 */
#include "alarms/CAlarmEventTackle.h"

CAlarmEventTackle* CAlarmEventTackle::s_pInstance = nullptr;

CAlarmEventTackle::CAlarmEventTackle()
    : QObject(nullptr)
{
}

CAlarmEventTackle::~CAlarmEventTackle()
{
    ClearAlarms();
}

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

bool CAlarmEventTackle::InTable(const AlarmHostUI::DeviceEvent& event)
{
    // Only the code as it is made reads here, so that no two texts share a slot.
    return event.bZone && event.nZoneNo >= 0 && event.nZoneNo < TABLE_ZONES;
}

bool CAlarmEventTackle::AddNewAlarm(const std::string& strCode)
{
    return AddNewAlarm(AlarmHostUI::DeviceEvent::OfCode(strCode));
}

bool CAlarmEventTackle::AddNewAlarm(const AlarmHostUI::DeviceEvent& event)
{
    // A storm reports the same alarm again and again: a code held costs one look-up, and
    // nothing is made for it.
    const std::string& strCode = event.strCode;
    const int64_t llDeviceId = event.llDeviceId;
    const int nZone = event.nZoneNo;
    Node* pNode = nullptr;
    Host* pHost = nullptr;
    if (InTable(event)) {
        pHost = &m_hashHosts[llDeviceId];
        // The slot is a reference into the table: null means the zone is not in alarm, and the
        // assignment below registers it. A host just made by the line above has a free slot, so it
        // does not stay empty.
        Node*& pSlot = pHost->zones.Slot(llDeviceId, nZone);
        if (pSlot)
            return false;
        pSlot = pNode = new Node(strCode, Entry());
        // nZone doubles as the mark of ownership: from 0 up, Forget and ClearAlarms delete the
        // node; the default -1 leaves it to m_hashAlarm.
        pNode->second.nZone = nZone;
    } else {
        const auto result = m_hashAlarm.try_emplace(strCode);
        if (!result.second)
            return false;
        pNode = &*result.first;
        // A code whose first part is no device id belongs to no host.
        if (event.bHost)
            pHost = &m_hashHosts[llDeviceId];
    }
    Append(m_order, pNode, &Entry::pPrev, &Entry::pNext);
    if (pHost) {
        pNode->second.llDeviceId = llDeviceId;
        pNode->second.bHost = true;
        Append(pHost->chain, pNode, &Entry::pHostPrev, &Entry::pHostNext);
    }
    m_bListStale = true;
    return true;
}

void CAlarmEventTackle::RemoveAlarm(std::string strCode)
{
    RemoveAlarm(AlarmHostUI::DeviceEvent::OfCode(std::move(strCode)));
}

void CAlarmEventTackle::RemoveAlarm(const AlarmHostUI::DeviceEvent& event)
{
    const std::string& strCode = event.strCode;
    const int64_t llDeviceId = event.llDeviceId;
    const int nZone = event.nZoneNo;
    Node* pNode = nullptr;
    auto itHost = m_hashHosts.end();
    if (InTable(event)) {
        itHost = m_hashHosts.find(llDeviceId);
        pNode = itHost == m_hashHosts.end() ? nullptr : itHost->second.zones.Get(llDeviceId, nZone);
        if (!pNode)
            return;
        // The slot is cleared before Forget deletes the node, or the table would keep a pointer to
        // freed memory.
        itHost->second.zones.Erase(llDeviceId, nZone);
    } else {
        const auto it = m_hashAlarm.find(strCode);
        if (it == m_hashAlarm.end())
            return;
        pNode = &*it;
        if (pNode->second.bHost)
            itHost = m_hashHosts.find(pNode->second.llDeviceId);
    }
    // The host's links go first, since Forget ends the node. With codes A and B, removing A leaves
    // B as pFirst; removing B leaves null, and the host goes with its table.
    if (itHost != m_hashHosts.end()) {
        Unlink(itHost->second.chain, pNode, &Entry::pHostPrev, &Entry::pHostNext);
        if (!itHost->second.chain.pFirst)
            m_hashHosts.erase(itHost);
    }
    Forget(pNode);
}

// pNext is not written, so the node must come in with it null, as a new Entry does. On an empty
// chain the node becomes both pFirst and pLast.
void CAlarmEventTackle::Append(Chain& chain, Node* pNode, Node* Entry::*pPrev, Node* Entry::*pNext)
{
    pNode->second.*pPrev = chain.pLast;
    (chain.pLast ? chain.pLast->second.*pNext : chain.pFirst) = pNode;
    chain.pLast = pNode;
}

// From A, B, C, taking out B joins A and C both ways; taking out A makes B pFirst with no
// previous. The node's own links stay as they were.
void CAlarmEventTackle::Unlink(Chain& chain, Node* pNode, Node* Entry::*pPrev, Node* Entry::*pNext)
{
    const Entry& entry = pNode->second;
    (entry.*pPrev ? (entry.*pPrev)->second.*pNext : chain.pFirst) = entry.*pNext;
    (entry.*pNext ? (entry.*pNext)->second.*pPrev : chain.pLast) = entry.*pPrev;
}

void CAlarmEventTackle::Forget(Node* pNode)
{
    Unlink(m_order, pNode, &Entry::pPrev, &Entry::pNext);
    if (pNode->second.nZone >= 0)
        delete pNode;
    else
        m_hashAlarm.erase(m_hashAlarm.find(pNode->first));
    m_bListStale = true;
}

void CAlarmEventTackle::ClearAlarms()
{
    if (!m_order.pFirst)
        return;
    // The next link is read before the delete. Hash nodes are passed over here and freed by
    // m_hashAlarm.clear() below.
    for (Node* pNode = m_order.pFirst; pNode;) {
        Node* pNext = pNode->second.pNext;
        if (pNode->second.nZone >= 0)
            delete pNode;
        pNode = pNext;
    }
    m_order = Chain();
    m_hashHosts.clear();
    m_hashAlarm.clear();
    m_bListStale = true;
}

const QList<std::string>& CAlarmEventTackle::GetAlarmList()
{
    if (m_bListStale) {
        QList<std::string> listAlarm;
        for (const Node* pNode = m_order.pFirst; pNode; pNode = pNode->second.pNext)
            listAlarm.append(pNode->first);
        m_listAlarm = listAlarm;
        m_bListStale = false;
    }
    return m_listAlarm;
}

bool CAlarmEventTackle::IsAlarm(const std::string& strCode) const
{
    return m_order.pFirst && IsAlarm(AlarmHostUI::DeviceEvent::OfCode(strCode));
}

bool CAlarmEventTackle::IsAlarm(const AlarmHostUI::DeviceEvent& event) const
{
    if (!m_order.pFirst)
        return false;
    if (InTable(event)) {
        const auto itHost = m_hashHosts.find(event.llDeviceId);
        return itHost != m_hashHosts.end() && itHost->second.zones.Get(event.llDeviceId, event.nZoneNo);
    }
    return m_hashAlarm.count(event.strCode) != 0;
}

QList<std::string> CAlarmEventTackle::RemoveHostAlarms(int64_t llDeviceId)
{
    QList<std::string> listRemoved;
    const auto itHost = m_hashHosts.find(llDeviceId);
    if (itHost == m_hashHosts.end())
        return listRemoved;
    Node* pNode = itHost->second.chain.pFirst;
    // This drops the host's table and chain ends, not the nodes, so the walk goes on from pNode
    // and Forget has just m_order left to unlink. From A1, B1, A2, host A returns A1, A2 and
    // leaves B1.
    m_hashHosts.erase(itHost);
    while (pNode) {
        Node* pNext = pNode->second.pHostNext;
        listRemoved.append(pNode->first);
        Forget(pNode);
        pNode = pNext;
    }
    return listRemoved;
}
