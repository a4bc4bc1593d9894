#pragma once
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
    // Closes the owner's open menu (Run then tells CHOICE_NONE) and says so: its list now shows
    // another host or subsystem, or nothing. False when none was open.
    static bool CloseOpen(QWidget* pOwner);

};

} // namespace AlarmHostUI
