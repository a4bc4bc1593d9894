#pragma once
// Skeleton: the panel helper replaces this file with the full panel.
#include <QWidget>
#include "host/DeviceFuncLogical.h"
#include "host/KelvoLogic.h"

namespace AlarmHostUI {

class AlarmHostDfcAreaWidget : public QWidget, public DeviceFuncLogical::IAlarmHostObserver
{
    Q_OBJECT
public:
    explicit AlarmHostDfcAreaWidget(QWidget* pParent = nullptr);
    ~AlarmHostDfcAreaWidget() override;
    void Init(KelvoLogic::IDeviceManager* pDeviceManager, void* pAuxiliaryManager,
              DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction);
    void Notify(const Param& param) override;
};

} // namespace AlarmHostUI
