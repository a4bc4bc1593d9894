// A zone list's filter: the flow holds only the rows on show, tiles are made for what the
// screen reaches of them, and keys, ticks and states go by the rows on show.
#include <memory>
#include <QtTest>

#include "TilesTestUtil.h"
#include "LmGUI/LmMessageNotify.h"
#include "alarms/CAlarmEventTackle.h"
#include "icons/AlarmHostIconManager.h"
#include "tiles/DfcAreaListWidget.h"
#include "tiles/DfcAreaWidget.h"
#include "tiles/ZoneFilter.h"
#include "tiles/ZoneTileGrid.h"

using namespace AlarmHostUI;
using namespace TilesTest;

namespace {

// Zones 1000.. (unknown to the device): "North PIR n" at even rows, "South door n" at odd ones.
QVector<ZoneInfo> Zones(int nCount)
{
    QVector<ZoneInfo> zones;
    for (int i = 0; i < nCount; ++i) {
        ZoneInfo info;
        info.nDeviceId = kHost;
        info.nZoneNo = 1000 + i;
        info.strName = (i % 2 == 0 ? "North PIR " : "South door ") + std::to_string(i);
        zones.append(info);
    }
    return zones;
}

bool AllBoundShown(ZoneTileGrid* pGrid)
{
    for (DfcAreaWidget* pTile : pGrid->ListedTiles()) {
        const int nRow = pGrid->FindListed(pTile->GetCode());
        if (nRow < 0 || !pGrid->IsShown(nRow) || !pTile->isVisible())
            return false;
    }
    return true;
}

} // namespace

class ZoneTileFilterTest : public QObject, public SimHostFixture
{
    Q_OBJECT

private:
    QVector<ZoneInfo> m_vecZones;   // the rows refer to these records
    std::unique_ptr<DfcAreaListWidget> m_pList;
    ZoneTileGrid* Grid() { return m_pList->Grid(); }
    int TilesAlive() { return m_pList->findChildren<DfcAreaWidget*>().size(); }
    void Show(int nCount)
    {
        m_pList.reset(new DfcAreaListWidget);
        m_pList->SetService(Service());
        m_pList->resize(760, 587);
        m_pList->show();
        m_vecZones = Zones(nCount);
        m_pList->SetZones(m_vecZones);
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase() { RegisterAlarmHostMetaTypes(); }
    void init()
    {
        m_pSim.reset(new AlarmSim::Simulation(HostScenario()));
        CAlarmEventTackle::GetInstance()->ClearAlarms();
        LmSingleton<LmMessageNotify>::Instance()->Clear();
    }
    void cleanup()
    {
        m_pList.reset();
        m_pSim.reset();
    }

    // 2,000 zones searched to half of them: the tiles are still only those the screen reaches.
    void bigListFilteredMakesTilesForTheScreen()
    {
        Show(2000);
        const int nMade = TilesAlive();
        QVERIFY2(nMade > 0 && nMade < 200, qPrintable(QString::number(nMade)));
        LeftClick(Grid()->TileAt(0));   // North PIR 0
        LeftClick(Grid()->TileAt(1));   // South door 1

        Grid()->SetFilter(ZoneFilter(ZoneFilter::STATE_ALL, "NORTH"));
        QCOMPARE(Grid()->ShownCount(), 1000);
        QCOMPARE(Grid()->ShownZoneCount(), 1000);
        QCOMPARE(Grid()->ZoneCount(), 2000);
        QCoreApplication::processEvents();
        QVERIFY(AllBoundShown(Grid()));
        QCOMPARE(TilesAlive(), nMade);
        // The last zone found is scrolled to; a hidden one is not.
        QVERIFY(!Grid()->ShowRow(1999));
        DfcAreaWidget* pLast = Grid()->ShowRow(1998);
        QVERIFY(pLast && pLast->isVisible());
        QVERIFY(!Grid()->TileAt(0));
        LeftClick(pLast);
        QCoreApplication::processEvents();
        QCOMPARE(TilesAlive(), nMade);
        QVERIFY(AllBoundShown(Grid()));
        // The hidden tick went: what is ticked is on show.
        std::vector<std::string> checked;
        m_pList->GetCheckedZones(checked);
        QCOMPARE(checked, (std::vector<std::string>{Zone(1000), Zone(2998)}));

        Grid()->SetFilter(ZoneFilter(ZoneFilter::STATE_ALL, "south"));
        QCOMPARE(Grid()->ShownCount(), 1000);
        checked.clear();
        m_pList->GetCheckedZones(checked);
        QVERIFY(checked.empty());
        Grid()->SetFilter(ZoneFilter());
        QCOMPARE(Grid()->ShownCount(), 2000);
        QVERIFY(!Grid()->IsChecked(0) && !Grid()->IsChecked(1) && !Grid()->IsChecked(1998));
        QCoreApplication::processEvents();
        QVERIFY(AllBoundShown(Grid()));
        QCOMPARE(TilesAlive(), nMade);
    }

    // A storm of states that moves rows into the filter is applied as one pass once it is over.
    void statesMoveRowsOncePerTurn()
    {
        Show(2000);
        Grid()->SetFilter(ZoneFilter(ZoneFilter::STATE_IN_ALARM, QString()));
        QCOMPARE(Grid()->ShownCount(), 0);
        for (int i = 0; i < 2000; i += 4)
            m_pList->SetZoneState(Zone(1000 + i), STATE_ALARM | STATE_ARM, false);
        QCOMPARE(Grid()->ShownCount(), 0);   // not yet: one pass after the storm
        QCoreApplication::processEvents();
        QCOMPARE(Grid()->ShownCount(), 500);
        QCOMPARE(Grid()->ShownRow(1), 4);
        QVERIFY(TilesAlive() < 200);
        QVERIFY(AllBoundShown(Grid()));

        // Rows off screen, without tiles, leave the filter by their own states too.
        for (int i = 1000; i < 2000; i += 4) {
            CAlarmEventTackle::GetInstance()->RemoveAlarm(Zone(1000 + i));
            m_pList->SetZoneState(Zone(1000 + i), ZONE_NORMAL_DISARMED, false);
        }
        Grid()->ApplyFilter();
        QCOMPARE(Grid()->ShownCount(), 250);
        QCOMPARE(Grid()->ShownRow(249), 996);
    }

    // The arrow keys, Home and End step over the rows the filter hides.
    void keysStepOverHiddenRows()
    {
        Show(60);
        Grid()->SetFilter(ZoneFilter(ZoneFilter::STATE_ALL, "north"));
        QCoreApplication::processEvents();
        DfcAreaWidget* pFirst = Grid()->ShowRow(10);   // the sixth zone on show
        QVERIFY(pFirst);
        DfcAreaWidget* pRight = Grid()->FocusNext(pFirst, Qt::Key_Right);
        QVERIFY(pRight);
        QCOMPARE(pRight->GetCode(), Zone(1012));
        QCOMPARE(Grid()->FocusNext(pFirst, Qt::Key_Left)->GetCode(), Zone(1008));
        DfcAreaWidget* pDown = Grid()->FocusNext(pFirst, Qt::Key_Down);
        QVERIFY(pDown);
        QCOMPARE(pDown->x(), pFirst->x());
        QVERIFY(pDown->y() > pFirst->y());
        QCOMPARE(Grid()->FindListed(pDown->GetCode()) % 2, 0);
        DfcAreaWidget* pEnd = Grid()->FocusNext(pFirst, Qt::Key_End);
        QVERIFY(pEnd);
        QCOMPARE(pEnd->GetCode(), Zone(1058));
        QCOMPARE(Grid()->FocusNext(pEnd, Qt::Key_Right), nullptr);
        QCOMPARE(Grid()->FocusNext(pEnd, Qt::Key_Home)->GetCode(), Zone(1000));
    }

    // A focused tile whose zone leaves the filter hands the focus to the zone in its place.
    void focusStaysInTheList()
    {
        Show(12);
        QWidget* pWindow = m_pList->window();
        pWindow->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(pWindow));
        for (int nRow : {2, 5, 7})
            m_pList->SetZoneState(Zone(1000 + nRow), STATE_ALARM | STATE_ARM, false);
        Grid()->SetFilter(ZoneFilter(ZoneFilter::STATE_IN_ALARM, QString()));
        DfcAreaWidget* pTile = Grid()->ShowRow(5);
        QVERIFY(pTile);
        pTile->setFocus();
        QCOMPARE(QApplication::focusWidget(), pTile);
        // Another row leaving keeps the focus where it is.
        CAlarmEventTackle::GetInstance()->RemoveAlarm(Zone(1002));
        m_pList->SetZoneState(Zone(1002), ZONE_NORMAL_DISARMED, false);
        Grid()->ApplyFilter();
        QCOMPARE(QApplication::focusWidget(), pTile);
        QCOMPARE(pTile->GetCode(), Zone(1005));
        CAlarmEventTackle::GetInstance()->RemoveAlarm(Zone(1005));
        m_pList->SetZoneState(Zone(1005), ZONE_NORMAL_DISARMED, false);
        Grid()->ApplyFilter();
        QCOMPARE(Grid()->ShownCount(), 1);
        auto* pFocused = qobject_cast<DfcAreaWidget*>(QApplication::focusWidget());
        QVERIFY(pFocused);
        QCOMPARE(pFocused->GetCode(), Zone(1007));
    }
};

QTEST_MAIN(ZoneTileFilterTest)
#include "tst_ZoneTileFilter.moc"
