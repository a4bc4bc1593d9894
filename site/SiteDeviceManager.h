#pragma once
// The device registry over the network: read from the mirror; an alarm output is switched by a
// command whose result is awaited, as the page expects the answer at once.
#include <atomic>
#include <memory>
#include "host/KelvoLogic.h"

namespace AlarmSite {

class SiteConnection;
class SiteMirror;

class SiteDeviceManager : public KelvoLogic::IDeviceManager
{
public:
    SiteDeviceManager(SiteMirror* pMirror, SiteConnection* pConnection);
    virtual ~SiteDeviceManager() = default;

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

    int OutstandingDevices() const { return m_spOutstanding->load(); }

private:
    int SwitchAlarmOut(int64_t llDeviceId, int nIndex, bool bOn);

    SiteMirror* m_pMirror;
    SiteConnection* m_pConnection;
    std::shared_ptr<std::atomic<int>> m_spOutstanding;
};

} // namespace AlarmSite
