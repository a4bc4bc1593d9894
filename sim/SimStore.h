#pragma once
// The devices' state as the simulated services share it. Every field is guarded by m_mutex.
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>
#include "Scenario.h"
#include "host/KelvoLogic.h"
#include "link/ZoneNumberMap.h"

namespace AlarmSim {

// A device's channels as the registry hands them out, made with the store: no channel of a
// device changes afterwards, and a site's tree asks for every channel of every device.
struct SimChannels
{
    std::map<int64_t, KelvoLogic::ChannelInfo> mapChannels;   // channel key -> record
    std::vector<int64_t> vecKeys;                             // the map's keys, in order
};

struct SimHost
{
    HostDef def;
    std::set<int> setRefused;     // SimOperation_e
    int nLateMs = 0;
    bool bDataReady = true;       // subsystem data has come
    bool bDataPending = false;    // the late data is on its way
    uint32_t nLateGeneration = 0; // a newer SetSubSystemsLate voids an older arrival
    bool bWatched = false;
    // Zone number -> index in def.listZones of its first and of its last entry (-1: no such
    // zone). The zone list never changes after the store is made; hosts of thousands of zones
    // are asked per zone, a storm with every event.
    AlarmHostUI::ZoneNumberMap<int> zoneFirst{-1};
    AlarmHostUI::ZoneNumberMap<int> zoneLast{-1};
    SimChannels channels;
    // By the index in def.listZones: the channel record of that zone's number in
    // channels.mapChannels (a repeated number's last entry names it).
    std::vector<const KelvoLogic::ChannelInfo*> vecZoneChannels;
    // Zone number -> index in def.listSubSystems of the first subsystem listing it (-1: none);
    // made when asked, dropped when a subsystem's zones change.
    // A host has a few dozen subsystems: their indices are kept in a byte while they fit, in
    // the wide map otherwise.
    static const uint8_t NO_SUBSYSTEM = 0xFF;
    AlarmHostUI::ZoneNumberMap<uint8_t> zoneSubSystem{NO_SUBSYSTEM};
    AlarmHostUI::ZoneNumberMap<int> zoneSubSystemWide{-1};
    bool bZoneSubSystemWide = false;   // which of the two holds them, as decided when made
    bool bZoneSubSystemKnown = false;
};

class SimStore
{
public:
    explicit SimStore(const Scenario& scenario);

    SimHost* Host(int64_t llId);
    const SimHost* Host(int64_t llId) const;
    static ZoneDef* Zone(SimHost& host, int nZone);
    static const ZoneDef* Zone(const SimHost& host, int nZone);
    // The last entry of that number, as a list keyed by number would keep it.
    static const ZoneDef* LastZone(const SimHost& host, int nZone);
    // Index in def.listZones of the zone's last entry, -1 for none.
    static int LastZoneIndex(const SimHost& host, int nZone);
    static SubSystemDef* SubSystem(SimHost& host, int nSubSystem);
    static AlarmOutDef* AlarmOut(SimHost& host, int nIndex);
    // The subsystem that holds the zone, or null.
    static const SubSystemDef* SubSystemOfZone(SimHost& host, int nZone);
    // The channels of a host or other device of the registry, or null.
    const SimChannels* Channels(int64_t llDevice) const;

    // Channel keys: unique over the registry and readable back.
    static int64_t ChannelKey(int64_t llDevice, int nType, int nNumber);
    static bool SplitChannelKey(int64_t llKey, int64_t& llDevice, int& nType, int& nNumber);

    static std::string HostText(int64_t llDevice);
    static std::string ZoneCode(int64_t llDevice, int nZone);
    // What every zone code of the device starts with; the zone number follows.
    static std::string ZoneCodePrefix(int64_t llDevice);
    // A host text gives the device and zone -1; "dev$3$0$n" gives the device and n.
    static bool ReadCode(const std::string& strCode, int64_t& llDevice, int& nZone);
    // A host text only: a zone code does not name a host.
    static bool ReadHostText(const std::string& strText, int64_t& llHost);

    // Seconds since 1970 on the host's clock.
    int64_t HostClock(const SimHost& host) const;

    mutable std::mutex m_mutex;
    int m_nLatencyMs = 0;
    QList<GroupDef> m_listGroups;
    std::vector<int64_t> m_vecDeviceIds;      // registry order
    std::unordered_map<int64_t, SimHost> m_mapHosts;   // looked up for every zone a page asks about
    std::map<int64_t, DeviceDef> m_mapDevices;
    // The channels of m_mapDevices' devices (a host keeps its own).
    std::unordered_map<int64_t, SimChannels> m_mapDeviceChannels;
    std::set<int64_t> m_setInfoFails;
    QList<Happening> m_listTimeline;
    std::chrono::steady_clock::time_point m_tStart;
};

} // namespace AlarmSim
