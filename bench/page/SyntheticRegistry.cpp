/*
 * Answers registry queries from just two counts, working out ids and names on request. The id
 * ranges used for listing and for recognising a host have to agree.
 */
#include "SyntheticRegistry.h"

namespace PageBench {

int SyntheticRegistry::GetDeviceInfo(int64_t llDeviceId, KelvoLogic::DeviceInfo& info)
{
    if (!IsHost(llDeviceId))
        return -1;
    // Clears what the caller's record held before, so no channels are left in it.
    info = KelvoLogic::DeviceInfo();
    info.llDeviceId = llDeviceId;
    info.llGroupId = 1;
    info.strName = "Host " + std::to_string(llDeviceId);
    info.llDeviceType = KelvoLogic::DEVICE_TYPE_ALARM_HOST;
    return 0;
}

int SyntheticRegistry::GetDeviceIds(std::vector<int64_t>& vecIds)
{
    vecIds.clear();
    vecIds.reserve(static_cast<size_t>(m_nHosts));
    for (int i = 0; i < m_nHosts; ++i)
        vecIds.push_back(FIRST_HOST + i);
    return 0;
}

int SyntheticRegistry::GetChannelIds(int64_t llDeviceId, std::vector<int64_t>& vecIds)
{
    if (!IsHost(llDeviceId))
        return -1;
    vecIds.clear();
    vecIds.reserve(static_cast<size_t>(m_nChannels));
    // Host 100002's third channel is 10000200003. Ids stay distinct across hosts up to 100000
    // channels each.
    for (int i = 1; i <= m_nChannels; ++i)
        vecIds.push_back(llDeviceId * 100000 + i);
    return 0;
}

int SyntheticRegistry::GetGroupIds(std::vector<int64_t>& vecIds)
{
    vecIds.assign(1, 1);
    return 0;
}

int SyntheticRegistry::GetGroupInfo(int64_t llGroupId, KelvoLogic::GroupInfo& info)
{
    // The same id that GetDeviceInfo puts into each host's record.
    if (llGroupId != 1)
        return -1;
    info.llGroupId = 1;
    info.llParentId = 0;
    info.strName = "Site";
    return 0;
}

} // namespace PageBench
