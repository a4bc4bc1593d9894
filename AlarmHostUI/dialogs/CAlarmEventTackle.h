#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <QList>
#include <QObject>

// Process-wide register of the zones in alarm, by resource code. GUI thread only.
// Alarm storms bring tens of thousands of codes: every operation is a hash or tree step, and
// the register order (the order of adding) is kept by a running number per code.
class CAlarmEventTackle : public QObject
{
    Q_OBJECT
public:
    static CAlarmEventTackle* GetInstance();
    static void ReleaseInstance();

    void AddAlarm(std::string strCode);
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

    struct Entry
    {
        uint64_t nOrder;
        int64_t llDeviceId;
        bool bHost;
    };

    static CAlarmEventTackle* s_pInstance;
    uint64_t m_nNextOrder = 0;
    std::unordered_map<std::string, Entry> m_hashAlarm;
    std::map<uint64_t, std::string> m_mapOrder;
    std::unordered_map<int64_t, std::set<uint64_t>> m_hashHostOrders;
    QList<std::string> m_listAlarm;   // GetAlarmList's copy of m_mapOrder
    bool m_bListStale = false;
};
