/*
 * Wraps the host's two services in layers that share one command guard: the alarm-host and
 * registry wrappers take the guard itself, and the two outer services, which Resources hands out,
 * are built on those wrappers.
 */
#include "OperatorServices.h"
#include "CommandGuard.h"
#include "GuardedAlarmHost.h"
#include "GuardedDeviceFunction.h"
#include "GuardedDeviceManager.h"
#include "GuardedRimoManager.h"
#include "host/DeviceFuncLogical.h"

namespace AlarmHostClient {

// Declaration order in the header matters: each get() passes on a raw pointer to a member already
// built, and destruction runs in reverse.
OperatorServices::OperatorServices(const OperatorIdentity& identity, bool bMayCommand,
                                   DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction,
                                   LmPluginAPI::IRimoManager* pRimo)
    : m_pGuard(std::make_unique<CommandGuard>(identity, bMayCommand, pRimo->GetDeviceManager()))
    , m_pAlarmHost(std::make_unique<GuardedAlarmHost>(pDeviceFunction->GetAlarmHostFunction(), m_pGuard.get()))
    , m_pRegistry(std::make_unique<GuardedDeviceManager>(pRimo->GetDeviceManager(), m_pGuard.get()))
    , m_pDeviceFunction(std::make_unique<GuardedDeviceFunction>(pDeviceFunction, m_pAlarmHost.get()))
    , m_pRimo(std::make_unique<GuardedRimoManager>(pRimo, m_pRegistry.get()))
{
}

OperatorServices::~OperatorServices() = default;

std::vector<LmPluginAPI::IAbstractResourceManager*> OperatorServices::Resources() const
{
    return {m_pDeviceFunction.get(), m_pRimo.get()};
}

} // namespace AlarmHostClient
