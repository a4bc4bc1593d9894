#pragma once
#include <QObject>
#include "host/LmPluginAPI.h"
#include "frame/ResourceLookup.h"

namespace AlarmHostUI {

class CAlarmHostUi;

// The plug-in object the host loads: answers the host's questions and keeps its services.
class CAlarmHostUIPlugin : public QObject, public LmPluginAPI::IClientUIPluginAPI
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QStyleFactoryInterface" FILE "AlarmHostUI.json")
    Q_INTERFACES(LmPluginAPI::IClientUIPluginAPI)
public:
    explicit CAlarmHostUIPlugin(QObject* pParent = nullptr);
    // ReleaseUI, not the destructor, gives back the factory and the service list.
    ~CAlarmHostUIPlugin() override;

    std::string GetPluginName() override;
    std::string GetRight() override;
    bool AddResourceManager(LmPluginAPI::IAbstractResourceManager* pManager) override;
    bool GetFlagA() override;
    bool GetFlagB() override;
    void RunHook() override;
    LmPluginAPI::IAbstractUI* CreateUI() override;
    void ReleaseUI() override;
    LmPluginAPI::IAbstractUI* GetUI() override;

private:
    CAlarmHostUi* m_pUI;
    ResourceList* m_pResources;
    // Factories replaced by a later CreateUI; the host may still hold their page objects,
    // so they are given back with ReleaseUI rather than at once.
    std::vector<CAlarmHostUi*> m_vecRetiredUI;
};

} // namespace AlarmHostUI
