#pragma once
#include <map>
#include <string>
#include <vector>
#include <QList>
#include <QVector>
#include <QWidget>
#include "host/DeviceFuncLogical.h"
#include "link/AlarmHostRecords.h"
#include "link/ZoneInfo.h"

namespace Ui { class SystemAreaListWidget; }

class QVBoxLayout;

namespace AlarmHostUI {

class SystemAreaWidget;
class ZoneFinder;
class ZoneTileGrid;

// The scrollable container that shows the area of the chosen subsystem.
class SystemAreaListWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SystemAreaListWidget(QWidget* parent = nullptr);
    ~SystemAreaListWidget() override;

    void SetService(DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction);
    // pFinder as for SystemAreaWidget::SetInfo.
    void ShowSubSystem(const std::string& strHostText, const int& nSubSystemId,
                       QVector<ZoneInfo>& vecZones,
                       std::map<int, DeviceFuncLogical::SubSystemInfo>& mapSubSystems,
                       const ZoneFinder* pFinder = nullptr);
    // The areas' rows refer to the records of the vecZones given to ShowSubSystem: they go
    // here before those change.
    void ReleaseZones();
    void SetZoneState(std::string strCode, int nState, bool bRefresh);
    // The zones of every area that holds the code now (as the service lists the subsystem's
    // zones), for a state handed on by the panel.
    void GridsHolding(const std::string& strCode, std::vector<ZoneTileGrid*>& vecOut);
    void GetCheckedZones(std::vector<std::string>& vecOut);
    void SetAreasDisabled(bool bDisabled);

    // The pointers stay good only until the next ShowSubSystem, which may delete the area.
    const QList<SystemAreaWidget*>& Areas() const { return m_listAreas; }

private:
    Ui::SystemAreaListWidget* ui;
    QVBoxLayout* m_pLayout;
    // Holds one area or none. The areas are children of the scroll contents, which destroy
    // whatever is left.
    QList<SystemAreaWidget*> m_listAreas;
    // Not owned. A new value reaches the area at the next ShowSubSystem.
    DeviceFuncLogical::IDeviceFunctionManager* m_pDeviceFunction;
};

} // namespace AlarmHostUI
