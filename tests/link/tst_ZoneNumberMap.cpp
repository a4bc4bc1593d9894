// Values by zone: the table of one device and the hash for the rest must read back alike.
#include <QtTest>
#include "link/ZoneNumberMap.h"

using AlarmHostUI::ZoneNumberMap;

class TestZoneNumberMap : public QObject
{
    Q_OBJECT
private slots:
    void storesAndReadsBack_data();
    void storesAndReadsBack();
    void insertKeepsTheFirst();
    void eraseAndClear();
    void pointersReadNullWhenAbsent();
    void densityRule_data();
    void densityRule();
};

void TestZoneNumberMap::storesAndReadsBack_data()
{
    QTest::addColumn<qint64>("llDevice");
    QTest::addColumn<int>("nZone");
    // The table's device is 7: its zones from 0 to 65535 go into pages, the rest into the hash.
    QTest::newRow("first zone") << qint64(7) << 0;
    QTest::newRow("last of a page") << qint64(7) << 1023;
    QTest::newRow("first of the next page") << qint64(7) << 1024;
    QTest::newRow("last in the table") << qint64(7) << 65535;
    QTest::newRow("past the table") << qint64(7) << 65536;
    QTest::newRow("negative number") << qint64(7) << -3;
    QTest::newRow("other device") << qint64(8) << 5;
    QTest::newRow("other device, past the table") << qint64(8) << 70000;
}

void TestZoneNumberMap::storesAndReadsBack()
{
    QFETCH(qint64, llDevice);
    QFETCH(int, nZone);
    ZoneNumberMap<int> map(-1);
    map.SetTableDevice(7);
    QCOMPARE(map.Get(llDevice, nZone), -1);
    map.Slot(llDevice, nZone) = 42;
    QCOMPARE(map.Get(llDevice, nZone), 42);
    // Neighbours, the same number of the other device and the same device's other zones stay none.
    QCOMPARE(map.Get(llDevice, nZone + 1), -1);
    QCOMPARE(map.Get(llDevice, nZone - 1), -1);
    QCOMPARE(map.Get(llDevice == 7 ? 8 : 7, nZone), -1);
}

void TestZoneNumberMap::insertKeepsTheFirst()
{
    ZoneNumberMap<int> map(-1);
    QVERIFY(map.Insert(3, 10, 0));
    QVERIFY(!map.Insert(3, 10, 5));
    QVERIFY(map.Insert(4, 10, 6));     // another device: the hash
    QVERIFY(!map.Insert(4, 10, 9));
    QCOMPARE(map.Get(3, 10), 0);
    QCOMPARE(map.Get(4, 10), 6);
}

void TestZoneNumberMap::eraseAndClear()
{
    ZoneNumberMap<int> map(-1);
    map.Slot(3, 10) = 1;
    map.Slot(3, 70000) = 2;
    map.Slot(5, 10) = 3;
    map.Erase(3, 10);
    map.Erase(3, 70000);
    QCOMPARE(map.Get(3, 10), -1);
    QCOMPARE(map.Get(3, 70000), -1);
    QCOMPARE(map.Get(5, 10), 3);
    map.Erase(3, 99);   // never stored: nothing happens
    map.Clear();
    QCOMPARE(map.Get(5, 10), -1);
    // Cleared, the next device stored becomes the table's.
    map.Slot(5, 11) = 4;
    map.Slot(3, 11) = 5;
    QCOMPARE(map.Get(5, 11), 4);
    QCOMPARE(map.Get(3, 11), 5);
}

void TestZoneNumberMap::pointersReadNullWhenAbsent()
{
    int nValue = 0;
    ZoneNumberMap<int*> map(nullptr);
    map.Slot(1, 2000) = &nValue;
    QVERIFY(map.Get(1, 2000) == &nValue);
    QVERIFY(map.Get(1, 1999) == nullptr);   // same page, never set
    QVERIFY(map.Get(1, 5000) == nullptr);   // no page made
}

void TestZoneNumberMap::densityRule_data()
{
    QTest::addColumn<int>("nMaxNo");
    QTest::addColumn<int>("nCount");
    QTest::addColumn<bool>("bDense");
    QTest::newRow("no numbers") << -1 << 0 << false;
    QTest::newRow("small host") << 8 << 8 << true;
    QTest::newRow("numbered from 1000, few") << 1000 << 4 << false;
    QTest::newRow("just within") << 4 * 100 + 63 << 100 << true;
    QTest::newRow("just past") << 4 * 100 + 64 << 100 << false;
}

void TestZoneNumberMap::densityRule()
{
    QFETCH(int, nMaxNo);
    QFETCH(int, nCount);
    QFETCH(bool, bDense);
    QCOMPARE(AlarmHostUI::ZoneNumbersDense(nMaxNo, static_cast<size_t>(nCount)), bDense);
}

QTEST_GUILESS_MAIN(TestZoneNumberMap)
#include "tst_ZoneNumberMap.moc"
