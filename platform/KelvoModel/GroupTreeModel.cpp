#include "KelvoModel/GroupTreeModel.h"
#include <QMap>
#include <QSignalBlocker>
#include <algorithm>
#include <map>
#include <vector>
#include "host/KelvoLogic.h"

namespace KelvoModel {

GroupTreeModel::GroupTreeModel(KelvoLogic::IDeviceManager* pDeviceManager, int nMode, QObject* pParent,
                               ChannelNodes_e eChannelNodes)
    : QStandardItemModel(pParent), m_pDeviceManager(pDeviceManager), m_nMode(nMode), m_eChannelNodes(eChannelNodes)
{
    Reload();
}

QStandardItem* GroupTreeModel::GetItem(int nKind, int64_t llId) const
{
    return m_hashItems.value(qMakePair(nKind, static_cast<qint64>(llId)), nullptr);
}

GroupTreeModel::~GroupTreeModel()
{
    DropTaken();
}

// Taken items have no parent and no model, so neither clear() nor the base destructor would delete
// them.
void GroupTreeModel::DropTaken()
{
    for (const std::vector<QStandardItem*>& vecItems : qAsConst(m_hashTaken))
        qDeleteAll(vecItems);
    m_hashTaken.clear();
}

void GroupTreeModel::TakeChannels(const std::set<int64_t>& setChannelIds)
{
    // A tree made without channel nodes has none to take: a site's million ids need not each
    // be looked up to find that.
    if (!MakesChannelNodes())
        return;
    // Rows by parent, so that each run of neighbouring rows goes with one removal.
    std::map<QStandardItem*, std::vector<int>> mapRows;
    for (int64_t llId : setChannelIds) {
        QStandardItem* pItem = GetItem(NODE_CHANNEL, llId);
        QStandardItem* pParent = pItem ? pItem->parent() : nullptr;
        if (!pParent)
            continue;   // unknown, or taken already
        mapRows[pParent].push_back(pItem->row());
    }
    for (auto& entry : mapRows) {
        QStandardItem* pParent = entry.first;
        std::vector<int>& vecRows = entry.second;
        std::sort(vecRows.begin(), vecRows.end());
        std::vector<QStandardItem*>& vecKept = m_hashTaken[pParent->data(ROLE_ID).toLongLong()];
        // The nodes leave their places first (a model only deletes what is still in it), then
        // each run of emptied rows goes in one step, from the last back so that the rows before
        // keep their numbers.
        {
            // Each take would tell the views of a change to a node that leaves in the removal
            // just after, which tells them all they need.
            const QSignalBlocker blocker(this);
            for (int nRow : vecRows)
                vecKept.push_back(pParent->takeChild(nRow));
        }
        size_t nEnd = vecRows.size();
        while (nEnd > 0) {
            size_t nBegin = nEnd - 1;
            while (nBegin > 0 && vecRows[nBegin - 1] + 1 == vecRows[nBegin])
                --nBegin;
            pParent->removeRows(vecRows[nBegin], int(nEnd - nBegin));
            nEnd = nBegin;
        }
    }
}

static QStandardItem* MakeItem(const std::string& strName, int nKind, int64_t llId)
{
    auto* pItem = new QStandardItem(QString::fromStdString(strName));
    pItem->setEditable(false);
    pItem->setData(static_cast<qlonglong>(llId), GroupTreeModel::ROLE_ID);
    pItem->setData(nKind, GroupTreeModel::ROLE_NODE_KIND);
    // The name as the registry gives it: each view shows it as it needs (escaped for rich text).
    pItem->setToolTip(QString::fromStdString(strName));
    return pItem;
}

void GroupTreeModel::Reload()
{
    clear();
    m_hashItems.clear();
    DropTaken();
    if (!m_pDeviceManager)
        return;

    std::vector<int64_t> vecGroups;
    m_pDeviceManager->GetGroupIds(vecGroups);
    QMap<qint64, KelvoLogic::GroupInfo> mapGroups;
    for (int64_t llGroup : vecGroups) {
        KelvoLogic::GroupInfo info;
        if (m_pDeviceManager->GetGroupInfo(llGroup, info) == 0)
            mapGroups.insert(llGroup, info);
    }
    // Parents before children: groups whose parent is unknown go to the top level.
    for (const KelvoLogic::GroupInfo& info : mapGroups)
        m_hashItems.insert(qMakePair(int(NODE_GROUP), qint64(info.llGroupId)), MakeItem(info.strName, NODE_GROUP, info.llGroupId));
    for (int64_t llGroup : vecGroups) {
        if (!mapGroups.contains(llGroup))
            continue;
        const KelvoLogic::GroupInfo& info = mapGroups[llGroup];
        QStandardItem* pItem = GetItem(NODE_GROUP, info.llGroupId);
        QStandardItem* pParent = info.llParentId != info.llGroupId ? GetItem(NODE_GROUP, info.llParentId) : nullptr;
        if (pParent)
            pParent->appendRow(pItem);
        else
            appendRow(pItem);
    }

    std::vector<int64_t> vecDevices;
    m_pDeviceManager->GetDeviceIds(vecDevices);
    // Without channel nodes the records' channels are not read: one device's channel nodes go
    // to the registry again with the next device's request, for it to fill, not make anew.
    std::map<int64_t, KelvoLogic::ChannelInfo> mapSpare;
    for (int64_t llDevice : vecDevices) {
        const int nType = m_pDeviceManager->GetDeviceType(llDevice);
        if (m_setBlackTypes.count(nType))
            continue;
        KelvoLogic::DeviceInfo info;
        if (!MakesChannelNodes())
            info.mapChannels.swap(mapSpare);
        const int nResult = m_pDeviceManager->GetDeviceInfo(llDevice, info);
        if (!MakesChannelNodes())
            mapSpare.swap(info.mapChannels);
        if (nResult != 0)
            continue;
        QStandardItem* pDevice = MakeItem(info.strName, NODE_DEVICE, llDevice);
        pDevice->setData(nType, ROLE_DEVICE_TYPE);
        m_hashItems.insert(qMakePair(int(NODE_DEVICE), qint64(llDevice)), pDevice);
        for (const auto& channel : info.mapChannels) {
            KelvoLogic::ChannelInfo ch;
            if (m_pDeviceManager->GetChannelInfo(channel.first, ch) != 0)
                continue;
            QStandardItem* pChannel = MakeItem(ch.strName, NODE_CHANNEL, channel.first);
            m_hashItems.insert(qMakePair(int(NODE_CHANNEL), qint64(channel.first)), pChannel);
            pDevice->appendRow(pChannel);
        }
        if (QStandardItem* pGroup = GetItem(NODE_GROUP, info.llGroupId))
            pGroup->appendRow(pDevice);
        else
            appendRow(pDevice);
    }
}

// A full rebuild, because types no longer listed have to come back; taken channels return with it.
void GroupTreeModel::SetDeviceBlackList(const std::set<int>& setTypes)
{
    m_setBlackTypes = setTypes;
    Reload();
}

void GroupTreeModel::AddDeviceBlackList(int nType)
{
    // A type already listed has no devices left in the tree, so repeated calls cost nothing.
    if (!m_setBlackTypes.insert(nType).second)
        return;
    RemoveDevicesOfType(nType);
}

// Drops the index entries of the item and all below it, but deletes nothing. It has to run while
// the items are still alive, since the keys are read from them.
void GroupTreeModel::ForgetItem(QStandardItem* pItem)
{
    for (int i = 0; i < pItem->rowCount(); ++i)
        if (QStandardItem* pChild = pItem->child(i))
            ForgetItem(pChild);
    const QVariant kind = pItem->data(ROLE_NODE_KIND);
    if (kind.isValid())
        m_hashItems.remove(qMakePair(kind.toInt(), pItem->data(ROLE_ID).toLongLong()));
}

void GroupTreeModel::RemoveDevicesOfType(int nType)
{
    // Collected first, because ForgetItem removes entries from the very hash this loop walks.
    QList<QStandardItem*> listRemove;
    for (auto it = m_hashItems.cbegin(); it != m_hashItems.cend(); ++it)
        if (it.key().first == NODE_DEVICE && it.value()->data(ROLE_DEVICE_TYPE).toInt() == nType)
            listRemove.append(it.value());
    for (QStandardItem* pItem : listRemove) {
        ForgetItem(pItem);
        // Taken channels are not children any more, so ForgetItem missed them and removeRow will
        // not delete them.
        const auto itTaken = m_hashTaken.find(pItem->data(ROLE_ID).toLongLong());
        if (itTaken != m_hashTaken.end()) {
            for (QStandardItem* pChannel : itTaken.value()) {
                m_hashItems.remove(qMakePair(int(NODE_CHANNEL), pChannel->data(ROLE_ID).toLongLong()));
                delete pChannel;
            }
            m_hashTaken.erase(itTaken);
        }
        const QModelIndex index = pItem->index();
        // Deletes the device and its remaining channels, so pItem must not be used after this. A
        // top-level device has an invalid parent index, which stands for the root.
        removeRow(index.row(), index.parent());
    }
}

} // namespace KelvoModel
