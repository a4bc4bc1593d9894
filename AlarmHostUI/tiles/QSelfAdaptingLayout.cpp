/*
 * Breaks the items into rows by their size hints and places the rows across the given width. The
 * same routine measures for heightForWidth and places for setGeometry, so the reported height and
 * the placed rows follow one break rule. The layout owns its items, but not the widgets they stand
 * for.
 */
#include "tiles/QSelfAdaptingLayout.h"
#include <QLayoutItem>
#include <QVector>
#include <QWidget>
#include <algorithm>

namespace AlarmHostUI {

namespace {

// Stands in for a negative spacing; zero counts as a real spacing.
const int s_nDefaultSpacing = 10;

struct Row
{
    int nFirst = 0;     // index of the row's first item
    int nCount = 0;     // items in the row
    int nWidths = 0;    // sum of the items' widths
    int nHeight = 0;    // tallest item
};

} // namespace

QSelfAdaptingLayout::QSelfAdaptingLayout(QWidget* parent, int margin, int hSpacing, int vSpacing)
    : QLayout(parent), hSpace(hSpacing), vSpace(vSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

QSelfAdaptingLayout::QSelfAdaptingLayout(int margin, int hSpacing, int vSpacing)
    : hSpace(hSpacing), vSpace(vSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

QSelfAdaptingLayout::~QSelfAdaptingLayout()
{
    QLayoutItem* item;
    while ((item = takeAt(0)))
        delete item;
}

void QSelfAdaptingLayout::addItem(QLayoutItem* item)
{
    itemList.append(item);
}

QLayoutItem* QSelfAdaptingLayout::itemAt(int index) const
{
    if (index < 0 || index >= itemList.size())
        return nullptr;
    return itemList.at(index);
}

// Null for an index out of range is what ends the loops that empty the layout with takeAt(0).
QLayoutItem* QSelfAdaptingLayout::takeAt(int index)
{
    if (index < 0 || index >= itemList.size())
        return nullptr;
    return itemList.takeAt(index);
}

int QSelfAdaptingLayout::count() const
{
    return itemList.size();
}

int QSelfAdaptingLayout::horizontalSpacing() const
{
    return hSpace >= 0 ? hSpace : s_nDefaultSpacing;
}

int QSelfAdaptingLayout::verticalSpacing() const
{
    return vSpace >= 0 ? vSpace : s_nDefaultSpacing;
}

QSize QSelfAdaptingLayout::sizeHint() const
{
    return minimumSize();
}

QSize QSelfAdaptingLayout::minimumSize() const
{
    QSize size;
    for (QLayoutItem* item : itemList)
        size = size.expandedTo(item->minimumSize());
    // The single margin: the common value of the four margins, -1 when they differ.
    const QMargins m = contentsMargins();
    const bool bEqual = m.left() == m.top() && m.top() == m.right() && m.right() == m.bottom();
    const int nMargin = bEqual ? m.left() : -1;
    return size + QSize(2 * nMargin, 2 * nMargin);
}

Qt::Orientations QSelfAdaptingLayout::expandingDirections() const
{
    return Qt::Orientations();
}

void QSelfAdaptingLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

bool QSelfAdaptingLayout::hasHeightForWidth() const
{
    return true;
}

int QSelfAdaptingLayout::heightForWidth(int width) const
{
    // The zero height does no harm: doLayout reads only the rectangle's width and starts from the
    // margins, not from its corner.
    return doLayout(QRect(0, 0, width, 0), true);
}

int QSelfAdaptingLayout::doLayout(const QRect& rect, bool measureOnly) const
{
    const QMargins m = contentsMargins();
    const int nHsp = horizontalSpacing();
    const int nVsp = verticalSpacing();
    const int nItems = itemList.size();

    // Each size hint is asked for once.
    QVector<QSize> vecSizes;
    vecSizes.reserve(nItems);
    for (QLayoutItem* item : itemList)
        vecSizes.append(item->sizeHint());

    // Rows: an item joins while all items of the row fit with half-gaps between them.
    const double dAvailable = static_cast<double>(rect.width() - m.left() - m.right());
    const double dHsp = nHsp;
    QVector<Row> vecRows;
    int i = 0;
    while (i < nItems) {
        Row row;
        // The first item is taken without a width test, so an item wider than the container gets
        // its own row and the outer loop always advances.
        row.nFirst = i;
        double dRunning = vecSizes.at(i).width();
        row.nCount = 1;
        for (int j = i + 1; j < nItems; ++j) {
            dRunning += dHsp + vecSizes.at(j).width();
            // At this point nCount equals the number of gaps in the row including the new item.
            // With spacing 10, items of 100 and 315 available, the third item gives 320, less two
            // half-gaps 310, so it joins; the fourth gives 430 less 15 and starts a new row.
            if (dRunning > dAvailable && dRunning - row.nCount * dHsp * 0.5 > dAvailable)
                break;
            ++row.nCount;
        }
        for (int j = row.nFirst; j < row.nFirst + row.nCount; ++j) {
            row.nWidths += vecSizes.at(j).width();
            row.nHeight = std::max(row.nHeight, vecSizes.at(j).height());
        }
        vecRows.append(row);
        i += row.nCount;
    }

    int nHeight = m.top() + m.bottom();
    for (int r = 0; r < vecRows.size(); ++r)
        nHeight += vecRows.at(r).nHeight + (r > 0 ? nVsp : 0);
    // Without rows nLast below would be -1, so an empty layout leaves here with just its margins.
    if (measureOnly || vecRows.isEmpty())
        return nHeight;

    const int nInner = rect.width() - m.left() - m.right();
    // Shares nSpare, the free width, over nGaps. For three items of 100 in 315 the spare is 15
    // over two gaps: offsets 0, 7 and 15, so the last item ends exactly at the right edge.
    auto placeRow = [&](const Row& row, int nY, qint64 nSpare, qint64 nGaps) {
        int nX = m.left();
        for (int k = 0; k < row.nCount; ++k) {
            const int idx = row.nFirst + k;
            // The offset is computed from the product each time so rounding never adds up.
            const int nOffset = (row.nCount > 1 && nGaps != 0) ? static_cast<int>((k * nSpare) / nGaps) : 0;
            itemList.at(idx)->setGeometry(QRect(QPoint(nX + nOffset, nY), vecSizes.at(idx)));
            nX += vecSizes.at(idx).width();
        }
    };

    int nY = m.top();
    const int nLast = vecRows.size() - 1;
    for (int r = 0; r < nLast; ++r) {
        const Row& row = vecRows.at(r);
        placeRow(row, nY, nInner - row.nWidths, row.nCount - 1);
        nY += row.nHeight + nVsp;
    }

    const Row& last = vecRows.at(nLast);
    const qint64 nOwnGaps = last.nCount - 1;
    const qint64 nOwnSpare = nInner - last.nWidths;
    // The last row borrows the spare and gaps of the row above, so tiles of equal width line up in
    // columns: two leftover tiles of 100 under the row of three get offsets 0 and 7 as well.
    if (nLast >= 1 && vecRows.at(nLast - 1).nCount >= 2) {
        const Row& above = vecRows.at(nLast - 1);
        placeRow(last, nY, nInner - above.nWidths, above.nCount - 1);
    } else {
        // With no row above to copy, the normal spacing applies, cut to the spare there is: two
        // items of 100 in 205 get a gap of 5, not 10.
        placeRow(last, nY, std::min(nOwnSpare, nOwnGaps * nHsp), nOwnGaps);
    }
    return nHeight;
}

} // namespace AlarmHostUI
