#pragma once
#include <QFont>
#include <QLabel>
#include <QRect>
#include <QString>
#include <QTextLayout>

namespace AlarmHostUI {

// The name line of a tile. A plain QLabel shapes its text again at every paint, and a scrolled
// zone list repaints every tile it shows at every step. This label keeps the laid-out line of
// what it shows and draws that, with the same rectangle, alignment, pen and clip the label's
// own painting uses, so the picture is the same to the pixel. The layout is made again when the
// text, the font or the direction change (a new rectangle only places the same line anew); a text the label's own painting would
// treat specially (mnemonics, line breaks, tabs, outer spaces) and any state the fast path does
// not cover (disabled, a frame or indent, rich text) are painted by QLabel itself.
class TileNameLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TileNameLabel(QWidget* parent = nullptr);

    // Shows strWhole, elided at its end to nWidth pixels.
    void ShowFitted(const QString& strWhole, int nWidth);
    // Keeps strWhole as the label's whole name and shows it fitted to the label's width, again
    // whenever the width or the font change.
    void ShowWhole(const QString& strWhole);
    bool HasWholeName() const { return m_bNamed; }
    const QString& WholeName() const { return m_strWhole; }
    // Paints as QLabel does, without the cache (for comparing pictures).
    void SetCacheUsed(bool bUsed) { m_bCacheUsed = bUsed; }
    // Layouts made since the label was made (for tests and benchmarks).
    int LayoutsMade() const { return m_nLayoutsMade; }
    // Paints drawn from the kept layout rather than by QLabel.
    int KeptPaints() const { return m_nKeptPaints; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;

private:
    // A text the label's own painting draws as it stands.
    static bool PlainText(const QString& strText);
    bool CachePaints() const;
    QRect TextRect() const;
    // The kept line is that of this text in this font and direction.
    bool LaidOutFor(const QString& strText, const QFont& font) const;
    void MakeLayout(const QString& strText, const QFont& font);

    void Fit();

    QString m_strWhole;
    bool m_bNamed = false;
    QTextLayout m_layout;
    QString m_strLaidOut;
    QFont m_fontLaidOut;
    Qt::LayoutDirection m_eDirection = Qt::LeftToRight;
    bool m_bLaidOut = false;
    qreal m_dWidth = 0;
    qreal m_dHeight = 0;
    bool m_bCacheUsed = true;
    int m_nLayoutsMade = 0;
    int m_nKeptPaints = 0;
};

} // namespace AlarmHostUI
