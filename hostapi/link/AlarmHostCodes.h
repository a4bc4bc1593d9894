#pragma once
// The alarm host's vocabulary: what the page sends, what the device reports, and how the page
// marks its buttons and tree nodes. A new code or state goes here and to its use sites only.

namespace AlarmHostUI {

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
    ROLE_SUBSYSTEM_HOST = 5000,     // subsystem node: the host's device id (64-bit)
    ROLE_SUBSYSTEM_NUMBER = 5001    // subsystem node: the subsystem number
};

// Values of ROLE_NODE_TYPE.
enum NodeType_e
{
    NODE_GROUP = 1,
    NODE_DEVICE = 2
};

} // namespace AlarmHostUI
