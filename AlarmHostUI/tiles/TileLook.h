#pragma once
#include <QCoreApplication>
#include <QString>

class QLabel;
class QWidget;

namespace AlarmHostUI {

// What the zone and subsystem tiles draw alike.
class TileLook
{
    Q_DECLARE_TR_FUNCTIONS(AlarmHostUI::TileLook)
public:
    // The selection outline over the tile's background: blue when ticked, and a dashed frame
    // inside it while the tile has the keyboard focus.
    static void PaintOutline(QWidget* pTile, bool bChecked);
    // Puts the icon slot's picture on the label, unless it shows that picture already:
    // setting the same picture again would invalidate the tile's layout for nothing.
    static void ShowIcon(QLabel* pLabel, int& nShownIcon, int nIcon);

    // A zone's or subsystem's state in words, from the icon it shows; nZoneState adds what
    // the alarm picture hides (bypassed, isolated).
    static QString ZoneWords(int nIcon, int nZoneState);
    static QString SubSystemWords(int nIcon);
    // The same for a tree node's picture (host or subsystem node).
    static QString NodeWords(int nIcon);
    // One word of the vocabulary (StateWord_e), translated.
    static QString Word(int nWord);
    // The name on the label, elided at its end whenever the label is resized; the whole name
    // stays in WholeName.
    static void ShowName(QLabel* pLabel, const QString& strName);
    static QString WholeName(const QLabel* pLabel);
    // Tool tip ("name: state") on the tile and its icon, accessible name and description on
    // the tile.
    static void Describe(QWidget* pTile, QLabel* pIcon, const QString& strName, const QString& strWords,
                         bool bChecked);
};

} // namespace AlarmHostUI
