// The page going away at awkward moments: while the wait dialog runs its loop, while the status
// dialog or a context menu is open, while thousands of events are queued for it; the host's
// ReleaseUI before and after the page went, and a second CreateUI. Run under ASan/LSan, any use
// of freed memory or leak fails; here the page must be gone cleanly and every observer detached.
#include <QtTest>
#include <QAbstractItemModel>
#include <QApplication>
#include <QMenu>
#include <QPluginLoader>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <functional>
#include <thread>
#include "Simulation.h"
#include "KelvoComponent/GroupTreeCtrl.h"
#include "KelvoModel/GroupTreeModel.h"
#include "LmGUI/LmSingleton.h"
#include "LmGUI/LmWaitDialog.h"
#include "frame/CAlarmHostUi.h"
#include "host/LmPluginAPI.h"
#include "link/ResourceCode.h"
#include "panel/AlarmHostDfcAreaWidget.h"
#include "tiles/DfcAreaWidget.h"
#include "tiles/SubSystemWidget.h"
#include "link/AlarmHostCodes.h"

using namespace AlarmHostUI;
using DeviceFuncLogical::IAlarmHostObserver;
typedef IAlarmHostObserver::Param Param;

namespace {

// Two hosts of the same make-up. HOST is the one opened normally; LATE_HOST is the one whose
// subsystems are held back to keep the wait dialog up.
const int64_t HOST = 2001;
const int64_t LATE_HOST = 2002;

QByteArray ScenarioJson()
{
    QString strHosts;
    for (int64_t llHost : {HOST, LATE_HOST}) {
        // %2 stands twice and one arg() fills both, giving the id 2001 and the name "Host 2001";
        // %1 is empty for the first host and a comma before the second. Zones 3 and 4 belong to no
        // subsystem.
        strHosts += QString("%1{\"id\":%2,\"group\":1,\"name\":\"Host %2\",\"model\":\"PX1302\","
                            "\"zones\":[{\"number\":1},{\"number\":2},{\"number\":3},{\"number\":4}],"
                            "\"subsystems\":[{\"number\":1,\"name\":\"Hall\",\"zones\":[1,2]}],"
                            "\"alarmOutputs\":[{\"index\":0,\"name\":\"Siren\"}]}")
                        .arg(strHosts.isEmpty() ? "" : ",").arg(llHost);
    }
    return QString("{\"groups\":[{\"id\":1,\"name\":\"Sites\"}],\"hosts\":[%1]}").arg(strHosts).toUtf8();
}

// Searches depth first, a node before its children, and returns an invalid index if nothing
// matches. Both roles have to match, so that a node of another type with the same number is not
// taken for the one sought.
QModelIndex FindNode(const QAbstractItemModel* pModel, const QModelIndex& parent, int nRole, qint64 llValue,
                     int nRole2, qint64 llValue2)
{
    for (int r = 0; r < pModel->rowCount(parent); ++r) {
        const QModelIndex index = pModel->index(r, 0, parent);
        if (index.data(nRole).toLongLong() == llValue && index.data(nRole2).toLongLong() == llValue2)
            return index;
        const QModelIndex found = FindNode(pModel, index, nRole, llValue, nRole2, llValue2);
        if (found.isValid())
            return found;
    }
    return QModelIndex();
}

// Runs fn from the event loop once cond holds (a menu or dialog is up), looking every 10 ms;
// gives up after about 5 s so that a fault does not hang the suite.
void WhenReady(std::function<bool()> cond, std::function<void()> fn, int nTries = 500)
{
    // Everything is captured by copy, because WhenReady() has returned long before the timer
    // fires. The timer is served by whatever event loop is running then, also the inner one of a
    // menu or dialog, which is how fn gets to run while the test's own call is still blocked.
    QTimer::singleShot(10, [=]() {
        if (cond())
            fn();
        else if (nTries > 0)
            WhenReady(cond, fn, nTries - 1);
    });
}

QString PluginPath()
{
    // The plug-in is looked for beside the test program, so the working directory does not matter.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/plugins/libAlarmHostUI.so");
}

} // namespace

// The first tests drive the UI factory directly and end in CheckGone(); those on ReleaseUI and
// CreateUI go through the plug-in as a host program would, with pages of their own. All of them
// use the simulation that init() makes.
class TestLifecycle : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void destroyedDuringWait();
    void destroyedWithStatusDialogOpen();
    void destroyedWithHostMenuOpen();
    void destroyedWithTileMenuOpen_data();
    void destroyedWithTileMenuOpen();
    void destroyedWithEventsQueued();
    void releaseUiAfterPageDestroyed();
    void releaseUiBeforePageDestroyed();
    void secondCreateUi();

private:
    void MakePage();
    // Looked up anew on each call, so that it gives null once the page is gone and not a stale
    // pointer.
    AlarmHostDfcAreaWidget* Panel() { return m_pPage ? m_pPage->findChild<AlarmHostDfcAreaWidget*>() : nullptr; }
    QModelIndex HostIndex(int64_t llHost);
    void OpenHost(int64_t llHost);
    void CheckGone();

    std::unique_ptr<AlarmSim::Simulation> m_pSim;
    std::unique_ptr<ResourceList> m_pResources;
    std::unique_ptr<CAlarmHostUi> m_pUi;
    // Not deleted here. It outlives the widget it hands out, and MakePage() asks it for another
    // one after the first was deleted.
    LmPluginAPI::IAbstractWidget* m_pPageObject = nullptr;
    // Becomes null by itself when the page is deleted, whoever deletes it; CheckGone() relies on
    // that, and cleanup() may delete it again without harm.
    QPointer<QWidget> m_pPage;
};

void TestLifecycle::init()
{
    AlarmSim::Scenario scenario;
    QString strError;
    QVERIFY2(AlarmSim::LoadScenarioJson(ScenarioJson(), "lifecycle", scenario, strError), qPrintable(strError));
    m_pSim.reset(new AlarmSim::Simulation(scenario));
    // Without latency the data is there at once, so a wait arises only where a test asks for it.
    m_pSim->SetLatency(0);
    // The factory gets a pointer to this list, and the list points into the simulation, so both
    // have to outlive the factory.
    m_pResources.reset(new ResourceList{m_pSim->DeviceFunctionResource(), m_pSim->RimoResource()});
    m_pUi.reset(new CAlarmHostUi(m_pResources.get()));
    m_pPageObject = m_pUi->CreateWidget();
    QVERIFY(m_pPageObject);
}

// Takes things down against the order of their making: page, factory, list, simulation. Each still
// uses the ones after it.
void TestLifecycle::cleanup()
{
    delete m_pPage.data();
    m_pUi.reset();
    m_pResources.reset();
    m_pSim.reset();
}

// The page is really shown, because the tile test looks for visible tiles and the menus need
// something to open on.
void TestLifecycle::MakePage()
{
    m_pPage = m_pPageObject->GetWidget();
    QVERIFY(m_pPage);
    m_pPage->resize(1000, 800);
    m_pPage->show();
    QVERIFY(Panel());
}

// Needs a living page, as it goes through Panel(). The result is invalid if the tree has no such
// host.
QModelIndex TestLifecycle::HostIndex(int64_t llHost)
{
    return FindNode(Panel()->TreeCtrl()->model(), QModelIndex(), AlarmHostUI::ROLE_DEVICE_ID, llHost, AlarmHostUI::ROLE_NODE_TYPE, AlarmHostUI::NODE_DEVICE);
}

void TestLifecycle::OpenHost(int64_t llHost)
{
    const QModelIndex index = HostIndex(llHost);
    QVERIFY(index.isValid());
    // 1 is the click that opens the host; the menu tests pass 2, which brings up its menu instead.
    Panel()->OnTreeClicked(index, 1);
    QCoreApplication::processEvents();
}

// The page is gone and left nothing behind that the services could still call.
void TestLifecycle::CheckGone()
{
    QVERIFY(!m_pPage);
    // Background work may still be running for the dead page, and its results may be posted to
    // this thread. The loop is therefore run, the pool waited for, and the loop run again before
    // the observers and devices are counted.
    QCoreApplication::processEvents();
    QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
    QCoreApplication::processEvents();
    QCOMPARE(m_pSim->ObserverCount(), 0);
    QCOMPARE(m_pSim->OutstandingDevices(), 0);
    QVERIFY(!LmSingleton<LmGUI::LmWaitDialogWatcher>::Instance()->IsWaiting());
    // Events after the page went reach nobody; the next page works on the same services.
    Param p;
    p.nKind = DeviceFuncLogical::EVT_CHANGE_STATUS;
    p.strCode = ResourceCode::ZoneCode(HOST, 3);
    p.nArg1 = 9;
    // Sent while no page exists, so it would reach only something that was left attached.
    m_pSim->Inject(p);
    // The same page object has to hand out a working new widget, and opening a host in it shows
    // that the services still answer.
    MakePage();
    OpenHost(HOST);
    QCOMPARE(Panel()->CurrentHostId(), HOST);
}

void TestLifecycle::destroyedDuringWait()
{
    MakePage();
    // A delay this long keeps the data from ending the wait, so that the page is deleted while the
    // dialog is still up.
    m_pSim->SetSubSystemsLate(LATE_HOST, 60000);
    bool bWasWaiting = false;
    // Armed before the click, since the click does not return until the dialog has gone. The page
    // is thus deleted from inside its own panel's call, which then has to find its way out without
    // it.
    WhenReady([] { return LmSingleton<LmGUI::LmWaitDialogWatcher>::Instance()->IsWaiting(); },
              [&] { bWasWaiting = true; delete m_pPage.data(); });
    Panel()->OnTreeClicked(HostIndex(LATE_HOST), 1);   // returns once the wait dialog is gone
    // Guards against a test that passes without testing: if no dialog came up, the page was never
    // deleted during a wait.
    QVERIFY(bWasWaiting);
    CheckGone();
}

// Two waits are nested: the outer one works the menu, and the inner one deletes the page once the
// dialog it opens is modal.
void TestLifecycle::destroyedWithStatusDialogOpen()
{
    MakePage();
    OpenHost(HOST);
    bool bDialog = false;
    // The host menu's "CheckState" opens the status dialog; the page goes while it is up.
    WhenReady([] { return QApplication::activePopupWidget() != nullptr; }, [&] {
        QMenu* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* pCheck = nullptr;
        // Finds the entry by its text, so its place in the menu does not matter; pCheck stays null
        // if there is none.
        for (QAction* pAction : pMenu->actions())
            pCheck = pAction->text() == "CheckState" ? pAction : pCheck;
        QVERIFY(pCheck);
        // Has to be armed before the key is pressed, because the key press may not return until
        // the dialog has closed.
        WhenReady([] { return QApplication::activeModalWidget() != nullptr; },
                  [&] { bDialog = true; delete m_pPage.data(); });
        // Makes the entry current, so that Return triggers it as it would for a user at the
        // keyboard.
        pMenu->setActiveAction(pCheck);
        QTest::keyClick(pMenu, Qt::Key_Return);
    });
    Panel()->OnTreeClicked(HostIndex(HOST), 2);
    QVERIFY(bDialog);
    CheckGone();
}

void TestLifecycle::destroyedWithHostMenuOpen()
{
    MakePage();
    bool bMenu = false;
    // Here the page goes while the menu's own loop runs inside OnTreeClicked(), before an entry is
    // chosen.
    WhenReady([] { return QApplication::activePopupWidget() != nullptr; }, [&] { bMenu = true; delete m_pPage.data(); });
    Panel()->OnTreeClicked(HostIndex(HOST), 2);
    QVERIFY(bMenu);
    CheckGone();
}

// QtTest runs the test of the same name once for each row, with init() and cleanup() around each
// run.
void TestLifecycle::destroyedWithTileMenuOpen_data()
{
    QTest::addColumn<QString>("tileClass");
    QTest::newRow("zone tile") << "AlarmHostUI::DfcAreaWidget";
    QTest::newRow("subsystem tile") << "AlarmHostUI::SubSystemWidget";
}

void TestLifecycle::destroyedWithTileMenuOpen()
{
    QFETCH(QString, tileClass);
    MakePage();
    OpenHost(HOST);
    QWidget* pTile = nullptr;
    for (QWidget* pWidget : Panel()->findChildren<QWidget*>()) {
        // The class name is compared in full with its namespace, so a derived class does not
        // match. A hidden tile is passed over, as a user could not click it.
        if (tileClass == QLatin1String(pWidget->metaObject()->className()) && pWidget->isVisible()) {
            pTile = pWidget;
            break;
        }
    }
    QVERIFY(pTile);
    bool bMenu = false;
    WhenReady([] { return QApplication::activePopupWidget() != nullptr; }, [&] { bMenu = true; delete m_pPage.data(); });
    // Blocks while the tile's menu is open; by the time it returns, the page and this tile with it
    // are gone, so pTile must not be used after it.
    QTest::mouseClick(pTile, Qt::RightButton);
    QVERIFY(bMenu);
    CheckGone();
}

void TestLifecycle::destroyedWithEventsQueued()
{
    MakePage();
    OpenHost(HOST);
    // Thousands of events of every handled kind are queued for the panel and its tiles when
    // the page goes; none may be delivered to what is left of it.
    std::thread thread([this] {
        for (int i = 0; i < 5000; ++i) {
            Param p;
            // The kinds run from 0 to 11. As 12 is a multiple of 3 and 4, a kind keeps its target:
            // 0, 3, 6 and 9 go to the host, the others to one zone each. For i = 10 that is kind
            // 10 on zone 3 with nArg1 9, for i = 22 the same kind and zone with nArg1 1.
            p.nKind = static_cast<uint32_t>(i % 12);
            p.strCode = i % 3 ? ResourceCode::ZoneCode(HOST, 1 + i % 4) : ResourceCode::HostText(HOST);
            p.nArg1 = (i % 5 == 0) ? 9 : i % 3;
            p.nArg2 = 1 + i % 2;
            p.nArg3 = 1 + i % 2;
            p.bArg4 = i % 2;
            m_pSim->Inject(p);
        }
    });
    // Joining does not run this thread's event loop, so what was queued for the page is still
    // waiting when it is deleted. CheckGone() then runs the loop, which is where a stray delivery
    // would show.
    thread.join();
    delete m_pPage.data();
    CheckGone();
}

void TestLifecycle::releaseUiAfterPageDestroyed()
{
    // Loaded as a host program does it. Qt keeps one root object for each library, so the three
    // plug-in tests meet the same object, and each adds the resources of its own simulation.
    QPluginLoader loader(PluginPath());
    auto* pPlugin = qobject_cast<LmPluginAPI::IClientUIPluginAPI*>(loader.instance());
    QVERIFY2(pPlugin, qPrintable(loader.errorString()));
    pPlugin->AddResourceManager(m_pSim->DeviceFunctionResource());
    pPlugin->AddResourceManager(m_pSim->RimoResource());
    LmPluginAPI::IAbstractUI* pUi = pPlugin->CreateUI();
    QVERIFY(pUi);
    LmPluginAPI::IAbstractWidget* pPageObject = pUi->CreateWidget();
    QVERIFY(pPageObject);
    QPointer<QWidget> pPage = pPageObject->GetWidget();
    QVERIFY(pPage);
    pPage->show();
    QCoreApplication::processEvents();
    // Shows that the page had observers at all; without this the count of 0 at the end would prove
    // nothing.
    QVERIFY(m_pSim->ObserverCount() > 0);
    // The widget goes first, so ReleaseUI() has to cope with page objects whose widget no longer
    // exists.
    delete pPage.data();
    pPlugin->ReleaseUI();
    QVERIFY(!pPlugin->GetUI());
    // init() has made a page object of its own too, but no widget was asked of it, so the count
    // covers this test's page alone.
    QCOMPARE(m_pSim->ObserverCount(), 0);
    QCOMPARE(m_pSim->OutstandingDevices(), 0);
}

// The reverse order: the page objects are released while their widget is still on screen, and an
// event follows before the widget goes.
void TestLifecycle::releaseUiBeforePageDestroyed()
{
    QPluginLoader loader(PluginPath());
    auto* pPlugin = qobject_cast<LmPluginAPI::IClientUIPluginAPI*>(loader.instance());
    QVERIFY2(pPlugin, qPrintable(loader.errorString()));
    pPlugin->AddResourceManager(m_pSim->DeviceFunctionResource());
    pPlugin->AddResourceManager(m_pSim->RimoResource());
    LmPluginAPI::IAbstractWidget* pPageObject = pPlugin->CreateUI()->CreateWidget();
    QVERIFY(pPageObject);
    QPointer<QWidget> pPage = pPageObject->GetWidget();
    QVERIFY(pPage);
    pPage->show();
    // The page objects go; the widget is the host's and lives on, still receiving events.
    pPlugin->ReleaseUI();
    QVERIFY(!pPlugin->GetUI());
    QVERIFY(pPage);
    Param p;
    p.nKind = DeviceFuncLogical::EVT_CHANGE_STATUS;
    p.strCode = ResourceCode::HostText(HOST);
    p.nArg1 = 1;
    p.nArg2 = 1;
    // Sent from another thread and joined, as a device thread would do it; the event loop that
    // runs next gives the widget the chance to receive it without its page objects.
    std::thread([&] { m_pSim->Inject(p); }).join();
    QCoreApplication::processEvents();
    delete pPage.data();
    QCoreApplication::processEvents();
    QCOMPARE(m_pSim->ObserverCount(), 0);
    QCOMPARE(m_pSim->OutstandingDevices(), 0);
}

void TestLifecycle::secondCreateUi()
{
    QPluginLoader loader(PluginPath());
    auto* pPlugin = qobject_cast<LmPluginAPI::IClientUIPluginAPI*>(loader.instance());
    QVERIFY2(pPlugin, qPrintable(loader.errorString()));
    pPlugin->AddResourceManager(m_pSim->DeviceFunctionResource());
    pPlugin->AddResourceManager(m_pSim->RimoResource());
    LmPluginAPI::IAbstractUI* pFirst = pPlugin->CreateUI();
    QPointer<QWidget> pFirstPage = pFirst->CreateWidget()->GetWidget();
    QVERIFY(pFirstPage);
    // A second CreateUI without a ReleaseUI in between: a new factory that makes its own page.
    LmPluginAPI::IAbstractUI* pSecond = pPlugin->CreateUI();
    QVERIFY(pSecond);
    // GetUI() follows the latest factory, not the first one.
    QCOMPARE(pPlugin->GetUI(), pSecond);
    LmPluginAPI::IAbstractWidget* pSecondObject = pSecond->CreateWidget();
    QVERIFY(pSecondObject);
    QPointer<QWidget> pSecondPage = pSecondObject->GetWidget();
    QVERIFY(pSecondPage);
    // The first page must not be handed out again. Both are then deleted before one ReleaseUI(),
    // which has to clear up after both factories.
    QVERIFY(pSecondPage != pFirstPage);
    delete pFirstPage.data();
    delete pSecondPage.data();
    pPlugin->ReleaseUI();
    QVERIFY(!pPlugin->GetUI());
    QCOMPARE(m_pSim->ObserverCount(), 0);
    // And after the release, one more round on the same plug-in object.
    LmPluginAPI::IAbstractUI* pThird = pPlugin->CreateUI();
    QVERIFY(pThird);
    LmPluginAPI::IAbstractWidget* pThirdObject = pThird->CreateWidget();
    QVERIFY(pThirdObject);
    QPointer<QWidget> pThirdPage = pThirdObject->GetWidget();
    QVERIFY(pThirdPage);
    delete pThirdPage.data();
    pPlugin->ReleaseUI();
    // The plug-in has to be usable again after a release, and the last round must leave no
    // observer either.
    QCOMPARE(m_pSim->ObserverCount(), 0);
}

QTEST_MAIN(TestLifecycle)
#include "tst_lifecycle.moc"
