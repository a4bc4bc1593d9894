/*
 * Shows a GroupTreeModel as a tree and passes the host's wishes to hide nodes on to that model.
 * Blacklisted device types are also remembered here, so they can be set before there is a model
 * and carry over to the next one. Hidden channels are left to the model alone.
 */
#include "KelvoComponent/GroupTreeCtrl.h"
#include <QHeaderView>
#include <QMouseEvent>
#include <QStandardItem>
#include "KelvoModel/GroupTreeModel.h"

namespace KelvoComponent {

GroupTreeCtrl::GroupTreeCtrl(QWidget* pParent)
    : QTreeView(pParent)
{
    setObjectName(QStringLiteral("GroupTreeCtrl"));
    setHeaderHidden(true);
    // Lets the view measure one row instead of each, which holds only while the rows are equally
    // high.
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(16, 16));
}

void GroupTreeCtrl::SetDeviceManager(KelvoLogic::IDeviceManager* pDeviceManager)
{
    m_pDeviceManager = pDeviceManager;
}

void GroupTreeCtrl::SetModel(KelvoModel::GroupTreeModel* pModel)
{
    if (m_pModel)
        disconnect(m_pModel, nullptr, this, nullptr);
    m_pModel = pModel;
    setModel(pModel);
    // Needs m_pModel set above, and goes before expandAll so that blacklisted devices are gone by
    // then.
    ApplyBlackList();
    expandAll();
}

void GroupTreeCtrl::SetDragDropMode(int nMode)
{
    setDragDropMode(static_cast<QAbstractItemView::DragDropMode>(nMode));
}

void GroupTreeCtrl::AddDeviceBlackList(int nDeviceType)
{
    m_setBlackTypes.insert(nDeviceType);
    if (m_pModel)
        m_pModel->AddDeviceBlackList(nDeviceType);
}

void GroupTreeCtrl::ApplyBlackList()
{
    if (!m_pModel)
        return;
    for (int nType : m_setBlackTypes)
        m_pModel->AddDeviceBlackList(nType);
}

void GroupTreeCtrl::HideNodeEmap(bool bHide)
{
    // The registry has no e-map nodes in this host; the flag is kept for the host's own views.
    m_bHideEmap = bHide;
}

void GroupTreeCtrl::HideNodeChannel(const std::set<int64_t>& setChannelIds)
{
    if (!m_pModel)
        return;
    // The model skips what it does not hold or has taken already.
    m_pModel->TakeChannels(setChannelIds);
}

// A taken channel can still be found by id, but its item belongs to no model and so has an invalid
// index. A collapsed parent does not count as hidden.
bool GroupTreeCtrl::IsChannelShown(int64_t llChannelId) const
{
    if (!m_pModel)
        return false;
    const QStandardItem* pItem = m_pModel->GetItem(KelvoModel::GroupTreeModel::NODE_CHANNEL, llChannelId);
    if (!pItem)
        return false;
    const QModelIndex index = pItem->index();
    return index.isValid() && !isRowHidden(index.row(), index.parent());
}

QStandardItem* GroupTreeCtrl::GetItem(const QModelIndex& index) const
{
    if (!m_pModel || !index.isValid() || index.model() != m_pModel)
        return nullptr;
    return m_pModel->itemFromIndex(index);
}

void GroupTreeCtrl::mouseReleaseEvent(QMouseEvent* pEvent)
{
    QTreeView::mouseReleaseEvent(pEvent);
    // The node is looked up where the button was released, after the base class has handled the
    // event; empty space reports nothing.
    const QModelIndex index = indexAt(pEvent->pos());
    if (index.isValid())
        emit SignalClicked(index, static_cast<int>(pEvent->button()));
}

} // namespace KelvoComponent
