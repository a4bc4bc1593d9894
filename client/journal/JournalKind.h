#pragma once
#include <QCoreApplication>
#include <QList>
#include <QString>
#include "JournalEntry.h"

namespace AlarmHostClient {

// Names of the row kinds: words for the operator and fixed keys for files and scripts.
class JournalKind
{
    Q_DECLARE_TR_FUNCTIONS(AlarmHostClient::JournalKind)
public:
    static QList<int> All();
    static QString DisplayName(int nKind);
    // "alarm", "arming", "bypass", "command", "link", "subsystem", "notification", "other".
    static QString Key(int nKind);

    // The active-alarm queue's ranks, most urgent first (documented in docs/journal.md).
    enum Priority_e { PRIORITY_ALARM = 1, PRIORITY_TAMPER_FAULT = 2, PRIORITY_LINK_LOSS = 3 };
    // The rank of an alarm raised by a row of that kind.
    static int AlarmPriority(int nKind);
    static QString PriorityName(int nPriority);
};

} // namespace AlarmHostClient
