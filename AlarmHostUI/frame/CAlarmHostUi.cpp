/*
 * Makes the single page object, finds it by name and deletes it.
 */
#include "frame/CAlarmHostUi.h"
#include "frame/CAlarmHostWidget.h"

namespace AlarmHostUI {

CAlarmHostUi::CAlarmHostUi(ResourceList* pResources)
    : m_pResources(pResources)
{
}

CAlarmHostUi::~CAlarmHostUi()
{
    ReleaseWidgets();
}

LmPluginAPI::IAbstractWidget* CAlarmHostUi::CreateWidget()
{
    // A second call gets null, not the existing object; FindWidget returns that one. After
    // ReleaseWidgets a new one can be made.
    if (!m_vecWidgets.isEmpty())
        return nullptr;
    auto* pWidget = new CAlarmHostWidget(m_pResources, nullptr);
    m_vecWidgets.append(pWidget);
    return pWidget;
}

LmPluginAPI::IAbstractWidget* CAlarmHostUi::FindWidget(const std::string& strName)
{
    for (CAlarmHostWidget* pWidget : m_vecWidgets) {
        if (pWidget->GetWidgetName() == strName)
            return pWidget;
    }
    return nullptr;
}

void CAlarmHostUi::ReleaseWidgets()
{
    // The member list is emptied before the deletes, so it never holds a pointer to a deleted
    // object.
    const QVector<CAlarmHostWidget*> vecWidgets = m_vecWidgets;
    m_vecWidgets.clear();
    for (CAlarmHostWidget* pWidget : vecWidgets)
        delete pWidget;
}

} // namespace AlarmHostUI
