/*
 * Answers questions about groups, devices, channels and alarm outputs straight from the store, and
 * switches outputs in it. Hosts and plain devices sit in separate maps; the host map is asked
 * first, so a host wins if both have the id. Each lookup runs under the store's mutex and copies
 * its result out, so callers keep no pointer into the store. The mutex is not recursive: no method
 * here may call another locking one while holding it.
 */
#include "SimDeviceManager.h"
#include "CallLog.h"
#include "SimDevice.h"
#include "SimStore.h"

namespace AlarmSim {

namespace {

// One channel of a device, made without making the others (a host may have thousands of zones
// and the page asks for them one by one). Of repeated numbers the last one counts, as in the
// full channel list. Caller holds the store's mutex.
bool FindChannel(const SimStore& store, int64_t llDevice, int nType, int nNumber, KelvoLogic::ChannelInfo& info)
{
    // A zone number missing from a host ends the search here; the host's other channel types go on
    // to the map below.
    if (const SimHost* pHost = store.Host(llDevice)) {
        if (nType == KelvoLogic::CHANNEL_ZONE) {
            // By the zone's index: a storm asks for zone after zone.
            const int nIndex = SimStore::LastZoneIndex(*pHost, nNumber);
            // With zones numbered 5, 7, 5 the index for 5 is 2, the last entry; an unknown number
            // gives -1.
            if (nIndex < 0)
                return false;
            // Entry i of vecZoneChannels belongs to entry i of listZones and points into the
            // host's channel map. Rebuilding that map without refilling the vector would leave the
            // pointers dangling.
            info = *pHost->vecZoneChannels[static_cast<size_t>(nIndex)];
            return true;
        }
    }
    const SimChannels* pChannels = store.Channels(llDevice);
    if (!pChannels)
        return false;
    const auto it = pChannels->mapChannels.find(SimStore::ChannelKey(llDevice, nType, nNumber));
    if (it == pChannels->mapChannels.end())
        return false;
    info = it->second;
    return true;
}

} // namespace

SimDeviceManager::SimDeviceManager(SimStore* pStore, CallLog* pLog)
    : m_pStore(pStore)
    , m_pLog(pLog)
    , m_spOutstanding(std::make_shared<std::atomic<int>>(0))
{
}

// Takes the lock itself, so the caller must not hold it. An unknown id, a plain device, an offline
// host, a refused operation or an unknown index gives -1 and changes nothing. The new state is in
// the store on return; no event is posted from here.
int SimDeviceManager::SwitchAlarmOut(int64_t llDeviceId, int nIndex, bool bOn)
{
    std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
    SimHost* pHost = m_pStore->Host(llDeviceId);
    if (!pHost || !pHost->def.bOnline || pHost->setRefused.count(OP_ALARM_OUT))
        return -1;
    // The first output with this index is taken, the same one GetAlarmOutInfo reads. The pointer
    // leads into the host's own list and is used only under the lock.
    AlarmOutDef* pOut = SimStore::AlarmOut(*pHost, nIndex);
    if (!pOut)
        return -1;
    pOut->bOn = bOn;
    return 0;
}

int SimDeviceManager::SetAlarmOutState(int64_t llDeviceId, int nIndex, bool bOpen)
{
    // Logged before the outcome is known, so refused commands are recorded too. The check spares
    // building the texts when the log is off.
    if (m_pLog->IsEnabled())
        m_pLog->Add("SetAlarmOutState", {QString::number(llDeviceId), QString::number(nIndex), QString::number(bOpen ? 1 : 0)});
    return SwitchAlarmOut(llDeviceId, nIndex, bOpen);
}

int SimDeviceManager::GetDeviceInfo(int64_t llDeviceId, KelvoLogic::DeviceInfo& info)
{
    std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
    // An id in this set fails here only; GetDeviceType and IsOnline still answer for it. Both
    // failures return before the record is touched.
    if (m_pStore->m_setInfoFails.count(llDeviceId))
        return -1;
    const SimChannels* pChannels = m_pStore->Channels(llDeviceId);
    if (!pChannels)
        return -1;
    // Every field is written: nothing of what the record held before is left.
    if (const SimHost* pHost = m_pStore->Host(llDeviceId)) {
        info.llGroupId = pHost->def.llGroupId;
        info.strName = pHost->def.strName.toStdString();
        info.strModel = pHost->def.strModel.toStdString();
        info.llDeviceType = KelvoLogic::DEVICE_TYPE_ALARM_HOST;
    } else {
        // at() cannot throw: for an id that is no host, Channels gives a result only if
        // m_mapDevices has it.
        const DeviceDef& device = m_pStore->m_mapDevices.at(llDeviceId);
        info.llGroupId = device.llGroupId;
        info.strName = device.strName.toStdString();
        info.strModel = device.strModel.toStdString();
        info.llDeviceType = device.nType;
    }
    info.llDeviceId = llDeviceId;
    info.strAddress.clear();
    info.llPort = 0;
    // Device 12 gets the serial "SIM12".
    info.strSerial = "SIM" + SimStore::HostText(llDeviceId);
    // A copy takes the record's own channel nodes for the new channels before it makes any, and
    // links them as the store's map is linked.
    info.mapChannels = pChannels->mapChannels;
    return 0;
}

// Offline devices are handed out too; only an unknown id gives null. The caller ends the object's
// life with Release.
KelvoLogic::IDevice* SimDeviceManager::GetDevice(int64_t llDeviceId)
{
    std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
    if (const SimHost* pHost = m_pStore->Host(llDeviceId)) {
        // The counts are list sizes, so zones 5, 7, 5 count as three although GetChannelIds gives
        // two zone keys. The model is Latin-1 here but UTF-8 in GetDeviceInfo.
        return new SimDevice(pHost->def.strModel.toLatin1().toStdString(), pHost->def.strBuildTime.toStdString(),
                             pHost->def.listVideo.size(), pHost->def.listZones.size(), pHost->def.listAlarmOuts.size(),
                             m_spOutstanding);
    }
    auto it = m_pStore->m_mapDevices.find(llDeviceId);
    if (it == m_pStore->m_mapDevices.end())
        return nullptr;
    return new SimDevice(it->second.strModel.toLatin1().toStdString(), it->second.strBuildTime.toStdString(),
                         it->second.listVideo.size(), 0, 0, m_spOutstanding);
}

int SimDeviceManager::GetDeviceType(int64_t llDeviceId)
{
    std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
    if (m_pStore->Host(llDeviceId))
        return KelvoLogic::DEVICE_TYPE_ALARM_HOST;
    auto it = m_pStore->m_mapDevices.find(llDeviceId);
    return it == m_pStore->m_mapDevices.end() ? -1 : it->second.nType;
}

// False means offline or unknown; GetDeviceType tells the two apart with its -1.
bool SimDeviceManager::IsOnline(int64_t llDeviceId)
{
    std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
    if (const SimHost* pHost = m_pStore->Host(llDeviceId))
        return pHost->def.bOnline;
    auto it = m_pStore->m_mapDevices.find(llDeviceId);
    return it != m_pStore->m_mapDevices.end() && it->second.bOnline;
}

int SimDeviceManager::GetDeviceIds(std::vector<int64_t>& vecIds)
{
    std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
    // Hosts come first, then plain devices, in scenario order; an id defined twice is listed
    // twice.
    vecIds = m_pStore->m_vecDeviceIds;
    return 0;
}

int SimDeviceManager::GetChannelIds(int64_t llDeviceId, std::vector<int64_t>& vecIds)
{
    std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
    const SimChannels* pChannels = m_pStore->Channels(llDeviceId);
    if (!pChannels)
        return -1;
    // The keys ascend, so they are grouped by type and then by number, each once. A known device
    // without channels gives an empty list and 0.
    vecIds.assign(pChannels->vecKeys.begin(), pChannels->vecKeys.end());
    return 0;
}

int SimDeviceManager::GetChannelInfo(int64_t llChannelKey, KelvoLogic::ChannelInfo& info)
{
    int64_t llDevice = 0;
    int nType = 0;
    int nNumber = 0;
    // A key is (device * 10 + type) * 65536 + number: 7929859 splits into number 3, type 1 and
    // device 12. Only keys of zero or less fail here; others that match no channel fail in the
    // lookup.
    if (!SimStore::SplitChannelKey(llChannelKey, llDevice, nType, nNumber))
        return -1;
    // FindChannel fills the record only when it finds the channel.
    std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
    return FindChannel(*m_pStore, llDevice, nType, nNumber, info) ? 0 : -1;
}

int SimDeviceManager::SetAlarmOutInfo(int64_t llDeviceId, KelvoLogic::AlarmOutInfo* pInfo)
{
    if (!pInfo)
        return -1;
    if (m_pLog->IsEnabled())
        m_pLog->Add("SetAlarmOutInfo", {QString::number(llDeviceId), QString::number(pInfo->nChannel), QString::number(pInfo->nState)});
    // Any non-zero state means on: a 2 is logged as 2, but GetAlarmOutInfo then reads 1.
    return SwitchAlarmOut(llDeviceId, pInfo->nChannel, pInfo->nState != 0);
}

// nChannel is the input; the name and state are filled in only on success.
int SimDeviceManager::GetAlarmOutInfo(int64_t llDeviceId, KelvoLogic::AlarmOutInfo* pInfo)
{
    if (!pInfo)
        return -1;
    std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
    SimHost* pHost = m_pStore->Host(llDeviceId);
    AlarmOutDef* pOut = pHost ? SimStore::AlarmOut(*pHost, pInfo->nChannel) : nullptr;
    // Testing pOut first matters: it is null whenever pHost is, so pHost is not dereferenced then.
    if (!pOut || !pHost->def.bOnline)
        return -1;
    pInfo->strName = pOut->strName.toStdString();
    pInfo->nState = pOut->bOn ? 1 : 0;
    return 0;
}

int SimDeviceManager::GetGroupIds(std::vector<int64_t>& vecIds)
{
    std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
    vecIds.clear();
    for (const GroupDef& group : m_pStore->m_listGroups)
        vecIds.push_back(group.llId);
    return 0;
}

int SimDeviceManager::GetGroupInfo(int64_t llGroupId, KelvoLogic::GroupInfo& info)
{
    std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
    // The first group with the id counts; for an unknown id the record stays as it was.
    for (const GroupDef& group : m_pStore->m_listGroups) {
        if (group.llId == llGroupId) {
            info.llGroupId = group.llId;
            info.llParentId = group.llParentId;
            info.strName = group.strName.toStdString();
            return 0;
        }
    }
    return -1;
}

} // namespace AlarmSim
