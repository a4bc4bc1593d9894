#pragma once
#include <memory>
#include <vector>
#include "host/LmPluginAPI.h"

namespace DeviceFuncLogical { class IDeviceFunctionManager; }

namespace AlarmHostClient {

class CommandGuard;
class GuardedAlarmHost;
class GuardedDeviceFunction;
class GuardedDeviceManager;
class GuardedRimoManager;
class OperatorIdentity;

// The services the client hands its pages, in front of the host's own: the same names and
// interfaces, with every command checked against the operator's rights. The host's services
// must outlive these.
class OperatorServices
{
public:
    OperatorServices(const OperatorIdentity& identity, bool bMayCommand,
                     DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction, LmPluginAPI::IRimoManager* pRimo);
    ~OperatorServices();
    OperatorServices(const OperatorServices&) = delete;
    OperatorServices& operator=(const OperatorServices&) = delete;

    // "DeviceFunction" and "RimoPluginManager", for AddResourceManager.
    std::vector<LmPluginAPI::IAbstractResourceManager*> Resources() const;
    CommandGuard* Guard() const { return m_pGuard.get(); }
    GuardedAlarmHost* AlarmHost() const { return m_pAlarmHost.get(); }
    GuardedDeviceManager* Registry() const { return m_pRegistry.get(); }

private:
    std::unique_ptr<CommandGuard> m_pGuard;
    std::unique_ptr<GuardedAlarmHost> m_pAlarmHost;
    std::unique_ptr<GuardedDeviceManager> m_pRegistry;
    std::unique_ptr<GuardedDeviceFunction> m_pDeviceFunction;
    std::unique_ptr<GuardedRimoManager> m_pRimo;
};

} // namespace AlarmHostClient
