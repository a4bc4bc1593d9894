/*
 * Drives the promt message classes the way the panel does and compares the lines that arrive in
 * the shared LmMessageNotify object. A CPromtMessage serves as the factory here: it is asked for a
 * message by type number, the message gets its name, result and operation, and ShowPromt turns
 * these into a notification. ShowAsPanel holds that sequence and Notifications() reads the outcome
 * back. As the notifier outlives a test, init() empties it before each test function and data row.
 */
#include <QtTest>
#include <QPointer>
#include <QTranslator>
#include <boost/shared_ptr.hpp>
#include <string>
#include "results/CAlarmHostPromtMessage.h"
#include "results/CDefencePromtMessage.h"
#include "results/CPromtMessage.h"
#include "results/CSubSystemPromtMessge.h"
#include "LmGUI/LmMessageNotify.h"
#include "LmGUI/LmSingleton.h"

namespace {

QStringList Notifications()
{
    return LmSingleton<LmMessageNotify>::Instance()->Texts();
}

// Marks every text with the context it was translated in.
class ContextTranslator : public QTranslator
{
public:
    // A plain QTranslator with no file loaded counts as empty, and installTranslator() returns
    // false for an empty one, so the QVERIFY in translationContexts() depends on this override.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* = nullptr, int = -1) const override
    {
        // The two-argument arg() fills both places in one pass, so place markers inside sourceText
        // come through unchanged.
        return QStringLiteral("<%1:%2>").arg(QLatin1String(context), QLatin1String(sourceText));
    }
};

// As the panel does it for one result event.
void ShowAsPanel(CPromtMessage& factory, int nType, int nResult, const std::string& strName, int nOperation)
{
    // The shared pointer deletes the message when this function returns, before the factory that
    // is its parent.
    boost::shared_ptr<CPromtMessage> pMessage(factory.CreatePromtMessage(nType, nResult));
    QVERIFY(pMessage);
    pMessage->SetName(strName);
    pMessage->GetResultText(nResult);
    pMessage->SetOperation(nOperation);
    pMessage->ShowPromt();
}

} // namespace

class TestPromtMessage : public QObject
{
    Q_OBJECT
private slots:
    void init() { LmSingleton<LmMessageNotify>::Instance()->Clear(); }

    void texts_data();
    void texts();
    void factoryTypes_data();
    void factoryTypes();
    void subsystemShowsNothing();
    void messageIsChildOfFactoryAndGoesWithItsPointer();
    void virtualTexts();
    void translationContexts();
};

// Rows cover three choices: type 0 reads AlarmHost and 1 Defence, a negative result reads Failed
// and zero or above Success, and operations 1 to 11 pick the closing word.
void TestPromtMessage::texts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("name");   // UTF-8
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("expected");

    // A bare string literal streamed into a row is stored as QString, which fits the expected
    // column; names are wrapped in QByteArray to fit theirs.
    QTest::newRow("host arm success") << 0 << 0 << QByteArray("Hall") << 1 << "Success to set AlarmHost Hall arm";
    QTest::newRow("zone isolate failed") << 1 << -1 << QByteArray("Door") << 8 << "Failed to set Defence Door isolated";
    QTest::newRow("positive result succeeds") << 0 << 3 << QByteArray("Hall") << 11 << "Success to set AlarmHost Hall stop alarm bell";
    QTest::newRow("large negative fails") << 0 << -1000 << QByteArray("Hall") << 10 << "Failed to set AlarmHost Hall start alarm bell";

    // The position is the contract: operation n takes entry n - 1, so operation 8 gives words[7],
    // isolated.
    const char* const words[] = {"arm", "Disarm", "Bypass", "cancel keyboard light", "alarm mode", "cancel alarm",
                                 "Normal", "isolated", "force arm", "start alarm bell", "stop alarm bell"};
    for (int op = 1; op <= 11; ++op)
        QTest::addRow("zone operation %d", op)
            << 1 << 0 << QByteArray("Z") << op << QStringLiteral("Success to set Defence Z ") + QLatin1String(words[op - 1]);

    // Outside 1 to 11 the closing word is empty, but the space before it stays, hence the trailing
    // blank. An empty name likewise leaves two blanks in a row.
    QTest::newRow("operation 0") << 1 << 0 << QByteArray("Door") << 0 << "Success to set Defence Door ";
    QTest::newRow("operation 12") << 0 << 0 << QByteArray("Hall") << 12 << "Success to set AlarmHost Hall ";
    QTest::newRow("operation -1") << 1 << -1 << QByteArray("Door") << -1 << "Failed to set Defence Door ";
    QTest::newRow("empty name") << 0 << 0 << QByteArray() << 1 << "Success to set AlarmHost  arm";
    // Two characters in six UTF-8 bytes; they come out whole only if the std::string is read as
    // UTF-8.
    QTest::newRow("chinese name") << 1 << 0 << QByteArray("\xe5\x89\x8d\xe9\x97\xa8") << 2
                                  << QString::fromUtf8("Success to set Defence \xe5\x89\x8d\xe9\x97\xa8 Disarm");
    QTest::newRow("cyrillic name") << 0 << -1 << QByteArray("\xd0\x97\xd0\xb0\xd0\xbb") << 6
                                   << QString::fromUtf8("Failed to set AlarmHost \xd0\x97\xd0\xb0\xd0\xbb cancel alarm");
    QTest::newRow("markup in a name stays text") << 1 << 0 << QByteArray("<b>A&B</b>") << 7
                                                 << "Success to set Defence <b>A&B</b> Normal";
}

void TestPromtMessage::texts()
{
    QFETCH(int, type);
    QFETCH(int, result);
    QFETCH(QByteArray, name);
    QFETCH(int, operation);
    QFETCH(QString, expected);

    CPromtMessage factory(nullptr);
    ShowAsPanel(factory, type, result, name.toStdString(), operation);
    QCOMPARE(Notifications(), QStringList{expected});
}

void TestPromtMessage::factoryTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("className");   // empty: no object
    QTest::newRow("0 host") << 0 << "CAlarmHostPromtMessage";
    QTest::newRow("1 zone") << 1 << "CDefencePromtMessage";
    QTest::newRow("2 subsystem") << 2 << "CSubSystemPromtMessge";
    QTest::newRow("3") << 3 << QString();
    QTest::newRow("100") << 100 << QString();
    QTest::newRow("-1") << -1 << QString();
}

void TestPromtMessage::factoryTypes()
{
    QFETCH(int, type);
    QFETCH(QString, className);
    CPromtMessage factory(nullptr);
    boost::shared_ptr<CPromtMessage> pMessage(factory.CreatePromtMessage(type, 0));
    if (className.isEmpty()) {
        QVERIFY(!pMessage);
        // A refused type must not leave a child behind under the factory.
        QVERIFY(factory.children().isEmpty());
        return;
    }
    QVERIFY(pMessage);
    QCOMPARE(QString::fromLatin1(pMessage->metaObject()->className()), className);
}

void TestPromtMessage::subsystemShowsNothing()
{
    CPromtMessage factory(nullptr);
    ShowAsPanel(factory, 2, 0, "Sub", 1);
    ShowAsPanel(factory, 2, -1, "Sub", 2);
    QVERIFY(Notifications().isEmpty());

    CPromtMessage base(nullptr);
    base.SetName("x");
    base.SetOperation(1);
    base.ShowPromt();
    QVERIFY(Notifications().isEmpty());
}

void TestPromtMessage::messageIsChildOfFactoryAndGoesWithItsPointer()
{
    CPromtMessage factory(nullptr);
    QPointer<CPromtMessage> pWatch;
    {
        boost::shared_ptr<CPromtMessage> pMessage(factory.CreatePromtMessage(1, 0));
        pWatch = pMessage.get();
        QCOMPARE(pMessage->parent(), &factory);
    }
    // Deleting a QObject takes it out of its parent's child list, so the pointer and the factory
    // do not both delete it. That holds only while the pointer goes first.
    QVERIFY(pWatch.isNull());
    QVERIFY(factory.children().isEmpty());
}

void TestPromtMessage::virtualTexts()
{
    CPromtMessage factory(nullptr);
    QCOMPARE(factory.GetTypeText(), QStringLiteral("AlarmHost"));
    QCOMPARE(factory.GetResultText(-1), QStringLiteral("Failed to set"));
    QCOMPARE(factory.GetResultText(0), QStringLiteral("Success to set"));
    factory.SetOperation(9);
    QCOMPARE(factory.GetOperationText(), QString());

    CDefencePromtMessage zone(nullptr, 0);
    zone.SetOperation(9);
    QCOMPARE(zone.GetOperationText(), QStringLiteral("force arm"));
    zone.SetOperation(42);
    QCOMPARE(zone.GetOperationText(), QString());
    // texts() expects Defence in the line shown for a zone, so ShowPromt does not take that word
    // from GetTypeText().
    QCOMPARE(zone.GetTypeText(), QStringLiteral("AlarmHost"));   // not overridden

    CAlarmHostPromtMessage host(nullptr, 0);
    host.SetOperation(1);
    // The same split for the host: operation 1 is shown as arm, while this getter stays empty.
    QCOMPARE(host.GetOperationText(), QString());
}

void TestPromtMessage::translationContexts()
{
    ContextTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    {
        CPromtMessage factory(nullptr);   // the operation words are translated now
        ShowAsPanel(factory, 0, 0, "Hall", 1);
        ShowAsPanel(factory, 1, -1, "Door", 8);
    }
    QCoreApplication::removeTranslator(&translator);
    // The words for result and operation carry the base class's context, the type word that of its
    // own subclass. The outer pair shows that the frame around them is translated in the base
    // context as well.
    QCOMPARE(Notifications(),
             QStringList({"<CPromtMessage:<CPromtMessage:Success to set> <CAlarmHostPromtMessage:AlarmHost> Hall "
                          "<CPromtMessage:arm>>",
                          "<CPromtMessage:<CPromtMessage:Failed to set> <CDefencePromtMessage:Defence> Door "
                          "<CPromtMessage:isolated>>"}));
}

QTEST_MAIN(TestPromtMessage)
#include "tst_CPromtMessage.moc"
