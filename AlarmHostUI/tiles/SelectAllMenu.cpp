/*
 * Runs a two-entry menu that can also be closed from outside while it is open. Run marks its menu
 * with a property, and CloseOpen finds it by that mark among the owner's direct children, so no
 * pointer has to be kept between the two.
 */
#include "tiles/SelectAllMenu.h"
#include "tiles/MenuPlace.h"
#include <QPointer>
#include "LmGUI/LmMenu.h"
#include "tiles/MenuTarget.h"

namespace AlarmHostUI {

namespace {
const char* const kSelectAllMenu = "selectAllMenu";
}

bool SelectAllMenu::CloseOpen(QWidget* pOwner)
{
    bool bClosed = false;
    for (LmGUI::LmMenu* pMenu : pOwner->findChildren<LmGUI::LmMenu*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (pMenu->property(kSelectAllMenu).toBool() && pMenu->isVisible()) {
            pMenu->close();
            bClosed = true;
        }
    }
    if (bClosed)
        MenuTarget::TellGone();
    return bClosed;
}

SelectAllMenu::Choice_e SelectAllMenu::Run(QWidget* pOwner, const QString& strSelectAll, const QString& strCancelAll)
{
    QPointer<QWidget> guard(pOwner);
    QPointer<LmGUI::LmMenu> pMenu = new LmGUI::LmMenu(pOwner);
    pMenu->setProperty(kSelectAllMenu, true);
    QAction* pAll = pMenu->addAction(strSelectAll);
    QAction* pNone = pMenu->addAction(strCancelAll);
    QAction* pChosen = pMenu->exec(MenuPlace::Here());
    // The menu is a child of the owner and went with it, so nothing is left to delete here.
    if (!guard)
        return CHOICE_OWNER_GONE;
    Choice_e eChoice = CHOICE_NONE;
    if (pChosen && pChosen == pAll)
        eChoice = CHOICE_SELECT_ALL;
    else if (pChosen && pChosen == pNone)
        eChoice = CHOICE_CANCEL_ALL;
    delete pMenu.data();
    return eChoice;
}

} // namespace AlarmHostUI
