#include "AlarmHostDfcAreaWidget.h"

namespace AlarmHostUI {

AlarmHostDfcAreaWidget::AlarmHostDfcAreaWidget(QWidget* pParent) : QWidget(pParent) {}
AlarmHostDfcAreaWidget::~AlarmHostDfcAreaWidget() = default;
void AlarmHostDfcAreaWidget::Init(KelvoLogic::IDeviceManager*, void*, DeviceFuncLogical::IDeviceFunctionManager*) {}
void AlarmHostDfcAreaWidget::Notify(const Param&) {}

} // namespace AlarmHostUI
