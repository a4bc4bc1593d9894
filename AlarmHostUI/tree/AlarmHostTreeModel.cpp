#include "tree/AlarmHostTreeModel.h"
#include "link/ShownName.h"

namespace AlarmHostUI {

AlarmHostTreeModel::AlarmHostTreeModel(KelvoLogic::IDeviceManager* pDeviceManager,
                                       DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction)
    : KelvoModel::GroupTreeModel(pDeviceManager, 0, nullptr, CHANNEL_NODES_LEFT_OUT)
{
    Q_UNUSED(pDeviceFunction);
}

QVariant AlarmHostTreeModel::data(const QModelIndex& index, int nRole) const
{
    if (nRole == Qt::DisplayRole) {
        const QVariant name = KelvoModel::GroupTreeModel::data(index, Qt::DisplayRole);
        return name.type() == QVariant::String ? QVariant(ShownName::Plain(name.toString())) : name;
    }
    // The registry's model escapes the name, which a plain-text tip then shows escaped; the tip
    // is made from the name itself, as rich text that shows it as it is.
    if (nRole == Qt::ToolTipRole && index.data(ROLE_NODE_KIND).isValid())
        return ShownName::ToolTip(KelvoModel::GroupTreeModel::data(index, Qt::DisplayRole).toString());
    return KelvoModel::GroupTreeModel::data(index, nRole);
}

} // namespace AlarmHostUI
