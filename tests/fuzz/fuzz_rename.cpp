// The rename dialog's text rules under random typing, pasting, cursor moves and deletions:
// the field never holds one of the twelve refused characters nor more than 30 characters; a
// text that reached 30 characters fits in 30 UTF-8 bytes; "Save" sends exactly the text when it
// is not blank and nothing when it is. The UTF-8 cutting helper is checked on its own too.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QString>
#include "FuzzInput.h"
#include "UICommonMdl/CommonFun.h"
#include "dialogs/RenameSubsystemDlg.h"

using AlarmHostUI::RenameSubsystemDlg;

namespace {

const QString s_strRefused = QStringLiteral("\\/:!@;*?\"<>|");

QString CharFrom(FuzzInput& in)
{
    const uint16_t w = in.Word();
    switch (w % 8) {
    case 0: return QString(s_strRefused.at((w >> 3) % s_strRefused.size()));
    case 1: return QStringLiteral(" ");
    case 2: return QString(QChar(0x00e9 + (w >> 3) % 0x100));                 // 2 bytes in UTF-8
    case 3: return QString(QChar(0x4e00 + (w >> 3) % 0x5000));                // 3 bytes
    case 4: { const char32_t c = 0x1f600 + (w >> 3) % 0x40;                   // 4 bytes, a surrogate pair
              return QString::fromUcs4(&c, 1); }
    case 5: return QString(QChar(static_cast<ushort>(0xd800 + (w >> 3) % 0x800)));   // a lone surrogate
    default: return QString(QChar(0x20 + (w >> 3) % 0x5f));                   // printable ASCII
    }
}

QString TextFrom(FuzzInput& in, int nMax)
{
    QString str;
    const int n = in.Byte() % (nMax + 1);
    for (int i = 0; i < n && !in.Empty(); ++i)
        str += CharFrom(in);
    return str;
}

// UTF-8 length with a lone surrogate taken as the 3 bytes of the replacement character, as
// strict encoders write it (Qt's own writes a 1-byte "?"): the cut must fit either way.
int Utf8Len(const QString& s)
{
    int n = 0;
    for (int i = 0; i < s.size(); ++i) {
        const ushort u = s.at(i).unicode();
        if (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            n += 4;
            ++i;
        } else {
            n += u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
        }
    }
    return n;
}

void CheckCut(const QString& strText, int nMax)
{
    const QString strCut = UICommonMdl::CommonFun::GetUtf8ValidByteLenString(strText, nMax);
    FUZZ_CHECK(strText.startsWith(strCut), "the cut text is not a leading part");
    FUZZ_CHECK(nMax <= 0 ? strCut.isEmpty() : Utf8Len(strCut) <= nMax, "cut to %d bytes, limit %d", Utf8Len(strCut), nMax);
    if (strCut.size() < strText.size()) {
        // Longest: the next whole character would not fit.
        const bool bPair = strText.at(strCut.size()).isHighSurrogate() && strCut.size() + 1 < strText.size()
            && strText.at(strCut.size() + 1).isLowSurrogate();
        const QString strMore = strText.left(strCut.size() + (bPair ? 2 : 1));
        FUZZ_CHECK(Utf8Len(strMore) > nMax, "cut shorter than needed: %d of %d bytes", Utf8Len(strCut), nMax);
        // Never between the halves of a pair.
        FUZZ_CHECK(strCut.isEmpty() || !strCut.back().isHighSurrogate() || !strText.at(strCut.size()).isLowSurrogate(),
                   "cut splits a surrogate pair");
    }
}

void CheckField(const QLineEdit* pEdit)
{
    const QString strText = pEdit->text();
    for (QChar c : strText)
        FUZZ_CHECK(!s_strRefused.contains(c), "refused character U+%04x in the field", c.unicode());
    FUZZ_CHECK(strText.size() <= 30, "%d characters in the field", strText.size());
    if (strText.size() >= 30)
        FUZZ_CHECK(Utf8Len(strText) <= 30, "30 characters taking %d UTF-8 bytes", Utf8Len(strText));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's warnings about odd cursor positions would only fill the log.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static QApplication* s_pApp = new QApplication(*argc, *argv);
    (void)s_pApp;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    FuzzInput in(pData, nSize);
    {
        const QString strText = TextFrom(in, 40);
        CheckCut(strText, in.Range(-2, 40));
    }

    RenameSubsystemDlg dlg(nullptr, QStringLiteral("Old name"));
    QLineEdit* pEdit = dlg.findChild<QLineEdit*>("edtName");
    FUZZ_CHECK(pEdit, "no edtName");
    QSignalSpy spy(&dlg, SIGNAL(signaRenameSubSystem(QString)));
    int nSteps = 0;
    while (!in.Empty() && nSteps++ < 64) {
        switch (in.Byte() % 8) {
        case 0: case 1: case 2: {   // typing
            const QString strChars = TextFrom(in, 8);
            for (int i = 0; i < strChars.size(); ++i) {
                QString strKey(strChars.at(i));
                if (strChars.at(i).isHighSurrogate() && i + 1 < strChars.size() && strChars.at(i + 1).isLowSurrogate())
                    strKey += strChars.at(++i);
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, strKey);
                QApplication::sendEvent(pEdit, &press);
                CheckField(pEdit);
            }
            break;
        }
        case 3:                     // pasting
            pEdit->insert(TextFrom(in, 40));
            break;
        case 4:
            pEdit->setCursorPosition(in.Range(0, 31));
            break;
        case 5:
            pEdit->backspace();
            break;
        case 6:
            pEdit->setSelection(in.Range(0, pEdit->text().size()), in.Range(-30, 30));
            pEdit->del();
            break;
        default: {                  // "Save"
            const QString strText = pEdit->text();
            const int nBefore = spy.count();
            QMetaObject::invokeMethod(&dlg, "OnBtnSave", Qt::DirectConnection);
            const bool bBlank = QString(strText).remove(QLatin1Char(' ')).isEmpty();
            FUZZ_CHECK(spy.count() == nBefore + (bBlank ? 0 : 1), "Save sent %d names for a %s text",
                       spy.count() - nBefore, bBlank ? "blank" : "filled");
            if (!bBlank)
                FUZZ_CHECK(spy.last().at(0).toString() == strText, "Save sent another text than the field's");
            break;
        }
        }
        CheckField(pEdit);
    }
    return 0;
}
