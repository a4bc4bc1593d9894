#pragma once
#include "host/DeviceFuncLogical.h"
#include "link/DeviceEvent.h"

class CAlarmEventTackle;

namespace AlarmHostUI {

// What a zone's icon is decided by when a state arrives: the state, and what the service and the
// alarm register say of the zone at that moment. Gathered once by whoever hands the state on,
// so that a tile (or a row without one) is only given what it shows and asks nothing.
struct ZoneStateFacts
{
    int nState = -1;
    bool bRefresh = false;     // read the arm state back from the device (after a cancel)
    bool bService = false;     // there was a service to ask: without one nothing changes
    bool bInAlarm = false;     // the register holds the zone
    int nExtra = -1;           // QueryZoneState: ZONE_QUERY_SUBSYSTEM_ARMED when its subsystem is armed
    int nDeviceState = -1;     // with bRefresh: the device's state of the zone now

    // Asks the service as the rules need it: nothing for STATE_NONE, the extra state for a zone's
    // own code (with an id the 32-bit query takes), the device's state when refreshing a zone
    // that the register does not hold.
    static ZoneStateFacts Gather(DeviceFuncLogical::IAlarmHostFunction* pAlarmHost, const CAlarmEventTackle* pRegister,
                                 const DeviceEvent& zone, int nState, bool bRefresh);

    // The icon the zone shows next, given the one it shows now.
    int Icon(int nShown) const;
    // Whether the state puts the zone into the alarm register (the register's writer's call).
    bool Registers() const;
};

} // namespace AlarmHostUI
