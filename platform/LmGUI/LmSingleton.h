#pragma once
#include "LmPlatformExport.h"
// Process-wide instances of the host's services. The instances live in the platform library
// so that the host and every plug-in it loads share one of each.
namespace LmGUI { class LmMessageNotify; class LmWaitDialogWatcher; }

template <class T>
class LmSingleton
{
public:
    static T* Instance();
};

template <> LM_PLATFORM_EXPORT LmGUI::LmMessageNotify* LmSingleton<LmGUI::LmMessageNotify>::Instance();
template <> LM_PLATFORM_EXPORT LmGUI::LmWaitDialogWatcher* LmSingleton<LmGUI::LmWaitDialogWatcher>::Instance();
