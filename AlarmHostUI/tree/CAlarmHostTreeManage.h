#pragma once
#include <cstdint>
#include <map>
#include <vector>
#include <QHash>
#include <QIcon>
#include <QMap>
#include <QModelIndex>
#include <QObject>
#include <QVector>
#include "link/AlarmHostRecords.h"

class QStandardItem;
class QTimer;
namespace KelvoLogic { class IDeviceManager; }
namespace KelvoComponent { class GroupTreeCtrl; }
namespace DeviceFuncLogical { class IAlarmHostFunction; class IDeviceFunctionManager; }

namespace AlarmHostUI {

class AlarmHostTreeModel;

// Puts each opened host's subsystems under the host's node, keeps host and subsystem icons in
// step with the device and keeps channel nodes hidden. GUI thread only.
class CAlarmHostTreeManage : public QObject
{
    Q_OBJECT
public:
    // Subsystem nodes carry ROLE_SUBSYSTEM_HOST and ROLE_SUBSYSTEM_NUMBER (link/AlarmHostCodes.h).
    enum { REFRESH_INTERVAL_MS = 1000 };

    // The auxiliary manager is not kept. The refresh timer is a child of pParent.
    CAlarmHostTreeManage(QObject* pParent, void* pAuxiliaryManager,
                         KelvoLogic::IDeviceManager* pDeviceManager,
                         DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction);
    ~CAlarmHostTreeManage() override;

    // Keeps the control (not owned) and puts this manager's model on it.
    void SetTreeCtrl(KelvoComponent::GroupTreeCtrl* pTreeCtrl);
    // A host's subsystem nodes are made once, the first time its node is there.
    void AddSubSystemNodes(const std::map<int, DeviceFuncLogical::SubSystemInfo>* pSubSystems,
                           const int64_t* pDeviceId);
    // Draws the hosts' link states: non-zero online, 0 offline.
    void SetHostStates(const QMap<int64_t, int>* pHostStates);
    // Reads the state of every subsystem node of the online alarm hosts again.
    void RefreshSubSystemNodes();
    // After a rename: a negative result changes nothing.
    void ApplySubSystemName(int64_t llDeviceId, int nSubSystem, int nResult);
    void SetSubSystemNodeState(int64_t llDeviceId, int nSubSystem, int nState);
    // A deleted host's subsystem nodes go; opening the host again makes them anew.
    void RemoveSubSystemNodes(int64_t llDeviceId);

    AlarmHostTreeModel* GetModel() const { return m_pModel; }

public slots:
    void OnRefreshTimeout();

private slots:
    // The model's rows changed: channel nodes may have come with them.
    void OnModelChanged();
    void OnRowsInserted(const QModelIndex& parent, int nFirst, int nLast);

private:
    void ApplyHostStates();
    void RefreshHostIcons(const std::vector<int64_t>& vecDevices);
    void HideChannelNodes(const std::vector<int64_t>& vecDevices);
    QStandardItem* FindSubSystemNode(int64_t llDeviceId, int nSubSystem) const;
    // The picture of the subsystem's own state and activation, as the service has them now.
    int SubSystemNodeIcon(const std::string& strHost, int nSubSystem) const;
    // Sets the icon only when the item does not show it already, so that a steady tree causes
    // no item changes and no repaints.
    void SetItemIcon(QStandardItem* pItem, int nIcon);

    KelvoComponent::GroupTreeCtrl* m_pTreeCtrl = nullptr;
    KelvoLogic::IDeviceManager* m_pDeviceManager = nullptr;
    QTimer* m_pRefreshTimer = nullptr;
    DeviceFuncLogical::IAlarmHostFunction* m_pAlarmHost = nullptr;
    AlarmHostTreeModel* m_pModel = nullptr;
    QMap<int64_t, int> m_mapPendingHostState;
    QMap<int64_t, std::vector<QStandardItem*>> m_mapSubSystemNodes;
    // Whether each host was last drawn online: its subsystem nodes are drawn again only when
    // that changes, and otherwise keep the states their own events gave them.
    QMap<int64_t, bool> m_mapDrawnOnline;

    // One icon per table slot, rebuilt when the slot's pixmap changes (a reloaded skin), so
    // that an unchanged icon can be recognised on the item by its cache key.
    struct IconCache
    {
        bool bBuilt = false;
        qint64 llPixmapKey = 0;
        QIcon icon;
    };
    QHash<int, IconCache> m_hashIcons;
    // The channel ids handed to the control last, by device in the registry's order; they are
    // handed again only when they change or the control's model is a different one. A device's
    // ids are kept exactly, in their order, as runs of ids that go up by one: a device numbers
    // its channels consecutively as a rule, so a host of thousands of zones keeps a few runs.
    struct IdRun
    {
        int64_t llFirst = 0;
        int64_t llCount = 0;
    };
    static bool SameIds(const std::vector<IdRun>& vecRuns, const std::vector<int64_t>& vecIds);
    static void KeepIds(std::vector<IdRun>& vecRuns, const std::vector<int64_t>& vecIds);
    std::vector<std::vector<IdRun>> m_vecHiddenChannels;
    bool m_bChannelsHanded = false;
    // The tick looks at the channels again only when the registry's devices changed or the
    // model gained registry rows since it last did: its cost then follows the hosts, not their
    // channels.
    std::vector<int64_t> m_vecKnownDevices;
    bool m_bModelChanged = true;
};

} // namespace AlarmHostUI
