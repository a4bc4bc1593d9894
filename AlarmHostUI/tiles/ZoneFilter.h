#pragma once
#include <QString>

namespace AlarmHostUI {

// Which zones of a list the zone pane shows: those in a chosen state, and those whose shown
// name holds a text. A zone's state is read as its tile shows it: the picture, and for the alarm
// picture what the last state says it hides (bypassed, isolated).
class ZoneFilter
{
public:
    // The order of the pane's filter box.
    enum State_e
    {
        STATE_ALL = 0,
        STATE_IN_ALARM,
        STATE_BYPASSED_OR_ISOLATED,
        STATE_ARMED,
        STATE_NOT_READY,
        STATE_COUNT
    };

    ZoneFilter() = default;
    // A state outside the table counts as STATE_ALL; spaces around the search do not count.
    ZoneFilter(int nState, const QString& strSearch);

    int State() const { return m_nState; }
    const QString& Search() const { return m_strSearch; }
    // True when the filter may hide a zone.
    bool IsActive() const { return SelectsState() || SearchesName(); }
    bool SelectsState() const { return m_nState != STATE_ALL; }
    bool SearchesName() const { return !m_strSearch.isEmpty(); }

    // nIcon is the zone's icon slot, nZoneState the last state given (-1 none).
    bool StateMatches(int nIcon, int nZoneState) const;
    // Case-insensitive substring of the name as shown; an empty search takes every name.
    bool NameMatches(const QString& strShownName) const;

    bool operator==(const ZoneFilter& other) const
    {
        return m_nState == other.m_nState && m_strSearch == other.m_strSearch;
    }
    bool operator!=(const ZoneFilter& other) const { return !(*this == other); }

private:
    int m_nState = STATE_ALL;
    QString m_strSearch;
};

} // namespace AlarmHostUI
