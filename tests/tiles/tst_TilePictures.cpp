#include <QtTest>
#include <QLabel>
#include <QPainter>
#include <QWidget>
#include "tiles/TileLook.h"
#include "tiles/TileNameLabel.h"

using AlarmHostUI::TileLook;
using AlarmHostUI::TileNameLabel;

// What the tiles draw by their own means must be the picture Qt draws for it, pixel for pixel:
// the name line from its kept layout, the outline in filled runs.
class tst_TilePictures : public QObject
{
    Q_OBJECT
private slots:
    void samePicture_data();
    void samePicture();
    void layoutKeptUntilTheTextChanges();
    void outlineAsDrawn_data();
    void outlineAsDrawn();
};

namespace {

QImage Picture(QWidget* pTile, TileNameLabel* pLabel, bool bCache)
{
    pLabel->SetCacheUsed(bCache);
    return pTile->grab().toImage();
}

} // namespace

void tst_TilePictures::samePicture_data()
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

void tst_TilePictures::samePicture()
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

void tst_TilePictures::layoutKeptUntilTheTextChanges()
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

    // A new width the name still fits places the same line anew; one that elides the name
    // lays out the shorter text.
    pLabel->SetCacheUsed(true);
    pLabel->setGeometry(0, 0, 100, 25);
    const QImage imageNarrow = tile.grab().toImage();
    QCOMPARE(pLabel->text(), QStringLiteral("Back door"));
    QCOMPARE(pLabel->LayoutsMade(), nMade + 1);
    pLabel->SetCacheUsed(false);
    QCOMPARE(tile.grab().toImage(), imageNarrow);
    pLabel->SetCacheUsed(true);
    pLabel->setGeometry(0, 0, 30, 25);
    const QImage imageElided = tile.grab().toImage();
    QCOMPARE(pLabel->text(), pLabel->fontMetrics().elidedText(QStringLiteral("Back door"), Qt::ElideRight, 30));
    QVERIFY(pLabel->text() != QStringLiteral("Back door"));
    QVERIFY(pLabel->LayoutsMade() > nMade + 1);
    pLabel->SetCacheUsed(false);
    QCOMPARE(tile.grab().toImage(), imageElided);

    // A larger font fits the whole name again, to the new metrics; the whole name is kept.
    pLabel->SetCacheUsed(true);
    pLabel->setGeometry(0, 0, 100, 25);
    tile.grab();
    QCOMPARE(pLabel->text(), QStringLiteral("Back door"));
    QFont font = pLabel->font();
    font.setPixelSize(40);
    pLabel->setFont(font);
    QCOMPARE(pLabel->text(), pLabel->fontMetrics().elidedText(QStringLiteral("Back door"), Qt::ElideRight, 100));
    QVERIFY(pLabel->text() != QStringLiteral("Back door"));
    QCOMPARE(TileLook::WholeName(pLabel), QStringLiteral("Back door"));
}

namespace {

class OutlinedTile : public QWidget
{
public:
    bool bChecked = false;

protected:
    void paintEvent(QPaintEvent*) override { TileLook::PaintOutline(this, bChecked); }
};

} // namespace

// The outline filled in runs covers the pixels a drawn one-pixel rectangle covers.
void tst_TilePictures::outlineAsDrawn_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("checked");
    QTest::newRow("tile") << QSize(114, 114) << false;
    QTest::newRow("ticked") << QSize(114, 114) << true;
    QTest::newRow("odd") << QSize(37, 91) << true;
    QTest::newRow("two pixels") << QSize(2, 2) << false;
    QTest::newRow("one pixel") << QSize(1, 5) << true;
}

void tst_TilePictures::outlineAsDrawn()
{
    QFETCH(QSize, size);
    QFETCH(bool, checked);
    OutlinedTile tile;
    tile.bChecked = checked;
    QPalette palette = tile.palette();
    palette.setColor(QPalette::Window, QColor(40, 42, 46));
    tile.setPalette(palette);
    tile.setAutoFillBackground(true);
    tile.resize(size);

    QImage expected(size, QImage::Format_ARGB32_Premultiplied);
    expected.fill(QColor(40, 42, 46));
    {
        QPainter painter(&expected);
        painter.setPen(QPen(checked ? QColor(0, 176, 255) : QColor(19, 19, 20), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(0, 0, size.width() - 2, size.height() - 2);
    }
    const QImage image = tile.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(image, expected);
}

QTEST_MAIN(tst_TilePictures)
#include "tst_TilePictures.moc"
