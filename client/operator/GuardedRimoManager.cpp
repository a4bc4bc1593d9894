/*
 * Forwards to the inner manager but gives out the guarded registry in place of its own, or null
 * when the inner manager has none, so that callers still notice a missing registry.
 */
#include "GuardedRimoManager.h"

namespace AlarmHostClient {

GuardedRimoManager::GuardedRimoManager(LmPluginAPI::IRimoManager* pInner, KelvoLogic::IDeviceManager* pGuarded)
    : m_pInner(pInner), m_pGuarded(pGuarded)
{
}

std::string GuardedRimoManager::GetName()
{
    return m_pInner->GetName();
}

KelvoLogic::IDeviceManager* GuardedRimoManager::GetDeviceManager()
{
    return m_pInner->GetDeviceManager() ? m_pGuarded : nullptr;
}

void* GuardedRimoManager::GetAuxiliaryManager()
{
    return m_pInner->GetAuxiliaryManager();
}

} // namespace AlarmHostClient
