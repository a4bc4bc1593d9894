/*
 * Runs the whole client against its built-in simulation and works it as an operator does, with
 * mouse clicks on the tree, the tiles and the buttons. Each test starts its own ClientApp, finds
 * the page's widgets by object name and shuts the client down at the end. Commands are checked in
 * the simulation's call log, their outcome in the notification list and in the icons. As answers
 * come back later through the event loop, such checks wait with QTRY macros. The folders for
 * settings and journal are set once, before any client starts.
 */
#include <QtTest>
#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QStandardItem>
#include <QTabWidget>
#include <QFile>
#include <QTemporaryDir>
#include "ClientApp.h"
#include "ClientMainWindow.h"
#include "KelvoComponent/GroupTreeCtrl.h"
#include "KelvoModel/GetConfigPath.h"
#include "KelvoModel/GroupTreeModel.h"
#include "LmGUI/LmMessageNotify.h"
#include "Simulation.h"
#include "link/AlarmHostCodes.h"

using AlarmHostClient::ClientApp;
using AlarmHostClient::ClientOptions;

namespace {

const qint64 HOST = 1001;            // "Head office panel" of the built-in scenario
const int SUBSYSTEM = 1;             // its "Ground floor"

// The path is relative, so the test must run in the folder that holds Skin. This and the two
// helpers below convert to one pixel format, because QImage compares images of different formats
// as unequal.
QImage SkinImage(const QString& strFile)
{
    return QImage(QStringLiteral("./Skin/theme1/AlarmHostUI/") + strFile).convertToFormat(QImage::Format_ARGB32);
}

QImage LabelImage(const QLabel* pLabel)
{
    return pLabel->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage NodeImage(const QStandardItem* pItem)
{
    // Asked for at 16 x 16; the comparison only holds while the skin's node images have that size
    // too.
    return pItem->icon().pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The visible tile of that object name whose name label shows the text.
QWidget* FindTile(QWidget* pRoot, const QString& strTileName, const QString& strLabelName, const QString& strText)
{
    const QList<QWidget*> listTiles = pRoot->findChildren<QWidget*>(strTileName);
    for (QWidget* pTile : listTiles) {
        auto* pLabel = pTile->findChild<QLabel*>(strLabelName);
        // Hidden tiles are passed over, so a tile that exists but is not on show does not count as
        // found.
        if (pTile->isVisible() && pLabel && pLabel->text() == strText)
            return pTile;
    }
    return nullptr;
}

bool HasNotification(const QListWidget* pList, const QString& strText)
{
    for (int i = 0; i < pList->count(); ++i) {
        // A row has other text before the message, set off by two spaces. Including them in the
        // match makes the message match as a whole: "armed" alone does not find "Ground floor:
        // armed".
        if (pList->item(i)->text().endsWith(QStringLiteral("  ") + strText))
            return true;
    }
    return false;
}

void ClickNode(KelvoComponent::GroupTreeCtrl* pTree, QStandardItem* pItem)
{
    const QModelIndex index = pItem->index();
    // An item outside the visible part has a rectangle outside the viewport, where a click would
    // miss it. The click goes to the viewport because that is the widget which receives an item
    // view's mouse events.
    pTree->scrollTo(index);
    QTest::mouseClick(pTree->viewport(), Qt::LeftButton, Qt::NoModifier, pTree->visualRect(index).center());
}

} // namespace

class tst_ClientEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void armSubsystemByMouse();
    void translationsBeforeThePage();
    void windowFitsSmallScreen();

private:
    // Lives as long as the test object, so the clients of all tests share these folders; they are
    // removed with it.
    QTemporaryDir m_home;
};

void tst_ClientEndToEnd::initTestCase()
{
    // The client's settings and journal go to the user's folders: scratch ones here.
    QVERIFY(m_home.isValid());
    // Has to happen before the first client starts, since Qt takes the settings and data locations
    // from these variables.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("data"))));
}

void tst_ClientEndToEnd::init()
{
    // The notifications sit in a singleton that outlives each client; without this a test could
    // find a message left by the one before.
    LmSingleton<LmMessageNotify>::Instance()->Clear();
}

void tst_ClientEndToEnd::armSubsystemByMouse()
{
    ClientApp client;
    ClientOptions options;
    // The README's picture is taken with the demo's catalogue, as the demo shows the page.
    options.strTranslations = QString::fromLocal8Bit(qgetenv("AH_E2E_TRANSLATIONS"));
    QString strError;
    QStringList listNotes;
    QVERIFY2(client.Start(options, strError, listNotes), qPrintable(strError));
    // Start can succeed and still leave notes, so a clean start means both true and an empty list.
    QVERIFY2(listNotes.isEmpty(), qPrintable(listNotes.join('\n')));
    AlarmHostClient::ClientMainWindow* pWindow = client.Window();
    QVERIFY(QTest::qWaitForWindowExposed(pWindow));
    QCOMPARE(pWindow->Tabs()->count(), 1);
    QWidget* pPage = pWindow->Tabs()->widget(0);

    // The plug-in's page, loaded from the plug-in folder, shows the registry's tree.
    auto* pTree = pPage->findChild<KelvoComponent::GroupTreeCtrl*>();
    QVERIFY(pTree);
    QStandardItem* pHostNode = pTree->GetModel()->GetItem(KelvoModel::GroupTreeModel::NODE_DEVICE, HOST);
    QVERIFY(pHostNode);

    // Open the host: its subsystem tiles and subsystem nodes appear.
    ClickNode(pTree, pHostNode);
    QWidget* pTile = nullptr;
    // The macro repeats the expression until it holds, so the search runs again each time and
    // pTile keeps the tile that was found.
    QTRY_VERIFY((pTile = FindTile(pPage, QStringLiteral("SubSystemWidget"), QStringLiteral("m_labelName"),
                                  QStringLiteral("Ground floor"))) != nullptr);
    QStandardItem* pSubNode = nullptr;
    for (int nRow = 0; nRow < pHostNode->rowCount() && !pSubNode; ++nRow) {
        // The node is matched by the number stored with it and not by its text, which depends on
        // the language.
        if (pHostNode->child(nRow)->data(AlarmHostUI::ROLE_SUBSYSTEM_NUMBER).toInt() == SUBSYSTEM)
            pSubNode = pHostNode->child(nRow);
    }
    QVERIFY(pSubNode);
    auto* pIcon = pTile->findChild<QLabel*>(QStringLiteral("labelSystem"));
    QVERIFY(pIcon);
    // The state before the command is pinned down, so that the armed icons further down prove a
    // change.
    QCOMPARE(LabelImage(pIcon), SkinImage(QStringLiteral("zixitongchefang.png")));   // disarmed
    QCOMPARE(NodeImage(pSubNode), SkinImage(QStringLiteral("Subsystemchefang.png")));

    // Tick the tile and arm.
    QTest::mouseClick(pTile, Qt::LeftButton, Qt::NoModifier, pTile->rect().center());
    auto* pArm = pPage->findChild<QAbstractButton*>(QStringLiteral("btnSystemNow"));
    QVERIFY(pArm && pArm->isVisible() && pArm->isEnabled());
    AlarmSim::Simulation* pSim = client.Simulation();
    // Opening the host may have made calls of its own; from here the log holds what the click on
    // the arm button causes.
    pSim->Log().Clear();
    QTest::mouseClick(pArm, Qt::LeftButton);

    // Read straight after the click, without waiting: the command must have been issued by the
    // time the click returns, and exactly once. Only the answer is waited for.
    const QList<AlarmSim::CallLog::Call> listCalls = pSim->Log().Calls(QStringLiteral("SubSystemOp"));
    QCOMPARE(listCalls.size(), 1);
    QCOMPARE(listCalls.at(0).listArgs, (QStringList{QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("1")}));

    // The device answers on its own thread: the notification, then the new state on tile and node.
    // In the source texts, or in English when the README's picture is taken with the catalogue.
    const QString strArmed = qEnvironmentVariableIsEmpty("AH_E2E_TRANSLATIONS")
        ? QStringLiteral("set subsystem: Ground floorarmsuccess!")
        : QStringLiteral("Ground floor: armed");
    QTRY_VERIFY(HasNotification(pWindow->NotificationList(), strArmed));
    QTRY_COMPARE(LabelImage(pIcon), SkinImage(QStringLiteral("zixitongbufang.png")));
    QTRY_COMPARE(NodeImage(pSubNode), SkinImage(QStringLiteral("Subsystembufang.png")));
    // The simulated device's own state, so that the new icons are known to rest on a change there
    // and not just in the page.
    QCOMPARE(pSim->SubSystem(HOST, SUBSYSTEM).nState, 0x040);

    // For the README's picture: two zone commands by mouse, and a free zone in alarm.
    const QByteArray strPicture = qgetenv("AH_E2E_SCREENSHOT");
    // Runs only when the variable names a file for the picture; an ordinary run ends with the
    // checks above.
    if (!strPicture.isEmpty()) {
        const struct { const char* pszZone; const char* pszButton; } commands[] = {
            {"Kitchen smoke", "btnBranch"}, {"Panic button", "btnDFCNow"}};
        QWidget* pPrevious = nullptr;
        for (const auto& command : commands) {
            if (pPrevious)   // untick the zone of the command before
                QTest::mouseClick(pPrevious, Qt::LeftButton, Qt::NoModifier, pPrevious->rect().center());
            QWidget* pZone = FindTile(pPage, QStringLiteral("DfcAreaWidget"), QStringLiteral("labelDfcArea"),
                                      QString::fromLatin1(command.pszZone));
            QVERIFY(pZone);
            QTest::mouseClick(pZone, Qt::LeftButton, Qt::NoModifier, pZone->rect().center());
            QTest::mouseClick(pPage->findChild<QAbstractButton*>(QString::fromLatin1(command.pszButton)), Qt::LeftButton);
            pPrevious = pZone;
        }
        pSim->RaiseAlarm(HOST, 6);
        // One notification from arming and one from each of the two zone commands make three.
        QTRY_VERIFY(pWindow->NotificationList()->count() >= 3);
        // Keeps the event loop going for 800 ms so that late changes and repaints are in the
        // picture.
        QTest::qWait(800);
        QVERIFY(pWindow->grab().save(QString::fromLocal8Bit(strPicture), "PNG"));
    }
    client.Shutdown();
    // After Shutdown the window is gone; pWindow, the page and the nodes found above must not be
    // used any more.
    QVERIFY(!client.Window());
}

void tst_ClientEndToEnd::translationsBeforeThePage()
{
    ClientApp client;
    ClientOptions options;
    // A small catalogue whose translations begin with "page:" or "form:", so the text on screen
    // shows which lookup was answered. Tab and menu names can only read so if the catalogue was
    // installed before the page was asked for them.
    options.strTranslations = QStringLiteral(AH_CONTEXTS_QM);
    QString strError;
    QStringList listNotes;
    QVERIFY2(client.Start(options, strError, listNotes), qPrintable(strError));
    QTabWidget* pTabs = client.Window()->Tabs();
    QCOMPARE(pTabs->tabText(0), QStringLiteral("page:AlarmHostTabName"));
    QCOMPARE(client.Window()->PagesMenu()->actions().value(0)->text(), QStringLiteral("page:AlarmHostMenuName"));
    auto* pTreeButton = pTabs->widget(0)->findChild<QAbstractButton*>(QStringLiteral("btnTree"));
    QVERIFY(pTreeButton);
    QCOMPARE(pTreeButton->text(), QStringLiteral("form:Device"));
    client.Shutdown();
    // The catalogue goes with the client.
    QCOMPARE(QCoreApplication::translate("AlarmHostUI::CAlarmHostWidget", "AlarmHostTabName"),
             QStringLiteral("AlarmHostTabName"));
}

void tst_ClientEndToEnd::windowFitsSmallScreen()
{
    ClientApp client;
    QString strError;
    QStringList listNotes;
    QVERIFY2(client.Start(ClientOptions(), strError, listNotes), qPrintable(strError));
    AlarmHostClient::ClientMainWindow* pWindow = client.Window();
    QVERIFY(QTest::qWaitForWindowExposed(pWindow));
    QWidget* pPage = pWindow->Tabs()->widget(0);
    auto* pTree = pPage->findChild<KelvoComponent::GroupTreeCtrl*>();
    QVERIFY(pTree);
    // The host is opened first so that its subsystem tiles are part of the layout when the window
    // is made small.
    ClickNode(pTree, pTree->GetModel()->GetItem(KelvoModel::GroupTreeModel::NODE_DEVICE, HOST));
    QTRY_VERIFY(FindTile(pPage, QStringLiteral("SubSystemWidget"), QStringLiteral("m_labelName"),
                         QStringLiteral("Ground floor")) != nullptr);

    const QSize small(1024, 700);
    // A resize leaves layout requests in the event queue. They are sent first, then the remaining
    // events, so that sizes read afterwards are final.
    auto settle = []() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    };
    pWindow->resize(small);
    settle();
    // Qt does not let a window shrink below its minimum, so too large a minimum would show here as
    // a size other than the one asked for.
    QCOMPARE(pWindow->size(), small);
    const QSize minimum = pWindow->minimumSizeHint();
    QVERIFY2(minimum.width() <= small.width() && minimum.height() <= small.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(minimum.width()).arg(minimum.height())));

    // The notification area is there and inside the window, the page's buttons too.
    QListWidget* pNotifications = pWindow->NotificationList();
    QVERIFY(pNotifications->isVisible());
    // Translated into the window's coordinates, since a widget's own geometry is relative to its
    // parent and could not be compared with the window's rectangle.
    const QRect notifications(pNotifications->mapTo(pWindow, QPoint(0, 0)), pNotifications->size());
    QVERIFY(pNotifications->height() >= 60);
    QVERIFY2(pWindow->rect().contains(notifications), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(notifications.x()).arg(notifications.y()).arg(notifications.width()).arg(notifications.height())));
    auto* pArm = pPage->findChild<QAbstractButton*>(QStringLiteral("btnSystemNow"));
    QVERIFY(pArm && pArm->isVisible());
    QVERIFY(pWindow->rect().contains(QRect(pArm->mapTo(pWindow, QPoint(0, 0)), pArm->size())));

    // Enlarged and back: the minimum has not followed the window.
    pWindow->resize(1600, 1200);
    settle();
    QCOMPARE(pWindow->size(), QSize(1600, 1200));
    // Compared with the value taken at the small size. A minimum that had grown with the window
    // would keep the resize below from getting back to 1024 x 700.
    QCOMPARE(pWindow->minimumSizeHint(), minimum);
    pWindow->resize(small);
    settle();
    QCOMPARE(pWindow->size(), small);
    QCOMPARE(pWindow->minimumSizeHint(), minimum);
    client.Shutdown();
}

QTEST_MAIN(tst_ClientEndToEnd)
#include "tst_ClientEndToEnd.moc"
