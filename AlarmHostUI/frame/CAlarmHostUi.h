#pragma once
#include <QVector>
#include "host/LmPluginAPI.h"
#include "frame/ResourceLookup.h"

namespace AlarmHostUI {

class CAlarmHostWidget;

// The factory of the page object; there is at most one page object per factory.
class CAlarmHostUi : public LmPluginAPI::IAbstractUI
{
public:
    explicit CAlarmHostUi(ResourceList* pResources);
    ~CAlarmHostUi() override;
    CAlarmHostUi(const CAlarmHostUi&) = delete;
    CAlarmHostUi& operator=(const CAlarmHostUi&) = delete;

    LmPluginAPI::IAbstractWidget* CreateWidget() override;
    LmPluginAPI::IAbstractWidget* FindWidget(const std::string& strName) override;

    // Deletes the page objects in the order they were made.
    void ReleaseWidgets();

private:
    QVector<CAlarmHostWidget*> m_vecWidgets;
    ResourceList* m_pResources;
};

} // namespace AlarmHostUI
