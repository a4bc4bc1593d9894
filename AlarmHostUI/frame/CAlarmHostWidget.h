#pragma once
#include <QObject>
#include <QPointer>
#include "host/LmPluginAPI.h"
#include "frame/ResourceLookup.h"

namespace AlarmHostUI {

class QAlarmHostCtrl;

// The page as the host sees it. The page widget belongs to the host once given.
class CAlarmHostWidget : public QObject, public LmPluginAPI::IAbstractWidget
{
    Q_OBJECT
public:
    CAlarmHostWidget(ResourceList* pResources, QObject* pParent = nullptr);
    ~CAlarmHostWidget() override;

    std::string GetWidgetName() override;
    // The page widget: the same one while it lives, a new one once the host destroyed it.
    QWidget* GetWidget() override;
    QString GetTitle() override;
    QIcon GetTitleIcon() override;
    QString GetDetail() override;
    QString GetTabName() override;
    QIcon GetTabIcon() override;
    QString GetMenuName() override;
    QIcon GetMenuIcon() override;
    QVariant GetExtraData() override;
    bool GetExtraFlag() override;

private:
    ResourceList* m_pResources;
    QPointer<QAlarmHostCtrl> m_pCtrl;
};

} // namespace AlarmHostUI
