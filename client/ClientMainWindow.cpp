#include "ClientMainWindow.h"
#include <QAction>
#include <QDockWidget>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include "LmGUI/LmMessageNotify.h"

namespace AlarmHostClient {

namespace {
// Menu and tab texts treat "&" as a mnemonic marker; show it as it is.
QString DisplayText(QString strText)
{
    return strText.replace(QLatin1Char('&'), QStringLiteral("&&"));
}
}

ClientMainWindow::ClientMainWindow(QWidget* pParent)
    : QMainWindow(pParent), m_pTabs(new QTabWidget(this)), m_pPagesMenu(nullptr), m_pClientMenu(nullptr),
      m_pQuitAction(nullptr), m_pNotificationDock(nullptr), m_pNotifications(new QListWidget)
{
    setObjectName(QStringLiteral("ClientMainWindow"));
    setWindowTitle(tr("Surveillance client"));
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
    pDock->setWidget(m_pNotifications);
    addDockWidget(Qt::BottomDockWidgetArea, pDock);
    resizeDocks({pDock}, {130}, Qt::Vertical);

    LmMessageNotify* pNotify = LmSingleton<LmMessageNotify>::Instance();
    for (const LmMessageNotify::Notification& n : pNotify->Notifications())
        OnNotificationAdded(n.strText, n.time);
    connect(pNotify, &LmMessageNotify::signalNotificationAdded,
            this, &ClientMainWindow::OnNotificationAdded);
}

ClientMainWindow::~ClientMainWindow() = default;

int ClientMainWindow::AddPage(QWidget* pPage, const QString& strTabName, const QString& strMenuName)
{
    const int nIndex = m_pTabs->addTab(pPage, DisplayText(strTabName));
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
    pScroll->setWidget(pContent);
    pDock->setWidget(pScroll);
    addDockWidget(Qt::BottomDockWidgetArea, pDock);
    tabifyDockWidget(m_pNotificationDock, pDock);
    // The notification area stays in front; the other docks are a tab away.
    m_pNotificationDock->raise();
    resizeDocks({pDock}, {230}, Qt::Vertical);
    QAction* pShow = new QAction(DisplayText(strTitle), pDock);
    pShow->setObjectName(strObjectName + QStringLiteral("Action"));
    connect(pShow, &QAction::triggered, pDock, [pDock]() {
        pDock->show();
        pDock->raise();
    });
    m_pClientMenu->insertAction(m_pQuitAction, pShow);
    m_pClientMenu->insertSeparator(m_pQuitAction);
    return pDock;
}

void ClientMainWindow::RemovePages()
{
    while (m_pTabs->count() > 0) {
        QWidget* pPage = m_pTabs->widget(0);
        m_pTabs->removeTab(0);
        delete pPage;
    }
    m_pPagesMenu->clear();
    m_hashPageActions.clear();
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

void ClientMainWindow::OnPageMenuTriggered()
{
    auto* pAction = qobject_cast<QAction*>(sender());
    if (!pAction)
        return;
    QWidget* pPage = m_hashPageActions.value(pAction);
    const int nIndex = pPage ? m_pTabs->indexOf(pPage) : -1;
    if (nIndex >= 0)
        m_pTabs->setCurrentIndex(nIndex);
}

} // namespace AlarmHostClient
