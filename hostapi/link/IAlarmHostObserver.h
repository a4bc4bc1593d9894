#pragma once
#include <cstdint>
#include <QMetaType>
#include "host/LmPluginAPI.h"
#include "link/AlarmHostCodes.h"

namespace DeviceFuncLogical {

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
