/*
 * Turns mouse and key input on a tile into a tick or a menu request, and tracks the popup open for
 * it. Input that Acts() lets through reaches Toggle() or OpenMenu(), which set the tick and call
 * the subclass's hooks. The subclass brackets its popup with Opened() and Closed(); in between,
 * CloseForGoneTarget() can end it early.
 */
#include "tiles/TileWidget.h"
#include "tiles/MenuPlace.h"
#include <QKeyEvent>
#include <QMouseEvent>
#include "tiles/TileLook.h"

namespace AlarmHostUI {

TileWidget::TileWidget(QWidget* parent)
    : QWidget(parent)
    , m_bChecked(false)
{
    setFocusPolicy(Qt::StrongFocus);
}

void TileWidget::Opened(QWidget* pPopup, const MenuTarget& target)
{
    m_pOpenPopup = pPopup;
    m_openTarget = target;
    m_bClosedForGone = false;
}

void TileWidget::Closed()
{
    m_pOpenPopup = nullptr;
    // Clears the mark too, so ClosedForGoneTarget() has to be read before this call.
    m_bClosedForGone = false;
}

void TileWidget::CloseForGoneTarget()
{
    if (!m_pOpenPopup || m_bClosedForGone)
        return;
    // Set before the calls below, so a nested call returns at once and code run by the close finds
    // the mark.
    m_bClosedForGone = true;
    MenuTarget::TellGone();
    m_pOpenPopup->close();
}

void TileWidget::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (!Acts())
        return;
    if (event->button() == Qt::RightButton)
        OpenMenu();
    else if (event->button() == Qt::LeftButton)
        Toggle();
}

void TileWidget::keyPressEvent(QKeyEvent* event)
{
    // Space and the menu keys do what the mouse buttons do; arrows go on to the list.
    const bool bMenu = event->key() == Qt::Key_Menu
        || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        event->accept();
        if (Acts())
            Toggle();
    } else if (bMenu) {
        event->accept();
        const MenuPlace::KeyScope place(mapToGlobal(QPoint(width() / 2, height() / 2)));
        if (Acts())
            OpenMenu();
    } else {
        QWidget::keyPressEvent(event);
    }
}

void TileWidget::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void TileWidget::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void TileWidget::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    TileLook::PaintOutline(this, m_bChecked);
}

void TileWidget::Toggle()
{
    m_bChecked = !m_bChecked;
    Describe();
    Toggled();
    repaint();
}

// Unlike Toggle(), this leaves a ticked tile ticked and does not call Toggled().
void TileWidget::OpenMenu()
{
    if (!m_bChecked) {
        m_bChecked = true;
        Describe();
    }
    // Paints at once, so the tick shows before MenuAsked() runs.
    repaint();
    MenuAsked();
}

} // namespace AlarmHostUI
