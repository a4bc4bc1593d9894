#pragma once
#include <mutex>
#include <vector>
#include <QObject>
#include "host/DeviceFuncLogical.h"

namespace AlarmHostClient {

class CommandGuard;

// The alarm-host service as the client hands it to its pages: reads and observers go through
// unchanged; a command the operator may not send is refused before it reaches the device, and
// the pages that observe through this service get the device's failure answer for it, so that
// nothing waits for an answer that will not come.
class GuardedAlarmHost : public QObject, public DeviceFuncLogical::IAlarmHostFunction
{
    Q_OBJECT
public:
    GuardedAlarmHost(DeviceFuncLogical::IAlarmHostFunction* pInner, CommandGuard* pGuard, QObject* pParent = nullptr);
    ~GuardedAlarmHost() override;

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

    // The words for a SetStatus or SubSystemOp operation, as a refusal names it.
    static QString OperationWords(int nOperation, bool bSubSystem);

private:
    // Checks the command; a refusal answers the observers after the call has returned, as the
    // device would.
    bool Allows(const LmPluginAPI::Code& strCode, const QString& strCommand,
                const DeviceFuncLogical::IAlarmHostObserver::Param& failure);
    void DeliverFailure(const DeviceFuncLogical::IAlarmHostObserver::Param& failure);

    DeviceFuncLogical::IAlarmHostFunction* m_pInner;
    CommandGuard* m_pGuard;
    // Observers attached through this service; delivery holds the lock, so that a detached
    // observer is never called afterwards.
    std::recursive_mutex m_mutex;
    std::vector<DeviceFuncLogical::IAlarmHostObserver*> m_vecObservers;
};

} // namespace AlarmHostClient
