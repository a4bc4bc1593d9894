#pragma once
#include "host/DeviceFuncLogical.h"

namespace AlarmHostClient {

// The "DeviceFunction" service a page gets: the host's, with the guarded alarm-host service.
class GuardedDeviceFunction : public DeviceFuncLogical::IDeviceFunctionManager
{
public:
    GuardedDeviceFunction(DeviceFuncLogical::IDeviceFunctionManager* pInner, DeviceFuncLogical::IAlarmHostFunction* pGuarded);

    std::string GetName() override;
    DeviceFuncLogical::IAlarmHostFunction* GetAlarmHostFunction() override;

private:
    DeviceFuncLogical::IDeviceFunctionManager* m_pInner;
    DeviceFuncLogical::IAlarmHostFunction* m_pGuarded;
};

} // namespace AlarmHostClient
