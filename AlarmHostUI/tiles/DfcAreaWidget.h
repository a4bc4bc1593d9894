#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <QString>
#include "host/DeviceFuncLogical.h"
#include "link/AlarmHostRecords.h"
#include "link/DeviceEvent.h"
#include "link/IAlarmHostObserver.h"
#include "link/ZoneInfo.h"
#include "tiles/TileWidget.h"

namespace Ui { class DfcAreaWidget; }

namespace AlarmHostUI {

class ZoneTileGrid;
struct ZoneStateFacts;

// The tile of one zone: an icon that follows the zone's state and the zone's name.
class DfcAreaWidget : public TileWidget, public DeviceFuncLogical::IAlarmHostObserver
{
    Q_OBJECT
public:
    explicit DfcAreaWidget(QWidget* parent = nullptr);
    ~DfcAreaWidget() override;

    void SetService(DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction);
    void SetInfo(const ZoneInfo& info);
    void SetInSubSystem(bool bInSubSystem);
    void UpdateIcon(std::string strCode);
    void SetState(int nState, bool bRefresh);
    void SetChecked(bool bChecked);
    bool IsChecked() const;
    std::string GetCode() const;
    // A tile without a zone record (a subsystem lists a zone the registry does not know) has
    // no code: it cannot be ticked and sends nothing.
    bool HasZone() const { return !m_strCode.empty(); }

    bool IsInSubSystem() const { return m_bInSubSystem; }
    // Back to the tile of no zone record: name "TextLabel", no code. Lists reuse their tiles.
    void ClearInfo();
    // Shows what a row worked out while no tile showed its zone: the icon slot and the last
    // state given (-1 none), which the words need for what the alarm icon hides.
    void ShowStateIcon(int nIcon, int nZoneState);
    int ZoneState() const { return m_nZoneState; }

    // Shows a state by what was gathered for it; asks the service nothing.
    void ShowState(const ZoneStateFacts& facts);
    // The icon a zone shows after a state arrives, given the icon it shows now, with the service
    // asked here; the same rules for a tile and for a listed zone that has no tile at the
    // moment. May add the zone to the alarm register, as SetState does.
    static int NextIcon(DeviceFuncLogical::IAlarmHostFunction* pAlarmHost, const DeviceEvent& zone, int nState,
                        bool bRefresh, int nShown);
    // The icon a zone shows when its tile is made: the alarm register first, then the device's
    // state for strCode, applied as the state of the zone's own code.
    static int FirstIcon(DeviceFuncLogical::IAlarmHostFunction* pAlarmHost, const std::string& strCode,
                         const DeviceEvent& ownZone, int nShown);

    // The icon slot shown last (for tests).
    int ShownIcon() const { return m_nShownIcon; }
    // The entry chosen in the last context menu, -1 when none.
    int LastAction() const { return m_nAction; }

    // The list whose rows the tile shows: it tells whether a menu's zone is still listed.
    void SetGrid(ZoneTileGrid* pGrid) { m_pGrid = pGrid; }
    // What a menu opened now would be for.
    MenuTarget CurrentTarget() const;

    // Zone tiles get their states from the lists, never from the service.
    void Notify(const IAlarmHostObserver::Param& param) override;

signals:
    void emitRightClicked();
    void emitLeftClicked();
    void signalMoveToSystem(QString strName);
    // The same move by the subsystem's number (names need not be unique) and the name shown.
    void signalMoveToSubSystem(int nSubSystemId, QString strName);
    void signalRemoveSystem();

public slots:
    void OnRightClicked();

protected:
    bool Acts() const override { return HasZone(); }
    // Tool tip and accessible texts from the name, the icon and the tick.
    void Describe() override;
    void Toggled() override;
    void MenuAsked() override;

private:
    void ShowIcon(int nIcon);
    // The zone is still listed where the menu was opened, as it was.
    bool StillHolds(const MenuTarget& target) const;
    // The tile's own zone as a record; no zone (an empty code) without a zone record.
    DeviceEvent OwnZone() const;

    Ui::DfcAreaWidget* ui;
    ZoneTileGrid* m_pGrid = nullptr;
    bool m_bInSubSystem;
    int64_t m_nDeviceId;
    int m_nZoneNo;
    int m_nAction;
    DeviceFuncLogical::IDeviceFunctionManager* m_pDeviceFunction;
    DeviceFuncLogical::IAlarmHostFunction* m_pAlarmHost;
    std::string m_strCode;
    std::map<int, DeviceFuncLogical::SubSystemInfo> m_mapSubSystems;
    int m_nShownIcon;
    QString m_strName;
    // The last state the tile was given, -1 when none: it tells what the alarm icon hides.
    int m_nZoneState;
};

} // namespace AlarmHostUI
