/*
 * Lets queued signals carry the event record and code types, registered by name.
 */
#include "link/IAlarmHostObserver.h"

namespace AlarmHostUI {

void RegisterAlarmHostMetaTypes()
{
    qRegisterMetaType<DeviceFuncLogical::IAlarmHostObserver::Param>("IAlarmHostObserver::Param");
    qRegisterMetaType<LmPluginAPI::Code>("LmPluginAPI::Code");
}

} // namespace AlarmHostUI
