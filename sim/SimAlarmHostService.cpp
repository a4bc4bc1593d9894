/*
 * Plays the alarm panels for the page: queries are answered from the SimStore at once, except for
 * subsystem data that a host is set to deliver late, and commands run in two steps. A command
 * checks its host, returns 0 for accepted or -1, and posts a task; the task looks the host up
 * again, changes the store under its mutex and collects events, which go to Deliver once the mutex
 * is free. Timeline happenings take a similar path. The alarm bit of subsystems and hosts is
 * derived from their zones, so code that changes it takes AlarmMarks first and calls FollowAlarms
 * afterwards.
 */
#include "SimAlarmHostService.h"
#include <algorithm>
#include <charconv>
#include <QStringList>
#include "CallLog.h"
#include "SimEvent.h"
#include "SimEventThread.h"
#include "SimStore.h"

using namespace AlarmHostUI;
using DeviceFuncLogical::HostInfo;
using DeviceFuncLogical::SubSystemInfo;

namespace AlarmSim {

namespace {

// The operations ZoneAfter has a rule for. The two bell operations are absent because SetStatus
// handles them before a command is sent on to a zone.
bool IsZoneOperation(int nOperation)
{
    switch (nOperation) {
    case OP_ARM: case OP_DISARM: case OP_BYPASS: case OP_CANCEL_ALARM:
    case OP_NORMAL: case OP_ISOLATE: case OP_FORCE_ARM:
        return true;
    default:
        return false;
    }
}

// A zone is armed or disarmed underneath whatever else it is; the alarm bit stays until cancelled,
// and bypass and isolation stay through arming until a disarm or a restore, as on a real panel.
int ZoneAfter(int nState, int nOperation)
{
    // A state with neither arm bit counts as disarmed, so the result of a bypass, an isolate or a
    // restore always says one or the other.
    const int nArmBit = (nState & STATE_ARM) ? STATE_ARM : STATE_DISARM;
    const int nAlarm = nState & STATE_ALARM;
    switch (nOperation) {
    case OP_ARM:
    // The mask drops the old disarm bit and keeps the rest: NORMAL | ALARM | BYPASS | DISARM
    // becomes NORMAL | ALARM | BYPASS | ARM.
    case OP_FORCE_ARM: return (nState & (STATE_NORMAL | STATE_ALARM | STATE_BYPASS | STATE_ISOLATE)) | STATE_ARM;
    case OP_DISARM: return (nState & (STATE_NORMAL | STATE_ALARM)) | STATE_DISARM;
    // Bypass, isolate and normal replace one another: bypassing an isolated, armed zone in alarm
    // gives ALARM | BYPASS | ARM, with the isolate bit gone.
    case OP_BYPASS: return nAlarm | STATE_BYPASS | nArmBit;
    case OP_ISOLATE: return nAlarm | STATE_ISOLATE | nArmBit;
    case OP_NORMAL: return nAlarm | STATE_NORMAL | nArmBit;
    case OP_CANCEL_ALARM: return nState & ~STATE_ALARM;
    default: return nState;
    }
}

// A zone in alarm keeps a plain arm off, unless it is bypassed or isolated: then the panel
// arms around it.
bool BlocksArm(int nState)
{
    return (nState & STATE_ALARM) && !(nState & (STATE_BYPASS | STATE_ISOLATE));
}

// Reads the bytes as UTF-8, as QString::fromStdString does. Subsystem names travel in the local
// 8-bit encoding instead and must not go through here.
QString Text(const std::string& str)
{
    return QString::fromStdString(str);
}

// -1, no state known, has every bit set and is no alarm.
bool HasAlarm(int nState)
{
    return nState > 0 && (nState & STATE_ALARM);
}

bool ZoneInAlarm(const SimHost& host, int nZone)
{
    // A subsystem may list a number the host has no zone for; such a zone counts as not in alarm.
    const ZoneDef* pZone = SimStore::Zone(host, nZone);
    return pZone && HasAlarm(pZone->nState);
}

// A subsystem and the host report the alarm bit while one of their zones is in alarm.
int SubSystemStateOf(const SimHost& host, const SubSystemDef& sub)
{
    // The first zone in alarm settles it. An unknown state (-1) already has all its bits set, so
    // adding the alarm bit would leave it -1 and hide the alarm; the bare alarm bit is returned
    // instead.
    for (int nZone : sub.listZones) {
        if (ZoneInAlarm(host, nZone))
            return sub.nState < 0 ? STATE_ALARM : (sub.nState | STATE_ALARM);
    }
    return sub.nState;
}

// Follows the same rule as SubSystemStateOf, but over all the host's zones, including those in no
// subsystem. It does not look at bOnline; callers that care about that test it themselves.
int HostStateOf(const SimHost& host)
{
    for (const ZoneDef& zone : host.def.listZones) {
        if (HasAlarm(zone.nState))
            return host.def.nState < 0 ? STATE_ALARM : (host.def.nState | STATE_ALARM);
    }
    return host.def.nState;
}

// Which of the host and its subsystems are in alarm, to tell afterwards what changed.
struct AlarmMarks
{
    bool bHost = false;
    // One entry per subsystem, by its position in listSubSystems and not by its number, so that
    // list must not be reordered between two marks that are compared.
    std::vector<bool> vecSubSystems;
};

// Uses the derived states, the same ones that are reported, so two marks differ exactly where a
// listener would see the alarm bit change.
AlarmMarks MarksOf(const SimHost& host)
{
    AlarmMarks marks;
    marks.bHost = HasAlarm(HostStateOf(host));
    for (const SubSystemDef& sub : host.def.listSubSystems)
        marks.vecSubSystems.push_back(HasAlarm(SubSystemStateOf(host, sub)));
    return marks;
}

// Reports the subsystems and the host whose alarm bit changed since "before", after the zones.
void FollowAlarms(const SimHost& host, const AlarmMarks& before, SimAlarmHostService::Events& events)
{
    // Call it after the zones have been changed, with marks taken before the change. Example:
    // zones 1 and 2 of a subsystem are in alarm; clearing zone 1 reports nothing here, and
    // clearing zone 2 then reports the subsystem and, if no other zone is in alarm, the host.
    const std::string strHost = SimStore::HostText(host.def.llId);
    const AlarmMarks after = MarksOf(host);
    for (size_t i = 0; i < after.vecSubSystems.size() && i < before.vecSubSystems.size(); ++i) {
        if (after.vecSubSystems[i] == before.vecSubSystems[i])
            continue;
        const SubSystemDef& sub = host.def.listSubSystems.at(int(i));
        events.push_back(MakeEvent(DeviceFuncLogical::EVT_CHANGE_SYSTEM_STATUS, strHost, SubSystemStateOf(host, sub), sub.nNumber, 0, true));
    }
    // An offline host reports no change of its own state; HAPPEN_ONLINE sends the state as it then
    // stands. In EVT_CHANGE_STATUS the last argument is 1 for a host and 0 for a zone.
    if (after.bHost != before.bHost && host.def.bOnline)
        events.push_back(MakeEvent(DeviceFuncLogical::EVT_CHANGE_STATUS, strHost, HostStateOf(host), 1));
}

} // namespace

// The methods use the three pointers without testing them for null, so all must be valid. Posted
// tasks also capture this, so the service has to live until they have run.
SimAlarmHostService::SimAlarmHostService(SimStore* pStore, SimEventThread* pThread, CallLog* pLog)
    : m_pStore(pStore)
    , m_pThread(pThread)
    , m_pLog(pLog)
{
}

// Takes the store's mutex, which is not recursive, so it must not be called with the mutex held.
// The answer can be out of date as soon as the lock is released, which is why the posted tasks
// look the host up again.
bool SimAlarmHostService::IsKnownHost(const std::string& strHost, int64_t& llHost) const
{
    if (!SimStore::ReadHostText(strHost, llHost))
        return false;
    std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
    return m_pStore->Host(llHost) != nullptr;
}

// An offline host refuses everything; an online one only what its setRefused holds. The caller
// holds the store's mutex.
bool SimAlarmHostService::Refuses(const SimHost& host, int nOperation) const
{
    return !host.def.bOnline || host.setRefused.count(nOperation) > 0;
}

// Runs fnApply later, with the store's mutex already held: fnApply must not lock it again, nor
// call a method here that does. It returns its results by filling the events, which are delivered
// in the order they were added.
void SimAlarmHostService::PostAnswer(std::function<void(Events&)> fnApply)
{
    int nLatency = 0;
    {
        // The latency is read when the command is given, so a later change of it does not move
        // answers already posted.
        std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
        nLatency = m_pStore->m_nLatencyMs;
    }
    m_pThread->Post([this, fnApply]() {
        Events events;
        {
            std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
            fnApply(events);
        }
        // Delivered after the lock's scope has ended, so that an observer can call back into the
        // service, say GetState, without a deadlock on the store's mutex.
        for (const Param& param : events)
            Deliver(param);
    }, nLatency);
}

// Sends a ready event as it is, without reading or changing the store.
void SimAlarmHostService::Post(const Param& param, int nDelayMs)
{
    m_pThread->Post([this, param]() { Deliver(param); }, nDelayMs);
}

void SimAlarmHostService::PostHappening(const Happening& happening, int nDelayMs)
{
    // A negative delay stands for the store's own latency; 0 is a real delay and is kept.
    if (nDelayMs < 0) {
        std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
        nDelayMs = m_pStore->m_nLatencyMs;
    }
    m_pThread->Post([this, happening]() {
        Events events;
        {
            std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
            ApplyHappening(happening, events);
        }
        for (const Param& param : events)
            Deliver(param);
    }, nDelayMs);
}

// Runs with the store's mutex held and leaves delivery to the caller. A happening for an unknown
// host, zone or subsystem changes nothing and adds no event.
void SimAlarmHostService::ApplyHappening(const Happening& happening, Events& events)
{
    const int64_t llHost = happening.llHost;
    const std::string strHost = SimStore::HostText(llHost);
    // Deletion comes before the host lookup because it also applies to devices that are no alarm
    // hosts, for which that lookup finds nothing.
    if (happening.nWhat == HAPPEN_DELETE) {
        const bool bHost = m_pStore->m_mapHosts.erase(llHost) > 0;
        const bool bDevice = m_pStore->m_mapDevices.erase(llHost) > 0;
        m_pStore->m_mapDeviceChannels.erase(llHost);
        if (!bHost && !bDevice)
            return;
        // The id list is kept apart from the maps and has to lose the id with them. Deleting the
        // same id a second time stops above, so one deletion gives one event.
        auto& vecIds = m_pStore->m_vecDeviceIds;
        vecIds.erase(std::remove(vecIds.begin(), vecIds.end(), llHost), vecIds.end());
        events.push_back(MakeEvent(DeviceFuncLogical::EVT_DELETE_DEVICE, strHost));
        return;
    }
    SimHost* pHost = m_pStore->Host(llHost);
    if (!pHost)
        return;
    switch (happening.nWhat) {
    case HAPPEN_ALARM:
    case HAPPEN_CLEAR_ALARM:
    case HAPPEN_ZONE_STATE: {
        ZoneDef* pZone = SimStore::Zone(*pHost, happening.nTarget);
        if (!pZone)
            return;
        // A bypassed or isolated zone is left out of the panel's watch: what it senses raises
        // no alarm and reports nothing.
        if (happening.nWhat == HAPPEN_ALARM && pZone->nState > 0 && (pZone->nState & (STATE_BYPASS | STATE_ISOLATE)))
            return;
        // Must be taken before the zone is touched: FollowAlarms can tell what changed only from
        // the marks of the old state. HAPPEN_ZONE_STATE needs them too, since the new value may
        // set or clear the alarm bit.
        const AlarmMarks before = MarksOf(*pHost);
        if (happening.nWhat == HAPPEN_ALARM)
            pZone->nState |= STATE_ALARM;
        else if (happening.nWhat == HAPPEN_CLEAR_ALARM)
            pZone->nState &= ~STATE_ALARM;
        else
            pZone->nState = happening.nValue;
        // The zone is reported even when its state is what it was before; the subsystems and the
        // host follow only if their alarm bit changed.
        events.push_back(MakeEvent(DeviceFuncLogical::EVT_CHANGE_STATUS, SimStore::ZoneCode(llHost, pZone->nNumber), pZone->nState, 0));
        FollowAlarms(*pHost, before, events);
        break;
    }
    case HAPPEN_OFFLINE:
    case HAPPEN_ONLINE:
        pHost->def.bOnline = happening.nWhat == HAPPEN_ONLINE;
        // Going offline reports 0 but leaves the stored state alone, so coming back online reports
        // the old arm state again, with any alarm its zones have by then.
        events.push_back(MakeEvent(DeviceFuncLogical::EVT_CHANGE_STATUS, strHost, pHost->def.bOnline ? HostStateOf(*pHost) : 0, 1));
        break;
    case HAPPEN_HOST_STATE:
        pHost->def.nState = happening.nValue;
        events.push_back(MakeEvent(DeviceFuncLogical::EVT_CHANGE_STATUS, strHost, HostStateOf(*pHost), 1));
        break;
    case HAPPEN_SUBSYSTEM_STATE:
        if (SubSystemDef* pSub = SimStore::SubSystem(*pHost, happening.nTarget)) {
            pSub->nState = happening.nValue;
            events.push_back(MakeEvent(DeviceFuncLogical::EVT_CHANGE_SYSTEM_STATUS, strHost, SubSystemStateOf(*pHost, *pSub), pSub->nNumber, 0, true));
        }
        break;
    // Switching an output changes the store only; no event is sent for it.
    case HAPPEN_ALARM_OUT:
        if (AlarmOutDef* pOut = SimStore::AlarmOut(*pHost, happening.nTarget))
            pOut->bOn = happening.nValue != 0;
        break;
    default:
        break;
    }
}

// Runs with the store's mutex held. The answer goes first and repeats the code as it was sent, so
// the asker can match it; the changes that follow carry the host's and the zones' own codes.
void SimAlarmHostService::HostCommand(SimHost& host, const std::string& strCode, int nTarget, int nOperation, Events& events)
{
    // Bypass, isolate and normal make sense for a single zone only. Sent to the host they are
    // answered with -1, just like a refusal, and change nothing.
    const bool bKnown = nOperation == OP_ARM || nOperation == OP_FORCE_ARM || nOperation == OP_DISARM
                        || nOperation == OP_CANCEL_ALARM;
    if (!bKnown || Refuses(host, nOperation)) {
        events.push_back(MakeEvent(DeviceFuncLogical::EVT_SET_HOST_STATUS, strCode, -1, nOperation, nTarget));
        return;
    }
    const int64_t llHost = host.def.llId;
    const std::string strHost = SimStore::HostText(llHost);
    events.push_back(MakeEvent(DeviceFuncLogical::EVT_SET_HOST_STATUS, strCode, 0, nOperation, nTarget));
    if (nOperation == OP_CANCEL_ALARM) {
        // Clearing the zones is what clears the derived alarm of the subsystems and the host, so
        // the marks come before the loop. Only zones that had the alarm bit are reported: with
        // zone 2 of three in alarm, one zone event is sent, then the subsystems listing zone 2,
        // then the host.
        const AlarmMarks before = MarksOf(host);
        host.def.bBell = false;
        for (ZoneDef& zone : host.def.listZones) {
            if (zone.nState & STATE_ALARM) {
                zone.nState &= ~STATE_ALARM;
                events.push_back(MakeEvent(DeviceFuncLogical::EVT_CHANGE_STATUS, SimStore::ZoneCode(llHost, zone.nNumber), zone.nState, 0));
            }
        }
        FollowAlarms(host, before, events);
        return;
    }
    const bool bDisarm = nOperation == OP_DISARM;
    host.def.nState = bDisarm ? STATE_DISARM : STATE_ARM;
    // The host can be reported before its zones are changed because arming and disarming keep the
    // alarm bit of a zone, so the host's derived state stays the same through the loop below.
    events.push_back(MakeEvent(DeviceFuncLogical::EVT_CHANGE_STATUS, strHost, HostStateOf(host), 1));
    for (ZoneDef& zone : host.def.listZones) {
        // A plain arm leaves a zone in alarm as it is; force arm takes it along.
        if (nOperation == OP_ARM && BlocksArm(zone.nState))
            continue;
        // ZoneAfter treats both kinds of arm alike; the difference between them is only which
        // zones the test above skips.
        zone.nState = ZoneAfter(zone.nState, bDisarm ? OP_DISARM : OP_ARM);
        events.push_back(MakeEvent(DeviceFuncLogical::EVT_CHANGE_STATUS, SimStore::ZoneCode(llHost, zone.nNumber), zone.nState, 0));
    }
    // Has to run after the zone loop, since it judges each subsystem by what its zones have
    // become. An inactive subsystem keeps its state even though its zones were armed or disarmed
    // with the host.
    for (SubSystemDef& sub : host.def.listSubSystems) {
        if (!sub.bActivated)
            continue;
        // Example: a plain arm with zones 1, 2 and 3, where 2 is disarmed and in alarm, arms 1 and
        // 3 and leaves the subsystem partly armed. A skipped zone that was armed already does not
        // count as a gap.
        bool bPart = false;
        for (int nZone : sub.listZones) {
            const ZoneDef* pZone = SimStore::Zone(host, nZone);
            if (pZone && !(pZone->nState & STATE_ARM))
                bPart = true;
        }
        sub.nState = bDisarm ? STATE_SUBSYSTEM_DISARM : (bPart ? STATE_SUBSYSTEM_PART_ARM : STATE_SUBSYSTEM_ARM);
        events.push_back(MakeEvent(DeviceFuncLogical::EVT_CHANGE_SYSTEM_STATUS, strHost, SubSystemStateOf(host, sub), sub.nNumber, 0, true));
    }
}

// Runs with the store's mutex held. Unlike the host and subsystem commands it does not ask
// BlocksArm, so a zone in alarm that is armed by its own code does get armed and keeps its alarm
// bit. The arm state of its subsystem and of the host is not recalculated.
void SimAlarmHostService::ZoneCommand(SimHost& host, const std::string& strCode, int nZone, int nTarget, int nOperation, Events& events)
{
    ZoneDef* pZone = SimStore::Zone(host, nZone);
    if (!pZone || !IsZoneOperation(nOperation) || Refuses(host, nOperation)) {
        events.push_back(MakeEvent(DeviceFuncLogical::EVT_SET_HOST_STATUS, strCode, -1, nOperation, nTarget));
        return;
    }
    // Among the zone operations, cancelling an alarm is the one that can clear the derived alarm
    // of the subsystems and the host, which FollowAlarms reports below.
    const AlarmMarks before = MarksOf(host);
    pZone->nState = ZoneAfter(pZone->nState, nOperation);
    events.push_back(MakeEvent(DeviceFuncLogical::EVT_SET_HOST_STATUS, strCode, 0, nOperation, nTarget));
    events.push_back(MakeEvent(DeviceFuncLogical::EVT_CHANGE_STATUS, SimStore::ZoneCode(host.def.llId, nZone), pZone->nState, 0));
    FollowAlarms(host, before, events);
}

// Returns -1 at once, with no event, for a code that cannot be read or a host that is unknown.
// Otherwise 0 means accepted, and the result comes as EVT_SET_HOST_STATUS with 0 or -1. nArg4 and
// nArg5 are logged and have no other effect.
int SimAlarmHostService::SetStatus(const LmPluginAPI::Code& strCode, int nTarget, int nOperation, int nArg4, int nArg5)
{
    if (m_pLog->IsEnabled()) {
        m_pLog->Add("SetStatus", {Text(strCode), QString::number(nTarget), QString::number(nOperation),
                                  QString::number(nArg4), QString::number(nArg5)});
    }
    int64_t llHost = 0;
    int nZone = -1;
    if (!SimStore::ReadCode(strCode, llHost, nZone))
        return -1;
    {
        std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
        if (!m_pStore->Host(llHost))
            return -1;
    }
    // The task runs after this call has returned, so it captures a string of its own and not the
    // caller's reference.
    const std::string strSent = strCode;
    PostAnswer([this, strSent, llHost, nZone, nTarget, nOperation](Events& events) {
        SimHost* pHost = m_pStore->Host(llHost);
        // The host can be deleted during the latency. The command was accepted, so it still gets
        // its answer, a failed one.
        if (!pHost) {
            events.push_back(MakeEvent(DeviceFuncLogical::EVT_SET_HOST_STATUS, strSent, -1, nOperation, nTarget));
            return;
        }
        if (nOperation == OP_OPEN_ALARM || nOperation == OP_CLOSE_ALARM) {
            // The bell is the host's, whichever code it is sent on.
            const bool bDone = !Refuses(*pHost, nOperation);
            if (bDone)
                pHost->def.bBell = nOperation == OP_OPEN_ALARM;
            events.push_back(MakeEvent(DeviceFuncLogical::EVT_SET_HOST_STATUS, strSent, bDone ? 0 : -1, nOperation, nTarget));
        } else if (nZone < 0 || nZone == 0) {
            // A code without a zone, or with zone 0, addresses the whole host.
            HostCommand(*pHost, strSent, nTarget, nOperation, events);
        } else {
            ZoneCommand(*pHost, strSent, nZone, nTarget, nOperation, events);
        }
    });
    return 0;
}

// A code without a zone asks for the host, which has no state (-1) while it is offline. A zone
// still answers with its stored state then.
int SimAlarmHostService::GetState(const LmPluginAPI::Code& strCode)
{
    if (m_pLog->IsEnabled())
        m_pLog->Add("GetState", {Text(strCode)});
    int64_t llHost = 0;
    int nZone = -1;
    if (!SimStore::ReadCode(strCode, llHost, nZone))
        return -1;
    std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
    SimHost* pHost = m_pStore->Host(llHost);
    if (!pHost)
        return -1;
    if (nZone < 0)
        return pHost->def.bOnline ? HostStateOf(*pHost) : -1;
    const ZoneDef* pZone = SimStore::Zone(*pHost, nZone);
    return pZone ? pZone->nState : -1;
}

// The caller holds the store's mutex. All fields of the record are overwritten, so it may be a new
// one or one filled before.
void SimAlarmHostService::FillSubSystem(const SimHost& host, const SubSystemDef& sub, SubSystemInfo& info) const
{
    info.nSubSystemId = sub.nNumber;
    info.strName = sub.strName.toLocal8Bit().toStdString();
    // Written into the caller's strings: a page asks again into the record it holds, and the
    // service keeps no copy of what it handed out. Every code of the host starts alike.
    const std::string strPrefix = SimStore::ZoneCodePrefix(host.def.llId);
    const size_t nZones = static_cast<size_t>(sub.listZones.size());
    // Strings that stay within the new size keep their buffers, so filling the same record again
    // need not allocate them anew.
    info.vecZones.resize(nZones);
    char szNumber[16];
    for (size_t i = 0; i < nZones; ++i) {
        std::string& strCode = info.vecZones[i];
        strCode.assign(strPrefix);
        // Sixteen characters hold any 32-bit int, the longest being the 11 of -2147483648, so
        // to_chars cannot run out of room. It writes no terminating zero; the returned ptr marks
        // the end, two characters in for zone 12.
        strCode.append(szNumber, std::to_chars(szNumber, szNumber + sizeof(szNumber), sub.listZones.at(int(i))).ptr);
    }
    info.bActivated = sub.bActivated;
    info.nState = SubSystemStateOf(host, sub);
}

// Returns 0 with the map filled, 1 while the host's data is still on its way, and -1 for an
// unknown host. The map is left untouched on 1 and -1. After a 1, the EVT_TIME_OUT sent by
// DataArrived is the sign to ask again.
int SimAlarmHostService::GetSubSystems(const LmPluginAPI::Code& strHost, std::map<int, SubSystemInfo>& mapSubSystems)
{
    if (m_pLog->IsEnabled())
        m_pLog->Add("GetSubSystems", {Text(strHost)});
    int64_t llHost = 0;
    if (!SimStore::ReadHostText(strHost, llHost))
        return -1;
    std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
    SimHost* pHost = m_pStore->Host(llHost);
    if (!pHost)
        return -1;
    if (!pHost->bDataReady) {
        // The device is asked once; the answer comes after the host's delay.
        if (!pHost->bDataPending) {
            pHost->bDataPending = true;
            // The task remembers the generation it was started in, so that DataArrived can tell
            // whether ResetLateData was called in the meantime.
            const uint32_t nGeneration = pHost->nLateGeneration;
            m_pThread->Post([this, llHost, nGeneration]() { DataArrived(llHost, nGeneration); }, pHost->nLateMs);
        }
        return 1;
    }
    // The host's subsystems and no others; each record is written whole, into what the map
    // held under that number.
    for (auto it = mapSubSystems.begin(); it != mapSubSystems.end();) {
        if (SimStore::SubSystem(*pHost, it->first))
            ++it;
        else
            it = mapSubSystems.erase(it);
    }
    // The index operator adds a record for a number the map does not hold yet and reuses the one
    // it does hold.
    for (const SubSystemDef& sub : pHost->def.listSubSystems)
        FillSubSystem(*pHost, sub, mapSubSystems[sub.nNumber]);
    return 0;
}

void SimAlarmHostService::DataArrived(int64_t llHost, uint32_t nGeneration)
{
    {
        std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
        SimHost* pHost = m_pStore->Host(llHost);
        // An overtaken answer is dropped: posted in generation 3, it finds 4 after a ResetLateData
        // and must not mark the data ready before the new delay has passed.
        if (!pHost || pHost->nLateGeneration != nGeneration)
            return;
        pHost->bDataReady = true;
        pHost->bDataPending = false;
    }
    // Sent outside the lock, since a listener is likely to answer it by calling GetSubSystems,
    // which takes the same mutex.
    Deliver(MakeEvent(DeviceFuncLogical::EVT_TIME_OUT, SimStore::HostText(llHost)));
}

// Sets the delay but starts no timer: the time runs from the next GetSubSystems call. With 0 or
// less the data is ready at once.
void SimAlarmHostService::ResetLateData(int64_t llHost, int nMs)
{
    std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
    SimHost* pHost = m_pStore->Host(llHost);
    if (!pHost)
        return;
    pHost->nLateMs = nMs > 0 ? nMs : 0;
    // Makes a waiting DataArrived task void; clearing the pending flag then lets the next
    // GetSubSystems post a new one.
    ++pHost->nLateGeneration;
    pHost->bDataPending = false;
    pHost->bDataReady = nMs <= 0;
}

// Reads the store directly and does not wait for late data, so it can succeed while GetSubSystems
// still returns 1. On -1 the record is left as it was.
int SimAlarmHostService::GetSubSystemInfo(const LmPluginAPI::Code& strHost, int nSubSystem, SubSystemInfo& info)
{
    if (m_pLog->IsEnabled())
        m_pLog->Add("GetSubSystemInfo", {Text(strHost), QString::number(nSubSystem)});
    int64_t llHost = 0;
    if (!SimStore::ReadHostText(strHost, llHost))
        return -1;
    std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
    SimHost* pHost = m_pStore->Host(llHost);
    const SubSystemDef* pSub = pHost ? SimStore::SubSystem(*pHost, nSubSystem) : nullptr;
    if (!pSub)
        return -1;
    FillSubSystem(*pHost, *pSub, info);
    return 0;
}

// Only the host is checked at once. An unknown subsystem, an empty name or a refusal still returns
// 0 here and shows as -1 in the EVT_CHANGE_SYSTEM_NAME event.
int SimAlarmHostService::RenameSubSystem(const LmPluginAPI::Code& strHost, int nSubSystem, const std::string& strName)
{
    const QString strNewName = QString::fromLocal8Bit(strName.c_str(), static_cast<int>(strName.size()));
    if (m_pLog->IsEnabled())
        m_pLog->Add("RenameSubSystem", {Text(strHost), QString::number(nSubSystem), strNewName});
    int64_t llHost = 0;
    if (!IsKnownHost(strHost, llHost))
        return -1;
    PostAnswer([this, llHost, nSubSystem, strNewName](Events& events) {
        SimHost* pHost = m_pStore->Host(llHost);
        SubSystemDef* pSub = pHost ? SimStore::SubSystem(*pHost, nSubSystem) : nullptr;
        // A pSub that is not null implies a pHost that is not null, so testing pSub first is what
        // makes the dereference of pHost valid.
        const bool bDone = pSub && !strNewName.isEmpty() && !Refuses(*pHost, OP_RENAME_SUBSYSTEM);
        if (bDone)
            pSub->strName = strNewName;
        events.push_back(MakeEvent(DeviceFuncLogical::EVT_CHANGE_SYSTEM_NAME, SimStore::HostText(llHost), bDone ? 0 : -1, nSubSystem));
    });
    return 0;
}

// Replaces the subsystem's whole zone list with the given codes, or leaves it entirely as it was.
// An empty vector empties the subsystem; a null pointer returns -1.
int SimAlarmHostService::SetSubSystemInfo(const LmPluginAPI::Code& strHost, int nSubSystem, std::vector<std::string>* pZones)
{
    if (m_pLog->IsEnabled()) {
        QStringList listCodes;
        if (pZones) {
            for (const std::string& strZone : *pZones)
                listCodes.append(Text(strZone));
        }
        m_pLog->Add("SetSubSystemInfo", {Text(strHost), QString::number(nSubSystem), listCodes.join(',')});
    }
    int64_t llHost = 0;
    if (!pZones || !IsKnownHost(strHost, llHost))
        return -1;
    // A copy for the task, because the caller's vector may be changed or gone by the time it runs.
    const std::vector<std::string> vecCodes = *pZones;
    PostAnswer([this, llHost, nSubSystem, vecCodes](Events& events) {
        SimHost* pHost = m_pStore->Host(llHost);
        SubSystemDef* pSub = pHost ? SimStore::SubSystem(*pHost, nSubSystem) : nullptr;
        bool bDone = pSub && !Refuses(*pHost, OP_SET_SUBSYSTEM_ZONES);
        QList<int> listZones;
        for (const std::string& strZone : vecCodes) {
            // The first bad code ends the check. With zones 1, 2, 2 the repeated 2 fails, the list
            // collected so far is dropped and the subsystem keeps its old zones.
            if (!bDone)
                break;
            int64_t llDevice = 0;
            int nZone = -1;
            // Only this host's own zones, each once.
            bDone = SimStore::ReadCode(strZone, llDevice, nZone) && llDevice == llHost && nZone > 0
                    && SimStore::Zone(*pHost, nZone) && !listZones.contains(nZone);
            listZones.append(nZone);
        }
        if (bDone) {
            pSub->listZones = listZones;
            // Reset together with the list, as what was known of which zone belongs to which
            // subsystem may no longer hold.
            pHost->bZoneSubSystemKnown = false;
        }
        events.push_back(MakeEvent(DeviceFuncLogical::EVT_UPDATE_SUBSYSTEM, SimStore::HostText(llHost), bDone ? 0 : -1, nSubSystem));
    });
    return 0;
}

// Changes the activated flag alone; zones and arm state stay as they are. An inactive subsystem
// refuses its own commands and is passed over by a host arm or disarm.
int SimAlarmHostService::EnableSubSystem(const LmPluginAPI::Code& strHost, int nSubSystem, bool bEnable)
{
    if (m_pLog->IsEnabled())
        m_pLog->Add("EnableSubSystem", {Text(strHost), QString::number(nSubSystem), QString::number(bEnable ? 1 : 0)});
    int64_t llHost = 0;
    if (!IsKnownHost(strHost, llHost))
        return -1;
    PostAnswer([this, llHost, nSubSystem, bEnable](Events& events) {
        SimHost* pHost = m_pStore->Host(llHost);
        SubSystemDef* pSub = pHost ? SimStore::SubSystem(*pHost, nSubSystem) : nullptr;
        const bool bDone = pSub && !Refuses(*pHost, OP_ENABLE_SUBSYSTEM);
        if (bDone)
            pSub->bActivated = bEnable;
        // Carries the requested setting even when the answer is -1, so it tells what was asked for
        // and not what the subsystem now is.
        events.push_back(MakeEvent(DeviceFuncLogical::EVT_ENABLE_SUBSYSTEM, SimStore::HostText(llHost), bDone ? 0 : -1, nSubSystem, 0, bEnable));
    });
    return 0;
}

void SimAlarmHostService::SubSystemCommand(SimHost& host, int nSubSystem, int nOperation, Events& events)
{
    const std::string strHost = SimStore::HostText(host.def.llId);
    SubSystemDef* pSub = SimStore::SubSystem(host, nSubSystem);
    const bool bKnown = nOperation == OP_ARM || nOperation == OP_DISARM || nOperation == OP_FORCE_ARM;
    // Adding 100 gives the OP_SUBSYSTEM_ codes of SimOperation_e. A scenario can thus refuse a
    // subsystem's arm (100 + OP_ARM) and still let the host be armed (OP_ARM), or the reverse.
    if (!bKnown || !pSub || !pSub->bActivated || Refuses(host, 100 + nOperation)) {
        events.push_back(MakeEvent(DeviceFuncLogical::EVT_SET_SYSTEM_STATUS, strHost, -1, nOperation, nSubSystem));
        return;
    }
    // Kept apart because the answer and the subsystem's state go out before the zones, yet whether
    // the arm is partial is known only after the zone loop.
    Events zoneEvents;
    bool bPart = false;
    for (int nZone : pSub->listZones) {
        ZoneDef* pZone = SimStore::Zone(host, nZone);
        if (!pZone)
            continue;
        // A plain arm leaves a zone in alarm out: the subsystem is then only partly armed.
        if (nOperation == OP_ARM && BlocksArm(pZone->nState)) {
            bPart = true;
            continue;
        }
        pZone->nState = ZoneAfter(pZone->nState, nOperation == OP_DISARM ? OP_DISARM : OP_ARM);
        zoneEvents.push_back(MakeEvent(DeviceFuncLogical::EVT_CHANGE_STATUS, SimStore::ZoneCode(host.def.llId, nZone), pZone->nState, 0));
    }
    pSub->nState = nOperation == OP_DISARM ? STATE_SUBSYSTEM_DISARM : (bPart ? STATE_SUBSYSTEM_PART_ARM : STATE_SUBSYSTEM_ARM);
    events.push_back(MakeEvent(DeviceFuncLogical::EVT_SET_SYSTEM_STATUS, strHost, 0, nOperation, nSubSystem));
    // No FollowAlarms is needed, since arming and disarming keep the alarm bits of the zones. The
    // host's own arm state is not touched either.
    events.push_back(MakeEvent(DeviceFuncLogical::EVT_CHANGE_SYSTEM_STATUS, strHost, SubSystemStateOf(host, *pSub), nSubSystem, 0, true));
    events.insert(events.end(), zoneEvents.begin(), zoneEvents.end());
}

// Returns -1 only for an unknown host; a wrong subsystem or operation is accepted here and
// answered with -1 in EVT_SET_SYSTEM_STATUS.
int SimAlarmHostService::SubSystemOp(const LmPluginAPI::Code& strHost, int nSubSystem, int nOperation)
{
    if (m_pLog->IsEnabled())
        m_pLog->Add("SubSystemOp", {Text(strHost), QString::number(nSubSystem), QString::number(nOperation)});
    int64_t llHost = 0;
    if (!IsKnownHost(strHost, llHost))
        return -1;
    PostAnswer([this, llHost, nSubSystem, nOperation](Events& events) {
        SimHost* pHost = m_pStore->Host(llHost);
        if (!pHost) {
            events.push_back(MakeEvent(DeviceFuncLogical::EVT_SET_SYSTEM_STATUS, SimStore::HostText(llHost), -1, nOperation, nSubSystem));
            return;
        }
        SubSystemCommand(*pHost, nSubSystem, nOperation, events);
    });
    return 0;
}

// Takes a host or a zone code; a zone in it is read but not used. nState is written only when 0 is
// returned.
int SimAlarmHostService::QuerySubSystemState(const LmPluginAPI::Code& strCode, int nSubSystem, int& nState)
{
    if (m_pLog->IsEnabled())
        m_pLog->Add("QuerySubSystemState", {Text(strCode), QString::number(nSubSystem)});
    int64_t llHost = 0;
    int nZone = -1;
    if (!SimStore::ReadCode(strCode, llHost, nZone))
        return -1;
    std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
    SimHost* pHost = m_pStore->Host(llHost);
    const SubSystemDef* pSub = pHost ? SimStore::SubSystem(*pHost, nSubSystem) : nullptr;
    if (!pSub)
        return -1;
    nState = SubSystemStateOf(*pHost, *pSub);
    return 0;
}

int SimAlarmHostService::GetSubSystemState(const LmPluginAPI::Code& strHost, int nSubSystem)
{
    if (m_pLog->IsEnabled())
        m_pLog->Add("GetSubSystemState", {Text(strHost), QString::number(nSubSystem)});
    int64_t llHost = 0;
    if (!SimStore::ReadHostText(strHost, llHost))
        return -1;
    std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
    SimHost* pHost = m_pStore->Host(llHost);
    const SubSystemDef* pSub = pHost ? SimStore::SubSystem(*pHost, nSubSystem) : nullptr;
    return pSub ? SubSystemStateOf(*pHost, *pSub) : -1;
}

// The event says only whether the request succeeded and carries no data; the values are read with
// GetHostInfo, which does not depend on this call having been made.
int SimAlarmHostService::RequestHostInfo(const LmPluginAPI::Code& strHost)
{
    if (m_pLog->IsEnabled())
        m_pLog->Add("RequestHostInfo", {Text(strHost)});
    int64_t llHost = 0;
    if (!IsKnownHost(strHost, llHost))
        return -1;
    PostAnswer([this, llHost](Events& events) {
        SimHost* pHost = m_pStore->Host(llHost);
        const bool bDone = pHost && !Refuses(*pHost, OP_HOST_INFO);
        events.push_back(MakeEvent(DeviceFuncLogical::EVT_GET_HOST_INFO, SimStore::HostText(llHost), bDone ? 0 : -1));
    });
    return 0;
}

int SimAlarmHostService::GetHostInfo(const LmPluginAPI::Code& strHost, HostInfo& info)
{
    if (m_pLog->IsEnabled())
        m_pLog->Add("GetHostInfo", {Text(strHost)});
    int64_t llHost = 0;
    if (!SimStore::ReadHostText(strHost, llHost))
        return -1;
    std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
    const SimHost* pHost = m_pStore->Host(llHost);
    if (!pHost)
        return -1;
    info.strDeviceId = SimStore::HostText(llHost);
    info.llDeviceTime = m_pStore->HostClock(*pHost);
    info.strVersion = pHost->def.strFirmware.toStdString();
    info.nPowerState = pHost->def.nPowerState;
    info.nReserved = 0;
    info.nCapacity = pHost->def.nBattery;
    // First the host's own alarm state, then one flag per zone.
    bool bAlarm = pHost->def.bBell;
    std::vector<bool> vecZones;
    for (const ZoneDef& zone : pHost->def.listZones) {
        vecZones.push_back((zone.nState & STATE_ALARM) != 0);
        bAlarm = bAlarm || vecZones.back();
    }
    // The assign drops what the caller's record held before. With the bell off and zone 2 of three
    // in alarm the result is true, false, true, false: the zone at position i of the host's list
    // stands at i + 1. The bell alone sets just the first flag.
    info.vecAlarmState.assign(1, bAlarm);
    info.vecAlarmState.insert(info.vecAlarmState.end(), vecZones.begin(), vecZones.end());
    return 0;
}

// Tells whether the zone's subsystem is armed, not the zone's own state. nState is 0 if the
// subsystem is not armed or the zone is in none, and also on failure, where -1 is returned.
int SimAlarmHostService::QueryZoneState(int nDeviceId, int nZoneNo, int& nState)
{
    if (m_pLog->IsEnabled())
        m_pLog->Add("QueryZoneState", {QString::number(nDeviceId), QString::number(nZoneNo)});
    nState = 0;
    std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
    SimHost* pHost = m_pStore->Host(nDeviceId);
    if (!pHost || !SimStore::Zone(*pHost, nZoneNo))
        return -1;
    const SubSystemDef* pSub = SimStore::SubSystemOfZone(*pHost, nZoneNo);
    if (pSub && (pSub->nState & STATE_SUBSYSTEM_ARM))
        nState = ZONE_QUERY_SUBSYSTEM_ARMED;
    return 0;
}

int SimAlarmHostService::WatchAlarmHost(int64_t llDeviceId)
{
    if (m_pLog->IsEnabled())
        m_pLog->Add("WatchAlarmHost", {QString::number(llDeviceId)});
    std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
    SimHost* pHost = m_pStore->Host(llDeviceId);
    if (!pHost)
        return -1;
    pHost->bWatched = true;
    return 0;
}

// Logs the observer's address in hexadecimal, so that an attach can be matched with its detach in
// the log.
int SimAlarmHostService::AttachObserver(DeviceFuncLogical::IAlarmHostObserver* pObserver)
{
    if (m_pLog->IsEnabled())
        m_pLog->Add("AttachObserver", {QString::number(reinterpret_cast<quintptr>(pObserver), 16)});
    return m_observers.Attach(pObserver);
}

int SimAlarmHostService::DetachObserver(DeviceFuncLogical::IAlarmHostObserver* pObserver)
{
    if (m_pLog->IsEnabled())
        m_pLog->Add("DetachObserver", {QString::number(reinterpret_cast<quintptr>(pObserver), 16)});
    return m_observers.Detach(pObserver);
}

} // namespace AlarmSim
