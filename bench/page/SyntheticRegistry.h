#pragma once
// A registry of many alarm hosts, each with many channel ids, that keeps nothing per channel:
// the tree tick's cost is measured by hosts and channels without a million tree nodes. Hosts
// carry no channel records, so the tree model makes no channel nodes.
#include <cstdint>
#include "host/KelvoLogic.h"

namespace PageBench {

class SyntheticRegistry : public KelvoLogic::IDeviceManager
{
public:
    SyntheticRegistry(int nHosts, int nChannels) : m_nHosts(nHosts), m_nChannels(nChannels) {}

    int SetAlarmOutState(int64_t, int, bool) override { return -1; }
    int GetDeviceInfo(int64_t llDeviceId, KelvoLogic::DeviceInfo& info) override;
    KelvoLogic::IDevice* GetDevice(int64_t) override { return nullptr; }
    int GetDeviceType(int64_t llDeviceId) override { return IsHost(llDeviceId) ? KelvoLogic::DEVICE_TYPE_ALARM_HOST : -1; }
    bool IsOnline(int64_t llDeviceId) override { return IsHost(llDeviceId); }
    int GetDeviceIds(std::vector<int64_t>& vecIds) override;
    int GetChannelIds(int64_t llDeviceId, std::vector<int64_t>& vecIds) override;
    int GetChannelInfo(int64_t, KelvoLogic::ChannelInfo&) override { return -1; }
    int SetAlarmOutInfo(int64_t, KelvoLogic::AlarmOutInfo*) override { return -1; }
    int GetAlarmOutInfo(int64_t, KelvoLogic::AlarmOutInfo*) override { return -1; }
    int GetGroupIds(std::vector<int64_t>& vecIds) override;
    int GetGroupInfo(int64_t llGroupId, KelvoLogic::GroupInfo& info) override;

private:
    static const int64_t FIRST_HOST = 100000;
    bool IsHost(int64_t llDeviceId) const { return llDeviceId >= FIRST_HOST && llDeviceId < FIRST_HOST + m_nHosts; }

    int m_nHosts;
    int m_nChannels;
};

} // namespace PageBench
