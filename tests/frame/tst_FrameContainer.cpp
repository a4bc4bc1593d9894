/*
 * Tests the page container and its helpers: the service lookup by name, the widget factory that
 * uses it, the control that holds the panel, the settings reader and the recovery record.
 * CAlarmHostWidget builds a QAlarmHostCtrl from the services it finds; the control takes its style
 * sheet and settings while it is constructed and hands its managers on to the panel in Init(). The
 * current skin and the configuration folder are process-wide, so they must be in place before a
 * control is made. ScratchSkin, ScratchConfig and cleanup() provide them and reset them.
 */
#include <chrono>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QtTest>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSplitter>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include "frame/CAlarmHostWidget.h"
#include "frame/CSystemManager.h"
#include "frame/QAlarmHostCtrl.h"
#include "icons/AlarmHostIconManager.h"
#include "frame/QRecoverSubWndBase.h"
#include "frame/ResourceLookup.h"
#include "panel/AlarmHostDfcAreaWidget.h"
#include "KelvoModel/GetConfigPath.h"
#include "LmGUI/LmRecoverRequestEvent.h"
#include "UICommonMdl/CommonFun.h"
#include "Simulation.h"

using AlarmHostUI::CAlarmHostWidget;
using AlarmHostUI::QAlarmHostCtrl;
using AlarmHostUI::QRecoverSubWndBase;
using AlarmHostUI::ResourceList;

namespace {

class NamedService : public LmPluginAPI::IAbstractResourceManager
{
public:
    // Carries a name and no further interface, so it can match a lookup by name while failing it
    // by kind.
    explicit NamedService(const std::string& strName) : m_strName(strName) {}
    std::string GetName() override { return m_strName; }

private:
    std::string m_strName;
};

// A skin folder of the test's own under the application's Skin/, removed afterwards.
class ScratchSkin
{
public:
    explicit ScratchSkin(const QString& strName)
        : m_dir(QCoreApplication::applicationDirPath() + QStringLiteral("/Skin/") + strName)
    {
        // Clears what an interrupted earlier run may have left behind. Only the folder is created,
        // not the style sheet, which the no-file case depends on.
        m_dir.removeRecursively();
        QDir().mkpath(m_dir.filePath(QStringLiteral("AlarmHostUI")));
    }
    ~ScratchSkin() { m_dir.removeRecursively(); }
    QString CssPath() const { return m_dir.filePath(QStringLiteral("AlarmHostUI/AlarmHost.css")); }

private:
    QDir m_dir;
};

// "SystemConfig.ini" in a folder of its own, made the configuration folder while it lives.
class ScratchConfig
{
public:
    // m_dir is a member and so exists before this body runs; the folder is there, but no settings
    // file until Write() is called.
    ScratchConfig() { KelvoModel::GetConfigPath::instance()->SetConfigDir(m_dir.path().toStdString()); }
    // The body runs before m_dir removes its folder, so the configuration path is changed while
    // that folder still exists.
    ~ScratchConfig() { KelvoModel::GetConfigPath::instance()->SetConfigDir(std::string()); }
    QString Path() const { return m_dir.filePath(QStringLiteral("SystemConfig.ini")); }
    void Write(const QByteArray& content)
    {
        QFile file(m_dir.filePath(QStringLiteral("SystemConfig.ini")));
        // Truncate makes each call replace the whole file, so a key left out of the new content is
        // gone. The file is flushed and closed on return, before a control reads it.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

private:
    QTemporaryDir m_dir;
};

// A non-null address that is only compared and must not be dereferenced. It tells a result left
// untouched from one set to null.
QRecoverSubWndBase* const SENTINEL = reinterpret_cast<QRecoverSubWndBase*>(quintptr(0x1234));

} // namespace

class tst_FrameContainer : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void findResource();
    void getWidgetKeepsOnePage();
    void getWidgetLooksServicesUpEachTime();
    void form();
    void initNeedsAllThree_data();
    void initNeedsAllThree();
    void styleSheetFromSkin();
    void styleSheetMissingOrUnreadable_data();
    void styleSheetMissingOrUnreadable();
    void dataFolderFromSettings();
    void initialPage_data();
    void initialPage();
    void pageSettings_data();
    void pageSettings();
    void treeWidthKept();
    void recoveryRequest_data();
    void recoveryRequest();
    void recoveryRequestOfAnotherKind();
    void recoveryRecordVisibility();
    void recordRoundTrip();
};

void tst_FrameContainer::cleanup()
{
    // Runs after a failed test or row as well, so a skin name set there does not reach the next
    // one.
    UICommonMdl::CommonFun::SetCurrentSkin(QStringLiteral("theme1"));
}

void tst_FrameContainer::findResource()
{
    AlarmSim::Simulation sim(AlarmSim::DefaultScenario());
    NamedService fakeRimo("RimoPluginManager");
    NamedService other("DeviceFunctionX");

    // The null entry and the service of another name come first, so both have to be passed over.
    ResourceList list{nullptr, &other, sim.DeviceFunctionResource(), sim.RimoResource()};
    QCOMPARE(AlarmHostUI::FindResource<DeviceFuncLogical::IDeviceFunctionManager>(&list, "DeviceFunction"),
             sim.DeviceFunction());
    QCOMPARE(AlarmHostUI::FindResource<LmPluginAPI::IRimoManager>(&list, "RimoPluginManager"), sim.Rimo());
    QVERIFY(!AlarmHostUI::FindResource<LmPluginAPI::IRimoManager>(&list, "rimopluginmanager"));
    QVERIFY(!AlarmHostUI::FindResource<LmPluginAPI::IRimoManager>(&list, "DeviceFunction"));   // another kind
    QVERIFY(!AlarmHostUI::FindResource<LmPluginAPI::IRimoManager>(nullptr, "RimoPluginManager"));

    // The first service of the name decides, even when it is of another kind.
    ResourceList shadowed{&fakeRimo, sim.RimoResource()};
    // The real manager stands second in the list, yet the search ends at the name match before it.
    QVERIFY(!AlarmHostUI::FindResource<LmPluginAPI::IRimoManager>(&shadowed, "RimoPluginManager"));
}

void tst_FrameContainer::getWidgetKeepsOnePage()
{
    ResourceList list;
    CAlarmHostWidget page(&list);
    QPointer<QWidget> pFirst = page.GetWidget();
    QVERIFY(pFirst);
    QVERIFY(qobject_cast<QAlarmHostCtrl*>(pFirst));
    // Without a parent the page belongs to the caller, which is why this test deletes it.
    QVERIFY(!pFirst->parent());
    QCOMPARE(page.GetWidget(), pFirst.data());
    delete pFirst;
    // The factory has to notice that its page was deleted elsewhere and build a new one instead of
    // returning the old address.
    QPointer<QWidget> pSecond = page.GetWidget();
    QVERIFY(pSecond);
    QCOMPARE(page.GetWidget(), pSecond.data());
    delete pSecond;
}

void tst_FrameContainer::getWidgetLooksServicesUpEachTime()
{
    AlarmSim::Simulation sim(AlarmSim::DefaultScenario());
    ResourceList list{sim.DeviceFunctionResource()};
    CAlarmHostWidget page(&list);

    // Without "RimoPluginManager" the page stays empty.
    QWidget* pEmpty = page.GetWidget();
    // One of the services Init() needs is absent, so no host is watched and no observer
    // registered.
    QCOMPARE(sim.Log().Count(QStringLiteral("WatchAlarmHost")), 0);
    QCOMPARE(sim.ObserverCount(), 0);
    // Deleting the page makes the next GetWidget() build another; a living page would simply be
    // returned again.
    delete pEmpty;

    // The page object was given the address of the list, so the added service is visible to it.
    list.push_back(sim.RimoResource());
    QWidget* pFull = page.GetWidget();
    QVERIFY(sim.Log().Count(QStringLiteral("WatchAlarmHost")) > 0);
    QVERIFY(sim.ObserverCount() > 0);
    delete pFull;
    // The page must take its observers off again when it dies, or the simulation would be left
    // with observers that no longer exist.
    QCOMPARE(sim.ObserverCount(), 0);
}

void tst_FrameContainer::form()
{
    QAlarmHostCtrl ctrl;
    QCOMPARE(ctrl.objectName(), QStringLiteral("QAlarmHostCtrl"));
    QCOMPARE(ctrl.size(), QSize(661, 684));
    QCOMPARE(ctrl.windowTitle(), QStringLiteral("QAlarmHostCtrl"));
    auto* pLayout = ctrl.findChild<QVBoxLayout*>(QStringLiteral("verticalLayout"));
    QVERIFY(pLayout);
    QCOMPARE(ctrl.layout(), pLayout);
    QCOMPARE(pLayout->spacing(), 0);
    QCOMPARE(pLayout->contentsMargins(), QMargins(0, 0, 0, 0));
    auto* pPanel = ctrl.findChild<AlarmHostUI::AlarmHostDfcAreaWidget*>(QStringLiteral("QAlarmHostMainWidget"));
    QVERIFY(pPanel);
    QCOMPARE(pPanel->parentWidget(), &ctrl);
    QCOMPARE(pLayout->indexOf(pPanel), 0);

    QWidget parent;
    auto* pInner = new QAlarmHostCtrl(&parent);
    QCOMPARE(pInner->parentWidget(), &parent);
    QVERIFY(!pInner->isWindow());
}

void tst_FrameContainer::initNeedsAllThree_data()
{
    QTest::addColumn<bool>("devices");
    QTest::addColumn<bool>("auxiliary");
    QTest::addColumn<bool>("function");
    QTest::addColumn<int>("result");
    QTest::newRow("all three") << true << true << true << 0;
    QTest::newRow("no registry") << false << true << true << -1;
    QTest::newRow("no auxiliary") << true << false << true << -1;
    QTest::newRow("no device function") << true << true << false << -1;
    QTest::newRow("none") << false << false << false << -1;
}

void tst_FrameContainer::initNeedsAllThree()
{
    QFETCH(bool, devices);
    QFETCH(bool, auxiliary);
    QFETCH(bool, function);
    QFETCH(int, result);
    AlarmSim::Simulation sim(AlarmSim::DefaultScenario());
    {
        QAlarmHostCtrl ctrl;
        // Init() answers 0 for a full set and -1 if one or more of the arguments are null.
        QCOMPARE(ctrl.Init(devices ? sim.DeviceManager() : nullptr,
                           auxiliary ? sim.Rimo()->GetAuxiliaryManager() : nullptr,
                           function ? sim.DeviceFunction() : nullptr), result);
        // Only a full set reaches the panel, which then watches the hosts.
        QCOMPARE(sim.Log().Count(QStringLiteral("WatchAlarmHost")) > 0, result == 0);
    }
    // Counted outside the block so that the control's destructor has run.
    QCOMPARE(sim.ObserverCount(), 0);
}

void tst_FrameContainer::styleSheetFromSkin()
{
    ScratchSkin skin(QStringLiteral("frame-test-skin"));
    // The escaped letter takes two bytes in UTF-8, so reading the file in an 8-bit encoding would
    // give another text.
    const QByteArray css = QStringLiteral("QWidget#QAlarmHostCtrl { background: #2a2e33; } /* \u00e9 */").toUtf8();
    {
        QFile file(skin.CssPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(css);
    }
    UICommonMdl::CommonFun::SetCurrentSkin(QStringLiteral("frame-test-skin"));
    QAlarmHostCtrl ctrl;
    QCOMPARE(ctrl.styleSheet(), QString::fromUtf8(css));

    // The shipped skin is read from the application's folder too.
    UICommonMdl::CommonFun::SetCurrentSkin(QStringLiteral("theme1"));
    QFile shipped(QCoreApplication::applicationDirPath() + QStringLiteral("/Skin/theme1/AlarmHostUI/AlarmHost.css"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    QAlarmHostCtrl themed;
    QCOMPARE(themed.styleSheet(), QString::fromUtf8(shipped.readAll()));
}

void tst_FrameContainer::dataFolderFromSettings()
{
    // A host installed apart from the page's files names their folder in its settings: the
    // style sheet, its pictures and the icons come from there, not from the application's folder.
    QTemporaryDir data;
    QVERIFY(QDir().mkpath(data.filePath(QStringLiteral("Skin/theme1/AlarmHostUI"))));
    {
        QFile file(data.filePath(QStringLiteral("Skin/theme1/AlarmHostUI/AlarmHost.css")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The picture path is written relative to the running program. With data folder D,
        // url(./Skin/theme1/...) has to come out as url(D/Skin/theme1/...).
        file.write("QPushButton#pBtnHideDefence { image: url(./Skin/theme1/DevCfg/DownButton.png); }");
    }
    ScratchConfig config;
    config.Write(QStringLiteral("[AlarmHostUI]\nDataDir=%1\n").arg(data.path()).toUtf8());
    UICommonMdl::CommonFun::SetCurrentSkin(QStringLiteral("theme1"));
    {
        QAlarmHostCtrl ctrl;
        QCOMPARE(ctrl.styleSheet(), QStringLiteral("QPushButton#pBtnHideDefence { image: url(%1/Skin/theme1/DevCfg/DownButton.png); }")
                                        .arg(data.path()));
        QCOMPARE(AlarmHostUI::AlarmHostIconManager::IconPath(AlarmHostUI::ICON_ZONE_NORMAL),
                 data.path() + QStringLiteral("/Skin/theme1/AlarmHostUI/fangquzhengchang.png"));
    }

    // Without the setting, the application's folder, named as before.
    config.Write("[AlarmHostUI]\nConfirmSiteCommands=true\n");
    // Write() replaced the file, so DataDir is gone and a new control has to fall back.
    QAlarmHostCtrl plain;
    QVERIFY(plain.styleSheet().contains(QLatin1String("url(./Skin/theme1/")));
    QVERIFY(AlarmHostUI::AlarmHostIconManager::IconPath(AlarmHostUI::ICON_ZONE_NORMAL).startsWith(QLatin1String("./Skin/theme1/")));
}

void tst_FrameContainer::styleSheetMissingOrUnreadable_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("no such skin") << "missing-skin";
    QTest::newRow("no style sheet file") << "no-file";
    QTest::newRow("style sheet is a folder") << "folder";
}

void tst_FrameContainer::styleSheetMissingOrUnreadable()
{
    QFETCH(QString, kind);
    ScratchSkin skin(QStringLiteral("frame-test-skin"));
    // A directory at the style sheet's path exists but cannot be read as a file.
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(skin.CssPath()));
    UICommonMdl::CommonFun::SetCurrentSkin(kind == QLatin1String("missing-skin") ? QStringLiteral("frame-no-such-skin")
                                                                                : QStringLiteral("frame-test-skin"));
    QAlarmHostCtrl ctrl;
    // A missing style sheet does not stop the control from being built; it just has none.
    QVERIFY(ctrl.styleSheet().isEmpty());
}

void tst_FrameContainer::initialPage_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("page");
    // A null array means that no file is written, so the page falls back to 0.
    QTest::newRow("no file") << QByteArray() << 0;
    QTest::newRow("four") << QByteArray("[NormalConfig]\nInitialPage=4\n") << 4;
    QTest::newRow("other key") << QByteArray("[NormalConfig]\nStartPage=4\n") << 0;
    QTest::newRow("other group") << QByteArray("[Other]\nInitialPage=4\n") << 0;
    QTest::newRow("not a number") << QByteArray("[NormalConfig]\nInitialPage=four\n") << 0;
    // The length is given because the text holds a zero byte, at which a C string would end: 29
    // characters of settings plus 4 bytes make 33. Those bytes void the whole file, since the
    // setting before them is valid and 0 is still expected.
    QTest::newRow("binary bytes after the setting")
        << QByteArray("[NormalConfig]\nInitialPage=4\n\x00\x01\x9c\xff", 33) << 0;
    QTest::newRow("a FIFO") << QByteArray("@fifo") << 0;
}

void tst_FrameContainer::initialPage()
{
    QFETCH(QByteArray, content);
    QFETCH(int, page);
    ScratchConfig config;
    if (content == "@fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(config.Path()).constData(), 0600), 0);
        // Should the FIFO be opened, a writer comes along and gives it a setting, so that the
        // reading ends and shows.
        std::thread feeder([strPath = config.Path()]() {
            // Up to 50 tries 10 ms apart, about half a second, so the thread ends even if nobody
            // opens the FIFO.
            for (int i = 0; i < 50; ++i) {
                // With O_NONBLOCK, opening a FIFO for writing fails at once while it has no reader
                // instead of waiting for one.
                const int nFd = ::open(QFile::encodeName(strPath).constData(), O_WRONLY | O_NONBLOCK);
                if (nFd >= 0) {
                    const char text[] = "[NormalConfig]\nInitialPage=4\n";
                    const ssize_t nWritten = ::write(nFd, text, sizeof(text) - 1);
                    Q_UNUSED(nWritten);
                    ::close(nFd);
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        // Expected to pass over the FIFO and report 0. Had it been read, the fed setting would
        // turn up as 4.
        AlarmHostUI::CSystemManager manager;
        // Joined before the comparison, because QCOMPARE returns on failure and destroying a
        // thread that was not joined ends the program.
        feeder.join();
        QCOMPARE(manager.GetInitialPage(), page);
        return;
    }
    // isNull() rather than isEmpty(): only the row without a file skips the writing.
    if (!content.isNull())
        config.Write(content);
    AlarmHostUI::CSystemManager manager;
    QCOMPARE(manager.GetInitialPage(), page);
}

void tst_FrameContainer::pageSettings_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("treeWidth");
    QTest::addColumn<int>("zonePaneHeight");
    // Where the file says nothing, confirmation is on and both sizes are 0.
    QTest::newRow("no file") << QByteArray() << true << 0 << 0;
    QTest::newRow("off") << QByteArray("[AlarmHostUI]\nConfirmSiteCommands=false\nTreeWidth=320\n") << false << 320 << 0;
    QTest::newRow("zero") << QByteArray("[AlarmHostUI]\nConfirmSiteCommands=0\n") << false << 0 << 0;
    QTest::newRow("on") << QByteArray("[AlarmHostUI]\nConfirmSiteCommands=true\n") << true << 0 << 0;
    // Of these values only false and 0 switch the confirmation off; one that cannot be read keeps
    // it on.
    QTest::newRow("unclear stays on") << QByteArray("[AlarmHostUI]\nConfirmSiteCommands=maybe\n") << true << 0 << 0;
    QTest::newRow("other group") << QByteArray("[NormalConfig]\nConfirmSiteCommands=false\n") << true << 0 << 0;
    QTest::newRow("bad width") << QByteArray("[AlarmHostUI]\nTreeWidth=-5\n") << true << 0 << 0;
    QTest::newRow("zone pane") << QByteArray("[AlarmHostUI]\nZonePaneHeight=420\nTreeWidth=250\n") << true << 250 << 420;
}

void tst_FrameContainer::pageSettings()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, confirm);
    QFETCH(int, treeWidth);
    QFETCH(int, zonePaneHeight);
    ScratchConfig config;
    if (!content.isNull())
        config.Write(content);
    AlarmHostUI::CSystemManager manager;
    QCOMPARE(manager.GetConfirmSiteCommands(), confirm);
    QCOMPARE(manager.GetTreeWidth(), treeWidth);
    QCOMPARE(manager.GetZonePaneHeight(), zonePaneHeight);
    // The page takes both.
    AlarmHostUI::QAlarmHostCtrl ctrl;
    auto* pPanel = ctrl.findChild<AlarmHostUI::AlarmHostDfcAreaWidget*>(QStringLiteral("QAlarmHostMainWidget"));
    QVERIFY(pPanel);
    QCOMPARE(pPanel->ConfirmsSiteCommands(), confirm);
    // A new height is written back beside the others and read by the next run.
    manager.OnZonePaneHeightChanged(333);
    // A fresh manager each time, so the values come from the file and not from memory.
    QCOMPARE(AlarmHostUI::CSystemManager().GetZonePaneHeight(), 333);
    QCOMPARE(AlarmHostUI::CSystemManager().GetTreeWidth(), treeWidth);
}

void tst_FrameContainer::treeWidthKept()
{
    ScratchConfig config;
    {
        AlarmHostUI::QAlarmHostCtrl ctrl;
        ctrl.resize(1200, 700);
        ctrl.show();
        auto* pPanel = ctrl.findChild<AlarmHostUI::AlarmHostDfcAreaWidget*>(QStringLiteral("QAlarmHostMainWidget"));
        QVERIFY(pPanel);
        // No settings file exists yet, so the width read is 0 and the panel uses its own starting
        // width of 200.
        QCOMPARE(pPanel->TreeWidth(), 200);
        auto* pSplitter = pPanel->findChild<QSplitter*>(QStringLiteral("splitterTree"));
        QVERIFY(pSplitter);
        // The operator drags the handle to the right.
        QWidget* pHandle = pSplitter->handle(1);
        // handle(1) is the bar between the first and second pane. Going from x 2 to x 122 drags it
        // 120 pixels, from 200 to about 320; the check below only asks for more than 250.
        QTest::mousePress(pHandle, Qt::LeftButton, Qt::NoModifier, QPoint(2, 100));
        // Built by hand because QSplitterHandle ignores a move whose buttons() lacks the left
        // button.
        QMouseEvent move(QEvent::MouseMove, QPoint(122, 100), pHandle->mapToGlobal(QPoint(122, 100)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pHandle, &move);
        QTest::mouseRelease(pHandle, Qt::LeftButton, Qt::NoModifier, QPoint(122, 100));
        // Tried repeatedly while events are processed, so the width may be saved some time after
        // the drag.
        QTRY_COMPARE(AlarmHostUI::CSystemManager().GetTreeWidth(), pPanel->TreeWidth());
        QVERIFY2(pPanel->TreeWidth() > 250, qPrintable(QString::number(pPanel->TreeWidth())));
    }
    // Read once the first page is gone, so the width of the second page can only come from the
    // file.
    const int nKept = AlarmHostUI::CSystemManager().GetTreeWidth();
    AlarmHostUI::QAlarmHostCtrl ctrl;
    ctrl.resize(1200, 700);
    ctrl.show();
    auto* pPanel = ctrl.findChild<AlarmHostUI::AlarmHostDfcAreaWidget*>(QStringLiteral("QAlarmHostMainWidget"));
    QCOMPARE(pPanel->TreeWidth(), nKept);
}

void tst_FrameContainer::recoveryRequest_data()
{
    QTest::addColumn<int>("initialPage");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("withResult");
    QTest::addColumn<bool>("answered");
    // The single answered row; each later row changes one thing from it.
    QTest::newRow("page 4, code 106") << 4 << 106 << true << true;
    QTest::newRow("page 3") << 3 << 106 << true << false;
    QTest::newRow("page 0") << 0 << 106 << true << false;
    QTest::newRow("code 105") << 4 << 105 << true << false;
    QTest::newRow("no result pointer") << 4 << 106 << false << false;
}

void tst_FrameContainer::recoveryRequest()
{
    QFETCH(int, initialPage);
    QFETCH(int, code);
    QFETCH(bool, withResult);
    QFETCH(bool, answered);
    ScratchConfig config;
    config.Write(QStringLiteral("[NormalConfig]\nInitialPage=%1\n").arg(initialPage).toLatin1());
    QAlarmHostCtrl ctrl;

    QRecoverSubWndBase* pResult = SENTINEL;
    LmGUI::LmRecoverRequestEvent request(code, 4711, withResult ? &pResult : nullptr);
    // QEvent::User is 1000, so this is User + 1, the type the plain events in the next test use.
    QCOMPARE(int(request.type()), 1001);
    // Delivered synchronously: pResult is filled in, or left alone, by the time the call returns.
    QCoreApplication::sendEvent(&ctrl, &request);
    if (!answered) {
        // Not even null may be written when the request is not answered. In the last row the event
        // has no pointer at all, so there the test is that the call gets through.
        QCOMPARE(pResult, SENTINEL);
        return;
    }
    QVERIFY(pResult != SENTINEL && pResult);
    QCOMPARE(pResult->m_nType, 5);
    QCOMPARE(pResult->m_nId, 4711);
    QCOMPARE(pResult->m_strClassName, QByteArray("QRecoverSubWndBase"));
    QCOMPARE(pResult->m_bVisible, false);   // never shown
    // The record has no other owner here; whoever sent the request deletes it.
    delete pResult;
}

void tst_FrameContainer::recoveryRequestOfAnotherKind()
{
    ScratchConfig config;
    config.Write("[NormalConfig]\nInitialPage=4\n");
    QAlarmHostCtrl ctrl;
    // An event of the request's type that is not the host's request carries no fields to read.
    QEvent plain(static_cast<QEvent::Type>(QEvent::User + 1));
    // The type number alone must not lead to a cast: a bare QEvent is smaller than the request,
    // and its fields would be read past the end.
    QCoreApplication::sendEvent(&ctrl, &plain);
    // A posted event must come from the heap, since Qt deletes it after delivery.
    QCoreApplication::postEvent(&ctrl, new QEvent(static_cast<QEvent::Type>(QEvent::User + 1)));
    QCoreApplication::sendPostedEvents(&ctrl);
    // The page still answers the real request afterwards.
    QRecoverSubWndBase* pResult = nullptr;
    LmGUI::LmRecoverRequestEvent request(106, 1, &pResult);
    QCoreApplication::sendEvent(&ctrl, &request);
    QVERIFY(pResult);
    QCOMPARE(pResult->m_nId, 1);
    delete pResult;
}

void tst_FrameContainer::recoveryRecordVisibility()
{
    ScratchConfig config;
    config.Write("[NormalConfig]\nInitialPage=4\n");
    QWidget window;
    auto* pCtrl = new QAlarmHostCtrl(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QRecoverSubWndBase* pResult = nullptr;
    LmGUI::LmRecoverRequestEvent request(106, 9, &pResult);
    QCoreApplication::sendEvent(pCtrl, &request);
    QVERIFY(pResult);
    // Visible here because the control's window is shown; recoveryRequest() gets false from a
    // control that was not.
    QCOMPARE(pResult->m_bVisible, true);
    QCOMPARE(pResult->m_nId, 9);
    delete pResult;
}

void tst_FrameContainer::recordRoundTrip()
{
    QRecoverSubWndBase record;
    record.m_nType = 5;
    record.m_nId = -77;
    record.m_strClassName = "QRecoverSubWndBase";
    record.m_bVisible = true;

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // 31 bytes in all: 4 for the id, 4 for the length and 18 for the text of the class name, 4
        // for the type and 1 for the flag.
        record.WriteTo(out);
    }
    // The order on the stream: id, class name, type, visible.
    {
        QDataStream in(bytes);
        int nId = 0;
        QByteArray name;
        int nType = 0;
        bool bVisible = false;
        in >> nId >> name >> nType >> bVisible;
        QCOMPARE(nId, -77);
        QCOMPARE(name, QByteArray("QRecoverSubWndBase"));
        QCOMPARE(nType, 5);
        QCOMPARE(bVisible, true);
        // Nothing may follow the flag, so a field added at the end of WriteTo() shows here.
        QVERIFY(in.atEnd());
    }
    QRecoverSubWndBase back;
    // Wiped first so that matching values can only have come from the stream.
    back.m_nType = 0;
    back.m_strClassName.clear();
    QDataStream in(bytes);
    back.ReadFrom(in);
    QCOMPARE(back.m_nId, record.m_nId);
    QCOMPARE(back.m_strClassName, record.m_strClassName);
    QCOMPARE(back.m_nType, record.m_nType);
    QCOMPARE(back.m_bVisible, record.m_bVisible);
}

QTEST_MAIN(tst_FrameContainer)
#include "tst_FrameContainer.moc"
