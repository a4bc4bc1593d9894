/*
 * Maps row kinds and alarm ranks to translated words for the operator, to untranslated keys, and
 * to the rank an alarm takes in the queue. The functions keep no state, and values they do not
 * know get a fallback instead of an error.
 */
#include "JournalKind.h"

namespace AlarmHostClient {

QList<int> JournalKind::All()
{
    // A new kind has to be added here by hand, and to DisplayName and Key below, where it would
    // otherwise appear as "Other" and "other".
    return {JOURNAL_KIND_ALARM, JOURNAL_KIND_ARMING, JOURNAL_KIND_BYPASS, JOURNAL_KIND_COMMAND,
            JOURNAL_KIND_LINK, JOURNAL_KIND_SUBSYSTEM, JOURNAL_KIND_NOTIFICATION, JOURNAL_KIND_OTHER};
}

QString JournalKind::DisplayName(int nKind)
{
    switch (nKind) {
    case JOURNAL_KIND_ALARM: return tr("Alarms");
    case JOURNAL_KIND_ARMING: return tr("Arming");
    case JOURNAL_KIND_BYPASS: return tr("Bypass and isolation");
    case JOURNAL_KIND_COMMAND: return tr("Command results");
    case JOURNAL_KIND_LINK: return tr("Link");
    case JOURNAL_KIND_SUBSYSTEM: return tr("Subsystem changes");
    case JOURNAL_KIND_NOTIFICATION: return tr("Notifications");
    default: return tr("Other");
    }
}

int JournalKind::AlarmPriority(int nKind)
{
    // A lower number is more urgent: an alarm row gives 1, a link row 3, and a bypass row, for
    // example, 2.
    switch (nKind) {
    case JOURNAL_KIND_ALARM: return PRIORITY_ALARM;
    case JOURNAL_KIND_LINK: return PRIORITY_LINK_LOSS;
    // No event of the host's vocabulary reports a tamper or a fault yet: anything else that
    // raises an alarm ranks between the two.
    default: return PRIORITY_TAMPER_FAULT;
    }
}

QString JournalKind::PriorityName(int nPriority)
{
    switch (nPriority) {
    case PRIORITY_ALARM: return tr("Alarm");
    case PRIORITY_LINK_LOSS: return tr("Link loss");
    default: return tr("Tamper or fault");
    }
}

QString JournalKind::Key(int nKind)
{
    // These keys do not go through tr(), so they stay the same in every interface language.
    switch (nKind) {
    case JOURNAL_KIND_ALARM: return QStringLiteral("alarm");
    case JOURNAL_KIND_ARMING: return QStringLiteral("arming");
    case JOURNAL_KIND_BYPASS: return QStringLiteral("bypass");
    case JOURNAL_KIND_COMMAND: return QStringLiteral("command");
    case JOURNAL_KIND_LINK: return QStringLiteral("link");
    case JOURNAL_KIND_SUBSYSTEM: return QStringLiteral("subsystem");
    case JOURNAL_KIND_NOTIFICATION: return QStringLiteral("notification");
    default: return QStringLiteral("other");
    }
}

} // namespace AlarmHostClient
