// A device event read once: which host and zone its code names.
#include <QtTest>
#include "link/AlarmHostCodes.h"
#include "link/DeviceEvent.h"

using AlarmHostUI::DeviceEvent;

class TestDeviceEvent : public QObject
{
    Q_OBJECT
private slots:
    void ofCode_data();
    void ofCode();
    void ofZoneIsTheZonesOwnCode();
    void readTakesTheStateOfAStateReport();
};

// A zone that is not named is expected as bZone false with nZoneNo -1, and a host that is not
// named as bHost false with llDeviceId 0.
void TestDeviceEvent::ofCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("host");
    QTest::addColumn<qlonglong>("id");
    QTest::addColumn<bool>("zone");
    QTest::addColumn<int>("number");
    QTest::newRow("zone code") << "101$3$0$4" << true << 101LL << true << 4;
    // 4294967397 is 2^32 + 101, so an id cut to 32 bits would come out as 101 and fail this row.
    QTest::newRow("wide id") << "4294967397$3$0$1" << true << 4294967397LL << true << 1;
    QTest::newRow("negative zone") << "101$3$0$-2" << true << 101LL << true << -2;
    // The same numbers written otherwise are no zone's code; the first part still names the host.
    QTest::newRow("leading zero") << "0101$3$0$4" << true << 101LL << false << -1;
    QTest::newRow("other middle") << "101$2$0$4" << true << 101LL << false << -1;
    QTest::newRow("host text") << "101" << true << 101LL << false << -1;
    QTest::newRow("zone not a number") << "101$3$0$x" << true << 101LL << false << -1;
    // The tail is well formed here, yet without a numeric host in front no zone is reported
    // either.
    QTest::newRow("no host") << "x$3$0$4" << false << 0LL << false << -1;
    QTest::newRow("empty") << "" << false << 0LL << false << -1;
}

void TestDeviceEvent::ofCode()
{
    QFETCH(QString, code);
    QFETCH(bool, host);
    QFETCH(qlonglong, id);
    QFETCH(bool, zone);
    QFETCH(int, number);
    const DeviceEvent event = DeviceEvent::OfCode(code.toStdString());
    // The text is kept as given, also when it names neither host nor zone.
    QCOMPARE(event.strCode, code.toStdString());
    QCOMPARE(event.bHost, host);
    QCOMPARE(qlonglong(event.llDeviceId), id);
    QCOMPARE(event.bZone, zone);
    QCOMPARE(event.nZoneNo, number);
}

// Writes a code and reads it back. The literal text is compared too, because a round trip alone
// would pass with any format on which writer and reader agree.
void TestDeviceEvent::ofZoneIsTheZonesOwnCode()
{
    const DeviceEvent made = DeviceEvent::OfZone(4294967397LL, 12);
    const DeviceEvent read = DeviceEvent::OfCode(made.strCode);
    QCOMPARE(made.strCode, std::string("4294967397$3$0$12"));
    QCOMPARE(read.bZone, true);
    QCOMPARE(read.llDeviceId, made.llDeviceId);
    QCOMPARE(read.nZoneNo, made.nZoneNo);
}

// One Param is read under two kinds with nArg1 left at 9, so only nKind can decide whether that 9
// becomes the state.
void TestDeviceEvent::readTakesTheStateOfAStateReport()
{
    DeviceFuncLogical::IAlarmHostObserver::Param param;
    param.strCode = "101$3$0$4";
    param.nArg1 = 9;
    param.nKind = DeviceFuncLogical::EVT_CHANGE_STATUS;
    QCOMPARE(DeviceEvent::Read(param).nState, 9);
    QCOMPARE(DeviceEvent::Read(param).nZoneNo, 4);
    // A result's first argument is no state.
    param.nKind = DeviceFuncLogical::EVT_SET_HOST_STATUS;
    QCOMPARE(DeviceEvent::Read(param).nState, 0);
}

QTEST_MAIN(TestDeviceEvent)
#include "tst_DeviceEvent.moc"
