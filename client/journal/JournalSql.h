#pragma once
// The writer's statements, each written once with its column list: the server's path through
// Qt SQL and the local one through SQLite's own interface prepare the same texts.

namespace AlarmHostClient {

struct JournalSql
{
    static constexpr const char INSERT_ENTRY[] =
        "INSERT INTO journal (time_utc, console, host_id, host_name, subsystem, subsystem_name, zone,"
        " zone_name, kind, event, state, state_text, text) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    // One more row of INSERT_ENTRY.
    static constexpr const char ENTRY_VALUES[] = ", (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    static constexpr const char INSERT_ALARM[] =
        "INSERT INTO alarm (journal_id, console, host_id, host_name, subsystem, subsystem_name, zone, zone_name,"
        " raised_utc, cleared_utc) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    // One more row of INSERT_ALARM.
    static constexpr const char ALARM_VALUES[] = ", (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    static constexpr const char CLEAR_ALARM[] =
        "UPDATE alarm SET cleared_utc = ? WHERE console = ? AND host_id = ? AND zone = ? AND cleared_utc IS NULL";
};

} // namespace AlarmHostClient
