// The zone pane tells how many zones it shows and how many of them are in alarm, for the view on
// show: the host's free zones, or the chosen subsystem's.
#include <QLabel>
#include <QtTest>
#include "PanelFixture.h"

using namespace PanelTest;

class TestPanelZoneCount : public QObject
{
    Q_OBJECT
private slots:
    void init() { CAlarmEventTackle::GetInstance()->ClearAlarms(); }
    void countFollowsViewAndAlarms();
};

void TestPanelZoneCount::countFollowsViewAndAlarms()
{
    Fixture f;
    QLabel* pCount = f.Get<QLabel>("labelZoneCount");
    QVERIFY(pCount);
    QTRY_COMPARE(pCount->text(), QString());   // no host chosen
    f.Open(kHost);   // free zones: Yard, Gate, Shed
    QTRY_COMPARE(pCount->text(), QStringLiteral("3 zones"));
    f.sim->RaiseAlarm(kHost, 5);
    QTRY_COMPARE(pCount->text(), QStringLiteral("3 zones, 1 in alarm"));
    // An alarm in a subsystem counts where its zone is shown, not in the free zones.
    f.sim->RaiseAlarm(kHost, 1);
    f.OpenSubSystem(kHost, 1);   // Hall: Door, Window
    QTRY_COMPARE(pCount->text(), QStringLiteral("2 zones, 1 in alarm"));
}

QTEST_MAIN(TestPanelZoneCount)
#include "tst_PanelZoneCount.moc"
