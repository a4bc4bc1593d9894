// The page from the keyboard: the same operator steps by keys and by mouse send the same calls.
#include <QAccessible>
#include <QLabel>
#include <QScrollArea>
#include <QTextDocument>
#include <QtTest>
#include "PanelFixture.h"
#include "dialogs/AlarmHostState.h"
#include "link/AlarmHostCodes.h"
#include "icons/AlarmHostIconManager.h"
#include "tiles/QSelfAdaptingLayout.h"
#include "tiles/TileLook.h"
#include "tiles/ZoneTileGrid.h"

using namespace PanelTest;
using namespace AlarmHostUI;
using namespace TestUi;

namespace {

// Walks the open menu with the arrow keys to the entry and takes it with Return.
UiScript::Step KeyPick(const QString& strText)
{
    return [strText]() {
        QMenu* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!pMenu)
            return false;
        for (int i = 0; i <= pMenu->actions().size(); ++i) {
            QTest::keyClick(pMenu, Qt::Key_Down);
            if (pMenu->activeAction() && ShownText(pMenu->activeAction()) == strText) {
                QTest::keyClick(pMenu, Qt::Key_Return);
                return true;
            }
        }
        return false;
    };
}

// Waits for the status dialog to show the host's name, then closes it with a key or directly.
UiScript::Step CloseStatus(bool bKeys, QString* pName)
{
    return [bKeys, pName]() {
        auto* pDialog = qobject_cast<AlarmHostState*>(QApplication::activeModalWidget());
        if (!pDialog || pDialog->findChild<QLabel*>("m_labelHostName")->text().isEmpty())
            return false;
        *pName = pDialog->findChild<QLabel*>("m_labelHostName")->text();
        if (bKeys)
            QTest::keyClick(pDialog, Qt::Key_Escape);
        else
            pDialog->done(0);
        return true;
    };
}

QString PlainTip(const QString& strTip)
{
    QTextDocument doc;
    doc.setHtml(strTip);
    return doc.toPlainText();
}

QStringList LogLines(AlarmSim::Simulation& sim)
{
    QStringList list;
    for (const auto& call : sim.Log().Calls()) {
        // Observers are named by their address, which differs from page to page.
        if (call.strOp.endsWith(QLatin1String("Observer")))
            continue;
        list.append(call.strOp + QLatin1Char(' ') + call.listArgs.join(QLatin1Char(',')));
    }
    return list;
}

// Tab until the widget has the focus; false when a round of the page did not reach it.
bool TabTo(QWidget* pWindow, const std::function<bool(QWidget*)>& fnWanted)
{
    for (int i = 0; i < 200; ++i) {
        if (QApplication::focusWidget() && fnWanted(QApplication::focusWidget()))
            return true;
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : pWindow, Qt::Key_Tab);
    }
    return false;
}

} // namespace

class TestPanelKeyboard : public QObject
{
    Q_OBJECT
private slots:
    void init() { CAlarmEventTackle::GetInstance()->ClearAlarms(); }
    void keysSendWhatTheMouseSends();
    void arrowsScrollToRowsWithoutTiles();
    void tilesDescribeNameAndState_data();
    void tilesDescribeNameAndState();
    void treeNodesDescribeTheirState();
};

// One operator session: open a host, tick its free zone 4, bypass it, open the host's status.
static QStringList RunSession(bool bKeys, QString* pStatusName)
{
    Fixture f;
    QWidget* pWindow = f.panel->window();
    pWindow->activateWindow();
    if (!QTest::qWaitForWindowActive(pWindow))
        return {"window not active"};
    KelvoComponent::GroupTreeCtrl* pTree = f.panel->TreeCtrl();
    const QModelIndex host = f.HostIndex(kHost);
    f.sim->Log().Clear();

    if (bKeys) {
        // To the tree, then down (opening groups) to the host's node, and Enter.
        if (!TabTo(pWindow, [pTree](QWidget* p) { return p == pTree; }))
            return {"tree not reached"};
        for (int i = 0; i < 50 && pTree->currentIndex() != host; ++i) {
            const QModelIndex now = pTree->currentIndex();
            const bool bClosed = now.isValid() && pTree->model()->hasChildren(now) && !pTree->isExpanded(now);
            QTest::keyClick(pTree, bClosed ? Qt::Key_Right : Qt::Key_Down);
        }
        if (pTree->currentIndex() != host)
            return {"host node not reached"};
        QTest::keyClick(pTree, Qt::Key_Return);
    } else {
        pTree->scrollTo(host);
        QTest::mouseClick(pTree->viewport(), Qt::LeftButton, Qt::NoModifier, pTree->visualRect(host).center());
    }
    if (f.panel->CurrentHostId() != kHost)
        return {"host not chosen"};

    DfcAreaWidget* pZone = f.ZoneTile(Code(kHost, 4));
    if (!pZone)
        return {"no zone tile"};
    UiScript bypass;
    if (bKeys) {
        // Tab reaches the zone list's first tile; the arrows walk to the zone.
        if (!TabTo(pWindow, [](QWidget* p) { return qobject_cast<DfcAreaWidget*>(p) != nullptr; }))
            return {"no tile reached"};
        for (int i = 0; i < 10 && QApplication::focusWidget() != pZone; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        if (QApplication::focusWidget() != pZone)
            return {"zone not reached"};
        QTest::keyClick(pZone, Qt::Key_Space);
        bypass.Then(KeyPick("Bypass")).Start();
        QTest::keyClick(pZone, Qt::Key_Menu);
    } else {
        QTest::mouseClick(pZone, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        bypass.Then(Pick("Bypass")).Start();
        QTest::mouseClick(pZone, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    }
    if (!bypass.Finished() || !pZone->IsChecked())
        return {"zone not bypassed"};
    if (!f.sim->WaitForIdle())
        return {"service busy"};

    // The menu's popup closes on its own time; keys before that would go to it.
    for (int i = 0; i < 500 && QApplication::activePopupWidget(); ++i)
        QTest::qWait(10);
    // A busy machine may leave the window inactive after the popup: the operator's window
    // manager would give it back.
    pWindow->activateWindow();
    if (!QTest::qWaitForWindowActive(pWindow))
        return {"window not active again"};
    UiScript status;
    if (bKeys) {
        if (!TabTo(pWindow, [pTree](QWidget* p) { return p == pTree; }))
            return {"tree not reached again"};
        status.Then(KeyPick("CheckState")).Then(CloseStatus(true, pStatusName)).Start();
        QTest::keyClick(pTree, Qt::Key_F10, Qt::ShiftModifier);
    } else {
        status.Then(Pick("CheckState")).Then(CloseStatus(false, pStatusName)).Start();
        QTest::mouseClick(pTree->viewport(), Qt::RightButton, Qt::NoModifier, pTree->visualRect(host).center());
    }
    if (!status.Finished())
        return {"status not shown"};
    if (!f.sim->WaitForIdle())
        return {"service busy"};
    return LogLines(*f.sim);
}

void TestPanelKeyboard::keysSendWhatTheMouseSends()
{
    QString strMouseName;
    QString strKeyName;
    const QStringList mouse = RunSession(false, &strMouseName);
    const QStringList keys = RunSession(true, &strKeyName);
    // A session that stopped early says where.
    QVERIFY2(mouse.size() > 1, qPrintable(mouse.join(" | ")));
    QVERIFY2(keys.size() > 1, qPrintable(keys.join(" | ")));
    QCOMPARE(keys, mouse);
    QCOMPARE(strMouseName, QString("Main"));
    QCOMPARE(strKeyName, QString("Main"));
    QCOMPARE(strKeyName, strMouseName);
    // What the session is about: the bypass of zone 4 and the host's information.
    const QString strBypass = QString("SetStatus %1,%2,%3,0,0")
                                  .arg(QString::fromStdString(Code(kHost, 4)))
                                  .arg(int(TARGET_ZONE))
                                  .arg(int(OP_BYPASS));
    QVERIFY2(keys.contains(strBypass), qPrintable(keys.join(" | ")));
    QVERIFY2(keys.contains("RequestHostInfo 101"), qPrintable(keys.join(" | ")));
}

void TestPanelKeyboard::arrowsScrollToRowsWithoutTiles()
{
    // 400 zones: the list makes tiles only for the rows on screen.
    AlarmSim::Scenario scenario = PanelScenario();
    scenario.listHosts[0].listZones.clear();
    for (int i = 1; i <= 400; ++i)
        scenario.listHosts[0].listZones.append(Zone(i, QString("Zone %1").arg(i)));
    Fixture f(scenario);
    f.panel->resize(1076, 700);
    f.Open(kHost);
    QCoreApplication::processEvents();
    ZoneTileGrid* pGrid = f.ZoneList()->Grid();
    // The zones of subsystems are not listed with the free ones.
    const int nLast = pGrid->Count() - 1;
    QVERIFY(nLast > 300);
    QVERIFY(pGrid->TileCount() < 200);
    DfcAreaWidget* pFirst = pGrid->TileAt(0);
    QVERIFY(pFirst);
    pFirst->setFocus();
    // End, then Up and Left: every step lands on a tile bound to its row, and focused.
    QTest::keyClick(pFirst, Qt::Key_End);
    DfcAreaWidget* pLast = pGrid->TileAt(nLast);
    QVERIFY(pLast);
    QCOMPARE(QApplication::focusWidget(), pLast);
    QCOMPARE(pLast->GetCode(), Code(kHost, 400));
    // Scrolled on screen: the tile lies inside the zone list's viewport.
    QScrollArea* pArea = nullptr;
    for (QWidget* p = pLast->parentWidget(); p && !pArea; p = p->parentWidget())
        pArea = qobject_cast<QScrollArea*>(p);
    QVERIFY(pArea);
    const QRect shown(pLast->mapTo(pArea->viewport(), QPoint(0, 0)), pLast->size());
    QVERIFY2(pArea->viewport()->rect().contains(shown), qPrintable(QString("%1,%2").arg(shown.y()).arg(pArea->viewport()->height())));
    QVERIFY(!pGrid->TileAt(0));
    QTest::keyClick(pLast, Qt::Key_Left);
    QCOMPARE(static_cast<DfcAreaWidget*>(QApplication::focusWidget())->GetCode(), pGrid->CodeAt(nLast - 1));
    // Down from the first row steps a whole row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QCOMPARE(QApplication::focusWidget(), pGrid->TileAt(0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    const int nColumns = FlowGrid(f.ZoneList()->Grid()->Layout()->contentsMargins(),
                                  pGrid->Layout()->horizontalSpacing(), pGrid->Layout()->verticalSpacing(),
                                  QSize(115, 115), pGrid->Count(), pGrid->TileAt(0)->parentWidget()->width())
                             .Columns();
    QVERIFY(nColumns > 1);
    QCOMPARE(static_cast<DfcAreaWidget*>(QApplication::focusWidget())->GetCode(), pGrid->CodeAt(nColumns));
    // Space ticks the focused row, whose tick survives scrolling it away and back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QVERIFY(pGrid->IsChecked(nColumns));
    QVERIFY(!pGrid->IsChecked(nLast));
}

void TestPanelKeyboard::tilesDescribeNameAndState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("words");
    QTest::newRow("disarmed") << int(ZONE_NORMAL_DISARMED) << "disarmed";
    QTest::newRow("bypassed") << int(ZONE_BYPASS_DISARMED) << "bypassed";
    QTest::newRow("isolated") << int(ZONE_ISOLATED_DISARMED) << "isolated";
    QTest::newRow("alarm, bypassed") << int(ZONE_BYPASS_ARMED | STATE_ALARM) << "alarm, bypassed";
}

void TestPanelKeyboard::tilesDescribeNameAndState()
{
    QFETCH(int, state);
    QFETCH(QString, words);
    AlarmSim::Scenario scenario = PanelScenario();
    scenario.listHosts[0].listZones[3] = Zone(4, "Back door kitchen side entrance", state);
    Fixture f(scenario);
    f.Open(kHost);
    DfcAreaWidget* pTile = f.ZoneTile(Code(kHost, 4));
    QVERIFY(pTile);
    pTile->SetState(state, false);
    const QString strName("Back door kitchen side entrance");
    QCOMPARE(PlainTip(pTile->toolTip()), strName + ": " + words);
    QCOMPARE(PlainTip(pTile->findChild<QLabel*>("iconlabel")->toolTip()), strName + ": " + words);
    // The label fits the tile: the name cut at its end, never at its start.
    QLabel* pName = pTile->findChild<QLabel*>("labelDfcArea");
    QVERIFY(pName->fontMetrics().horizontalAdvance(pName->text()) <= pName->contentsRect().width());
    QVERIFY2(pName->text().endsWith(QChar(0x2026)), qPrintable(pName->text()));
    QVERIFY(strName.startsWith(pName->text().chopped(1)));
    // What assistive technology reads.
    QAccessibleInterface* pAccessible = QAccessible::queryAccessibleInterface(pTile);
    QVERIFY(pAccessible);
    QCOMPARE(pAccessible->text(QAccessible::Name), strName);
    QCOMPARE(pAccessible->text(QAccessible::Description), words);
    QTest::keyClick(pTile, Qt::Key_Space);
    QCOMPARE(pAccessible->text(QAccessible::Description), words + ", ticked");

    // The subsystem tile the same way.
    SubSystemWidget* pSub = f.SubSystemTile(1);
    QAccessibleInterface* pSubAccessible = QAccessible::queryAccessibleInterface(pSub);
    QCOMPARE(pSubAccessible->text(QAccessible::Name), QString("Hall"));
    QCOMPARE(pSubAccessible->text(QAccessible::Description), TileLook::SubSystemWords(pSub->ShownIcon()));
    QCOMPARE(PlainTip(pSub->toolTip()), "Hall: " + TileLook::SubSystemWords(pSub->ShownIcon()));
}

void TestPanelKeyboard::treeNodesDescribeTheirState()
{
    Fixture f;
    f.Open(kHost);
    QTRY_COMPARE(f.HostIndex(kHost).data(Qt::AccessibleDescriptionRole).toString(),
                 TileLook::NodeWords(ICON_HOST_DISARMED));
    f.sim->RaiseAlarm(kHost, 1);
    QTRY_COMPARE(f.HostIndex(kHost).data(Qt::AccessibleDescriptionRole).toString(), QString("alarm"));
    QTRY_COMPARE(f.SubSystemIndex(kHost, 1).data(Qt::AccessibleDescriptionRole).toString(), QString("alarm"));
    // The tree view hands the description on to assistive technology.
    KelvoComponent::GroupTreeCtrl* pTree = f.panel->TreeCtrl();
    QAccessibleInterface* pView = QAccessible::queryAccessibleInterface(pTree);
    QVERIFY(pView);
    bool bFound = false;
    for (int i = 0; i < pView->childCount() && !bFound; ++i) {
        QAccessibleInterface* pChild = pView->child(i);
        bFound = pChild && pChild->text(QAccessible::Name) == QString("Main")
            && pChild->text(QAccessible::Description) == QString("alarm");
    }
    QVERIFY(bFound);
}

QTEST_MAIN(TestPanelKeyboard)
#include "tst_PanelKeyboard.moc"
