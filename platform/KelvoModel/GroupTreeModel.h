#pragma once
#include "LmPlatformExport.h"
#include <cstdint>
#include <set>
#include <vector>
#include <QHash>
#include <QPair>
#include <QStandardItemModel>
#include "link/AlarmHostCodes.h"

namespace KelvoLogic { class IDeviceManager; }

namespace KelvoModel {

// The host's device tree model: the registry's groups with their devices, and each device's
// channels under it.
class LM_PLATFORM_EXPORT GroupTreeModel : public QStandardItemModel
{
    Q_OBJECT
public:
    enum NodeKind_e
    {
        NODE_GROUP = AlarmHostUI::NODE_GROUP,
        NODE_DEVICE = AlarmHostUI::NODE_DEVICE,
        NODE_CHANNEL = AlarmHostUI::NODE_CHANNEL
    };
    enum Role_e
    {
        ROLE_ID = AlarmHostUI::ROLE_DEVICE_ID,
        ROLE_NODE_KIND = AlarmHostUI::ROLE_NODE_TYPE,
        ROLE_DEVICE_TYPE = AlarmHostUI::ROLE_DEVICE_TYPE
    };
    // A tree whose control hides every channel node need not make them: a million hidden
    // nodes cost seconds to make and to take out again, and show nothing.
    enum ChannelNodes_e { CHANNEL_NODES_MADE, CHANNEL_NODES_LEFT_OUT };

    GroupTreeModel(KelvoLogic::IDeviceManager* pDeviceManager, int nMode, QObject* pParent = nullptr,
                   ChannelNodes_e eChannelNodes = CHANNEL_NODES_MADE);
    ~GroupTreeModel() override;

    // The node of that kind and id, or null.
    QStandardItem* GetItem(int nKind, int64_t llId) const;

    // Takes the nodes of these channels out of the tree, neighbouring rows in one step; ids it
    // does not hold, or took before, are passed over. A view walks every hidden row each time
    // it lays a node out; rows that are gone cost nothing. The model keeps the nodes (GetItem
    // finds them, without a parent) until it is rebuilt, which brings them back, or their
    // device goes.
    void TakeChannels(const std::set<int64_t>& setChannelIds);

    // Rebuilds the tree from the registry, leaving out devices of the black-listed types.
    void Reload();
    void SetDeviceBlackList(const std::set<int>& setTypes);
    void AddDeviceBlackList(int nType);
    const std::set<int>& GetDeviceBlackList() const { return m_setBlackTypes; }
    KelvoLogic::IDeviceManager* GetDeviceManager() const { return m_pDeviceManager; }
    int GetMode() const { return m_nMode; }
    bool MakesChannelNodes() const { return m_eChannelNodes == CHANNEL_NODES_MADE; }

private:
    void RemoveDevicesOfType(int nType);
    void ForgetItem(QStandardItem* pItem);
    void DropTaken();

    KelvoLogic::IDeviceManager* m_pDeviceManager;
    int m_nMode;
    ChannelNodes_e m_eChannelNodes;
    std::set<int> m_setBlackTypes;
    QHash<QPair<int, qint64>, QStandardItem*> m_hashItems;
    // Channel nodes taken out of the tree, by the id of their device.
    QHash<qint64, std::vector<QStandardItem*>> m_hashTaken;
};

} // namespace KelvoModel
