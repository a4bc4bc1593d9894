#pragma once
// One row of the journal, as written and as read back.
#include <cstdint>
#include <QMetaType>
#include <QString>

namespace AlarmHostClient {

// What a row is about; the pane's kind filter picks one of these.
enum JournalKind_e
{
    JOURNAL_KIND_ALARM = 1,          // alarm raised, cleared, acknowledged
    JOURNAL_KIND_ARMING = 2,         // arm and disarm states of hosts, subsystems, zones
    JOURNAL_KIND_BYPASS = 3,         // bypass and isolation
    JOURNAL_KIND_COMMAND = 4,        // results of the commands sent to the devices
    JOURNAL_KIND_LINK = 5,           // host offline, online, removed; late data arrived
    JOURNAL_KIND_SUBSYSTEM = 6,      // subsystem renamed, zones changed, enabled, disabled
    JOURNAL_KIND_NOTIFICATION = 7,   // a notification that a page posted
    JOURNAL_KIND_OTHER = 8           // an event of a kind the client does not know
};

struct JournalEntry
{
    qint64 llId = 0;                 // 0 until written
    qint64 llTimeMs = 0;             // UTC, milliseconds since 1970
    QString strConsole;              // the console that wrote it
    qint64 llHostId = 0;             // 0: not about one host
    QString strHostName;
    int nSubSystem = -1;             // -1: none
    QString strSubSystemName;
    int nZone = -1;                  // -1: none
    QString strZoneName;
    int nKind = JOURNAL_KIND_OTHER;  // JournalKind_e
    int nEvent = -1;                 // the device event's kind; -1 for what no event brought
    int nState = -1;                 // the state the event reported; -1: none
    QString strState;                // the state in words
    QString strText;                 // the line shown
};

} // namespace AlarmHostClient

Q_DECLARE_METATYPE(AlarmHostClient::JournalEntry)
