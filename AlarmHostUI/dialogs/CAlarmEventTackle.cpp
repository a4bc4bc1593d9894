/*
 * Holds the active alarm codes in one hash and threads two doubly linked orders through its nodes:
 * one over all codes, one for each host that has any. The hash owns the nodes and the chains
 * merely point at them, so links must be undone or dropped along with a node. The list handed out
 * is a copy, built again when a change has marked it stale.
 */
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
    // The host is the text before the first '$': "12$3$0$5" gives "12", and a code without '$' is
    // read whole.
    const bool bHost = AlarmHostUI::ResourceCode::ReadDeviceId(strCode.substr(0, strCode.find('$')), llDeviceId);
    // A rehash does not move the nodes of an unordered_map, so the chains can keep this address.
    Node* pNode = &*result.first;
    Entry& entry = pNode->second;
    entry.llDeviceId = llDeviceId;
    entry.bHost = bHost;
    Append(m_order, pNode, &Entry::pPrev, &Entry::pNext);
    if (bHost)
        Append(m_hashHostOrder[llDeviceId], pNode, &Entry::pHostPrev, &Entry::pHostNext);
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
        // itHost needs no test against end(): AddNewAlarm made this chain, and it stays until the
        // host's last code goes.
        Unlink(itHost->second, &*it, &Entry::pHostPrev, &Entry::pHostNext);
        if (!itHost->second.pFirst)
            m_hashHostOrder.erase(itHost);
    }
    Forget(it);
}

void CAlarmEventTackle::Append(Chain& chain, Node* pNode, Node* Entry::*pPrev, Node* Entry::*pNext)
{
    pNode->second.*pPrev = chain.pLast;
    (chain.pLast ? chain.pLast->second.*pNext : chain.pFirst) = pNode;
    chain.pLast = pNode;
}

// A missing neighbour stands for the end of the chain: taking out the sole node finds both links
// null and sets pFirst and pLast to null.
void CAlarmEventTackle::Unlink(Chain& chain, Node* pNode, Node* Entry::*pPrev, Node* Entry::*pNext)
{
    const Entry& entry = pNode->second;
    (entry.*pPrev ? (entry.*pPrev)->second.*pNext : chain.pFirst) = entry.*pNext;
    (entry.*pNext ? (entry.*pNext)->second.*pPrev : chain.pLast) = entry.*pPrev;
}

void CAlarmEventTackle::Forget(std::unordered_map<std::string, Entry>::iterator it)
{
    Unlink(m_order, &*it, &Entry::pPrev, &Entry::pNext);
    m_hashAlarm.erase(it);
    m_bListStale = true;
}

void CAlarmEventTackle::ClearAlarms()
{
    if (m_hashAlarm.empty())
        return;
    // The chain ends are reset along with the nodes, or the next Append would write through a
    // dangling pLast.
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
        // Forget erases the node, so the next link and the code are taken first. The host's links
        // need no mending, as its chain is already gone.
        Node* pNext = pNode->second.pHostNext;
        listRemoved.append(pNode->first);
        Forget(m_hashAlarm.find(pNode->first));
        pNode = pNext;
    }
    return listRemoved;
}
