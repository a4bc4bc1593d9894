#pragma once
#include <cstdint>
#include <QMetaType>
#include "host/LmPluginAPI.h"

namespace DeviceFuncLogical {

enum AlarmHostEvent_e
{
    EVT_SET_HOST_STATUS = 0,
    EVT_CHANGE_STATUS = 2,
    EVT_TIME_OUT = 3,
    EVT_UPDATE_SUBSYSTEM = 4,
    EVT_CHANGE_SYSTEM_NAME = 5,
    EVT_ENABLE_SUBSYSTEM = 6,
    EVT_SET_SYSTEM_STATUS = 7,
    EVT_GET_HOST_INFO = 8,
    EVT_CHANGE_SYSTEM_STATUS = 10,
    EVT_DELETE_DEVICE = 11
};

class IAlarmHostObserver : public LmPluginAPI::IObserver
{
public:
    struct Param
    {
        uint32_t nKind = 0;
        LmPluginAPI::Code strCode;
        int32_t nArg1 = 0;
        int32_t nArg2 = 0;
        int32_t nArg3 = 0;
        bool bArg4 = false;
    };

    // May be called on any thread: implementations only copy the record into a signal.
    virtual void Notify(const Param& param) = 0;

protected:
    ~IAlarmHostObserver() = default;
};

} // namespace DeviceFuncLogical

Q_DECLARE_METATYPE(DeviceFuncLogical::IAlarmHostObserver::Param)
Q_DECLARE_METATYPE(LmPluginAPI::Code)

namespace AlarmHostUI {
// Registers "IAlarmHostObserver::Param" and "LmPluginAPI::Code" with the meta-type system.
void RegisterAlarmHostMetaTypes();
}
