#include <QtTest>
#include <QTextDocument>
#include <QThread>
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
    void Emit(const IAlarmHostObserver::Param& param) { emit signalParam(param); }
signals:
    void signalParam(IAlarmHostObserver::Param param);
};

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
        listThreads.append(QThread::currentThread());
    }
};

class TestLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { RegisterAlarmHostMetaTypes(); }

    void shownName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("tip");   // the tool tip's text as rich text shows it
        QTest::newRow("plain") << "Hall 2" << "Hall 2" << "Hall 2";
        QTest::newRow("markup and ampersand") << "Tom & <b>Jerry</b>" << "Tom & <b>Jerry</b>" << "Tom & <b>Jerry</b>";
        QTest::newRow("every control out")
            << QString::fromUtf8("a\u202Ab\u202Bc\u202Cd\u202De\u202Ef\u2066g\u2067h\u2068i\u2069j")
            << "abcdefghij" << "abcdefghij";
        // Their neighbours are no such controls: marks, separators and invisible operators stay.
        QTest::newRow("neighbours kept")
            << QString::fromUtf8("\u2029x\u202Fy\u2065z\u206A") << QString::fromUtf8("\u2029x\u202Fy\u2065z\u206A")
            << QString();
        QTest::newRow("only controls") << QString::fromUtf8("\u202E\u2066") << QString() << QString();
        QTest::newRow("empty") << QString() << QString() << QString();
    }

    void shownName()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QFETCH(QString, tip);
        QCOMPARE(ShownName::Plain(name), shown);
        QCOMPARE(ShownName::FromUtf8(name.toStdString()), shown);
        const QString strTip = ShownName::ToolTip(name);
        QCOMPARE(strTip.isEmpty(), shown.isEmpty());
        if (!tip.isEmpty()) {
            QTextDocument doc;
            doc.setHtml(strTip);
            QCOMPARE(doc.toPlainText(), tip);
        }
    }

    void buildCodes()
    {
        QCOMPARE(ResourceCode::ZoneCode(1052, 7), std::string("1052$3$0$7"));
        QCOMPARE(ResourceCode::HostText(1052), std::string("1052"));
        QCOMPARE(ResourceCode::HostAlarmCode(12), std::string("12$3$0$0"));
        QCOMPARE(ResourceCode::HostText(-5), std::string("-5"));
        QCOMPARE(ResourceCode::ZoneCode(9007199254740993LL, 0), std::string("9007199254740993$3$0$0"));
    }

    void readCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<qlonglong>("device");
        QTest::addColumn<bool>("hasZone");
        QTest::addColumn<int>("zone");
        QTest::newRow("zone code") << "1052$3$0$7" << 1052LL << true << 7;
        QTest::newRow("host text") << "1052" << 1052LL << false << -1;
        QTest::newRow("three parts") << "1052$3$0" << 1052LL << false << -1;
        QTest::newRow("five parts") << "1052$3$0$7$1" << 1052LL << false << -1;
        QTest::newRow("zone not a number") << "1052$3$0$x" << 1052LL << true << 0;
        QTest::newRow("device not a number") << "abc$3$0$4" << 0LL << true << 4;
        QTest::newRow("empty parts") << "$$$" << 0LL << true << 0;
        QTest::newRow("empty code") << "" << 0LL << false << -1;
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

    void roundTrip()
    {
        const CodeParts parts = ResourceCode::Read(ResourceCode::ZoneCode(1052, 7));
        QCOMPARE(static_cast<qlonglong>(parts.llDeviceId), 1052LL);
        QCOMPARE(parts.nZoneNo, 7);
    }

    void strictDeviceId_data()
    {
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
        QCOMPARE(source.nArg1, 0);
        QCOMPARE(copy.strCode, std::string("9052$3$0$7"));
    }

    void paramCrossesThreadsWhole()
    {
        ParamEmitter emitter;
        ParamReceiver receiver;
        QVERIFY(connect(&emitter, SIGNAL(signalParam(IAlarmHostObserver::Param)),
                        &receiver, SLOT(OnParam(IAlarmHostObserver::Param))));

        IAlarmHostObserver::Param param;
        param.nKind = 10;
        param.strCode = std::string(4096, 'x');
        param.nArg1 = INT_MIN;
        param.nArg2 = INT_MAX;
        param.nArg3 = -3;
        param.bArg4 = true;

        QThread* pWorker = QThread::create([&emitter, param]() {
            IAlarmHostObserver::Param local = param;
            emitter.Emit(local);
            local.strCode.assign(10, 'y');   // the queued copy must not see this
        });
        pWorker->start();
        QVERIFY(pWorker->wait(5000));
        delete pWorker;
        QTRY_COMPARE(receiver.listReceived.size(), 1);
        const IAlarmHostObserver::Param& got = receiver.listReceived.first();
        QCOMPARE(receiver.listThreads.first(), QThread::currentThread());
        QCOMPARE(got.nKind, 10u);
        QCOMPARE(got.strCode, param.strCode);
        QCOMPARE(got.nArg1, INT_MIN);
        QCOMPARE(got.nArg2, INT_MAX);
        QCOMPARE(got.nArg3, -3);
        QCOMPARE(got.bArg4, true);
    }
};

QTEST_MAIN(TestLink)
#include "tst_link.moc"
