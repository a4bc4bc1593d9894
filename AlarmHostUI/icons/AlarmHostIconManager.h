#pragma once
#include <QObject>
#include <QPixmap>
#include <QString>
#include "link/AlarmHostCodes.h"

namespace AlarmHostUI {

// Slots of the icon table. Slots 12, 23, 25, 34, 36 and 42 have no file and stay null.
enum AlarmHostIcon_e
{
    ICON_HOST_ONLINE = 0,
    ICON_HOST_OFFLINE = 1,
    ICON_HOST_ARMED = 2,
    ICON_HOST_DISARMED = 3,
    ICON_TREE_SUBSYSTEM = 4,
    ICON_TREE_SUBSYSTEM_OFFLINE = 5,
    ICON_TREE_SUBSYSTEM_ARMED = 6,
    ICON_TREE_SUBSYSTEM_BYPASS = 7,
    ICON_TREE_SUBSYSTEM_PART_ARMED = 8,
    ICON_TREE_SUBSYSTEM_DISARMED = 9,
    ICON_TREE_NODE_INACTIVE = 10,
    ICON_ZONE_ARMED = 11,
    ICON_ZONE_DISARMED = 13,
    ICON_ZONE_NORMAL = 14,
    ICON_ZONE_BYPASS = 15,
    ICON_ZONE_ISOLATED = 16,
    ICON_ZONE_ALARM = 17,
    ICON_ZONE_ALARM_CLEARED = 18,
    ICON_SUBSYSTEM_NORMAL = 19,
    ICON_SUBSYSTEM_ACTIVE = 20,
    ICON_SUBSYSTEM_INACTIVE = 21,
    ICON_SUBSYSTEM_ARMED = 22,
    ICON_SUBSYSTEM_DISARMED = 24,
    ICON_SUBSYSTEM_ALARM = 26,
    ICON_SUBSYSTEM_PART_ARMED = 27,
    ICON_BTN_ZONE_ARM = 28,
    ICON_BTN_ZONE_FORCE_ARM = 29,
    ICON_BTN_ZONE_DISARM = 30,
    ICON_BTN_NORMAL = 31,
    ICON_BTN_BYPASS = 32,
    ICON_BTN_ISOLATE = 33,
    ICON_BTN_CANCEL_ALARM = 35,
    ICON_BTN_ACTIVATE = 37,
    ICON_BTN_UNACTIVATE = 38,
    ICON_BTN_SUBSYSTEM_ARM = 39,
    ICON_BTN_SUBSYSTEM_FORCE_ARM = 40,
    ICON_BTN_SUBSYSTEM_DISARM = 41,
    // Added after the table's original slots, whose indices stay: tree nodes in alarm.
    ICON_TREE_SUBSYSTEM_ALARM = 43,
    ICON_HOST_ALARM = 44
};

// The process-wide table of state and button pictures, filled from the current skin.
class AlarmHostIconManager : public QObject
{
    Q_OBJECT
public:
    enum { ICON_SLOT_COUNT = 45 };

    explicit AlarmHostIconManager(QObject* parent);

    // Fills every slot that has a file from the current skin. A file whose path and
    // modification time are unchanged since it was last decoded is not decoded again.
    static void LoadIcons();
    // Empty pixmap for an index outside the table.
    static QPixmap GetPixmap(int index);
    // Tree icon index for a subsystem state.
    static int GetSubSystemIcon(int state);
    // Tree icon index for a subsystem node: the alarm picture while the state carries the
    // alarm bit, otherwise GetSubSystemIcon.
    static int GetSubSystemNodeIcon(int state);

    // The relative path a slot is loaded from for the current skin, empty for a slot without a file.
    static QString IconPath(int index);
    // Number of picture files decoded since the library was loaded (for tests and benchmarks).
    static int DecodeCount();
};

} // namespace AlarmHostUI
