#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <QCoreApplication>
#include <QString>
#include "host/DeviceFuncLogical.h"

namespace AlarmHostUI {

// Entries of the zone tile's menu: ZONE_MENU_BASE plus the entry's number in that menu (the
// number DfcAreaWidget::LastAction tells).
enum ZoneMenuKey_e
{
    ZONE_MENU_BASE = 20,
    MENU_ZONE_ARM = 21,
    MENU_ZONE_DISARM = 23,
    MENU_ZONE_BYPASS = 24,
    MENU_ZONE_NORMAL = 25,
    MENU_ZONE_ISOLATE = 26,
    MENU_ZONE_CANCEL_ALARM = 27,
    MENU_ZONE_REMOVE_SYSTEM = 29
};

// Entries of the subsystem tile's menu.
enum SubSystemMenuKey_e
{
    MENU_SUBSYSTEM_ARM = 30,
    MENU_SUBSYSTEM_DISARM = 31,
    MENU_SUBSYSTEM_RENAME = 32
};

// The output control: one alarm output switched off or on, or all of them.
enum AlarmOutKey_e
{
    ALARM_OUT_OFF = 40,
    ALARM_OUT_ON = 41,
    ALARM_OUT_ALL_OFF = 42,
    ALARM_OUT_ALL_ON = 43
};

// What a command button, an entry of the host, zone or subsystem menu, or the output control
// sends, to what, and when it is refused: one row a key, so that a new command is a new row.
struct PanelCommand
{
    Q_DECLARE_TR_FUNCTIONS(AlarmHostUI::PanelCommand)
public:
    enum Call_e
    {
        CALL_SET_STATUS,        // SetStatus on each ticked zone, or on the host
        CALL_HOST_ALARM,        // SetStatus on the host's alarm code (the bell)
        CALL_SUBSYSTEM_OP,      // SubSystemOp on each ticked subsystem
        CALL_ENABLE,            // EnableSubSystem(true) on each ticked subsystem
        CALL_DISABLE,           // EnableSubSystem(false) on each ticked subsystem
        CALL_HOST_STATE,        // the host's status dialog
        CALL_REMOVE_ZONES,      // SetSubSystemInfo without the ticked zones
        CALL_RENAME,            // the rename dialog, then RenameSubSystem
        CALL_ALARM_OUT          // SetAlarmOutInfo of one output, nOperation its new state
    };
    enum Confirm_e
    {
        CONFIRM_NEVER,
        CONFIRM_ALWAYS,         // reaches the whole site
        CONFIRM_SEVERAL         // asked when it goes to more than one target
    };
    enum Refusal_e
    {
        REFUSE_NEVER,
        REFUSE_ZONE_IN_ALARM    // a zone held in the alarm register
    };

    int nKey;                   // ButtonId_e, HostMenuKey_e, ZoneMenuKey_e, SubSystemMenuKey_e, AlarmOutKey_e
    Call_e eCall;
    int nOperation;             // Operation_e, or an output's state
    int nTarget;                // Target_e
    Refusal_e eRefusal;
    Confirm_e eConfirm;

    // True when the operator is asked before the command goes to that many targets.
    bool NeedsConfirmation(size_t nTargets) const;

    // True when the command may not go to this zone now.
    bool Refuses(const std::string& strZoneCode) const;
    // The same, and when it is refused the operator is told why in a notification.
    bool RefusesAndTells(const std::string& strZoneCode) const;

    // SetStatus of a zone command on the zone's code; false when nothing was sent (no service,
    // not a zone command, or refused and told).
    bool SendToZone(DeviceFuncLogical::IAlarmHostFunction* pAlarmHost, const std::string& strZoneCode) const;
    // A host command (SetStatus on the host text, the bell on its alarm code).
    bool SendToHost(DeviceFuncLogical::IAlarmHostFunction* pAlarmHost, int64_t llHostId) const;
    // A subsystem command: SubSystemOp, or the activation.
    bool SendToSubSystem(DeviceFuncLogical::IAlarmHostFunction* pAlarmHost, const std::string& strHost,
                         int nSubSystem) const;

    // The command of a key within nFirstKey..nLastKey, null for any other key.
    static const PanelCommand* Find(int nKey, int nFirstKey, int nLastKey);
    // The command of a key, null for none.
    static const PanelCommand* Find(int nKey);
};

} // namespace AlarmHostUI
