/*
 * Puts the alarm-host interface in front of a remote site by combining three objects made
 * elsewhere: the mirror holds what the site reported, the connection carries commands out, and the
 * observer list takes the events back. The service adds no state of its own, so what it answers is
 * as fresh as the mirror.
 */
#pragma once
// The alarm-host service over the network: questions answered from the mirror, commands sent to
// the site, events from the site delivered to the observers on the network thread.
#include "SimObserverList.h"
#include "host/DeviceFuncLogical.h"

namespace AlarmSite {

// Forward declarations are enough, as just pointers to these are held; the .cpp includes the full
// types.
class SiteConnection;
class SiteMirror;

class SiteAlarmHostService : public DeviceFuncLogical::IAlarmHostFunction
{
public:
    SiteAlarmHostService(SiteMirror* pMirror, SiteConnection* pConnection, AlarmSim::SimObserverList* pObservers);
    virtual ~SiteAlarmHostService() = default;

    int SetStatus(const LmPluginAPI::Code& strCode, int nTarget, int nOperation, int nArg4, int nArg5) override;
    int GetState(const LmPluginAPI::Code& strCode) override;
    int GetSubSystems(const LmPluginAPI::Code& strHost, std::map<int, DeviceFuncLogical::SubSystemInfo>& mapSubSystems) override;
    int GetSubSystemInfo(const LmPluginAPI::Code& strHost, int nSubSystem, DeviceFuncLogical::SubSystemInfo& info) override;
    int RenameSubSystem(const LmPluginAPI::Code& strHost, int nSubSystem, const std::string& strName) override;
    int SetSubSystemInfo(const LmPluginAPI::Code& strHost, int nSubSystem, std::vector<std::string>* pZones) override;
    int EnableSubSystem(const LmPluginAPI::Code& strHost, int nSubSystem, bool bEnable) override;
    int SubSystemOp(const LmPluginAPI::Code& strHost, int nSubSystem, int nOperation) override;
    int QuerySubSystemState(const LmPluginAPI::Code& strCode, int nSubSystem, int& nState) override;
    int GetSubSystemState(const LmPluginAPI::Code& strHost, int nSubSystem) override;
    int RequestHostInfo(const LmPluginAPI::Code& strHost) override;
    int GetHostInfo(const LmPluginAPI::Code& strHost, DeviceFuncLogical::HostInfo& info) override;
    int QueryZoneState(int nDeviceId, int nZoneNo, int& nState) override;
    int WatchAlarmHost(int64_t llDeviceId) override;
    int AttachObserver(DeviceFuncLogical::IAlarmHostObserver* pObserver) override;
    int DetachObserver(DeviceFuncLogical::IAlarmHostObserver* pObserver) override;

private:
    // The host a text names, when the site has it.
    bool Host(const LmPluginAPI::Code& strHost, int64_t& llHost) const;

    // Borrowed: the service deletes none of these, so they have to outlive it. The observer list
    // should be the one the connection delivers to, or attached observers hear nothing from it.
    SiteMirror* m_pMirror;
    SiteConnection* m_pConnection;
    AlarmSim::SimObserverList* m_pObservers;
};

} // namespace AlarmSite
