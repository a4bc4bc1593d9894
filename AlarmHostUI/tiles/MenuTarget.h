#pragma once
#include <cstdint>
#include <string>
#include <QCoreApplication>

namespace AlarmHostUI {

// What a menu or dialog was opened for, captured when it opens: the host, the list it was
// opened in, and the zone or subsystem. Lists reuse their tiles for whatever rows are on
// screen, so a menu acts on this, never on what its tile shows when it closes.
struct MenuTarget
{
    Q_DECLARE_TR_FUNCTIONS(AlarmHostUI::MenuTarget)
public:
    // The list: a subsystem's number for a subsystem area, or one of these.
    enum List_e
    {
        LIST_NONE = -3,         // a tile on its own
        LIST_SUBSYSTEMS = -2,   // the subsystem list
        LIST_FREE_ZONES = -1    // the zones of no subsystem
    };

    int64_t llHostId = -1;
    int nList = LIST_NONE;
    std::string strZoneCode;    // a zone's menu: its code
    int nSubSystemId = -1;      // a subsystem's menu: its number
    bool bInSubSystem = false;  // a zone's menu: it offered the removal rather than the move

    bool operator==(const MenuTarget& other) const
    {
        return llHostId == other.llHostId && nList == other.nList && strZoneCode == other.strZoneCode
            && nSubSystemId == other.nSubSystemId && bInSubSystem == other.bInSubSystem;
    }
    bool operator!=(const MenuTarget& other) const { return !(*this == other); }

    // Tells the operator that a menu or dialog did nothing (or was closed) because what it was
    // opened for is no longer shown.
    static void TellGone();
};

} // namespace AlarmHostUI
