#pragma once
// The host's device registry as the plug-in uses it. The real interface declares many more
// operations around these; only the ones called are declared, in their order.
#include <cstdint>
#include <vector>
#include "link/AlarmHostRecords.h"

namespace KelvoLogic {

// A device object handed out by GetDevice; hand it back with Release.
class IDevice
{
public:
    virtual int GetChannelCount(int nChannelType) = 0;
    virtual const char* GetBuildTime() = 0;
    virtual const char* GetModel() = 0;
    virtual void Release() = 0;

protected:
    ~IDevice() = default;
};

class IDeviceManager
{
public:
    virtual int SetAlarmOutState(int64_t llDeviceId, int nIndex, bool bOpen) = 0;
    virtual int GetDeviceInfo(int64_t llDeviceId, DeviceInfo& info) = 0;
    virtual IDevice* GetDevice(int64_t llDeviceId) = 0;
    virtual int GetDeviceType(int64_t llDeviceId) = 0;
    virtual bool IsOnline(int64_t llDeviceId) = 0;
    virtual int GetDeviceIds(std::vector<int64_t>& vecIds) = 0;
    virtual int GetChannelIds(int64_t llDeviceId, std::vector<int64_t>& vecIds) = 0;
    virtual int GetChannelInfo(int64_t llChannelKey, ChannelInfo& info) = 0;
    virtual int SetAlarmOutInfo(int64_t llDeviceId, AlarmOutInfo* pInfo) = 0;
    virtual int GetAlarmOutInfo(int64_t llDeviceId, AlarmOutInfo* pInfo) = 0;
    // Used by the host's own tree component, not by the plug-in.
    virtual int GetGroupIds(std::vector<int64_t>& vecIds) = 0;
    virtual int GetGroupInfo(int64_t llGroupId, GroupInfo& info) = 0;

protected:
    ~IDeviceManager() = default;
};

} // namespace KelvoLogic
