#pragma once
#include <cstdint>
#include <QPointer>
#include <QWidgetAction>
#include "host/DeviceFuncLogical.h"
#include "host/KelvoLogic.h"

namespace AlarmHostUI {

class AlarmOutCtrl;

// Puts one alarm-output control into a menu. The control is built with the action and handed
// to the first menu that asks for it; from then on that menu's widget-action bookkeeping owns
// it, so it dies with the menu (or with the action, whichever goes first), exactly once.
class CActionWidget : public QWidgetAction
{
    Q_OBJECT
public:
    CActionWidget(QObject* parent, KelvoLogic::IDeviceManager* pDeviceManager,
                  DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction,
                  int64_t llDeviceId, int nCount);
    ~CActionWidget() override;

    // The control while it lives; null once it is gone.
    AlarmOutCtrl* GetAlarmOutCtrl() const;
    AlarmOutCtrl* Control() const { return GetAlarmOutCtrl(); }

protected:
    QWidget* createWidget(QWidget* parent) override;

private:
    QPointer<AlarmOutCtrl> m_pAlarmOutCtrl;
    bool m_bHandedOut = false;
};

} // namespace AlarmHostUI
