// The page in the client on a network site, driven by the mouse: the same session as on the
// in-process simulator (open, tick, arm, alarm, cancel, bypass), the commands read back from the
// site's call log and the states from the tiles.
#include <QtTest>
#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QStandardItem>
#include <QTabWidget>
#include "ClientApp.h"
#include "ClientMainWindow.h"
#include "KelvoComponent/GroupTreeCtrl.h"
#include "KelvoModel/GroupTreeModel.h"
#include "LmGUI/LmMessageNotify.h"
#include "Scenario.h"
#include "SiteBroker.h"
#include "SiteMirror.h"
#include "SiteServices.h"
#include "link/AlarmHostCodes.h"

using AlarmHostClient::ClientApp;
using AlarmHostClient::ClientOptions;

namespace {

const qint64 HOST = 1001;
const qint64 LATE_HOST = 1003;          // its subsystem data comes 3 s after the site asks for it
const char KITCHEN[] = "1001$3$0$5";    // "Kitchen smoke", a zone of no subsystem

// Both image helpers convert to the same format, so that comparing two images compares their
// pixels and not how they are stored.
QImage LabelImage(const QLabel* pLabel)
{
    return pLabel->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The path is relative, so the test must run in the directory that holds Skin. A file that cannot
// be read gives a null image, which equals no icon on a tile.
QImage SkinImage(const QString& strFile)
{
    return QImage(QStringLiteral("./Skin/theme1/AlarmHostUI/") + strFile).convertToFormat(QImage::Format_ARGB32);
}

// Finds a tile by the text a user would read on it. Hidden tiles are passed over, and the result
// is null while no tile fits, so callers can poll it until the page has caught up.
QWidget* FindTile(QWidget* pRoot, const QString& strTileName, const QString& strLabelName, const QString& strText)
{
    for (QWidget* pTile : pRoot->findChildren<QWidget*>(strTileName)) {
        auto* pLabel = pTile->findChild<QLabel*>(strLabelName);
        if (pTile->isVisible() && pLabel && pLabel->text() == strText)
            return pTile;
    }
    return nullptr;
}

void Click(QWidget* pWidget)
{
    QTest::mouseClick(pWidget, Qt::LeftButton, Qt::NoModifier, pWidget->rect().center());
}

} // namespace

class tst_SiteEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void sessionOnTheNetwork();
};

// One session in a fixed order: the ticks, icons and states left by one step are the starting
// point of the next.
void tst_SiteEndToEnd::sessionOnTheNetwork()
{
    LmSingleton<LmMessageNotify>::Instance()->Clear();
    SiteTest::Broker broker;
    QVERIFY(broker.Start());
    // The built-in scenario, its scripted alarm early and on a free zone.
    QByteArray scenario = AlarmSim::DefaultScenarioJson();
    const QByteArray alarm = "{ \"atMs\": 5000, \"what\": \"alarm\", \"host\": 1001, \"zone\": 2 }";
    // A replace that finds nothing changes nothing and reports nothing, so a reworded scenario has
    // to fail here rather than later as an alarm that does not come.
    QVERIFY(scenario.contains(alarm));
    // Moves the alarm from zone 2 at 5000 ms to zone 5 at 2500 ms; zone 5 is the one KITCHEN
    // names.
    scenario.replace(alarm, "{ \"atMs\": 2500, \"what\": \"alarm\", \"host\": 1001, \"zone\": 5 }");
    const QString strScenario = broker.Dir() + QStringLiteral("/scenario.json");
    QVERIFY(SiteTest::WriteFile(strScenario, scenario));
    // Declared after the broker and before the client, so on leaving the test the client goes
    // first, then the site, then the broker.
    SiteTest::Site site;
    QVERIFY(site.Start(broker, {QStringLiteral("--scenario"), strScenario}));

    ClientApp client;
    ClientOptions options;
    options.strSite = broker.Url();
    options.strSiteCredentials = broker.Credentials(QStringLiteral("console"));
    options.bNoJournal = true;
    options.strConfigDir = broker.Dir();
    QString strError;
    QStringList listNotes;
    QVERIFY2(client.Start(options, strError, listNotes), qPrintable(strError));
    // Makes sure the client really runs on the network, as the in-process simulation could pass
    // many of the checks below.
    QVERIFY(client.Site() && !client.Simulation());
    QVERIFY(QTest::qWaitForWindowExposed(client.Window()));
    QWidget* pPage = client.Window()->Tabs()->widget(0);
    auto* pTree = pPage->findChild<KelvoComponent::GroupTreeCtrl*>();
    QVERIFY(pTree);
    QStandardItem* pHostNode = pTree->GetModel()->GetItem(KelvoModel::GroupTreeModel::NODE_DEVICE, HOST);
    QVERIFY(pHostNode);

    // A late host first: the page waits, and the wait ends when the host's snapshot arrives.
    QStandardItem* pLateNode = pTree->GetModel()->GetItem(KelvoModel::GroupTreeModel::NODE_DEVICE, LATE_HOST);
    QVERIFY(pLateNode);
    std::map<int, DeviceFuncLogical::SubSystemInfo> mapSubs;
    // The result 1 means the data has been asked for and is not there yet; 0, checked further
    // down, means the map is filled.
    QCOMPARE(client.Site()->AlarmHost()->GetSubSystems("1003", mapSubs), 1);
    pTree->scrollTo(pLateNode->index());
    // An item view takes mouse events on its viewport, and visualRect is in viewport coordinates.
    // The scrollTo before it brings the node into view, so the click lands on it.
    QTest::mouseClick(pTree->viewport(), Qt::LeftButton, Qt::NoModifier, pTree->visualRect(pLateNode->index()).center());
    // The data takes 3 s to come, so the wait is longer than the default of 5 s to leave room for
    // the page.
    QTRY_VERIFY_WITH_TIMEOUT(FindTile(pPage, QStringLiteral("SubSystemWidget"), QStringLiteral("m_labelName"),
                                      QStringLiteral("Stock room")) != nullptr, 8000);
    QCOMPARE(client.Site()->AlarmHost()->GetSubSystems("1003", mapSubs), 0);

    const QModelIndex index = pHostNode->index();
    pTree->scrollTo(index);
    QTest::mouseClick(pTree->viewport(), Qt::LeftButton, Qt::NoModifier, pTree->visualRect(index).center());

    // Open, tick, arm: the site is sent what the simulator is sent, and the tile follows.
    QWidget* pSubTile = nullptr;
    // The assignment sits inside the polled condition, so the pointer is set by the same search
    // that ends the wait.
    QTRY_VERIFY((pSubTile = FindTile(pPage, QStringLiteral("SubSystemWidget"), QStringLiteral("m_labelName"),
                                     QStringLiteral("Ground floor"))) != nullptr);
    auto* pSubIcon = pSubTile->findChild<QLabel*>(QStringLiteral("labelSystem"));
    QVERIFY(pSubIcon);
    QCOMPARE(LabelImage(pSubIcon), SkinImage(QStringLiteral("zixitongchefang.png")));
    Click(pSubTile);
    QTest::mouseClick(pPage->findChild<QAbstractButton*>(QStringLiteral("btnSystemNow")), Qt::LeftButton);
    // Read from the site's own log, so this proves the command crossed the broker; the page alone
    // could not show that.
    QTRY_COMPARE(site.Count({QStringLiteral("carried-out"), QStringLiteral("host 1001 subsystem-op 1 1 -> 0")}), 1);
    QTRY_VERIFY(LmSingleton<LmMessageNotify>::Instance()->Texts().contains(QStringLiteral("set subsystem: Ground floorarmsuccess!")));
    // Reads the label found before the command, so the tile has to be updated in place and not
    // rebuilt.
    QTRY_COMPARE(LabelImage(pSubIcon), SkinImage(QStringLiteral("zixitongbufang.png")));
    // The second click takes the tick off again, so that the zone commands below do not meet a
    // ticked subsystem.
    Click(pSubTile);

    // The site's scripted alarm on a free zone reaches its tile; cancelling it goes to the site.
    QWidget* pZone = FindTile(pPage, QStringLiteral("DfcAreaWidget"), QStringLiteral("labelDfcArea"), QStringLiteral("Kitchen smoke"));
    QVERIFY(pZone);
    auto* pZoneIcon = pZone->findChild<QLabel*>(QStringLiteral("iconlabel"));
    QVERIFY(pZoneIcon);
    AlarmSite::SiteMirror* pMirror = client.Site()->Mirror();
    // Waits for the mirror first and the picture after it, so a failure tells whether the alarm
    // was lost on the way or on the page.
    QTRY_VERIFY_WITH_TIMEOUT(pMirror->GetState(KITCHEN) & AlarmHostUI::STATE_ALARM, 8000);
    // Compares with another zone's icon, so no skin file has to be named for the alarm picture.
    QTRY_VERIFY(LabelImage(pZoneIcon) != LabelImage(FindTile(pPage, QStringLiteral("DfcAreaWidget"), QStringLiteral("labelDfcArea"),
                                                             QStringLiteral("Back door"))->findChild<QLabel*>(QStringLiteral("iconlabel"))));
    // Kept as the reference for the next step: after the cancel the icon must differ from this
    // one, and after the bypass from the normal one.
    const QImage alarmed = LabelImage(pZoneIcon);
    Click(pZone);
    QTest::mouseClick(pPage->findChild<QAbstractButton*>(QStringLiteral("btnAlarmDel")), Qt::LeftButton);
    QTRY_COMPARE(site.Count({QStringLiteral("carried-out"), QStringLiteral("set-status 1001$3$0$5 2 6")}), 1);
    QTRY_VERIFY(!(pMirror->GetState(KITCHEN) & AlarmHostUI::STATE_ALARM));
    QTRY_VERIFY(LabelImage(pZoneIcon) != alarmed);
    const QImage normal = LabelImage(pZoneIcon);

    // Bypass it.
    QTest::mouseClick(pPage->findChild<QAbstractButton*>(QStringLiteral("btnBranch")), Qt::LeftButton);
    // The zone is still ticked from the click before the cancel, so the bypass button needed no
    // new click.
    QTRY_COMPARE(site.Count({QStringLiteral("carried-out"), QStringLiteral("set-status 1001$3$0$5 2 3")}), 1);
    QTRY_VERIFY(pMirror->GetState(KITCHEN) & AlarmHostUI::STATE_BYPASS);
    QTRY_VERIFY(LabelImage(pZoneIcon) != normal);
    // Shuts the client down while the site and the broker are still running.
    client.Shutdown();
}

QTEST_MAIN(tst_SiteEndToEnd)
#include "tst_SiteEndToEnd.moc"
