#pragma once
// The simulated device services: the device registry, the alarm-host service and the two named
// resource managers, all driven by one scenario. Events come on the simulation's own thread.
#include <cstdint>
#include <memory>
#include "CallLog.h"
#include "Scenario.h"
#include "host/DeviceFuncLogical.h"
#include "host/KelvoLogic.h"
#include "host/LmPluginAPI.h"

namespace AlarmSim {

class SimStore;
class SimEventThread;
class SimDeviceManager;
class SimAlarmHostService;
class SimDeviceFunctionManager;
class SimRimoManager;

class Simulation
{
public:
    explicit Simulation(const Scenario& scenario);
    // Stops the service thread: no event is delivered by it after this returns.
    ~Simulation();

    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    KelvoLogic::IDeviceManager* DeviceManager();
    DeviceFuncLogical::IAlarmHostFunction* AlarmHost();
    // Named "DeviceFunction"; is a DeviceFuncLogical::IDeviceFunctionManager.
    LmPluginAPI::IAbstractResourceManager* DeviceFunctionResource();
    // Named "RimoPluginManager"; is a LmPluginAPI::IRimoManager.
    LmPluginAPI::IAbstractResourceManager* RimoResource();
    DeviceFuncLogical::IDeviceFunctionManager* DeviceFunction();
    LmPluginAPI::IRimoManager* Rimo();
    CallLog& Log();

    // Scripted happenings of the scenario's timeline, counted from now.
    void StartTimeline();

    // "The device reports ...": now, on the calling thread, to every attached observer.
    void Inject(const DeviceFuncLogical::IAlarmHostObserver::Param& p);
    // Later, on the service thread, in order of due time and then of posting.
    void Post(const DeviceFuncLogical::IAlarmHostObserver::Param& p, int nDelayMs = 0);

    // Behaviour, changed at run time.
    void SetLatency(int nMs);
    void SetRefused(int64_t llHost, int nOperation, bool bRefused);   // SimOperation_e
    // GetSubSystems answers 1 ("not ready") for nMs after its first such answer, then the data has
    // come and EVT_TIME_OUT is posted. 0: the data is there at once.
    void SetSubSystemsLate(int64_t llHost, int nMs);
    void SetDeviceInfoFails(int64_t llDevice, bool bFails);          // GetDeviceInfo answers -1

    // Device happenings; their events come on the service thread after the latency.
    void SetOnline(int64_t llHost, bool bOnline);
    void DeleteDevice(int64_t llHost);
    void RaiseAlarm(int64_t llHost, int nZone);
    void ClearAlarm(int64_t llHost, int nZone);

    // Device state, read back by tests. -1 (or an empty record) when unknown.
    int ZoneState(int64_t llHost, int nZone) const;
    int HostState(int64_t llHost) const;
    SubSystemDef SubSystem(int64_t llHost, int nSubSystem) const;   // nNumber 0 when unknown
    int AlarmOut(int64_t llHost, int nIndex) const;                 // 1 on, 0 off
    bool IsWatched(int64_t llHost) const;

    int ObserverCount() const;
    // Device objects handed out by GetDevice and not yet released.
    int OutstandingDevices() const;
    // Waits until the service thread has nothing left to do (delayed posts included).
    bool WaitForIdle(int nTimeoutMs = 5000);

private:
    std::unique_ptr<CallLog> m_pLog;
    std::unique_ptr<SimStore> m_pStore;
    std::unique_ptr<SimEventThread> m_pThread;
    std::unique_ptr<SimDeviceManager> m_pDeviceManager;
    std::unique_ptr<SimAlarmHostService> m_pAlarmHost;
    std::unique_ptr<SimDeviceFunctionManager> m_pDeviceFunction;
    std::unique_ptr<SimRimoManager> m_pRimo;
};

} // namespace AlarmSim
