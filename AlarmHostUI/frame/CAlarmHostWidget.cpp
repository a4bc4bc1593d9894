/*
 * Describes the page to the host and builds its widget only when GetWidget is called. That call
 * looks up two services by name in the plug-in's list, takes the device and auxiliary managers
 * from the second, and passes them to the widget's Init. The titles and icons are fixed answers
 * that need no widget.
 */
#include "frame/CAlarmHostWidget.h"
#include "frame/QAlarmHostCtrl.h"
#include "host/DeviceFuncLogical.h"
#include "host/KelvoLogic.h"

namespace AlarmHostUI {

CAlarmHostWidget::CAlarmHostWidget(ResourceList* pResources, QObject* pParent)
    : QObject(pParent), m_pResources(pResources)
{
}

CAlarmHostWidget::~CAlarmHostWidget() = default;

std::string CAlarmHostWidget::GetWidgetName()
{
    return "AlarmHostUI";
}

QWidget* CAlarmHostWidget::GetWidget()
{
    // QPointer turns null when the widget is destroyed, so the next call builds a new one instead
    // of returning a dead pointer.
    if (m_pCtrl)
        return m_pCtrl;

    m_pCtrl = new QAlarmHostCtrl(nullptr);

    auto* pDeviceFunction = FindResource<DeviceFuncLogical::IDeviceFunctionManager>(m_pResources, "DeviceFunction");
    auto* pRimo = FindResource<LmPluginAPI::IRimoManager>(m_pResources, "RimoPluginManager");
    // Without the Rimo manager both pointers are null and Init returns -1; the widget is kept, so
    // later calls do not repeat the look-up.
    void* pAuxiliary = pRimo ? pRimo->GetAuxiliaryManager() : nullptr;
    KelvoLogic::IDeviceManager* pDeviceManager = pRimo ? pRimo->GetDeviceManager() : nullptr;

    // With a service missing Init leaves the page empty; there is nothing more to do about it here.
    m_pCtrl->Init(pDeviceManager, pAuxiliary, pDeviceFunction);
    return m_pCtrl;
}

QString CAlarmHostWidget::GetTitle()
{
    return tr("AlarmHost");
}

QIcon CAlarmHostWidget::GetTitleIcon()
{
    return QIcon();
}

QString CAlarmHostWidget::GetDetail()
{
    return tr("AlarmHostDetail");
}

QString CAlarmHostWidget::GetTabName()
{
    return tr("AlarmHostTabName");
}

QIcon CAlarmHostWidget::GetTabIcon()
{
    return QIcon();
}

QString CAlarmHostWidget::GetMenuName()
{
    return tr("AlarmHostMenuName");
}

QIcon CAlarmHostWidget::GetMenuIcon()
{
    return QIcon();
}

QVariant CAlarmHostWidget::GetExtraData()
{
    return QVariant();
}

bool CAlarmHostWidget::GetExtraFlag()
{
    return false;
}

} // namespace AlarmHostUI
