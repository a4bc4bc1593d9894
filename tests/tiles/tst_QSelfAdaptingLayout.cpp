/*
 * Checks a layout that places items in rows from left to right, starts a new row when the width
 * runs out and shares the spare width among the gaps. Most cases feed it ProbeItem objects, which
 * have a fixed size and record what the layout does to them, so no window is needed. The rows of
 * positions_data give sizes, spacings, margins and width with the expected corners and total
 * height, and positions runs each through measuring and placing. The other tests cover minimum
 * size, hidden widgets, index limits, ownership and default spacing.
 */
#include <QtTest>
#include <QWidget>
#include <QWidgetItem>
#include "tiles/QSelfAdaptingLayout.h"

using AlarmHostUI::QSelfAdaptingLayout;

namespace {

// A layout item that records where it was put, how often its size hint was asked for
// and whether it was deleted.
class ProbeItem : public QLayoutItem
{
public:
    // The flag behind pDeleted must outlive the item, since the destructor writes to it; with null
    // the deletion goes unrecorded.
    explicit ProbeItem(const QSize& size, bool* pDeleted = nullptr) : m_size(size), m_pDeleted(pDeleted) {}
    ~ProbeItem() override
    {
        if (m_pDeleted)
            *m_pDeleted = true;
    }
    QSize sizeHint() const override
    {
        ++m_nHints;
        return m_size;
    }
    QSize minimumSize() const override { return m_size; }
    QSize maximumSize() const override { return m_size; }
    Qt::Orientations expandingDirections() const override { return Qt::Orientations(); }
    bool isEmpty() const override { return false; }
    void setGeometry(const QRect& rect) override { m_rect = rect; }
    QRect geometry() const override { return m_rect; }

    // Mutable because sizeHint is const yet has to count its calls. Public so that a test can
    // reset it between passes.
    mutable int m_nHints = 0;

private:
    QSize m_size;
    QRect m_rect;
    bool* m_pDeleted;
};

QVector<QSize> Tiles(int n, int w = 100, int h = 50)
{
    return QVector<QSize>(n, QSize(w, h));
}

// Takes its first list by value, so the append changes a copy.
QVector<QSize> Concat(QVector<QSize> a, const QVector<QSize>& b)
{
    a += b;
    return a;
}

// A braced list cannot be an operand of <<, so the data rows wrap their points in this call.
QVector<QPoint> Points(std::initializer_list<QPoint> list)
{
    return QVector<QPoint>(list);
}

} // namespace

// Lets QMargins be a test data column. The macro has to stand at global scope and before the first
// addColumn or QFETCH with the type.
Q_DECLARE_METATYPE(QMargins)

class TestSelfAdaptingLayout : public QObject
{
    Q_OBJECT
private slots:
    void positions_data();
    void positions();
    void emptyLayoutHeight();
    void minimumSize();
    void hiddenWidgetKeepsItsPlace();
    void outOfRangeAccess();
    void ownsItsItems();
    void spacingDefaults();
};

void TestSelfAdaptingLayout::positions_data()
{
    QTest::addColumn<QVector<QSize>>("sizes");
    QTest::addColumn<int>("hsp");
    QTest::addColumn<int>("vsp");
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<int>("width");
    QTest::addColumn<QVector<QPoint>>("expected");
    QTest::addColumn<int>("height");

    const QMargins none(0, 0, 0, 0);
    // Three tiles take 300 of 330; the spare 30 over 2 gaps makes each 15, hence 115 and 230. The
    // next row starts at 50 + 10 = 60.
    QTest::newRow("4 tiles, 330: fourth starts a row")
        << Tiles(4) << 10 << 10 << none << 330
        << Points({{0, 0}, {115, 0}, {230, 0}, {0, 60}}) << 110;
    // Three tiles fill 300 exactly and leave nothing for gaps, so two stay in the row and the
    // whole spare 100 goes between them.
    QTest::newRow("3 tiles, 300: half-gaps do not fit")
        << Tiles(3) << 10 << 10 << none << 300
        << Points({{0, 0}, {200, 0}, {0, 60}}) << 110;
    // Half of the spacing per gap is enough to stay in the row: 300 + 2 * 5 = 310 fits in 315
    // although 320 would not. The gaps then shrink to share 15, giving offsets 7 and 15.
    QTest::newRow("3 tiles, 315: half-gaps fit, single row spare 15")
        << Tiles(3) << 10 << 10 << none << 315
        << Points({{0, 0}, {107, 0}, {215, 0}}) << 50;
    QTest::newRow("7 tiles, 330: rows 3 3 1")
        << Tiles(7) << 10 << 10 << none << 330
        << Points({{0, 0}, {115, 0}, {230, 0}, {0, 60}, {115, 60}, {230, 60}, {0, 120}}) << 170;
    // The last row reuses the gap of 15 from the row above instead of spreading its two tiles over
    // the full width.
    QTest::newRow("8 tiles, 330: last row in the columns above")
        << Tiles(8) << 10 << 10 << none << 330
        << Points({{0, 0}, {115, 0}, {230, 0}, {0, 60}, {115, 60}, {230, 60}, {0, 120}, {115, 120}}) << 170;
    // With no row above, 700 spare pixels would tear three tiles apart, so the spare is limited to
    // 2 gaps of 10.
    QTest::newRow("single row in 1000: gaps capped at hsp")
        << Tiles(3) << 10 << 10 << none << 1000
        << Points({{0, 0}, {110, 0}, {220, 0}}) << 50;
    // Margins reduce 340 to a usable 330, shift each corner by (7, 5) and add 5 + 9 to the height:
    // 110 + 14 = 124.
    QTest::newRow("margins 7 5 3 9")
        << Tiles(4) << 10 << 10 << QMargins(7, 5, 3, 9) << 340
        << Points({{7, 5}, {122, 5}, {237, 5}, {7, 65}}) << 124;
    // Each offset is computed from the total, 61 * k / 3 rounded down: 20, 40, 61. Adding a
    // rounded gap of 20 three times would end at 240 and miss the right edge by one.
    QTest::newRow("rounding does not accumulate: spare 61 over 3 gaps")
        << Tiles(5, 60) << 10 << 10 << none << 301
        << Points({{0, 0}, {80, 0}, {160, 0}, {241, 0}, {0, 60}}) << 110;
    // The wide item gets a row of its own and has no gap to pass down, so the last row falls back
    // to the spacing of 10.
    QTest::newRow("item wider than the row, then a capped last row")
        << Concat(Tiles(1, 400), Tiles(2)) << 10 << 10 << none << 330
        << Points({{0, 0}, {0, 60}, {110, 60}}) << 110;
    QTest::newRow("wide item alone as the only row")
        << Tiles(1, 400) << 10 << 10 << QMargins(4, 0, 4, 0) << 330
        << Points({{4, 0}}) << 50;
    // The tallest item sets the row height: 80 + 7 puts the next row at 87, and 87 + 40 = 127.
    QTest::newRow("rows of different heights")
        << QVector<QSize>{{100, 50}, {100, 80}, {100, 30}, {100, 40}} << 10 << 7 << none << 330
        << Points({{0, 0}, {115, 0}, {230, 0}, {0, 87}}) << 127;
    // The gap of 30 from the row above is kept even where it does not fit: the third tile ends at
    // 360 in a width of 330.
    QTest::newRow("last row wider than the row above runs past the margin")
        << Concat(Tiles(2, 150), Tiles(3)) << 10 << 10 << none << 330
        << Points({{0, 0}, {180, 0}, {0, 60}, {130, 60}, {260, 60}}) << 110;
    QTest::newRow("unequal widths justified")
        << QVector<QSize>{{100, 50}, {50, 50}, {120, 50}, {100, 50}} << 10 << 10 << none << 300
        << Points({{0, 0}, {115, 0}, {180, 0}, {0, 60}}) << 110;
    QTest::newRow("negative spacings mean 10")
        << Tiles(4) << -1 << -5 << none << 330
        << Points({{0, 0}, {115, 0}, {230, 0}, {0, 60}}) << 110;
    QTest::newRow("empty")
        << QVector<QSize>() << 10 << 10 << QMargins(2, 3, 4, 5) << 330
        << QVector<QPoint>() << 8;
}

void TestSelfAdaptingLayout::positions()
{
    QFETCH(QVector<QSize>, sizes);
    QFETCH(int, hsp);
    QFETCH(int, vsp);
    QFETCH(QMargins, margins);
    QFETCH(int, width);
    QFETCH(QVector<QPoint>, expected);
    QFETCH(int, height);

    QSelfAdaptingLayout layout(0, hsp, vsp);
    layout.setContentsMargins(margins);
    QVector<ProbeItem*> items;
    for (const QSize& size : sizes) {
        items.append(new ProbeItem(size));
        layout.addItem(items.last());
    }

    // Measuring moves nothing.
    QCOMPARE(layout.heightForWidth(width), height);
    for (ProbeItem* item : items)
        QVERIFY(item->geometry().isNull());

    // Measuring asked for size hints too; the count restarts so that only the placing pass is
    // checked.
    for (ProbeItem* item : items)
        item->m_nHints = 0;
    layout.setGeometry(QRect(0, 0, width, 500));
    for (int i = 0; i < items.size(); ++i) {
        QCOMPARE(items[i]->geometry().topLeft(), expected[i]);
        QCOMPARE(items[i]->geometry().size(), sizes[i]);   // never stretched: top-aligned in its row
        QCOMPARE(items[i]->m_nHints, 1);                   // one size hint per item and pass
    }
    // The second argument asks for measuring only. Just the width of the rectangle may influence
    // the result.
    QCOMPARE(layout.doLayout(QRect(25, 40, width, 0), true), height);   // x and y do not matter
}

void TestSelfAdaptingLayout::emptyLayoutHeight()
{
    QSelfAdaptingLayout layout(3, 10, 10);
    QCOMPARE(layout.heightForWidth(200), 6);
    QVERIFY(layout.hasHeightForWidth());
    QCOMPARE(layout.expandingDirections(), Qt::Orientations());
}

void TestSelfAdaptingLayout::minimumSize()
{
    QSelfAdaptingLayout layout(5, 10, 10);
    // Without items the size starts from QSize's default of -1 by -1, so a margin of 5 gives -1 +
    // 10 = 9.
    QCOMPARE(layout.minimumSize(), QSize(9, 9));
    layout.setContentsMargins(1, 2, 3, 4);
    QCOMPARE(layout.minimumSize(), QSize(-3, -3));

    layout.addItem(new ProbeItem(QSize(100, 50)));
    layout.addItem(new ProbeItem(QSize(80, 70)));
    QCOMPARE(layout.minimumSize(), QSize(98, 68));
    layout.setContentsMargins(5, 5, 5, 5);
    // Width and height are maxima taken separately: 100 from the first item, 70 from the second,
    // each plus twice the margin of 5.
    QCOMPARE(layout.minimumSize(), QSize(110, 80));
    QCOMPARE(layout.sizeHint(), layout.minimumSize());
}

void TestSelfAdaptingLayout::hiddenWidgetKeepsItsPlace()
{
    QWidget container;
    auto* pLayout = new QSelfAdaptingLayout(&container, 0, 10, 10);
    QWidget* tiles[3];
    for (QWidget*& tile : tiles) {
        tile = new QWidget(&container);
        tile->setFixedSize(100, 50);
        pLayout->addWidget(tile);
    }
    container.resize(1000, 100);
    container.show();
    tiles[1]->hide();
    // Called directly so that the positions are set at once, without waiting for a layout event.
    pLayout->setGeometry(QRect(0, 0, 1000, 100));
    // The hidden tile has an empty size hint but keeps its gap: a single row of three,
    // spare 800 capped at 20, offsets 0, 10, 20.
    QCOMPARE(tiles[0]->pos(), QPoint(0, 0));
    QCOMPARE(tiles[2]->pos(), QPoint(120, 0));
}

void TestSelfAdaptingLayout::outOfRangeAccess()
{
    QSelfAdaptingLayout layout(0, 10, 10);
    QCOMPARE(layout.itemAt(0), nullptr);
    QCOMPARE(layout.takeAt(0), nullptr);
    auto* pItem = new ProbeItem(QSize(10, 10));
    layout.addItem(pItem);
    QCOMPARE(layout.count(), 1);
    // An index outside the range gives null and leaves the count unchanged, for reading as well as
    // for taking.
    QCOMPARE(layout.itemAt(-1), nullptr);
    QCOMPARE(layout.itemAt(1), nullptr);
    QCOMPARE(layout.takeAt(-1), nullptr);
    QCOMPARE(layout.takeAt(1), nullptr);
    QCOMPARE(layout.count(), 1);
    QCOMPARE(layout.itemAt(0), pItem);
    QCOMPARE(layout.takeAt(0), pItem);
    QCOMPARE(layout.count(), 0);
    // takeAt hands the item over to the caller, so the layout will not delete it.
    delete pItem;
}

void TestSelfAdaptingLayout::ownsItsItems()
{
    bool bFirst = false;
    bool bSecond = false;
    {
        // The inner scope destroys the layout before the flags are read.
        QSelfAdaptingLayout layout(0, 10, 10);
        layout.addItem(new ProbeItem(QSize(10, 10), &bFirst));
        layout.addItem(new ProbeItem(QSize(10, 10), &bSecond));
    }
    QVERIFY(bFirst);
    QVERIFY(bSecond);
}

void TestSelfAdaptingLayout::spacingDefaults()
{
    // Only the negative value is replaced by 10; a spacing of 4 is kept as given.
    QSelfAdaptingLayout layout(0, -1, 4);
    QCOMPARE(layout.horizontalSpacing(), 10);
    QCOMPARE(layout.verticalSpacing(), 4);
}

QTEST_MAIN(TestSelfAdaptingLayout)
#include "tst_QSelfAdaptingLayout.moc"
