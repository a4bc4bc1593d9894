#pragma once
// The real page (the skin's top-level widget with the alarm-host panel) on the simulated
// services of one scenario, shown on the offscreen screen.
#include <cstdint>
#include <memory>
#include <QList>
#include <QModelIndex>
#include "Scenario.h"
#include "Simulation.h"

class QWidget;

namespace AlarmHostUI {
class AlarmHostDfcAreaWidget;
class DfcAreaListWidget;
class SubSystemList;
class SystemAreaListWidget;
class QAlarmHostCtrl;
class DfcAreaWidget;
class ZoneTileGrid;
}

namespace PageBench {

class PageHarness
{
public:
    PageHarness(const AlarmSim::Scenario& scenario, int nWidth, int nHeight);
    ~PageHarness();

    // The host's node clicked in the tree, until the Defence pane's and the subsystem list's
    // tiles are made, shown and laid out. Wall milliseconds, -1 when not within the limit.
    double OpenHost(int64_t llHost);
    // The same, and then the page painted once, as the screen would show it.
    double OpenHostAndPaint(int64_t llHost);
    // The subsystem's node clicked, until the subsystem area's tiles are shown and laid out.
    double OpenSubSystem(int64_t llHost, int nSubSystem);

    // The zones of the Defence pane (tiles only for those on screen), the subsystem tiles,
    // the zones of the area.
    AlarmHostUI::ZoneTileGrid* ZoneRows() const;
    QList<AlarmHostUI::DfcAreaWidget*> ZoneTiles() const;
    int SubSystemTileCount() const;
    AlarmHostUI::ZoneTileGrid* AreaRows() const;
    QWidget* Page() const;

    AlarmSim::Simulation& Sim() { return *m_pSim; }
    AlarmHostUI::AlarmHostDfcAreaWidget* Panel() const { return m_pPanel; }

private:
    QModelIndex HostIndex(int64_t llHost) const;
    QModelIndex SubSystemIndex(int64_t llHost, int nSubSystem) const;
    bool HostShown(int nFree) const;
    bool AreaShown(int nZones) const;
    static bool RowsShown(const AlarmHostUI::ZoneTileGrid* pGrid, int nRows);

    std::unique_ptr<AlarmSim::Simulation> m_pSim;
    AlarmSim::Scenario m_scenario;
    AlarmHostUI::QAlarmHostCtrl* m_pPage;
    AlarmHostUI::AlarmHostDfcAreaWidget* m_pPanel;
    AlarmHostUI::DfcAreaListWidget* m_pZoneList;
    AlarmHostUI::SubSystemList* m_pSubSystems;
    AlarmHostUI::SystemAreaListWidget* m_pArea;
};

// A tile counts as laid out once the layout has moved it off the origin (every tile layout of
// the page has margins).
bool ShownAndPlaced(const QWidget* pTile);

} // namespace PageBench
