/*
 * Hands back the alarm-host service pointer it was built with, unchanged and not owned, beside the
 * fixed name of the service.
 */
#include "SimDeviceFunctionManager.h"

namespace AlarmSim {

SimDeviceFunctionManager::SimDeviceFunctionManager(DeviceFuncLogical::IAlarmHostFunction* pAlarmHost)
    : m_pAlarmHost(pAlarmHost)
{
}

std::string SimDeviceFunctionManager::GetName()
{
    return "DeviceFunction";
}

DeviceFuncLogical::IAlarmHostFunction* SimDeviceFunctionManager::GetAlarmHostFunction()
{
    return m_pAlarmHost;
}

} // namespace AlarmSim
