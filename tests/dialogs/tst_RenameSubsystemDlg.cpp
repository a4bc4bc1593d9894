/*
 * Exercises the rename dialog from the outside: finds the name field and the buttons, feeds keys
 * or clicks, and watches the signaRenameSubSystem signal, the tooltip and the dialog result.
 * Type() sends one character per event, so the field's checks run key by key as they would for an
 * operator. Tests that need a modal dialog queue their actions on a zero timer before exec(),
 * because exec() does not return until the dialog closes; a second, later timer ends the dialog if
 * those actions did not.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegExpValidator>
#include <QTimer>
#include <QToolTip>
#include <QtTest>
#include "DialogsFixture.h"
#include "UICommonMdl/LmLineEditEx.h"
#include "dialogs/RenameSubsystemDlg.h"

using AlarmHostUI::RenameSubsystemDlg;

namespace {

// Types the text as key presses carrying it, one character (or surrogate pair) at a time, the
// way a keyboard or an input method delivers it to the field.
void Type(QWidget* pWidget, const QString& strText)
{
    for (int i = 0; i < strText.size(); ++i) {
        QString strChar(strText.at(i));
        // A character outside the basic plane takes two QChars; both halves travel in one event,
        // and ++i steps over the second.
        if (strText.at(i).isHighSurrogate() && i + 1 < strText.size())
            strChar += strText.at(++i);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, strChar);
        QApplication::sendEvent(pWidget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, strChar);
        QApplication::sendEvent(pWidget, &release);
    }
}

const QString kHan = QString::fromUtf8("\xE5\x8C\x97");   // 3 bytes in UTF-8

} // namespace

class TestRenameSubsystemDlg : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void setup();
    void refusedCharacters_data();
    void refusedCharacters();
    void blankNames_data();
    void blankNames();
    void saveSendsTextAsTyped();
    void cancelEmitsNothing();
    void opensFocusedAndEscapeCloses();
    void byteRule_data();
    void byteRule();
    void cutKeepsCursor();
    void limitIsShown();
};

static UICommonMdl::LmLineEditEx* Edit(RenameSubsystemDlg& dlg)
{
    // setup() checks that the field is found under this name and type; the other tests use the
    // result directly.
    return dlg.findChild<UICommonMdl::LmLineEditEx*>(QStringLiteral("edtName"));
}

void TestRenameSubsystemDlg::cleanup()
{
    // A tooltip belongs to the application, not to one dialog, so a hint raised in blankNames()
    // could otherwise carry over to saveSendsTextAsTyped(), which expects none.
    QToolTip::hideText();
}

void TestRenameSubsystemDlg::setup()
{
    RenameSubsystemDlg dlg(nullptr, QStringLiteral("Old <b>name</b>"));
    UICommonMdl::LmLineEditEx* pEdit = Edit(dlg);
    QVERIFY(pEdit);
    QCOMPARE(dlg.GetTitle(), QStringLiteral("Rename Subsystem"));
    QCOMPARE(dlg.GetButton(LmGUI::LmDialog::Ok)->text(), QStringLiteral("Save"));
    QCOMPARE(dlg.GetButton(LmGUI::LmDialog::Cancel)->text(), QStringLiteral("Cancel"));
    QCOMPARE(dlg.minimumSize(), QSize(330, 150));
    QCOMPARE(dlg.maximumSize(), QSize(330, 150));
    QCOMPARE(dlg.findChild<QLabel*>(QStringLiteral("labelSubsystem"))->text(), QStringLiteral("subsystem name"));
    // The old name appears only as placeholder text, so it is not part of text() and is not sent
    // by pressing Save on an untouched field.
    QVERIFY(pEdit->text().isEmpty());
    QCOMPARE(pEdit->placeholderText(), QStringLiteral("Old <b>name</b>"));
    QCOMPARE(pEdit->maxLength(), 30);
    auto* pValidator = qobject_cast<const QRegExpValidator*>(pEdit->validator());
    QVERIFY(pValidator);
    // As a child of the field, the validator is deleted with it; QLineEdit does not take ownership
    // by itself.
    QCOMPARE(pValidator->parent(), pEdit);
    QCOMPARE(pValidator->regExp().pattern(), QStringLiteral("[^\\\\/:!@;*?\"\\<\\>|]*"));
    // Without its C++ escapes the literal above is 19 characters: the opening [^, 15 inside the
    // set and the closing ]*. The star lets an empty text pass, so a blank name has to be refused
    // at Save.
    QCOMPARE(pValidator->regExp().pattern().size(), 19);
}

void TestRenameSubsystemDlg::refusedCharacters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    const QString strRefused = QStringLiteral("\\/:!@;*?\"<>|");
    // Twelve rows, each with one refused character between a and b: a:b must end as ab, so the
    // refusal does not stop later keys.
    for (QChar ch : strRefused)
        QTest::newRow(qPrintable(QStringLiteral("refused %1").arg(ch))) << (QStringLiteral("a") + ch + "b") << "ab";
    QTest::newRow("spaces and signs") << " a-b_c #1 (x)." << " a-b_c #1 (x).";
    QTest::newRow("non-Latin letters") << (kHan + "x" + kHan) << (kHan + "x" + kHan);
}

void TestRenameSubsystemDlg::refusedCharacters()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    RenameSubsystemDlg dlg(nullptr, QStringLiteral("Old"));
    Type(Edit(dlg), typed);
    QCOMPARE(Edit(dlg)->text(), expected);

    // A paste goes through the same check.
    Edit(dlg)->clear();
    Edit(dlg)->insert(typed);
    // insert() is taken or refused as a whole: a:b put into the cleared field leaves it empty,
    // where typing it left ab.
    QCOMPARE(Edit(dlg)->text(), typed == expected ? expected : QString());
}

void TestRenameSubsystemDlg::blankNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("nothing typed") << QString();
    QTest::newRow("spaces only") << "     ";
}

void TestRenameSubsystemDlg::blankNames()
{
    QFETCH(QString, typed);
    RenameSubsystemDlg dlg(nullptr, QStringLiteral("Old"));
    QSignalSpy spy(&dlg, SIGNAL(signaRenameSubSystem(QString)));
    // Shown without exec(), so the test goes on while the refused Save leaves the dialog open.
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    Type(Edit(dlg), typed);
    dlg.GetButton(LmGUI::LmDialog::Ok)->click();
    QCOMPARE(spy.count(), 0);
    QVERIFY(dlg.isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("please input the subsystem name !"));
}

void TestRenameSubsystemDlg::saveSendsTextAsTyped()
{
    RenameSubsystemDlg dlg(nullptr, QStringLiteral("Old"));
    QSignalSpy spy(&dlg, SIGNAL(signaRenameSubSystem(QString)));
    QTimer::singleShot(0, [&]() {
        auto* pDlg = qobject_cast<RenameSubsystemDlg*>(QApplication::activeModalWidget());
        if (!pDlg)
            return;
        Type(Edit(*pDlg), QStringLiteral("  Hall 2 "));
        pDlg->GetButton(LmGUI::LmDialog::Ok)->click();
    });
    QTimer::singleShot(2000, &dlg, SLOT(reject()));   // a safety net only; Save closes it first
    dlg.exec();
    // This count also confirms the spelling of the signal signature, on which the spies that
    // expect zero rely.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("  Hall 2 "));
    QVERIFY(!dlg.isVisible());
    QVERIFY(QToolTip::text().isEmpty());
}

void TestRenameSubsystemDlg::cancelEmitsNothing()
{
    RenameSubsystemDlg dlg(nullptr, QStringLiteral("Old"));
    QSignalSpy spy(&dlg, SIGNAL(signaRenameSubSystem(QString)));
    QTimer::singleShot(0, [&]() {
        auto* pDlg = qobject_cast<RenameSubsystemDlg*>(QApplication::activeModalWidget());
        if (!pDlg)
            return;
        Type(Edit(*pDlg), QStringLiteral("New"));
        pDlg->GetButton(LmGUI::LmDialog::Cancel)->click();
    });
    // The fallback accepts rather than rejects, so that running into it fails the comparison with
    // Rejected below.
    QTimer::singleShot(2000, &dlg, SLOT(accept()));
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    QCOMPARE(spy.count(), 0);
}

void TestRenameSubsystemDlg::opensFocusedAndEscapeCloses()
{
    // Keys go to the name field from the start; Escape leaves without renaming.
    RenameSubsystemDlg dlg(nullptr, QStringLiteral("Old"));
    QSignalSpy spy(&dlg, SIGNAL(signaRenameSubSystem(QString)));
    QWidget* pFocused = nullptr;
    QString strTyped;
    QTimer::singleShot(0, [&]() {
        auto* pDlg = qobject_cast<RenameSubsystemDlg*>(QApplication::activeModalWidget());
        if (!pDlg)
            return;
        // The widget that gets the keys once the dialog's window is active.
        pFocused = pDlg->focusWidget();
        if (!pFocused)
            return;
        QTest::keyClicks(pFocused, QStringLiteral("Hall"));
        strTyped = Edit(*pDlg)->text();
        Edit(*pDlg)->setCursorPosition(0);
        QTest::keyClick(pDlg, Qt::Key_Escape);
    });
    QTimer::singleShot(2000, &dlg, SLOT(accept()));   // a safety net only
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    QCOMPARE(pFocused, static_cast<QWidget*>(Edit(dlg)));
    QCOMPARE(strTyped, QStringLiteral("Hall"));
    QCOMPARE(spy.count(), 0);
}

// The byte rule acts when the text reaches 30 characters. 29 three-byte letters, 87 bytes, stay;
// the 30th makes 90 bytes, and the text is cut to the 10 letters that fit in 30 bytes.
void TestRenameSubsystemDlg::byteRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("30 ascii stay whole") << QString(30, 'a') << QString(30, 'a');
    QTest::newRow("31st ascii refused") << QString(31, 'a') << QString(30, 'a');
    QTest::newRow("29 letters not cut") << kHan.repeated(29) << kHan.repeated(29);
    QTest::newRow("30th letter cuts to 10") << kHan.repeated(30) << kHan.repeated(10);
    QTest::newRow("20 letters not cut") << kHan.repeated(20) << kHan.repeated(20);
    // 30 characters but 34 bytes: after 28 bytes of x the next letter would end at byte 31, so it
    // is dropped whole, with the one after it.
    QTest::newRow("letter not split") << (QString(28, 'x') + kHan + kHan) << QString(28, 'x');
}

void TestRenameSubsystemDlg::byteRule()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    RenameSubsystemDlg dlg(nullptr, QStringLiteral("Old"));
    Type(Edit(dlg), typed);
    QCOMPARE(Edit(dlg)->text(), expected);
}

void TestRenameSubsystemDlg::limitIsShown()
{
    // The limit is told before the field stops taking characters, and counts down as one types.
    RenameSubsystemDlg dlg(nullptr, QStringLiteral("Old"));
    QLabel* pLimit = dlg.findChild<QLabel*>(QStringLiteral("labelNameLimit"));
    QVERIFY(pLimit);
    QCOMPARE(pLimit->text(), QStringLiteral("At most 30 characters, 30 left"));
    Type(Edit(dlg), QStringLiteral("Lobby"));
    QCOMPARE(pLimit->text(), QStringLiteral("At most 30 characters, 25 left"));
    // Of the 40 keys 25 fit and 15 are refused, and 30 ASCII characters are 30 bytes, so nothing
    // is cut.
    Type(Edit(dlg), QString(40, QLatin1Char('x')));
    QCOMPARE(pLimit->text(), QStringLiteral("At most 30 characters, 0 left"));
}

void TestRenameSubsystemDlg::cutKeepsCursor()
{
    RenameSubsystemDlg dlg(nullptr, QStringLiteral("Old"));
    UICommonMdl::LmLineEditEx* pEdit = Edit(dlg);
    Type(pEdit, kHan.repeated(29));
    pEdit->setCursorPosition(5);
    Type(pEdit, kHan);
    // The letter put in at position 5 is the 30th, so the cut to 10 happens while the cursor is
    // mid-text. It has to stay at 6, right after that letter; a plain setText() would move it to
    // the end.
    QCOMPARE(pEdit->text(), kHan.repeated(10));
    QCOMPARE(pEdit->cursorPosition(), 6);
}

DIALOGS_SUITE(TestRenameSubsystemDlg)
#include "tst_RenameSubsystemDlg.moc"
