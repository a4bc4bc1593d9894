#pragma once
#include <functional>
#include <string>
#include <QString>
#include "host/DeviceFuncLogical.h"
#include "link/AlarmHostRecords.h"
#include "link/IAlarmHostObserver.h"
#include "tiles/TileWidget.h"

namespace Ui { class SubSystemWidget; }

namespace KelvoLogic {
class IDeviceManager;
}

namespace AlarmHostUI {

// The tile of one subsystem: an icon that follows the subsystem's state and its name.
class SubSystemWidget : public TileWidget, public DeviceFuncLogical::IAlarmHostObserver
{
    Q_OBJECT
public:
    explicit SubSystemWidget(QWidget* parent = nullptr);
    ~SubSystemWidget() override;

    void SetService(DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction);
    void SetDeviceManager(KelvoLogic::IDeviceManager* pDeviceManager) { m_pDeviceManager = pDeviceManager; }
    // Ready for another subsystem (SetInfo next), as a tile just made is: unticked, no rename
    // waiting for its answer.
    void Reuse();
    void SetInfo(const std::string& strHostText, const DeviceFuncLogical::SubSystemInfo& info);
    void SetActivated(bool bActivated);
    void RefreshState(bool bActivated);
    void SetState(int nState);
    void SetChecked(bool bChecked);
    bool IsChecked() const;
    std::string GetHostText() const;
    int GetSubSystemId() const;
    void ApplyNewName(bool bFailed);
    // Leaves the service's observers. Whoever destroys a tile calls it first, so that no
    // service thread is inside Notify while the tile's destructor has begun.
    void DetachService();

    // The icon slot shown last (for tests).
    int ShownIcon() const { return m_nShownIcon; }

    // What a menu opened now would be for.
    MenuTarget CurrentTarget() const;
    // The list that shows the tile tells whether a menu's subsystem is still shown there; a
    // tile without one asks whether it still shows the subsystem itself.
    void SetHolder(std::function<bool(const MenuTarget&)> fnHolds) { m_fnHolds = std::move(fnHolds); }

    // Called by the service on any thread: copies the record into a signal.
    void Notify(const IAlarmHostObserver::Param& param) override;

signals:
    void signalRightClicked();
    void signalSystemLeftClicked(bool bActivated);
    void signalCheakSubsystemNum(IAlarmHostObserver::Param param);

public slots:
    void OnRightClicked();
    void OnEditFinishied(QString strName);
    void OnCheakSubsystemNum(IAlarmHostObserver::Param param);

protected:
    // Tool tip and accessible texts from the name, the icon and the tick.
    void Describe() override;
    void Toggled() override;
    void MenuAsked() override;

private:
    void ShowIcon(int nIcon);
    bool StillHolds(const MenuTarget& target) const;

    Ui::SubSystemWidget* ui;
    std::string m_strHostText;
    int m_nSubSystemId;
    DeviceFuncLogical::IDeviceFunctionManager* m_pDeviceFunction;
    DeviceFuncLogical::IAlarmHostFunction* m_pAlarmHost;
    KelvoLogic::IDeviceManager* m_pDeviceManager = nullptr;
    bool m_bActivated;
    QString m_strNewName;
    MenuTarget m_renamed;   // what m_strNewName was asked for
    std::function<bool(const MenuTarget&)> m_fnHolds;
    bool m_bHasZones;
    std::string m_strFirstZone;
    int m_nShownIcon;
    QString m_strName;
};

} // namespace AlarmHostUI
