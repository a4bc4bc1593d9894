#include "tree/CAlarmHostTreeManage.h"
#include <cstdint>
#include <set>
#include <QStandardItem>
#include <QString>
#include <QTimer>
#include "tree/AlarmHostTreeModel.h"
#include "KelvoComponent/GroupTreeCtrl.h"
#include "host/DeviceFuncLogical.h"
#include "host/KelvoLogic.h"
#include "link/AlarmHostCodes.h"
#include "link/ResourceCode.h"
#include "link/ShownName.h"
#include "icons/AlarmHostIconManager.h"
#include "tiles/TileLook.h"

namespace AlarmHostUI {

namespace {
const int kHostStateOnline = 0;
const int kHostStateArmed = 1;
const int kHostStateDisarmed = 2;

// STATE_NONE (-1) has every bit set and is no alarm.
bool HasAlarm(int nState)
{
    return nState > 0 && (nState & STATE_ALARM);
}
}

CAlarmHostTreeManage::CAlarmHostTreeManage(QObject* pParent, void* pAuxiliaryManager,
                                           KelvoLogic::IDeviceManager* pDeviceManager,
                                           DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction)
    : QObject(pParent), m_pDeviceManager(pDeviceManager)
{
    Q_UNUSED(pAuxiliaryManager);
    AlarmHostIconManager::LoadIcons();

    m_pRefreshTimer = new QTimer(pParent);
    m_pRefreshTimer->setSingleShot(false);
    m_pRefreshTimer->start(REFRESH_INTERVAL_MS);
    connect(m_pRefreshTimer, SIGNAL(timeout()), this, SLOT(OnRefreshTimeout()));

    if (pDeviceFunction)
        m_pAlarmHost = pDeviceFunction->GetAlarmHostFunction();
    m_pModel = new AlarmHostTreeModel(pDeviceManager, pDeviceFunction);
    // Rows that go take no channel node into view; rows that come may, unless they are this
    // manager's subsystem nodes.
    connect(m_pModel, &QAbstractItemModel::rowsInserted, this, &CAlarmHostTreeManage::OnRowsInserted);
    connect(m_pModel, SIGNAL(rowsMoved(QModelIndex, int, int, QModelIndex, int)), this, SLOT(OnModelChanged()));
    connect(m_pModel, SIGNAL(modelReset()), this, SLOT(OnModelChanged()));
    connect(m_pModel, SIGNAL(layoutChanged(QList<QPersistentModelIndex>, QAbstractItemModel::LayoutChangeHint)),
            this, SLOT(OnModelChanged()));
}

void CAlarmHostTreeManage::OnModelChanged()
{
    m_bModelChanged = true;
}

void CAlarmHostTreeManage::OnRowsInserted(const QModelIndex& parent, int nFirst, int nLast)
{
    if (m_bModelChanged)
        return;
    // Registry nodes carry their kind; subsystem nodes carry none and hold no channels. A
    // first opening adds a host's subsystem nodes and must not make the next tick look at
    // every channel of the site again.
    for (int nRow = nFirst; nRow <= nLast; ++nRow) {
        if (m_pModel->index(nRow, 0, parent).data(KelvoModel::GroupTreeModel::ROLE_NODE_KIND).isValid()) {
            m_bModelChanged = true;
            return;
        }
    }
}

CAlarmHostTreeManage::~CAlarmHostTreeManage()
{
    // The timer belongs to the parent but has nothing left to refresh once the manager is gone.
    // When the parent is being destroyed, this manager (created first) goes before its timer.
    delete m_pRefreshTimer;
    m_pRefreshTimer = nullptr;
    // The control is not owned and may be gone already; a view lets go of a deleted model.
    delete m_pModel;
    m_pModel = nullptr;
}

// The control is borrowed. Null is accepted and stops the hiding of channels until another control
// is set.
void CAlarmHostTreeManage::SetTreeCtrl(KelvoComponent::GroupTreeCtrl* pTreeCtrl)
{
    m_pTreeCtrl = pTreeCtrl;
    // A new control has hidden nothing yet, so the next tick must hand it the channel ids even if
    // they are the same as before.
    m_bChannelsHanded = false;
    if (m_pTreeCtrl)
        m_pTreeCtrl->SetModel(m_pModel);
}

void CAlarmHostTreeManage::AddSubSystemNodes(const std::map<int, DeviceFuncLogical::SubSystemInfo>* pSubSystems,
                                             const int64_t* pDeviceId)
{
    if (!pSubSystems || !pDeviceId || !m_pModel)
        return;
    const int64_t llDeviceId = *pDeviceId;
    if (m_mapSubSystemNodes.contains(llDeviceId))
        return;
    // Without the host's node there is nowhere to put them; a later opening tries again.
    QStandardItem* pHostItem = m_pModel->GetItem(KelvoModel::GroupTreeModel::NODE_DEVICE, llDeviceId);
    if (!pHostItem)
        return;

    std::vector<QStandardItem*> vecNodes;
    vecNodes.reserve(pSubSystems->size());
    for (const auto& entry : *pSubSystems) {
        const DeviceFuncLogical::SubSystemInfo& info = entry.second;
        auto* pNode = new QStandardItem();
        int nIcon = info.bActivated ? AlarmHostIconManager::GetSubSystemNodeIcon(info.nState)
                                    : int(ICON_TREE_NODE_INACTIVE);
        if (!m_mapDrawnOnline.value(llDeviceId, true))
            nIcon = ICON_TREE_SUBSYSTEM_OFFLINE;
        SetItemIcon(pNode, nIcon);
        pNode->setData(ShownName::FromLocal8Bit(info.strName), Qt::DisplayRole);
        pNode->setData(static_cast<qlonglong>(llDeviceId), ROLE_SUBSYSTEM_HOST);
        pNode->setData(entry.first, ROLE_SUBSYSTEM_NUMBER);
        vecNodes.push_back(pNode);
    }
    m_mapSubSystemNodes.insert(llDeviceId, vecNodes);
    // Rows added under an expanded node make the view lay out the whole tree again, the hidden
    // channel rows of every host included; under a collapsed node they do not, and expanding it
    // lays out that node alone.
    const QModelIndex hostIndex = pHostItem->index();
    const bool bExpanded = m_pTreeCtrl && m_pTreeCtrl->isExpanded(hostIndex);
    if (bExpanded)
        m_pTreeCtrl->collapse(hostIndex);
    pHostItem->appendRows(QList<QStandardItem*>(vecNodes.begin(), vecNodes.end()));
    if (bExpanded)
        m_pTreeCtrl->expand(hostIndex);
}

// Replaces what was pending and applies it at once. Null is ignored.
void CAlarmHostTreeManage::SetHostStates(const QMap<int64_t, int>* pHostStates)
{
    if (!pHostStates)
        return;
    m_mapPendingHostState = *pHostStates;
    ApplyHostStates();
}

void CAlarmHostTreeManage::OnRefreshTimeout()
{
    // One look at the registry's devices serves both steps of the tick.
    std::vector<int64_t> vecDevices;
    if (m_pDeviceManager)
        m_pDeviceManager->GetDeviceIds(vecDevices);
    RefreshHostIcons(vecDevices);
    HideChannelNodes(vecDevices);
    ApplyHostStates();
}

void CAlarmHostTreeManage::RefreshHostIcons(const std::vector<int64_t>& vecDevices)
{
    if (!m_pDeviceManager || !m_pAlarmHost || !m_pModel)
        return;
    for (int64_t llId : vecDevices) {
        if (m_pDeviceManager->GetDeviceType(llId) != KelvoLogic::DEVICE_TYPE_ALARM_HOST)
            continue;
        const int nState = m_pAlarmHost->GetState(ResourceCode::HostText(llId));
        int nIcon = -1;
        // A host offline from the start has sent no state: it is drawn offline, not left bare.
        if (!m_pDeviceManager->IsOnline(llId))
            nIcon = ICON_HOST_OFFLINE;
        else if (HasAlarm(nState))
            nIcon = ICON_HOST_ALARM;
        else if (nState == kHostStateOnline)
            nIcon = ICON_HOST_ONLINE;
        else if (nState == kHostStateArmed)
            nIcon = ICON_HOST_ARMED;
        else if (nState == kHostStateDisarmed)
            nIcon = ICON_HOST_DISARMED;
        if (nIcon < 0)
            continue;
        if (QStandardItem* pItem = m_pModel->GetItem(KelvoModel::GroupTreeModel::NODE_DEVICE, llId))
            SetItemIcon(pItem, nIcon);
    }
}

void CAlarmHostTreeManage::HideChannelNodes(const std::vector<int64_t>& vecDevices)
{
    if (!m_pDeviceManager || !m_pTreeCtrl)
        return;
    if (m_bChannelsHanded && !m_bModelChanged && vecDevices == m_vecKnownDevices)
        return;
    m_vecKnownDevices = vecDevices;
    const bool bModelChanged = m_bModelChanged;
    m_bModelChanged = false;
    // The control keeps what it hid; the same ids on the same, unchanged model need not be
    // handed again. A rebuilt model shows its channel nodes again. Each device's ids take the
    // place of what was handed for it when they differ: nothing is copied.
    bool bSame = m_bChannelsHanded && !bModelChanged && m_vecHiddenChannels.size() == vecDevices.size();
    m_vecHiddenChannels.resize(vecDevices.size());
    std::vector<int64_t> vecOfDevice;
    for (size_t i = 0; i < vecDevices.size(); ++i) {
        vecOfDevice.clear();
        m_pDeviceManager->GetChannelIds(vecDevices[i], vecOfDevice);
        if (bSame && SameIds(m_vecHiddenChannels[i], vecOfDevice))
            continue;
        bSame = false;
        KeepIds(m_vecHiddenChannels[i], vecOfDevice);
    }
    if (bSame)
        return;
    // The ids come in key order as a rule: the set then takes each at its end.
    std::set<int64_t> setChannels;
    for (const std::vector<IdRun>& vecRuns : m_vecHiddenChannels) {
        for (const IdRun& run : vecRuns) {
            for (int64_t n = 0; n < run.llCount; ++n)
                setChannels.insert(setChannels.end(), run.llFirst + n);
        }
    }
    m_pTreeCtrl->HideNodeChannel(setChannels);
    // The control may take the rows out of the model: that change is this call's own.
    m_bModelChanged = false;
    m_bChannelsHanded = true;
}

bool CAlarmHostTreeManage::SameIds(const std::vector<IdRun>& vecRuns, const std::vector<int64_t>& vecIds)
{
    size_t nAt = 0;
    for (const IdRun& run : vecRuns) {
        if (vecIds.size() - nAt < static_cast<uint64_t>(run.llCount))
            return false;
        for (int64_t n = 0; n < run.llCount; ++n, ++nAt) {
            if (vecIds[nAt] != run.llFirst + n)
                return false;
        }
    }
    return nAt == vecIds.size();
}

void CAlarmHostTreeManage::KeepIds(std::vector<IdRun>& vecRuns, const std::vector<int64_t>& vecIds)
{
    std::vector<IdRun> vecMade;
    const size_t nIds = vecIds.size();
    const int64_t* pIds = vecIds.data();
    size_t i = 0;
    while (i < nIds) {
        // The run goes on while each id is the one after the one before (none after the top).
        size_t j = i + 1;
        while (j < nIds && pIds[j - 1] != INT64_MAX && pIds[j] == pIds[j - 1] + 1)
            ++j;
        vecMade.push_back(IdRun{pIds[i], static_cast<int64_t>(j - i)});
        i = j;
    }
    vecMade.shrink_to_fit();
    vecRuns.swap(vecMade);
}

void CAlarmHostTreeManage::ApplyHostStates()
{
    if (m_pModel) {
        for (auto it = m_mapPendingHostState.cbegin(); it != m_mapPendingHostState.cend(); ++it) {
            QStandardItem* pHostItem = m_pModel->GetItem(KelvoModel::GroupTreeModel::NODE_DEVICE, it.key());
            if (!pHostItem)
                continue;
            const bool bOnline = it.value() != 0;
            SetItemIcon(pHostItem, HasAlarm(it.value()) ? ICON_HOST_ALARM
                                   : bOnline            ? ICON_HOST_ONLINE
                                                        : ICON_HOST_OFFLINE);
            // The host's own changes leave its subsystems' states alone; going offline and
            // coming back draws them again, from what the service has now.
            const auto itDrawn = m_mapDrawnOnline.constFind(it.key());
            const bool bLinkChanged = itDrawn == m_mapDrawnOnline.cend() || itDrawn.value() != bOnline;
            m_mapDrawnOnline.insert(it.key(), bOnline);
            if (!bLinkChanged)
                continue;
            const LmPluginAPI::Code strHost = ResourceCode::HostText(it.key());
            for (int nRow = 0; nRow < pHostItem->rowCount(); ++nRow) {
                QStandardItem* pChild = pHostItem->child(nRow);
                if (!pChild || !pChild->data(ROLE_SUBSYSTEM_NUMBER).isValid())
                    continue;
                SetItemIcon(pChild, bOnline ? SubSystemNodeIcon(strHost, pChild->data(ROLE_SUBSYSTEM_NUMBER).toInt())
                                            : int(ICON_TREE_SUBSYSTEM_OFFLINE));
            }
        }
    }
    m_mapPendingHostState.clear();
}

void CAlarmHostTreeManage::RefreshSubSystemNodes()
{
    if (!m_pDeviceManager || !m_pAlarmHost)
        return;
    std::vector<int64_t> vecIds;
    m_pDeviceManager->GetDeviceIds(vecIds);
    for (int64_t llId : vecIds) {
        if (!m_pDeviceManager->IsOnline(llId)
            || m_pDeviceManager->GetDeviceType(llId) != KelvoLogic::DEVICE_TYPE_ALARM_HOST)
            continue;
        auto itNodes = m_mapSubSystemNodes.constFind(llId);
        // A host not opened yet has no nodes; the hosts after it still get theirs refreshed.
        if (itNodes == m_mapSubSystemNodes.cend())
            continue;
        const LmPluginAPI::Code strHost = ResourceCode::HostText(llId);
        for (QStandardItem* pNode : itNodes.value())
            SetItemIcon(pNode, SubSystemNodeIcon(strHost, pNode->data(ROLE_SUBSYSTEM_NUMBER).toInt()));
    }
}

int CAlarmHostTreeManage::SubSystemNodeIcon(const std::string& strHost, int nSubSystem) const
{
    if (!m_pAlarmHost)
        return ICON_TREE_SUBSYSTEM;
    const int nState = m_pAlarmHost->GetSubSystemState(strHost, nSubSystem);
    DeviceFuncLogical::SubSystemInfo info;
    m_pAlarmHost->GetSubSystemInfo(strHost, nSubSystem, info);
    return info.bActivated ? AlarmHostIconManager::GetSubSystemNodeIcon(nState) : int(ICON_TREE_NODE_INACTIVE);
}

// The name is read back from the alarm host, not passed in. A negative nResult, or a failed read,
// leaves the shown name as it was.
void CAlarmHostTreeManage::ApplySubSystemName(int64_t llDeviceId, int nSubSystem, int nResult)
{
    if (nResult < 0 || !m_pAlarmHost)
        return;
    DeviceFuncLogical::SubSystemInfo info;
    if (m_pAlarmHost->GetSubSystemInfo(ResourceCode::HostText(llDeviceId), nSubSystem, info) < 0)
        return;
    if (QStandardItem* pNode = FindSubSystemNode(llDeviceId, nSubSystem))
        pNode->setText(ShownName::FromLocal8Bit(info.strName));
}

// Shows the given state without asking whether the subsystem is activated, unlike
// RefreshSubSystemNodes. A node that is not found is ignored.
void CAlarmHostTreeManage::SetSubSystemNodeState(int64_t llDeviceId, int nSubSystem, int nState)
{
    if (QStandardItem* pNode = FindSubSystemNode(llDeviceId, nSubSystem))
        SetItemIcon(pNode, AlarmHostIconManager::GetSubSystemNodeIcon(nState));
}

void CAlarmHostTreeManage::RemoveSubSystemNodes(int64_t llDeviceId)
{
    const auto it = m_mapSubSystemNodes.find(llDeviceId);
    if (it == m_mapSubSystemNodes.end())
        return;
    // A copy, because erasing the entry destroys the vector. The entry goes first so that nothing
    // reacting to the row removals can find nodes being deleted.
    const std::vector<QStandardItem*> vecNodes = it.value();
    m_mapSubSystemNodes.erase(it);
    for (QStandardItem* pNode : vecNodes) {
        // The row is asked for anew each time, since removals shift the rest: with nodes at rows
        // 2, 3 and 4, removing row 2 puts the next one at 2. removeRow also deletes the node.
        if (QStandardItem* pParent = pNode->parent())
            pParent->removeRow(pNode->row());
    }
}

// Null when the host has no entry or none of its nodes carries the number.
QStandardItem* CAlarmHostTreeManage::FindSubSystemNode(int64_t llDeviceId, int nSubSystem) const
{
    auto it = m_mapSubSystemNodes.constFind(llDeviceId);
    if (it == m_mapSubSystemNodes.cend())
        return nullptr;
    for (QStandardItem* pNode : it.value())
        if (pNode->data(ROLE_SUBSYSTEM_NUMBER).toInt() == nSubSystem)
            return pNode;
    return nullptr;
}

void CAlarmHostTreeManage::SetItemIcon(QStandardItem* pItem, int nIcon)
{
    const QPixmap pixmap = AlarmHostIconManager::GetPixmap(nIcon);
    // One QIcon is shared per icon number. Each QIcon built from a pixmap gets a key of its own,
    // so the comparison at the end works only with a shared one. A changed pixmap key rebuilds it.
    IconCache& cache = m_hashIcons[nIcon];
    if (!cache.bBuilt || cache.llPixmapKey != pixmap.cacheKey()) {
        cache.bBuilt = true;
        cache.llPixmapKey = pixmap.cacheKey();
        cache.icon = QIcon(pixmap);
    }
    // Assistive technology reads the node's state in words beside its name.
    const QString strWords = TileLook::NodeWords(nIcon);
    if (pItem->data(Qt::AccessibleDescriptionRole).toString() != strWords)
        pItem->setData(strWords, Qt::AccessibleDescriptionRole);
    // Setting an equal icon would still announce a change and repaint the node at every tick. The
    // type is checked first because the decoration may be unset or not an icon.
    const QVariant current = pItem->data(Qt::DecorationRole);
    if (current.userType() == QMetaType::QIcon
        && qvariant_cast<QIcon>(current).cacheKey() == cache.icon.cacheKey())
        return;
    pItem->setIcon(cache.icon);
}

} // namespace AlarmHostUI
