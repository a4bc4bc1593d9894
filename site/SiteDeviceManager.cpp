/*
 * Answers the page's device queries from the mirror and turns output switching into site commands.
 * Both setters meet in SwitchAlarmOut, which looks the output up in the mirror and then waits for
 * the site's result. The mirror and the connection are held as plain pointers and not deleted
 * here, so they must outlive this object.
 */
#include "SiteDeviceManager.h"
#include "SimDevice.h"
#include "SiteConnection.h"
#include "SiteMirror.h"

namespace AlarmSite {

SiteDeviceManager::SiteDeviceManager(SiteMirror* pMirror, SiteConnection* pConnection)
    : m_pMirror(pMirror), m_pConnection(pConnection), m_spOutstanding(std::make_shared<std::atomic<int>>(0))
{
}

// GetAlarmOut fails for an unknown or offline host and for an output the device does not list, so
// such a request ends without a command. A result of 0 or more becomes 0. The mirror is not
// written here.
int SiteDeviceManager::SwitchAlarmOut(int64_t llDeviceId, int nIndex, bool bOn)
{
    KelvoLogic::AlarmOutInfo info;
    if (m_pMirror->GetAlarmOut(llDeviceId, nIndex, info) != 0)
        return -1;
    SiteCommand command;
    command.strOp = QStringLiteral("set-alarm-out");
    command.nIndex = nIndex;
    command.bOn = bOn;
    return m_pConnection->SendAndWait(llDeviceId, command) >= 0 ? 0 : -1;
}

int SiteDeviceManager::SetAlarmOutState(int64_t llDeviceId, int nIndex, bool bOpen)
{
    return SwitchAlarmOut(llDeviceId, nIndex, bOpen);
}

int SiteDeviceManager::GetDeviceInfo(int64_t llDeviceId, KelvoLogic::DeviceInfo& info)
{
    return m_pMirror->GetDeviceInfo(llDeviceId, info);
}

KelvoLogic::IDevice* SiteDeviceManager::GetDevice(int64_t llDeviceId)
{
    std::string strModel;
    std::string strBuildTime;
    int nVideo = 0;
    int nZones = 0;
    int nOutputs = 0;
    if (!m_pMirror->GetModel(llDeviceId, strModel, strBuildTime, nVideo, nZones, nOutputs))
        return nullptr;
    // The new device is handed over and not kept here. It is given the counter that
    // OutstandingDevices reads.
    return new AlarmSim::SimDevice(strModel, strBuildTime, nVideo, nZones, nOutputs, m_spOutstanding);
}

int SiteDeviceManager::GetDeviceType(int64_t llDeviceId)
{
    return m_pMirror->GetDeviceType(llDeviceId);
}

bool SiteDeviceManager::IsOnline(int64_t llDeviceId)
{
    return m_pMirror->IsOnline(llDeviceId);
}

int SiteDeviceManager::GetDeviceIds(std::vector<int64_t>& vecIds)
{
    m_pMirror->GetDeviceIds(vecIds);
    return 0;
}

int SiteDeviceManager::GetChannelIds(int64_t llDeviceId, std::vector<int64_t>& vecIds)
{
    return m_pMirror->GetChannelIds(llDeviceId, vecIds);
}

int SiteDeviceManager::GetChannelInfo(int64_t llChannelKey, KelvoLogic::ChannelInfo& info)
{
    return m_pMirror->GetChannelInfo(llChannelKey, info);
}

int SiteDeviceManager::SetAlarmOutInfo(int64_t llDeviceId, KelvoLogic::AlarmOutInfo* pInfo)
{
    if (!pInfo)
        return -1;
    // nChannel picks the output, and a state other than 0 means on.
    return SwitchAlarmOut(llDeviceId, pInfo->nChannel, pInfo->nState != 0);
}

int SiteDeviceManager::GetAlarmOutInfo(int64_t llDeviceId, KelvoLogic::AlarmOutInfo* pInfo)
{
    if (!pInfo)
        return -1;
    // pInfo carries the output number in and brings name and state back; nChannel stays as given.
    return m_pMirror->GetAlarmOut(llDeviceId, pInfo->nChannel, *pInfo);
}

int SiteDeviceManager::GetGroupIds(std::vector<int64_t>& vecIds)
{
    m_pMirror->GetGroupIds(vecIds);
    return 0;
}

int SiteDeviceManager::GetGroupInfo(int64_t llGroupId, KelvoLogic::GroupInfo& info)
{
    return m_pMirror->GetGroupInfo(llGroupId, info);
}

} // namespace AlarmSite
