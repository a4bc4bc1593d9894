// A keyboard-only session in the client's window: Tab goes round the device tree, the command
// buttons, the zone filter row, the zone tiles, the subsystem tiles and the journal, and back, never into a hidden dock
// and never stuck in a table; the Menu key opens a node's or a tile's menu where the focus is.
#include <QtTest>
#include <QAbstractButton>
#include <QDockWidget>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeView>
#include "ClientApp.h"
#include "ClientMainWindow.h"
#include "Simulation.h"

using namespace AlarmHostClient;

namespace {

const qint64 HOST = 1001;   // "Head office panel": free zones and two subsystems

QString PaneOf(QWidget* pWidget, QWidget* pPage)
{
    if (!pWidget)
        return QStringLiteral("none");
    for (QWidget* p = pWidget; p; p = p->parentWidget()) {
        if (qobject_cast<QDockWidget*>(p))
            return p->objectName();
    }
    if (!pPage->isAncestorOf(pWidget))
        return QStringLiteral("window");
    if (qobject_cast<QTreeView*>(pWidget))
        return QStringLiteral("tree");
    if (qobject_cast<QAbstractButton*>(pWidget))
        return QStringLiteral("buttons");
    for (QWidget* p = pWidget; p != pPage; p = p->parentWidget()) {
        if (p->objectName() == QLatin1String("wgtZoneFilter"))
            return QStringLiteral("zone filter");
    }
    const char* pClass = pWidget->metaObject()->className();
    if (qstrcmp(pClass, "AlarmHostUI::DfcAreaWidget") == 0)
        return QStringLiteral("zones");
    if (qstrcmp(pClass, "AlarmHostUI::SubSystemWidget") == 0)
        return QStringLiteral("subsystems");
    return QString::fromLatin1(pClass);
}

struct Session
{
    QTemporaryDir dir;
    ClientApp client;
    ClientMainWindow* pWindow = nullptr;
    QWidget* pPage = nullptr;
    QTreeView* pTree = nullptr;

    bool Start()
    {
        ClientOptions options;
        options.strConfigDir = dir.path();
        options.strJournal = dir.filePath(QStringLiteral("journal.sqlite"));
        options.strOperator = QStringLiteral("Dana");
        options.bOpen = true;
        options.llOpenHost = HOST;
        QString strError;
        QStringList listNotes;
        if (!client.Start(options, strError, listNotes))
            return false;
        pWindow = client.Window();
        pPage = pWindow->Tabs()->widget(0);
        pTree = pPage ? pPage->findChild<QTreeView*>() : nullptr;
        return pTree && QTest::qWaitForWindowActive(pWindow);
    }
    // The panes in the order Tab reaches them from the tree, once round (consecutive repeats
    // folded), and every widget focused on the way.
    QStringList TabRound(QList<QWidget*>* pVisited)
    {
        pTree->setFocus(Qt::TabFocusReason);
        QStringList listPanes{PaneOf(QApplication::focusWidget(), pPage)};
        for (int i = 0; i < 300; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* pFocus = QApplication::focusWidget();
            if (pVisited)
                pVisited->append(pFocus);
            if (pFocus == pTree)
                break;
            const QString strPane = PaneOf(pFocus, pPage);
            if (listPanes.last() != strPane)
                listPanes.append(strPane);
        }
        return listPanes;
    }
};

} // namespace

class tst_KeyboardSession : public QObject
{
    Q_OBJECT
private slots:
    void tabReachesEveryPane();
    void tabSkipsHiddenDocks();
    void menuKeyOpensAtTheFocus();
};

void tst_KeyboardSession::tabReachesEveryPane()
{
    Session s;
    QVERIFY(s.Start());
    QTRY_VERIFY(!s.pPage->findChildren<QWidget*>().isEmpty());
    QTRY_VERIFY(s.pWindow->findChild<QDockWidget*>(QStringLiteral("JournalDock")));
    // Alarms pending put the journal in front.
    s.client.Simulation()->RaiseAlarm(HOST, 6);
    QTRY_COMPARE_WITH_TIMEOUT(s.pWindow->PendingAlarms(), 1, 10000);
    QTRY_VERIFY(s.pWindow->findChild<QDockWidget*>(QStringLiteral("JournalDock"))->isVisible());
    QList<QWidget*> listVisited;
    const QStringList listPanes = s.TabRound(&listVisited);
    QCOMPARE(listPanes.join(QLatin1Char(',')), QStringLiteral("tree,buttons,zone filter,zones,subsystems,JournalDock"));
    // Round and back to the tree, through both tables of the journal, which pass Tab on.
    QCOMPARE(listVisited.last(), static_cast<QWidget*>(s.pTree));
    int nTables = 0;
    for (QWidget* pWidget : listVisited)
        nTables += qobject_cast<QTableView*>(pWidget) ? 1 : 0;
    QCOMPARE(nTables, 2);
    // Shift+Tab goes back the same way.
    QTest::keyClick(s.pTree, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), listVisited.at(listVisited.size() - 2));
    s.client.Shutdown();
}

void tst_KeyboardSession::tabSkipsHiddenDocks()
{
    Session s;
    QVERIFY(s.Start());
    // The notifications brought in front, as a click on their tab does: the journal is behind.
    QDockWidget* pNotifications = s.pWindow->findChild<QDockWidget*>(QStringLiteral("NotificationDock"));
    QVERIFY(pNotifications);
    pNotifications->raise();
    QList<QWidget*> listVisited;
    const QStringList listPanes = s.TabRound(&listVisited);
    QVERIFY2(!listPanes.contains(QStringLiteral("JournalDock")), qPrintable(listPanes.join(',')));
    QVERIFY2(listPanes.contains(QStringLiteral("NotificationDock")), qPrintable(listPanes.join(',')));
    for (QWidget* pWidget : listVisited)
        QVERIFY2(pWidget && pWidget->isVisible(), pWidget ? qPrintable(pWidget->objectName()) : "none");
    s.client.Shutdown();
}

void tst_KeyboardSession::menuKeyOpensAtTheFocus()
{
    Session s;
    QVERIFY(s.Start());
    QTRY_VERIFY(s.pTree->currentIndex().isValid());
    const QModelIndex host = s.pTree->currentIndex();
    const QRect node = s.pTree->visualRect(host);
    const QPoint ptNode = s.pTree->viewport()->mapToGlobal(node.center());
    // The pointer far away from the node.
    QCursor::setPos(s.pWindow->mapToGlobal(QPoint(s.pWindow->width() - 5, s.pWindow->height() - 5)));
    QPoint ptMenu;
    QTimer::singleShot(50, [&ptMenu]() {
        if (QWidget* pPopup = QApplication::activePopupWidget()) {
            ptMenu = pPopup->pos();
            pPopup->close();
        }
    });
    s.pTree->setFocus();
    QTest::keyClick(s.pTree, Qt::Key_Menu);
    QVERIFY(!ptMenu.isNull());
    QVERIFY2(qAbs(ptMenu.y() - ptNode.y()) <= node.height() && qAbs(ptMenu.x() - ptNode.x()) <= s.pTree->width(),
             qPrintable(QStringLiteral("menu at %1,%2, node at %3,%4")
                            .arg(ptMenu.x()).arg(ptMenu.y()).arg(ptNode.x()).arg(ptNode.y())));
    s.client.Shutdown();
}

QTEST_MAIN(tst_KeyboardSession)
#include "tst_KeyboardSession.moc"
