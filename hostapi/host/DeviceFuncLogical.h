#pragma once
// The host's device-function service as the plug-in uses it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "host/LmPluginAPI.h"
#include "link/AlarmHostRecords.h"
#include "link/IAlarmHostObserver.h"

namespace DeviceFuncLogical {

// The alarm-host service. Two operations that the plug-in never calls sit before SetStatus
// and between SetStatus and GetState; the placeholders keep the later slots in place.
class IAlarmHostFunction
{
public:
    virtual int ReservedBeforeSetStatus() { return -1; }
    virtual int SetStatus(const LmPluginAPI::Code& strCode, int nTarget, int nOperation, int nArg4, int nArg5) = 0;
    virtual int ReservedBeforeGetState() { return -1; }
    virtual int GetState(const LmPluginAPI::Code& strCode) = 0;
    virtual int GetSubSystems(const LmPluginAPI::Code& strHost, std::map<int, SubSystemInfo>& mapSubSystems) = 0;
    virtual int GetSubSystemInfo(const LmPluginAPI::Code& strHost, int nSubSystem, SubSystemInfo& info) = 0;
    virtual int RenameSubSystem(const LmPluginAPI::Code& strHost, int nSubSystem, const std::string& strName) = 0;
    virtual int SetSubSystemInfo(const LmPluginAPI::Code& strHost, int nSubSystem, std::vector<std::string>* pZones) = 0;
    virtual int EnableSubSystem(const LmPluginAPI::Code& strHost, int nSubSystem, bool bEnable) = 0;
    virtual int SubSystemOp(const LmPluginAPI::Code& strHost, int nSubSystem, int nOperation) = 0;
    virtual int QuerySubSystemState(const LmPluginAPI::Code& strCode, int nSubSystem, int& nState) = 0;
    virtual int GetSubSystemState(const LmPluginAPI::Code& strHost, int nSubSystem) = 0;
    virtual int RequestHostInfo(const LmPluginAPI::Code& strHost) = 0;
    virtual int GetHostInfo(const LmPluginAPI::Code& strHost, HostInfo& info) = 0;
    virtual int QueryZoneState(int nDeviceId, int nZoneNo, int& nState) = 0;
    virtual int WatchAlarmHost(int64_t llDeviceId) = 0;
    virtual int AttachObserver(IAlarmHostObserver* pObserver) = 0;
    virtual int DetachObserver(IAlarmHostObserver* pObserver) = 0;

protected:
    ~IAlarmHostFunction() = default;
};

// The service named "DeviceFunction". Only the operation the plug-in uses is declared.
class IDeviceFunctionManager : public LmPluginAPI::IAbstractResourceManager
{
public:
    virtual IAlarmHostFunction* GetAlarmHostFunction() = 0;
};

} // namespace DeviceFuncLogical
