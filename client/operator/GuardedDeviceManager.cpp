/*
 * Passes the pages' calls on to the inner device registry and holds back only the two that switch
 * an alarm output. Both keep the same order: ask the guard, call the inner registry, then report
 * the switch through the guard if the result is not negative. A refusal returns -1 and the inner
 * registry is not called.
 */
#include "GuardedDeviceManager.h"
#include <QCoreApplication>
#include "CommandGuard.h"

namespace AlarmHostClient {

namespace {

// Indexes count from 0 and the words from 1, as in the guard's own report: index 0 reads
// "switching alarm output 1 on". The context is spelled out because a free function has no tr() of
// its own.
QString SwitchWords(int nIndex, bool bOn)
{
    return bOn ? QCoreApplication::translate("AlarmHostClient::GuardedDeviceManager", "switching alarm output %1 on").arg(nIndex + 1)
               : QCoreApplication::translate("AlarmHostClient::GuardedDeviceManager", "switching alarm output %1 off").arg(nIndex + 1);
}

} // namespace

GuardedDeviceManager::GuardedDeviceManager(KelvoLogic::IDeviceManager* pInner, CommandGuard* pGuard)
    : m_pInner(pInner), m_pGuard(pGuard)
{
}

int GuardedDeviceManager::SetAlarmOutState(int64_t llDeviceId, int nIndex, bool bOpen)
{
    if (!m_pGuard->Allows(llDeviceId, SwitchWords(nIndex, bOpen)))
        return -1;
    const int nResult = m_pInner->SetAlarmOutState(llDeviceId, nIndex, bOpen);
    // This call brings no output name, so the report gives the number alone.
    if (nResult >= 0)
        m_pGuard->OutputSwitched(llDeviceId, nIndex, QString(), bOpen);
    return nResult;
}

int GuardedDeviceManager::SetAlarmOutInfo(int64_t llDeviceId, KelvoLogic::AlarmOutInfo* pInfo)
{
    // Without an info there is no channel or state to name, so the inner registry decides what a
    // null means.
    if (!pInfo)
        return m_pInner->SetAlarmOutInfo(llDeviceId, pInfo);
    // Only state 1 counts as on; any other value is worded and reported as off.
    const bool bOn = pInfo->nState == 1;
    if (!m_pGuard->Allows(llDeviceId, SwitchWords(pInfo->nChannel, bOn)))
        return -1;
    // Copied before the call, since the inner registry gets a pointer it may write through, and
    // the report must tell what was asked for.
    const int nChannel = pInfo->nChannel;
    const QString strName = QString::fromStdString(pInfo->strName);
    const int nResult = m_pInner->SetAlarmOutInfo(llDeviceId, pInfo);
    if (nResult >= 0)
        m_pGuard->OutputSwitched(llDeviceId, nChannel, strName, bOn);
    return nResult;
}

int GuardedDeviceManager::GetDeviceInfo(int64_t llDeviceId, KelvoLogic::DeviceInfo& info)
{
    return m_pInner->GetDeviceInfo(llDeviceId, info);
}

KelvoLogic::IDevice* GuardedDeviceManager::GetDevice(int64_t llDeviceId)
{
    return m_pInner->GetDevice(llDeviceId);
}

int GuardedDeviceManager::GetDeviceType(int64_t llDeviceId)
{
    return m_pInner->GetDeviceType(llDeviceId);
}

bool GuardedDeviceManager::IsOnline(int64_t llDeviceId)
{
    return m_pInner->IsOnline(llDeviceId);
}

int GuardedDeviceManager::GetDeviceIds(std::vector<int64_t>& vecIds)
{
    return m_pInner->GetDeviceIds(vecIds);
}

int GuardedDeviceManager::GetChannelIds(int64_t llDeviceId, std::vector<int64_t>& vecIds)
{
    return m_pInner->GetChannelIds(llDeviceId, vecIds);
}

int GuardedDeviceManager::GetChannelInfo(int64_t llChannelKey, KelvoLogic::ChannelInfo& info)
{
    return m_pInner->GetChannelInfo(llChannelKey, info);
}

int GuardedDeviceManager::GetAlarmOutInfo(int64_t llDeviceId, KelvoLogic::AlarmOutInfo* pInfo)
{
    return m_pInner->GetAlarmOutInfo(llDeviceId, pInfo);
}

int GuardedDeviceManager::GetGroupIds(std::vector<int64_t>& vecIds)
{
    return m_pInner->GetGroupIds(vecIds);
}

int GuardedDeviceManager::GetGroupInfo(int64_t llGroupId, KelvoLogic::GroupInfo& info)
{
    return m_pInner->GetGroupInfo(llGroupId, info);
}

} // namespace AlarmHostClient
