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
class ZoneTileGrid;

// The scrollable area holding the zone tiles of the chosen host.
class DfcAreaListWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DfcAreaListWidget(QWidget* parent = nullptr);
    ~DfcAreaListWidget() override;

    void SetService(DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction);
    // The rows refer to the records, which must stay where they are, unchanged, until the
    // list is given other zones, released or cleared.
    void SetZones(QVector<ZoneInfo>& vecZones);
    void SetZones(const std::vector<const ZoneInfo*>& vecZones);
    // The rows go before their records change; the tiles wait for the zones set next.
    void ReleaseZones();
    void Clear();
    void SetZoneState(std::string strCode, int nState, bool bRefresh);
    void GetCheckedZones(std::vector<std::string>& vecOut);
    // The host refused a move: its tiles here are free zones still, as they were.
    void KeepRefusedMoves(const std::string& strHostText);
    // The host answered a move into the subsystem: its zones are no longer on their way.
    void MoveAnswered(const std::string& strHostText, int nSubSystemId);

    // The tiles of the zones that have one now: only the zones in reach of the screen have
    // tiles.
    QList<DfcAreaWidget*> Tiles() const;
    // Every zone of the list, with or without a tile.
    ZoneTileGrid* Grid() const { return m_pGrid; }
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
    // nSubSystemId -1: the first subsystem of that name.
    void MoveToSubSystem(int nSubSystemId, const QString& strName);
    void MoveCheckedZones(const std::string& strHost, const DeviceFuncLogical::SubSystemInfo* pTarget);

    Ui::DfcAreaListWidget* ui;
    // The zones as rows, tiles only for those on screen; its index finds a zone's row by code.
    ZoneTileGrid* m_pGrid;
    DeviceFuncLogical::IDeviceFunctionManager* m_pDeviceFunction;
    DeviceFuncLogical::IAlarmHostFunction* m_pAlarmHost;
    std::map<int, DeviceFuncLogical::SubSystemInfo> m_mapSubSystems;
    int64_t m_llDeviceId;
    // Zones sent into a subsystem (code, subsystem's number) whose answer has not come: they
    // are not sent again, and a later write into the same subsystem keeps them.
    std::map<std::string, int> m_mapMovesInFlight;
    bool IsShownHost(const std::string& strHostText) const;
    QSelfAdaptingLayout* m_pLayout;
};

} // namespace AlarmHostUI
