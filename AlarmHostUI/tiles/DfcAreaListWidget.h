#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>
#include <QList>
#include <QString>
#include <QVector>
#include <QWidget>
#include "host/DeviceFuncLogical.h"
#include "link/AlarmHostRecords.h"
#include "link/ZoneInfo.h"

namespace Ui { class DfcAreaListWidget; }

class QMouseEvent;

namespace AlarmHostUI {

class DfcAreaWidget;
class QSelfAdaptingLayout;

// The scrollable area holding the zone tiles of the chosen host.
class DfcAreaListWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DfcAreaListWidget(QWidget* parent = nullptr);
    ~DfcAreaListWidget() override;

    void SetService(DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction);
    void SetZones(QVector<ZoneInfo>& vecZones);
    void Clear();
    void SetZoneState(std::string strCode, int nState, bool bRefresh);
    void GetCheckedZones(std::vector<std::string>& vecOut);
    // The host refused a move: its tiles here are free zones still, as they were.
    void KeepRefusedMoves(const std::string& strHostText);

    // The tiles still listed (a moved tile is dropped from the list, not from the layout).
    const QList<DfcAreaWidget*>& Tiles() const { return m_listTiles; }
    int64_t DeviceId() const { return m_llDeviceId; }

signals:
    void emitLeftClicked();
    void signalRestoreStatus();

public slots:
    void OnMoveToSystem(QString strName);
    void OnMoveToSubSystem(int nSubSystemId, QString strName);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void MoveCheckedZones(const std::string& strHost, const DeviceFuncLogical::SubSystemInfo* pTarget);

    Ui::DfcAreaListWidget* ui;
    QList<DfcAreaWidget*> m_listTiles;
    // The first listed tile of each code, kept in step with m_listTiles: zone events come by
    // the thousand and must not walk the tiles.
    std::unordered_map<std::string, DfcAreaWidget*> m_mapTiles;
    DeviceFuncLogical::IDeviceFunctionManager* m_pDeviceFunction;
    DeviceFuncLogical::IAlarmHostFunction* m_pAlarmHost;
    std::map<int, DeviceFuncLogical::SubSystemInfo> m_mapSubSystems;
    int64_t m_llDeviceId;
    QSelfAdaptingLayout* m_pLayout;
};

} // namespace AlarmHostUI
