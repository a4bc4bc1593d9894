/*
 * Keeps one tile per subsystem of the host shown and lays out those that the filter lets through.
 * Tiles move between m_listTiles, the current set, and m_listParked, hidden ones that the next
 * SetSubSystems takes again; updates look tiles up by subsystem number in the current set only.
 * Because the set can change while a tile's menu is open, the menu keeps the target it was opened
 * for, and Holds answers whether the list still shows it. SetService has to come before
 * SetSubSystems for the tiles to read their states.
 */
#include "tiles/SubSystemList.h"
#include "ui_SubSystemList.h"

#include <cstdlib>
#include <QAction>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>

#include "link/ResourceCode.h"
#include "tiles/SelectAllMenu.h"
#include "tiles/QSelfAdaptingLayout.h"
#include "tiles/SubSystemWidget.h"

namespace AlarmHostUI {

SubSystemList::SubSystemList(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::SubSystemList)
    , m_pDeviceFunction(nullptr)
    , m_pLayout(nullptr)
{
    ui->setupUi(this);
    m_pLayout = new QSelfAdaptingLayout(ui->wgtSubSystemlist, 0, 17, 10);
    m_pLayout->setContentsMargins(76, 13, 76, 13);
}

SubSystemList::~SubSystemList()
{
    // The tiles go while the list is still whole, since their holder callback points back to it.
    Clear();
    delete ui;
}

void SubSystemList::SetService(DeviceFuncLogical::IDeviceFunctionManager* pDeviceFunction)
{
    // Null keeps the service set before. A new one reaches the tiles only with the next
    // SetSubSystems.
    if (pDeviceFunction)
        m_pDeviceFunction = pDeviceFunction;
}

void SubSystemList::SetDeviceManager(KelvoLogic::IDeviceManager* pDeviceManager)
{
    m_pDeviceManager = pDeviceManager;
}

void SubSystemList::SetSubSystems(const std::string& strHostText, int nFilter,
                                  const std::map<int, DeviceFuncLogical::SubSystemInfo>& mapSubSystems)
{
    // Tiles shown one by one into a visible container would each lay it out again.
    const bool bVisible = ui->wgtSubSystemlist->isVisible();
    if (bVisible)
        ui->wgtSubSystemlist->hide();
    // The tiles there are serve the new set in their order: only what is missing is made and
    // only the surplus deleted. "Select all" open for another host's is closed.
    int64_t llNewHost = -1;
    if (mapSubSystems.empty() || !ResourceCode::ReadDeviceId(strHostText, llNewHost))
        llNewHost = -1;
    if (llNewHost != ShownHost())
        SelectAllMenu::CloseOpen(this);
    EmptyLayout();
    QList<SubSystemWidget*> listOld;
    listOld.swap(m_listParked);
    // One of the two lists is empty here: Park empties m_listTiles, and this method empties
    // m_listParked.
    listOld += m_listTiles;
    m_listTiles.clear();
    int nReused = 0;
    for (auto it = mapSubSystems.cbegin(); it != mapSubSystems.cend(); ++it) {
        const DeviceFuncLogical::SubSystemInfo& info = it->second;
        SubSystemWidget* pTile = nullptr;
        const bool bReused = nReused < listOld.size();
        if (bReused) {
            pTile = listOld.at(nReused++);
            pTile->Reuse();
        } else {
            // Wired only once, when made: connecting a reused tile again would emit
            // signalSystemClicked twice for one click.
            pTile = new SubSystemWidget(this);
            // With a holder set, the tile names LIST_SUBSYSTEMS as its list, which Holds insists
            // on.
            pTile->SetHolder([this](const MenuTarget& target) { return Holds(target); });
            connect(pTile, SIGNAL(signalSystemLeftClicked(bool)), this, SIGNAL(signalSystemClicked(bool)));
            pTile->installEventFilter(this);
        }
        // Before SetInfo, which reads the subsystem's state through the service. A tile that Park
        // detached is attached again here; one still attached to the same service is left as it
        // is.
        pTile->SetService(m_pDeviceFunction);
        pTile->SetDeviceManager(m_pDeviceManager);
        pTile->SetInfo(strHostText, info);
        if (info.bActivated)
            pTile->SetActivated(true);
        pTile->RefreshState(info.bActivated);
        m_listTiles.append(pTile);

        // A tile filtered out is still made and stays in m_listTiles, so state, name and check
        // mark updates reach it; it only takes no place in the layout.
        const bool bShown = nFilter == 0
            || (nFilter == 1 && !info.bActivated)
            || (nFilter == 2 && info.bActivated);
        if (bShown) {
            m_pLayout->addWidget(pTile);
            // A kept tile the filter hid before is shown again with the container.
            if (bReused)
                pTile->setHidden(false);
        } else {
            pTile->hide();
        }
    }
    const QList<SubSystemWidget*> listSurplus = listOld.mid(nReused);
    // Only now, with each tile given its new subsystem, can Holds tell which open menus have lost
    // theirs.
    CloseGoneMenus(m_listTiles, false);
    CloseGoneMenus(listSurplus, true);
    for (SubSystemWidget* pTile : listSurplus)
        pTile->DetachService();
    qDeleteAll(listSurplus);
    // One layout pass for the whole set.
    m_pLayout->setGeometry(ui->wgtSubSystemlist->geometry());
    if (bVisible)
        ui->wgtSubSystemlist->show();
}

SubSystemWidget* SubSystemList::FocusNext(const SubSystemWidget* pFrom, int nKey)
{
    QList<SubSystemWidget*> listShown;
    for (SubSystemWidget* pTile : qAsConst(m_listTiles)) {
        if (!pTile->isHidden())
            listShown.append(pTile);
    }
    const int nIndex = listShown.indexOf(const_cast<SubSystemWidget*>(pFrom));
    // Past this point the list holds at least pFrom, so first() and last() have a tile to return.
    if (nIndex < 0)
        return nullptr;
    SubSystemWidget* pTarget = nullptr;
    if (nKey == Qt::Key_Left || nKey == Qt::Key_Right) {
        const int nNext = nIndex + (nKey == Qt::Key_Left ? -1 : 1);
        pTarget = (nNext >= 0 && nNext < listShown.size()) ? listShown.at(nNext) : nullptr;
    } else if (nKey == Qt::Key_Up || nKey == Qt::Key_Down) {
        // The nearest tile of the next row up or down in the flow.
        const QRect from = pFrom->geometry();
        int nBest = -1;
        for (SubSystemWidget* pTile : qAsConst(listShown)) {
            const QRect rect = pTile->geometry();
            const bool bRow = nKey == Qt::Key_Up ? rect.bottom() < from.top() : rect.top() > from.bottom();
            if (!bRow)
                continue;
            // Height counts four times, so the adjacent row normally wins. From top 0 and centre
            // 50, a tile at top 110 and centre 170 costs 440 + 120 = 560, while one straight below
            // at top 220 costs 880. On a tie the earlier tile stays.
            const int nCost = std::abs(rect.top() - from.top()) * 4 + std::abs(rect.center().x() - from.center().x());
            if (nBest < 0 || nCost < nBest) {
                nBest = nCost;
                pTarget = pTile;
            }
        }
    } else if (nKey == Qt::Key_Home || nKey == Qt::Key_End) {
        pTarget = nKey == Qt::Key_Home ? listShown.first() : listShown.last();
    }
    if (!pTarget || pTarget == pFrom)
        return nullptr;
    for (QWidget* pWidget = parentWidget(); pWidget; pWidget = pWidget->parentWidget()) {
        if (auto* pArea = qobject_cast<QScrollArea*>(pWidget)) {
            pArea->ensureWidgetVisible(pTarget);
            break;
        }
    }
    pTarget->setFocus(Qt::TabFocusReason);
    return pTarget;
}

bool SubSystemList::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() == QEvent::KeyPress) {
        auto* pTile = qobject_cast<SubSystemWidget*>(pWatched);
        auto* pKey = static_cast<QKeyEvent*>(pEvent);
        // Only a key that moved the focus is swallowed. Right on the last tile, or a key that
        // FocusNext does not know, goes on to the tile.
        if (pTile && pKey->modifiers() == Qt::NoModifier && FocusNext(pTile, pKey->key()))
            return true;
    }
    return QWidget::eventFilter(pWatched, pEvent);
}

void SubSystemList::Clear()
{
    // The layout is emptied first so that no deletion makes it search its remaining items.
    EmptyLayout();
    // Every tile the list made goes, shown or filtered out: a tile left alive would stay an
    // attached observer of the service.
    const QList<SubSystemWidget*> listTiles = m_listParked + m_listTiles;
    SelectAllMenu::CloseOpen(this);
    CloseGoneMenus(listTiles, true);
    // Both lists are emptied before the deletions, so that no method can reach a dying tile
    // through them.
    m_listTiles.clear();
    m_listParked.clear();
    for (SubSystemWidget* pTile : listTiles)
        pTile->DetachService();
    qDeleteAll(listTiles);
}

void SubSystemList::EmptyLayout()
{
    while (QLayoutItem* pItem = m_pLayout->takeAt(0))
        delete pItem;
}

void SubSystemList::CloseGoneMenus(const QList<SubSystemWidget*>& listTiles, bool bAll)
{
    for (SubSystemWidget* pTile : listTiles) {
        // Holds asks the whole list, not just this tile. If subsystem 1 appears before 2, the tile
        // that showed 2 now shows 1 and the next one shows 2: a menu opened for 2 stays open and
        // still acts on 2.
        if (pTile->HasOpenPopup() && (bAll || !Holds(pTile->OpenTarget())))
            pTile->CloseForGoneTarget();
    }
}

int64_t SubSystemList::ShownHost() const
{
    int64_t llHost = -1;
    // The first tile speaks for all, as SetSubSystems gives every tile the same host text.
    if (m_listTiles.isEmpty() || !ResourceCode::ReadHostId(m_listTiles.front()->GetHostText(), llHost))
        return -1;
    return llHost;
}

bool SubSystemList::Holds(const MenuTarget& target) const
{
    if (target.nList != MenuTarget::LIST_SUBSYSTEMS)
        return false;
    for (const SubSystemWidget* pTile : m_listTiles) {
        // isHidden tells of the tile's own hiding, not the container's, so this also works while
        // SetSubSystems has the container hidden.
        if (!pTile->isHidden() && pTile->CurrentTarget() == target)
            return true;
    }
    return false;
}

void SubSystemList::Park()
{
    SelectAllMenu::CloseOpen(this);
    CloseGoneMenus(m_listTiles, true);
    EmptyLayout();
    for (SubSystemWidget* pTile : qAsConst(m_listTiles)) {
        // A parked tile hears nothing: what a service thread sends now is for a tile shown.
        // (SetSubSystems makes it ready for its next subsystem.)
        pTile->DetachService();
        // Qt hands the focus of a widget being hidden to the next in the tab order; cleared first,
        // it does not wander from tile to tile.
        if (pTile->hasFocus())
            pTile->clearFocus();
        pTile->hide();
    }
    m_listParked += m_listTiles;
    m_listTiles.clear();
}

void SubSystemList::SetSubSystemState(const int& nState, const int& nSubSystemId)
{
    for (SubSystemWidget* pTile : qAsConst(m_listTiles)) {
        if (pTile->GetSubSystemId() == nSubSystemId)
            pTile->SetState(nState);
    }
}

void SubSystemList::SetSubSystemActivated(const int& nSubSystemId, bool bActivated)
{
    for (SubSystemWidget* pTile : qAsConst(m_listTiles)) {
        if (pTile->GetSubSystemId() == nSubSystemId) {
            // The flag goes first: while it is false, SetState draws the inactive icon whatever
            // the state.
            pTile->SetActivated(bActivated);
            pTile->RefreshState(bActivated);
            return;
        }
    }
}

void SubSystemList::ApplySubSystemName(const int& nSubSystemId, bool bFailed)
{
    for (SubSystemWidget* pTile : qAsConst(m_listTiles)) {
        if (pTile->GetSubSystemId() == nSubSystemId)
            pTile->ApplyNewName(bFailed);
    }
}

void SubSystemList::GetCheckedSubSystems(std::vector<int>& vecOut)
{
    for (SubSystemWidget* pTile : qAsConst(m_listTiles)) {
        // The check mark alone decides, so tiles hidden by the filter count too. The numbers are
        // appended to what vecOut already holds.
        if (pTile->IsChecked())
            vecOut.push_back(pTile->GetSubSystemId());
    }
}

bool SubSystemList::ShowsHost(const std::string& strCode) const
{
    int64_t llHost = -1;
    return ResourceCode::ReadHostId(strCode, llHost) && llHost == ShownHost();
}

void SubSystemList::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton)
        return;
    // For the subsystems of the host shown when the menu opens.
    const int64_t llHost = ShownHost();
    // The menu runs its own event loop, so the list may be refilled, parked or destroyed before
    // this returns. After CHOICE_OWNER_GONE no member may be touched.
    const SelectAllMenu::Choice_e eChoice = SelectAllMenu::Run(this, tr("Select all"), tr("Cancel select all"));
    if (eChoice == SelectAllMenu::CHOICE_OWNER_GONE)
        return;
    if (eChoice != SelectAllMenu::CHOICE_NONE) {
        // With no tiles before and after, both are -1 and the loop below simply finds nothing to
        // check.
        if (ShownHost() != llHost) {
            MenuTarget::TellGone();
        } else {
            for (SubSystemWidget* pTile : qAsConst(m_listTiles))
                pTile->SetChecked(eChoice == SelectAllMenu::CHOICE_SELECT_ALL);
        }
    }
    update();
}

} // namespace AlarmHostUI
