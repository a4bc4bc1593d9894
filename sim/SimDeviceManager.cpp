#include "SimDeviceManager.h"
#include <algorithm>
#include <tuple>
#include "CallLog.h"
#include "SimDevice.h"
#include "SimStore.h"

namespace AlarmSim {

namespace {

// Every field of the record; filled in place, the record keeps its name's buffer.
void FillChannel(KelvoLogic::ChannelInfo& info, int64_t llDevice, int nType, int nNumber, const std::string& strName)
{
    info.llChannelId = SimStore::ChannelKey(llDevice, nType, nNumber);
    info.llDeviceId = llDevice;
    info.llReserved = 0;
    info.strName = strName;
    info.nChannelNo = nNumber;
    info.nChannelType = nType;
}

KelvoLogic::ChannelInfo MakeChannel(int64_t llDevice, int nType, int nNumber, const std::string& strName)
{
    KelvoLogic::ChannelInfo info;
    FillChannel(info, llDevice, nType, nNumber, strName);
    return info;
}

KelvoLogic::ChannelInfo MakeChannel(int64_t llDevice, int nType, int nNumber, const QString& strName)
{
    return MakeChannel(llDevice, nType, nNumber, strName.toStdString());
}

void AddVideo(int64_t llDevice, const QList<VideoDef>& listVideo, std::map<int64_t, KelvoLogic::ChannelInfo>& map)
{
    for (const VideoDef& video : listVideo) {
        const KelvoLogic::ChannelInfo info = MakeChannel(llDevice, KelvoLogic::CHANNEL_VIDEO, video.nNumber, video.strName);
        map[info.llChannelId] = info;
    }
}

// One channel of a device, made without making the others (a host may have thousands of zones
// and the page asks for them one by one). Of repeated numbers the last one counts, as in the
// full channel list. Caller holds the store's mutex.
bool FindChannel(const SimStore& store, int64_t llDevice, int nType, int nNumber, KelvoLogic::ChannelInfo& info)
{
    const QString* pName = nullptr;
    const QList<VideoDef>* pVideo = nullptr;
    if (const SimHost* pHost = store.Host(llDevice)) {
        if (nType == KelvoLogic::CHANNEL_ZONE) {
            // Zone names are kept in UTF-8: a host's thousands of zones are asked for one by one.
            const int nIndex = SimStore::LastZoneIndex(*pHost, nNumber);
            if (nIndex < 0)
                return false;
            FillChannel(info, llDevice, nType, nNumber, pHost->vecZoneNames[static_cast<size_t>(nIndex)]);
            return true;
        }
        if (nType == KelvoLogic::CHANNEL_ALARM_OUT) {
            for (const AlarmOutDef& out : pHost->def.listAlarmOuts) {
                if (out.nIndex == nNumber)
                    pName = &out.strName;
            }
        }
        pVideo = &pHost->def.listVideo;
    } else {
        auto it = store.m_mapDevices.find(llDevice);
        if (it == store.m_mapDevices.end())
            return false;
        pVideo = &it->second.listVideo;
    }
    if (nType == KelvoLogic::CHANNEL_VIDEO) {
        for (const VideoDef& video : *pVideo) {
            if (video.nNumber == nNumber)
                pName = &video.strName;
        }
    }
    if (!pName)
        return false;
    info = MakeChannel(llDevice, nType, nNumber, *pName);
    return true;
}

// The keys of every channel of a device, in key order, without their records. Caller holds the
// store's mutex.
bool ChannelKeys(const SimStore& store, int64_t llDevice, std::vector<int64_t>& vecKeys)
{
    vecKeys.clear();
    const QList<VideoDef>* pVideo = nullptr;
    if (const SimHost* pHost = store.Host(llDevice)) {
        vecKeys.reserve(static_cast<size_t>(pHost->def.listZones.size() + pHost->def.listAlarmOuts.size()
                                            + pHost->def.listVideo.size()));
        for (const ZoneDef& zone : pHost->def.listZones)
            vecKeys.push_back(SimStore::ChannelKey(llDevice, KelvoLogic::CHANNEL_ZONE, zone.nNumber));
        for (const AlarmOutDef& out : pHost->def.listAlarmOuts)
            vecKeys.push_back(SimStore::ChannelKey(llDevice, KelvoLogic::CHANNEL_ALARM_OUT, out.nIndex));
        pVideo = &pHost->def.listVideo;
    } else {
        auto it = store.m_mapDevices.find(llDevice);
        if (it == store.m_mapDevices.end())
            return false;
        pVideo = &it->second.listVideo;
    }
    for (const VideoDef& video : *pVideo)
        vecKeys.push_back(SimStore::ChannelKey(llDevice, KelvoLogic::CHANNEL_VIDEO, video.nNumber));
    // Zones, outputs and video are kept in number order as a rule, and their keys then come
    // sorted: checking is a pass, sorting them again is not.
    if (!std::is_sorted(vecKeys.begin(), vecKeys.end()))
        std::sort(vecKeys.begin(), vecKeys.end());
    vecKeys.erase(std::unique(vecKeys.begin(), vecKeys.end()), vecKeys.end());
    return true;
}

} // namespace

SimDeviceManager::SimDeviceManager(SimStore* pStore, CallLog* pLog)
    : m_pStore(pStore)
    , m_pLog(pLog)
    , m_spOutstanding(std::make_shared<std::atomic<int>>(0))
{
}

bool SimDeviceManager::Channels(int64_t llDeviceId, std::map<int64_t, KelvoLogic::ChannelInfo>& mapChannels) const
{
    if (const SimHost* pHost = m_pStore->Host(llDeviceId)) {
        // Zones come in number order as a rule: the end is then the place to insert at.
        for (int i = 0; i < pHost->def.listZones.size(); ++i) {
            const int nNumber = pHost->def.listZones.at(i).nNumber;
            const int64_t llKey = SimStore::ChannelKey(llDeviceId, KelvoLogic::CHANNEL_ZONE, nNumber);
            // Made in its node; a repeated number's later zone replaces the earlier, as before.
            auto it = mapChannels.emplace_hint(mapChannels.end(), std::piecewise_construct, std::forward_as_tuple(llKey),
                                               std::forward_as_tuple());
            FillChannel(it->second, llDeviceId, KelvoLogic::CHANNEL_ZONE, nNumber, pHost->vecZoneNames[static_cast<size_t>(i)]);
        }
        for (const AlarmOutDef& out : pHost->def.listAlarmOuts) {
            const KelvoLogic::ChannelInfo info = MakeChannel(llDeviceId, KelvoLogic::CHANNEL_ALARM_OUT, out.nIndex, out.strName);
            mapChannels[info.llChannelId] = info;
        }
        AddVideo(llDeviceId, pHost->def.listVideo, mapChannels);
        return true;
    }
    auto it = m_pStore->m_mapDevices.find(llDeviceId);
    if (it == m_pStore->m_mapDevices.end())
        return false;
    AddVideo(llDeviceId, it->second.listVideo, mapChannels);
    return true;
}

int SimDeviceManager::SwitchAlarmOut(int64_t llDeviceId, int nIndex, bool bOn)
{
    std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
    SimHost* pHost = m_pStore->Host(llDeviceId);
    if (!pHost || !pHost->def.bOnline || pHost->setRefused.count(OP_ALARM_OUT))
        return -1;
    AlarmOutDef* pOut = SimStore::AlarmOut(*pHost, nIndex);
    if (!pOut)
        return -1;
    pOut->bOn = bOn;
    return 0;
}

int SimDeviceManager::SetAlarmOutState(int64_t llDeviceId, int nIndex, bool bOpen)
{
    if (m_pLog->IsEnabled())
        m_pLog->Add("SetAlarmOutState", {QString::number(llDeviceId), QString::number(nIndex), QString::number(bOpen ? 1 : 0)});
    return SwitchAlarmOut(llDeviceId, nIndex, bOpen);
}

int SimDeviceManager::GetDeviceInfo(int64_t llDeviceId, KelvoLogic::DeviceInfo& info)
{
    std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
    if (m_pStore->m_setInfoFails.count(llDeviceId))
        return -1;
    KelvoLogic::DeviceInfo filled;
    if (const SimHost* pHost = m_pStore->Host(llDeviceId)) {
        filled.llGroupId = pHost->def.llGroupId;
        filled.strName = pHost->def.strName.toStdString();
        filled.strModel = pHost->def.strModel.toStdString();
        filled.llDeviceType = KelvoLogic::DEVICE_TYPE_ALARM_HOST;
    } else {
        auto it = m_pStore->m_mapDevices.find(llDeviceId);
        if (it == m_pStore->m_mapDevices.end())
            return -1;
        filled.llGroupId = it->second.llGroupId;
        filled.strName = it->second.strName.toStdString();
        filled.strModel = it->second.strModel.toStdString();
        filled.llDeviceType = it->second.nType;
    }
    filled.llDeviceId = llDeviceId;
    filled.strSerial = "SIM" + SimStore::HostText(llDeviceId);
    Channels(llDeviceId, filled.mapChannels);
    info = std::move(filled);
    return 0;
}

KelvoLogic::IDevice* SimDeviceManager::GetDevice(int64_t llDeviceId)
{
    std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
    if (const SimHost* pHost = m_pStore->Host(llDeviceId)) {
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
    vecIds = m_pStore->m_vecDeviceIds;
    return 0;
}

int SimDeviceManager::GetChannelIds(int64_t llDeviceId, std::vector<int64_t>& vecIds)
{
    std::vector<int64_t> vecKeys;
    {
        std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
        if (!ChannelKeys(*m_pStore, llDeviceId, vecKeys))
            return -1;
    }
    vecIds.swap(vecKeys);
    return 0;
}

int SimDeviceManager::GetChannelInfo(int64_t llChannelKey, KelvoLogic::ChannelInfo& info)
{
    int64_t llDevice = 0;
    int nType = 0;
    int nNumber = 0;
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
    return SwitchAlarmOut(llDeviceId, pInfo->nChannel, pInfo->nState != 0);
}

int SimDeviceManager::GetAlarmOutInfo(int64_t llDeviceId, KelvoLogic::AlarmOutInfo* pInfo)
{
    if (!pInfo)
        return -1;
    std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
    SimHost* pHost = m_pStore->Host(llDeviceId);
    AlarmOutDef* pOut = pHost ? SimStore::AlarmOut(*pHost, pInfo->nChannel) : nullptr;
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
