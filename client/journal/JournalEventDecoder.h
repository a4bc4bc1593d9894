#pragma once
#include <QCoreApplication>
#include <QHash>
#include <QPair>
#include <QSet>
#include "JournalEntry.h"
#include "link/IAlarmHostObserver.h"

namespace AlarmHostClient {

class JournalNameDirectory;

// Turns device events into journal rows: the decoded state, the names, the kind and the line
// shown. It remembers the last state of each zone and host, and which zones have an alarm
// that has not been cleared, so that a raise and a clear are told apart from a state change.
class JournalEventDecoder
{
    Q_DECLARE_TR_FUNCTIONS(AlarmHostClient::JournalEventDecoder)
public:
    enum Alarm_e { ALARM_NONE, ALARM_RAISED, ALARM_CLEARED };

    // Zones whose alarm is open, e.g. as the journal held them at start.
    void SetOpenAlarms(const QSet<QPair<qint64, int>>& setOpen) { m_setOpenAlarms = setOpen; }
    bool IsAlarmOpen(qint64 llHost, int nZone) const { return m_setOpenAlarms.contains(qMakePair(llHost, nZone)); }

    // One row for the event; nAlarm tells what it does to the zone's open alarm.
    JournalEntry Decode(const DeviceFuncLogical::IAlarmHostObserver::Param& param, qint64 llTimeMs,
                        const JournalNameDirectory& names, Alarm_e& nAlarm);
    // A notification that a page posted, kept with its text as shown.
    static JournalEntry Notification(const QString& strText, qint64 llTimeMs);
    // The row that records an acknowledgement, with the operator's comment if one was given.
    static JournalEntry Acknowledgement(const JournalEntry& alarm, const QString& strOperator, const QString& strComment,
                                        qint64 llTimeMs);

    // The state bits in words, e.g. "armed, normal"; a host's 0 is "offline".
    static QString StateText(int nState, bool bHost);
    static QString OperationText(int nOperation);
    // "zone 3 \"Front door\"", "subsystem 2", ...
    static QString ZoneLabel(int nZone, const QString& strName);
    // What an alarm is about: its zone, or for no zone (-1) the host's link.
    static QString AlarmLabel(int nZone, const QString& strZoneName);
    static QString SubSystemLabel(int nSubSystem, const QString& strName);

private:
    static QString ResultText(int nResult);
    // The words of a state and a zone's line, made once: a storm repeats the same few.
    const QString& CachedStateText(int nState, bool bHost);
    const QString& CachedZoneText(qint64 llHost, int nZone, const QString& strZoneName, int nState, Alarm_e nAlarm);

    const JournalNameDirectory* m_pCachedNames = nullptr;
    QHash<qint64, QString> m_hashStateTexts;
    QHash<QPair<QPair<qint64, int>, qint64>, QString> m_hashZoneTexts;

    QHash<QPair<qint64, int>, int> m_hashZoneStates;
    QHash<qint64, int> m_hashHostStates;
    QSet<QPair<qint64, int>> m_setOpenAlarms;
};

} // namespace AlarmHostClient
