/*
 * Maps key numbers to rows of a constant table and carries out what a row says. A caller gets a
 * row from Find, can ask NeedsConfirmation with its number of targets, and passes the service to
 * the SendTo method that fits. Each SendTo method checks the row's call before it uses the service
 * and returns false when it sent nothing. None of them looks at the confirmation rule, so the
 * question has to be asked before sending.
 */
#include "panel/PanelCommand.h"
#include "alarms/CAlarmEventTackle.h"
#include "LmGUI/LmMessageNotify.h"
#include "link/AlarmHostCodes.h"
#include "link/ResourceCode.h"

namespace AlarmHostUI {

namespace {

using C = PanelCommand;

// The columns are key, call, operation, target, refusal and confirmation. Keys must be unique,
// since Find stops at the first match. One operation can follow different rules by key: BTN_BYPASS
// asks when there are several zones, MENU_ZONE_BYPASS does not ask. In the CALL_ALARM_OUT rows the
// operation column holds the output's new state, 0 or 1.
const PanelCommand s_commands[] = {
    {BTN_ZONE_ARM, C::CALL_SET_STATUS, OP_ARM, TARGET_ZONE, C::REFUSE_NEVER, C::CONFIRM_NEVER},
    {BTN_ZONE_FORCE_ARM, C::CALL_SET_STATUS, OP_FORCE_ARM, TARGET_ZONE, C::REFUSE_NEVER, C::CONFIRM_NEVER},
    {BTN_ZONE_DISARM, C::CALL_SET_STATUS, OP_DISARM, TARGET_ZONE, C::REFUSE_NEVER, C::CONFIRM_NEVER},
    {BTN_CANCEL_ALARM, C::CALL_SET_STATUS, OP_CANCEL_ALARM, TARGET_ZONE, C::REFUSE_NEVER, C::CONFIRM_SEVERAL},
    {BTN_NORMAL, C::CALL_SET_STATUS, OP_NORMAL, TARGET_ZONE, C::REFUSE_NEVER, C::CONFIRM_SEVERAL},
    {BTN_BYPASS, C::CALL_SET_STATUS, OP_BYPASS, TARGET_ZONE, C::REFUSE_NEVER, C::CONFIRM_SEVERAL},
    {BTN_ISOLATE, C::CALL_SET_STATUS, OP_ISOLATE, TARGET_ZONE, C::REFUSE_ZONE_IN_ALARM, C::CONFIRM_SEVERAL},
    {BTN_SUBSYSTEM_ARM, C::CALL_SUBSYSTEM_OP, OP_ARM, 0, C::REFUSE_NEVER, C::CONFIRM_SEVERAL},
    {BTN_SUBSYSTEM_FORCE_ARM, C::CALL_SUBSYSTEM_OP, OP_FORCE_ARM, 0, C::REFUSE_NEVER, C::CONFIRM_SEVERAL},
    {BTN_SUBSYSTEM_DISARM, C::CALL_SUBSYSTEM_OP, OP_DISARM, 0, C::REFUSE_NEVER, C::CONFIRM_SEVERAL},
    {BTN_SUBSYSTEM_ACTIVATE, C::CALL_ENABLE, 0, 0, C::REFUSE_NEVER, C::CONFIRM_SEVERAL},
    {BTN_SUBSYSTEM_UNACTIVATE, C::CALL_DISABLE, 0, 0, C::REFUSE_NEVER, C::CONFIRM_SEVERAL},
    {MENU_HOST_ARM, C::CALL_SET_STATUS, OP_ARM, TARGET_HOST, C::REFUSE_NEVER, C::CONFIRM_ALWAYS},
    {MENU_HOST_FORCE_ARM, C::CALL_SET_STATUS, OP_FORCE_ARM, TARGET_HOST, C::REFUSE_NEVER, C::CONFIRM_ALWAYS},
    {MENU_HOST_DISARM, C::CALL_SET_STATUS, OP_DISARM, TARGET_HOST, C::REFUSE_NEVER, C::CONFIRM_ALWAYS},
    {MENU_HOST_OPEN_ALARM, C::CALL_HOST_ALARM, OP_OPEN_ALARM, TARGET_HOST, C::REFUSE_NEVER, C::CONFIRM_ALWAYS},
    {MENU_HOST_CLOSE_ALARM, C::CALL_HOST_ALARM, OP_CLOSE_ALARM, TARGET_HOST, C::REFUSE_NEVER, C::CONFIRM_NEVER},
    {MENU_HOST_CHECK_STATE, C::CALL_HOST_STATE, 0, TARGET_HOST, C::REFUSE_NEVER, C::CONFIRM_NEVER},
    {MENU_ZONE_ARM, C::CALL_SET_STATUS, OP_ARM, TARGET_ZONE, C::REFUSE_NEVER, C::CONFIRM_NEVER},
    {MENU_ZONE_DISARM, C::CALL_SET_STATUS, OP_DISARM, TARGET_ZONE, C::REFUSE_NEVER, C::CONFIRM_NEVER},
    {MENU_ZONE_BYPASS, C::CALL_SET_STATUS, OP_BYPASS, TARGET_ZONE, C::REFUSE_NEVER, C::CONFIRM_NEVER},
    {MENU_ZONE_NORMAL, C::CALL_SET_STATUS, OP_NORMAL, TARGET_ZONE, C::REFUSE_NEVER, C::CONFIRM_NEVER},
    {MENU_ZONE_ISOLATE, C::CALL_SET_STATUS, OP_ISOLATE, TARGET_ZONE, C::REFUSE_ZONE_IN_ALARM, C::CONFIRM_NEVER},
    {MENU_ZONE_CANCEL_ALARM, C::CALL_SET_STATUS, OP_CANCEL_ALARM, TARGET_ZONE, C::REFUSE_NEVER, C::CONFIRM_NEVER},
    {MENU_ZONE_REMOVE_SYSTEM, C::CALL_REMOVE_ZONES, 0, 0, C::REFUSE_NEVER, C::CONFIRM_NEVER},
    {MENU_SUBSYSTEM_ARM, C::CALL_SUBSYSTEM_OP, OP_ARM, 0, C::REFUSE_NEVER, C::CONFIRM_NEVER},
    {MENU_SUBSYSTEM_DISARM, C::CALL_SUBSYSTEM_OP, OP_DISARM, 0, C::REFUSE_NEVER, C::CONFIRM_NEVER},
    {MENU_SUBSYSTEM_RENAME, C::CALL_RENAME, 0, 0, C::REFUSE_NEVER, C::CONFIRM_NEVER},
    {ALARM_OUT_OFF, C::CALL_ALARM_OUT, 0, 0, C::REFUSE_NEVER, C::CONFIRM_NEVER},
    {ALARM_OUT_ON, C::CALL_ALARM_OUT, 1, 0, C::REFUSE_NEVER, C::CONFIRM_NEVER},
    {ALARM_OUT_ALL_OFF, C::CALL_ALARM_OUT, 0, 0, C::REFUSE_NEVER, C::CONFIRM_ALWAYS},
    {ALARM_OUT_ALL_ON, C::CALL_ALARM_OUT, 1, 0, C::REFUSE_NEVER, C::CONFIRM_ALWAYS}};

} // namespace

bool PanelCommand::Refuses(const std::string& strZoneCode) const
{
    // The register is consulted only for rows that carry this rule, and anew at each call, so the
    // answer holds for the moment only.
    return eRefusal == REFUSE_ZONE_IN_ALARM && CAlarmEventTackle::GetInstance()->IsAlarm(strZoneCode);
}

bool PanelCommand::RefusesAndTells(const std::string& strZoneCode) const
{
    if (!Refuses(strZoneCode))
        return false;
    LmSingleton<LmMessageNotify>::Instance()->AddTextNotification(
        tr("Isolation is not allowed under the alarm state."));
    return true;
}

bool PanelCommand::NeedsConfirmation(size_t nTargets) const
{
    // For CONFIRM_SEVERAL one target gives false and two give true; CONFIRM_ALWAYS gives true
    // whatever the count.
    return eConfirm == CONFIRM_ALWAYS || (eConfirm == CONFIRM_SEVERAL && nTargets > 1);
}

bool PanelCommand::SendToZone(DeviceFuncLogical::IAlarmHostFunction* pAlarmHost, const std::string& strZoneCode) const
{
    // RefusesAndTells stands last because it shows a notification: without a service, or for a row
    // that is not a zone command, the method returns before the operator is told anything.
    if (!pAlarmHost || eCall != CALL_SET_STATUS || nTarget != TARGET_ZONE || RefusesAndTells(strZoneCode))
        return false;
    pAlarmHost->SetStatus(strZoneCode, nTarget, nOperation, 0, 0);
    // True says that the call was made, not that the device has carried it out.
    return true;
}

bool PanelCommand::SendToHost(DeviceFuncLogical::IAlarmHostFunction* pAlarmHost, int64_t llHostId) const
{
    // The target alone is not enough: MENU_HOST_CHECK_STATE has TARGET_HOST too, and without the
    // check of the call it would go out as a SetStatus with operation 0.
    if (!pAlarmHost || nTarget != TARGET_HOST || (eCall != CALL_SET_STATUS && eCall != CALL_HOST_ALARM))
        return false;
    // Both calls end in SetStatus with the same target; what differs is the code, the host's alarm
    // code for the bell and the host text for arming and disarming.
    pAlarmHost->SetStatus(eCall == CALL_HOST_ALARM ? ResourceCode::HostAlarmCode(llHostId)
                                                   : ResourceCode::HostText(llHostId),
                          nTarget, nOperation, 0, 0);
    return true;
}

bool PanelCommand::SendToSubSystem(DeviceFuncLogical::IAlarmHostFunction* pAlarmHost, const std::string& strHost,
                                   int nSubSystem) const
{
    if (!pAlarmHost)
        return false;
    // The call alone decides here; the row's target and refusal rule are not read. Activation and
    // deactivation share one service method, told apart by its last argument.
    if (eCall == CALL_SUBSYSTEM_OP)
        pAlarmHost->SubSystemOp(strHost, nSubSystem, nOperation);
    else if (eCall == CALL_ENABLE || eCall == CALL_DISABLE)
        pAlarmHost->EnableSubSystem(strHost, nSubSystem, eCall == CALL_ENABLE);
    else
        return false;
    return true;
}

const PanelCommand* PanelCommand::Find(int nKey, int nFirstKey, int nLastKey)
{
    // Both ends belong to the range. It keeps one menu from picking up another's command: key 31
    // with the range 21 to 29 gives null, although the table has a row for it.
    if (nKey < nFirstKey || nKey > nLastKey)
        return nullptr;
    return Find(nKey);
}

const PanelCommand* PanelCommand::Find(int nKey)
{
    // The result points into the constant table, so it stays valid while the program runs and is
    // not the caller's to delete.
    for (const PanelCommand& command : s_commands) {
        if (command.nKey == nKey)
            return &command;
    }
    return nullptr;
}

} // namespace AlarmHostUI
