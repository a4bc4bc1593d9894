#pragma once
#include <cstdint>
#include <list>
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

    using Order = std::list<const std::string*>;   // the codes held as keys of m_hashAlarm
    struct Entry
    {
        Order::iterator itOrder;
        Order::iterator itHostOrder;
        int64_t llDeviceId;
        bool bHost;   // false for a code whose first part is no device id
    };
    void Forget(std::unordered_map<std::string, Entry>::iterator it);

    static CAlarmEventTackle* s_pInstance;
    std::unordered_map<std::string, Entry> m_hashAlarm;
    Order m_lstOrder;
    std::unordered_map<int64_t, Order> m_hashHostOrder;
    QList<std::string> m_listAlarm;   // GetAlarmList's copy of m_lstOrder
    bool m_bListStale = false;
};
