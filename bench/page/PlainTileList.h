#pragma once
// The baseline tiles: a 115 x 115 widget with a pixmap label and a text label, made into the
// plain flow layout of a shown container. The window may carry a style sheet, so that the tiles
// are styled as the page's are.
#include <QList>
#include <QPixmap>
#include <QString>

class QWidget;

namespace PageBench {

class PlainFlowLayout;

class PlainTileList
{
public:
    // A shown window of that size, with that style sheet, holds the container.
    PlainTileList(int nWidth, int nHeight, const QString& strStyleSheet = QString());
    ~PlainTileList();

    // Replaces the tiles by nTiles new ones and runs the event loop until they are shown and
    // laid out. Wall milliseconds, -1 when they were not shown within the limit.
    double Fill(int nTiles);
    int Count() const { return m_listTiles.size(); }

    static QWidget* MakeTile(QWidget* pParent, const QPixmap& pixmap, int nNumber);
    // The skin's style sheet, as the page's top-level widget loads it.
    static QString SkinStyleSheet();

private:
    bool AllShown() const;

    QWidget* m_pWindow;
    QWidget* m_pContainer;
    PlainFlowLayout* m_pLayout;
    QList<QWidget*> m_listTiles;
    QPixmap m_pixmap;
};

} // namespace PageBench
