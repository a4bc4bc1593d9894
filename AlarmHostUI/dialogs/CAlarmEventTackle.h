#pragma once
#include <QList>
#include <QObject>
#include <cstdint>
#include <string>

// Process-wide register of the zones in alarm, by resource code. GUI thread only.
class CAlarmEventTackle : public QObject
{
    Q_OBJECT
public:
    static CAlarmEventTackle* GetInstance();
    static void ReleaseInstance();

    void AddAlarm(std::string strCode);
    void RemoveAlarm(std::string strCode);
    void ClearAlarms();
    QList<std::string>& GetAlarmList();
    bool IsAlarm(const std::string& strCode) const;
    // Takes out one host's codes only; returns them in register order.
    QList<std::string> RemoveHostAlarms(int64_t llDeviceId);

private:
    CAlarmEventTackle();
    ~CAlarmEventTackle() override;

    static CAlarmEventTackle* s_pInstance;
    QList<std::string> m_listAlarm;
};
