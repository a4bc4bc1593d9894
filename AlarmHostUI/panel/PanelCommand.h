#pragma once
#include <cstddef>
#include <string>

namespace AlarmHostUI {

// What a command button of the panel or an entry of the host menu sends, to what, and when it is
// refused: one row a key, so that a new command is a new row.
struct PanelCommand
{
    enum Call_e
    {
        CALL_SET_STATUS,        // SetStatus on each ticked zone, or on the host
        CALL_HOST_ALARM,        // SetStatus on the host's alarm code (the bell)
        CALL_SUBSYSTEM_OP,      // SubSystemOp on each ticked subsystem
        CALL_ENABLE,            // EnableSubSystem(true) on each ticked subsystem
        CALL_DISABLE,           // EnableSubSystem(false) on each ticked subsystem
        CALL_HOST_STATE         // the host's status dialog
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

    int nKey;                   // ButtonId_e or HostMenuKey_e
    Call_e eCall;
    int nOperation;             // Operation_e
    int nTarget;                // Target_e
    Refusal_e eRefusal;
    Confirm_e eConfirm;

    // True when the operator is asked before the command goes to that many targets.
    bool NeedsConfirmation(size_t nTargets) const;

    // True when the command may not go to this zone now.
    bool Refuses(const std::string& strZoneCode) const;

    // The command of a key within nFirstKey..nLastKey, null for any other key.
    static const PanelCommand* Find(int nKey, int nFirstKey, int nLastKey);
};

} // namespace AlarmHostUI
