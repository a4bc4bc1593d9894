#pragma once
#include <QObject>

namespace KelvoComponent { class GroupTreeCtrl; }

namespace AlarmHostUI {

// Keyboard paths into the host's tree control, which reports only mouse clicks: Enter on the
// current node is a left click, the Menu key or Shift+F10 a right click. Watching the control
// from outside keeps them working with whichever control the host provides.
class TreeKeyFilter : public QObject
{
    Q_OBJECT
public:
    explicit TreeKeyFilter(KelvoComponent::GroupTreeCtrl* pTree);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    KelvoComponent::GroupTreeCtrl* m_pTree;
};

} // namespace AlarmHostUI
