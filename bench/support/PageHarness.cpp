/*
 * Drives the real alarm host page against a simulated device and times how long it takes to show
 * what was clicked. The constructor builds the simulation, hands its managers to the page and
 * looks up the widgets to watch. The Open methods work out from the scenario how many zone rows
 * must appear, emit the tree's click signal and run the event loop until HostShown() or
 * AreaShown() agrees. They return milliseconds, or -1 if the target is unknown or the time limit
 * passes.
 */
#include "PageHarness.h"
#include <QCoreApplication>
#include <QSet>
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
#include "tiles/ZoneTileGrid.h"
#include "tree/AlarmHostTreeModel.h"
#include "tree/CAlarmHostTreeManage.h"
#include "link/AlarmHostCodes.h"

namespace PageBench {

namespace {
// Compared with WallMs() differences, so this is five minutes.
const double LIMIT_MS = 300000;
int s_nAuxiliary = 0;   // the opaque auxiliary manager: only its address is passed on
}

bool ShownAndPlaced(const QWidget* pTile)
{
    // A tile still at the parent's origin counts as not laid out yet, so the check relies on
    // layouts that keep finished tiles away from (0, 0).
    return pTile->isVisible() && pTile->pos() != QPoint(0, 0);
}

PageHarness::PageHarness(const AlarmSim::Scenario& scenario, int nWidth, int nHeight)
    : m_pSim(new AlarmSim::Simulation(scenario))
    , m_scenario(scenario)
    , m_pPage(new AlarmHostUI::QAlarmHostCtrl)
    , m_pPanel(nullptr)
{
    // The call log is for tests; the benchmark measures the page, not the log.
    m_pSim->Log().SetEnabled(false);
    m_pPage->resize(nWidth, nHeight);
    m_pPage->show();
    m_pPage->Init(m_pSim->DeviceManager(), &s_nAuxiliary, m_pSim->DeviceFunction());
    // A lookup that finds nothing yields null. HostShown(), AreaRows() and the tile getters test
    // for that, while the index methods need the panel to be there.
    m_pPanel = m_pPage->findChild<AlarmHostUI::AlarmHostDfcAreaWidget*>();
    m_pZoneList = m_pPage->findChild<AlarmHostUI::DfcAreaListWidget*>(QStringLiteral("WgtDfcArea"));
    m_pSubSystems = m_pPage->findChild<AlarmHostUI::SubSystemList*>(QStringLiteral("WgtSystemList"));
    m_pArea = m_pPage->findChild<AlarmHostUI::SystemAreaListWidget*>(QStringLiteral("WgtSystemArea"));
    // An operator clicks a page that has been up for a while: its tree has had the tick that
    // hides the channel nodes, which would otherwise fall inside whichever step runs a second on.
    if (m_pPanel && m_pPanel->TreeManage())
        m_pPanel->TreeManage()->OnRefreshTimeout();
    // Work queued by showing, initialising and refreshing the page runs off here instead of inside
    // the first measurement.
    Settle(200);
}

PageHarness::~PageHarness()
{
    // The page was given pointers into the simulation, so it goes first. Settle() then lets
    // pending deletes run while the simulation still exists.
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
        // Without the isValid() test, a child lacking this role would read as 0 and match a
        // subsystem numbered 0.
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
    QSet<int> setInSubSystems;
    for (const AlarmSim::SubSystemDef& sub : pDef->listSubSystems) {
        for (int nZone : sub.listZones)
            setInSubSystems.insert(nZone);
    }
    // Only zones outside every subsystem are expected in the host's zone list: with zones 1 to 5
    // and a subsystem holding 2 and 3, nFree is 3.
    int nFree = 0;
    for (const AlarmSim::ZoneDef& zone : pDef->listZones)
        nFree += setInSubSystems.contains(zone.nNumber) ? 0 : 1;
    const QModelIndex index = HostIndex(llHost);
    // The clock starts after the index lookup but before the signal, so whatever the page does
    // directly in its click handler is part of the time.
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
    // A subsystem or host that is not in the tree gives an invalid index and ends here at once,
    // without waiting for the limit.
    const QModelIndex index = SubSystemIndex(llHost, nSubSystem);
    if (!index.isValid())
        return -1;
    const double dStart = WallMs();
    emit m_pPanel->TreeCtrl()->SignalClicked(index, 1);
    while (!AreaShown(nZones)) {
        QCoreApplication::processEvents();
        if (WallMs() - dStart > LIMIT_MS)
            return -1;
    }
    return WallMs() - dStart;
}

double PageHarness::OpenHostAndPaint(int64_t llHost)
{
    const double dOpen = OpenHost(llHost);
    if (dOpen < 0)
        return -1;
    const double dStart = WallMs();
    // repaint() draws before it returns, unlike update(), so the paint falls between the two clock
    // reads.
    m_pPage->repaint();
    return dOpen + (WallMs() - dStart);
}

QWidget* PageHarness::Page() const
{
    return m_pPage;
}

AlarmHostUI::ZoneTileGrid* PageHarness::ZoneRows() const
{
    return m_pZoneList ? m_pZoneList->Grid() : nullptr;
}

QList<AlarmHostUI::DfcAreaWidget*> PageHarness::ZoneTiles() const
{
    return m_pZoneList ? m_pZoneList->Tiles() : QList<AlarmHostUI::DfcAreaWidget*>();
}

int PageHarness::SubSystemTileCount() const
{
    return m_pSubSystems ? m_pSubSystems->Tiles().size() : 0;
}

AlarmHostUI::ZoneTileGrid* PageHarness::AreaRows() const
{
    // Null while no area is open; RowsShown() takes that as not shown, so OpenSubSystem() keeps
    // waiting. Otherwise the first area is the one looked at.
    if (!m_pArea || m_pArea->Areas().isEmpty())
        return nullptr;
    return m_pArea->Areas().front()->Grid();
}

bool PageHarness::RowsShown(const AlarmHostUI::ZoneTileGrid* pGrid, int nRows)
{
    if (!pGrid || pGrid->Count() != nRows)
        return false;
    // The zones on screen have their tiles, shown and placed.
    int nTiles = 0;
    for (int i = 0; i < nRows; ++i) {
        const AlarmHostUI::DfcAreaWidget* pTile = pGrid->TileAt(i);
        // A row without a tile is accepted, so 5000 rows with 40 tiles pass once those 40 are
        // shown and placed. One unplaced tile fails the whole check.
        if (!pTile)
            continue;
        if (!ShownAndPlaced(pTile))
            return false;
        ++nTiles;
    }
    // With rows expected, at least one tile must exist; otherwise a grid that has its count but no
    // tiles yet would end the timing too early.
    return nRows == 0 || nTiles > 0;
}

bool PageHarness::HostShown(int nFree) const
{
    if (!m_pZoneList || !m_pSubSystems)
        return false;
    if (!RowsShown(m_pZoneList->Grid(), nFree))
        return false;
    // The number of subsystem tiles is not checked, so a host without any passes this loop.
    for (const AlarmHostUI::SubSystemWidget* pTile : m_pSubSystems->Tiles()) {
        if (!ShownAndPlaced(pTile))
            return false;
    }
    return true;
}

bool PageHarness::AreaShown(int nZones) const
{
    return RowsShown(AreaRows(), nZones);
}

} // namespace PageBench
