#pragma once
#include "host/KelvoLogic.h"

namespace AlarmHostClient {

class CommandGuard;

// The device registry as the client hands it to its pages: an alarm output is switched only
// when the operator may command, and every switch the device takes is told with the
// operator's name. Everything else goes through unchanged.
class GuardedDeviceManager : public KelvoLogic::IDeviceManager
{
public:
    GuardedDeviceManager(KelvoLogic::IDeviceManager* pInner, CommandGuard* pGuard);
    virtual ~GuardedDeviceManager() = default;

    int SetAlarmOutState(int64_t llDeviceId, int nIndex, bool bOpen) override;
    int GetDeviceInfo(int64_t llDeviceId, KelvoLogic::DeviceInfo& info) override;
    KelvoLogic::IDevice* GetDevice(int64_t llDeviceId) override;
    int GetDeviceType(int64_t llDeviceId) override;
    bool IsOnline(int64_t llDeviceId) override;
    int GetDeviceIds(std::vector<int64_t>& vecIds) override;
    int GetChannelIds(int64_t llDeviceId, std::vector<int64_t>& vecIds) override;
    int GetChannelInfo(int64_t llChannelKey, KelvoLogic::ChannelInfo& info) override;
    int SetAlarmOutInfo(int64_t llDeviceId, KelvoLogic::AlarmOutInfo* pInfo) override;
    int GetAlarmOutInfo(int64_t llDeviceId, KelvoLogic::AlarmOutInfo* pInfo) override;
    int GetGroupIds(std::vector<int64_t>& vecIds) override;
    int GetGroupInfo(int64_t llGroupId, KelvoLogic::GroupInfo& info) override;

private:
    KelvoLogic::IDeviceManager* m_pInner;
    CommandGuard* m_pGuard;
};

} // namespace AlarmHostClient
