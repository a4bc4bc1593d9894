#pragma once
#include <QPointer>
#include <QWidget>
#include "tiles/MenuTarget.h"

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;

namespace AlarmHostUI {

// What the zone and subsystem tiles do alike with the mouse, the keys and the focus: a left
// click or Space toggles the tick, a right click or the menu key ticks the tile and asks for
// its menu, and the outline shows the tick and the focus.
class TileWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TileWidget(QWidget* parent = nullptr);

    // A menu or dialog is open for this tile, opened for OpenTarget().
    bool HasOpenPopup() const { return !m_pOpenPopup.isNull(); }
    const MenuTarget& OpenTarget() const { return m_openTarget; }
    // Closes the open menu or dialog because its target is no longer shown, and says so.
    void CloseForGoneTarget();

protected:
    // The menu or dialog now open, and what it is for; Closed() when it has done.
    void Opened(QWidget* pPopup, const MenuTarget& target);
    void Closed();
    // The open menu or dialog was closed by CloseForGoneTarget (the operator has been told).
    bool ClosedForGoneTarget() const { return m_bClosedForGone; }

    // False while clicks and keys mean nothing to the tile (a zone tile without a record).
    virtual bool Acts() const { return true; }
    // Tool tip and accessible texts, after the tick changed.
    virtual void Describe() = 0;
    // Told after the tick was toggled, and after the tile was ticked for its menu.
    virtual void Toggled() = 0;
    virtual void MenuAsked() = 0;

    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    bool m_bChecked;

private:
    QPointer<QWidget> m_pOpenPopup;
    MenuTarget m_openTarget;
    bool m_bClosedForGone = false;

    void Toggle();
    void OpenMenu();
};

} // namespace AlarmHostUI
