#pragma once
// The service named "DeviceFunction": hands out the alarm-host service.
#include "host/DeviceFuncLogical.h"

namespace AlarmSim {

class SimDeviceFunctionManager : public DeviceFuncLogical::IDeviceFunctionManager
{
public:
    explicit SimDeviceFunctionManager(DeviceFuncLogical::IAlarmHostFunction* pAlarmHost);

    std::string GetName() override;
    DeviceFuncLogical::IAlarmHostFunction* GetAlarmHostFunction() override;

private:
    DeviceFuncLogical::IAlarmHostFunction* m_pAlarmHost;
};

} // namespace AlarmSim
