/*
 * Shows a name cut to the label's width and paints it from a text layout that is kept between
 * paints. ShowWhole stores the full name and Fit puts the fitting text on the label, again after a
 * resize or font change. Measuring a name already makes the layout that paintEvent draws. The
 * layout is stored with its text, font and direction, and is made anew when one of them differs.
 * Labels using features beyond plain text are left to QLabel.
 */
#include "tiles/TileNameLabel.h"
#include <cmath>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTextLine>

namespace AlarmHostUI {

TileNameLabel::TileNameLabel(QWidget* parent)
    : QLabel(parent)
{
    // Keeps the shaped glyphs after endLayout, so that later draws need not shape the text again.
    m_layout.setCacheEnabled(true);
}

bool TileNameLabel::PlainText(const QString& strText)
{
    if (strText.isEmpty() || strText.front().isSpace() || strText.back().isSpace())
        return false;
    // One such character rules out the kept layout: '&' can mark a mnemonic, and tabs and line
    // breaks need expansion or further lines.
    for (const QChar ch : strText) {
        const ushort u = ch.unicode();
        if (u == '&' || u == '\n' || u == '\r' || u == '\t' || u == 0x9c || u == QChar::LineSeparator
            || u == QChar::ParagraphSeparator)
            return false;
    }
    return true;
}

bool TileNameLabel::CachePaints() const
{
    // Each condition is something the simple drawing below does not do. The format must have been
    // set to plain text; QLabel's default AutoText goes to QLabel's painting.
    if (!m_bCacheUsed || !isEnabled() || textFormat() != Qt::PlainText || indent() >= 0 || frameWidth() != 0
        || buddy()
        || (textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable)))
        return false;
    const QFont fontNow = font();
    return PlainText(text()) && !fontNow.underline() && !fontNow.overline() && !fontNow.strikeOut();
}

QRect TileNameLabel::TextRect() const
{
    return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
}

void TileNameLabel::ShowFitted(const QString& strWhole, int nWidth)
{
    // Not laid out yet: the whole name stands until resizeEvent fits it.
    if (nWidth <= 0) {
        setText(strWhole);
        return;
    }
    // Most names fit: the line laid out to measure the name is the one painted, so the name is
    // shaped once when the tile is bound. A margin of a pixel leaves the close calls to eliding.
    if (m_bCacheUsed && PlainText(strWhole)) {
        const QFont fontNow = font();
        if (!LaidOutFor(strWhole, fontNow))
            MakeLayout(strWhole, fontNow);
        // At a width of 80 a name measured at 79 is shown whole, while one of 79.5 goes to
        // elidedText, which decides.
        if (m_dWidth <= nWidth - 1) {
            setText(strWhole);
            return;
        }
        // The whole name's layout is given up; paintEvent makes one for the text that is then on
        // the label.
        m_bLaidOut = false;
    }
    setText(fontMetrics().elidedText(strWhole, Qt::ElideRight, nWidth));
}

bool TileNameLabel::LaidOutFor(const QString& strText, const QFont& font) const
{
    // The line does not depend on the rectangle: it is placed in it when drawn.
    return m_bLaidOut && m_strLaidOut == strText && m_fontLaidOut == font && m_eDirection == layoutDirection();
}

void TileNameLabel::ShowWhole(const QString& strWhole)
{
    m_strWhole = strWhole;
    // From now on resizes and font changes fit the name again; before that, text set directly with
    // setText is left alone.
    m_bNamed = true;
    Fit();
}

void TileNameLabel::Fit()
{
    ShowFitted(m_strWhole, contentsRect().width());
}

void TileNameLabel::resizeEvent(QResizeEvent* pEvent)
{
    QLabel::resizeEvent(pEvent);
    if (m_bNamed)
        Fit();
}

void TileNameLabel::changeEvent(QEvent* pEvent)
{
    QLabel::changeEvent(pEvent);
    // A change of direction needs no fitting here: LaidOutFor notices it at the next paint.
    if (m_bNamed && pEvent->type() == QEvent::FontChange)
        Fit();
}

void TileNameLabel::MakeLayout(const QString& strText, const QFont& font)
{
    // One line as the painter lays out a text for a rectangle: left aligned in the layout (the
    // rectangle's alignment is applied when drawn), no wrap width, the painter's direction.
    m_layout.clearLayout();
    m_layout.setText(strText);
    m_layout.setFont(font);
    QTextOption option;
    option.setTextDirection(layoutDirection());
    option.setAlignment(Qt::AlignLeft);
    m_layout.setTextOption(option);
    const QFontMetricsF metrics(font);
    m_layout.beginLayout();
    const qreal dLeading = metrics.leading();
    // Starts at minus the leading so that the first line begins at 0. With leading 2, ascent 11
    // and descent 3, the height goes from -2 to 0 and then to 14.
    qreal dHeight = -dLeading;
    qreal dWidth = 0;
    for (;;) {
        QTextLine line = m_layout.createLine();
        if (!line.isValid())
            break;
        // Far wider than a name, so the line does not wrap and naturalTextWidth gives the text's
        // own width.
        line.setLineWidth(0x01000000);
        dHeight = std::ceil(dHeight + dLeading);
        line.setPosition(QPointF(0., dHeight));
        dHeight += line.ascent() + line.descent();
        dWidth = std::max(dWidth, line.naturalTextWidth());
    }
    m_layout.endLayout();
    m_dWidth = dWidth;
    m_dHeight = dHeight;
    m_bLaidOut = true;
    m_strLaidOut = strText;
    m_fontLaidOut = font;
    m_eDirection = layoutDirection();
    ++m_nLayoutsMade;
}

void TileNameLabel::paintEvent(QPaintEvent* pEvent)
{
    if (!CachePaints()) {
        QLabel::paintEvent(pEvent);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect rect = TextRect();
    // The text's own direction decides, not the widget's: a right-to-left name on a left-aligned
    // label is drawn at the right, unless the alignment is absolute.
    const int nAlign = QStyle::visualAlignment(text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight,
                                               alignment());
    const QFont fontNow = painter.font();
    if (!LaidOutFor(text(), fontNow))
        MakeLayout(text(), fontNow);

    // In a rectangle 20 high, a text of height 14 starts 3 down when centred and 6 down at the
    // bottom.
    qreal dOffsetY = 0;
    if (nAlign & Qt::AlignBottom)
        dOffsetY = rect.height() - m_dHeight;
    else if (nAlign & Qt::AlignVCenter)
        dOffsetY = (rect.height() - m_dHeight) / 2;
    qreal dOffsetX = 0;
    if (nAlign & Qt::AlignRight)
        dOffsetX = rect.width() - m_dWidth;
    else if (nAlign & Qt::AlignHCenter)
        dOffsetX = (rect.width() - m_dWidth) / 2;

    ++m_nKeptPaints;
    painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    const QRectF bounds(rect.x() + dOffsetX, rect.y() + dOffsetY, m_dWidth, m_dHeight);
    // Clipping is set only when the text sticks out: a text 14 high centred in 12 starts at -1 and
    // would paint outside the rectangle.
    if (!QRectF(rect).contains(bounds))
        painter.setClipRect(rect, Qt::IntersectClip);
    for (int i = 0; i < m_layout.lineCount(); ++i) {
        const QTextLine line = m_layout.lineAt(i);
        // The layout itself is left aligned, so the shift to the right or centre is added here,
        // from the line's own advance.
        qreal dLineX = 0;
        if (nAlign & Qt::AlignRight)
            dLineX = rect.width() - line.horizontalAdvance();
        else if (nAlign & Qt::AlignHCenter)
            dLineX = (rect.width() - line.horizontalAdvance()) / 2;
        line.draw(&painter, QPointF(rect.x() + dLineX, rect.y() + dOffsetY));
    }
}

} // namespace AlarmHostUI
