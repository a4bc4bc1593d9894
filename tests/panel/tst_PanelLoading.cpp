// The panel's form, Init, the tree clicks and the loading of a host with its wait.
#include <QComboBox>
#include <QElapsedTimer>
#include <QSplitter>
#include <QtTest>
#include "LmGUI/LmWaitDialog.h"
#include "PanelFixture.h"
#include "icons/AlarmHostIconManager.h"
#include "link/AlarmHostCodes.h"

using namespace PanelTest;
using namespace AlarmHostUI;

// Qt Test runs each private slot as a test of its own, and a slot ending in _data supplies the
// rows its partner fetches with QFETCH. The form tests look at a bare panel, while the others
// build a fresh Fixture, which brings a simulated set of devices and an opened panel, so no test
// needs another to run first. Tests drive the panel through tree clicks, buttons and the filter
// box, then compare its widgets, its held data and the simulator's call log. The wait-dialog
// watcher is a process-wide singleton, so its wait count is compared with a value taken at the
// start of the test.
class TestPanelLoading : public QObject
{
    Q_OBJECT

private slots:
    void formWidgets_data();
    void formWidgets();
    void buttonIdsAndIcons_data();
    void buttonIdsAndIcons();
    void hiddenAtConstruction();
    void foldingKeepsListHeight();
    void smallPanelKeepsBothPanes();
    void initShowsHostsAndWatchesThem();
    void clickOfflineDevice_data();
    void clickOfflineDevice();
    void clickOfflineDeviceSaysOffline();
    void clickGroupNodeDisables();
    void clickSubSystemNodeBeforeAnyHost();
    void clickHostNodeLoadsIt();
    void clickSubSystemNodeShowsArea();
    void subSystemNodeOfEarlierHost();
    void modelClass_data();
    void modelClass();
    void filterShowsActivatedOnly();
    void freeZones_data();
    void freeZones();
    void freeZonesOfWideNumbers();
    void readySubSystemsNeedNoWait();
    void lateHostWaitEndsAtTimeOut();
    void waitLimit_data();
    void waitLimit();
    void subSystemNodesMadeOnce();
    void deviceInfoFailureKeepsCurrentHost();
    void destroyedDuringWait();
};

void TestPanelLoading::formWidgets_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cls");
    // Class names are written as the meta-object reports them, namespace included. The plain C
    // strings can fill the QString columns because QTest converts them while streaming.
    const QList<QPair<const char*, const char*>> rows = {
        {"wgtLeftBar", "QWidget"}, {"btnTree", "QPushButton"}, {"GroupTreeWidget", "QWidget"},
        {"wgtDefenceBtns", "QWidget"}, {"labelDFC", "QLabel"}, {"btnDFCNow", "LmGUI::LmPushButton"},
        {"btnDFCForce", "LmGUI::LmPushButton"}, {"btnDFCDel", "LmGUI::LmPushButton"},
        {"btnAlarmDel", "LmGUI::LmPushButton"}, {"btnNormal", "LmGUI::LmPushButton"},
        {"btnBranch", "LmGUI::LmPushButton"}, {"btnIsolation", "LmGUI::LmPushButton"},
        {"pBtnHideDefence", "QPushButton"}, {"WgtDfcArea", "AlarmHostUI::DfcAreaListWidget"},
        {"SpaceWidget", "QWidget"}, {"wgtSystemBtns", "QWidget"}, {"label_2", "QLabel"}, {"label", "QLabel"},
        {"cmbSystem", "LmGUI::LmComboBox"}, {"btnSystemUnActivate", "LmGUI::LmPushButton"},
        {"btnSystemActivate", "LmGUI::LmPushButton"}, {"btnSystemNow", "LmGUI::LmPushButton"},
        {"btnSystemForce", "LmGUI::LmPushButton"}, {"btnSystemDel", "LmGUI::LmPushButton"},
        {"pBntHideSystemList", "QPushButton"}, {"WgtSystemArea", "AlarmHostUI::SystemAreaListWidget"},
        {"WgtSystemList", "AlarmHostUI::SubSystemList"}};
    for (const auto& row : rows)
        QTest::newRow(row.first) << row.first << row.second;
}

void TestPanelLoading::formWidgets()
{
    QFETCH(QString, name);
    QFETCH(QString, cls);
    AlarmHostDfcAreaWidget panel;
    QWidget* pWidget = panel.findChild<QWidget*>(name);
    QVERIFY(pWidget);
    // findChild<QWidget*> accepts any widget of that name, so the exact class is compared too: a
    // plain QPushButton in place of an LmGUI::LmPushButton is found, yet fails here.
    QCOMPARE(QString::fromLatin1(pWidget->metaObject()->className()), cls);
    QCOMPARE(panel.windowTitle(), QString("AlarmHostDfcAreaWidget"));
    QCOMPARE(panel.findChild<QComboBox*>("cmbSystem")->count(), 3);
    QCOMPARE(panel.findChild<QComboBox*>("cmbSystem")->itemText(2), QString("Activate"));
}

// The ids run on across the two groups, 0 to 6 in buttonGroupDefence and 7 to 11 in
// buttonGroupSystem, so an id alone tells which button was pressed. A new button must not reuse a
// number of the other group.
void TestPanelLoading::buttonIdsAndIcons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("icon");
    QTest::newRow("btnDFCNow") << "btnDFCNow" << "buttonGroupDefence" << 0 << int(ICON_BTN_ZONE_ARM);
    QTest::newRow("btnDFCForce") << "btnDFCForce" << "buttonGroupDefence" << 1 << int(ICON_BTN_ZONE_FORCE_ARM);
    QTest::newRow("btnDFCDel") << "btnDFCDel" << "buttonGroupDefence" << 2 << int(ICON_BTN_ZONE_DISARM);
    QTest::newRow("btnAlarmDel") << "btnAlarmDel" << "buttonGroupDefence" << 3 << int(ICON_BTN_CANCEL_ALARM);
    QTest::newRow("btnNormal") << "btnNormal" << "buttonGroupDefence" << 4 << int(ICON_BTN_NORMAL);
    QTest::newRow("btnBranch") << "btnBranch" << "buttonGroupDefence" << 5 << int(ICON_BTN_BYPASS);
    QTest::newRow("btnIsolation") << "btnIsolation" << "buttonGroupDefence" << 6 << int(ICON_BTN_ISOLATE);
    QTest::newRow("btnSystemNow") << "btnSystemNow" << "buttonGroupSystem" << 7 << int(ICON_BTN_SUBSYSTEM_ARM);
    QTest::newRow("btnSystemForce") << "btnSystemForce" << "buttonGroupSystem" << 8 << int(ICON_BTN_SUBSYSTEM_FORCE_ARM);
    QTest::newRow("btnSystemDel") << "btnSystemDel" << "buttonGroupSystem" << 9 << int(ICON_BTN_SUBSYSTEM_DISARM);
    QTest::newRow("btnSystemActivate") << "btnSystemActivate" << "buttonGroupSystem" << 10 << int(ICON_BTN_ACTIVATE);
    QTest::newRow("btnSystemUnActivate") << "btnSystemUnActivate" << "buttonGroupSystem" << 11 << int(ICON_BTN_UNACTIVATE);
}

void TestPanelLoading::buttonIdsAndIcons()
{
    QFETCH(QString, button);
    QFETCH(QString, group);
    QFETCH(int, id);
    QFETCH(int, icon);
    AlarmHostDfcAreaWidget panel;
    auto* pButton = panel.findChild<QAbstractButton*>(button);
    auto* pGroup = panel.findChild<QButtonGroup*>(group);
    QVERIFY(pButton && pGroup);
    QCOMPARE(pGroup->parent(), &panel);
    // QButtonGroup::id() returns -1 for a button outside the group, so this proves membership as
    // well as the number.
    QCOMPARE(pGroup->id(pButton), id);

    // The skin's button pictures are larger than 18 x 18: the icon is their top-left corner.
    const QPixmap picture = AlarmHostIconManager::GetPixmap(icon);
    // Guards the comparison below: with a picture of exactly 18 x 18, cropping and scaling would
    // give the same image and the test could not tell them apart.
    QVERIFY(picture.width() > 18 && picture.height() > 18);
    QCOMPARE(pButton->icon().availableSizes(), QList<QSize>() << QSize(18, 18));
    QVERIFY(SameImage(pButton->icon().pixmap(18, 18), picture.copy(0, 0, 18, 18)));
}

void TestPanelLoading::hiddenAtConstruction()
{
    AlarmHostDfcAreaWidget panel;
    // The panel is never shown here, so isVisible() would be false for every child. isHidden()
    // reports only what was hidden explicitly, which is the state under test.
    for (const char* pName : {"btnDFCForce", "btnSystemForce", "WgtSystemArea", "label", "cmbSystem",
                              "btnSystemActivate", "btnSystemUnActivate"}) {
        QVERIFY2(panel.findChild<QWidget*>(pName)->isHidden(), pName);
    }
    for (const char* pName : {"WgtDfcArea", "WgtSystemList", "wgtSystemBtns", "btnDFCNow", "pBtnHideDefence"})
        QVERIFY2(!panel.findChild<QWidget*>(pName)->isHidden(), pName);
    QVERIFY(panel.findChild<QAbstractButton*>("pBtnHideDefence")->text().isEmpty());
    QCOMPARE(panel.findChild<QWidget*>("SpaceWidget")->styleSheet(), QString("background-color:#2a2e33"));
    // The fold button starts without a style sheet; foldingKeepsListHeight expects an arrow
    // picture after each click.
    QVERIFY(panel.findChild<QWidget*>("pBtnHideDefence")->styleSheet().isEmpty());
}

// Heights as the panel's layout gives them, on the shown panel.
static int LaidOutHeight(QWidget* pPanel, QWidget* pChild)
{
    // Hiding or showing a child only marks layouts as dirty. Activating the panel's layout and
    // then delivering the queued LayoutRequest events settles the nested layouts too; without both
    // steps the height read could still be the one from before the change.
    pPanel->layout()->activate();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return pChild->height();
}

void TestPanelLoading::foldingKeepsListHeight()
{
    Fixture f;
    f.Open(kHost);
    QWidget* pList = f.SubSystems();
    QWidget* pDefence = f.ZoneList();
    QAbstractButton* pFoldDefence = f.Button("pBtnHideDefence");
    QAbstractButton* pFoldList = f.Button("pBntHideSystemList");
    const int h = f.panel->height();
    // The splitter handle disappears along with a folded zones pane, so its width has to be part
    // of the sums below.
    const int nHandle = f.Get<QSplitter>("splitterZones")->handleWidth();
    const QString strFolded = "background-image:url(./Skin/theme1/DevCfg/RightButton.png);";
    const QString strOpen = "background-image:url(./Skin/theme1/DevCfg/DownButton.png);";

    // Open: the zones take two thirds of the column under the title and filter rows, the list
    // the rest below its title row.
    const int nDefenceOpen = LaidOutHeight(f.panel, pDefence);
    const int nListOpen = LaidOutHeight(f.panel, pList);
    // The filter row goes with the zones when they fold.
    const int nFilterRow = f.Get<QWidget>("wgtZoneFilter")->height();
    // The fixed 40 pixels stand for the title row above the filter row.
    const int nTop = 40 + nFilterRow;
    // The 10 pixels allow for rounding and spacing. With a panel height of 1200 and a filter row
    // of, say, 30, the zones must exceed (1200 - 70) * 2 / 3 - 10 = 743.
    QVERIFY2(nDefenceOpen > (h - nTop) * 2 / 3 - 10, qPrintable(QString::number(nDefenceOpen)));
    QVERIFY2(nListOpen >= 120 && nListOpen < nDefenceOpen, qPrintable(QString::number(nListOpen)));
    // Taken with both panes open and compared at the end in the same state, so that neither
    // folding nor resizing may leave a larger minimum behind.
    const QSize minimum = f.panel->minimumSizeHint();

    pFoldDefence->click();
    QVERIFY(pDefence->isHidden());
    QCOMPARE(pFoldDefence->styleSheet(), strFolded);
    // The list must gain everything that went away: the zones, the handle and the filter row.
    // Leaving out a term would hide a gap in the column.
    QCOMPARE(LaidOutHeight(f.panel, pList), nListOpen + nDefenceOpen + nHandle + nFilterRow);
    pFoldDefence->click();
    QVERIFY(!pDefence->isHidden());
    QCOMPARE(pFoldDefence->styleSheet(), strOpen);
    QCOMPARE(LaidOutHeight(f.panel, pList), nListOpen);
    QCOMPARE(LaidOutHeight(f.panel, pDefence), nDefenceOpen);
    QCOMPARE(f.panel->height(), h);

    // The list folded: the zones take its room.
    pFoldList->click();
    QVERIFY(pList->isHidden());
    QCOMPARE(pFoldList->styleSheet(), strFolded);
    // Only the list's own height moves over. Handle and filter row are not in this sum, unlike
    // when the zones fold, because both stay in place.
    QCOMPARE(LaidOutHeight(f.panel, pDefence), nDefenceOpen + nListOpen);
    // Both panes are folded after this click. The next one opens the list alone, which must then
    // get the whole column rather than the height it had before folding.
    pFoldDefence->click();   // list unfolded while the Defence pane is folded
    pFoldList->click();
    QVERIFY(!pList->isHidden());
    QCOMPARE(pFoldList->styleSheet(), strOpen);
    QCOMPARE(LaidOutHeight(f.panel, pList), nListOpen + nDefenceOpen + nHandle + nFilterRow);

    // Resizes: the list follows the panel, the minimum stays where it was.
    f.panel->resize(1076, 1500);
    // The 300 is the growth from the fixture's panel height of 1200 to 1500. With the zones still
    // folded, all of it goes to the list.
    QCOMPARE(LaidOutHeight(f.panel, pList), nListOpen + nDefenceOpen + nHandle + nFilterRow + 300);
    pFoldDefence->click();
    // The zones back: what the window gained is theirs.
    QVERIFY2(LaidOutHeight(f.panel, pDefence) > nDefenceOpen, qPrintable(QString::number(pDefence->height())));
    f.panel->resize(1076, 1600);
    QCOMPARE(f.panel->height(), 1600);
    QCOMPARE(f.panel->minimumSizeHint(), minimum);
    QVERIFY2(minimum.height() < 500, qPrintable(QString::number(minimum.height())));
}

void TestPanelLoading::smallPanelKeepsBothPanes()
{
    // A low panel: the zones (their filter row and tiles) give way down to their floor, the list
    // keeps room for a row.
    Fixture f;
    f.Open(kHost);
    f.panel->resize(1076, 480);
    // The floor covers filter row and tiles together, so the two heights are added before the
    // check.
    const int nDefence = LaidOutHeight(f.panel, f.ZoneList()) + f.Get<QWidget>("wgtZoneFilter")->height();
    const int nList = LaidOutHeight(f.panel, f.SubSystems());
    QVERIFY2(nDefence >= 100, qPrintable(QString::number(nDefence)));
    QVERIFY2(nList >= 120, qPrintable(QString::number(nList)));
    // A sufficient height could still run past the panel's lower edge. Mapping the list's bottom
    // into panel coordinates shows that it lies inside.
    QVERIFY(f.SubSystems()->mapTo(f.panel, f.SubSystems()->rect().bottomLeft()).y() < f.panel->height());
    // Growing again must give the zones their height back; a pane stuck at its floor would fail
    // here.
    f.panel->resize(1076, 1200);
    QVERIFY2(LaidOutHeight(f.panel, f.ZoneList()) > 300, qPrintable(QString::number(f.ZoneList()->height())));
}

void TestPanelLoading::initShowsHostsAndWatchesThem()
{
    Fixture f;
    auto* pModel = f.panel->TreeManage()->GetModel();
    QVERIFY(pModel->GetItem(KelvoModel::GroupTreeModel::NODE_GROUP, 1));
    QVERIFY(pModel->GetItem(KelvoModel::GroupTreeModel::NODE_GROUP, 2));
    for (int64_t llHost : {kHost, kHostForce, kHostNoZones, kHostFull, kHostOffline, kHostLate, kHostTwelve})
        QVERIFY(f.HostItem(llHost));
    // The camera is in the scenario but must not get a node, so the tree is filtered by kind of
    // device.
    QVERIFY(!f.HostItem(kCamera));
    QCOMPARE(f.panel->TreeCtrl()->model(), pModel);
    QCOMPARE(f.panel->TreeCtrl()->parentWidget(), f.Get<QWidget>("GroupTreeWidget"));

    // The cast comes before the address is taken: with several base classes the observer part of
    // the object can sit at another address than the widget. The log keeps pointers as hexadecimal
    // text, hence the base of 16.
    const auto* pObserver = static_cast<DeviceFuncLogical::IAlarmHostObserver*>(f.panel.data());
    const QString strObserver = QString::number(reinterpret_cast<quintptr>(pObserver), 16);
    bool bAttached = false;
    // Other objects may attach observers as well, so one matching call anywhere in the log is
    // enough.
    for (const auto& call : f.sim->Log().Calls("AttachObserver"))
        bAttached = bAttached || call.listArgs.value(0) == strObserver;
    QVERIFY(bAttached);

    std::vector<int64_t> vecIds;
    f.sim->DeviceManager()->GetDeviceIds(vecIds);
    QStringList listExpected;
    for (int64_t llId : vecIds) {
        if (f.sim->DeviceManager()->GetDeviceType(llId) == 15)
            listExpected.append(QString::number(llId));
    }
    QStringList listWatched;
    for (const auto& call : f.sim->Log().Calls("WatchAlarmHost"))
        listWatched.append(call.listArgs.value(0));
    // The count is checked on its own because two empty lists would compare equal. The comparison
    // after it also fixes the order, that of GetDeviceIds, and rules out watching a host twice.
    QCOMPARE(listWatched.size(), 7);
    QCOMPARE(listWatched, listExpected);
}

void TestPanelLoading::clickOfflineDevice_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("left") << 1;
    QTest::newRow("right") << 2;
}

void TestPanelLoading::clickOfflineDevice()
{
    QFETCH(int, button);
    Fixture f;
    // Building the fixture already causes logged calls. Clearing the log here makes the zero count
    // below speak about the click alone.
    f.sim->Log().Clear();
    f.panel->OnTreeClicked(f.HostIndex(kHostOffline), button);
    QVERIFY(!f.Button("btnDFCNow")->isEnabled());
    QVERIFY(!f.ZoneList()->isEnabled());
    // Id 0 means that no host is loaded; an offline host must not become the current one.
    QCOMPARE(f.panel->CurrentHostId(), int64_t(0));
    QCOMPARE(f.sim->Log().Count("GetSubSystems"), 0);
    // Matters for the right button: no context menu may open over an offline host.
    QVERIFY(!QApplication::activePopupWidget());
}

void TestPanelLoading::clickOfflineDeviceSaysOffline()
{
    Fixture f;
    // An online host goes first so that there is something on show that the offline click has to
    // take away.
    f.Open(kHost);
    QVERIFY(f.ZoneList()->isVisible());
    f.panel->OnTreeClicked(f.HostIndex(kHostOffline), 1);
    auto* pHint = f.Get<QLabel>("labelNoHost");
    QVERIFY(pHint->isVisible());
    QVERIFY2(pHint->text().contains(QStringLiteral("is offline")), qPrintable(pHint->text()));
    QVERIFY(pHint->text().startsWith(QStringLiteral("Host %1 ").arg(kHostOffline)));
    // Nothing of the host shown before stays on show under the offline one.
    QVERIFY(!f.ZoneList()->isVisible());
    QVERIFY(!f.SubSystems()->isVisible());
    QVERIFY(!f.Button("btnDFCNow")->isEnabled());

    // An online host again: its panes, and the hint gone.
    f.Open(kHost);
    QVERIFY(!pHint->isVisible());
    QVERIFY(f.ZoneList()->isVisible());
}

void TestPanelLoading::clickGroupNodeDisables()
{
    Fixture f;
    f.Open(kHost);
    QVERIFY(f.Button("btnSystemNow")->isEnabled());
    auto* pGroup = f.panel->TreeManage()->GetModel()->GetItem(KelvoModel::GroupTreeModel::NODE_GROUP, 1);
    f.panel->OnTreeClicked(pGroup->index(), 1);
    QVERIFY(!f.Button("btnSystemNow")->isEnabled());
    QVERIFY(!f.SubSystems()->isEnabled());
    // A group click only disables the controls. The loaded host stays current, so its data is
    // still held.
    QCOMPARE(f.panel->CurrentHostId(), kHost);
}

void TestPanelLoading::clickSubSystemNodeBeforeAnyHost()
{
    Fixture f;
    // Subsystem nodes normally appear when their host is loaded. This one is built by hand, with
    // the same two roles, to get a click on such a node before any load. appendRow hands its
    // ownership to the tree model.
    auto* pNode = new QStandardItem("Hall");
    pNode->setData(qlonglong(kHost), AlarmHostUI::ROLE_SUBSYSTEM_HOST);
    pNode->setData(1, AlarmHostUI::ROLE_SUBSYSTEM_NUMBER);
    f.HostItem(kHost)->appendRow(pNode);
    f.panel->OnTreeClicked(pNode->index(), 1);
    // The click must leave the panel as it was: the area view stays hidden, the zones pane stays,
    // and both current ids remain 0.
    QVERIFY(f.Area()->isHidden());
    QVERIFY(!f.ZoneList()->isHidden());
    QCOMPARE(f.panel->CurrentSubSystem(), 0);
    QCOMPARE(f.panel->CurrentHostId(), int64_t(0));
}

void TestPanelLoading::clickHostNodeLoadsIt()
{
    Fixture f;
    f.panel->OnTreeClicked(f.HostIndex(kHost), 1);
    QCOMPARE(f.panel->CurrentHostId(), kHost);
    QCOMPARE(f.panel->Zones().size(), 6);
    QCOMPARE(f.SubSystems()->Tiles().size(), 3);
    QCOMPARE(f.SubSystemNodeCount(kHost), 3);
    // The nodes go in under the host's node, which stays open, and show beneath it (its
    // channel rows stay hidden).
    KelvoComponent::GroupTreeCtrl* pTree = f.panel->TreeCtrl();
    QVERIFY(pTree->isExpanded(f.HostIndex(kHost)));
    const QRect hostRow = pTree->visualRect(f.HostIndex(kHost));
    // Each row must start below the bottom of the one before, beginning with the host's own row,
    // which proves the order 1, 2, 3 as well as the visibility. visualRect is empty for a row that
    // is hidden or under a collapsed parent.
    int nBelow = hostRow.bottom();
    for (int nSubSystem : {1, 2, 3}) {
        const QRect row = pTree->visualRect(f.SubSystemIndex(kHost, nSubSystem));
        QVERIFY(!row.isEmpty());
        QVERIFY(row.top() > nBelow);
        nBelow = row.bottom();
    }
    QVERIFY2(LaidOutHeight(f.panel, f.ZoneList()) > 300, qPrintable(QString::number(f.ZoneList()->height())));
    // The list has to reach down to within 60 pixels of the panel's lower edge, for example beyond
    // y = 1140 at a height of 1200.
    QVERIFY(f.SubSystems()->mapTo(f.panel, f.SubSystems()->rect().bottomLeft()).y() > f.panel->height() - 60);
    QVERIFY(f.Button("btnDFCNow")->isEnabled());
    QVERIFY(!f.Button("btnDFCForce")->isEnabled());   // class 1
}

void TestPanelLoading::clickSubSystemNodeShowsArea()
{
    Fixture f;
    f.Open(kHost);
    f.OpenSubSystem(kHost, 2);
    QVERIFY(!f.Area()->isHidden());
    QVERIFY(f.ZoneList()->isHidden());
    QVERIFY(f.SubSystems()->isHidden());
    QVERIFY(f.Get<QWidget>("wgtSystemBtns")->isHidden());
    // The area view takes over the space of both panes, leaving at most 110 pixels to the rest of
    // the panel.
    QVERIFY(LaidOutHeight(f.panel, f.Area()) >= f.panel->height() - 110);
    QCOMPARE(f.panel->CurrentSubSystem(), 2);
    QCOMPARE(f.Area()->Areas().size(), 1);
    QStringList listCodes;
    for (DfcAreaWidget* pTile : f.Area()->Areas().first()->ZoneTiles())
        listCodes.append(QString::fromStdString(pTile->GetCode()));
    // A code starts with the host id and ends with the zone number. Order counts in this
    // comparison: zone 3 stands before zone 2, so the tiles are not sorted by number.
    QCOMPARE(listCodes, QStringList() << "101$3$0$3" << "101$3$0$2");

    // Choosing a host returns to the two panes.
    f.Open(kHost);
    QVERIFY(f.Area()->isHidden());
    QVERIFY(!f.ZoneList()->isHidden());
    QVERIFY(!f.SubSystems()->isHidden());
}

void TestPanelLoading::subSystemNodeOfEarlierHost()
{
    Fixture f;
    f.Open(kHost);
    f.Open(kHostForce);
    // The node belongs to the host opened first: its zones are shown, not those held last.
    f.OpenSubSystem(kHost, 1);
    QCOMPARE(f.panel->CurrentHostId(), kHost);
    QCOMPARE(f.Area()->Areas().size(), 1);
    QStringList listCodes;
    for (DfcAreaWidget* pTile : f.Area()->Areas().first()->ZoneTiles())
        listCodes.append(QString::fromStdString(pTile->GetCode()));
    QCOMPARE(listCodes, QStringList() << "101$3$0$1" << "101$3$0$2");
    // Subsystems 1 and 2 of this host list zones 1, 2 and 3, which leaves 4, 5 and 6 of the six.
    // Codes beginning with 101 also prove that the zones were loaded again for the earlier host.
    QCOMPARE(f.FreeZoneCodes(), QStringList() << "101$3$0$4" << "101$3$0$5" << "101$3$0$6");
    QCOMPARE(f.panel->SubSystems().size(), size_t(3));
}

// Names must match whole and in the same case: px1302 and PX1505X fall to class 0, the value for
// an unknown model, just like an empty name.
void TestPanelLoading::modelClass_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("cls");
    QTest::newRow("PX1101") << "PX1101" << 1;
    QTest::newRow("PX1203C") << "PX1203C" << 3;
    QTest::newRow("PX1302") << "PX1302" << 3;
    QTest::newRow("px1302") << "px1302" << 0;
    QTest::newRow("PX1302C") << "PX1302C" << 3;
    QTest::newRow("PX1404") << "PX1404" << 2;
    QTest::newRow("PX1505") << "PX1505" << 2;
    QTest::newRow("PX1505X") << "PX1505X" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestPanelLoading::modelClass()
{
    QFETCH(QString, model);
    QFETCH(int, cls);
    AlarmSim::Scenario scenario = PanelScenario();
    scenario.listHosts[1].strModel = model;   // kHostForce
    Fixture f(scenario);
    QCOMPARE(f.panel->GetHostModelClass(kHostForce), cls);
    f.Open(kHostForce);
    // Forced arming needs class 3, so both force buttons follow the class while the model text is
    // the only thing that varies.
    QCOMPARE(f.Button("btnDFCForce")->isEnabled(), cls >= 3);
    QCOMPARE(f.Button("btnSystemForce")->isEnabled(), cls >= 3);
    // Ids that stand for no host give class 0 too, so callers need no check of their own before
    // asking.
    QCOMPARE(f.panel->GetHostModelClass(0), 0);
    QCOMPARE(f.panel->GetHostModelClass(-5), 0);
    QCOMPARE(f.panel->GetHostModelClass(999), 0);
    // Looking up a model borrows a device from the simulator. None may still be out at the end,
    // whether or not the model was known.
    QCOMPARE(f.sim->OutstandingDevices(), 0);
}

void TestPanelLoading::filterShowsActivatedOnly()
{
    Fixture f;
    f.Open(kHost);
    // Returns the ids in tile order. QTRY_COMPARE evaluates its expression again on every try, so
    // the lambda reads the tiles afresh while the event loop runs.
    auto shown = [&f]() {
        QList<int> list;
        for (SubSystemWidget* pTile : f.SubSystems()->Tiles()) {
            if (!pTile->isHidden())
                list.append(pTile->GetSubSystemId());
        }
        return list;
    };
    // Laid-out tiles show from the event loop.
    QTRY_COMPARE(shown(), QList<int>() << 1 << 2 << 3);
    f.Get<QComboBox>("cmbSystem")->setCurrentIndex(2);
    // The filter value changes at once, inside the signal of the combo box, so a plain compare
    // will do; the tiles need the event loop and are polled.
    QCOMPARE(f.panel->SubSystemFilter(), 2);
    QTRY_COMPARE(shown(), QList<int>() << 1 << 2);
    // Index 1 is the complement of index 2: together the two filters cover subsystems 1, 2 and 3
    // with no overlap.
    f.Get<QComboBox>("cmbSystem")->setCurrentIndex(1);
    QTRY_COMPARE(shown(), QList<int>() << 3);
}

void TestPanelLoading::freeZones_data()
{
    QTest::addColumn<qlonglong>("host");
    QTest::addColumn<QStringList>("free");
    // The cast matches the column type exactly. QTest checks the type of each streamed value at
    // run time, and int64_t is not the same type as qlonglong on every platform.
    QTest::newRow("no zones") << qlonglong(kHostNoZones) << QStringList();
    QTest::newRow("all in subsystems") << qlonglong(kHostFull) << QStringList();
    // Zone 2 is listed by two subsystems: marked once, not free.
    QTest::newRow("shared zone") << qlonglong(kHost) << QStringList{"101$3$0$4", "101$3$0$5", "101$3$0$6"};
}

void TestPanelLoading::freeZones()
{
    QFETCH(qlonglong, host);
    QFETCH(QStringList, free);
    Fixture f;
    f.Open(host);
    QCOMPARE(f.FreeZoneCodes(), free);
    QCOMPARE(f.ZoneTileCodes(), free);
    int nMarked = 0;
    for (const ZoneInfo& zone : f.panel->Zones())
        nMarked += zone.bInSubSystem ? 1 : 0;
    // Every zone is either marked or free. For kHost that is 3 marked (1, 2 and 3) plus 3 free, 6
    // in all; zone 2 counts once though two subsystems list it, as the mark is a flag.
    QCOMPARE(nMarked + free.size(), f.panel->Zones().size());
}

// Zone numbers far apart: the free zones are worked out without a table by number, with the
// same result (in channel order, the ones a subsystem lists left out).
void TestPanelLoading::freeZonesOfWideNumbers()
{
    AlarmSim::Scenario scenario = PanelScenario();
    AlarmSim::HostDef wide = Host(107, 1, "PX1101");
    // The subsystem takes 9000 and 3, which leaves 7 and 8999. The neighbours 8999 and 9000 would
    // expose a lookup that is off by one.
    wide.listZones = {Zone(3, "C"), Zone(7, "A"), Zone(9000, "B"), Zone(8999, "D")};
    wide.listSubSystems = {SubSystem(1, "Far", {9000, 3})};
    scenario.listHosts.append(wide);
    Fixture f(scenario);
    f.Open(107);
    QCOMPARE(f.FreeZoneCodes(), QStringList({"107$3$0$7", "107$3$0$8999"}));
    QCOMPARE(f.ZoneTileCodes(), f.FreeZoneCodes());
}

void TestPanelLoading::readySubSystemsNeedNoWait()
{
    Fixture f;
    // The watcher outlives the tests and its count may already be above zero, so only the
    // difference is meaningful.
    const int nWaits = LmSingleton<LmGUI::LmWaitDialogWatcher>::Instance()->WaitCount();
    f.Open(kHost);
    QCOMPARE(LmSingleton<LmGUI::LmWaitDialogWatcher>::Instance()->WaitCount(), nWaits);
    QCOMPARE(f.SubSystems()->Tiles().size(), 3);
    QVERIFY(!f.panel->findChild<LmGUI::LmWaitDialog*>());
}

void TestPanelLoading::lateHostWaitEndsAtTimeOut()
{
    Fixture f;
    // Late for a minute: only the time-out event can end the wait early.
    f.sim->SetSubSystemsLate(kHostLate, 60000);
    LmGUI::LmWaitDialogWatcher* pWatcher = LmSingleton<LmGUI::LmWaitDialogWatcher>::Instance();
    const int nWaits = pWatcher->WaitCount();
    bool bDialogUp = false;
    // Connected before Open, which does not return until the wait is over; the lambda runs inside
    // that call. This form of connect has no receiver that could end it, and the lambda refers to
    // locals, so it must be disconnected before the test returns.
    QMetaObject::Connection connection = connect(pWatcher, &LmGUI::LmWaitDialogWatcher::signalWaitStarted, [&]() {
        bDialogUp = pWatcher->IsWaiting() && pWatcher->Current()->parent() == f.panel;
        // The data comes and the device says so within the worker's first 50 ms.
        f.sim->SetSubSystemsLate(kHostLate, 0);
        f.sim->Inject(MakeEvent(DeviceFuncLogical::EVT_TIME_OUT, Text(kHostLate)));
    });
    QElapsedTimer timer;
    timer.start();
    f.Open(kHostLate);
    disconnect(connection);

    QVERIFY(bDialogUp);
    QVERIFY(timer.elapsed() < 10000);   // far below the limit: the first look ended it
    QCOMPARE(pWatcher->WaitCount(), nWaits + 1);
    QVERIFY(!pWatcher->IsWaiting());
    // A set flag ends a wait at any elapsed time, as waitLimit shows, so one left over could cut
    // the next host's wait short.
    QVERIFY(!f.panel->IsWaitFlagSet());
    QCOMPARE(f.SubSystems()->Tiles().size(), 1);
    QCOMPARE(f.SubSystemNodeCount(kHostLate), 1);
    QCOMPARE(f.FreeZoneCodes(), QStringList() << "106$3$0$2");
    QVERIFY(!f.panel->findChild<LmGUI::LmWaitDialog*>());
}

void TestPanelLoading::waitLimit_data()
{
    QTest::addColumn<bool>("flag");
    // The values in this column carry the LL suffix because QTest insists on the exact column
    // type; a plain 0 would be an int and stop the test.
    QTest::addColumn<qlonglong>("elapsed");
    QTest::addColumn<bool>("over");
    QTest::newRow("start") << false << 0LL << false;
    // This row and the next pin the boundary: 99999 ms still waits, 100000 ms is over, so the
    // limit itself counts as reached.
    QTest::newRow("just before the limit") << false << 99999LL << false;
    QTest::newRow("at the limit") << false << 100000LL << true;
    QTest::newRow("past the limit") << false << 250000LL << true;
    // The device's answer wins over the clock: with the flag set, 50 ms is enough.
    QTest::newRow("device answered") << true << 50LL << true;
}

void TestPanelLoading::waitLimit()
{
    QFETCH(bool, flag);
    QFETCH(qlonglong, elapsed);
    QFETCH(bool, over);
    QCOMPARE(AlarmHostDfcAreaWidget::IsWaitOver(flag, elapsed), over);
    // A look every 50 ms against a limit of 100000 ms comes to about 2000 looks at most.
    QCOMPARE(AlarmHostDfcAreaWidget::WAIT_POLL_MS, 50);
}

void TestPanelLoading::subSystemNodesMadeOnce()
{
    Fixture f;
    f.Open(kHost);
    // The second load must find the nodes of the first and keep them: 3 nodes and 3 tiles, not 6.
    f.Open(kHost);
    QCOMPARE(f.SubSystemNodeCount(kHost), 3);
    QCOMPARE(f.SubSystems()->Tiles().size(), 3);
}

void TestPanelLoading::deviceInfoFailureKeepsCurrentHost()
{
    Fixture f;
    f.Open(kHost);
    // Set only now, so that kHost loads normally and the failure hits the change to the second
    // host.
    f.sim->SetDeviceInfoFails(kHostForce, true);
    f.sim->Log().Clear();
    f.Open(kHostForce);
    QCOMPARE(f.panel->CurrentHostId(), kHost);
    QVERIFY(f.panel->Zones().isEmpty());
    // The subsystems are asked for the host that stayed current, 101, which is why its 3 tiles are
    // back although the zones are empty. value(0) yields an empty entry when there was no call, so
    // that case fails the compare instead of crashing.
    QCOMPARE(f.sim->Log().Calls("GetSubSystems").value(0).listArgs.value(0), QString("101"));
    QCOMPARE(f.SubSystems()->Tiles().size(), 3);
}

void TestPanelLoading::destroyedDuringWait()
{
    // Allocated on the heap because the fixture has to outlive its panel and be deleted at a
    // chosen point, after the late event has been through.
    auto* pFixture = new Fixture;
    pFixture->sim->SetSubSystemsLate(kHostLate, 60000);
    LmGUI::LmWaitDialogWatcher* pWatcher = LmSingleton<LmGUI::LmWaitDialogWatcher>::Instance();
    // A QPointer turns null when the panel is destroyed, which makes the check after Open possible
    // without touching a dead object.
    QPointer<AlarmHostDfcAreaWidget> panel = pFixture->panel;
    QMetaObject::Connection connection = connect(pWatcher, &LmGUI::LmWaitDialogWatcher::signalWaitStarted, [&]() {
        // The host closes the page while the wait dialog is open.
        QTimer::singleShot(60, [&]() { delete panel.data(); });
    });
    QElapsedTimer timer;
    timer.start();
    pFixture->Open(kHostLate);
    disconnect(connection);

    QVERIFY(panel.isNull());
    QVERIFY(!pWatcher->IsWaiting());
    QVERIFY(timer.elapsed() < 10000);
    // The panel must detach itself on destruction; otherwise the event posted below would reach a
    // deleted observer.
    QCOMPARE(pFixture->sim->ObserverCount(), 0);
    // Whatever was queued to the panel is gone with it; the data arriving later finds nobody.
    pFixture->sim->SetSubSystemsLate(kHostLate, 0);
    pFixture->sim->Post(MakeEvent(DeviceFuncLogical::EVT_TIME_OUT, Text(kHostLate)));
    // Keeps the event loop running long enough for the posted event to come through while the
    // simulator still exists.
    QTest::qWait(150);
    delete pFixture;
}

// Creates the QApplication that widgets require, then runs the slots. The .moc include after it is
// needed because the Q_OBJECT class is defined in a source file rather than a header.
QTEST_MAIN(TestPanelLoading)
#include "tst_PanelLoading.moc"
