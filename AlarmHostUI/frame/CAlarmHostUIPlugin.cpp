/*
 * Gives the host a page factory and keeps the services that the page will look up. The factories
 * share the service list by pointer, so a service added after CreateUI is still found if the page
 * widget has not been built yet. After ReleaseUI the host must add its services again before the
 * next CreateUI, or the page finds none.
 */
#include "frame/CAlarmHostUIPlugin.h"
#include <algorithm>
#include "frame/CAlarmHostUi.h"

namespace AlarmHostUI {

CAlarmHostUIPlugin::CAlarmHostUIPlugin(QObject* pParent)
    : QObject(pParent), m_pUI(nullptr), m_pResources(new ResourceList)
{
}

CAlarmHostUIPlugin::~CAlarmHostUIPlugin() = default;

std::string CAlarmHostUIPlugin::GetPluginName()
{
    return "AlarmHostUI";
}

std::string CAlarmHostUIPlugin::GetRight()
{
    return "907";
}

bool CAlarmHostUIPlugin::AddResourceManager(LmPluginAPI::IAbstractResourceManager* pManager)
{
    // A host that hands services over again after ReleaseUI gets a fresh list.
    if (!m_pResources)
        m_pResources = new ResourceList;
    // A manager handed over twice is kept once, in its first place.
    if (std::find(m_pResources->begin(), m_pResources->end(), pManager) == m_pResources->end())
        m_pResources->push_back(pManager);
    return true;
}

bool CAlarmHostUIPlugin::GetFlagA()
{
    return false;
}

bool CAlarmHostUIPlugin::GetFlagB()
{
    return true;
}

void CAlarmHostUIPlugin::RunHook()
{
}

LmPluginAPI::IAbstractUI* CAlarmHostUIPlugin::CreateUI()
{
    if (m_pUI)
        m_vecRetiredUI.push_back(m_pUI);
    m_pUI = new CAlarmHostUi(m_pResources);
    return m_pUI;
}

void CAlarmHostUIPlugin::ReleaseUI()
{
    // The factories go before the service list, since they and their page objects hold a pointer
    // to it.
    for (CAlarmHostUi* pUI : m_vecRetiredUI) {
        pUI->ReleaseWidgets();
        delete pUI;
    }
    m_vecRetiredUI.clear();
    if (m_pUI) {
        m_pUI->ReleaseWidgets();
        delete m_pUI;
        m_pUI = nullptr;
    }
    if (m_pResources) {
        delete m_pResources;
        m_pResources = nullptr;
    }
}

LmPluginAPI::IAbstractUI* CAlarmHostUIPlugin::GetUI()
{
    return m_pUI;
}

} // namespace AlarmHostUI
