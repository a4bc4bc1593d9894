#pragma once

class QLabel;
class QWidget;

namespace AlarmHostUI {

// What the zone and subsystem tiles draw alike.
class TileLook
{
public:
    // The selection outline over the tile's background: blue when ticked.
    static void PaintOutline(QWidget* pTile, bool bChecked);
    // Puts the icon slot's picture on the label, unless it shows that picture already:
    // setting the same picture again would invalidate the tile's layout for nothing.
    static void ShowIcon(QLabel* pLabel, int& nShownIcon, int nIcon);
};

} // namespace AlarmHostUI
