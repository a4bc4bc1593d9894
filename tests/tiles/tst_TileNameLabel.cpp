#include <QtTest>
#include <QLabel>
#include <QWidget>
#include "tiles/TileLook.h"
#include "tiles/TileNameLabel.h"

using AlarmHostUI::TileLook;
using AlarmHostUI::TileNameLabel;

// The name line draws its kept layout; the picture must be the one QLabel paints itself.
class tst_TileNameLabel : public QObject
{
    Q_OBJECT
private slots:
    void samePicture_data();
    void samePicture();
    void layoutKeptUntilTheTextChanges();
};

namespace {

QImage Picture(QWidget* pTile, TileNameLabel* pLabel, bool bCache)
{
    pLabel->SetCacheUsed(bCache);
    return pTile->grab().toImage();
}

} // namespace

void tst_TileNameLabel::samePicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("styleSheet");
    QTest::addColumn<bool>("cached");
    const QString strSkin = QStringLiteral("QWidget { background: rgb(30, 31, 34); } "
                                           "QLabel { font-size: 12px; color: rgb(210, 214, 219); }");
    QTest::newRow("short") << QStringLiteral("Zone 1") << 120 << QString() << true;
    QTest::newRow("skin") << QStringLiteral("Hall door") << 120 << strSkin << true;
    QTest::newRow("elided") << QStringLiteral("A very long zone name that cannot fit the tile") << 90 << strSkin << true;
    QTest::newRow("odd width") << QStringLiteral("Window east") << 101 << strSkin << true;
    QTest::newRow("accents and CJK") << QStringLiteral("Zoné 北门 7") << 120 << strSkin << true;
    QTest::newRow("right to left") << QStringLiteral("باب الشمال") << 120 << strSkin << true;
    // Elided to nothing: QLabel paints nothing of it.
    QTest::newRow("narrower than a letter") << QStringLiteral("Garage") << 6 << strSkin << false;
    // Painted by QLabel itself: mnemonics, outer spaces.
    QTest::newRow("ampersand") << QStringLiteral("Doors & windows") << 120 << strSkin << false;
    QTest::newRow("outer spaces") << QStringLiteral(" Cellar ") << 120 << strSkin << false;
}

void tst_TileNameLabel::samePicture()
{
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(QString, styleSheet);
    QFETCH(bool, cached);

    QWidget tile;
    tile.setStyleSheet(styleSheet);
    auto* pLabel = new TileNameLabel(&tile);
    pLabel->setTextFormat(Qt::PlainText);
    pLabel->setAlignment(Qt::AlignCenter);
    pLabel->setGeometry(3, 40, width, 25);
    tile.resize(width + 6, 70);
    tile.ensurePolished();
    pLabel->ensurePolished();
    TileLook::ShowName(pLabel, name);

    // The name measured on its kept line is elided exactly as the label's metrics elide it.
    QCOMPARE(pLabel->text(), pLabel->fontMetrics().elidedText(name, Qt::ElideRight, width));
    const QImage imageLabel = Picture(&tile, pLabel, false);
    const QImage imageCached = Picture(&tile, pLabel, true);
    QCOMPARE(pLabel->KeptPaints() > 0, cached);
    QVERIFY(!imageLabel.isNull());
    QCOMPARE(imageCached, imageLabel);
    // Something was drawn: the picture differs from the tile without its name.
    pLabel->setText(QString());
    QVERIFY(Picture(&tile, pLabel, false) != imageLabel || width < 8);
}

void tst_TileNameLabel::layoutKeptUntilTheTextChanges()
{
    QWidget tile;
    auto* pLabel = new TileNameLabel(&tile);
    pLabel->setTextFormat(Qt::PlainText);
    pLabel->setAlignment(Qt::AlignCenter);
    pLabel->setGeometry(0, 0, 120, 25);
    tile.resize(120, 25);
    TileLook::ShowName(pLabel, QStringLiteral("Front door"));

    const QImage imageFirst = tile.grab().toImage();   // polished and shown: measured again
    const int nMade = pLabel->LayoutsMade();
    tile.grab();
    QCOMPARE(pLabel->LayoutsMade(), nMade);   // a repaint draws the kept line

    // Rebound to another zone: laid out once for the new name, and the picture follows it.
    TileLook::ShowName(pLabel, QStringLiteral("Back door"));
    const QImage imageSecond = tile.grab().toImage();
    tile.grab();
    QCOMPARE(pLabel->LayoutsMade(), nMade + 1);   // shaped once when measured, not at its paints
    QVERIFY(imageSecond != imageFirst);
    pLabel->SetCacheUsed(false);
    QCOMPARE(tile.grab().toImage(), imageSecond);

    // A new width lays it out again.
    pLabel->SetCacheUsed(true);
    pLabel->setGeometry(0, 0, 100, 25);
    const QImage imageNarrow = tile.grab().toImage();
    QVERIFY(pLabel->LayoutsMade() > nMade + 1);
    pLabel->SetCacheUsed(false);
    QCOMPARE(tile.grab().toImage(), imageNarrow);
}

QTEST_MAIN(tst_TileNameLabel)
#include "tst_TileNameLabel.moc"
