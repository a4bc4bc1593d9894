#pragma once
// The service named "RimoPluginManager": hands out the device registry.
#include "host/LmPluginAPI.h"

namespace AlarmSim {

class SimRimoManager : public LmPluginAPI::IRimoManager
{
public:
    explicit SimRimoManager(KelvoLogic::IDeviceManager* pDeviceManager);

    std::string GetName() override;
    KelvoLogic::IDeviceManager* GetDeviceManager() override;
    // An opaque token: the page only requires it to be non-null.
    void* GetAuxiliaryManager() override;

private:
    KelvoLogic::IDeviceManager* m_pDeviceManager;
};

} // namespace AlarmSim
