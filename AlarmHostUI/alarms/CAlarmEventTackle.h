#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <QList>
#include <QObject>
#include "link/DeviceEvent.h"
#include "link/ZoneNumberMap.h"

// Process-wide register of the zones in alarm, by resource code. GUI thread only.
// Alarm storms bring tens of thousands of codes: every operation is a table or hash step or a list
// splice, and the register order (the order of adding) is kept by a list through the codes, one
// for all and one per host.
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
    // The same for a code already read: the panel reads each event once.
    bool AddNewAlarm(const AlarmHostUI::DeviceEvent& event);
    void RemoveAlarm(const AlarmHostUI::DeviceEvent& event);
    bool IsAlarm(const AlarmHostUI::DeviceEvent& event) const;
    // Takes out the codes of one host (the device id of "%1$3$0$%2") and returns them in
    // register order; the other hosts' codes stay.
    QList<std::string> RemoveHostAlarms(int64_t llDeviceId);

private:
    CAlarmEventTackle();
    ~CAlarmEventTackle() override;

    // The register order runs through the entries' own nodes (which stay where they are when
    // a table grows): one for all codes and one per host, without list nodes of their own.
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
        int nZone = -1;       // >= 0: a zone's own code, held in its host's table, not the hash
    };
    struct Chain
    {
        Node* pFirst = nullptr;
        Node* pLast = nullptr;
    };
    // A host's codes in register order, and its zones' own codes by zone number in the pages of
    // its table: a storm's tens of thousands of zones are found at their number instead of
    // scattered through one hash.
    struct Host
    {
        Chain chain;
        AlarmHostUI::ZoneNumberMap<Node*> zones{nullptr};
    };
    // Zone numbers the tables take; others go to the hash.
    static const int TABLE_ZONES = AlarmHostUI::ZoneNumberMap<Node*>::TABLE_ZONES;

    // A zone's own code ("%1$3$0$%2" as it is made) whose number the tables take.
    static bool InTable(const AlarmHostUI::DeviceEvent& event);
    // One chain's links of a node: the register order's or its host's.
    static void Append(Chain& chain, Node* pNode, Node* Entry::*pPrev, Node* Entry::*pNext);
    static void Unlink(Chain& chain, Node* pNode, Node* Entry::*pPrev, Node* Entry::*pNext);
    // Out of the register order and gone; the host's chain and table are the caller's.
    void Forget(Node* pNode);

    static CAlarmEventTackle* s_pInstance;
    std::unordered_map<std::string, Entry> m_hashAlarm;   // codes that are no zone's own
    Chain m_order;
    std::unordered_map<int64_t, Host> m_hashHosts;
    QList<std::string> m_listAlarm;   // GetAlarmList's copy of m_order
    bool m_bListStale = false;
};
