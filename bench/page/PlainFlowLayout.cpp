/*
 * Places items row by row at their size hints. One routine walks the items both for measuring and
 * for moving them, so the height reported for a width agrees with the rows made later.
 */
#include "PlainFlowLayout.h"
#include <algorithm>
#include <QWidget>

namespace PageBench {

PlainFlowLayout::PlainFlowLayout(QWidget* pParent, int nSpacing)
    : QLayout(pParent), m_nSpacing(nSpacing)
{
    // The margins also keep the first tile off the origin, which PlainTileList takes to mean not
    // yet laid out.
    setContentsMargins(10, 10, 10, 10);
}

PlainFlowLayout::~PlainFlowLayout()
{
    // The layout owns its items, and takeAt returning null ends the loop. The widgets belong to
    // their parent.
    while (QLayoutItem* pItem = takeAt(0))
        delete pItem;
}

void PlainFlowLayout::addItem(QLayoutItem* pItem)
{
    m_listItems.append(pItem);
}

QLayoutItem* PlainFlowLayout::itemAt(int nIndex) const
{
    // Gives null past the end, as Qt expects when it walks a layout.
    return m_listItems.value(nIndex);
}

QLayoutItem* PlainFlowLayout::takeAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_listItems.size())
        return nullptr;
    return m_listItems.takeAt(nIndex);
}

int PlainFlowLayout::count() const
{
    return m_listItems.size();
}

QSize PlainFlowLayout::sizeHint() const
{
    return minimumSize();
}

QSize PlainFlowLayout::minimumSize() const
{
    QSize size;
    for (QLayoutItem* pItem : m_listItems)
        size = size.expandedTo(pItem->minimumSize());
    return size;
}

void PlainFlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    Place(rect, true);
}

int PlainFlowLayout::heightForWidth(int nWidth) const
{
    return Place(QRect(0, 0, nWidth, 0), false);
}

int PlainFlowLayout::Place(const QRect& rectOuter, bool bMove) const
{
    const QMargins m = contentsMargins();
    const QRect rect = rectOuter.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    int nX = rect.x();
    int nY = rect.y();
    int nRowHeight = 0;
    for (QLayoutItem* pItem : m_listItems) {
        const QSize size = pItem->sizeHint();
        // A row's first item stays even when too wide. At width 400, tiles of 115 start at 10, 135
        // and 260; a fourth would end at 500, beyond 390, and wraps.
        if (nX > rect.x() && nX + size.width() > rect.right() + 1) {
            nX = rect.x();
            nY += nRowHeight + m_nSpacing;
            nRowHeight = 0;
        }
        if (bMove)
            pItem->setGeometry(QRect(QPoint(nX, nY), size));
        nX += size.width() + m_nSpacing;
        nRowHeight = std::max(nRowHeight, size.height());
    }
    return nY + nRowHeight + m.bottom() - rectOuter.y();
}

} // namespace PageBench
