/*
 * Turns key presses on the tree into the control's own SignalClicked; a key it does not map, or
 * one pressed with no current node, goes on to the tree.
 */
#include "tree/TreeKeyFilter.h"
#include <QKeyEvent>
#include "KelvoComponent/GroupTreeCtrl.h"
#include "KelvoModel/GroupTreeModel.h"
#include "tiles/MenuPlace.h"

namespace AlarmHostUI {

TreeKeyFilter::TreeKeyFilter(KelvoComponent::GroupTreeCtrl* pTree)
    : QObject(pTree)
    , m_pTree(pTree)
{
    pTree->installEventFilter(this);
}

bool TreeKeyFilter::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched != m_pTree || pEvent->type() != QEvent::KeyPress)
        return QObject::eventFilter(pWatched, pEvent);
    const auto* pKey = static_cast<QKeyEvent*>(pEvent);
    // The keypad's Enter comes with KeypadModifier set; left in, it would fail the NoModifier test
    // below.
    const Qt::KeyboardModifiers mods = pKey->modifiers() & ~Qt::KeypadModifier;
    int nButton = 0;
    if ((pKey->key() == Qt::Key_Return || pKey->key() == Qt::Key_Enter) && mods == Qt::NoModifier)
        nButton = Qt::LeftButton;
    else if (pKey->key() == Qt::Key_Menu || (pKey->key() == Qt::Key_F10 && mods == Qt::ShiftModifier))
        nButton = Qt::RightButton;
    const QModelIndex index = m_pTree->currentIndex();
    if (nButton == 0 || !index.isValid())
        return QObject::eventFilter(pWatched, pEvent);
    // A menu asked by key opens at the node, not wherever the pointer rests.
    const QRect rect = m_pTree->visualRect(index);
    // visualRect is in viewport coordinates, hence the viewport's mapToGlobal. A node at left 40,
    // 20 high, gives x 60.
    const MenuPlace::KeyScope place(m_pTree->viewport()->mapToGlobal(QPoint(rect.left() + rect.height(), rect.bottom())));
    emit m_pTree->SignalClicked(index, nButton);
    return true;
}

} // namespace AlarmHostUI
