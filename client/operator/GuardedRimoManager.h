#pragma once
#include "host/LmPluginAPI.h"

namespace AlarmHostClient {

// The "RimoPluginManager" service a page gets: the host's, with the guarded device registry.
class GuardedRimoManager : public LmPluginAPI::IRimoManager
{
public:
    GuardedRimoManager(LmPluginAPI::IRimoManager* pInner, KelvoLogic::IDeviceManager* pGuarded);

    std::string GetName() override;
    KelvoLogic::IDeviceManager* GetDeviceManager() override;
    void* GetAuxiliaryManager() override;

private:
    LmPluginAPI::IRimoManager* m_pInner;
    KelvoLogic::IDeviceManager* m_pGuarded;
};

} // namespace AlarmHostClient
