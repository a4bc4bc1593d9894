/*
 * Keeps one constant table that maps the key of a panel button or host menu entry to the call,
 * operation code, target and refusal rule it stands for. Find returns a pointer into that table,
 * which stays valid for the whole run and is not the caller's to delete. Refuses then applies the
 * row's rule to one zone at a time.
 */
#include "PanelCommand.h"
#include "dialogs/CAlarmEventTackle.h"
#include "link/AlarmHostCodes.h"

namespace AlarmHostUI {

namespace {

using C = PanelCommand;

// Values are matched to the struct's fields by position, so reordering nOperation and nTarget,
// both int, would still compile and swap their meaning.
const PanelCommand s_commands[] = {
    {BTN_ZONE_ARM, C::CALL_SET_STATUS, OP_ARM, TARGET_ZONE, C::REFUSE_NEVER},
    {BTN_ZONE_FORCE_ARM, C::CALL_SET_STATUS, OP_FORCE_ARM, TARGET_ZONE, C::REFUSE_NEVER},
    {BTN_ZONE_DISARM, C::CALL_SET_STATUS, OP_DISARM, TARGET_ZONE, C::REFUSE_NEVER},
    {BTN_CANCEL_ALARM, C::CALL_SET_STATUS, OP_CANCEL_ALARM, TARGET_ZONE, C::REFUSE_NEVER},
    {BTN_NORMAL, C::CALL_SET_STATUS, OP_NORMAL, TARGET_ZONE, C::REFUSE_NEVER},
    {BTN_BYPASS, C::CALL_SET_STATUS, OP_BYPASS, TARGET_ZONE, C::REFUSE_NEVER},
    {BTN_ISOLATE, C::CALL_SET_STATUS, OP_ISOLATE, TARGET_ZONE, C::REFUSE_ZONE_IN_ALARM},
    {BTN_SUBSYSTEM_ARM, C::CALL_SUBSYSTEM_OP, OP_ARM, 0, C::REFUSE_NEVER},
    {BTN_SUBSYSTEM_FORCE_ARM, C::CALL_SUBSYSTEM_OP, OP_FORCE_ARM, 0, C::REFUSE_NEVER},
    {BTN_SUBSYSTEM_DISARM, C::CALL_SUBSYSTEM_OP, OP_DISARM, 0, C::REFUSE_NEVER},
    {BTN_SUBSYSTEM_ACTIVATE, C::CALL_ENABLE, 0, 0, C::REFUSE_NEVER},
    {BTN_SUBSYSTEM_UNACTIVATE, C::CALL_DISABLE, 0, 0, C::REFUSE_NEVER},
    {MENU_HOST_ARM, C::CALL_SET_STATUS, OP_ARM, TARGET_HOST, C::REFUSE_NEVER},
    {MENU_HOST_FORCE_ARM, C::CALL_SET_STATUS, OP_FORCE_ARM, TARGET_HOST, C::REFUSE_NEVER},
    {MENU_HOST_DISARM, C::CALL_SET_STATUS, OP_DISARM, TARGET_HOST, C::REFUSE_NEVER},
    {MENU_HOST_OPEN_ALARM, C::CALL_HOST_ALARM, OP_OPEN_ALARM, TARGET_HOST, C::REFUSE_NEVER},
    {MENU_HOST_CLOSE_ALARM, C::CALL_HOST_ALARM, OP_CLOSE_ALARM, TARGET_HOST, C::REFUSE_NEVER},
    {MENU_HOST_CHECK_STATE, C::CALL_HOST_STATE, 0, TARGET_HOST, C::REFUSE_NEVER}};

} // namespace

bool PanelCommand::Refuses(const std::string& strZoneCode) const
{
    // The alarm register is consulted only for rows that carry this rule: BTN_ISOLATE is refused
    // for a zone in alarm, BTN_BYPASS is not.
    return eRefusal == REFUSE_ZONE_IN_ALARM && CAlarmEventTackle::GetInstance()->IsAlarm(strZoneCode);
}

const PanelCommand* PanelCommand::Find(int nKey, int nFirstKey, int nLastKey)
{
    // Both bounds are inclusive.
    if (nKey < nFirstKey || nKey > nLastKey)
        return nullptr;
    for (const PanelCommand& command : s_commands) {
        if (command.nKey == nKey)
            return &command;
    }
    return nullptr;
}

} // namespace AlarmHostUI
