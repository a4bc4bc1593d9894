/*
 * Holds a copy of the site behind one mutex: the Apply methods put in what the network brings, and
 * the getters answer the page from it. A host's snapshot is refused until the registry lists the
 * host and its device record is in, and events are refused until the snapshot is. The snapshot
 * sets the run's epoch and sequence number, and events with higher numbers are applied on top.
 * What the page should be told is appended to the caller's list while the lock is held; nothing is
 * delivered from here.
 */
#include "SiteMirror.h"
#include <algorithm>
#include "SimEvent.h"
#include "SimStore.h"
#include "link/AlarmHostCodes.h"

using AlarmSim::MakeEvent;
using AlarmSim::SimStore;
using namespace DeviceFuncLogical;

namespace AlarmSite {

// One false flag is enough to make a host offline: the link, the site's status, its alive flag, a
// missing snapshot or the host's own state. Takes no lock, like FindHost, ShowHost and ShowAll:
// the caller must hold m_mutex, which cannot be locked twice by one thread.
bool SiteMirror::EffectiveOnline(const Host& host) const
{
    return m_bLinkUp && m_bSiteOnline && m_bSiteAlive && host.bHasState && host.state.bOnline;
}

// A device is known once the registry lists it and its record has come, in either order; until
// then the half that is there stays hidden. Devices of other types are found too, so a caller that
// needs an alarm host checks the type. The pointer may be used only while the lock is held.
const SiteMirror::Host* SiteMirror::FindHost(int64_t llHost) const
{
    auto it = m_mapHosts.find(llHost);
    if (it == m_mapHosts.end() || !m_setListed.count(llHost) || !it->second.bHasDevice)
        return nullptr;
    return &it->second;
}

// Tells the page what changed in the host's online state or state since it was last told.
void SiteMirror::ShowHost(int64_t llHost, Host& host, Events& events)
{
    if (!host.bHasDevice || host.device.nType != KelvoLogic::DEVICE_TYPE_ALARM_HOST)
        return;
    const bool bOnline = EffectiveOnline(host);
    // An offline host is shown with state 0, whatever the snapshot holds. A host shown online with
    // state 2 gives one event with 0 when the link drops; a further call finds offline and 0
    // already shown and adds nothing.
    const int nState = bOnline ? host.state.nState : 0;
    if (bOnline != host.bShownOnline || nState != host.nShownState)
        events.push_back(MakeEvent(EVT_CHANGE_STATUS, SimStore::HostText(llHost), nState, 1));
    // Back online (the link again, say): the subsystems' nodes and tiles are told their state.
    if (bOnline && !host.bShownOnline) {
        for (const SiteSubSystem& sub : host.state.listSubSystems)
            events.push_back(MakeEvent(EVT_CHANGE_SYSTEM_STATUS, SimStore::HostText(llHost), sub.nState, sub.nNumber, 0, true));
    }
    host.bShownOnline = bOnline;
    host.nShownState = nState;
}

void SiteMirror::ShowAll(Events& events)
{
    // Goes by the registry and not by the map, so a record whose device is not listed causes no
    // events.
    for (int64_t llId : m_registry.vecDevices) {
        auto it = m_mapHosts.find(llId);
        if (it != m_mapHosts.end())
            ShowHost(llId, it->second, events);
    }
}

bool SiteMirror::ApplyStatus(const SiteStatus& status, Events& events, QString&)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bSiteOnline = status.bOnline;
    m_strEpoch = status.strEpoch;
    // An online status is also a sign of life. An offline one can leave the alive flag alone, as
    // m_bSiteOnline already takes the hosts offline.
    if (status.bOnline)
        m_bSiteAlive = true;
    ShowAll(events);
    return true;
}

bool SiteMirror::ApplyRegistry(const SiteRegistry& registry, QString&)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_registry = registry;
    // The set holds the same ids as vecDevices, for quick lookup, so whatever removes a device
    // must change both. Records of devices no longer listed stay in m_mapHosts, hidden by
    // FindHost, and show again if the device is listed again.
    m_setListed = std::set<int64_t>(registry.vecDevices.begin(), registry.vecDevices.end());
    m_bHasRegistry = true;
    return true;
}

bool SiteMirror::ApplyDevice(int64_t llTopicId, const SiteDevice& device, QString& strFault)
{
    if (device.llId != llTopicId) {
        strFault = QStringLiteral("id %1 on the topic of device %2").arg(device.llId).arg(llTopicId);
        return false;
    }
    std::set<int> setZones;
    for (const SiteChannel& zone : device.listZones) {
        // insert reports false for a number already present. The set is built before the lock is
        // taken and stored after the checks, so a refused record changes nothing.
        if (!setZones.insert(zone.nNumber).second) {
            strFault = QStringLiteral("zone %1 listed twice").arg(zone.nNumber);
            return false;
        }
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // Creates the entry on the first record. A later record replaces the device and its zones but
    // keeps the host's state and what the page was last shown.
    Host& host = m_mapHosts[device.llId];
    host.bHasDevice = true;
    host.device = device;
    host.setZones = std::move(setZones);
    return true;
}

// Keeps subsystems from naming zones the device record lacks. A subsystem without zones passes.
bool SiteMirror::CheckSubSystem(const Host& host, const SiteSubSystem& sub, QString& strFault) const
{
    for (int nZone : sub.listZones) {
        if (!host.setZones.count(nZone)) {
            strFault = QStringLiteral("subsystem %1: zone %2 is not a zone of the host").arg(sub.nNumber).arg(nZone);
            return false;
        }
    }
    return true;
}

// Works in three stages: refuse what does not fit, compare with the old state to make events, then
// store. The checks write nothing, so a refused snapshot leaves the host as it was, and the
// comparisons must come before host.state is overwritten.
bool SiteMirror::ApplyState(int64_t llHost, const SiteHostState& state, Events& events, QString& strFault)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_mapHosts.find(llHost);
    if (!m_setListed.count(llHost) || it == m_mapHosts.end() || !it->second.bHasDevice
        || it->second.device.nType != KelvoLogic::DEVICE_TYPE_ALARM_HOST) {
        strFault = QStringLiteral("host %1 is not an alarm host of the site's registry").arg(llHost);
        return false;
    }
    Host& host = it->second;
    // Until a status has brought an epoch, a snapshot of whichever run is taken.
    if (!m_strEpoch.isEmpty() && state.strEpoch != m_strEpoch) {
        strFault = QStringLiteral("a snapshot of another run of the site (epoch %1, the site's is %2)").arg(state.strEpoch, m_strEpoch);
        return false;
    }
    // Numbers are compared within one epoch. With 7 held, 6 is dropped without a fault, and 1 from
    // a new run passes. An equal 7 must pass too: EVT_TIME_OUT moves the number on but leaves
    // readiness to the snapshot, which may carry that same number.
    if (host.bHasState && host.state.strEpoch == state.strEpoch && state.llSeq < host.state.llSeq)
        return true;   // older than what the events have brought: nothing new in it
    for (const auto& zone : state.vecZones) {
        if (!host.setZones.count(zone.first)) {
            strFault = QStringLiteral("zone %1 is not a zone of the host").arg(zone.first);
            return false;
        }
    }
    for (const SiteSubSystem& sub : state.listSubSystems) {
        if (!CheckSubSystem(host, sub, strFault))
            return false;
    }
    const bool bWasReady = host.bHasState && host.state.bReady;
    // Zones whose state differs from what the page was last told.
    for (const auto& zone : state.vecZones) {
        // The first snapshot fills mapZoneStates silently; later ones add an event for a zone that
        // is new or differs. A zone the snapshot leaves out keeps its last state.
        auto itZone = host.mapZoneStates.find(zone.first);
        if (itZone == host.mapZoneStates.end() || itZone->second != zone.second) {
            if (host.bHasState)
                events.push_back(MakeEvent(EVT_CHANGE_STATUS, SimStore::ZoneCode(llHost, zone.first), zone.second, 0));
            host.mapZoneStates[zone.first] = zone.second;
        }
    }
    // The same comparison for subsystems, against the list about to be replaced. One that has gone
    // from the new snapshot gives no event.
    if (host.bHasState) {
        for (const SiteSubSystem& sub : state.listSubSystems) {
            auto itOld = std::find_if(host.state.listSubSystems.begin(), host.state.listSubSystems.end(),
                                      [&](const SiteSubSystem& old) { return old.nNumber == sub.nNumber; });
            if (itOld == host.state.listSubSystems.end() || itOld->nState != sub.nState)
                events.push_back(MakeEvent(EVT_CHANGE_SYSTEM_STATUS, SimStore::HostText(llHost), sub.nState, sub.nNumber, 0, true));
        }
    }
    host.state = state;
    host.bHasState = true;
    // Must follow the store, as it reads the new state from host.
    ShowHost(llHost, host, events);
    // GetSubSystems sets bAskedNotReady when it answers 1. The change from not ready to ready
    // settles that with one EVT_TIME_OUT, and a host that was not asked about gives none.
    if (!bWasReady && state.bReady && host.bAskedNotReady) {
        host.bAskedNotReady = false;
        events.push_back(MakeEvent(EVT_TIME_OUT, SimStore::HostText(llHost)));
    }
    return true;
}

// Brings the mirror up to date with one numbered change and passes it on to the page. The checks
// on code, zone and subsystem come before llSeq moves on, so a refused event does not use up its
// number.
bool SiteMirror::ApplyEvent(int64_t llHost, const SiteEvent& event, Events& events, QString& strFault)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_mapHosts.find(llHost);
    if (!m_setListed.count(llHost) || it == m_mapHosts.end() || !it->second.bHasDevice || !it->second.bHasState) {
        strFault = QStringLiteral("host %1 is not an alarm host of the site's registry").arg(llHost);
        return false;
    }
    Host& host = it->second;
    // An event of the site's current run can come before that run's snapshot. The host then takes
    // over the epoch and counts from one below: event 1 sets llSeq to 0 and passes the next test,
    // where the old run's 500 would have dropped it as already known.
    if (event.strEpoch != host.state.strEpoch) {
        if (event.strEpoch != m_strEpoch) {
            strFault = QStringLiteral("an event of another run of the site (epoch %1)").arg(event.strEpoch);
            return false;
        }
        host.state.strEpoch = event.strEpoch;
        host.state.llSeq = event.llSeq - 1;
    }
    // With 7 held, 7 and lower are dropped, while 9 is applied even if 8 did not come.
    if (event.llSeq <= host.state.llSeq)
        return true;   // the snapshot has it already
    const std::string strHostText = SimStore::HostText(llHost);
    Param param = event.param;
    if (event.bHasKind) {
        // The event must name this host, or one of its zones.
        int64_t llDevice = 0;
        int nZone = -1;
        if (!SimStore::ReadCode(param.strCode, llDevice, nZone) || llDevice != llHost) {
            strFault = QStringLiteral("code \"%1\" does not name host %2").arg(QString::fromStdString(param.strCode)).arg(llHost);
            return false;
        }
        if (nZone > 0 && !host.setZones.count(nZone)) {
            strFault = QStringLiteral("zone %1 is not a zone of the host").arg(nZone);
            return false;
        }
        if (event.bHasSubSystem && !CheckSubSystem(host, event.subSystem, strFault))
            return false;
        // The subsystem number is in nArg2 for EVT_CHANGE_SYSTEM_STATUS and in nArg3 for
        // EVT_SET_SYSTEM_STATUS; 0 and below are refused.
        if ((param.nKind == EVT_CHANGE_SYSTEM_STATUS || param.nKind == EVT_SET_SYSTEM_STATUS)
            && (param.nKind == EVT_CHANGE_SYSTEM_STATUS ? param.nArg2 : param.nArg3) <= 0) {
            strFault = QStringLiteral("subsystem number out of range");
            return false;
        }
    }
    // The event counts as taken from here on; what follows has no way to refuse it.
    host.state.llSeq = event.llSeq;
    if (event.bHasOutput) {
        auto itOut = std::find_if(host.state.vecOutputs.begin(), host.state.vecOutputs.end(),
                                  [&](const std::pair<int, bool>& out) { return out.first == event.nOutput; });
        if (itOut != host.state.vecOutputs.end())
            itOut->second = event.bOutputOn;
        else
            host.state.vecOutputs.emplace_back(event.nOutput, event.bOutputOn);
    }
    // Without a kind there is nothing to tell the page: an output change, say, ends in the mirror.
    if (!event.bHasKind)
        return true;
    // Stored before the switch, so that EVT_CHANGE_SYSTEM_STATUS finds a subsystem this event has
    // just added and its nArg1 has the last word on the state.
    if (event.bHasSubSystem) {
        auto itSub = std::find_if(host.state.listSubSystems.begin(), host.state.listSubSystems.end(),
                                  [&](const SiteSubSystem& sub) { return sub.nNumber == event.subSystem.nNumber; });
        if (itSub != host.state.listSubSystems.end())
            *itSub = event.subSystem;
        else
            host.state.listSubSystems.append(event.subSystem);
    }
    if (event.bHasInfo)
        host.state.info = event.info;
    switch (param.nKind) {
    case EVT_CHANGE_STATUS:
        if (param.strCode == strHostText) {
            host.state.nState = param.nArg1;
            if (event.bHasOnline)
                host.state.bOnline = event.bOnline;
            // The page is told the host's state as the mirror has it: offline while the link is down.
            const bool bOnline = EffectiveOnline(host);
            // With the link down and nArg1 3, the mirror keeps 3 and the page gets 0; ShowHost
            // sends 3 once the host is online again. The shown values are recorded so that
            // ShowHost does not repeat this event.
            param.nArg1 = bOnline ? host.state.nState : 0;
            host.bShownOnline = bOnline;
            host.nShownState = param.nArg1;
        } else {
            int64_t llDevice = 0;
            int nZone = -1;
            SimStore::ReadCode(param.strCode, llDevice, nZone);
            // Remembered so that a later snapshot with the same zone state does not tell the page
            // again.
            if (nZone > 0)
                host.mapZoneStates[nZone] = param.nArg1;
        }
        break;
    case EVT_CHANGE_SYSTEM_STATUS: {
        auto itSub = std::find_if(host.state.listSubSystems.begin(), host.state.listSubSystems.end(),
                                  [&](const SiteSubSystem& sub) { return sub.nNumber == param.nArg2; });
        // A number without a record changes nothing in the mirror, but the event still goes to the
        // page.
        if (itSub != host.state.listSubSystems.end())
            itSub->nState = param.nArg1;
        break;
    }
    case EVT_TIME_OUT:
        // Readiness comes with the snapshot; the page is told when that arrives.
        return true;
    case EVT_DELETE_DEVICE:
        m_setListed.erase(llHost);
        m_registry.vecDevices.erase(std::remove(m_registry.vecDevices.begin(), m_registry.vecDevices.end(), llHost),
                                    m_registry.vecDevices.end());
        // This destroys what host refers to, so neither host nor the iterator may be used
        // afterwards. param is a copy and can still be passed on.
        m_mapHosts.erase(it);
        break;
    default:
        break;
    }
    // The page gets the copy, with nArg1 replaced for a host that counts as offline.
    events.push_back(param);
    return true;
}

void SiteMirror::RemoveDevice(int64_t llId, Events& events)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_mapHosts.find(llId);
    if (it == m_mapHosts.end())
        return;
    // Read before the erase, which destroys the record.
    const bool bHost = it->second.bHasDevice && it->second.device.nType == KelvoLogic::DEVICE_TYPE_ALARM_HOST;
    m_mapHosts.erase(it);
    // erase returns 1 if the id was listed. A record that was not listed goes quietly, since the
    // page had not been offered it, and so does a device that is not an alarm host.
    if (m_setListed.erase(llId)) {
        m_registry.vecDevices.erase(std::remove(m_registry.vecDevices.begin(), m_registry.vecDevices.end(), llId),
                                    m_registry.vecDevices.end());
        if (bHost)
            events.push_back(MakeEvent(EVT_DELETE_DEVICE, SimStore::HostText(llId)));
    }
}

// When the link returns, the hosts stay offline at first: m_bSiteOnline was cleared with the loss,
// and ApplyStatus has to set it again before ShowAll finds them online.
void SiteMirror::SetLinkUp(bool bUp, Events& events)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bLinkUp = bUp;
    if (!bUp)
        m_bSiteOnline = false;   // told again by the retained status on the next connection
    ShowAll(events);
}

void SiteMirror::SetSiteAlive(bool bAlive, Events& events)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Repeated calls with the same value end here, without going through the hosts.
    if (m_bSiteAlive == bAlive)
        return;
    m_bSiteAlive = bAlive;
    ShowAll(events);
}

bool SiteMirror::IsLinkUp() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bLinkUp;
}

// The site's part of EffectiveOnline, without a host's own state.
bool SiteMirror::IsSiteReachable() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bLinkUp && m_bSiteOnline && m_bSiteAlive;
}

QString SiteMirror::Epoch() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_strEpoch;
}

bool SiteMirror::HasRegistry() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bHasRegistry;
}

// A listed device needs its record, and an alarm host its first snapshot as well, though that need
// not be ready. An empty registry is complete as soon as it has arrived.
bool SiteMirror::IsComplete() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_bHasRegistry)
        return false;
    for (int64_t llId : m_registry.vecDevices) {
        auto it = m_mapHosts.find(llId);
        if (it == m_mapHosts.end() || !it->second.bHasDevice)
            return false;
        if (it->second.device.nType == KelvoLogic::DEVICE_TYPE_ALARM_HOST && !it->second.bHasState)
            return false;
    }
    return true;
}

bool SiteMirror::IsKnownHost(int64_t llHost) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Host* pHost = FindHost(llHost);
    return pHost && pHost->device.nType == KelvoLogic::DEVICE_TYPE_ALARM_HOST;
}

bool SiteMirror::IsKnownDevice(int64_t llId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return FindHost(llId) != nullptr;
}

int SiteMirror::GetState(const std::string& strCode) const
{
    int64_t llHost = 0;
    int nZone = -1;
    if (!SimStore::ReadCode(strCode, llHost, nZone))
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    const Host* pHost = FindHost(llHost);
    if (!pHost || !pHost->bHasState)
        return -1;
    // An offline host reads -1 here, while the events show it as 0. A zone's last known state is
    // returned even when its host is offline.
    if (nZone < 0)
        return EffectiveOnline(*pHost) ? pHost->state.nState : -1;
    auto it = pHost->mapZoneStates.find(nZone);
    return it == pHost->mapZoneStates.end() ? -1 : it->second;
}

void SiteMirror::Fill(const SiteSubSystem& sub, int64_t llHost, SubSystemInfo& info)
{
    info.nSubSystemId = sub.nNumber;
    // Subsystem names go out in the local 8-bit encoding, where device and channel names use
    // toStdString, which gives UTF-8.
    info.strName = sub.strName.toLocal8Bit().toStdString();
    info.vecZones.clear();
    info.vecZones.reserve(static_cast<size_t>(sub.listZones.size()));
    for (int nZone : sub.listZones)
        info.vecZones.push_back(SimStore::ZoneCode(llHost, nZone));
    info.bActivated = sub.bActivated;
    info.nState = sub.nState;
}

// Returns 0 with the map filled, 1 for a known host that is not ready, and -1 for an unknown one;
// the map is left as it was unless the result is 0. After a 1 the page can wait for EVT_TIME_OUT
// and ask again. The host is looked up here and not through FindHost, whose const result could not
// take the bAskedNotReady mark.
int SiteMirror::GetSubSystems(int64_t llHost, std::map<int, SubSystemInfo>& mapSubSystems)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_mapHosts.find(llHost);
    if (it == m_mapHosts.end() || !m_setListed.count(llHost) || !it->second.bHasDevice)
        return -1;
    Host& host = it->second;
    if (!host.bHasState || !host.state.bReady) {
        host.bAskedNotReady = true;
        return 1;
    }
    mapSubSystems.clear();
    for (const SiteSubSystem& sub : host.state.listSubSystems)
        Fill(sub, llHost, mapSubSystems[sub.nNumber]);
    return 0;
}

// Unlike GetSubSystems, this answers from the snapshot even while the host is not ready, and
// leaves no mark for a later event.
int SiteMirror::GetSubSystemInfo(int64_t llHost, int nSubSystem, SubSystemInfo& info) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Host* pHost = FindHost(llHost);
    if (!pHost || !pHost->bHasState)
        return -1;
    for (const SiteSubSystem& sub : pHost->state.listSubSystems) {
        if (sub.nNumber == nSubSystem) {
            Fill(sub, llHost, info);
            return 0;
        }
    }
    return -1;
}

// The stored state is returned whether or not the host is online; -1 means that no such subsystem
// is known.
int SiteMirror::GetSubSystemState(int64_t llHost, int nSubSystem) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Host* pHost = FindHost(llHost);
    if (!pHost || !pHost->bHasState)
        return -1;
    for (const SiteSubSystem& sub : pHost->state.listSubSystems) {
        if (sub.nNumber == nSubSystem)
            return sub.nState;
    }
    return -1;
}

int SiteMirror::GetHostInfo(int64_t llHost, HostInfo& info) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Host* pHost = FindHost(llHost);
    if (!pHost || !pHost->bHasState)
        return -1;
    const SiteHostInfo& site = pHost->state.info;
    info.strDeviceId = SimStore::HostText(llHost);
    info.llDeviceTime = site.llTime;
    info.strVersion = site.strVersion.toStdString();
    info.nPowerState = site.nPower;
    info.nReserved = 0;
    info.nCapacity = site.nCapacity;
    info.vecAlarmState = site.vecAlarm;
    // Gives the list at least one element, false, when the snapshot has no alarm flags, so a
    // reader can take the first without a test.
    if (info.vecAlarmState.empty())
        info.vecAlarmState.push_back(false);
    return 0;
}

int SiteMirror::QueryZoneState(int64_t llHost, int nZone, int& nState) const
{
    // Set before the checks, so that the caller has a defined value on failure too.
    nState = 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    const Host* pHost = FindHost(llHost);
    if (!pHost || !pHost->setZones.count(nZone))
        return -1;
    // As a panel answers it: the zone's first subsystem is armed.
    for (const SiteSubSystem& sub : pHost->state.listSubSystems) {
        if (sub.listZones.contains(nZone)) {
            // The sign is tested first because -1 has all its bits set and would pass the mask as
            // armed. The break then lets the first subsystem that lists the zone decide, even if a
            // second one is armed.
            if (sub.nState > 0 && (sub.nState & AlarmHostUI::STATE_SUBSYSTEM_ARM))
                nState = AlarmHostUI::ZONE_QUERY_SUBSYSTEM_ARMED;
            break;
        }
    }
    return 0;
}

bool SiteMirror::HasZone(int64_t llHost, int nZone) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Host* pHost = FindHost(llHost);
    return pHost && pHost->setZones.count(nZone);
}

int SiteMirror::GetDeviceInfo(int64_t llId, KelvoLogic::DeviceInfo& info) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Host* pHost = FindHost(llId);
    if (!pHost)
        return -1;
    const SiteDevice& device = pHost->device;
    // Filled apart and moved in at the end: info is untouched on failure, and no channels of an
    // earlier call stay in its map.
    KelvoLogic::DeviceInfo filled;
    filled.llDeviceId = llId;
    filled.llGroupId = device.llGroup;
    filled.strName = device.strName.toStdString();
    filled.strModel = device.strModel.toStdString();
    filled.strSerial = device.strSerial.toStdString();
    filled.llDeviceType = device.nType;
    const auto add = [&](int nType, const QList<SiteChannel>& listChannels) {
        for (const SiteChannel& channel : listChannels) {
            KelvoLogic::ChannelInfo ch;
            // The key combines device, type and number, so zone 1 and output 1 have entries of
            // their own; GetChannelInfo takes it apart again.
            ch.llChannelId = SimStore::ChannelKey(llId, nType, channel.nNumber);
            ch.llDeviceId = llId;
            ch.strName = channel.strName.toStdString();
            ch.nChannelNo = channel.nNumber;
            ch.nChannelType = nType;
            filled.mapChannels[ch.llChannelId] = ch;
        }
    };
    add(KelvoLogic::CHANNEL_ZONE, device.listZones);
    add(KelvoLogic::CHANNEL_ALARM_OUT, device.listOutputs);
    add(KelvoLogic::CHANNEL_VIDEO, device.listVideo);
    info = std::move(filled);
    return 0;
}

int SiteMirror::GetDeviceType(int64_t llId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Host* pHost = FindHost(llId);
    return pHost ? pHost->device.nType : -1;
}

bool SiteMirror::IsOnline(int64_t llId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Host* pHost = FindHost(llId);
    if (!pHost)
        return false;
    // ApplyState refuses devices of other types, so they have no snapshot and EffectiveOnline
    // would hold them offline for good. They follow the site as a whole.
    if (pHost->device.nType != KelvoLogic::DEVICE_TYPE_ALARM_HOST)
        return m_bLinkUp && m_bSiteOnline && m_bSiteAlive;
    return EffectiveOnline(*pHost);
}

void SiteMirror::GetDeviceIds(std::vector<int64_t>& vecIds) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    vecIds.clear();
    // Keeps the registry's order and leaves out devices whose record has not come yet.
    for (int64_t llId : m_registry.vecDevices) {
        if (FindHost(llId))
            vecIds.push_back(llId);
    }
}

int SiteMirror::GetChannelIds(int64_t llId, std::vector<int64_t>& vecIds) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Host* pHost = FindHost(llId);
    if (!pHost)
        return -1;
    vecIds.clear();
    for (const SiteChannel& zone : pHost->device.listZones)
        vecIds.push_back(SimStore::ChannelKey(llId, KelvoLogic::CHANNEL_ZONE, zone.nNumber));
    for (const SiteChannel& out : pHost->device.listOutputs)
        vecIds.push_back(SimStore::ChannelKey(llId, KelvoLogic::CHANNEL_ALARM_OUT, out.nNumber));
    for (const SiteChannel& video : pHost->device.listVideo)
        vecIds.push_back(SimStore::ChannelKey(llId, KelvoLogic::CHANNEL_VIDEO, video.nNumber));
    // unique drops equal neighbours only, so the sort must come first. Repeats are possible among
    // outputs and video channels, whose numbers ApplyDevice does not check as it does the zones'.
    std::sort(vecIds.begin(), vecIds.end());
    vecIds.erase(std::unique(vecIds.begin(), vecIds.end()), vecIds.end());
    return 0;
}

int SiteMirror::GetChannelInfo(int64_t llKey, KelvoLogic::ChannelInfo& info) const
{
    int64_t llId = 0;
    int nType = 0;
    int nNumber = 0;
    if (!SimStore::SplitChannelKey(llKey, llId, nType, nNumber))
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    const Host* pHost = FindHost(llId);
    if (!pHost)
        return -1;
    const QList<SiteChannel>* pList = nType == KelvoLogic::CHANNEL_ZONE ? &pHost->device.listZones
        : nType == KelvoLogic::CHANNEL_ALARM_OUT ? &pHost->device.listOutputs
        : nType == KelvoLogic::CHANNEL_VIDEO ? &pHost->device.listVideo : nullptr;
    // A key that splits well but has another channel type ends here.
    if (!pList)
        return -1;
    for (const SiteChannel& channel : *pList) {
        if (channel.nNumber == nNumber) {
            info.llChannelId = llKey;
            info.llDeviceId = llId;
            info.llReserved = 0;
            info.strName = channel.strName.toStdString();
            info.nChannelNo = nNumber;
            info.nChannelType = nType;
            return 0;
        }
    }
    return -1;
}

int SiteMirror::GetAlarmOut(int64_t llId, int nIndex, KelvoLogic::AlarmOutInfo& info) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Host* pHost = FindHost(llId);
    // An offline host is refused, which also keeps SwitchAlarmOut from sending it a command.
    if (!pHost || !EffectiveOnline(*pHost))
        return -1;
    for (const SiteChannel& out : pHost->device.listOutputs) {
        if (out.nNumber != nIndex)
            continue;
        info.strName = out.strName.toStdString();
        // A listed output without an entry in the state reads as off. nChannel is not filled in.
        info.nState = 0;
        for (const auto& state : pHost->state.vecOutputs) {
            if (state.first == nIndex)
                info.nState = state.second ? 1 : 0;
        }
        return 0;
    }
    return -1;
}

void SiteMirror::GetGroupIds(std::vector<int64_t>& vecIds) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    vecIds.clear();
    for (const SiteGroup& group : m_registry.listGroups)
        vecIds.push_back(group.llId);
}

int SiteMirror::GetGroupInfo(int64_t llId, KelvoLogic::GroupInfo& info) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const SiteGroup& group : m_registry.listGroups) {
        if (group.llId == llId) {
            info.llGroupId = group.llId;
            info.llParentId = group.llParent;
            info.strName = group.strName.toStdString();
            return 0;
        }
    }
    return -1;
}

// Gives what GetDevice needs to build a device, whether or not it is online. The results are
// written only when the device is known.
bool SiteMirror::GetModel(int64_t llId, std::string& strModel, std::string& strBuildTime, int& nVideo, int& nZones, int& nOutputs) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Host* pHost = FindHost(llId);
    if (!pHost)
        return false;
    // Latin-1 here, while GetDeviceInfo gives the same model as UTF-8.
    strModel = pHost->device.strModel.toLatin1().toStdString();
    strBuildTime = pHost->device.strBuildTime.toStdString();
    nVideo = pHost->device.listVideo.size();
    nZones = pHost->device.listZones.size();
    nOutputs = pHost->device.listOutputs.size();
    return true;
}

} // namespace AlarmSite
