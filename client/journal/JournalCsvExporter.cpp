/*
 * Turns journal rows into CSV text and saves them through a temporary file. Export() reads a page
 * at a time, passes each row through Fields() and Line(), and goes on from the last id it got, so
 * it holds at most one page of rows. Fields() must keep the column order of Header().
 */
#include "JournalCsvExporter.h"
#include <QDateTime>
#include <QSaveFile>
#include <QSqlDatabase>
#include "JournalEntry.h"
#include "JournalKind.h"
#include "JournalReader.h"

namespace AlarmHostClient {

namespace {
const int EXPORT_PAGE = 5000;

QString Number(int nValue)
{
    // Negative means none and gives an empty field; 0 is a real number and is written as 0.
    return nValue < 0 ? QString() : QString::number(nValue);
}
}

QStringList JournalCsvExporter::Header()
{
    return {QStringLiteral("time_utc"), QStringLiteral("console"), QStringLiteral("host_id"), QStringLiteral("host"),
            QStringLiteral("subsystem"), QStringLiteral("subsystem_name"), QStringLiteral("zone"), QStringLiteral("zone_name"),
            QStringLiteral("kind"), QStringLiteral("state"), QStringLiteral("text")};
}

QStringList JournalCsvExporter::Fields(const JournalEntry& e)
{
    return {QDateTime::fromMSecsSinceEpoch(e.llTimeMs, Qt::UTC).toString(Qt::ISODateWithMs),
            e.strConsole,
            e.llHostId != 0 ? QString::number(e.llHostId) : QString(),
            e.strHostName,
            Number(e.nSubSystem),
            e.strSubSystemName,
            Number(e.nZone),
            e.strZoneName,
            JournalKind::Key(e.nKind),
            e.strState,
            e.strText};
}

QString JournalCsvExporter::Line(const QStringList& listFields)
{
    QStringList listOut;
    listOut.reserve(listFields.size());
    for (const QString& strField : listFields) {
        if (strField.contains(QLatin1Char(',')) || strField.contains(QLatin1Char('"'))
            || strField.contains(QLatin1Char('\n')) || strField.contains(QLatin1Char('\r'))) {
            QString strQuoted = strField;
            // Inner quotes are doubled before the outer ones are added, or those would be doubled
            // too: say "b", c becomes "say ""b"", c".
            strQuoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
            listOut << QLatin1Char('"') + strQuoted + QLatin1Char('"');
        } else {
            listOut << strField;
        }
    }
    return listOut.join(QLatin1Char(',')) + QLatin1String("\r\n");
}

qint64 JournalCsvExporter::Export(QSqlDatabase db, const JournalFilter& filter, const QString& strFile, QString& strError)
{
    QSaveFile file(strFile);
    if (!file.open(QIODevice::WriteOnly)) {
        strError = QStringLiteral("%1: cannot be written: %2").arg(strFile, file.errorString());
        return -1;
    }
    // The results of write() need no check here, because QSaveFile remembers a failed write and
    // commit() then returns false.
    file.write(Line(Header()).toUtf8());
    const JournalReader reader(db);
    qint64 llBelow = 0;
    qint64 llCount = 0;
    for (;;) {
        QList<JournalEntry> listRows;
        QString strReadError;
        if (!reader.Page(filter, llBelow, 0, EXPORT_PAGE, listRows, strReadError)) {
            strError = QStringLiteral("journal cannot be read: %1").arg(strReadError);
            file.cancelWriting();
            return -1;
        }
        for (const JournalEntry& entry : listRows)
            file.write(Line(Fields(entry)).toUtf8());
        llCount += listRows.size();
        // A short page is the last one: 12000 rows come as 5000, 5000 and 2000. With exactly
        // 10000, a third and empty page ends the loop before last() could be called on an empty
        // list.
        if (listRows.size() < EXPORT_PAGE)
            break;
        llBelow = listRows.last().llId;
    }
    if (!file.commit()) {
        strError = QStringLiteral("%1: cannot be written: %2").arg(strFile, file.errorString());
        return -1;
    }
    return llCount;
}

} // namespace AlarmHostClient
