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

// One subsystem shown with its zones: the zone tiles over a separating line.
class SystemAreaWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SystemAreaWidget(QWidget* parent = nullptr);
    ~SystemAreaWidget() override;

    void SetService(DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction);
    void SetInfo(const std::string& strHostText, QVector<ZoneInfo>& vecZones,
                 const DeviceFuncLogical::SubSystemInfo& info);
    bool ContainsZone(std::string strCode);
    void SetZoneState(std::string strCode, int nState, bool bRefresh);
    void GetCheckedZones(std::vector<std::string>& vecOut);

    const QList<DfcAreaWidget*>& ZoneTiles() const { return m_listZoneTiles; }
    SubSystemWidget* SubSystemTile() const { return m_pSubSystemTile; }

public slots:
    void OnRemoveSystem();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Ui::SystemAreaWidget* ui;
    DeviceFuncLogical::SubSystemInfo m_info;
    DeviceFuncLogical::IDeviceFunctionManager* m_pDeviceFunction;
    QList<DfcAreaWidget*> m_listZoneTiles;
    DeviceFuncLogical::IAlarmHostFunction* m_pAlarmHost;
    SubSystemWidget* m_pSubSystemTile;
    QSelfAdaptingLayout* m_pZoneLayout;
    QSelfAdaptingLayout* m_pSystemLayout;
};

} // namespace AlarmHostUI
