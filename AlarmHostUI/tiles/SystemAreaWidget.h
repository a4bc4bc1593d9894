#pragma once
#include <string>
#include <vector>
#include <QList>
#include <QVector>
#include <QWidget>
#include "host/DeviceFuncLogical.h"
#include "link/AlarmHostRecords.h"
#include "link/ZoneInfo.h"

namespace Ui { class SystemAreaWidget; }

class QMouseEvent;

namespace AlarmHostUI {

class DfcAreaWidget;
class QSelfAdaptingLayout;
class SubSystemWidget;
class ZoneFinder;
class ZoneTileGrid;

// One subsystem shown with its zones: the zone tiles over a separating line.
class SystemAreaWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SystemAreaWidget(QWidget* parent = nullptr);
    ~SystemAreaWidget() override;

    void SetService(DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction);
    // The rows refer to the records of vecZones, which must stay where they are, unchanged,
    // until the area is shown again or released. pFinder, when given, finds vecZones' records
    // (made of the same records); without it the area makes its own.
    void SetInfo(const std::string& strHostText, QVector<ZoneInfo>& vecZones,
                 const DeviceFuncLogical::SubSystemInfo& info, const ZoneFinder* pFinder = nullptr);
    // The rows go before their records change; the tiles wait for the next subsystem.
    void ReleaseZones();
    bool ContainsZone(std::string strCode);
    void SetZoneState(std::string strCode, int nState, bool bRefresh);
    void GetCheckedZones(std::vector<std::string>& vecOut);

    // The zone tiles there are now: only the zones in reach of the screen have one.
    QList<DfcAreaWidget*> ZoneTiles() const;
    // Every zone of the area, with or without a tile.
    ZoneTileGrid* Grid() const { return m_pGrid; }
    SubSystemWidget* SubSystemTile() const { return m_pSubSystemTile; }

public slots:
    void OnRemoveSystem();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Ui::SystemAreaWidget* ui;
    DeviceFuncLogical::SubSystemInfo m_info;
    DeviceFuncLogical::IDeviceFunctionManager* m_pDeviceFunction;
    // The area's zones in creation order, tiles only for those on screen.
    ZoneTileGrid* m_pGrid;
    DeviceFuncLogical::IAlarmHostFunction* m_pAlarmHost;
    SubSystemWidget* m_pSubSystemTile;
    QSelfAdaptingLayout* m_pZoneLayout;
    QSelfAdaptingLayout* m_pSystemLayout;
};

} // namespace AlarmHostUI
