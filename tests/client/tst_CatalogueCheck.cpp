/*
 * Feeds damaged copies of the built English catalogue to CatalogueCheck::Check, first chosen
 * faults whose error text is compared, then 2000 random ones. initTestCase reads the catalogue
 * into m_good and proves that both the check and QTranslator accept it; the tests then change
 * copies and leave m_good as it is. A copy that passes the check goes on to QTranslator, where a
 * crash would end the run.
 */
#include <QtTest>
#include <QFile>
#include <QRandomGenerator>
#include <QTranslator>
#include "CatalogueCheck.h"

using namespace AlarmHostClient;

// Damaged catalogues are refused before Qt's translator reads them; what the check lets through
// the translator reads without harm.
class tst_CatalogueCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void damaged_catalogues_are_refused_data();
    void damaged_catalogues_are_refused();
    void mutated_catalogues_never_crash_the_translator();

private:
    QByteArray m_good;
};

void tst_CatalogueCheck::initTestCase()
{
    // The client's own English catalogue, as built.
    const QString strPath = QCoreApplication::applicationDirPath() + QStringLiteral("/translations/AlarmHostUI_en.qm");
    QFile file(strPath);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(strPath));
    m_good = file.readAll();
    QString strError;
    QVERIFY2(CatalogueCheck::Check(m_good, strError), qPrintable(strError));
    QTranslator translator;
    QVERIFY(translator.load(reinterpret_cast<const uchar*>(m_good.constData()), m_good.size()));
}

void tst_CatalogueCheck::damaged_catalogues_are_refused_data()
{
    // One more value is used below: -2 drops just the last byte, whatever the catalogue's size.
    QTest::addColumn<int>("cut");        // bytes kept (-1: all)
    QTest::addColumn<int>("at");         // byte to overwrite (-1: none)
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("fault");
    QTest::newRow("empty") << 0 << -1 << 0 << "magic number";
    QTest::newRow("magic only, cut") << 10 << -1 << 0 << "magic number";
    QTest::newRow("section header cut") << 18 << -1 << 0 << "cut short";
    QTest::newRow("last byte cut") << -2 << -1 << 0 << "damaged catalogue";
    // The first section follows the 16-byte magic number: its tag is byte 16 and its big-endian
    // length starts at byte 17. With 0x7f on top the length is over two thousand million bytes,
    // far more than the file has.
    QTest::newRow("first section's length huge") << -1 << 17 << 0x7f << "runs past the end";
    QTest::newRow("unknown section") << -1 << 16 << 0x01 << "unknown section";
}

void tst_CatalogueCheck::damaged_catalogues_are_refused()
{
    QFETCH(int, cut);
    QFETCH(int, at);
    QFETCH(int, value);
    QFETCH(QString, fault);
    QByteArray data = m_good;
    if (cut >= 0)
        data.truncate(cut);
    else if (cut == -2)
        data.chop(1);
    if (at >= 0)
        data[at] = static_cast<char>(value);
    QString strError;
    QVERIFY(!CatalogueCheck::Check(data, strError));
    QVERIFY2(strError.contains(fault), qPrintable(strError));
}

// Random damage of every kind, from a fixed seed: a copy is refused, or it loads and answers.
void tst_CatalogueCheck::mutated_catalogues_never_crash_the_translator()
{
    QRandomGenerator random(20270102);
    int nRefused = 0;
    for (int i = 0; i < 2000; ++i) {
        QByteArray data = m_good;
        const int nChanges = 1 + random.bounded(4);
        for (int c = 0; c < nChanges; ++c) {
            // From 16 up to the last byte. The magic number stays whole, so the damage reaches the
            // sections instead of being refused at the first test.
            const int nAt = 16 + random.bounded(data.size() - 16);
            switch (random.bounded(3)) {
            case 0: data[nAt] = static_cast<char>(random.bounded(256)); break;
            case 1: data[nAt] = static_cast<char>(0xff); break;
            default: data.truncate(nAt); break;
            }
            // A cut at 16 leaves no byte to pick from, and the next bounded() would get a range of
            // zero.
            if (data.size() <= 16)
                break;
        }
        QString strError;
        if (!CatalogueCheck::Check(data, strError)) {
            ++nRefused;
            continue;
        }
        QTranslator translator;
        // The translator reads from this buffer without copying it, so data must outlive it; being
        // declared earlier, it does.
        if (translator.load(reinterpret_cast<const uchar*>(data.constData()), data.size())) {
            for (const char* pContext : {"AlarmHostDfcAreaWidget", "DfcAreaWidget", "QObject"})
                for (const char* pText : {"DefenceArm", "Arm", "Cancel alarm"})
                    translator.translate(pContext, pText);
        }
    }
    qInfo("%d of 2000 damaged copies refused", nRefused);
    // Shows that the damage was real: with no copy refused, the loop would have tested nothing.
    QVERIFY(nRefused > 0);
}

QTEST_MAIN(tst_CatalogueCheck)
#include "tst_CatalogueCheck.moc"
