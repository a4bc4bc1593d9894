#include "SimStore.h"
#include <algorithm>
#include <cstring>
#include <QDateTime>

namespace AlarmSim {

namespace {
// Numbers of a channel stay below this, so the key keeps device, type and number apart: a
// host may have zones numbered past 9,999, and the largest scenario id still fits in 64 bits.
const int64_t NUMBER_SPAN = 65536;
const int64_t TYPE_SPAN = 10;

// The record of one channel, its name in UTF-8; a repeated number's later entry replaces the
// earlier.
void PutChannel(std::map<int64_t, KelvoLogic::ChannelInfo>& mapChannels, int64_t llDevice, int nType, int nNumber,
                const QString& strName)
{
    const int64_t llKey = SimStore::ChannelKey(llDevice, nType, nNumber);
    // Lists kept in number order as a rule come in key order: the end is then where it goes.
    KelvoLogic::ChannelInfo& info = mapChannels.try_emplace(mapChannels.end(), llKey)->second;
    info.llChannelId = llKey;
    info.llDeviceId = llDevice;
    info.llReserved = 0;
    info.strName = strName.toStdString();
    info.nChannelNo = nNumber;
    info.nChannelType = nType;
}

void AddVideo(int64_t llDevice, const QList<VideoDef>& listVideo, std::map<int64_t, KelvoLogic::ChannelInfo>& mapChannels)
{
    for (const VideoDef& video : listVideo)
        PutChannel(mapChannels, llDevice, KelvoLogic::CHANNEL_VIDEO, video.nNumber, video.strName);
}

// Keeps the channels made. A map's copy makes its nodes in the order a copy visits them, one
// after another in memory: copying the kept map out for a device then reads it front to back,
// where the nodes as they were inserted cost a cache miss each (three times the time for a
// site of a million channels).
void Keep(SimChannels& channels, const std::map<int64_t, KelvoLogic::ChannelInfo>& mapMade)
{
    channels.mapChannels = mapMade;
    channels.vecKeys.clear();
    channels.vecKeys.reserve(channels.mapChannels.size());
    for (const auto& entry : channels.mapChannels)
        channels.vecKeys.push_back(entry.first);
}

void MakeHostChannels(SimHost& host)
{
    const int64_t llId = host.def.llId;
    std::map<int64_t, KelvoLogic::ChannelInfo> mapChannels;
    for (const ZoneDef& zone : host.def.listZones)
        PutChannel(mapChannels, llId, KelvoLogic::CHANNEL_ZONE, zone.nNumber, zone.strName);
    for (const AlarmOutDef& out : host.def.listAlarmOuts)
        PutChannel(mapChannels, llId, KelvoLogic::CHANNEL_ALARM_OUT, out.nIndex, out.strName);
    AddVideo(llId, host.def.listVideo, mapChannels);
    Keep(host.channels, mapChannels);
    host.vecZoneChannels.reserve(static_cast<size_t>(host.def.listZones.size()));
    for (const ZoneDef& zone : host.def.listZones)
        host.vecZoneChannels.push_back(
            &host.channels.mapChannels.at(SimStore::ChannelKey(llId, KelvoLogic::CHANNEL_ZONE, zone.nNumber)));
}
}

SimStore::SimStore(const Scenario& scenario)
    : m_nLatencyMs(scenario.behaviour.nLatencyMs)
    , m_listGroups(scenario.listGroups)
    , m_listTimeline(scenario.listTimeline)
    , m_tStart(std::chrono::steady_clock::now())
{
    for (const HostDef& def : scenario.listHosts) {
        SimHost& host = m_mapHosts[def.llId];
        host.def = def;
        const HostBehaviour beh = scenario.behaviour.mapHosts.value(def.llId);
        host.setRefused = std::set<int>(beh.listRefused.begin(), beh.listRefused.end());
        host.nLateMs = beh.nLateSubSystemsMs;
        host.def.listZones.detach();   // the store's own zones: what Zone() points at stays put
        host.zoneFirst.SetTableDevice(def.llId);
        host.zoneLast.SetTableDevice(def.llId);
        host.zoneSubSystem.SetTableDevice(def.llId);
        host.zoneSubSystemWide.SetTableDevice(def.llId);
        for (int i = 0; i < host.def.listZones.size(); ++i) {
            host.zoneFirst.Insert(def.llId, host.def.listZones.at(i).nNumber, i);
            host.zoneLast.Slot(def.llId, host.def.listZones.at(i).nNumber) = i;
        }
        host.bDataReady = host.nLateMs <= 0;
        m_vecDeviceIds.push_back(def.llId);
    }
    // Of a repeated id the last definition counts: the channels follow what the store kept.
    for (auto& entry : m_mapHosts)
        MakeHostChannels(entry.second);
    for (const DeviceDef& def : scenario.listDevices) {
        m_mapDevices[def.llId] = def;
        m_vecDeviceIds.push_back(def.llId);
    }
    for (const auto& entry : m_mapDevices) {
        std::map<int64_t, KelvoLogic::ChannelInfo> mapChannels;
        AddVideo(entry.first, entry.second.listVideo, mapChannels);
        Keep(m_mapDeviceChannels[entry.first], mapChannels);
    }
}

const SimChannels* SimStore::Channels(int64_t llDevice) const
{
    if (const SimHost* pHost = Host(llDevice))
        return &pHost->channels;
    if (!m_mapDevices.count(llDevice))
        return nullptr;
    const auto it = m_mapDeviceChannels.find(llDevice);
    return it == m_mapDeviceChannels.end() ? nullptr : &it->second;
}

SimHost* SimStore::Host(int64_t llId)
{
    auto it = m_mapHosts.find(llId);
    return it == m_mapHosts.end() ? nullptr : &it->second;
}

const SimHost* SimStore::Host(int64_t llId) const
{
    auto it = m_mapHosts.find(llId);
    return it == m_mapHosts.end() ? nullptr : &it->second;
}

// Index in def.listZones of the zone's first entry, -1 for none.
static int FirstZoneIndex(const SimHost& host, int nZone)
{
    return host.zoneFirst.Get(host.def.llId, nZone);
}

// With repeated numbers this gives the first entry; LastZone gives the last one.
ZoneDef* SimStore::Zone(SimHost& host, int nZone)
{
    const int nIndex = FirstZoneIndex(host, nZone);
    return nIndex < 0 ? nullptr : &host.def.listZones[nIndex];
}

const ZoneDef* SimStore::Zone(const SimHost& host, int nZone)
{
    const int nIndex = FirstZoneIndex(host, nZone);
    return nIndex < 0 ? nullptr : &host.def.listZones.at(nIndex);
}

int SimStore::LastZoneIndex(const SimHost& host, int nZone)
{
    return host.zoneLast.Get(host.def.llId, nZone);
}

const ZoneDef* SimStore::LastZone(const SimHost& host, int nZone)
{
    const int nIndex = LastZoneIndex(host, nZone);
    return nIndex < 0 ? nullptr : &host.def.listZones.at(nIndex);
}

SubSystemDef* SimStore::SubSystem(SimHost& host, int nSubSystem)
{
    for (SubSystemDef& sub : host.def.listSubSystems) {
        if (sub.nNumber == nSubSystem)
            return &sub;
    }
    return nullptr;
}

AlarmOutDef* SimStore::AlarmOut(SimHost& host, int nIndex)
{
    for (AlarmOutDef& out : host.def.listAlarmOuts) {
        if (out.nIndex == nIndex)
            return &out;
    }
    return nullptr;
}

const SubSystemDef* SimStore::SubSystemOfZone(SimHost& host, int nZone)
{
    if (!host.bZoneSubSystemKnown) {
        const int nSubSystems = host.def.listSubSystems.size();
        const bool bWide = nSubSystems >= int(SimHost::NO_SUBSYSTEM);
        host.bZoneSubSystemWide = bWide;
        host.zoneSubSystem.Clear();
        host.zoneSubSystemWide.Clear();
        host.zoneSubSystem.SetTableDevice(host.def.llId);
        host.zoneSubSystemWide.SetTableDevice(host.def.llId);
        for (int i = 0; i < nSubSystems; ++i) {
            for (int nListed : host.def.listSubSystems.at(i).listZones) {
                if (bWide)
                    host.zoneSubSystemWide.Insert(host.def.llId, nListed, i);
                else
                    host.zoneSubSystem.Insert(host.def.llId, nListed, static_cast<uint8_t>(i));
            }
        }
        host.bZoneSubSystemKnown = true;
    }
    int nIndex = -1;
    if (host.bZoneSubSystemWide) {
        nIndex = host.zoneSubSystemWide.Get(host.def.llId, nZone);
    } else {
        const uint8_t nByte = host.zoneSubSystem.Get(host.def.llId, nZone);
        nIndex = nByte == SimHost::NO_SUBSYSTEM ? -1 : int(nByte);
    }
    return nIndex < 0 ? nullptr : &host.def.listSubSystems.at(nIndex);
}

// Device 7, type 3, number 12 gives (7 * 10 + 3) * 65536 + 12 = 4784140. Sorting by key therefore
// sorts by device, then type, then number. It holds for types 0 to 9 and numbers 0 to 65535;
// outside these, parts run into each other.
int64_t SimStore::ChannelKey(int64_t llDevice, int nType, int nNumber)
{
    return (llDevice * TYPE_SPAN + nType) * NUMBER_SPAN + nNumber;
}

bool SimStore::SplitChannelKey(int64_t llKey, int64_t& llDevice, int& nType, int& nNumber)
{
    // Also keeps the remainders below from turning negative.
    if (llKey <= 0)
        return false;
    nNumber = static_cast<int>(llKey % NUMBER_SPAN);
    nType = static_cast<int>((llKey / NUMBER_SPAN) % TYPE_SPAN);
    llDevice = llKey / NUMBER_SPAN / TYPE_SPAN;
    return true;
}

std::string SimStore::HostText(int64_t llDevice)
{
    return std::to_string(static_cast<long long>(llDevice));
}

std::string SimStore::ZoneCodePrefix(int64_t llDevice)
{
    return HostText(llDevice) + "$3$0$";
}

// Zone 7 of device 42 is "42$3$0$7", the form ReadCode takes apart.
std::string SimStore::ZoneCode(int64_t llDevice, int nZone)
{
    return ZoneCodePrefix(llDevice) + std::to_string(nZone);
}

// Decimal digits from pText[nPos] on, 1 to 18 of them; nPos is left after them.
static bool ReadDigits(const char* pText, size_t nSize, size_t& nPos, int64_t& llValue)
{
    const size_t nStart = nPos;
    int64_t llRead = 0;
    for (; nPos < nSize && pText[nPos] >= '0' && pText[nPos] <= '9'; ++nPos) {
        // Eighteen digits always fit in 64 bits; a nineteenth is refused before it can overflow.
        if (nPos - nStart == 18)
            return false;
        llRead = llRead * 10 + (pText[nPos] - '0');
    }
    if (nPos == nStart)
        return false;
    llValue = llRead;
    return true;
}

bool SimStore::ReadCode(const std::string& strCode, int64_t& llDevice, int& nZone)
{
    // Asked for every state a page reads: one pass over the text, "id" or "id$3$0$zone".
    static const char s_szMiddle[] = "$3$0$";
    const size_t nMiddle = sizeof(s_szMiddle) - 1;
    const char* pText = strCode.data();
    const size_t nSize = strCode.size();
    size_t nPos = 0;
    int64_t llId = 0;
    if (!ReadDigits(pText, nSize, nPos, llId))
        return false;
    // Stays -1 for a bare id, which is how the caller tells a device from a zone.
    int64_t llZone = -1;
    if (nPos != nSize) {
        // At least one character must follow the middle part, so "42$3$0$" fails here.
        if (nSize - nPos <= nMiddle || std::memcmp(pText + nPos, s_szMiddle, nMiddle) != 0)
            return false;
        nPos += nMiddle;
        // Trailing text is refused, and the upper limit keeps the zone within int for the cast
        // below.
        if (!ReadDigits(pText, nSize, nPos, llZone) || nPos != nSize || llZone > 1000000)
            return false;
    }
    // Both are written only for a code that reads.
    llDevice = llId;
    nZone = static_cast<int>(llZone);
    return true;
}

// Accepts a bare id only. A zone code gives false although llHost has been written by then, so go
// by the result.
bool SimStore::ReadHostText(const std::string& strText, int64_t& llHost)
{
    int nZone = -1;
    return ReadCode(strText, llHost, nZone) && nZone < 0;
}

// A host without a clock of its own follows the system time. Otherwise its clock starts at llClock
// when the store is built and runs on steady time, in whole seconds: from 1000, after 2.9 seconds,
// it reads 1002.
int64_t SimStore::HostClock(const SimHost& host) const
{
    if (host.def.llClock <= 0)
        return QDateTime::currentSecsSinceEpoch();
    const auto elapsed = std::chrono::steady_clock::now() - m_tStart;
    return host.def.llClock + std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
}

} // namespace AlarmSim
