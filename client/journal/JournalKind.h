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
};

} // namespace AlarmHostClient
