#pragma once
// The writer's statements, each written once with its column list: SQLite prepares them as they
// stand, the PostgreSQL store with its $n placeholders in place of the ?s.

// The alarm columns a reader and an acknowledgement give back, in this order.
#define AH_JOURNAL_ALARM_COLUMNS \
    "id, host_id, host_name, subsystem, subsystem_name, zone, zone_name, raised_utc, cleared_utc, priority"
// An alarm that waits for an operator: not acknowledged, whether cleared or not (ack_due 0: one
// cleared before journals kept cleared alarms waiting).
#define AH_JOURNAL_ALARM_PENDING "acked_utc IS NULL AND ack_due = 1"

namespace AlarmHostClient {

struct JournalSql
{
    static constexpr const char INSERT_ENTRY[] =
        "INSERT INTO journal (time_utc, console, host_id, host_name, subsystem, subsystem_name, zone,"
        " zone_name, kind, event, state, state_text, text) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    // One more row of INSERT_ENTRY.
    static constexpr const char ENTRY_VALUES[] = ", (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    static constexpr const char RETURNING_ID[] = " RETURNING id";
    static constexpr const char INSERT_ALARM[] =
        "INSERT INTO alarm (journal_id, console, host_id, host_name, subsystem, subsystem_name, zone, zone_name,"
        " raised_utc, cleared_utc, priority) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    // One more row of INSERT_ALARM.
    static constexpr const char ALARM_VALUES[] = ", (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    static constexpr const char CLEAR_ALARM[] =
        "UPDATE alarm SET cleared_utc = ? WHERE console = ? AND host_id = ? AND zone = ? AND cleared_utc IS NULL";
    // One conditional update: of two consoles acknowledging the same alarm at once, the second
    // changes no row, gets none back and records nothing. Time, operator, comment (NULL: none).
    static constexpr const char ACK_ALL[] =
        "UPDATE alarm SET acked_utc = ?, acked_by = ?, ack_comment = ? WHERE " AH_JOURNAL_ALARM_PENDING
        " RETURNING " AH_JOURNAL_ALARM_COLUMNS;
    // The same for the alarm of one id, its fourth parameter.
    static constexpr const char ACK_ONE[] =
        "UPDATE alarm SET acked_utc = ?, acked_by = ?, ack_comment = ? WHERE " AH_JOURNAL_ALARM_PENDING
        " AND id = ? RETURNING " AH_JOURNAL_ALARM_COLUMNS;
    // The zones whose alarm this console (the parameter) has not seen cleared.
    static constexpr const char OPEN_ZONES[] = "SELECT host_id, zone FROM alarm WHERE cleared_utc IS NULL AND console = ?";
};

} // namespace AlarmHostClient
