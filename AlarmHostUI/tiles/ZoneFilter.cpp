#include "tiles/ZoneFilter.h"
#include "icons/AlarmHostIconManager.h"
#include "link/AlarmHostCodes.h"

namespace AlarmHostUI {

namespace {

// The alarm picture hides a bypass or an isolation that the zone's state still carries.
bool AlarmHidesMasking(int nIcon, int nZoneState)
{
    if (nIcon != ICON_ZONE_ALARM || nZoneState < 0)
        return false;
    const int nPlain = nZoneState & ~STATE_ALARM;
    return nPlain == ZONE_BYPASS_ARMED || nPlain == ZONE_BYPASS_DISARMED || nPlain == ZONE_ISOLATED_ARMED
        || nPlain == ZONE_ISOLATED_DISARMED;
}

} // namespace

ZoneFilter::ZoneFilter(int nState, const QString& strSearch)
    : m_nState(nState > STATE_ALL && nState < STATE_COUNT ? nState : STATE_ALL)
    , m_strSearch(strSearch.trimmed())
{
}

bool ZoneFilter::StateMatches(int nIcon, int nZoneState) const
{
    switch (m_nState) {
    case STATE_IN_ALARM:
        return nIcon == ICON_ZONE_ALARM;
    case STATE_BYPASSED_OR_ISOLATED:
        return nIcon == ICON_ZONE_BYPASS || nIcon == ICON_ZONE_ISOLATED || AlarmHidesMasking(nIcon, nZoneState);
    case STATE_ARMED:
        return nIcon == ICON_ZONE_ARMED;
    case STATE_NOT_READY:
        // As arming sees it: in alarm, and neither bypassed nor isolated.
        return nIcon == ICON_ZONE_ALARM && !AlarmHidesMasking(nIcon, nZoneState);
    default:
        return true;
    }
}

bool ZoneFilter::NameMatches(const QString& strShownName) const
{
    return m_strSearch.isEmpty() || strShownName.contains(m_strSearch, Qt::CaseInsensitive);
}

} // namespace AlarmHostUI
