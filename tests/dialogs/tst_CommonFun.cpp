/*
 * Checks that GetUtf8ValidByteLenString shortens a text to a limit counted in UTF-8 bytes without
 * splitting a character. The rows mix characters of one to four bytes around the limit, and the
 * single test compares the cut text and then measures its encoded size.
 */
#include <QtTest>
#include "DialogsFixture.h"
#include "UICommonMdl/CommonFun.h"

using UICommonMdl::CommonFun;

class TestCommonFun : public QObject
{
    Q_OBJECT
private slots:
    void utf8Cut_data();
    void utf8Cut();
};

void TestCommonFun::utf8Cut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<QString>("expected");

    const QString strHan = QString::fromUtf8("\xE5\x8C\x97");          // 3 bytes
    const QString strE = QString::fromUtf8("\xC3\xA9");                // 2 bytes
    const QString strSmile = QString::fromUtf8("\xF0\x9F\x98\x80");    // 4 bytes, two UTF-16 units

    QTest::newRow("short ascii") << "abc" << 30 << "abc";
    QTest::newRow("ascii cut") << QString(31, 'a') << 30 << QString(30, 'a');
    QTest::newRow("30 three-byte letters") << strHan.repeated(30) << 30 << strHan.repeated(10);
    // The text takes 2 + 3 = 5 bytes. A limit of 4 would fall inside the last letter, so that
    // letter goes as a whole and 2 bytes remain.
    QTest::newRow("letter not split") << ("ab" + strHan) << 4 << "ab";
    QTest::newRow("letter fits exactly") << ("ab" + strHan) << 5 << ("ab" + strHan);
    QTest::newRow("two-byte letters") << strE.repeated(3) << 5 << strE.repeated(2);
    QTest::newRow("surrogate pair not split") << ("a" + strSmile) << 4 << "a";
    QTest::newRow("surrogate pair whole") << ("a" + strSmile + "b") << 5 << ("a" + strSmile);
    // 28 + 3 = 31 bytes already exceeds 30, so not even the first wide letter fits.
    QTest::newRow("mixed") << (QString(28, 'x') + strHan + strHan) << 30 << QString(28, 'x');
    QTest::newRow("empty text") << QString() << 30 << QString();
    QTest::newRow("zero bytes") << "abc" << 0 << QString();
    QTest::newRow("negative bytes") << "abc" << -5 << QString();
}

void TestCommonFun::utf8Cut()
{
    QFETCH(QString, text);
    QFETCH(int, maxBytes);
    QFETCH(QString, expected);
    const QString strCut = CommonFun::GetUtf8ValidByteLenString(text, maxBytes);
    QCOMPARE(strCut, expected);
    // A negative limit counts as zero, for which only the empty text is right.
    QVERIFY(strCut.toUtf8().size() <= qMax(maxBytes, 0));
}

DIALOGS_SUITE(TestCommonFun)
#include "tst_CommonFun.moc"
