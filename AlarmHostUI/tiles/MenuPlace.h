#pragma once
#include <QPoint>

namespace AlarmHostUI {

// Where the page's menus open: at the pointer for a mouse click; at the tile or tree node that
// has the focus when the Menu key or Shift+F10 asked for the menu, wherever the pointer rests.
class MenuPlace
{
public:
    // While it lives, menus open at ptGlobal: made around the handling of the key.
    class KeyScope
    {
    public:
        explicit KeyScope(const QPoint& ptGlobal);
        ~KeyScope();
        KeyScope(const KeyScope&) = delete;
        KeyScope& operator=(const KeyScope&) = delete;

    private:
        bool m_bHadAnchor;
        QPoint m_ptBefore;
    };

    // The point for the menu about to open.
    static QPoint Here();
};

} // namespace AlarmHostUI
