#include "GuardedDeviceFunction.h"

namespace AlarmHostClient {

GuardedDeviceFunction::GuardedDeviceFunction(DeviceFuncLogical::IDeviceFunctionManager* pInner,
                                             DeviceFuncLogical::IAlarmHostFunction* pGuarded)
    : m_pInner(pInner), m_pGuarded(pGuarded)
{
}

std::string GuardedDeviceFunction::GetName()
{
    return m_pInner->GetName();
}

DeviceFuncLogical::IAlarmHostFunction* GuardedDeviceFunction::GetAlarmHostFunction()
{
    // No service behind it: none in front of it either, as the page expects.
    return m_pInner->GetAlarmHostFunction() ? m_pGuarded : nullptr;
}

} // namespace AlarmHostClient
