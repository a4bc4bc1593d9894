// The flow layout against its invariants, for random item sizes, margins, spacings and widths:
// every item placed with its own size, rows top-aligned and in order, full rows justified from
// the left to the right margin with gaps of at least half the spacing, each row as full as the
// half-gap rule allows, and the height reported equal to the extent of what was placed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <QRect>
#include <QSpacerItem>
#include <QVector>
#include "FuzzInput.h"
#include "tiles/QSelfAdaptingLayout.h"

using AlarmHostUI::QSelfAdaptingLayout;

namespace {

const QRect s_rcUnplaced(-77777, -77777, 1, 1);

struct Case
{
    int nMargin, nLeft, nTop, nRight, nBottom, nHsp, nVsp, nWidth;
    QVector<QSize> vecSizes;
};

void Check(const Case& c)
{
    QSelfAdaptingLayout layout(c.nMargin, c.nHsp, c.nVsp);
    layout.setContentsMargins(c.nLeft, c.nTop, c.nRight, c.nBottom);
    QVector<QSpacerItem*> vecItems;
    for (const QSize& size : c.vecSizes) {
        QSpacerItem* pItem = new QSpacerItem(size.width(), size.height(), QSizePolicy::Fixed, QSizePolicy::Fixed);
        pItem->setGeometry(s_rcUnplaced);
        layout.addItem(pItem);
        vecItems.append(pItem);
    }
    FUZZ_CHECK(layout.count() == vecItems.size(), "count %d of %d", layout.count(), vecItems.size());
    const int hsp = c.nHsp >= 0 ? c.nHsp : 10;
    const int vsp = c.nVsp >= 0 ? c.nVsp : 10;
    FUZZ_CHECK(layout.horizontalSpacing() == hsp && layout.verticalSpacing() == vsp, "spacings");

    const int nMeasured = layout.heightForWidth(c.nWidth);
    for (QSpacerItem* pItem : vecItems)
        FUZZ_CHECK(pItem->geometry() == s_rcUnplaced, "measuring moved an item");

    const QRect rect(13, 17, c.nWidth, 5);   // only the width counts
    layout.setGeometry(rect);
    const int nPlacedHeight = layout.doLayout(rect, false);
    FUZZ_CHECK(nPlacedHeight == nMeasured, "placing reports %d, measuring %d", nPlacedHeight, nMeasured);

    const int nAvail = c.nWidth - c.nLeft - c.nRight;
    if (vecItems.isEmpty()) {
        FUZZ_CHECK(nMeasured == c.nTop + c.nBottom, "empty layout height %d", nMeasured);
        return;
    }

    // The rows as the half-gap rule makes them: an item joins while the items of the row and
    // it fit with half-gaps between them; the first item of a row always joins.
    struct Row { int nFirst, nCount, nHeight, nWidths; };
    QVector<Row> vecRows;
    for (int i = 0; i < vecItems.size();) {
        Row row{i, 1, c.vecSizes[i].height(), c.vecSizes[i].width()};
        while (i + row.nCount < vecItems.size()) {
            const QSize next = c.vecSizes[i + row.nCount];
            if (row.nWidths + next.width() + row.nCount * hsp * 0.5 > nAvail)
                break;
            row.nWidths += next.width();
            row.nHeight = std::max(row.nHeight, next.height());
            ++row.nCount;
        }
        vecRows.append(row);
        i += row.nCount;
    }

    int nY = c.nTop;
    for (int r = 0; r < vecRows.size(); ++r) {
        const Row& row = vecRows[r];
        const bool bFull = r + 1 < vecRows.size();
        for (int k = row.nFirst; k < row.nFirst + row.nCount; ++k) {
            const QRect g = vecItems[k]->geometry();
            FUZZ_CHECK(g != s_rcUnplaced, "item %d not placed", k);
            FUZZ_CHECK(g.size() == c.vecSizes[k], "item %d resized to %dx%d", k, g.width(), g.height());
            FUZZ_CHECK(g.y() == nY, "item %d of row %d at y %d, the row's top is %d", k, r, g.y(), nY);
            if (k == row.nFirst) {
                FUZZ_CHECK(g.x() == c.nLeft, "row %d starts at %d, not at the left margin %d", r, g.x(), c.nLeft);
            } else {
                const QRect prev = vecItems[k - 1]->geometry();
                const int nGap = g.x() - (prev.x() + prev.width());
                FUZZ_CHECK(nGap >= 0, "item %d overlaps the one before", k);
                if (bFull)
                    FUZZ_CHECK(nGap >= hsp / 2, "gap %d before item %d narrower than half the spacing %d", nGap, k, hsp);
            }
        }
        if (bFull && row.nCount >= 2) {
            const QRect last = vecItems[row.nFirst + row.nCount - 1]->geometry();
            FUZZ_CHECK(last.x() + last.width() == c.nWidth - c.nRight, "full row %d ends at %d, not at %d",
                       r, last.x() + last.width(), c.nWidth - c.nRight);
        }
        if (!bFull && vecRows.size() >= 2 && vecRows[r - 1].nCount == 1) {
            for (int k = row.nFirst + 1; k < row.nFirst + row.nCount; ++k) {
                const QRect a = vecItems[k - 1]->geometry(), b = vecItems[k]->geometry();
                FUZZ_CHECK(b.x() - (a.x() + a.width()) <= hsp, "last row under a lone tile: gap wider than the spacing");
            }
        }
        if (vecRows.size() == 1) {
            for (int k = row.nFirst + 1; k < row.nFirst + row.nCount; ++k) {
                const QRect a = vecItems[k - 1]->geometry(), b = vecItems[k]->geometry();
                FUZZ_CHECK(b.x() - (a.x() + a.width()) <= hsp, "single row: gap wider than the spacing");
            }
        }
        if (r + 1 < vecRows.size())
            nY += row.nHeight + vsp;
    }
    const Row& last = vecRows.back();
    FUZZ_CHECK(nMeasured == nY + last.nHeight + c.nBottom, "height %d, placed extent %d",
               nMeasured, nY + last.nHeight + c.nBottom);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    FuzzInput in(pData, nSize);
    Case c;
    c.nMargin = in.Range(0, 30);
    const bool bSameMargins = in.Byte() & 1;
    c.nLeft = bSameMargins ? c.nMargin : in.Range(0, 200);
    c.nTop = bSameMargins ? c.nMargin : in.Range(0, 200);
    c.nRight = bSameMargins ? c.nMargin : in.Range(0, 200);
    c.nBottom = bSameMargins ? c.nMargin : in.Range(0, 200);
    c.nHsp = in.Range(-1, 60);
    c.nVsp = in.Range(-1, 60);
    c.nWidth = in.Range(0, 4000);
    const int nItems = in.Range(0, 60);
    // Tiles mostly of one size, as the containers hold, with odd ones among them.
    const QSize common(in.Range(0, 400), in.Range(0, 300));
    for (int i = 0; i < nItems; ++i) {
        if (in.Byte() % 3 == 0)
            c.vecSizes.append(QSize(in.Range(0, 5000), in.Range(0, 600)));
        else
            c.vecSizes.append(common);
    }
    Check(c);
    return 0;
}
