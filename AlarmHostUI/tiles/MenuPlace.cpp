/*
 * Picks the point where menus open: that of the innermost living KeyScope, or the mouse pointer
 * when there is none.
 */
#include "tiles/MenuPlace.h"
#include <QCursor>

namespace AlarmHostUI {

namespace {
// GUI thread only, as every menu.
bool g_bKeyAnchor = false;
QPoint g_ptKeyAnchor;
} // namespace

MenuPlace::KeyScope::KeyScope(const QPoint& ptGlobal)
    : m_bHadAnchor(g_bKeyAnchor), m_ptBefore(g_ptKeyAnchor)
{
    g_bKeyAnchor = true;
    g_ptKeyAnchor = ptGlobal;
}

MenuPlace::KeyScope::~KeyScope()
{
    // Putting back the saved pair, rather than clearing it, lets scopes nest.
    g_bKeyAnchor = m_bHadAnchor;
    g_ptKeyAnchor = m_ptBefore;
}

QPoint MenuPlace::Here()
{
    return g_bKeyAnchor ? g_ptKeyAnchor : QCursor::pos();
}

} // namespace AlarmHostUI
