#include "SimRimoManager.h"

namespace AlarmSim {

SimRimoManager::SimRimoManager(KelvoLogic::IDeviceManager* pDeviceManager)
    : m_pDeviceManager(pDeviceManager)
{
}

std::string SimRimoManager::GetName()
{
    return "RimoPluginManager";
}

KelvoLogic::IDeviceManager* SimRimoManager::GetDeviceManager()
{
    return m_pDeviceManager;
}

void* SimRimoManager::GetAuxiliaryManager()
{
    // The page only needs it to be there; this manager stands in for the host's auxiliary one.
    return this;
}

} // namespace AlarmSim
