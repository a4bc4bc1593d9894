/*
 * Declares the registry that callers use to list devices, read their details and switch alarm
 * outputs. It keeps no device data itself: answers come from the store, and both output setters
 * end in SwitchAlarmOut.
 */
#pragma once
// The device registry: groups, devices, their channels and alarm outputs.
#include <atomic>
#include <memory>
#include "host/KelvoLogic.h"

namespace AlarmSim {

class CallLog;
class SimStore;

class SimDeviceManager : public KelvoLogic::IDeviceManager
{
public:
    SimDeviceManager(SimStore* pStore, CallLog* pLog);
    virtual ~SimDeviceManager() = default;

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

    // Reads the atomic without the store's lock, so the value may already be old when other
    // threads are at work.
    int OutstandingDevices() const { return m_spOutstanding->load(); }

private:
    int SwitchAlarmOut(int64_t llDeviceId, int nIndex, bool bOn);

    SimStore* m_pStore;
    CallLog* m_pLog;
    // Shared with each SimDevice made here, so the counter stays valid for a device released after
    // this manager is gone.
    std::shared_ptr<std::atomic<int>> m_spOutstanding;
};

} // namespace AlarmSim
