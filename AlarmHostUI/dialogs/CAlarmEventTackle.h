#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <QList>
#include <QObject>

// Process-wide register of the zones in alarm, by resource code. GUI thread only.
// Alarm storms bring tens of thousands of codes: every operation is a hash step or a list splice,
// and the register order (the order of adding) is kept by a list through the codes, one for all
// and one per host.
class CAlarmEventTackle : public QObject
{
    Q_OBJECT
public:
    static CAlarmEventTackle* GetInstance();
    static void ReleaseInstance();

    void AddAlarm(std::string strCode);
    // AddAlarm that tells whether the code was new to the register.
    bool AddNewAlarm(const std::string& strCode);
    void RemoveAlarm(std::string strCode);
    void ClearAlarms();
    // The codes in register order; built again only after a change.
    const QList<std::string>& GetAlarmList();

    bool IsAlarm(const std::string& strCode) const;
    // Takes out the codes of one host (the device id of "%1$3$0$%2") and returns them in
    // register order; the other hosts' codes stay.
    QList<std::string> RemoveHostAlarms(int64_t llDeviceId);

private:
    CAlarmEventTackle();
    ~CAlarmEventTackle() override;

    // The register order runs through the hash's own nodes (which stay where they are when
    // the hash grows): one for all codes and one per host, without list nodes of their own.
    struct Entry;
    using Node = std::pair<const std::string, Entry>;
    struct Entry
    {
        Node* pPrev = nullptr;
        Node* pNext = nullptr;
        Node* pHostPrev = nullptr;
        Node* pHostNext = nullptr;
        int64_t llDeviceId = 0;
        bool bHost = false;   // false for a code whose first part is no device id
    };
    struct Chain
    {
        Node* pFirst = nullptr;
        Node* pLast = nullptr;
    };
    // One chain's links of a node: the register order's or its host's.
    static void Append(Chain& chain, Node* pNode, Node* Entry::*pPrev, Node* Entry::*pNext);
    static void Unlink(Chain& chain, Node* pNode, Node* Entry::*pPrev, Node* Entry::*pNext);
    void Forget(std::unordered_map<std::string, Entry>::iterator it);

    static CAlarmEventTackle* s_pInstance;
    std::unordered_map<std::string, Entry> m_hashAlarm;
    Chain m_order;
    std::unordered_map<int64_t, Chain> m_hashHostOrder;
    QList<std::string> m_listAlarm;   // GetAlarmList's copy of m_lstOrder
    bool m_bListStale = false;
};
