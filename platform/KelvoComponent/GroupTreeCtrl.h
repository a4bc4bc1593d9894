#pragma once
#include "LmPlatformExport.h"
#include <cstdint>
#include <set>
#include <QPointer>
#include <QTreeView>
#include "KelvoModel/GroupTreeModel.h"

class QStandardItem;
namespace KelvoLogic { class IDeviceManager; }
namespace KelvoModel { class GroupTreeModel; }

namespace KelvoComponent {

// The host's device tree control over a GroupTreeModel. A mouse click on a node is reported
// with SignalClicked(index, button), the button as Qt's mouse button value (1 left, 2 right).
class LM_PLATFORM_EXPORT GroupTreeCtrl : public QTreeView
{
    Q_OBJECT
public:
    explicit GroupTreeCtrl(QWidget* pParent = nullptr);

    void SetDeviceManager(KelvoLogic::IDeviceManager* pDeviceManager);
    void SetModel(KelvoModel::GroupTreeModel* pModel);
    KelvoModel::GroupTreeModel* GetModel() const { return m_pModel; }
    void SetDragDropMode(int nMode);
    void AddDeviceBlackList(int nDeviceType);
    void HideNodeEmap(bool bHide);
    bool IsEmapHidden() const { return m_bHideEmap; }
    // Hides the channel nodes of these ids; nodes hidden before stay hidden. They are taken
    // out of the model (every view of it stops showing them) until the model is rebuilt.
    void HideNodeChannel(const std::set<int64_t>& setChannelIds);
    // Whether the channel's node is in the tree and not hidden.
    bool IsChannelShown(int64_t llChannelId) const;

    // The model's item at the index, or null.
    QStandardItem* GetItem(const QModelIndex& index) const;

signals:
    void SignalClicked(const QModelIndex& index, int nMouseButton);

protected:
    void mouseReleaseEvent(QMouseEvent* pEvent) override;

private:
    void ApplyBlackList();

    KelvoLogic::IDeviceManager* m_pDeviceManager = nullptr;
    QPointer<KelvoModel::GroupTreeModel> m_pModel;
    std::set<int> m_setBlackTypes;
    bool m_bHideEmap = false;
};

} // namespace KelvoComponent
