#pragma once
#include <QString>
#include <QStringList>
#include "JournalFilter.h"

class QSqlDatabase;

namespace AlarmHostClient {

struct JournalEntry;

// Writes what a filter lets through as CSV (RFC 4180: comma separated, CRLF line ends, fields
// with a comma, a quote or a line break in double quotes, quotes doubled), newest first, with a
// header line. The file is replaced only once it is complete.
class JournalCsvExporter
{
public:
    static QStringList Header();
    static QStringList Fields(const JournalEntry& entry);
    static QString Line(const QStringList& listFields);

    // Gives the number of rows written, -1 on failure with the fault in strError.
    static qint64 Export(QSqlDatabase db, const JournalFilter& filter, const QString& strFile, QString& strError);
};

} // namespace AlarmHostClient
