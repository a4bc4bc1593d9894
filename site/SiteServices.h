#pragma once
// The device services of a site on the network, behind the interfaces the page and the client
// use: the registry, the alarm-host service and the two named resource managers.
#include <memory>
#include <QObject>
#include <QString>
#include "SiteCredentials.h"
#include "SiteUrl.h"
#include "host/DeviceFuncLogical.h"
#include "host/KelvoLogic.h"
#include "host/LmPluginAPI.h"

namespace AlarmSim {
class SimDeviceFunctionManager;
class SimObserverList;
class SimRimoManager;
}

namespace AlarmSite {

class SiteAlarmHostService;
class SiteConnection;
class SiteDeviceManager;
class SiteMirror;

class SiteServices
{
public:
    SiteServices(const SiteUrl& url, const SiteCredentials& credentials, int nExpirySeconds);
    // Disconnects: no event is delivered after this returns.
    ~SiteServices();

    // Connects and mirrors the site, for at most nWaitMs. False with the fault.
    bool Start(int nWaitMs, QString& strError);

    KelvoLogic::IDeviceManager* DeviceManager();
    DeviceFuncLogical::IAlarmHostFunction* AlarmHost();
    LmPluginAPI::IAbstractResourceManager* DeviceFunctionResource();
    LmPluginAPI::IAbstractResourceManager* RimoResource();
    DeviceFuncLogical::IDeviceFunctionManager* DeviceFunction();
    LmPluginAPI::IRimoManager* Rimo();
    // Emits signalJournalLine(QString) for the client's journal.
    SiteConnection* Connection();
    SiteMirror* Mirror();

private:
    std::unique_ptr<SiteMirror> m_pMirror;
    std::unique_ptr<AlarmSim::SimObserverList> m_pObservers;
    std::unique_ptr<SiteConnection> m_pConnection;
    std::unique_ptr<SiteDeviceManager> m_pDeviceManager;
    std::unique_ptr<SiteAlarmHostService> m_pAlarmHost;
    std::unique_ptr<AlarmSim::SimDeviceFunctionManager> m_pDeviceFunction;
    std::unique_ptr<AlarmSim::SimRimoManager> m_pRimo;
};

} // namespace AlarmSite
