/*
 * Turns the console's alarm-host calls into mirror lookups or site commands. Questions are
 * answered at once from SiteMirror, without network traffic. A change is checked against the known
 * hosts, packed into a SiteCommand and handed to SiteConnection::Send together with a ready-made
 * failure event, which the connection delivers if the command is refused or goes unanswered. A
 * return of 0 from a command therefore means it was sent, not that it was carried out; the outcome
 * reaches the observers later.
 */
#include "SiteAlarmHostService.h"
#include "SimEvent.h"
#include "SimStore.h"
#include "SiteConnection.h"
#include "SiteMirror.h"

using AlarmSim::MakeEvent;
using AlarmSim::SimStore;
using namespace DeviceFuncLogical;

namespace AlarmSite {

SiteAlarmHostService::SiteAlarmHostService(SiteMirror* pMirror, SiteConnection* pConnection, AlarmSim::SimObserverList* pObservers)
    : m_pMirror(pMirror), m_pConnection(pConnection), m_pObservers(pObservers)
{
}

// The mirror is asked only after the text has been read. llHost may have been written even when
// this returns false, so callers use it on true alone.
bool SiteAlarmHostService::Host(const LmPluginAPI::Code& strHost, int64_t& llHost) const
{
    return SimStore::ReadHostText(strHost, llHost) && m_pMirror->IsKnownHost(llHost);
}

int SiteAlarmHostService::SetStatus(const LmPluginAPI::Code& strCode, int nTarget, int nOperation, int nArg4, int nArg5)
{
    int64_t llHost = 0;
    int nZone = -1;
    // Takes a full code, which ReadCode splits into host and zone; the zone is not used here, as
    // the whole code travels in the command.
    if (!SimStore::ReadCode(strCode, llHost, nZone) || !m_pMirror->IsKnownHost(llHost))
        return -1;
    SiteCommand command;
    command.strOp = QStringLiteral("set-status");
    command.strCode = strCode;
    command.nTarget = nTarget;
    command.nOperation = nOperation;
    command.nArg4 = nArg4;
    command.nArg5 = nArg5;
    // The failure event is built now, while the arguments are at hand: on a timeout the connection
    // has nothing else to make it from. Its -1 marks the failure.
    return m_pConnection->Send(llHost, command, MakeEvent(EVT_SET_HOST_STATUS, strCode, -1, nOperation, nTarget));
}

int SiteAlarmHostService::GetState(const LmPluginAPI::Code& strCode)
{
    return m_pMirror->GetState(strCode);
}

// Unlike the commands, this does not ask IsKnownHost first; an unknown host is left to the
// mirror's own return value.
int SiteAlarmHostService::GetSubSystems(const LmPluginAPI::Code& strHost, std::map<int, SubSystemInfo>& mapSubSystems)
{
    int64_t llHost = 0;
    if (!SimStore::ReadHostText(strHost, llHost))
        return -1;
    return m_pMirror->GetSubSystems(llHost, mapSubSystems);
}

int SiteAlarmHostService::GetSubSystemInfo(const LmPluginAPI::Code& strHost, int nSubSystem, SubSystemInfo& info)
{
    int64_t llHost = 0;
    if (!SimStore::ReadHostText(strHost, llHost))
        return -1;
    return m_pMirror->GetSubSystemInfo(llHost, nSubSystem, info);
}

// The subsystem number is not checked against the mirror, so a number the host lacks is still
// sent.
int SiteAlarmHostService::RenameSubSystem(const LmPluginAPI::Code& strHost, int nSubSystem, const std::string& strName)
{
    int64_t llHost = 0;
    if (!Host(strHost, llHost))
        return -1;
    SiteCommand command;
    command.strOp = QStringLiteral("rename-subsystem");
    command.nSubSystem = nSubSystem;
    // The page hands subsystem names over in the local 8-bit encoding; the wire carries UTF-8.
    command.strName = QString::fromLocal8Bit(strName.c_str(), static_cast<int>(strName.size()));
    return m_pConnection->Send(llHost, command, MakeEvent(EVT_CHANGE_SYSTEM_NAME, strHost, -1, nSubSystem));
}

int SiteAlarmHostService::SetSubSystemInfo(const LmPluginAPI::Code& strHost, int nSubSystem, std::vector<std::string>* pZones)
{
    int64_t llHost = 0;
    // A null list is refused before anything is sent; an empty one is passed on as an empty zone
    // list.
    if (!pZones || !Host(strHost, llHost))
        return -1;
    SiteCommand command;
    command.strOp = QStringLiteral("set-subsystem-zones");
    command.nSubSystem = nSubSystem;
    command.vecZones = *pZones;
    return m_pConnection->Send(llHost, command, MakeEvent(EVT_UPDATE_SUBSYSTEM, strHost, -1, nSubSystem));
}

int SiteAlarmHostService::EnableSubSystem(const LmPluginAPI::Code& strHost, int nSubSystem, bool bEnable)
{
    int64_t llHost = 0;
    if (!Host(strHost, llHost))
        return -1;
    SiteCommand command;
    command.strOp = QStringLiteral("enable-subsystem");
    command.nSubSystem = nSubSystem;
    command.bEnable = bEnable;
    return m_pConnection->Send(llHost, command, MakeEvent(EVT_ENABLE_SUBSYSTEM, strHost, -1, nSubSystem, 0, bEnable));
}

int SiteAlarmHostService::SubSystemOp(const LmPluginAPI::Code& strHost, int nSubSystem, int nOperation)
{
    int64_t llHost = 0;
    if (!Host(strHost, llHost))
        return -1;
    SiteCommand command;
    command.strOp = QStringLiteral("subsystem-op");
    command.nSubSystem = nSubSystem;
    command.nOperation = nOperation;
    return m_pConnection->Send(llHost, command, MakeEvent(EVT_SET_SYSTEM_STATUS, strHost, -1, nOperation, nSubSystem));
}

// Takes the host out of a code that may name a zone. Any non-zero result of the mirror becomes -1,
// and nState keeps its old value unless 0 is returned.
int SiteAlarmHostService::QuerySubSystemState(const LmPluginAPI::Code& strCode, int nSubSystem, int& nState)
{
    int64_t llHost = 0;
    int nZone = -1;
    if (!SimStore::ReadCode(strCode, llHost, nZone))
        return -1;
    SubSystemInfo info;
    if (m_pMirror->GetSubSystemInfo(llHost, nSubSystem, info) != 0)
        return -1;
    nState = info.nState;
    return 0;
}

int SiteAlarmHostService::GetSubSystemState(const LmPluginAPI::Code& strHost, int nSubSystem)
{
    int64_t llHost = 0;
    if (!SimStore::ReadHostText(strHost, llHost))
        return -1;
    return m_pMirror->GetSubSystemState(llHost, nSubSystem);
}

// The last argument of Send holds back the failure event when the command cannot be sent, so the
// caller learns of that from the -1. A command that was sent and then not answered in time still
// brings the event.
int SiteAlarmHostService::RequestHostInfo(const LmPluginAPI::Code& strHost)
{
    int64_t llHost = 0;
    if (!Host(strHost, llHost))
        return -1;
    SiteCommand command;
    command.strOp = QStringLiteral("request-host-info");
    // A refusal is the page's to show: it hears of it from the answer.
    return m_pConnection->Send(llHost, command, MakeEvent(EVT_GET_HOST_INFO, strHost, -1), false);
}

int SiteAlarmHostService::GetHostInfo(const LmPluginAPI::Code& strHost, HostInfo& info)
{
    int64_t llHost = 0;
    if (!SimStore::ReadHostText(strHost, llHost))
        return -1;
    return m_pMirror->GetHostInfo(llHost, info);
}

// Goes by device number instead of a text, so there is nothing to read first.
int SiteAlarmHostService::QueryZoneState(int nDeviceId, int nZoneNo, int& nState)
{
    return m_pMirror->QueryZoneState(nDeviceId, nZoneNo, nState);
}

int SiteAlarmHostService::WatchAlarmHost(int64_t llDeviceId)
{
    // The site reports every host to every console; watching asks nothing of it.
    return m_pMirror->IsKnownHost(llDeviceId) ? 0 : -1;
}

// Observers join the list given to the constructor. They hear the connection's events if
// SiteConnection was given the same list.
int SiteAlarmHostService::AttachObserver(IAlarmHostObserver* pObserver)
{
    return m_pObservers->Attach(pObserver);
}

int SiteAlarmHostService::DetachObserver(IAlarmHostObserver* pObserver)
{
    return m_pObservers->Detach(pObserver);
}

} // namespace AlarmSite
