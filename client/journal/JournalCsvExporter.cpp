/*
 * Turns journal entries into CSV and puts them in a file or on standard output. Export reads the
 * journal page by page and passes each entry through Fields, Line and Cell. It hands this work as
 * a callback to WriteOut, which chooses the destination and, for a file, replaces the target only
 * after the callback, the flush and the sync have succeeded.
 */
#include "JournalCsvExporter.h"
#include <QDateTime>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QSqlDatabase>
#include "JournalEntry.h"
#include "JournalKind.h"
#include "JournalReader.h"

namespace AlarmHostClient {

namespace {
// Bounds the rows held in memory at a time; a page shorter than this also marks the end of the
// journal.
const int EXPORT_PAGE = 5000;

// A negative number means no value and gives an empty cell, while 0 is written as 0. The host id
// differs: there 0 is the empty case.
QString Number(int nValue)
{
    return nValue < 0 ? QString() : QString::number(nValue);
}
}

// The eleven names stand in the same order as the values in Fields; a column added to one has to
// be added to the other at the same place.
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

// The apostrophe is added before the quoting, so that it ends up inside the quotes: =A1,"x"
// becomes "'=A1,""x""". Harmless text such as -5 gets one too, and a program reading the file back
// has to expect it.
QString JournalCsvExporter::Cell(const QString& strField)
{
    QString strCell = strField;
    if (!strCell.isEmpty()) {
        const QChar c = strCell.at(0);
        if (c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('@')
            || c == QLatin1Char('\t') || c == QLatin1Char('\r'))
            strCell.prepend(QLatin1Char('\''));
    }
    if (strCell.contains(QLatin1Char(',')) || strCell.contains(QLatin1Char('"')) || strCell.contains(QLatin1Char('\n'))
        || strCell.contains(QLatin1Char('\r'))) {
        // Inner quotes are doubled before the outer pair is added, or the outer pair would be
        // doubled as well.
        strCell.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return QLatin1Char('"') + strCell + QLatin1Char('"');
    }
    return strCell;
}

QString JournalCsvExporter::Line(const QStringList& listFields)
{
    QStringList listOut;
    listOut.reserve(listFields.size());
    for (const QString& strField : listFields)
        listOut << Cell(strField);
    return listOut.join(QLatin1Char(',')) + QLatin1String("\r\n");
}

// When fnWrite returns false it has to have set strError itself, as the text is passed on
// unchanged. A file really named - can be reached as ./-.
bool JournalCsvExporter::WriteOut(const QString& strFile, const std::function<bool(QIODevice&, QString&)>& fnWrite,
                                  QString& strError)
{
    if (strFile == QLatin1String("-")) {
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly)) {
            strError = QStringLiteral("standard output cannot be written: %1").arg(out.errorString());
            return false;
        }
        if (!fnWrite(out, strError))
            return false;
        // Two buffers are emptied in turn, that of QFile and that of stdio; a full disk or closed
        // pipe may show only here.
        if (!out.flush() || std::fflush(stdout) != 0) {
            strError = QStringLiteral("standard output cannot be written: %1").arg(out.errorString());
            return false;
        }
        return true;
    }
    const QByteArray path = QFile::encodeName(strFile);
    struct stat st;
    // The rename below would put a plain file in place of a device or FIFO. A target that does not
    // exist yet passes.
    if (::stat(path.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        strError = QStringLiteral("%1: not a regular file; an export replaces only a file (- writes standard output)").arg(strFile);
        return false;
    }
    const QFileInfo info(strFile);
    // The temporary file lies in the target's folder because rename works only within one file
    // system. For out.csv it is named .out.csv. and six characters. Each early return below lets
    // its destructor delete it.
    QTemporaryFile file(info.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(info.fileName())));
    auto fnFail = [&](const QString& strWhy) {
        strError = QStringLiteral("%1: cannot be written: %2").arg(strFile, strWhy);
        return false;
    };
    if (!file.open())
        return fnFail(file.errorString());
    if (!fnWrite(file, strError))
        return false;
    if (!file.flush())
        return fnFail(file.errorString());
    // Synced before the rename, since a crash could otherwise leave the new name on a file whose
    // data never reached the disk.
    if (::fsync(file.handle()) != 0)
        return fnFail(QString::fromLocal8Bit(std::strerror(errno)));
    // The new file gets what an ordinary new file would; the temporary one is private.
    const mode_t nMask = ::umask(0);
    ::umask(nMask);
    ::fchmod(file.handle(), 0666 & ~nMask);
    if (::rename(QFile::encodeName(file.fileName()).constData(), path.constData()) != 0)
        return fnFail(QString::fromLocal8Bit(std::strerror(errno)));
    // From here the file belongs to the caller, and the destructor must no longer try to remove
    // it.
    file.setAutoRemove(false);
    return true;
}

qint64 JournalCsvExporter::Export(QSqlDatabase db, const JournalFilter& filter, const QString& strFile, bool bByteOrderMark,
                                  QString& strError, const std::function<bool(qint64)>& fnProgress)
{
    qint64 llCount = 0;
    auto fnWrite = [&](QIODevice& out, QString& strWhy) {
        auto fnPut = [&](const QByteArray& data) {
            if (out.write(data) == data.size())
                return true;
            strWhy = QStringLiteral("%1: cannot be written: %2").arg(strFile, out.errorString());
            return false;
        };
        // The mark counts only as the very first bytes, so it goes out ahead of the header line.
        if (bByteOrderMark && !fnPut(QByteArray("\xEF\xBB\xBF")))
            return false;
        if (!fnPut(Line(Header()).toUtf8()))
            return false;
        const JournalReader reader(db);
        qint64 llBelow = 0;
        for (;;) {
            QList<JournalEntry> listRows;
            QString strReadError;
            if (!reader.Page(filter, llBelow, 0, EXPORT_PAGE, listRows, strReadError)) {
                strWhy = QStringLiteral("journal cannot be read: %1").arg(strReadError);
                return false;
            }
            QByteArray page;
            for (const JournalEntry& entry : listRows)
                page += Line(Fields(entry)).toUtf8();
            if (!fnPut(page))
                return false;
            llCount += listRows.size();
            // Called after each page, the last one included, so a cancel is still honoured when
            // all rows are written but the target is not yet replaced.
            if (fnProgress && !fnProgress(llCount)) {
                strWhy = QStringLiteral("%1: export cancelled").arg(strFile);
                return false;
            }
            // With 12000 rows the pages hold 5000, 5000 and 2000, and the short one ends the loop.
            // With exactly 10000 a third, empty page is read, which writes nothing.
            if (listRows.size() < EXPORT_PAGE)
                break;
            // The next page goes on from the id of the last row; the page is full here, so last()
            // has a row to give.
            llBelow = listRows.last().llId;
        }
        return true;
    };
    // Rows may have been counted before a failure, so the count is given only on success. A result
    // of 0 is a success too: a file with just the header.
    return WriteOut(strFile, fnWrite, strError) ? llCount : -1;
}

} // namespace AlarmHostClient
