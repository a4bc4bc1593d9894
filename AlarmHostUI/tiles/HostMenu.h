#pragma once
#include <QList>
#include <QPointer>
#include <QString>

class QAction;
class QWidget;
namespace LmGUI { class LmMenu; }

namespace AlarmHostUI {

// The context menu of a host node: entries named by key, built in order and run at the cursor.
// The menu lives on the heap with the owner as parent and is guarded, so that the owner may be
// destroyed while it is open. Texts come translated from the caller's own context.
class HostMenu
{
public:
    enum { KEY_NONE = 0, KEY_OWNER_GONE = -1 };

    explicit HostMenu(QWidget* pOwner);
    ~HostMenu();
    HostMenu(const HostMenu&) = delete;
    HostMenu& operator=(const HostMenu&) = delete;

    void AddEntry(int nKey, const QString& strText, bool bEnabled = true);
    // A sub menu at this place, shown only when bShown; the caller fills it.
    LmGUI::LmMenu* AddSubMenu(const QString& strTitle, bool bShown);

    // The key of the chosen entry, KEY_NONE, or KEY_OWNER_GONE when the owner went meanwhile.
    // The menu is gone when this returns, so that menus do not pile up hidden.
    int Run();

private:
    QPointer<QWidget> m_pOwner;
    QPointer<LmGUI::LmMenu> m_pMenu;
    QList<QPair<QAction*, int>> m_listEntries;
};

} // namespace AlarmHostUI
