#pragma once
#include "KelvoModel/GroupTreeModel.h"

namespace KelvoLogic { class IDeviceManager; }
namespace DeviceFuncLogical { class IDeviceFunctionManager; }

namespace AlarmHostUI {

// The group tree of the device registry as the alarm-host page shows it. Whoever creates it
// deletes it.
class AlarmHostTreeModel : public KelvoModel::GroupTreeModel
{
    Q_OBJECT
public:
    AlarmHostTreeModel(KelvoLogic::IDeviceManager* pDeviceManager,
                       DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction);

    // Node names as the page shows device names, and tool tips that show them once escaped.
    // A device that is offline says so in its tip.
    QVariant data(const QModelIndex& index, int nRole = Qt::DisplayRole) const override;

private:
    KelvoLogic::IDeviceManager* m_pDeviceManager;
};

} // namespace AlarmHostUI
