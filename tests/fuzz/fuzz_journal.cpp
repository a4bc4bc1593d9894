// The journal's event decoding and CSV writing: any device event decodes to a row of a known
// kind, and any row, whatever bytes its texts hold, writes as one CSV record that reads back by
// RFC 4180 to its fields, with no cell a spreadsheet would run as a formula.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <QCoreApplication>
#include <QStringList>
#include "FuzzInput.h"
#include "JournalCsvExporter.h"
#include "JournalEventDecoder.h"
#include "JournalKind.h"
#include "JournalNameDirectory.h"
#include "link/ResourceCode.h"

using namespace AlarmHostClient;

namespace {

void Fail(const char* pWhat)
{
    fprintf(stderr, "fuzz_journal: %s\n", pWhat);
    abort();
}

bool IsFormulaStart(const QString& str)
{
    if (str.isEmpty())
        return false;
    const QChar c = str.at(0);
    return c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('@')
        || c == QLatin1Char('\t') || c == QLatin1Char('\r');
}

// One record by RFC 4180, the line ending in CRLF; false when it does not read so.
bool ReadRecord(const QString& strLine, QStringList& listFields)
{
    if (!strLine.endsWith(QLatin1String("\r\n")))
        return false;
    const int nEnd = strLine.size() - 2;
    QString strField;
    bool bQuoted = false;
    bool bWasQuoted = false;
    for (int p = 0; p < nEnd; ++p) {
        const QChar c = strLine.at(p);
        if (bQuoted) {
            if (c == QLatin1Char('"')) {
                if (p + 1 < nEnd && strLine.at(p + 1) == QLatin1Char('"')) {
                    strField += c;
                    ++p;
                } else {
                    bQuoted = false;
                }
            } else {
                strField += c;
            }
        } else if (c == QLatin1Char('"')) {
            if (!strField.isEmpty() || bWasQuoted)
                return false;   // a quote inside an unquoted field
            bQuoted = bWasQuoted = true;
        } else if (c == QLatin1Char(',')) {
            listFields << strField;
            strField.clear();
            bWasQuoted = false;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            return false;       // a line break outside quotes
        } else {
            strField += c;
        }
    }
    if (bQuoted)
        return false;
    listFields << strField;
    return true;
}

QString Text(FuzzInput& in)
{
    // Raw bytes as UTF-8, invalid sequences included, as a device might name things.
    return QString::fromUtf8(QByteArray::fromStdString(in.Bytes(48)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static int s_nArgc = 1;
    static char s_arg0[] = "fuzz_journal";
    static char* s_argv[] = {s_arg0, nullptr};
    static QCoreApplication* s_pApp = QCoreApplication::instance() ? nullptr : new QCoreApplication(s_nArgc, s_argv);
    (void)s_pApp;

    FuzzInput in(pData, nSize);
    JournalEventDecoder decoder;
    const JournalNameDirectory names;
    const QList<int> listKinds = JournalKind::All();
    qint64 llTime = 0;
    while (!in.Empty()) {
        DeviceFuncLogical::IAlarmHostObserver::Param param;
        param.nKind = static_cast<uint32_t>(in.Range(0, 40));
        switch (in.Range(0, 3)) {
        case 0:
            param.strCode = AlarmHostUI::ResourceCode::ZoneCode(in.Range(0, 100000), in.Range(-1, 70000));
            break;
        case 1:
            param.strCode = AlarmHostUI::ResourceCode::HostText(in.Range(0, 100000));
            break;
        default:
            param.strCode = in.Bytes(40);
            break;
        }
        param.nArg1 = static_cast<int32_t>(in.Quad());
        param.nArg2 = in.Range(-3, 20);
        param.nArg3 = in.Range(-1, 4);
        param.bArg4 = in.Byte() & 1;
        llTime += in.Range(0, 1000000);
        JournalEventDecoder::Alarm_e nAlarm = JournalEventDecoder::ALARM_NONE;
        JournalEntry entry = decoder.Decode(param, llTime, names, nAlarm);
        if (!listKinds.contains(entry.nKind))
            Fail("a row of an unknown kind");
        // Zone alarms are alarm rows; a host's lost link is an alarm of its own, on a link row.
        if (nAlarm != JournalEventDecoder::ALARM_NONE && entry.nKind != JOURNAL_KIND_ALARM
            && entry.nKind != JOURNAL_KIND_LINK)
            Fail("an alarm raised or cleared by a row that is neither an alarm nor a link row");

        // Names of any bytes, as the directory may hold them.
        if (in.Byte() & 1) {
            entry.strHostName = Text(in);
            entry.strZoneName = Text(in);
            entry.strText = Text(in);
        }
        const QStringList listFields = JournalCsvExporter::Fields(entry);
        QStringList listRead;
        if (!ReadRecord(JournalCsvExporter::Line(listFields), listRead))
            Fail("a CSV line that does not read as one record");
        if (listRead.size() != listFields.size())
            Fail("a CSV record with another number of fields");
        for (int i = 0; i < listFields.size(); ++i) {
            const QString strExpected = IsFormulaStart(listFields.at(i)) ? QLatin1Char('\'') + listFields.at(i) : listFields.at(i);
            if (listRead.at(i) != strExpected)
                Fail("a CSV cell that reads back as something else");
            if (IsFormulaStart(listRead.at(i)))
                Fail("a CSV cell that a spreadsheet would run");
        }
    }
    return 0;
}
