/*
 * Checks the single shared register of active alarm codes, texts of the form "7$3$0$1" whose part
 * before the first '$' names the host. Codes go in through AddAlarm or AddNewAlarm and leave
 * singly, by host or all at once, and after such steps GetAlarmList must give the remaining ones
 * in the order they were added. IsAlarm has to agree with that list. Since the register is one
 * object for the whole process, cleanup releases it so that no test sees the codes of the one
 * before.
 */
#include <QtTest>
#include <string>
#include "alarms/CAlarmEventTackle.h"

using Codes = QList<std::string>;

// The tables hold QStringList, which Qt Test can store without further declarations, while the
// register returns standard strings. QCOMPARE wants the same type on both sides, so the expected
// lists are converted.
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
    // Qt Test calls this after each test function and after each table row, also when a check
    // failed, so every row starts with an empty register.
    void cleanup() { CAlarmEventTackle::ReleaseInstance(); }

    void oneInstance();
    void addKeepsOrderAndOneOfEach();
    void removeAbsentOrFromEmpty();
    void clear();
    void releaseGivesFreshRegister();
    void isAlarm();
    void removeHostAlarms_data();
    void removeHostAlarms();
    void codesOfEveryForm_data();
    void codesOfEveryForm();
};

void TestAlarmEventTackle::oneInstance()
{
    CAlarmEventTackle* pFirst = CAlarmEventTackle::GetInstance();
    QVERIFY(pFirst);
    QCOMPARE(CAlarmEventTackle::GetInstance(), pFirst);
    // Without a parent no other QObject deletes the register along with itself; ReleaseInstance
    // ends its life.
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
    // The second "7$3$0$2" neither adds an entry nor moves the first one to the end.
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
    // This text is the beginning of both held codes. Removal goes by the whole text, so it must
    // take neither.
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
    // Held by value, so the clearing that follows must not empty it.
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
    // The old register is destroyed within the call itself; a deletion left to the event loop
    // would still show a live pointer here.
    QVERIFY(pOld.isNull());
    CAlarmEventTackle::ReleaseInstance();   // nothing to release
    QVERIFY(CAlarmEventTackle::GetInstance()->GetAlarmList().isEmpty());
}

// Membership is by whole text in both directions: with "7$3$0$1" held, neither the longer
// "7$3$0$10" nor the shorter "7$3$0$" counts. A code must also stop counting after either way of
// removal, singly or by clearing.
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

    // Hosts 12 and 21 contain the digit 1, so matching host 1 by part of the text would take their
    // codes too.
    const QStringList mixed = {"1$3$0$1", "2$3$0$1", "1$3$0$2", "12$3$0$1", "1$3$0$0", "21$3$0$1"};
    QTest::newRow("one host of several, register order")
        << mixed << QStringList() << 1LL << QStringList({"1$3$0$1", "1$3$0$2", "1$3$0$0"})
        << QStringList({"2$3$0$1", "12$3$0$1", "21$3$0$1"});
    QTest::newRow("a host without alarms") << mixed << QStringList() << 9LL << QStringList() << mixed;
    QTest::newRow("empty register") << QStringList() << QStringList() << 1LL << QStringList() << QStringList();
    // Taking out "5$3$0$1" and adding it again puts it behind "6$3$0$1", so host 5's codes come
    // back as 2, then 1.
    QTest::newRow("removed and added again comes last")
        << QStringList({"5$3$0$1", "5$3$0$2", "6$3$0$1"}) << QStringList({"5$3$0$1"}) << 5LL
        << QStringList({"5$3$0$2", "5$3$0$1"}) << QStringList({"6$3$0$1"});
    // A failed number conversion commonly yields 0. The codes "abc..." and "$..." must still not
    // pass for codes of host 0, which really owns "0$3$0$1".
    QTest::newRow("codes naming no device id belong to no host")
        << QStringList({"abc$3$0$1", "$3$0$1", "0$3$0$1"}) << QStringList() << 0LL << QStringList({"0$3$0$1"})
        << QStringList({"abc$3$0$1", "$3$0$1"});
    // 4294967397 is 4294967296 + 101, so an id cut to 32 bits would become 101 and take the other
    // host's code as well.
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
    // A second removal finds nothing and returns an empty list, so no trace of the host's codes is
    // left behind.
    QCOMPARE(pRegister->RemoveHostAlarms(host), Codes());
}

// Zones' own codes are held by number, every other text by itself: whichever way a code is held,
// each text is its own entry, the register keeps one order, and a host's codes go together.
void TestAlarmEventTackle::codesOfEveryForm_data()
{
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("absent");    // texts near the added ones that are not held
    QTest::addColumn<QStringList>("ofSeven");   // the added codes that host 7's removal takes

    QTest::newRow("zones of one host, both ends of the numbers")
        << QStringList({"7$3$0$0", "7$3$0$65535", "7$3$0$1023", "7$3$0$1024", "7$3$0$1"})
        << QStringList({"7$3$0$2", "7$3$0$1025", "8$3$0$1", "7$3$0$65534"})
        << QStringList({"7$3$0$0", "7$3$0$65535", "7$3$0$1023", "7$3$0$1024", "7$3$0$1"});
    QTest::newRow("numbers past the table and below zero")
        << QStringList({"7$3$0$65536", "7$3$0$-1", "7$3$0$2147483647", "7$3$0$5"})
        << QStringList({"7$3$0$65537", "7$3$0$-2", "7$3$0$6"})
        << QStringList({"7$3$0$65536", "7$3$0$-1", "7$3$0$2147483647", "7$3$0$5"});
    // The host part is read as a number, yet the text stays the identity. "07" and "+7" belong to
    // host 7 and remain separate entries, and a space after the zone does not matter to the host.
    // The code with a leading space is held too, but host 7's removal leaves it.
    QTest::newRow("texts that read as the same zone stay apart")
        << QStringList({"7$3$0$5", "07$3$0$5", "7$3$0$05", "+7$3$0$5", " 7$3$0$5", "7$3$0$5 "})
        << QStringList({"007$3$0$5", "7$3$0$005", "7$3$0$+5"})
        << QStringList({"7$3$0$5", "07$3$0$5", "7$3$0$05", "+7$3$0$5", "7$3$0$5 "});
    // The host is all that decides here: "7" without any '$' and "7$3$0$" without a zone both go
    // with host 7, while "abc" and an empty host part stay.
    QTest::newRow("codes of other kinds and of no host")
        << QStringList({"7$2$0$5", "7$3$1$5", "7", "abc$3$0$1", "$3$0$1", "7$3$0$", "7$3$0$5"})
        << QStringList({"7$2$0$6", "7$3$1$6", "8", "abd$3$0$1", "7$3$0$6"})
        << QStringList({"7$2$0$5", "7$3$1$5", "7", "7$3$0$", "7$3$0$5"});
    // The ids run from a negative one to 9223372036854775807, the largest signed 64-bit number.
    // None is 7, so the removal by host must take nothing.
    QTest::newRow("ids of every width")
        << QStringList({"0$3$0$1", "-5$3$0$1", "4294967397$3$0$1", "101$3$0$1", "9223372036854775807$3$0$1"})
        << QStringList({"1$3$0$1", "5$3$0$1", "4294967396$3$0$1", "9223372036854775806$3$0$1"})
        << QStringList();
}

void TestAlarmEventTackle::codesOfEveryForm()
{
    QFETCH(QStringList, added);
    QFETCH(QStringList, absent);
    QFETCH(QStringList, ofSeven);

    CAlarmEventTackle* pRegister = CAlarmEventTackle::GetInstance();
    for (const QString& strCode : added)
        QVERIFY(pRegister->AddNewAlarm(strCode.toStdString()));
    // AddNewAlarm answers true just for a code not yet held. The repeated round must be refused
    // throughout and, as the next comparison shows, leave the order as it was.
    for (const QString& strCode : added)
        QVERIFY2(!pRegister->AddNewAlarm(strCode.toStdString()), qPrintable(strCode));
    QCOMPARE(pRegister->GetAlarmList(), ToCodes(added));
    for (const QString& strCode : added)
        QVERIFY2(pRegister->IsAlarm(strCode.toStdString()), qPrintable(strCode));
    for (const QString& strCode : absent) {
        QVERIFY2(!pRegister->IsAlarm(strCode.toStdString()), qPrintable(strCode));
        // Removing a near miss must not disturb its neighbour; the list is compared again after
        // the loop.
        pRegister->RemoveAlarm(strCode.toStdString());
    }
    QCOMPARE(pRegister->GetAlarmList(), ToCodes(added));

    // Every other one out, then back at the end: the order follows.
    QStringList expected;
    QStringList readded;
    // The codes at odd positions go to readded. For four codes a, b, c, d the register is first a,
    // c and, once b and d are back, a, c, b, d.
    for (int i = 0; i < added.size(); ++i)
        (i % 2 ? readded : expected).append(added.at(i));
    for (const QString& strCode : readded)
        pRegister->RemoveAlarm(strCode.toStdString());
    for (const QString& strCode : readded)
        QVERIFY2(!pRegister->IsAlarm(strCode.toStdString()), qPrintable(strCode));
    QCOMPARE(pRegister->GetAlarmList(), ToCodes(expected));
    for (const QString& strCode : readded)
        QVERIFY(pRegister->AddNewAlarm(strCode.toStdString()));
    expected += readded;
    QCOMPARE(pRegister->GetAlarmList(), ToCodes(expected));

    // Host 7's codes, of both kinds, leave together in register order; nothing else does.
    QStringList taken;
    QStringList kept;
    // Splitting the current order, not the original one, keeps both expected lists in register
    // order after the shuffle above.
    for (const QString& strCode : expected)
        (ofSeven.contains(strCode) ? taken : kept).append(strCode);
    QCOMPARE(pRegister->RemoveHostAlarms(7), ToCodes(taken));
    QCOMPARE(pRegister->GetAlarmList(), ToCodes(kept));
    for (const QString& strCode : taken)
        QVERIFY2(!pRegister->IsAlarm(strCode.toStdString()), qPrintable(strCode));
    pRegister->ClearAlarms();
    QVERIFY(pRegister->GetAlarmList().isEmpty());
    for (const QString& strCode : added)
        QVERIFY(!pRegister->IsAlarm(strCode.toStdString()));
    // A code held before the clearing must count as new again.
    QVERIFY(pRegister->AddNewAlarm(added.front().toStdString()));
}

// Gives this suite its own main function and program, unlike the dialog suites, which register
// themselves in a shared list.
QTEST_MAIN(TestAlarmEventTackle)
#include "tst_CAlarmEventTackle.moc"
