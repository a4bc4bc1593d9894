/*
 * Checks the link layer's text helpers, fixed constants and Param record. Qt Test runs the private
 * slots of TestLink; where a slot has a partner ending in _data, the partner fills a table and the
 * test body runs once for each row. The resource code tests set a lenient reader, Read, against a
 * strict one, ReadZoneCode, and hold both to the text ZoneCode builds. The last test sends a Param
 * from a worker thread through ParamEmitter to ParamReceiver, and relies on the registration done
 * in initTestCase.
 */
#include <climits>
#include <QtTest>
#include <QTextDocument>
#include <QThread>
#include "link/AlarmHostCodes.h"
#include "link/IAlarmHostObserver.h"
#include "link/ResourceCode.h"
#include "link/ShownName.h"

using DeviceFuncLogical::IAlarmHostObserver;
using namespace AlarmHostUI;

// Emits a record the way an observer's Notify does, from whatever thread calls it.
class ParamEmitter : public QObject
{
    Q_OBJECT
public:
    // An automatic connection compares the receiver's thread with the thread running this call,
    // not with the one the emitter lives in. Called from a worker, it therefore queues the record
    // for a receiver of the main thread.
    void Emit(const IAlarmHostObserver::Param& param) { emit signalParam(param); }
signals:
    // The type is spelled here as in the SIGNAL and SLOT strings below. String-based connect
    // matches that text, so a different qualification on one side makes the connection fail at run
    // time.
    void signalParam(IAlarmHostObserver::Param param);
};

// Keeps two lists in step: entry i of listThreads is the thread that ran the slot for entry i of
// listReceived. Neither has a lock, so delivery must stay in one thread.
class ParamReceiver : public QObject
{
    Q_OBJECT
public:
    QList<IAlarmHostObserver::Param> listReceived;
    QList<QThread*> listThreads;
public slots:
    void OnParam(IAlarmHostObserver::Param param)
    {
        listReceived.append(param);
        // This is the thread executing the slot, not the sender's, which is how the test tells
        // queued delivery from a direct call.
        listThreads.append(QThread::currentThread());
    }
};

class TestLink : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test. Queued signals copy their arguments through Qt's meta-type
    // system, so registration has to precede paramCrossesThreadsWhole.
    void initTestCase() { RegisterAlarmHostMetaTypes(); }

    void shownName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("tip");   // the tool tip's text as rich text shows it
        QTest::newRow("plain") << "Hall 2" << "Hall 2" << "Hall 2";
        // The tip must escape its text: put into rich text as it stands, <b> would be taken as
        // formatting and the document would read back "Tom & Jerry".
        QTest::newRow("markup and ampersand") << "Tom & <b>Jerry</b>" << "Tom & <b>Jerry</b>" << "Tom & <b>Jerry</b>";
        QTest::newRow("every control out")
            << QString::fromUtf8("a\u202Ab\u202Bc\u202Cd\u202De\u202Ef\u2066g\u2067h\u2068i\u2069j")
            << "abcdefghij" << "abcdefghij";
        // Their neighbours are no such controls: marks, separators and invisible operators stay.
        QTest::newRow("neighbours kept")
            << QString::fromUtf8("\u2029x\u202Fy\u2065z\u206A") << QString::fromUtf8("\u2029x\u202Fy\u2065z\u206A")
            << QString();
        // A name that is not empty can still have nothing to show, and its tool tip must then be
        // empty too.
        QTest::newRow("only controls") << QString::fromUtf8("\u202E\u2066") << QString() << QString();
        QTest::newRow("empty") << QString() << QString() << QString();
    }

    void shownName()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QFETCH(QString, tip);
        QCOMPARE(ShownName::Plain(name), shown);
        // toStdString gives UTF-8 bytes, so both ways in must clean the same name to the same
        // text.
        QCOMPARE(ShownName::FromUtf8(name.toStdString()), shown);
        const QString strTip = ShownName::ToolTip(name);
        // Markup wrapped around an empty name would make a tip that is not empty, and Qt would pop
        // up a blank box for it.
        QCOMPARE(strTip.isEmpty(), shown.isEmpty());
        // An empty tip column skips the reading back. The "neighbours kept" row uses this:
        // toPlainText turns U+2029 into a newline, so its text would not equal the name.
        if (!tip.isEmpty()) {
            QTextDocument doc;
            doc.setHtml(strTip);
            QCOMPARE(doc.toPlainText(), tip);
        }
    }

    // The names are the device's and the host tree's values: a changed value breaks the wire.
    void vocabularyValues_data()
    {
        // Despite its title, this column holds the constant's number; the row's label carries the
        // identifier that a failure prints.
        QTest::addColumn<int>("name");
        QTest::addColumn<int>("value");
        QTest::newRow("OP_ARM") << int(OP_ARM) << 1;
        QTest::newRow("OP_DISARM") << int(OP_DISARM) << 2;
        QTest::newRow("OP_BYPASS") << int(OP_BYPASS) << 3;
        QTest::newRow("OP_CANCEL_KEYBOARD_LIGHT") << int(OP_CANCEL_KEYBOARD_LIGHT) << 4;
        QTest::newRow("OP_ALARM_MODE") << int(OP_ALARM_MODE) << 5;
        QTest::newRow("OP_CANCEL_ALARM") << int(OP_CANCEL_ALARM) << 6;
        QTest::newRow("OP_NORMAL") << int(OP_NORMAL) << 7;
        QTest::newRow("OP_ISOLATE") << int(OP_ISOLATE) << 8;
        QTest::newRow("OP_FORCE_ARM") << int(OP_FORCE_ARM) << 9;
        QTest::newRow("OP_OPEN_ALARM") << int(OP_OPEN_ALARM) << 10;
        QTest::newRow("OP_CLOSE_ALARM") << int(OP_CLOSE_ALARM) << 11;
        QTest::newRow("TARGET_HOST") << int(TARGET_HOST) << 1;
        QTest::newRow("TARGET_ZONE") << int(TARGET_ZONE) << 2;
        // -1 has all bits set, so STATE_NONE & STATE_ARM is not zero. It has to be compared as a
        // whole value, not tested as a flag.
        QTest::newRow("STATE_NONE") << int(STATE_NONE) << -1;
        // From here to 0x100 each state is a bit of its own, so states can be joined with OR.
        QTest::newRow("STATE_ARM") << int(STATE_ARM) << 0x001;
        QTest::newRow("STATE_DISARM") << int(STATE_DISARM) << 0x002;
        QTest::newRow("STATE_BYPASS") << int(STATE_BYPASS) << 0x004;
        QTest::newRow("STATE_ALARM") << int(STATE_ALARM) << 0x008;
        QTest::newRow("STATE_NORMAL") << int(STATE_NORMAL) << 0x010;
        QTest::newRow("STATE_ISOLATE") << int(STATE_ISOLATE) << 0x020;
        QTest::newRow("STATE_SUBSYSTEM_ARM") << int(STATE_SUBSYSTEM_ARM) << 0x040;
        QTest::newRow("STATE_SUBSYSTEM_DISARM") << int(STATE_SUBSYSTEM_DISARM) << 0x080;
        QTest::newRow("STATE_SUBSYSTEM_PART_ARM") << int(STATE_SUBSYSTEM_PART_ARM) << 0x100;
        // Zone values join a condition bit with an arming bit: 5 is STATE_BYPASS 4 plus STATE_ARM
        // 1, 18 is STATE_NORMAL 16 plus STATE_DISARM 2, and 33 is STATE_ISOLATE 32 plus 1.
        QTest::newRow("ZONE_BYPASS_ARMED") << int(ZONE_BYPASS_ARMED) << 5;
        QTest::newRow("ZONE_BYPASS_DISARMED") << int(ZONE_BYPASS_DISARMED) << 6;
        QTest::newRow("ZONE_NORMAL_ARMED") << int(ZONE_NORMAL_ARMED) << 17;
        QTest::newRow("ZONE_NORMAL_DISARMED") << int(ZONE_NORMAL_DISARMED) << 18;
        QTest::newRow("ZONE_ISOLATED_ARMED") << int(ZONE_ISOLATED_ARMED) << 33;
        QTest::newRow("ZONE_ISOLATED_DISARMED") << int(ZONE_ISOLATED_DISARMED) << 34;
        // 3 carries the STATE_ARM and STATE_DISARM bits at once, which no other ZONE_ value in
        // this table does.
        QTest::newRow("ZONE_QUERY_SUBSYSTEM_ARMED") << int(ZONE_QUERY_SUBSYSTEM_ARMED) << 3;
        // The four roles lie above Qt::UserRole, 256, and so clear of the roles Qt uses itself.
        QTest::newRow("ROLE_DEVICE_ID") << int(ROLE_DEVICE_ID) << 1057;
        QTest::newRow("ROLE_NODE_TYPE") << int(ROLE_NODE_TYPE) << 1058;
        QTest::newRow("ROLE_SUBSYSTEM_HOST") << int(ROLE_SUBSYSTEM_HOST) << 5000;
        QTest::newRow("ROLE_SUBSYSTEM_NUMBER") << int(ROLE_SUBSYSTEM_NUMBER) << 5001;
        QTest::newRow("NODE_GROUP") << int(NODE_GROUP) << 1;
        QTest::newRow("NODE_DEVICE") << int(NODE_DEVICE) << 2;
    }

    void vocabularyValues()
    {
        QFETCH(int, name);
        QFETCH(int, value);
        QCOMPARE(name, value);
    }

    void buildCodes()
    {
        QCOMPARE(ResourceCode::ZoneCode(1052, 7), std::string("1052$3$0$7"));
        QCOMPARE(ResourceCode::HostText(1052), std::string("1052"));
        // The text equals that of zone 0 on host 12, so the code alone cannot tell the two apart.
        QCOMPARE(ResourceCode::HostAlarmCode(12), std::string("12$3$0$0"));
        QCOMPARE(ResourceCode::HostText(-5), std::string("-5"));
        // 2^53 + 1 is the first whole number a double cannot hold; a detour through floating point
        // would end in 992.
        QCOMPARE(ResourceCode::ZoneCode(9007199254740993LL, 0), std::string("9007199254740993$3$0$0"));
    }

    void readCode_data()
    {
        // Read goes by the number of parts between dollar signs. Exactly four give a zone, other
        // counts give bHasZone false and zone -1, and a part that is no number reads as 0.
        QTest::addColumn<QString>("code");
        QTest::addColumn<qlonglong>("device");
        QTest::addColumn<bool>("hasZone");
        QTest::addColumn<int>("zone");
        QTest::newRow("zone code") << "1052$3$0$7" << 1052LL << true << 7;
        QTest::newRow("host text") << "1052" << 1052LL << false << -1;
        QTest::newRow("three parts") << "1052$3$0" << 1052LL << false << -1;
        QTest::newRow("five parts") << "1052$3$0$7$1" << 1052LL << false << -1;
        // The zone reads as 0 with bHasZone still true, so a caller of Read cannot tell this from
        // a real zone 0.
        QTest::newRow("zone not a number") << "1052$3$0$x" << 1052LL << true << 0;
        QTest::newRow("device not a number") << "abc$3$0$4" << 0LL << true << 4;
        // The two middle parts are empty and a zone is still reported: Read does not insist on 3
        // and 0 there.
        QTest::newRow("empty parts") << "$$$" << 0LL << true << 0;
        QTest::newRow("empty code") << "" << 0LL << false << -1;
        // An id that overflows becomes 0 rather than a clipped value, and the zone after it is
        // still read.
        QTest::newRow("id beyond 64 bits") << "99999999999999999999$3$0$2" << 0LL << true << 2;
    }
    void readCode()
    {
        QFETCH(QString, code);
        QFETCH(qlonglong, device);
        QFETCH(bool, hasZone);
        QFETCH(int, zone);
        const CodeParts parts = ResourceCode::Read(code.toStdString());
        QCOMPARE(static_cast<qlonglong>(parts.llDeviceId), device);
        QCOMPARE(parts.bHasZone, hasZone);
        QCOMPARE(parts.nZoneNo, zone);
    }

    // Only a zone's own code, as ZoneCode makes it, names the zone.
    void readZoneCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<qlonglong>("device");
        QTest::addColumn<int>("zone");
        QTest::newRow("zone code") << "1052$3$0$7" << true << 1052LL << 7;
        QTest::newRow("zone 0") << "1052$3$0$0" << true << 1052LL << 0;
        QTest::newRow("negative numbers") << "-5$3$0$-2" << true << -5LL << -2;
        QTest::newRow("widest id") << "-9223372036854775808$3$0$2147483647" << true << LLONG_MIN << INT_MAX;
        // The number would be 1052, but ZoneCode writes it without the zero. Accepting this would
        // give one zone two spellings.
        QTest::newRow("leading zero") << "01052$3$0$7" << false << 0LL << 0;
        QTest::newRow("zone leading zero") << "1052$3$0$07" << false << 0LL << 0;
        QTest::newRow("minus zero") << "1052$3$0$-0" << false << 0LL << 0;
        QTest::newRow("plus sign") << "+1052$3$0$7" << false << 0LL << 0;
        QTest::newRow("other middle") << "1052$3$1$7" << false << 0LL << 0;
        QTest::newRow("five parts") << "1052$3$0$7$1" << false << 0LL << 0;
        // One more than INT_MAX. The code is refused, not wrapped round to a negative zone.
        QTest::newRow("zone beyond int") << "1052$3$0$2147483648" << false << 0LL << 0;
        QTest::newRow("id beyond 64 bits") << "9223372036854775808$3$0$1" << false << 0LL << 0;
        QTest::newRow("empty zone") << "1052$3$0$" << false << 0LL << 0;
        QTest::newRow("empty id") << "$3$0$7" << false << 0LL << 0;
        QTest::newRow("host text") << "1052" << false << 0LL << 0;
        QTest::newRow("space") << "1052$3$0$7 " << false << 0LL << 0;
    }
    void readZoneCode()
    {
        QFETCH(QString, code);
        QFETCH(bool, exact);
        QFETCH(qlonglong, device);
        QFETCH(int, zone);
        // Refused rows expect 0 in both, so a refusal must leave no half result, such as device
        // 1052 from "1052$3$0$07".
        int64_t llDevice = 0;
        int nZone = 0;
        QCOMPARE(ResourceCode::ReadZoneCode(code.toStdString(), llDevice, nZone), exact);
        QCOMPARE(static_cast<qlonglong>(llDevice), device);
        QCOMPARE(nZone, zone);
        // Building the code again must give the very same text, which proves that an accepted code
        // is in ZoneCode's own form.
        if (exact)
            QCOMPARE(ResourceCode::ZoneCode(llDevice, nZone), code.toStdString());
    }

    // A zone list hands a row's numbers on instead of reading them back out of its code: the
    // two must agree for every id and number.
    void roundTrip_data()
    {
        QTest::addColumn<qlonglong>("device");
        QTest::addColumn<int>("zone");
        QTest::newRow("plain") << 1052LL << 7;
        QTest::newRow("zone 0") << 1052LL << 0;
        QTest::newRow("negative") << -5LL << -2;
        // LLONG_MIN has no positive counterpart in 64 bits, so a reader that gathers the digits
        // first and negates afterwards would overflow.
        QTest::newRow("widest") << LLONG_MIN << INT_MAX;
        QTest::newRow("beyond 32 bits") << 9007199254740993LL << INT_MIN;
    }
    void roundTrip()
    {
        QFETCH(qlonglong, device);
        QFETCH(int, zone);
        const CodeParts parts = ResourceCode::Read(ResourceCode::ZoneCode(device, zone));
        QCOMPARE(static_cast<qlonglong>(parts.llDeviceId), device);
        QVERIFY(parts.bHasZone);
        QCOMPARE(parts.nZoneNo, zone);
    }

    void strictDeviceId_data()
    {
        // The whole text must be one number that fits 64 bits, but its spelling is free: "+7" and
        // "0052" pass here, while ReadZoneCode refuses such forms.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qlonglong>("value");
        QTest::newRow("plain") << "1052" << true << 1052LL;
        QTest::newRow("signed") << "-7" << true << -7LL;
        QTest::newRow("plus") << "+7" << true << 7LL;
        QTest::newRow("zone code") << "1052$3$0$7" << false << 0LL;
        QTest::newRow("empty") << "" << false << 0LL;
        QTest::newRow("blank inside") << "10 52" << false << 0LL;
        QTest::newRow("too big") << "99999999999999999999" << false << 0LL;
        QTest::newRow("leading zeros") << "0052" << true << 52LL;
        // Any 18 digits fit in 64 bits. With 19 the value decides, as the next two rows show on
        // either side of the limit.
        QTest::newRow("18 digits") << "999999999999999999" << true << 999999999999999999LL;
        QTest::newRow("largest") << "9223372036854775807" << true << 9223372036854775807LL;
        QTest::newRow("one past the largest") << "9223372036854775808" << false << 0LL;
        QTest::newRow("digits then a letter") << "1052a" << false << 0LL;
    }
    void strictDeviceId()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qlonglong, value);
        int64_t llId = 0;
        QCOMPARE(ResourceCode::ReadDeviceId(text.toStdString(), llId), ok);
        if (ok)
            QCOMPARE(static_cast<qlonglong>(llId), value);
        else
            QCOMPARE(static_cast<qlonglong>(llId), 0LL);
    }

    void paramCopyOwnsItsString()
    {
        IAlarmHostObserver::Param source;
        source.nKind = 2;
        source.strCode = "1052$3$0$7";
        IAlarmHostObserver::Param copy = source;
        copy.strCode[0] = '9';
        copy.nArg1 = 5;
        QCOMPARE(source.strCode, std::string("1052$3$0$7"));
        // nArg1 was not set on source, so the 0 also pins the default a new Param starts with.
        QCOMPARE(source.nArg1, 0);
        QCOMPARE(copy.strCode, std::string("9052$3$0$7"));
    }

    void paramCrossesThreadsWhole()
    {
        ParamEmitter emitter;
        ParamReceiver receiver;
        // Checked because a string-based connect reports a mismatch only through its result at run
        // time.
        QVERIFY(connect(&emitter, SIGNAL(signalParam(IAlarmHostObserver::Param)),
                        &receiver, SLOT(OnParam(IAlarmHostObserver::Param))));

        IAlarmHostObserver::Param param;
        param.nKind = 10;
        // Far longer than a string's inline buffer, so the characters live on the heap, where a
        // shared buffer would show up.
        param.strCode = std::string(4096, 'x');
        param.nArg1 = INT_MIN;
        param.nArg2 = INT_MAX;
        param.nArg3 = -3;
        param.bArg4 = true;

        // The emitter is captured by reference and has to outlive the worker; param is captured by
        // value, so the worker never touches the test's own copy.
        QThread* pWorker = QThread::create([&emitter, param]() {
            // A captured value is const inside the lambda, so the later change needs this local
            // copy.
            IAlarmHostObserver::Param local = param;
            emitter.Emit(local);
            local.strCode.assign(10, 'y');   // the queued copy must not see this
        });
        pWorker->start();
        // wait blocks without running the event loop, so the record is still queued when the
        // worker has ended.
        QVERIFY(pWorker->wait(5000));
        delete pWorker;
        // Runs the event loop until the record arrives; a plain QCOMPARE would look too early and
        // find an empty list.
        QTRY_COMPARE(receiver.listReceived.size(), 1);
        const IAlarmHostObserver::Param& got = receiver.listReceived.first();
        QCOMPARE(receiver.listThreads.first(), QThread::currentThread());
        // QCOMPARE wants the same type on both sides, hence the unsigned literal.
        QCOMPARE(got.nKind, 10u);
        QCOMPARE(got.strCode, param.strCode);
        QCOMPARE(got.nArg1, INT_MIN);
        QCOMPARE(got.nArg2, INT_MAX);
        QCOMPARE(got.nArg3, -3);
        QCOMPARE(got.bArg4, true);
    }
};

// Supplies main() with the application object that queued delivery needs. The .moc include after
// it brings in the generated code for the Q_OBJECT classes defined in this source file.
QTEST_MAIN(TestLink)
#include "tst_link.moc"
