/*
 * Checks the process-wide list of alarm codes: insertion order, one entry per code, exact matching
 * on removal, and a fresh list after release. The tests reach the object through GetInstance,
 * which creates it when there is none, so what one test adds would be seen by the next unless the
 * instance is released in between.
 */
#include <QtTest>
#include <string>
#include "dialogs/CAlarmEventTackle.h"

using Codes = QList<std::string>;

class TestAlarmEventTackle : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function, even one that stopped at a failed check, so the
    // next starts with an empty list.
    void cleanup() { CAlarmEventTackle::ReleaseInstance(); }

    void oneInstance();
    void addKeepsOrderAndOneOfEach();
    void removeAbsentOrFromEmpty();
    void clear();
    void releaseGivesFreshRegister();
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
    // The repeated code must neither be added again nor move behind the second one.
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
    // A prefix of both stored codes; removal must compare the whole string, so nothing goes.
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
    // QPointer turns null when the object is destroyed. Comparing old and new addresses would
    // prove little, since a new object may reuse the memory.
    QPointer<CAlarmEventTackle> pOld = CAlarmEventTackle::GetInstance();
    CAlarmEventTackle::ReleaseInstance();
    QVERIFY(pOld.isNull());
    CAlarmEventTackle::ReleaseInstance();   // nothing to release
    QVERIFY(CAlarmEventTackle::GetInstance()->GetAlarmList().isEmpty());
}

QTEST_MAIN(TestAlarmEventTackle)
#include "tst_CAlarmEventTackle.moc"
