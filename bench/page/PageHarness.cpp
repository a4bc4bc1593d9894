#include "PageHarness.h"
#include <QCoreApplication>
#include <QStandardItem>
#include "KelvoComponent/GroupTreeCtrl.h"
#include "KelvoModel/GroupTreeModel.h"
#include "Measure.h"
#include "frame/QAlarmHostCtrl.h"
#include "panel/AlarmHostDfcAreaWidget.h"
#include "tiles/DfcAreaListWidget.h"
#include "tiles/DfcAreaWidget.h"
#include "tiles/SubSystemList.h"
#include "tiles/SubSystemWidget.h"
#include "tiles/SystemAreaListWidget.h"
#include "tiles/SystemAreaWidget.h"
#include "tree/AlarmHostTreeModel.h"
#include "tree/CAlarmHostTreeManage.h"
#include "link/AlarmHostCodes.h"

namespace PageBench {

namespace {
// Five minutes for one click; past that the waiting loops give up with -1.
const double LIMIT_MS = 300000;
int s_nAuxiliary = 0;   // the opaque auxiliary manager: only its address is passed on
}

// A tile still at (0, 0) counts as not laid out yet, so the layouts measured here must place no
// tile in that very corner.
bool ShownAndPlaced(const QWidget* pTile)
{
    return pTile->isVisible() && pTile->pos() != QPoint(0, 0);
}

PageHarness::PageHarness(const AlarmSim::Scenario& scenario, int nWidth, int nHeight)
    : m_pSim(new AlarmSim::Simulation(scenario))
    , m_scenario(scenario)
    , m_pPage(new AlarmHostUI::QAlarmHostCtrl)
    , m_pPanel(nullptr)
{
    m_pPage->resize(nWidth, nHeight);
    m_pPage->show();
    m_pPage->Init(m_pSim->DeviceManager(), &s_nAuxiliary, m_pSim->DeviceFunction());
    m_pPanel = m_pPage->findChild<AlarmHostUI::AlarmHostDfcAreaWidget*>();
    m_pZoneList = m_pPage->findChild<AlarmHostUI::DfcAreaListWidget*>(QStringLiteral("WgtDfcArea"));
    m_pSubSystems = m_pPage->findChild<AlarmHostUI::SubSystemList*>(QStringLiteral("WgtSystemList"));
    m_pArea = m_pPage->findChild<AlarmHostUI::SystemAreaListWidget*>(QStringLiteral("WgtSystemArea"));
    Settle(200);
}

// The page holds pointers into the simulation, so it goes first. Settle then runs its deferred
// deletes while the simulation is still there.
PageHarness::~PageHarness()
{
    delete m_pPage;
    Settle(20);
    m_pSim.reset();
}

QModelIndex PageHarness::HostIndex(int64_t llHost) const
{
    QStandardItem* pItem = m_pPanel->TreeManage()->GetModel()->GetItem(KelvoModel::GroupTreeModel::NODE_DEVICE, llHost);
    return pItem ? pItem->index() : QModelIndex();
}

QModelIndex PageHarness::SubSystemIndex(int64_t llHost, int nSubSystem) const
{
    QStandardItem* pHost = m_pPanel->TreeManage()->GetModel()->GetItem(KelvoModel::GroupTreeModel::NODE_DEVICE, llHost);
    for (int i = 0; pHost && i < pHost->rowCount(); ++i) {
        QStandardItem* pChild = pHost->child(i);
        // A missing role would read as 0 through toInt, so without isValid a child that carries no
        // number would match subsystem 0.
        if (pChild->data(AlarmHostUI::ROLE_SUBSYSTEM_NUMBER).isValid() && pChild->data(AlarmHostUI::ROLE_SUBSYSTEM_NUMBER).toInt() == nSubSystem)
            return pChild->index();
    }
    return QModelIndex();
}

double PageHarness::OpenHost(int64_t llHost)
{
    const AlarmSim::HostDef* pDef = m_scenario.FindHost(llHost);
    if (!pDef || !m_pPanel->TreeCtrl())
        return -1;
    int nFree = 0;
    for (const AlarmSim::ZoneDef& zone : pDef->listZones) {
        bool bIn = false;
        for (const AlarmSim::SubSystemDef& sub : pDef->listSubSystems)
            bIn = bIn || sub.listZones.contains(zone.nNumber);
        nFree += bIn ? 0 : 1;
    }
    const QModelIndex index = HostIndex(llHost);
    const double dStart = WallMs();
    emit m_pPanel->TreeCtrl()->SignalClicked(index, 1);
    while (!HostShown(nFree)) {
        QCoreApplication::processEvents();
        if (WallMs() - dStart > LIMIT_MS)
            return -1;
    }
    return WallMs() - dStart;
}

double PageHarness::OpenSubSystem(int64_t llHost, int nSubSystem)
{
    const AlarmSim::HostDef* pDef = m_scenario.FindHost(llHost);
    if (!pDef)
        return -1;
    int nZones = 0;
    for (const AlarmSim::SubSystemDef& sub : pDef->listSubSystems) {
        if (sub.nNumber == nSubSystem)
            nZones = sub.listZones.size();
    }
    const QModelIndex index = SubSystemIndex(llHost, nSubSystem);
    if (!index.isValid())
        return -1;
    const double dStart = WallMs();
    emit m_pPanel->TreeCtrl()->SignalClicked(index, 1);
    // The subsystem's own zone count is the goal, and the area must exist even when that count is
    // 0.
    while (!AreaShown(nZones)) {
        QCoreApplication::processEvents();
        if (WallMs() - dStart > LIMIT_MS)
            return -1;
    }
    return WallMs() - dStart;
}

QList<AlarmHostUI::DfcAreaWidget*> PageHarness::ZoneTiles() const
{
    return m_pZoneList ? m_pZoneList->Tiles() : QList<AlarmHostUI::DfcAreaWidget*>();
}

int PageHarness::SubSystemTileCount() const
{
    return m_pSubSystems ? m_pSubSystems->Tiles().size() : 0;
}

QList<AlarmHostUI::DfcAreaWidget*> PageHarness::AreaTiles() const
{
    QList<AlarmHostUI::DfcAreaWidget*> list;
    if (!m_pArea)
        return list;
    for (AlarmHostUI::SystemAreaWidget* pArea : m_pArea->findChildren<AlarmHostUI::SystemAreaWidget*>())
        list += pArea->ZoneTiles();
    return list;
}

bool PageHarness::HostShown(int nFree) const
{
    if (!m_pZoneList || !m_pSubSystems)
        return false;
    const QList<AlarmHostUI::DfcAreaWidget*>& listZones = m_pZoneList->Tiles();
    if (listZones.size() != nFree)
        return false;
    for (const AlarmHostUI::DfcAreaWidget* pTile : listZones) {
        if (!ShownAndPlaced(pTile))
            return false;
    }
    for (const AlarmHostUI::SubSystemWidget* pTile : m_pSubSystems->Tiles()) {
        if (!ShownAndPlaced(pTile))
            return false;
    }
    return true;
}

bool PageHarness::AreaShown(int nZones) const
{
    const QList<AlarmHostUI::DfcAreaWidget*> list = AreaTiles();
    if (list.size() != nZones)
        return false;
    for (const AlarmHostUI::DfcAreaWidget* pTile : list) {
        if (!ShownAndPlaced(pTile))
            return false;
    }
    return true;
}

} // namespace PageBench
