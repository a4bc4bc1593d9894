#pragma once
// The console's copy of the site, from which the page's synchronous questions are answered.
// Filled on the network thread, read on any; every member is guarded by the mirror's mutex.
// Applying a message gives the events the page is to be told, in order.
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>
#include "SiteRecords.h"
#include "host/KelvoLogic.h"
#include "link/AlarmHostRecords.h"

namespace AlarmSite {

class SiteMirror
{
public:
    typedef DeviceFuncLogical::IAlarmHostObserver::Param Param;
    typedef std::vector<Param> Events;

    // Each false with the fault; then nothing has changed.
    bool ApplyStatus(const SiteStatus& status, Events& events, QString& strFault);
    bool ApplyRegistry(const SiteRegistry& registry, QString& strFault);
    bool ApplyDevice(int64_t llTopicId, const SiteDevice& device, QString& strFault);
    bool ApplyState(int64_t llHost, const SiteHostState& state, Events& events, QString& strFault);
    bool ApplyEvent(int64_t llHost, const SiteEvent& event, Events& events, QString& strFault);
    // An empty retained message: the device left the site.
    void RemoveDevice(int64_t llId, Events& events);
    // The broker's connection, and the site heard from lately: both up, the hosts read as the
    // site says; else every host reads offline.
    void SetLinkUp(bool bUp, Events& events);
    void SetSiteAlive(bool bAlive, Events& events);
    bool IsLinkUp() const;
    bool IsSiteReachable() const;    // link up, site online and alive
    QString Epoch() const;

    // Registry, every device and every alarm host's first snapshot are here.
    bool IsComplete() const;
    bool HasRegistry() const;
    bool IsKnownHost(int64_t llHost) const;
    bool IsKnownDevice(int64_t llId) const;

    // The page's questions, answered as the device services answer them.
    int GetState(const std::string& strCode) const;
    int GetSubSystems(int64_t llHost, std::map<int, DeviceFuncLogical::SubSystemInfo>& mapSubSystems);
    int GetSubSystemInfo(int64_t llHost, int nSubSystem, DeviceFuncLogical::SubSystemInfo& info) const;
    int GetSubSystemState(int64_t llHost, int nSubSystem) const;
    int GetHostInfo(int64_t llHost, DeviceFuncLogical::HostInfo& info) const;
    int QueryZoneState(int64_t llHost, int nZone, int& nState) const;
    bool HasZone(int64_t llHost, int nZone) const;

    int GetDeviceInfo(int64_t llId, KelvoLogic::DeviceInfo& info) const;
    int GetDeviceType(int64_t llId) const;
    bool IsOnline(int64_t llId) const;
    void GetDeviceIds(std::vector<int64_t>& vecIds) const;
    int GetChannelIds(int64_t llId, std::vector<int64_t>& vecIds) const;
    int GetChannelInfo(int64_t llKey, KelvoLogic::ChannelInfo& info) const;
    int GetAlarmOut(int64_t llId, int nIndex, KelvoLogic::AlarmOutInfo& info) const;
    void GetGroupIds(std::vector<int64_t>& vecIds) const;
    int GetGroupInfo(int64_t llId, KelvoLogic::GroupInfo& info) const;
    bool GetModel(int64_t llId, std::string& strModel, std::string& strBuildTime, int& nVideo, int& nZones, int& nOutputs) const;

private:
    struct Host
    {
        bool bHasDevice = false;
        SiteDevice device;
        bool bHasState = false;
        SiteHostState state;
        std::unordered_map<int, int> mapZoneStates;     // zone number -> state
        std::set<int> setZones;                         // the zones the registry gives the host
        bool bAskedNotReady = false;                    // GetSubSystems answered 1
        // What the page has been told of the host: online and state.
        bool bShownOnline = false;
        int nShownState = 0;
    };

    bool EffectiveOnline(const Host& host) const;
    void ShowHost(int64_t llHost, Host& host, Events& events);
    void ShowAll(Events& events);
    static void Fill(const SiteSubSystem& sub, int64_t llHost, DeviceFuncLogical::SubSystemInfo& info);
    bool CheckSubSystem(const Host& host, const SiteSubSystem& sub, QString& strFault) const;
    const Host* FindHost(int64_t llHost) const;

    mutable std::mutex m_mutex;
    bool m_bLinkUp = false;
    bool m_bSiteOnline = false;
    bool m_bSiteAlive = true;
    QString m_strEpoch;
    bool m_bHasRegistry = false;
    SiteRegistry m_registry;
    std::set<int64_t> m_setListed;
    std::unordered_map<int64_t, Host> m_mapHosts;      // every device by id, alarm host or not
};

} // namespace AlarmSite
