/*
 * Builds a context menu entry by entry, runs it, and turns the chosen action back into the
 * caller's key. Entries must be added before Run, which deletes the menu, so one object serves a
 * single run.
 */
#include "tiles/HostMenu.h"
#include "tiles/MenuPlace.h"
#include "LmGUI/LmMenu.h"

namespace AlarmHostUI {

HostMenu::HostMenu(QWidget* pOwner)
    : m_pOwner(pOwner)
    , m_pMenu(new LmGUI::LmMenu(pOwner))
{
}

HostMenu::~HostMenu()
{
    delete m_pMenu.data();
}

void HostMenu::AddEntry(int nKey, const QString& strText, bool bEnabled)
{
    QAction* pAction = m_pMenu->addAction(strText);
    pAction->setEnabled(bEnabled);
    m_listEntries.append(qMakePair(pAction, nKey));
}

LmGUI::LmMenu* HostMenu::AddSubMenu(const QString& strTitle, bool bShown)
{
    auto* pSubMenu = new LmGUI::LmMenu(strTitle, m_pMenu.data());
    if (bShown)
        m_pMenu->addMenu(pSubMenu);
    return pSubMenu;
}

int HostMenu::Run()
{
    QAction* pChosen = m_pMenu->exec(MenuPlace::Here());
    if (!m_pOwner)
        return KEY_OWNER_GONE;
    int nKey = KEY_NONE;
    // An action chosen in a sub menu is not in this list and yields KEY_NONE.
    for (const auto& entry : m_listEntries) {
        if (pChosen && pChosen == entry.first)
            nKey = entry.second;
    }
    delete m_pMenu.data();
    return nKey;
}

} // namespace AlarmHostUI
