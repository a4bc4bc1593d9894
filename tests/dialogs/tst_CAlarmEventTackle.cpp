#include <QtTest>
#include <string>
#include "dialogs/CAlarmEventTackle.h"

using Codes = QList<std::string>;

static Codes ToCodes(const QStringList& list)
{
    Codes codes;
    for (const QString& str : list)
        codes.append(str.toStdString());
    return codes;
}

class TestAlarmEventTackle : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { CAlarmEventTackle::ReleaseInstance(); }

    void oneInstance();
    void addKeepsOrderAndOneOfEach();
    void removeAbsentOrFromEmpty();
    void clear();
    void releaseGivesFreshRegister();
    void isAlarm();
    void removeHostAlarms_data();
    void removeHostAlarms();
};

void TestAlarmEventTackle::oneInstance()
{
    CAlarmEventTackle* pFirst = CAlarmEventTackle::GetInstance();
    QVERIFY(pFirst);
    QCOMPARE(CAlarmEventTackle::GetInstance(), pFirst);
    QCOMPARE(pFirst->parent(), nullptr);
    QVERIFY(pFirst->GetAlarmList().isEmpty());
}

void TestAlarmEventTackle::addKeepsOrderAndOneOfEach()
{
    CAlarmEventTackle* pRegister = CAlarmEventTackle::GetInstance();
    pRegister->AddAlarm("7$3$0$2");
    pRegister->AddAlarm("7$3$0$1");
    pRegister->AddAlarm("7$3$0$2");
    pRegister->AddAlarm("7$3$0$20");   // a longer code is another code
    QCOMPARE(pRegister->GetAlarmList(), Codes({"7$3$0$2", "7$3$0$1", "7$3$0$20"}));
}

void TestAlarmEventTackle::removeAbsentOrFromEmpty()
{
    CAlarmEventTackle* pRegister = CAlarmEventTackle::GetInstance();
    pRegister->RemoveAlarm("7$3$0$1");
    QVERIFY(pRegister->GetAlarmList().isEmpty());

    pRegister->AddAlarm("7$3$0$1");
    pRegister->AddAlarm("7$3$0$2");
    pRegister->RemoveAlarm("7$3$0$3");
    pRegister->RemoveAlarm("7$3$0$");
    QCOMPARE(pRegister->GetAlarmList(), Codes({"7$3$0$1", "7$3$0$2"}));
    pRegister->RemoveAlarm("7$3$0$1");
    QCOMPARE(pRegister->GetAlarmList(), Codes({"7$3$0$2"}));
}

void TestAlarmEventTackle::clear()
{
    CAlarmEventTackle* pRegister = CAlarmEventTackle::GetInstance();
    pRegister->ClearAlarms();
    QVERIFY(pRegister->GetAlarmList().isEmpty());
    pRegister->AddAlarm("1$3$0$1");
    pRegister->AddAlarm("2$3$0$1");
    const Codes copy = pRegister->GetAlarmList();   // what the panel does before clearing
    pRegister->ClearAlarms();
    QVERIFY(pRegister->GetAlarmList().isEmpty());
    QCOMPARE(copy, Codes({"1$3$0$1", "2$3$0$1"}));
}

void TestAlarmEventTackle::releaseGivesFreshRegister()
{
    CAlarmEventTackle::GetInstance()->AddAlarm("1$3$0$1");
    QPointer<CAlarmEventTackle> pOld = CAlarmEventTackle::GetInstance();
    CAlarmEventTackle::ReleaseInstance();
    QVERIFY(pOld.isNull());
    CAlarmEventTackle::ReleaseInstance();   // nothing to release
    QVERIFY(CAlarmEventTackle::GetInstance()->GetAlarmList().isEmpty());
}

void TestAlarmEventTackle::isAlarm()
{
    CAlarmEventTackle* pRegister = CAlarmEventTackle::GetInstance();
    QVERIFY(!pRegister->IsAlarm("7$3$0$1"));
    pRegister->AddAlarm("7$3$0$1");
    QVERIFY(pRegister->IsAlarm("7$3$0$1"));
    QVERIFY(!pRegister->IsAlarm("7$3$0$10"));
    QVERIFY(!pRegister->IsAlarm("7$3$0$"));
    pRegister->RemoveAlarm("7$3$0$1");
    QVERIFY(!pRegister->IsAlarm("7$3$0$1"));
    pRegister->AddAlarm("7$3$0$1");
    pRegister->ClearAlarms();
    QVERIFY(!pRegister->IsAlarm("7$3$0$1"));
}

void TestAlarmEventTackle::removeHostAlarms_data()
{
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("removedFirst");   // taken out by RemoveAlarm before
    QTest::addColumn<qlonglong>("host");
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QStringList>("kept");

    const QStringList mixed = {"1$3$0$1", "2$3$0$1", "1$3$0$2", "12$3$0$1", "1$3$0$0", "21$3$0$1"};
    QTest::newRow("one host of several, register order")
        << mixed << QStringList() << 1LL << QStringList({"1$3$0$1", "1$3$0$2", "1$3$0$0"})
        << QStringList({"2$3$0$1", "12$3$0$1", "21$3$0$1"});
    QTest::newRow("a host without alarms") << mixed << QStringList() << 9LL << QStringList() << mixed;
    QTest::newRow("empty register") << QStringList() << QStringList() << 1LL << QStringList() << QStringList();
    QTest::newRow("removed and added again comes last")
        << QStringList({"5$3$0$1", "5$3$0$2", "6$3$0$1"}) << QStringList({"5$3$0$1"}) << 5LL
        << QStringList({"5$3$0$2", "5$3$0$1"}) << QStringList({"6$3$0$1"});
    QTest::newRow("codes naming no device id belong to no host")
        << QStringList({"abc$3$0$1", "$3$0$1", "0$3$0$1"}) << QStringList() << 0LL << QStringList({"0$3$0$1"})
        << QStringList({"abc$3$0$1", "$3$0$1"});
    QTest::newRow("ids beyond 32 bits do not alias")
        << QStringList({"4294967397$3$0$1", "101$3$0$1"}) << QStringList() << 4294967397LL
        << QStringList({"4294967397$3$0$1"}) << QStringList({"101$3$0$1"});
}

void TestAlarmEventTackle::removeHostAlarms()
{
    QFETCH(QStringList, added);
    QFETCH(QStringList, removedFirst);
    QFETCH(qlonglong, host);
    QFETCH(QStringList, taken);
    QFETCH(QStringList, kept);

    CAlarmEventTackle* pRegister = CAlarmEventTackle::GetInstance();
    for (const QString& strCode : added)
        pRegister->AddAlarm(strCode.toStdString());
    for (const QString& strCode : removedFirst) {
        pRegister->RemoveAlarm(strCode.toStdString());
        pRegister->AddAlarm(strCode.toStdString());
    }
    QCOMPARE(pRegister->RemoveHostAlarms(host), ToCodes(taken));
    QCOMPARE(pRegister->GetAlarmList(), ToCodes(kept));
    for (const QString& strCode : taken)
        QVERIFY(!pRegister->IsAlarm(strCode.toStdString()));
    for (const QString& strCode : kept)
        QVERIFY(pRegister->IsAlarm(strCode.toStdString()));
    QCOMPARE(pRegister->RemoveHostAlarms(host), Codes());
}

QTEST_MAIN(TestAlarmEventTackle)
#include "tst_CAlarmEventTackle.moc"
