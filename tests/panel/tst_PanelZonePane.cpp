// The zone pane above the subsystems: it takes the column's room, the operator moves the handle
// between the two, and the height is told so that the client can keep it.
#include <QSignalSpy>
#include <QSplitter>
#include <QtTest>
#include "PanelFixture.h"

using namespace PanelTest;

class TestPanelZonePane : public QObject
{
    Q_OBJECT
private slots:
    void init() { CAlarmEventTackle::GetInstance()->ClearAlarms(); }
    void zonesTakeTheRoom();
    void handleDragIsToldAndKept();
    void foldedListLeavesRoomToZones();
};

namespace {
void DragHandle(QSplitter* pSplitter, int nDy)
{
    QWidget* pHandle = pSplitter->handle(1);
    QTest::mousePress(pHandle, Qt::LeftButton, Qt::NoModifier, QPoint(100, 2));
    QMouseEvent move(QEvent::MouseMove, QPoint(100, 2 + nDy), pHandle->mapToGlobal(QPoint(100, 2 + nDy)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pHandle, &move);
    QTest::mouseRelease(pHandle, Qt::LeftButton, Qt::NoModifier, QPoint(100, 2 + nDy));
}
} // namespace

void TestPanelZonePane::zonesTakeTheRoom()
{
    Fixture f;
    f.panel->resize(1000, 800);
    f.Open(kHost);
    auto* pZones = f.Get<QWidget>("WgtDfcArea");
    auto* pList = f.Get<QWidget>("WgtSystemList");
    QTRY_VERIFY(pZones->isVisible() && pList->isVisible());
    // The zones get more than the old fixed 300 pixels, and the subsystems keep their floor.
    QTRY_VERIFY2(pZones->height() > 400, qPrintable(QString::number(pZones->height())));
    QVERIFY(pList->height() >= 120);
    // What the window gains goes to the zones.
    const int nBefore = pZones->height();
    const int nListBefore = pList->height();
    f.panel->resize(1000, 1000);
    QTRY_COMPARE(pZones->height(), nBefore + 200);
    QCOMPARE(pList->height(), nListBefore);
}

void TestPanelZonePane::handleDragIsToldAndKept()
{
    int nKept = 0;
    {
        Fixture f;
        f.panel->resize(1000, 800);
        f.Open(kHost);
        auto* pZones = f.Get<QWidget>("WgtDfcArea");
        QTRY_VERIFY(pZones->isVisible() && pZones->height() > 400);
        QSignalSpy told(f.panel.data(), SIGNAL(signalZonePaneHeightChanged(int)));
        const int nBefore = pZones->height();
        DragHandle(f.Get<QSplitter>("splitterZones"), -150);
        QTRY_COMPARE(told.count(), 1);   // once, when the drag rests
        nKept = told.at(0).at(0).toInt();
        QCOMPARE(nKept, pZones->height());
        QVERIFY2(nKept < nBefore - 100, qPrintable(QStringLiteral("%1 -> %2").arg(nBefore).arg(nKept)));
        QCOMPARE(f.panel->ZonePaneHeight(), nKept);
    }
    // A panel given the kept height shows the zones at it.
    Fixture f;
    f.panel->resize(1000, 800);
    f.panel->SetZonePaneHeight(nKept);
    f.Open(kHost);
    QTRY_COMPARE(f.Get<QWidget>("WgtDfcArea")->height(), nKept);
}

void TestPanelZonePane::foldedListLeavesRoomToZones()
{
    Fixture f;
    f.panel->resize(1000, 800);
    f.Open(kHost);
    auto* pZones = f.Get<QWidget>("WgtDfcArea");
    QTRY_VERIFY(pZones->isVisible());
    const int nOpen = pZones->height();
    f.panel->OnHideSubSystemsWidget();
    // Only the subsystems' title row stays under the zones.
    QTRY_VERIFY2(pZones->height() > nOpen + 100, qPrintable(QString::number(pZones->height())));
    QVERIFY(f.Get<QWidget>("wgtSystemBtns")->isVisible());
    f.panel->OnHideSubSystemsWidget();
    QTRY_VERIFY(f.Get<QWidget>("WgtSystemList")->height() >= 120);
}

QTEST_MAIN(TestPanelZonePane)
#include "tst_PanelZonePane.moc"
