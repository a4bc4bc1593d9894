#pragma once
// The host's services as the plug-in keeps them, and the look-up of one of them by name.
#include <string>
#include <vector>
#include "host/LmPluginAPI.h"

namespace AlarmHostUI {

typedef std::vector<LmPluginAPI::IAbstractResourceManager*> ResourceList;

// The first non-null service of that name, in the order added, when it is of the wanted kind;
// null when no service has the name or the first one that has it is of another kind.
template <class T>
T* FindResource(const ResourceList* pResources, const std::string& strName)
{
    if (!pResources)
        return nullptr;
    for (LmPluginAPI::IAbstractResourceManager* pManager : *pResources) {
        if (pManager && pManager->GetName() == strName)
            return dynamic_cast<T*>(pManager);
    }
    return nullptr;
}

} // namespace AlarmHostUI
