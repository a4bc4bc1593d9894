#include "AlarmHostTreeModel.h"

namespace AlarmHostUI {

AlarmHostTreeModel::AlarmHostTreeModel(KelvoLogic::IDeviceManager* pDeviceManager,
                                       DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction)
    : KelvoModel::GroupTreeModel(pDeviceManager, 0, nullptr)
{
    Q_UNUSED(pDeviceFunction);
}

} // namespace AlarmHostUI
