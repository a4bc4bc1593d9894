#include "tiles/TileLook.h"
#include <QLabel>
#include <QPainter>
#include "tiles/AlarmHostIconManager.h"

namespace AlarmHostUI {

void TileLook::PaintOutline(QWidget* pTile, bool bChecked)
{
    QPainter painter(pTile);
    painter.setPen(QPen(bChecked ? QColor(0, 176, 255) : QColor(19, 19, 20), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, pTile->width() - 2, pTile->height() - 2);
}

void TileLook::ShowIcon(QLabel* pLabel, int& nShownIcon, int nIcon)
{
    const QPixmap pixmap = AlarmHostIconManager::GetPixmap(nIcon);
    if (nIcon == nShownIcon && pLabel->pixmap(Qt::ReturnByValue).cacheKey() == pixmap.cacheKey())
        return;
    nShownIcon = nIcon;
    pLabel->setPixmap(pixmap);
}

} // namespace AlarmHostUI
