#include "tree/AlarmHostTreeModel.h"
#include "link/ShownName.h"

namespace AlarmHostUI {

AlarmHostTreeModel::AlarmHostTreeModel(KelvoLogic::IDeviceManager* pDeviceManager,
                                       DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction)
    : KelvoModel::GroupTreeModel(pDeviceManager, 0, nullptr)
{
    Q_UNUSED(pDeviceFunction);
}

QVariant AlarmHostTreeModel::data(const QModelIndex& index, int nRole) const
{
    if (nRole == Qt::DisplayRole) {
        const QVariant name = KelvoModel::GroupTreeModel::data(index, Qt::DisplayRole);
        return name.type() == QVariant::String ? QVariant(ShownName::Plain(name.toString())) : name;
    }
    // The tree's tips are shown as rich text: the name is made into one that shows it as it is.
    if (nRole == Qt::ToolTipRole && index.data(ROLE_NODE_KIND).isValid())
        return ShownName::ToolTip(KelvoModel::GroupTreeModel::data(index, Qt::DisplayRole).toString());
    return KelvoModel::GroupTreeModel::data(index, nRole);
}

} // namespace AlarmHostUI
