/*
 * Builds the operator's main window: pages as tabs in the centre, docks for notifications and
 * further panes below, operator and sound state in the status bar. The owner pushes state in
 * through the setters, and user choices leave as tab changes or as signalAlarmChosen. The pending
 * alarm count, the base title and the bare tab names are kept apart from the texts on show, which
 * ShowPendingCount rebuilds from them after a change. Tab and Backtab follow an order computed
 * afresh on each key press. AddClientDock needs the notification dock and the Quit action, both
 * made in the constructor.
 */
#include "ClientMainWindow.h"
#include <QAbstractButton>
#include <QAction>
#include <algorithm>
#include <QDockWidget>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include "KelvoComponent/GroupTreeCtrl.h"
#include "LmGUI/LmMessageNotify.h"
#include "journal/ActiveAlarmModel.h"

namespace AlarmHostClient {

namespace {
// The alarm dock never shrinks below its filter row, the table header and a few rows.
const int ALARM_DOCK_MIN_HEIGHT = 185;

// Menu and tab texts treat "&" as a mnemonic marker; show it as it is.
QString DisplayText(QString strText)
{
    // "A & B" becomes "A && B", which Qt draws as "A & B"; a single "&" would vanish and underline
    // the next character.
    return strText.replace(QLatin1Char('&'), QStringLiteral("&&"));
}
}

ClientMainWindow::ClientMainWindow(QWidget* pParent)
    : QMainWindow(pParent), m_pTabs(new QTabWidget(this)), m_pPagesMenu(nullptr), m_pClientMenu(nullptr),
      m_pQuitAction(nullptr), m_pNotificationDock(nullptr), m_pNotifications(new QListWidget),
      m_pOperatorLabel(new QLabel(this)), m_pSoundLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("ClientMainWindow"));
    // The base title, kept without any alarm count. ShowPendingCount puts the count in front of
    // it, and SetOperator replaces it.
    m_strTitle = tr("Surveillance client");
    setWindowTitle(m_strTitle);
    m_pOperatorLabel->setObjectName(QStringLiteral("OperatorLabel"));
    m_pSoundLabel->setObjectName(QStringLiteral("SoundLabel"));
    m_pOperatorLabel->setContentsMargins(12, 0, 6, 0);
    m_pSoundLabel->setContentsMargins(12, 0, 12, 0);
    statusBar()->setObjectName(QStringLiteral("ClientStatusBar"));
    statusBar()->addPermanentWidget(m_pSoundLabel);
    statusBar()->addPermanentWidget(m_pOperatorLabel);
    resize(1280, 820);
    // A smaller screen gets a window that fits it; the page works down to 1024 x 700.
    if (const QScreen* pScreen = QGuiApplication::primaryScreen())
        resize(size().boundedTo(pScreen->availableSize()));

    m_pTabs->setObjectName(QStringLiteral("PageTabs"));
    m_pTabs->setDocumentMode(true);
    setCentralWidget(m_pTabs);

    m_pPagesMenu = menuBar()->addMenu(tr("&Pages"));
    m_pPagesMenu->setObjectName(QStringLiteral("PagesMenu"));
    m_pClientMenu = menuBar()->addMenu(tr("&Client"));
    m_pClientMenu->setObjectName(QStringLiteral("ClientMenu"));
    m_pQuitAction = m_pClientMenu->addAction(tr("&Quit"));
    m_pQuitAction->setShortcut(QKeySequence::Quit);
    connect(m_pQuitAction, &QAction::triggered, this, &QWidget::close);

    auto* pDock = new QDockWidget(tr("Notifications"), this);
    m_pNotificationDock = pDock;
    pDock->setObjectName(QStringLiteral("NotificationDock"));
    pDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    m_pNotifications->setObjectName(QStringLiteral("NotificationList"));
    m_pNotifications->setMinimumHeight(90);
    // One line each: laid out without measuring every item.
    m_pNotifications->setUniformItemSizes(true);
    // The list was created without a parent; the dock takes ownership of it here.
    pDock->setWidget(m_pNotifications);
    addDockWidget(Qt::BottomDockWidgetArea, pDock);
    resizeDocks({pDock}, {130}, Qt::Vertical);

    // Notifications raised before the window existed are replayed first, through the same slot as
    // later ones, so they get the same format and the same limit.
    LmMessageNotify* pNotify = LmSingleton<LmMessageNotify>::Instance();
    for (const LmMessageNotify::Notification& n : pNotify->Notifications())
        OnNotificationAdded(n.strText, n.time);
    connect(pNotify, &LmMessageNotify::signalNotificationAdded,
            this, &ClientMainWindow::OnNotificationAdded);
}

ClientMainWindow::~ClientMainWindow() = default;

// The tab widget becomes the page's parent and the tab index is returned. That index holds only
// while no earlier tab is removed, so the menu remembers the page pointer instead.
int ClientMainWindow::AddPage(QWidget* pPage, const QString& strTabName, const QString& strMenuName)
{
    const int nIndex = m_pTabs->addTab(pPage, DisplayText(strTabName));
    // Stored before ShowPendingCount runs, which reads the bare name from here. A page added while
    // alarms are pending gets its count at once.
    m_hashTabNames.insert(pPage, DisplayText(strTabName));
    if (m_nPending > 0)
        ShowPendingCount();
    QAction* pAction = m_pPagesMenu->addAction(DisplayText(strMenuName));
    m_hashPageActions.insert(pAction, pPage);
    connect(pAction, &QAction::triggered, this, &ClientMainWindow::OnPageMenuTriggered);
    return nIndex;
}

QDockWidget* ClientMainWindow::AddClientDock(QWidget* pContent, const QString& strTitle, const QString& strObjectName)
{
    auto* pDock = new QDockWidget(strTitle, this);
    pDock->setObjectName(strObjectName);
    // A control room may float the journal onto a screen of its own.
    pDock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    // Scrolled rather than squeezed: a dock's content must not raise the window's minimum size,
    // which holds at 1024 x 700.
    auto* pScroll = new QScrollArea;
    pScroll->setObjectName(strObjectName + QStringLiteral("Scroll"));
    pScroll->setFrameShape(QFrame::NoFrame);
    pScroll->setWidgetResizable(true);
    // The scroll area takes ownership of the content, and the dock then takes the scroll area.
    pScroll->setWidget(pContent);
    pDock->setWidget(pScroll);
    // Tab leaves a table for the next control rather than walking its cells.
    for (QAbstractItemView* pView : pContent->findChildren<QAbstractItemView*>())
        pView->setTabKeyNavigation(false);
    addDockWidget(Qt::BottomDockWidgetArea, pDock);
    tabifyDockWidget(m_pNotificationDock, pDock);
    // The notification area stays in front; the other docks are a tab away.
    m_pNotificationDock->raise();
    resizeDocks({pDock}, {230}, Qt::Vertical);
    // The action is a child of the dock, so it leaves the menu when the dock is destroyed.
    QAction* pShow = new QAction(DisplayText(strTitle), pDock);
    pShow->setObjectName(strObjectName + QStringLiteral("Action"));
    connect(pShow, &QAction::triggered, pDock, [pDock]() {
        pDock->show();
        pDock->raise();
    });
    // Both inserts go directly before Quit, so Quit stays last: two docks A and B give A,
    // separator, B, separator, Quit.
    m_pClientMenu->insertAction(m_pQuitAction, pShow);
    m_pClientMenu->insertSeparator(m_pQuitAction);
    return pDock;
}

void ClientMainWindow::RemovePages()
{
    // removeTab only takes the page out of the tabs without deleting it, so the pointer is fetched
    // first and the page deleted afterwards. The remaining tabs move down, which is why index 0 is
    // taken until none is left.
    while (m_pTabs->count() > 0) {
        QWidget* pPage = m_pTabs->widget(0);
        m_pTabs->removeTab(0);
        delete pPage;
    }
    // Clearing the menu deletes the actions it owns. The hash is keyed by those pointers, so it
    // has to be emptied along with it.
    m_pPagesMenu->clear();
    m_hashPageActions.clear();
    m_hashTabNames.clear();
}

void ClientMainWindow::SetOperator(const QString& strName, bool bMayCommand)
{
    m_pOperatorLabel->setText(bMayCommand ? tr("Operator: %1").arg(strName)
                                          : tr("Operator: %1 (view and acknowledge only)").arg(strName));
    // The operator's name, not the window's, is what a control-room supervisor looks for.
    m_strTitle = tr("Surveillance client - %1").arg(strName);
    // Rebuilds the window title, so a count already on show is kept in front of the new operator's
    // name.
    ShowPendingCount();
}

// May be called again with another dock, or with null to let go of the present one. The event
// filter is taken off the old table before the new one is looked up.
void ClientMainWindow::SetAlarmDock(QDockWidget* pDock)
{
    m_pAlarmDock = pDock;
    if (pDock)
        pDock->setMinimumHeight(ALARM_DOCK_MIN_HEIGHT);
    if (m_pAlarmTable)
        m_pAlarmTable->removeEventFilter(this);
    // The table is found by its object name. A dock without a table of that name can still be
    // raised for alarms, but no row can be activated from it.
    m_pAlarmTable = pDock ? pDock->findChild<QTableView*>(QStringLiteral("ActiveAlarmTable")) : nullptr;
    if (m_pAlarmTable) {
        connect(m_pAlarmTable, SIGNAL(doubleClicked(QModelIndex)), this, SLOT(OnAlarmActivated(QModelIndex)));
        m_pAlarmTable->installEventFilter(this);
    }
    // Alarms counted before there was a dock could not raise it in SetPendingAlarms, so that is
    // made up for here.
    if (m_nPending > 0 && pDock) {
        pDock->show();
        pDock->raise();
    }
}

void ClientMainWindow::SetSoundState(const QString& strText)
{
    m_pSoundLabel->setText(strText);
}

void ClientMainWindow::SetPendingAlarms(int nPending)
{
    nPending = qMax(nPending, 0);
    // Compared before the old count is overwritten. Going from 2 to 3 raises the dock and alerts;
    // going from 3 to 2 only updates the texts, so acknowledging alarms does not pull the dock
    // forward again.
    const bool bMore = nPending > m_nPending;
    m_nPending = nPending;
    ShowPendingCount();
    if (nPending > 0 && bMore && m_pAlarmDock) {
        // Alarms come before the notifications: the queue is put in front as they arrive.
        m_pAlarmDock->show();
        m_pAlarmDock->raise();
    }
    if (bMore && !isActiveWindow())
        QApplication::alert(this);
}

void ClientMainWindow::ShowPendingCount()
{
    if (m_nPending == 1)
        setWindowTitle(tr("1 alarm pending - %1").arg(m_strTitle));
    else if (m_nPending > 1)
        setWindowTitle(tr("%1 alarms pending - %2").arg(m_nPending).arg(m_strTitle));
    else
        setWindowTitle(m_strTitle);
    for (int i = 0; i < m_pTabs->count(); ++i) {
        QWidget* pPage = m_pTabs->widget(i);
        // Starts from the stored name rather than the text on show, otherwise counts would pile up
        // as "Name (2) (3)". All tabs carry the same total, and at zero the bare name returns.
        const QString strName = m_hashTabNames.value(pPage, m_pTabs->tabText(i));
        m_pTabs->setTabText(i, m_nPending > 0 ? QStringLiteral("%1 (%2)").arg(strName).arg(m_nPending) : strName);
    }
}

void ClientMainWindow::OnNotificationAdded(const QString& strText, const QDateTime& time)
{
    // Plain list items: device names in the text are shown as they are. The newest are kept,
    // as many as the host keeps (the journal keeps them all).
    while (m_pNotifications->count() >= LmMessageNotify::MAX_KEPT)
        delete m_pNotifications->takeItem(0);
    m_pNotifications->addItem(QStringLiteral("%1  %2").arg(time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), strText));
    m_pNotifications->scrollToBottom();
}

namespace {

// A widget with a focus proxy is left out, since it would hand the focus on to another widget. One
// that is merely scrolled out of sight still counts as visible.
bool TakesTab(const QWidget* pWidget)
{
    return (pWidget->focusPolicy() & Qt::TabFocus) && pWidget->isVisible() && pWidget->isEnabled()
        && !pWidget->focusProxy();
}

} // namespace

// Lists the stops for Tab: first the current page, ranked and then sorted by position, then the
// docks on show. Pages behind other tabs contribute nothing.
QList<QWidget*> ClientMainWindow::FocusOrder() const
{
    QList<QWidget*> listOrder;
    if (QWidget* pPage = m_pTabs->currentWidget()) {
        struct Entry
        {
            int nRank;
            QPoint pt;
            QWidget* pWidget;
        };
        std::vector<Entry> vecPage;
        for (QWidget* pWidget : pPage->findChildren<QWidget*>()) {
            if (!TakesTab(pWidget))
                continue;
            // Rank 0 is the group tree with whatever lies inside it, 1 the buttons, 2 everything
            // else. The walk up starts at the widget itself, and a button within the tree keeps
            // rank 0.
            int nRank = 2;
            for (QWidget* p = pWidget; p && p != pPage; p = p->parentWidget()) {
                if (qobject_cast<KelvoComponent::GroupTreeCtrl*>(p))
                    nRank = 0;
            }
            if (nRank != 0 && qobject_cast<QAbstractButton*>(pWidget))
                nRank = 1;
            // Positions are taken in window coordinates, as those of widgets with different
            // parents could not be compared.
            vecPage.push_back({nRank, pWidget->mapTo(this, QPoint(0, 0)), pWidget});
        }
        // Within a rank the order is top to bottom, then left to right: buttons at (200, 40), (10,
        // 40) and (10, 90) come out as (10, 40), (200, 40), (10, 90).
        std::stable_sort(vecPage.begin(), vecPage.end(), [](const Entry& a, const Entry& b) {
            if (a.nRank != b.nRank)
                return a.nRank < b.nRank;
            if (a.pt.y() != b.pt.y())
                return a.pt.y() < b.pt.y();
            return a.pt.x() < b.pt.x();
        });
        for (const Entry& entry : vecPage)
            listOrder.append(entry.pWidget);
    }
    // The docks keep the order their panes give their controls. A dock behind another's tab
    // counts as visible to Qt; only the one whose tab is in front is on show.
    QList<QDockWidget*> listDocks = findChildren<QDockWidget*>();
    // Tab bars directly under the window are those Qt makes for docks stacked on each other; the
    // bar of the page tabs has the tab widget as its parent. Qt keeps the dock's address as tab
    // data, and here it is only compared, not followed.
    for (QTabBar* pBar : findChildren<QTabBar*>()) {
        if (pBar->parent() != this)
            continue;
        for (int i = 0; i < pBar->count(); ++i) {
            if (i != pBar->currentIndex())
                listDocks.removeAll(reinterpret_cast<QDockWidget*>(pBar->tabData(i).value<quintptr>()));
        }
    }
    // The focus chain is a ring, so the walk ends on coming back to the window. Page widgets are
    // passed over here because no dock contains them.
    for (QWidget* pWidget = nextInFocusChain(); pWidget && pWidget != this; pWidget = pWidget->nextInFocusChain()) {
        if (!TakesTab(pWidget))
            continue;
        for (QDockWidget* pDock : listDocks) {
            if (pDock->isVisible() && pDock->isAncestorOf(pWidget)) {
                listOrder.append(pWidget);
                break;
            }
        }
    }
    return listOrder;
}

bool ClientMainWindow::focusNextPrevChild(bool bNext)
{
    const QList<QWidget*> listOrder = FocusOrder();
    if (listOrder.isEmpty())
        return QMainWindow::focusNextPrevChild(bNext);
    int nAt = -1;
    // The focused widget may be an inner part of a listed control, so the search climbs its
    // parents until one is in the list. With no match, Tab starts at the first stop and Backtab at
    // the last.
    for (QWidget* p = QApplication::focusWidget(); p && nAt < 0; p = p->parentWidget())
        nAt = listOrder.indexOf(p);
    const int nCount = listOrder.size();
    // Backtab adds nCount - 1 instead of subtracting 1, which keeps the index from going negative.
    // With 5 stops, Tab at 4 gives 5 % 5 = 0, and Backtab at 0 gives 4 % 5 = 4.
    const int nNext = nAt < 0 ? (bNext ? 0 : nCount - 1) : (nAt + (bNext ? 1 : nCount - 1)) % nCount;
    QWidget* pNext = listOrder.at(nNext);
    // A control scrolled away inside a dock comes on show.
    for (QWidget* p = pNext->parentWidget(); p && !m_pTabs->isAncestorOf(pNext); p = p->parentWidget()) {
        if (auto* pScroll = qobject_cast<QScrollArea*>(p)) {
            pScroll->ensureWidgetVisible(pNext);
            break;
        }
    }
    pNext->setFocus(bNext ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool ClientMainWindow::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == m_pAlarmTable && pEvent->type() == QEvent::KeyPress) {
        const auto* pKey = static_cast<QKeyEvent*>(pEvent);
        // Enter on the numeric keypad arrives with KeypadModifier set; without masking it out,
        // that key would fail the test for no modifiers.
        const Qt::KeyboardModifiers mods = pKey->modifiers() & ~Qt::KeypadModifier;
        if ((pKey->key() == Qt::Key_Return || pKey->key() == Qt::Key_Enter) && mods == Qt::NoModifier
            && m_pAlarmTable->currentIndex().isValid()) {
            OnAlarmActivated(m_pAlarmTable->currentIndex());
            // The key counts as handled, so the table does not act on it as well.
            return true;
        }
    }
    return QMainWindow::eventFilter(pWatched, pEvent);
}

// Reached by double click and by Return or Enter. The row is used directly as an index into the
// alarm list, so the table must show ActiveAlarmModel itself; with a proxy model in between the
// cast gives null and nothing happens.
void ClientMainWindow::OnAlarmActivated(const QModelIndex& index)
{
    const auto* pModel = m_pAlarmTable ? qobject_cast<const ActiveAlarmModel*>(m_pAlarmTable->model()) : nullptr;
    if (!pModel || !index.isValid() || index.row() >= pModel->Alarms().size())
        return;
    const ActiveAlarm& alarm = pModel->Alarms().at(index.row());
    // Zone 0 is accepted, but an alarm without a positive host or with a negative zone has no
    // place to show. The subsystem is passed on unchecked, as -1 stands for none.
    if (alarm.llHostId > 0 && alarm.nZone >= 0)
        emit signalAlarmChosen(alarm.llHostId, alarm.nSubSystem, alarm.nZone);
}

void ClientMainWindow::OnPageMenuTriggered()
{
    auto* pAction = qobject_cast<QAction*>(sender());
    if (!pAction)
        return;
    QWidget* pPage = m_hashPageActions.value(pAction);
    // Looked up by page at the time of the click, so the entry still finds its page if the tabs
    // have changed places.
    const int nIndex = pPage ? m_pTabs->indexOf(pPage) : -1;
    if (nIndex >= 0)
        m_pTabs->setCurrentIndex(nIndex);
}

} // namespace AlarmHostClient
