#pragma once
#include <QString>
#include <QVariantList>

namespace AlarmHostClient {

// What the pane shows: every field left at its default lets every row through.
class JournalFilter
{
public:
    qint64 llHostId = 0;     // 0: every host
    int nKind = 0;           // JournalKind_e; 0: every kind
    qint64 llFromMs = 0;     // UTC ms, inclusive; 0: no lower bound
    qint64 llToMs = 0;       // UTC ms, inclusive; 0: no upper bound
    QString strText;         // found in the line, the state or a name; empty: no search

    bool operator==(const JournalFilter& other) const;
    bool operator!=(const JournalFilter& other) const { return !(*this == other); }

    // The conditions joined with AND (without "WHERE"), "1=1" when there are none. Every value
    // goes to listBinds, in the order of the placeholders. bServer: the PostgreSQL dialect.
    QString Condition(bool bServer, QVariantList& listBinds) const;
};

} // namespace AlarmHostClient
