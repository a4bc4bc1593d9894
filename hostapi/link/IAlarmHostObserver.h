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

// Defined in the platform library (AlarmHostUI::Platform), which is built with LM_PLATFORM_BUILD.
#if defined(LM_PLATFORM_STATIC)
#define AH_HOSTAPI_PLATFORM_EXPORT
#elif defined(LM_PLATFORM_BUILD)
#define AH_HOSTAPI_PLATFORM_EXPORT Q_DECL_EXPORT
#else
#define AH_HOSTAPI_PLATFORM_EXPORT Q_DECL_IMPORT
#endif

namespace AlarmHostUI {
// Registers "IAlarmHostObserver::Param" and "LmPluginAPI::Code" with the meta-type system.
AH_HOSTAPI_PLATFORM_EXPORT void RegisterAlarmHostMetaTypes();
}
