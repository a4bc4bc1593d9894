/*
 * Stands between the pages and the inner alarm-host service. Each command method prepares the
 * words for a refusal and a matching failure answer, passes both to Allows, and then either calls
 * the inner service or returns -1. On a refusal Allows queues the answer, and DeliverFailure hands
 * it to the observers from the event loop. Reads ask no permission. Observers are registered both
 * here and with the inner service, so that they hear refusals as well as what that service
 * reports.
 */
#include "GuardedAlarmHost.h"
#include <algorithm>
#include "CommandGuard.h"
#include "link/AlarmHostCodes.h"
#include "link/ResourceCode.h"

using DeviceFuncLogical::IAlarmHostObserver;

namespace AlarmHostClient {

namespace {

// The -1 in nArg1 is the same value the refused call returns. The other arguments tell which
// command failed, and their meaning depends on the event kind, so each caller has to fill them in
// the order its event uses.
IAlarmHostObserver::Param Failure(uint32_t nKind, const LmPluginAPI::Code& strCode, int nArg2, int nArg3 = 0, bool bArg4 = false)
{
    IAlarmHostObserver::Param param;
    param.nKind = nKind;
    param.strCode = strCode;
    param.nArg1 = -1;
    param.nArg2 = nArg2;
    param.nArg3 = nArg3;
    param.bArg4 = bArg4;
    return param;
}

} // namespace

// Both pointers are borrowed: nothing here deletes them, and they must stay valid as long as this
// object is used.
GuardedAlarmHost::GuardedAlarmHost(DeviceFuncLogical::IAlarmHostFunction* pInner, CommandGuard* pGuard, QObject* pParent)
    : QObject(pParent), m_pInner(pInner), m_pGuard(pGuard)
{
}

GuardedAlarmHost::~GuardedAlarmHost() = default;

QString GuardedAlarmHost::OperationWords(int nOperation, bool bSubSystem)
{
    using namespace AlarmHostUI;
    switch (nOperation) {
    case OP_ARM: return bSubSystem ? tr("arming subsystem") : tr("arming");
    case OP_DISARM: return bSubSystem ? tr("disarming subsystem") : tr("disarming");
    case OP_FORCE_ARM: return bSubSystem ? tr("force-arming subsystem") : tr("force-arming");
    case OP_BYPASS: return tr("bypassing");
    case OP_ISOLATE: return tr("isolating");
    case OP_CANCEL_ALARM: return tr("cancelling the alarm");
    case OP_NORMAL: return tr("restoring");
    case OP_OPEN_ALARM: return tr("starting the alarm bell");
    case OP_CLOSE_ALARM: return tr("stopping the alarm bell");
    // An operation without words of its own is named by its number, so the refusal still says what
    // was tried.
    default: return tr("command %1").arg(nOperation);
    }
}

// The failure is copied into the queued call, because the caller's temporary is gone by the time
// it runs. With this object as the context, Qt drops the call if the object is destroyed first.
bool GuardedAlarmHost::Allows(const LmPluginAPI::Code& strCode, const QString& strCommand,
                              const IAlarmHostObserver::Param& failure)
{
    // Only the device id is taken from the code, to name the host in the refusal; the guard's
    // answer is the same for every host.
    if (m_pGuard->Allows(AlarmHostUI::ResourceCode::Read(strCode).llDeviceId, strCommand))
        return true;
    // Queued: the page sent the command and may still be setting up what waits for its answer.
    QMetaObject::invokeMethod(this, [this, failure]() { DeliverFailure(failure); }, Qt::QueuedConnection);
    return false;
}

void GuardedAlarmHost::DeliverFailure(const IAlarmHostObserver::Param& failure)
{
    // Held for the whole round, so a detach from another thread waits until it ends. The mutex has
    // to be recursive: an observer that attaches or detaches inside Notify locks it again on this
    // same thread.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // A copy: an observer may detach itself from inside Notify.
    const std::vector<IAlarmHostObserver*> vecObservers = m_vecObservers;
    for (IAlarmHostObserver* pObserver : vecObservers) {
        // Looks in the live list before each call: when one observer detaches another during its
        // Notify, the second is still in the copy but is skipped. One attached during the round is
        // not in the copy and hears only later failures.
        if (std::find(m_vecObservers.begin(), m_vecObservers.end(), pObserver) != m_vecObservers.end())
            pObserver->Notify(failure);
    }
}

int GuardedAlarmHost::SetStatus(const LmPluginAPI::Code& strCode, int nTarget, int nOperation, int nArg4, int nArg5)
{
    const AlarmHostUI::CodeParts parts = AlarmHostUI::ResourceCode::Read(strCode);
    QString strCommand = OperationWords(nOperation, false);
    // The zone is named only when the code carries a number above 0: bypassing zone 3 reads
    // "bypassing zone 3", otherwise just "bypassing".
    if (parts.bHasZone && parts.nZoneNo > 0)
        strCommand = tr("%1 zone %2").arg(strCommand).arg(parts.nZoneNo);
    if (!Allows(strCode, strCommand,
                Failure(DeviceFuncLogical::EVT_SET_HOST_STATUS, strCode, nOperation, nTarget)))
        return -1;
    return m_pInner->SetStatus(strCode, nTarget, nOperation, nArg4, nArg5);
}

int GuardedAlarmHost::RenameSubSystem(const LmPluginAPI::Code& strHost, int nSubSystem, const std::string& strName)
{
    if (!Allows(strHost, tr("renaming subsystem %1").arg(nSubSystem),
                Failure(DeviceFuncLogical::EVT_CHANGE_SYSTEM_NAME, strHost, nSubSystem)))
        return -1;
    return m_pInner->RenameSubSystem(strHost, nSubSystem, strName);
}

int GuardedAlarmHost::SetSubSystemInfo(const LmPluginAPI::Code& strHost, int nSubSystem, std::vector<std::string>* pZones)
{
    if (!Allows(strHost, tr("changing the zones of subsystem %1").arg(nSubSystem),
                Failure(DeviceFuncLogical::EVT_UPDATE_SUBSYSTEM, strHost, nSubSystem)))
        return -1;
    return m_pInner->SetSubSystemInfo(strHost, nSubSystem, pZones);
}

int GuardedAlarmHost::EnableSubSystem(const LmPluginAPI::Code& strHost, int nSubSystem, bool bEnable)
{
    const QString strCommand = bEnable ? tr("activating subsystem %1").arg(nSubSystem)
                                       : tr("deactivating subsystem %1").arg(nSubSystem);
    // The 0 fills nArg3 so that bEnable lands in bArg4; given one place earlier, the bool would
    // turn into an int without a warning.
    if (!Allows(strHost, strCommand, Failure(DeviceFuncLogical::EVT_ENABLE_SUBSYSTEM, strHost, nSubSystem, 0, bEnable)))
        return -1;
    return m_pInner->EnableSubSystem(strHost, nSubSystem, bEnable);
}

int GuardedAlarmHost::SubSystemOp(const LmPluginAPI::Code& strHost, int nSubSystem, int nOperation)
{
    // The number follows the words, as in "arming subsystem 2". The answer carries the operation
    // in nArg2 and the subsystem in nArg3, while the other subsystem commands put the subsystem in
    // nArg2.
    if (!Allows(strHost, OperationWords(nOperation, true) + QLatin1Char(' ') + QString::number(nSubSystem),
                Failure(DeviceFuncLogical::EVT_SET_SYSTEM_STATUS, strHost, nOperation, nSubSystem)))
        return -1;
    return m_pInner->SubSystemOp(strHost, nSubSystem, nOperation);
}

int GuardedAlarmHost::GetState(const LmPluginAPI::Code& strCode)
{
    return m_pInner->GetState(strCode);
}

int GuardedAlarmHost::GetSubSystems(const LmPluginAPI::Code& strHost, std::map<int, DeviceFuncLogical::SubSystemInfo>& mapSubSystems)
{
    return m_pInner->GetSubSystems(strHost, mapSubSystems);
}

int GuardedAlarmHost::GetSubSystemInfo(const LmPluginAPI::Code& strHost, int nSubSystem, DeviceFuncLogical::SubSystemInfo& info)
{
    return m_pInner->GetSubSystemInfo(strHost, nSubSystem, info);
}

int GuardedAlarmHost::QuerySubSystemState(const LmPluginAPI::Code& strCode, int nSubSystem, int& nState)
{
    return m_pInner->QuerySubSystemState(strCode, nSubSystem, nState);
}

int GuardedAlarmHost::GetSubSystemState(const LmPluginAPI::Code& strHost, int nSubSystem)
{
    return m_pInner->GetSubSystemState(strHost, nSubSystem);
}

int GuardedAlarmHost::RequestHostInfo(const LmPluginAPI::Code& strHost)
{
    return m_pInner->RequestHostInfo(strHost);
}

int GuardedAlarmHost::GetHostInfo(const LmPluginAPI::Code& strHost, DeviceFuncLogical::HostInfo& info)
{
    return m_pInner->GetHostInfo(strHost, info);
}

int GuardedAlarmHost::QueryZoneState(int nDeviceId, int nZoneNo, int& nState)
{
    return m_pInner->QueryZoneState(nDeviceId, nZoneNo, nState);
}

int GuardedAlarmHost::WatchAlarmHost(int64_t llDeviceId)
{
    return m_pInner->WatchAlarmHost(llDeviceId);
}

int GuardedAlarmHost::AttachObserver(IAlarmHostObserver* pObserver)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        // An observer is kept once however often it attaches, so one refusal brings it one answer.
        // Null is left out because DeliverFailure calls its entries unchecked.
        if (pObserver && std::find(m_vecObservers.begin(), m_vecObservers.end(), pObserver) == m_vecObservers.end())
            m_vecObservers.push_back(pObserver);
    }
    // The block above has released its lock by now, so the inner service can take locks of its own
    // without this call holding m_mutex around them.
    return m_pInner->AttachObserver(pObserver);
}

int GuardedAlarmHost::DetachObserver(IAlarmHostObserver* pObserver)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        // A pointer that is not in the list changes nothing here, and the inner service is told in
        // either case.
        m_vecObservers.erase(std::remove(m_vecObservers.begin(), m_vecObservers.end(), pObserver), m_vecObservers.end());
    }
    return m_pInner->DetachObserver(pObserver);
}

} // namespace AlarmHostClient
