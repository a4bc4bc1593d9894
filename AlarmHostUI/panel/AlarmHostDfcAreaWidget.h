#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <vector>
#include <string>
#include <QFuture>
#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QPointer>
#include <QVector>
#include <QWidget>
#include "host/DeviceFuncLogical.h"
#include "host/KelvoLogic.h"
#include "link/AlarmHostRecords.h"
#include "link/DeviceEvent.h"
#include "link/IAlarmHostObserver.h"
#include "link/ZoneInfo.h"
#include "tiles/ZoneFinder.h"

namespace Ui { class AlarmHostDfcAreaWidget; }
namespace KelvoComponent { class GroupTreeCtrl; class CCurrentState; }
namespace LmGUI { class LmWaitDialog; }
class CPromtMessage;
class QResizeEvent;
class QTimer;
class QLabel;

namespace AlarmHostUI {

class AlarmHostTreeModel;
class CAlarmHostTreeManage;
class AlarmHostState;
class AlarmNotices;
class DeviceEventQueue;
class ZoneFilterBar;
class ZoneTileGrid;

// State of the last notification the panel handed to the host; registered so that queued
// connections could carry it.
enum Notify_State_e
{
    NOTIFY_STATE_NONE = 0,
    NOTIFY_STATE_SHOWN = 1
};

// The central widget of the alarm-host page: the device tree on the left, the chosen host's
// free zones (Defence pane) over its subsystems (SubSystem pane) on the right, or the area of
// one subsystem in their place. It is the observer it registers with the alarm-host service.
class AlarmHostDfcAreaWidget : public QWidget, public DeviceFuncLogical::IAlarmHostObserver
{
    Q_OBJECT
public:
    // The wait for late subsystem data: one look every 50 ms, for at most 100 s.
    static constexpr int WAIT_POLL_MS = 50;
    static constexpr int64_t WAIT_LIMIT_MS = 100000;

    explicit AlarmHostDfcAreaWidget(QWidget* pParent = nullptr);
    ~AlarmHostDfcAreaWidget() override;

    void Init(KelvoLogic::IDeviceManager* pDeviceManager, void* pAuxiliaryManager,
              DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction);
    // Leaves the service's observers. The page widget calls it before the panel's destruction
    // begins, so that no service thread is inside Notify while the destructor runs.
    void DetachService();

    // Service thread: copies the record into the signal of its kind, nothing else.
    void Notify(const IAlarmHostObserver::Param& param) override;

    void SetOperateEnabled(bool bEnabled);
    // The tree's width, as the client keeps it between runs.
    void SetTreeWidth(int nWidth);
    int TreeWidth() const;
    // The zone pane's height above the subsystems, as the client keeps it between runs.
    void SetZonePaneHeight(int nHeight);
    int ZonePaneHeight() const;
    // Site-wide commands (host arm, force arm, disarm, bell, every output, several subsystems)
    // ask the operator first unless the client's settings switch that off.
    void SetConfirmSiteCommands(bool bConfirm);
    bool ConfirmsSiteCommands() const { return m_bConfirmSiteCommands; }
    int GetHostModelClass(int64_t llDeviceId);
    std::string GetCurHostText();

    void LoadHostZones(int64_t llDeviceId);
    void RequestSubSystems();
    void ShowFreeZones();

    int ShowResultPromt(const IAlarmHostObserver::Param& param);
    // True when the record is a host arm that left zones out, notified as such instead.
    bool NotifyPartHostArm(const IAlarmHostObserver::Param& param);
    void RestoreZoneAlarm(const std::string& strCode, int nOperation);
    void UpdateSubSystemActivation(const IAlarmHostObserver::Param& param);

    // True when the worker's wait is over: the device said so, or the limit has passed.
    static bool IsWaitOver(bool bWaitOver, int64_t llElapsedMs);

    // Read access for the page and its checks.
    Ui::AlarmHostDfcAreaWidget* Form() const { return m_pUi; }
    KelvoComponent::GroupTreeCtrl* TreeCtrl() const { return m_pTreeCtrl; }
    CAlarmHostTreeManage* TreeManage() const { return m_pTreeManage; }
    AlarmHostState* HostStateDialog() const { return m_pHostStateDlg; }
    int64_t CurrentHostId() const { return m_nCurHostId; }
    int CurrentSubSystem() const { return m_nCurSubSystem; }
    int SubSystemFilter() const { return m_nSubSystemFilter; }
    bool IsWaitFlagSet() const { return m_bWaitOver.load(); }
    int64_t WaitingHost() const { return m_llWaitHost; }
    const QVector<ZoneInfo>& Zones() const { return m_vecZones; }
    // The free zones' records as the Defence pane lists them (copies).
    QVector<ZoneInfo> FreeZones() const;
    const std::map<int, DeviceFuncLogical::SubSystemInfo>& SubSystems() const { return m_mapSubSystems; }
    const QMap<int64_t, int>& HostStates() const { return m_mapHostState; }

signals:
    void signalLeftBtnClicked(QModelIndex index);
    void signalRightBtnClicked(QModelIndex index);
    void signalReGetSubSystem();
    void signalTimeOut();
    void signalReviewWidget();
    void signalUpdateSubSystem(IAlarmHostObserver::Param param);
    void singnalChangeSystemName(IAlarmHostObserver::Param param);
    void signalSetHostStatue(IAlarmHostObserver::Param param);
    void signalChangeStatus(IAlarmHostObserver::Param param);
    void signalSetSystemStatus(IAlarmHostObserver::Param param);
    void signalChangeSystemStatus(IAlarmHostObserver::Param param);
    void signalGetHostInfo(IAlarmHostObserver::Param param);
    void signalEnableSubsystem(IAlarmHostObserver::Param param);
    void signalDeleteDevice(IAlarmHostObserver::Param param);
    void signalDeviceOffline(int64_t llDeviceId, bool bOffline);
    void signalDeviceUpdateFinished(int64_t llDeviceId, bool bFinished);
    // The data-ready report with its record, so that only the waited-for host ends a wait.
    void signalWaitDataReady(IAlarmHostObserver::Param param);
    // The operator has dragged the tree to a new width (told once the drag rests).
    void signalTreeWidthChanged(int nWidth);
    // The operator has dragged the handle under the zone pane (told once the drag rests).
    void signalZonePaneHeightChanged(int nHeight);

public slots:
    // "Show this zone", for a host that jumps from an alarm to its zone once the zone's host or
    // subsystem is chosen in the tree: the zone's tile is scrolled on screen and focused. False
    // when the view on show does not list the zone.
    bool ShowZone(qlonglong llHost, int nZone);
    void OnTreeClicked(QModelIndex iIndex, int iMouseButton);
    void OnClickSytemItem(QModelIndex index);
    void OnItemIndexChanged(int nIndex);
    void OnMouseClickSystem(bool bActivated);
    void OnLeftBtnClicked(QModelIndex index);
    void OnReGetSubSystem();
    void OnWaitTimeOut();
    void OnWaitDataReady(IAlarmHostObserver::Param param);
    void OnReviewWidget();
    void OnSetHostStatue(IAlarmHostObserver::Param param);
    void OnChangeStatus(IAlarmHostObserver::Param param);
    void OnChangeSubSystemStatus(IAlarmHostObserver::Param param);
    void OnDeleteDevice(IAlarmHostObserver::Param param);
    void OnUpdateSubSystem(IAlarmHostObserver::Param param);
    void OnChangeSystemName(IAlarmHostObserver::Param param);
    void OnEnableSubsystem(IAlarmHostObserver::Param param);
    void OnSetSubSystemStatus(IAlarmHostObserver::Param param);
    void OnGetHostInfo(IAlarmHostObserver::Param param);
    void OnBtnSystemClicked(int nId);
    void OnRightBtnClicked(QModelIndex index);
    void OnBtnDefenceClicked(int nId);
    void OnHideDefenceWidget();
    void OnHideSubSystemsWidget();
    void OnTreeSplitterMoved(int nPos, int nIndex);
    void OnTreeWidthSettled();
    void OnZoneSplitterMoved(int nPos, int nIndex);
    void OnZonePaneHeightSettled();
    void OnCountZones();
    // The filter row changed: the zone lists on show follow it.
    void OnZoneFilterChanged();
    // Return in the search: the first zone found takes the focus.
    void OnZoneSearchEntered();

    // Device events queued by Notify and not applied yet (a storm's last ones wait at most
    // a pause). GUI thread.
    size_t PendingEventCount();

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void DescribeFoldButtons();
    // Button ids and icons of both button groups, and their clicks.
    void SetUpCommandButtons();
    // The device records' signals to the slots that handle them on the GUI thread.
    void ConnectRecordSignals();
    void ReloadHostRecords(int64_t llHost);
    // The zone lists' rows refer to m_vecZones' records: they go before those change.
    void ReleaseZoneRows();
    // No records, no rows, no finder.
    void ClearZoneRecords();
    bool IsFreeZone(const DeviceEvent& zone) const;
    void ShowHostPanes();
    bool IsSubSystemAreaOnShow() const;
    // A zone's tile in the view on show, or in the view that holds the zone.
    void SetZoneStateOnShow(const DeviceEvent& zone, int nState);
    void SetZoneStateWhereHeld(const DeviceEvent& zone, int nState, bool bRestore);
    void SetAreaZoneState(const DeviceEvent& zone, int nState, bool bRestore);
    // The panel gathers what the zone's row shows the state by and writes the alarm register;
    // the row's tile is only given the outcome.
    void ShowZoneState(ZoneTileGrid* pGrid, const DeviceEvent& zone, int nState, bool bRestore);
    // The zone lists the pane shows now: the free zones, or the chosen subsystem's area.
    QList<ZoneTileGrid*> GridsOnShow() const;
    // The filter row's choice to every zone list of the pane; the search is the host's and
    // goes when another host is opened.
    void ApplyZoneFilter();
    void RestoreZoneAlarm(const DeviceEvent& zone, int nOperation);
    // The subsystem list and the subsystem area from the held records.
    void ShowSubSystemList(const std::string& strHost, int nFilter);
    void ShowSubSystemArea(const std::string& strHost);
    // GetSubSystems into the held records for the host on show, into a scratch map for another.
    int ReadSubSystems(const std::string& strHost, bool bCurrentHost);
    void ArrangePanes();
    // The zone pane's kept height (two thirds of the column while none is kept) to the handle.
    void ApplyZonePaneHeight();
    bool ConfirmCommand(const QString& strCommand, const QString& strTarget);
    QString HostShownName(int64_t llDeviceId);
    // The host menu's entry texts, by key; the confirmation names the command by the same text.
    QString HostMenuText(int nKey);
    void AddNotification(const QString& strText);
    QString SubSystemName(const std::string& strHost, int nSubSystem);
    // One line for a zone that has just gone into alarm: host, subsystem (when it has one), zone.
    void NotifyZoneAlarm(const DeviceEvent& zone);
    bool IsCurrentHost(const std::string& strCode) const;
    bool LoadHostForSubSystem(int64_t llHost);
    // The host node's menu; the key of the chosen entry (HostMenu's for none or a gone panel).
    int RunHostMenu(int64_t llId);
    void ShowHostState(int64_t llId);
    void EnableForceArm(int64_t llDeviceId);

    Ui::AlarmHostDfcAreaWidget* m_pUi;
    AlarmHostTreeModel* m_pTreeModel;
    KelvoComponent::GroupTreeCtrl* m_pTreeCtrl;
    KelvoLogic::IDeviceManager* m_pDeviceManager;
    DeviceFuncLogical::IDeviceFunctionManager* m_pDeviceFunction;
    DeviceFuncLogical::IAlarmHostFunction* m_pAlarmHost;
    // The host's zone records, once: the Defence pane's and the subsystem area's rows refer
    // to them. The finder is made of them whenever they change.
    QVector<ZoneInfo> m_vecZones;
    ZoneFinder m_zoneFinder;
    std::map<int, DeviceFuncLogical::SubSystemInfo> m_mapSubSystems;
    QMap<int64_t, int> m_mapHostState;
    int64_t m_nCurHostId;
    int m_nCurSubSystem;
    std::atomic<bool> m_bWaitOver;
    int m_nSubSystemFilter;
    AlarmHostState* m_pHostStateDlg;
    CAlarmHostTreeManage* m_pTreeManage;
    CPromtMessage* m_pPromtMessage;
    KelvoComponent::CCurrentState* m_pCurrentState;

    // The host whose information the status dialog shows.
    int64_t m_llHostStateHost;
    // The waits started, so that destruction can end them and outlive no worker.
    QList<QFuture<void>> m_listWaits;
    QPointer<LmGUI::LmWaitDialog> m_pWaitDialog;
    std::atomic<bool> m_bClosing;
    // The names of hosts and zones for the result prompts and the alarm notices.
    AlarmNotices* m_pNotices;
    // The host whose late subsystem data the running wait is for; 0 while no wait runs.
    int64_t m_llWaitHost;
    QTimer* m_pTreeWidthTimer;
    QTimer* m_pZonePaneTimer = nullptr;
    int m_nZonePaneHeight = 0;
    // "54 zones, 3 in alarm" in the filter row, for the view on show.
    QLabel* m_pZoneCount = nullptr;
    QTimer* m_pZoneCountTimer = nullptr;
    ZoneFilterBar* m_pZoneFilter = nullptr;
    int64_t m_llSearchHost = 0;   // the host the search was typed for
    bool m_bConfirmSiteCommands;
    QLabel* m_pNoHostHint;

    // Device events on their way from the service's threads; applied by DispatchEvent.
    void DispatchEvent(const IAlarmHostObserver::Param& param);
    DeviceEventQueue* m_pEvents;
};

} // namespace AlarmHostUI

Q_DECLARE_METATYPE(AlarmHostUI::Notify_State_e)
