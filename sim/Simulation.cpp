/*
 * Builds one set of simulated device services from a scenario and gives tests a single object to
 * drive them and read them back. Commands go two ways: switches such as latency, refusal and
 * failing device info are written straight into the shared store under its mutex, while events and
 * device happenings are handed to the alarm-host service. The read-back methods take the same
 * mutex and return copies or plain numbers, so a caller never holds a pointer into the store. The
 * log, store and thread outlive the services built on them, and the thread is stopped before
 * anything is destroyed.
 */
#include "Simulation.h"
#include "SimAlarmHostService.h"
#include "SimDeviceFunctionManager.h"
#include "SimDeviceManager.h"
#include "SimEventThread.h"
#include "SimRimoManager.h"
#include "SimStore.h"

namespace AlarmSim {

// Members are initialised in the order the header declares them, not in the order written here.
// The log, store and thread therefore have to stay declared before the services that receive their
// raw pointers, and the alarm host before the device-function manager.
Simulation::Simulation(const Scenario& scenario)
    : m_pLog(new CallLog)
    , m_pStore(new SimStore(scenario))
    , m_pThread(new SimEventThread)
    , m_pDeviceManager(new SimDeviceManager(m_pStore.get(), m_pLog.get()))
    , m_pAlarmHost(new SimAlarmHostService(m_pStore.get(), m_pThread.get(), m_pLog.get()))
    , m_pDeviceFunction(new SimDeviceFunctionManager(m_pAlarmHost.get()))
    , m_pRimo(new SimRimoManager(m_pDeviceManager.get()))
{
}

// Members die in reverse order of declaration, so without this the alarm-host service would be
// gone while the thread, declared before it, could still run work.
Simulation::~Simulation()
{
    // The queued work points into the service and the store: stop it before they go.
    m_pThread->Stop();
}

KelvoLogic::IDeviceManager* Simulation::DeviceManager() { return m_pDeviceManager.get(); }
DeviceFuncLogical::IAlarmHostFunction* Simulation::AlarmHost() { return m_pAlarmHost.get(); }
LmPluginAPI::IAbstractResourceManager* Simulation::DeviceFunctionResource() { return m_pDeviceFunction.get(); }
LmPluginAPI::IAbstractResourceManager* Simulation::RimoResource() { return m_pRimo.get(); }
DeviceFuncLogical::IDeviceFunctionManager* Simulation::DeviceFunction() { return m_pDeviceFunction.get(); }
LmPluginAPI::IRimoManager* Simulation::Rimo() { return m_pRimo.get(); }
CallLog& Simulation::Log() { return *m_pLog; }

void Simulation::StartTimeline()
{
    QList<Happening> listTimeline;
    {
        // The timeline is copied under the lock and posted after its release, so the service is
        // never entered with m_mutex held; std::mutex cannot be locked twice by one thread.
        std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
        listTimeline = m_pStore->m_listTimeline;
    }
    for (const Happening& happening : listTimeline)
        m_pAlarmHost->PostHappening(happening, happening.nAtMs);
}

void Simulation::Inject(const DeviceFuncLogical::IAlarmHostObserver::Param& p)
{
    m_pAlarmHost->Deliver(p);
}

void Simulation::Post(const DeviceFuncLogical::IAlarmHostObserver::Param& p, int nDelayMs)
{
    m_pAlarmHost->Post(p, nDelayMs);
}

void Simulation::SetLatency(int nMs)
{
    std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
    // A negative latency counts as none: -50 is stored as 0.
    m_pStore->m_nLatencyMs = nMs > 0 ? nMs : 0;
}

void Simulation::SetRefused(int64_t llHost, int nOperation, bool bRefused)
{
    std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
    SimHost* pHost = m_pStore->Host(llHost);
    if (!pHost)
        return;
    // Being a set, it holds an operation once however often it is refused, and a single call with
    // false lifts the refusal.
    if (bRefused)
        pHost->setRefused.insert(nOperation);
    else
        pHost->setRefused.erase(nOperation);
}

void Simulation::SetSubSystemsLate(int64_t llHost, int nMs)
{
    m_pAlarmHost->ResetLateData(llHost, nMs);
}

void Simulation::SetDeviceInfoFails(int64_t llDevice, bool bFails)
{
    // The id is not looked up, so a device the registry does not know can be marked too.
    std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
    if (bFails)
        m_pStore->m_setInfoFails.insert(llDevice);
    else
        m_pStore->m_setInfoFails.erase(llDevice);
}

void Simulation::SetOnline(int64_t llHost, bool bOnline)
{
    m_pAlarmHost->PostHappening(Happening{0, bOnline ? HAPPEN_ONLINE : HAPPEN_OFFLINE, llHost, 0, 0}, -1);
}

void Simulation::DeleteDevice(int64_t llHost)
{
    m_pAlarmHost->PostHappening(Happening{0, HAPPEN_DELETE, llHost, 0, 0}, -1);
}

void Simulation::RaiseAlarm(int64_t llHost, int nZone)
{
    m_pAlarmHost->PostHappening(Happening{0, HAPPEN_ALARM, llHost, nZone, 0}, -1);
}

void Simulation::ClearAlarm(int64_t llHost, int nZone)
{
    m_pAlarmHost->PostHappening(Happening{0, HAPPEN_CLEAR_ALARM, llHost, nZone, 0}, -1);
}

int Simulation::ZoneState(int64_t llHost, int nZone) const
{
    std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
    // An unknown host and an unknown zone both end in -1, so a test cannot tell them apart by the
    // result.
    SimHost* pHost = m_pStore->Host(llHost);
    const ZoneDef* pZone = pHost ? SimStore::Zone(*pHost, nZone) : nullptr;
    return pZone ? pZone->nState : -1;
}

int Simulation::HostState(int64_t llHost) const
{
    std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
    const SimHost* pHost = m_pStore->Host(llHost);
    return pHost ? pHost->def.nState : -1;
}

SubSystemDef Simulation::SubSystem(int64_t llHost, int nSubSystem) const
{
    std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
    SimHost* pHost = m_pStore->Host(llHost);
    const SubSystemDef* pSub = pHost ? SimStore::SubSystem(*pHost, nSubSystem) : nullptr;
    // The record is copied while the lock is held; later changes in the store do not show in it.
    return pSub ? *pSub : SubSystemDef{0, QString(), QList<int>(), false, -1};
}

int Simulation::AlarmOut(int64_t llHost, int nIndex) const
{
    std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
    SimHost* pHost = m_pStore->Host(llHost);
    const AlarmOutDef* pOut = pHost ? SimStore::AlarmOut(*pHost, nIndex) : nullptr;
    return pOut ? (pOut->bOn ? 1 : 0) : -1;
}

bool Simulation::IsWatched(int64_t llHost) const
{
    std::lock_guard<std::mutex> lock(m_pStore->m_mutex);
    const SimHost* pHost = m_pStore->Host(llHost);
    return pHost && pHost->bWatched;
}

int Simulation::ObserverCount() const
{
    return m_pAlarmHost->ObserverCount();
}

int Simulation::OutstandingDevices() const
{
    return m_pDeviceManager->OutstandingDevices();
}

bool Simulation::WaitForIdle(int nTimeoutMs)
{
    return m_pThread->WaitForIdle(nTimeoutMs);
}

} // namespace AlarmSim
