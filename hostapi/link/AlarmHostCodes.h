#pragma once
// The alarm host's vocabulary: what the page sends, what the device reports, and how the page
// marks its buttons and tree nodes. A new code or state goes here and to its use sites only.
#include <cstdint>
#include <QtGlobal>

namespace DeviceFuncLogical {

// Kinds of the alarm-host service's event records (IAlarmHostObserver::Param::nKind). Kinds 1
// and 9 have no name: no one of the page handles them.
enum AlarmHostEvent_e
{
    EVT_SET_HOST_STATUS = 0,
    EVT_CHANGE_STATUS = 2,
    EVT_TIME_OUT = 3,
    EVT_UPDATE_SUBSYSTEM = 4,
    EVT_CHANGE_SYSTEM_NAME = 5,
    EVT_ENABLE_SUBSYSTEM = 6,
    EVT_SET_SYSTEM_STATUS = 7,
    EVT_GET_HOST_INFO = 8,
    EVT_CHANGE_SYSTEM_STATUS = 10,
    EVT_DELETE_DEVICE = 11
};

} // namespace DeviceFuncLogical

namespace AlarmHostUI {

// Event kinds that the service may send and the panel never handles.
enum UnhandledEventKind_e
{
    EVT_UNNAMED_1 = 1,
    EVT_UNNAMED_9 = 9,
    EVT_FIRST_UNKNOWN = DeviceFuncLogical::EVT_DELETE_DEVICE + 1
};

// Whether the panel has anything to do with an event of this kind.
inline bool IsPanelEventKind(uint32_t nKind)
{
    return nKind < EVT_FIRST_UNKNOWN && nKind != EVT_UNNAMED_1 && nKind != EVT_UNNAMED_9;
}

// Operations of SetStatus (hosts and zones) and SubSystemOp (subsystems).
enum Operation_e
{
    OP_ARM = 1,
    OP_DISARM = 2,
    OP_BYPASS = 3,
    OP_CANCEL_KEYBOARD_LIGHT = 4,
    OP_ALARM_MODE = 5,
    OP_CANCEL_ALARM = 6,
    OP_NORMAL = 7,
    OP_ISOLATE = 8,
    OP_FORCE_ARM = 9,
    OP_OPEN_ALARM = 10,
    OP_CLOSE_ALARM = 11
};

// What a SetStatus code names.
enum Target_e
{
    TARGET_HOST = 1,
    TARGET_ZONE = 2
};

// State bits that the device reports for hosts, subsystems and zones.
enum StateFlag_e
{
    STATE_NONE = -1,
    STATE_ARM = 0x001,
    STATE_DISARM = 0x002,
    STATE_BYPASS = 0x004,
    STATE_ALARM = 0x008,
    STATE_NORMAL = 0x010,
    STATE_ISOLATE = 0x020,
    STATE_SUBSYSTEM_ARM = 0x040,
    STATE_SUBSYSTEM_DISARM = 0x080,
    STATE_SUBSYSTEM_PART_ARM = 0x100
};

// The whole zone states a tile tells apart: a condition together with the zone's arming.
enum ZoneState_e
{
    ZONE_BYPASS_ARMED = STATE_BYPASS | STATE_ARM,
    ZONE_BYPASS_DISARMED = STATE_BYPASS | STATE_DISARM,
    ZONE_NORMAL_ARMED = STATE_NORMAL | STATE_ARM,
    ZONE_NORMAL_DISARMED = STATE_NORMAL | STATE_DISARM,
    ZONE_ISOLATED_ARMED = STATE_ISOLATE | STATE_ARM,
    ZONE_ISOLATED_DISARMED = STATE_ISOLATE | STATE_DISARM
};

// The words that tell a state to the operator (the tool tips and accessible descriptions of
// tiles and tree nodes), one for each state the pictures tell apart.
enum StateWord_e
{
    WORD_NORMAL,
    WORD_ARMED,
    WORD_DISARMED,
    WORD_PART_ARMED,
    WORD_BYPASSED,
    WORD_ISOLATED,
    WORD_ALARM,
    WORD_ALARM_CLEARED,
    WORD_NOT_ACTIVATED,
    WORD_ONLINE,
    WORD_OFFLINE,
    WORD_ALSO_BYPASSED,   // after WORD_ALARM: what the alarm picture hides
    WORD_ALSO_ISOLATED
};

// The word's source text in the catalogue, context "AlarmHostUI::TileLook", where the page
// translates it.
inline const char* StateWordSource(StateWord_e eWord)
{
    switch (eWord) {
    case WORD_NORMAL: break;
    case WORD_ARMED: return QT_TRANSLATE_NOOP("AlarmHostUI::TileLook", "armed");
    case WORD_DISARMED: return QT_TRANSLATE_NOOP("AlarmHostUI::TileLook", "disarmed");
    case WORD_PART_ARMED: return QT_TRANSLATE_NOOP("AlarmHostUI::TileLook", "part armed");
    case WORD_BYPASSED: return QT_TRANSLATE_NOOP("AlarmHostUI::TileLook", "bypassed");
    case WORD_ISOLATED: return QT_TRANSLATE_NOOP("AlarmHostUI::TileLook", "isolated");
    case WORD_ALARM: return QT_TRANSLATE_NOOP("AlarmHostUI::TileLook", "alarm");
    case WORD_ALARM_CLEARED: return QT_TRANSLATE_NOOP("AlarmHostUI::TileLook", "alarm cleared");
    case WORD_NOT_ACTIVATED: return QT_TRANSLATE_NOOP("AlarmHostUI::TileLook", "not activated");
    case WORD_ONLINE: return QT_TRANSLATE_NOOP("AlarmHostUI::TileLook", "online");
    case WORD_OFFLINE: return QT_TRANSLATE_NOOP("AlarmHostUI::TileLook", "offline");
    case WORD_ALSO_BYPASSED: return QT_TRANSLATE_NOOP("AlarmHostUI::TileLook", ", bypassed");
    case WORD_ALSO_ISOLATED: return QT_TRANSLATE_NOOP("AlarmHostUI::TileLook", ", isolated");
    }
    return QT_TRANSLATE_NOOP("AlarmHostUI::TileLook", "normal");
}

// What QueryZoneState reports for a zone whose subsystem is armed.
enum { ZONE_QUERY_SUBSYSTEM_ARMED = 3 };

// Ids of the panel's command buttons in their button groups: Defence, then System.
enum ButtonId_e
{
    BTN_ZONE_ARM = 0,
    BTN_ZONE_FORCE_ARM = 1,
    BTN_ZONE_DISARM = 2,
    BTN_CANCEL_ALARM = 3,
    BTN_NORMAL = 4,
    BTN_BYPASS = 5,
    BTN_ISOLATE = 6,
    BTN_SUBSYSTEM_ARM = 7,
    BTN_SUBSYSTEM_FORCE_ARM = 8,
    BTN_SUBSYSTEM_DISARM = 9,
    BTN_SUBSYSTEM_ACTIVATE = 10,
    BTN_SUBSYSTEM_UNACTIVATE = 11
};

// Entries of a host node's menu, numbered after the buttons so that one table holds both.
enum HostMenuKey_e
{
    MENU_HOST_ARM = 12,
    MENU_HOST_FORCE_ARM = 13,
    MENU_HOST_DISARM = 14,
    MENU_HOST_OPEN_ALARM = 15,
    MENU_HOST_CLOSE_ALARM = 16,
    MENU_HOST_CHECK_STATE = 17
};

// Item roles of the group tree: the host tree's own (device id, node type), and the page's
// for the subsystem nodes it puts under a host.
enum TreeRole_e
{
    ROLE_DEVICE_ID = 1057,
    ROLE_NODE_TYPE = 1058,
    ROLE_DEVICE_TYPE = 1059,        // device node: the registry's device type
    ROLE_SUBSYSTEM_HOST = 5000,     // subsystem node: the host's device id (64-bit)
    ROLE_SUBSYSTEM_NUMBER = 5001    // subsystem node: the subsystem number
};

// Values of ROLE_NODE_TYPE.
enum NodeType_e
{
    NODE_GROUP = 1,
    NODE_DEVICE = 2,
    NODE_CHANNEL = 3
};

// Button codes of the host's dialogs and message boxes (LmDialog), also their answers.
enum DialogButton_e
{
    DIALOG_BUTTON_OK = 0x400,
    DIALOG_BUTTON_CANCEL = 0x400000
};

} // namespace AlarmHostUI
