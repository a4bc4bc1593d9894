/*
 * Changes what the registry tree shows for two roles, the name and the tool tip of nodes that have
 * a kind; other requests get the base model's answer.
 */
#include "tree/AlarmHostTreeModel.h"
#include "host/KelvoLogic.h"
#include "link/AlarmHostCodes.h"
#include "link/ShownName.h"

namespace AlarmHostUI {

AlarmHostTreeModel::AlarmHostTreeModel(KelvoLogic::IDeviceManager* pDeviceManager,
                                       DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction)
    : KelvoModel::GroupTreeModel(pDeviceManager, 0, nullptr, CHANNEL_NODES_LEFT_OUT), m_pDeviceManager(pDeviceManager)
{
    Q_UNUSED(pDeviceFunction);
}

QVariant AlarmHostTreeModel::data(const QModelIndex& index, int nRole) const
{
    if (nRole == Qt::DisplayRole) {
        const QVariant name = KelvoModel::GroupTreeModel::data(index, Qt::DisplayRole);
        // A value that is no string, such as an invalid one, goes back untouched instead of
        // turning into an empty string.
        return name.type() == QVariant::String ? QVariant(ShownName::Plain(name.toString())) : name;
    }
    // The tree's tips are shown as rich text: the name is made into one that shows it as it is.
    if (nRole == Qt::ToolTipRole && index.data(ROLE_NODE_KIND).isValid()) {
        // Asked of the base class: index.data() would come back through the branch above and give
        // ToolTip a name already passed through Plain.
        const QString strName = KelvoModel::GroupTreeModel::data(index, Qt::DisplayRole).toString();
        if (m_pDeviceManager && index.data(ROLE_NODE_TYPE).toInt() == NODE_DEVICE
            && !m_pDeviceManager->IsOnline(index.data(ROLE_DEVICE_ID).toLongLong()))
            return ShownName::ToolTip(tr("%1: offline").arg(strName));
        return ShownName::ToolTip(strName);
    }
    return KelvoModel::GroupTreeModel::data(index, nRole);
}

} // namespace AlarmHostUI
