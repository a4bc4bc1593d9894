/*
 * Collects what decides a zone's icon, then derives the icon from those values alone. Gather()
 * does all the asking; Icon() and Registers() only read the result, so they can be called
 * repeatedly and in either order. The tests in Icon() run by precedence, and the first that fits
 * wins.
 */
#include "tiles/ZoneStateFacts.h"
#include <cstdint>
#include "alarms/CAlarmEventTackle.h"
#include "icons/AlarmHostIconManager.h"
#include "link/AlarmHostCodes.h"

namespace AlarmHostUI {

ZoneStateFacts ZoneStateFacts::Gather(DeviceFuncLogical::IAlarmHostFunction* pAlarmHost,
                                      const CAlarmEventTackle* pRegister, const DeviceEvent& zone, int nState,
                                      bool bRefresh)
{
    ZoneStateFacts facts;
    facts.nState = nState;
    facts.bRefresh = bRefresh;
    facts.bService = pAlarmHost != nullptr;
    // The fields not asked for keep their defaults, and Icon() returns before it reads them.
    if (nState == STATE_NONE || !pAlarmHost)
        return facts;
    // The service asks this with a 32-bit id; a wider id would ask about another host.
    if (zone.bZone && zone.llDeviceId >= INT32_MIN && zone.llDeviceId <= INT32_MAX)
        pAlarmHost->QueryZoneState(static_cast<int>(zone.llDeviceId), zone.nZoneNo, facts.nExtra);
    facts.bInAlarm = pRegister && pRegister->IsAlarm(zone);
    // A zone in the register gets the alarm icon whatever the device says, so that query is
    // spared.
    if (bRefresh && !facts.bInAlarm)
        facts.nDeviceState = pAlarmHost->GetState(zone.strCode);
    return facts;
}

bool ZoneStateFacts::Registers() const
{
    // A zone already held is not registered again, and a refresh registers nothing.
    return nState != STATE_NONE && bService && !bInAlarm && !bRefresh && (nState & STATE_ALARM);
}

int ZoneStateFacts::Icon(int nShown) const
{
    if (nState == STATE_NONE)
        return ICON_ZONE_NORMAL;
    if (!bService)
        return nShown;
    // The alarm icon sticks while the register holds the zone, whatever state comes.
    if (bInAlarm)
        return ICON_ZONE_ALARM;
    if (bRefresh)
        return (nDeviceState == STATE_ARM || nDeviceState == ZONE_NORMAL_ARMED || nExtra == ZONE_QUERY_SUBSYSTEM_ARMED)
            ? ICON_ZONE_ARMED
            : ICON_ZONE_DISARMED;
    // Tested as a bit and before the exact values, so a bypassed zone in alarm shows the alarm.
    if (nState & STATE_ALARM)
        return ICON_ZONE_ALARM;
    if (nState == ZONE_ISOLATED_ARMED || nState == ZONE_ISOLATED_DISARMED)
        return ICON_ZONE_ISOLATED;
    // Outranks bypass but not isolation: ZONE_BYPASS_ARMED in an armed subsystem gives the armed
    // icon.
    if (nExtra == ZONE_QUERY_SUBSYSTEM_ARMED)
        return ICON_ZONE_ARMED;
    if (nState == ZONE_BYPASS_ARMED || nState == ZONE_BYPASS_DISARMED)
        return ICON_ZONE_BYPASS;
    if (nState == STATE_ARM || nState == ZONE_NORMAL_ARMED)
        return ICON_ZONE_ARMED;
    if (nState == STATE_DISARM || nState == ZONE_NORMAL_DISARMED)
        return ICON_ZONE_DISARMED;
    return ICON_ZONE_NORMAL;
}

} // namespace AlarmHostUI
