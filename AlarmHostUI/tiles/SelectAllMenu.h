#pragma once
#include <QList>
#include <QString>

class QWidget;

namespace AlarmHostUI {

// The "Select all" / "Cancel select all" context menu that the tile containers share. Texts
// come translated from the caller's own context.
class SelectAllMenu
{
public:
    enum Choice_e { CHOICE_NONE = 0, CHOICE_SELECT_ALL, CHOICE_CANCEL_ALL, CHOICE_OWNER_GONE };

    // Runs the menu at the cursor with the owner as parent. The menu lives on the heap and is
    // guarded, so that the owner may be destroyed while it is open (CHOICE_OWNER_GONE).
    static Choice_e Run(QWidget* pOwner, const QString& strSelectAll, const QString& strCancelAll);

    // Runs the menu and ticks or unticks every tile of the owner's list as chosen. False when
    // the owner went while the menu was open (its list with it).
    template <class Tile>
    static bool RunOn(QWidget* pOwner, const QString& strSelectAll, const QString& strCancelAll,
                      const QList<Tile*>& listTiles)
    {
        const Choice_e eChoice = Run(pOwner, strSelectAll, strCancelAll);
        if (eChoice == CHOICE_OWNER_GONE)
            return false;
        if (eChoice != CHOICE_NONE) {
            const bool bChecked = eChoice == CHOICE_SELECT_ALL;
            for (Tile* pTile : listTiles)
                pTile->SetChecked(bChecked);
        }
        return true;
    }
};

} // namespace AlarmHostUI
