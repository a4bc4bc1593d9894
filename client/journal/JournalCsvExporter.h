#pragma once
#include <functional>
#include <QString>
#include <QStringList>
#include "JournalFilter.h"

class QIODevice;
class QSqlDatabase;

namespace AlarmHostClient {

struct JournalEntry;

// Writes what a filter lets through as CSV (RFC 4180: comma separated, CRLF line ends, fields
// with a comma, a quote or a line break in double quotes, quotes doubled), newest first, with a
// header line, in UTF-8 after a byte-order mark unless told otherwise. A cell that begins with
// =, +, -, @, tab or CR gets a leading apostrophe, so that a spreadsheet shows it as text
// instead of running it as a formula. The file is written beside the target, synced and renamed
// over it only once it is complete: a failure leaves an earlier file as it was.
class JournalCsvExporter
{
public:
    static QStringList Header();
    static QStringList Fields(const JournalEntry& entry);
    static QString Cell(const QString& strField);
    static QString Line(const QStringList& listFields);

    // "-" writes standard output. Gives the number of rows written, -1 on failure with the fault
    // in strError. fnProgress, if given, hears the rows written so far and may return false to
    // cancel (a failure that leaves no file).
    static qint64 Export(QSqlDatabase db, const JournalFilter& filter, const QString& strFile, bool bByteOrderMark,
                         QString& strError, const std::function<bool(qint64)>& fnProgress = {});
    // Writes data to standard output or a file as Export does; false with the fault.
    static bool WriteOut(const QString& strFile, const std::function<bool(QIODevice&, QString&)>& fnWrite, QString& strError);
};

} // namespace AlarmHostClient
