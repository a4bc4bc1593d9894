/*
 * Holds ZoneFinder::Find to a plain scan that makes the code of each record in turn and compares
 * whole strings. Records turns a short text into ZoneInfo records, and both the scan and the
 * finder then get the same records and the same code. The table test checks its expected index
 * against the scan first, so a mistake in a row is not mistaken for one in the finder. The second
 * test needs no expected indexes: it walks ranges of devices and zone numbers and only asks that
 * the two agree.
 */
#include <QtTest>

#include "link/ResourceCode.h"
#include "tiles/ZoneFinder.h"

using namespace AlarmHostUI;

namespace {

// "device:zone device:zone ..."
QVector<ZoneInfo> Records(const QString& strRecords)
{
    QVector<ZoneInfo> vecZones;
    // Empty parts are skipped so that an empty text gives no records, and so that a text ending in
    // a space, as strRun does, gains no extra record with device 0 and zone 0.
    for (const QString& strRecord : strRecords.split(' ', Qt::SkipEmptyParts)) {
        ZoneInfo info;
        info.nDeviceId = strRecord.section(':', 0, 0).toLongLong();
        info.nZoneNo = strRecord.section(':', 1, 1).toInt();
        vecZones.append(info);
    }
    return vecZones;
}

// What the finder must give: the first record whose own code the text is, byte for byte.
int FirstWithCode(const QVector<ZoneInfo>& vecZones, const std::string& strCode)
{
    // The scan goes in record order and stops at the first match. In the dense list zone 2 stands
    // at indexes 1 and 3, so its code gives 1.
    for (int i = 0; i < vecZones.size(); ++i) {
        if (ResourceCode::ZoneCode(vecZones.at(i).nDeviceId, vecZones.at(i).nZoneNo) == strCode)
            return i;
    }
    return -1;
}

} // namespace

class ZoneFinderTest : public QObject
{
    Q_OBJECT

private slots:
    void findsTheFirstRecordWithTheCode_data()
    {
        QTest::addColumn<QString>("records");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("index");
        // One device, dense numbers: the table and the device's prefix.
        const QString dense = "301:1 301:2 301:3 301:2 301:0 301:12";
        QTest::newRow("dense") << dense << "301$3$0$3" << 2;
        QTest::newRow("dense, the first of two") << dense << "301$3$0$2" << 1;
        QTest::newRow("dense, zone 0") << dense << "301$3$0$0" << 4;
        QTest::newRow("dense, past the table") << dense << "301$3$0$13" << -1;
        QTest::newRow("dense, not listed") << dense << "301$3$0$7" << -1;
        QTest::newRow("dense, leading zero") << dense << "301$3$0$03" << -1;
        QTest::newRow("dense, padded device") << dense << "0301$3$0$3" << -1;
        QTest::newRow("dense, negative") << dense << "301$3$0$-3" << -1;
        QTest::newRow("dense, another device") << dense << "302$3$0$3" << -1;
        // Device 3011 begins with the digits of 301, so the device must be compared up to its
        // separator.
        QTest::newRow("dense, a longer device") << dense << "3011$3$0$3" << -1;
        QTest::newRow("dense, other middle") << dense << "301$3$1$3" << -1;
        QTest::newRow("dense, trailing text") << dense << "301$3$0$3$" << -1;
        QTest::newRow("dense, ten digits") << dense << "301$3$0$0000000003" << -1;
        // No number follows the prefix. It must not be read as zone 0, which this list does hold,
        // at index 4.
        QTest::newRow("dense, prefix alone") << dense << "301$3$0$" << -1;
        QTest::newRow("dense, host text") << dense << "301" << -1;
        QTest::newRow("empty code") << dense << "" << -1;
        // Numbers far apart, two devices, negative numbers: the general look-up.
        const QString sparse = "301:5 301:900001 302:5 -7:-2";
        QTest::newRow("sparse") << sparse << "301$3$0$900001" << 1;
        QTest::newRow("sparse, other device") << sparse << "302$3$0$5" << 2;
        QTest::newRow("sparse, negative") << sparse << "-7$3$0$-2" << 3;
        QTest::newRow("sparse, not listed") << sparse << "302$3$0$900001" << -1;
        QTest::newRow("sparse, leading zero") << sparse << "301$3$0$05" << -1;
        // Numbers running up by one in the records' order: found by their place.
        const QString run = "301:4 301:5 301:6 301:7";
        // In a run the index is the number less the first number: 6 - 4 = 2. Zone 3 would give -1
        // and zone 8 would give 4, one past the last index.
        QTest::newRow("run") << run << "301$3$0$6" << 2;
        QTest::newRow("run, first") << run << "301$3$0$4" << 0;
        QTest::newRow("run, last") << run << "301$3$0$7" << 3;
        QTest::newRow("run, before the first") << run << "301$3$0$3" << -1;
        QTest::newRow("run, past the last") << run << "301$3$0$8" << -1;
        QTest::newRow("run, another device") << run << "302$3$0$5" << -1;
        QTest::newRow("run, leading zero") << run << "301$3$0$05" << -1;
        QTest::newRow("run from zero") << "301:0 301:1" << "301$3$0$0" << 0;
        QTest::newRow("run far from zero") << "301:900000 301:900001" << "301$3$0$900001" << 1;
        // The last number is the largest a 32-bit int holds, so working out the number after it
        // would overflow.
        QTest::newRow("run near the top") << "301:2147483646 301:2147483647" << "301$3$0$2147483647" << 1;
        QTest::newRow("one record") << "301:9" << "301$3$0$9" << 0;
        // Almost a run: a gap, a turn, a repeat, a second device.
        QTest::newRow("run with a gap") << "301:1 301:2 301:4 301:5" << "301$3$0$4" << 2;
        QTest::newRow("run with a gap, the gap") << "301:1 301:2 301:4 301:5" << "301$3$0$3" << -1;
        // First and last differ by 3 over four records, just as in a true run, so the two ends
        // alone do not prove one.
        QTest::newRow("run out of order") << "301:1 301:3 301:2 301:4" << "301$3$0$2" << 2;
        QTest::newRow("run with a repeat") << "301:1 301:2 301:2 301:3" << "301$3$0$3" << 3;
        QTest::newRow("run over two devices") << "301:1 302:2 301:3" << "301$3$0$3" << 2;
        QTest::newRow("run over two devices, other") << "301:1 302:2 301:3" << "301$3$0$2" << -1;
        QTest::newRow("run of negatives") << "301:-2 301:-1 301:0" << "301$3$0$-1" << 1;
        QTest::newRow("no records") << "" << "301$3$0$1" << -1;
    }
    void findsTheFirstRecordWithTheCode()
    {
        QFETCH(QString, records);
        QFETCH(QString, code);
        QFETCH(int, index);
        const QVector<ZoneInfo> vecZones = Records(records);
        const std::string strCode = code.toStdString();
        QCOMPARE(FirstWithCode(vecZones, strCode), index);
        QCOMPARE(ZoneFinder(vecZones).Find(strCode), index);
    }

    // Every code of a host's zones and of its neighbours' numbers, against the codes made.
    void agreesWithTheCodesMade()
    {
        QString strRun;
        for (int nZone = 1; nZone <= 1000; ++nZone)
            strRun += QStringLiteral("88:%1 ").arg(nZone);
        for (const QString& strRecords : {QStringLiteral("88:1 88:2 88:9 88:10 88:99 88:100 88:1000 88:1"), strRun}) {
            const QVector<ZoneInfo> vecZones = Records(strRecords);
            const ZoneFinder finder(vecZones);
            // Devices 8 and 888 share their digits with 88 and must still find nothing.
            for (int64_t llDevice : {int64_t(8), int64_t(88), int64_t(888)}) {
                // The range passes both ends of the run: -2 to 0 lie before its first number, 1001
                // and 1002 after its last.
                for (int nZone = -2; nZone <= 1002; ++nZone) {
                    const std::string strCode = ResourceCode::ZoneCode(llDevice, nZone);
                    QCOMPARE(finder.Find(strCode), FirstWithCode(vecZones, strCode));
                }
            }
        }
    }
};

QTEST_MAIN(ZoneFinderTest)
#include "tst_ZoneFinder.moc"
