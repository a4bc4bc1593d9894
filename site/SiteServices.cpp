/*
 * Builds the service objects of a networked site and hands out pointers into them, which this
 * class keeps owning. The mirror and observer list come first, since the connection takes both.
 * The device manager and alarm-host service share that mirror and connection, and the two resource
 * managers wrap those services.
 */
#include "SiteServices.h"
#include "SimDeviceFunctionManager.h"
#include "SimObserverList.h"
#include "SimRimoManager.h"
#include "SiteAlarmHostService.h"
#include "SiteConnection.h"
#include "SiteDeviceManager.h"
#include "SiteMirror.h"

namespace AlarmSite {

// Members are built in the order the header declares them, so moving a field there could pass a
// pointer from a still unbuilt unique_ptr.
SiteServices::SiteServices(const SiteUrl& url, const SiteCredentials& credentials, int nExpirySeconds)
    : m_pMirror(new SiteMirror)
    , m_pObservers(new AlarmSim::SimObserverList)
    , m_pConnection(new SiteConnection(url, credentials, nExpirySeconds, m_pMirror.get(), m_pObservers.get()))
    , m_pDeviceManager(new SiteDeviceManager(m_pMirror.get(), m_pConnection.get()))
    , m_pAlarmHost(new SiteAlarmHostService(m_pMirror.get(), m_pConnection.get(), m_pObservers.get()))
    , m_pDeviceFunction(new AlarmSim::SimDeviceFunctionManager(m_pAlarmHost.get()))
    , m_pRimo(new AlarmSim::SimRimoManager(m_pDeviceManager.get()))
{
}

SiteServices::~SiteServices()
{
    // Members are destroyed in reverse order, so without this the services would go while the
    // connection was still running.
    m_pConnection->Stop();
}

bool SiteServices::Start(int nWaitMs, QString& strError)
{
    return m_pConnection->Start(nWaitMs, strError);
}

KelvoLogic::IDeviceManager* SiteServices::DeviceManager() { return m_pDeviceManager.get(); }
DeviceFuncLogical::IAlarmHostFunction* SiteServices::AlarmHost() { return m_pAlarmHost.get(); }
LmPluginAPI::IAbstractResourceManager* SiteServices::DeviceFunctionResource() { return m_pDeviceFunction.get(); }
LmPluginAPI::IAbstractResourceManager* SiteServices::RimoResource() { return m_pRimo.get(); }
DeviceFuncLogical::IDeviceFunctionManager* SiteServices::DeviceFunction() { return m_pDeviceFunction.get(); }
LmPluginAPI::IRimoManager* SiteServices::Rimo() { return m_pRimo.get(); }
SiteConnection* SiteServices::Connection() { return m_pConnection.get(); }
SiteMirror* SiteServices::Mirror() { return m_pMirror.get(); }

} // namespace AlarmSite
