#include "dialogs/CActionWidget.h"
#include "dialogs/AlarmOutCtrl.h"
#include <QApplication>

namespace AlarmHostUI {

CActionWidget::CActionWidget(QObject* parent, KelvoLogic::IDeviceManager* pDeviceManager,
                             DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction,
                             int64_t llDeviceId, int nCount)
    : QWidgetAction(parent)
    , m_pAlarmOutCtrl(new AlarmOutCtrl)
{
    m_pAlarmOutCtrl->Init(pDeviceManager, pDeviceFunction);
    m_pAlarmOutCtrl->Setup(nCount, llDeviceId);
    // A menu walked by key highlights the entry but leaves the focus on itself: the control
    // takes it, so that its keys reach "All" and the tiles.
    connect(this, &QAction::hovered, this, [this]() {
        if (m_pAlarmOutCtrl && m_pAlarmOutCtrl->isVisible() && !m_pAlarmOutCtrl->isAncestorOf(QApplication::focusWidget()))
            m_pAlarmOutCtrl->setFocus(Qt::TabFocusReason);
    });
}

CActionWidget::~CActionWidget()
{
    // Once handed out, QWidgetAction deletes the control if no menu has released it yet.
    if (!m_bHandedOut)
        delete m_pAlarmOutCtrl.data();
}

AlarmOutCtrl* CActionWidget::GetAlarmOutCtrl() const
{
    return m_pAlarmOutCtrl.data();
}

QWidget* CActionWidget::createWidget(QWidget* parent)
{
    // There is one control: a second menu asking for it gets none, rather than stealing it
    // and leaving QWidgetAction with the same widget listed twice.
    if (m_bHandedOut || !m_pAlarmOutCtrl)
        return nullptr;
    m_pAlarmOutCtrl->setParent(parent);
    m_bHandedOut = true;
    return m_pAlarmOutCtrl.data();
}

} // namespace AlarmHostUI
