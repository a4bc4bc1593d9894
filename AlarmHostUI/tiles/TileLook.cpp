/*
 * Draws and words what the tiles have in common: outline, icon, state text, fitted name, tool tip
 * and accessible texts. The functions are static and keep nothing themselves; what must last is
 * held by the label or by the caller's icon slot. A state's words are derived from the icon shown,
 * so picture and text agree, and Describe then joins them with the name. Names take one of two
 * ways: a TileNameLabel fits its own, while another QLabel gets a property and an event filter.
 */
#include "tiles/TileLook.h"
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVariant>
#include "link/AlarmHostCodes.h"
#include "link/ShownName.h"
#include "icons/AlarmHostIconManager.h"
#include "tiles/TileNameLabel.h"

namespace AlarmHostUI {

namespace {

// Property holding the uncut name on a plain label. That it exists also tells ShowName that the
// filter is already installed.
const char* const kWholeName = "wholeName";

void Elide(QLabel* pLabel)
{
    // Cut from the stored name, not from the label's text, which may be cut already; a widened
    // label thus gets its letters back. Without a width yet, the whole name is set until a resize
    // comes.
    const QString strName = pLabel->property(kWholeName).toString();
    const int nWidth = pLabel->contentsRect().width();
    pLabel->setText(nWidth > 0 ? pLabel->fontMetrics().elidedText(strName, Qt::ElideRight, nWidth) : strName);
}

// Elides a name label again when its width changes.
class ElideOnResize : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Resize || pEvent->type() == QEvent::FontChange)
            Elide(static_cast<QLabel*>(pWatched));
        // The event is not consumed: the label still has to handle its own resize or font change.
        return false;
    }
};

} // namespace

void TileLook::PaintOutline(QWidget* pTile, bool bChecked)
{
    QPainter painter(pTile);
    // The one-pixel outline of the rectangle (0, 0, w - 2, h - 2) as four filled runs: the same
    // pixels as a drawn rectangle, without stroking it at every tile's every paint.
    const QColor colour = bChecked ? QColor(0, 176, 255) : QColor(19, 19, 20);
    // For a tile of 100 by 60 these are 98 and 58: the runs cover columns 0 to 98 and rows 0 to
    // 58, and the last column and row stay free.
    const int nRight = pTile->width() - 2;
    const int nBottom = pTile->height() - 2;
    if (nRight > 0 && nBottom > 0) {
        painter.fillRect(0, 0, nRight + 1, 1, colour);
        painter.fillRect(0, nBottom, nRight + 1, 1, colour);
        painter.fillRect(0, 0, 1, nBottom + 1, colour);
        painter.fillRect(nRight, 0, 1, nBottom + 1, colour);
    } else {
        // A tile two pixels wide or high, or less, leaves no room for four runs, so the rectangle
        // is drawn as such.
        painter.setPen(QPen(colour, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(0, 0, nRight, nBottom);
    }
    if (pTile->hasFocus()) {
        painter.setPen(QPen(QColor(0, 168, 255), 1, Qt::DashLine));
        // At a width of 100 the frame runs from column 2 to 96, one free pixel inside the outline
        // at 0 and 98. The painter's default brush is empty, so the tile is not filled.
        painter.drawRect(2, 2, pTile->width() - 6, pTile->height() - 6);
    }
}

void TileLook::ShowIcon(QLabel* pLabel, int& nShownIcon, int nIcon)
{
    const QPixmap pixmap = AlarmHostIconManager::GetPixmap(nIcon);
    // Both are compared, as the same slot can come with another picture. The cache key is equal
    // for copies of one pixmap, so no pixels are read.
    if (nIcon == nShownIcon && pLabel->pixmap(Qt::ReturnByValue).cacheKey() == pixmap.cacheKey())
        return;
    nShownIcon = nIcon;
    pLabel->setPixmap(pixmap);
}

QString TileLook::Word(int nWord)
{
    // Uses the same context as the class's tr(), and translates at each call, so the words follow
    // the translator installed then.
    return QCoreApplication::translate("AlarmHostUI::TileLook", StateWordSource(static_cast<StateWord_e>(nWord)));
}

QString TileLook::ZoneWords(int nIcon, int nZoneState)
{
    StateWord_e eWord = WORD_NORMAL;
    switch (nIcon) {
    case ICON_ZONE_ARMED: eWord = WORD_ARMED; break;
    case ICON_ZONE_DISARMED: eWord = WORD_DISARMED; break;
    case ICON_ZONE_BYPASS: eWord = WORD_BYPASSED; break;
    case ICON_ZONE_ISOLATED: eWord = WORD_ISOLATED; break;
    case ICON_ZONE_ALARM: eWord = WORD_ALARM; break;
    case ICON_ZONE_ALARM_CLEARED: eWord = WORD_ALARM_CLEARED; break;
    default: break;
    }
    QString strWords = Word(eWord);
    // The alarm picture covers a bypass or isolation, so that is read from the state.
    // ZONE_BYPASS_ARMED with STATE_ALARM set becomes plain ZONE_BYPASS_ARMED once the bit is
    // masked out, and the bypass words are added. A negative state adds nothing.
    if (nIcon == ICON_ZONE_ALARM && nZoneState >= 0) {
        const int nPlain = nZoneState & ~STATE_ALARM;
        if (nPlain == ZONE_BYPASS_ARMED || nPlain == ZONE_BYPASS_DISARMED)
            strWords += Word(WORD_ALSO_BYPASSED);
        else if (nPlain == ZONE_ISOLATED_ARMED || nPlain == ZONE_ISOLATED_DISARMED)
            strWords += Word(WORD_ALSO_ISOLATED);
    }
    return strWords;
}

QString TileLook::SubSystemWords(int nIcon)
{
    switch (nIcon) {
    case ICON_SUBSYSTEM_ARMED: return Word(WORD_ARMED);
    case ICON_SUBSYSTEM_DISARMED: return Word(WORD_DISARMED);
    case ICON_SUBSYSTEM_PART_ARMED: return Word(WORD_PART_ARMED);
    case ICON_SUBSYSTEM_ALARM: return Word(WORD_ALARM);
    case ICON_SUBSYSTEM_INACTIVE: return Word(WORD_NOT_ACTIVATED);
    // An icon not named above reads as normal, here as in ZoneWords and NodeWords.
    default: return Word(WORD_NORMAL);
    }
}

QString TileLook::NodeWords(int nIcon)
{
    switch (nIcon) {
    case ICON_HOST_ONLINE: return Word(WORD_ONLINE);
    case ICON_HOST_OFFLINE: return Word(WORD_OFFLINE);
    case ICON_HOST_ARMED: case ICON_TREE_SUBSYSTEM_ARMED: return Word(WORD_ARMED);
    case ICON_HOST_DISARMED: case ICON_TREE_SUBSYSTEM_DISARMED: return Word(WORD_DISARMED);
    case ICON_TREE_SUBSYSTEM_OFFLINE: return Word(WORD_OFFLINE);
    case ICON_TREE_SUBSYSTEM_BYPASS: return Word(WORD_BYPASSED);
    case ICON_TREE_SUBSYSTEM_PART_ARMED: return Word(WORD_PART_ARMED);
    case ICON_TREE_NODE_INACTIVE: return Word(WORD_NOT_ACTIVATED);
    case ICON_HOST_ALARM: case ICON_TREE_SUBSYSTEM_ALARM: return Word(WORD_ALARM);
    default: return Word(WORD_NORMAL);
    }
}

void TileLook::ShowName(QLabel* pLabel, const QString& strName)
{
    // A tile's name label keeps the name and fits it itself: no property and no filter object
    // for each of the tiles on screen.
    if (auto* pName = qobject_cast<TileNameLabel*>(pLabel)) {
        // Needed once, before the first name; later names find the policy already set.
        if (!pName->HasWholeName())
            pName->setSizePolicy(QSizePolicy::Ignored, pName->sizePolicy().verticalPolicy());
        pName->ShowWhole(strName);
        return;
    }
    if (!pLabel->property(kWholeName).isValid()) {
        // The label is the filter's parent and destroys it. Even an empty name makes the property
        // valid, so a second filter is not added.
        pLabel->installEventFilter(new ElideOnResize(pLabel));
        // The label takes the tile's width whatever its text, else an elided text would keep
        // it narrow.
        pLabel->setSizePolicy(QSizePolicy::Ignored, pLabel->sizePolicy().verticalPolicy());
    }
    // Stored first, because Elide reads the name from the property.
    pLabel->setProperty(kWholeName, strName);
    Elide(pLabel);
}

QString TileLook::WholeName(const QLabel* pLabel)
{
    if (const auto* pName = qobject_cast<const TileNameLabel*>(pLabel)) {
        if (pName->HasWholeName())
            return pName->WholeName();
    }
    // Also reached by a TileNameLabel that has no name yet; a missing property gives an empty
    // string.
    return pLabel->property(kWholeName).toString();
}

void TileLook::Describe(QWidget* pTile, QLabel* pIcon, const QString& strName, const QString& strWords,
                        bool bChecked)
{
    const QString strShown = ShownName::Plain(strName);
    const QString strState = bChecked ? tr("%1, ticked").arg(strWords) : strWords;
    // Both values go in with one arg call, so a name such as "Door %2" is not itself filled in, as
    // it would be by two chained calls. "Hall" and "Armed" give "Hall: Armed"; the tick appears in
    // the accessible description alone. An empty name gives no tip.
    const QString strTip = strShown.isEmpty() ? QString() : ShownName::ToolTip(tr("%1: %2").arg(strShown, strWords));
    pIcon->setToolTip(strTip);
    pTile->setToolTip(strTip);
    pTile->setAccessibleName(strShown);
    pTile->setAccessibleDescription(strState);
}

} // namespace AlarmHostUI
