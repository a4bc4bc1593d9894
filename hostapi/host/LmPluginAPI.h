#pragma once
// The host application's plug-in interfaces as the plug-in sees them. The order of the
// virtual operations is the binary interface with a host compiled separately: do not reorder.
#include <string>
#include <QtPlugin>
#include <QString>
#include <QIcon>
#include <QVariant>

class QWidget;

namespace KelvoLogic { class IDeviceManager; }

namespace LmPluginAPI {

typedef std::string Code;

// Base of the device observers; the observer's one virtual operation lives in the derived interface.
class IObserver
{
protected:
    ~IObserver() = default;
};

class IAbstractResourceManager
{
public:
    virtual std::string GetName() = 0;
    virtual ~IAbstractResourceManager() = default;
};

// The service named "RimoPluginManager". Only the two operations the plug-in calls are declared.
class IRimoManager : public IAbstractResourceManager
{
public:
    virtual KelvoLogic::IDeviceManager* GetDeviceManager() = 0;
    virtual void* GetAuxiliaryManager() = 0;
};

class IAbstractWidget
{
public:
    virtual ~IAbstractWidget() = default;
    virtual std::string GetWidgetName() = 0;
    virtual QWidget* GetWidget() = 0;
    virtual QString GetTitle() = 0;
    virtual QIcon GetTitleIcon() = 0;
    virtual QString GetDetail() = 0;
    virtual QString GetTabName() = 0;
    virtual QIcon GetTabIcon() = 0;
    virtual QString GetMenuName() = 0;
    virtual QIcon GetMenuIcon() = 0;
    virtual QVariant GetExtraData() = 0;
    virtual bool GetExtraFlag() = 0;
};

class IAbstractUI
{
public:
    virtual ~IAbstractUI() = default;
    virtual IAbstractWidget* CreateWidget() = 0;
    virtual IAbstractWidget* FindWidget(const std::string& strName) = 0;
};

class IPluginAPI
{
public:
    virtual ~IPluginAPI() = default;
    virtual std::string GetPluginName() = 0;
    virtual std::string GetRight() { return "Default Right"; }
    virtual bool AddResourceManager(IAbstractResourceManager* pManager) = 0;
    virtual bool GetFlagA() = 0;
    virtual bool GetFlagB() = 0;
    virtual void RunHook() = 0;
};

class IClientUIPluginAPI : public IPluginAPI
{
public:
    virtual IAbstractUI* CreateUI() = 0;
    virtual void ReleaseUI() = 0;
    virtual IAbstractUI* GetUI() = 0;
};

} // namespace LmPluginAPI

#define LmPluginAPI_IClientUIPluginAPI_iid "com.LmPluginAPI.IClientUIPluginAPI(1.0)"
Q_DECLARE_INTERFACE(LmPluginAPI::IClientUIPluginAPI, LmPluginAPI_IClientUIPluginAPI_iid)
