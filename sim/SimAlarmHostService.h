/*
 * Takes alarm-host commands and queries and reports their results to attached observers. Host
 * state lives in the shared store, delayed work goes through the event thread, and events reach
 * observers through this object's own list. The private helpers fill an event list that the caller
 * passes in, so state can change under the store's lock and the observers be called afterwards.
 */
#pragma once
// The alarm-host service: commands return at once; their outcomes and the state changes they
// cause come later as events on the service thread, in order.
#include <functional>
#include <vector>
#include "Scenario.h"
#include "SimObserverList.h"
#include "host/DeviceFuncLogical.h"

namespace AlarmSim {

class CallLog;
class SimEventThread;
class SimStore;
struct SimHost;

class SimAlarmHostService : public DeviceFuncLogical::IAlarmHostFunction
{
public:
    typedef DeviceFuncLogical::IAlarmHostObserver::Param Param;
    typedef std::vector<Param> Events;

    SimAlarmHostService(SimStore* pStore, SimEventThread* pThread, CallLog* pLog);
    virtual ~SimAlarmHostService() = default;

    int SetStatus(const LmPluginAPI::Code& strCode, int nTarget, int nOperation, int nArg4, int nArg5) override;
    int GetState(const LmPluginAPI::Code& strCode) override;
    int GetSubSystems(const LmPluginAPI::Code& strHost, std::map<int, DeviceFuncLogical::SubSystemInfo>& mapSubSystems) override;
    int GetSubSystemInfo(const LmPluginAPI::Code& strHost, int nSubSystem, DeviceFuncLogical::SubSystemInfo& info) override;
    int RenameSubSystem(const LmPluginAPI::Code& strHost, int nSubSystem, const std::string& strName) override;
    int SetSubSystemInfo(const LmPluginAPI::Code& strHost, int nSubSystem, std::vector<std::string>* pZones) override;
    int EnableSubSystem(const LmPluginAPI::Code& strHost, int nSubSystem, bool bEnable) override;
    int SubSystemOp(const LmPluginAPI::Code& strHost, int nSubSystem, int nOperation) override;
    int QuerySubSystemState(const LmPluginAPI::Code& strCode, int nSubSystem, int& nState) override;
    int GetSubSystemState(const LmPluginAPI::Code& strHost, int nSubSystem) override;
    int RequestHostInfo(const LmPluginAPI::Code& strHost) override;
    int GetHostInfo(const LmPluginAPI::Code& strHost, DeviceFuncLogical::HostInfo& info) override;
    int QueryZoneState(int nDeviceId, int nZoneNo, int& nState) override;
    int WatchAlarmHost(int64_t llDeviceId) override;
    int AttachObserver(DeviceFuncLogical::IAlarmHostObserver* pObserver) override;
    int DetachObserver(DeviceFuncLogical::IAlarmHostObserver* pObserver) override;

    // Calls each observer's Notify on the caller's own thread, with no queue and no latency. Do
    // not hold the store's lock here: it is a plain mutex, and an observer that asks the device
    // manager about a device would lock it again.
    void Deliver(const Param& param) { m_observers.Deliver(param); }
    void Post(const Param& param, int nDelayMs);
    // A device happening, after nDelayMs; -1: after the scenario's latency.
    void PostHappening(const Happening& happening, int nDelayMs);
    void ResetLateData(int64_t llHost, int nMs);
    // Detach takes an observer out of this count before it waits for that observer's running
    // Notify, so zero does not prove that every call has ended.
    int ObserverCount() const { return m_observers.Count(); }

private:
    // Runs fnApply under the store's lock after the latency, then delivers what it gave.
    void PostAnswer(std::function<void(Events&)> fnApply);
    void ApplyHappening(const Happening& happening, Events& events);
    void DataArrived(int64_t llHost, uint32_t nGeneration);
    // Caller holds the store's lock.
    bool Refuses(const SimHost& host, int nOperation) const;
    void HostCommand(SimHost& host, const std::string& strCode, int nTarget, int nOperation, Events& events);
    void ZoneCommand(SimHost& host, const std::string& strCode, int nZone, int nTarget, int nOperation, Events& events);
    void SubSystemCommand(SimHost& host, int nSubSystem, int nOperation, Events& events);
    void FillSubSystem(const SimHost& host, const SubSystemDef& sub, DeviceFuncLogical::SubSystemInfo& info) const;
    bool IsKnownHost(const std::string& strHost, int64_t& llHost) const;

    // Not owned, like the two pointers below: the defaulted destructor frees nothing and does not
    // stop the thread. Stop it before this object goes if queued work still refers to it.
    SimStore* m_pStore;
    SimEventThread* m_pThread;
    CallLog* m_pLog;
    // Holds plain observer pointers, so an observer must detach before it is destroyed.
    SimObserverList m_observers;
};

} // namespace AlarmSim
