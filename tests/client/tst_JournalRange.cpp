// The journal's time filter: a From later than To is refused in words, and the list keeps the
// filter it had, rather than going silently empty.
#include <QtTest>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QTemporaryDir>
#include "ClientApp.h"
#include "ClientMainWindow.h"
#include "LmGUI/LmMessageNotify.h"
#include "LmGUI/LmSingleton.h"
#include "journal/Journal.h"
#include "journal/JournalModel.h"

using namespace AlarmHostClient;

// Drives the filter through the window's own fields and reads the result from the journal's model.
class tst_JournalRange : public QObject
{
    Q_OBJECT
private slots:
    void fromAfterToIsRefused();
};

void tst_JournalRange::fromAfterToIsRefused()
{
    // Declared before the client, so it is destroyed after it and the journal's folder outlasts
    // its user.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ClientOptions options;
    options.strConfigDir = dir.path();
    options.strJournal = dir.filePath(QStringLiteral("journal.sqlite"));
    options.strOperator = QStringLiteral("Dana");
    ClientApp client;
    QString strError;
    QStringList listNotes;
    QVERIFY2(client.Start(options, strError, listNotes), qPrintable(strError));
    ClientMainWindow* pWindow = client.Window();
    // The fields are found by object name; renaming them in the window makes the check below fail.
    auto* pFromCheck = pWindow->findChild<QCheckBox*>(QStringLiteral("JournalFromCheck"));
    auto* pToCheck = pWindow->findChild<QCheckBox*>(QStringLiteral("JournalToCheck"));
    auto* pFrom = pWindow->findChild<QDateTimeEdit*>(QStringLiteral("JournalFrom"));
    auto* pTo = pWindow->findChild<QDateTimeEdit*>(QStringLiteral("JournalTo"));
    QVERIFY(pFromCheck && pToCheck && pFrom && pTo);
    const QDateTime now = QDateTime::currentDateTime();
    // A valid range to begin with, from two days ago to one day ago.
    pFrom->setDateTime(now.addDays(-2));
    pTo->setDateTime(now.addDays(-1));
    pFromCheck->setChecked(true);
    pToCheck->setChecked(true);
    const JournalFilter before = client.EventJournal()->Model()->Filter();
    QVERIFY(before.llFromMs > 0 && before.llToMs > before.llFromMs);
    // Drops notices from the start, since the comparison below expects the refusal to be the sole
    // text.
    LmSingleton<LmMessageNotify>::Instance()->Clear();

    // From moved past To: refused, said once, however often the field changes.
    pFrom->setDateTime(now.addSecs(-3600));
    // One hour ago and half an hour ago are both later than yesterday's To, yet the two changes
    // may give one notice.
    pFrom->setDateTime(now.addSecs(-1800));
    const QString strWhy = QStringLiteral("\"From\" is later than \"To\": the list keeps its former times.");
    QCOMPARE(LmSingleton<LmMessageNotify>::Instance()->Texts(), QStringList{strWhy});
    QCOMPARE(pTo->toolTip(), strWhy);
    QCOMPARE(client.EventJournal()->Model()->Filter().llFromMs, before.llFromMs);
    QCOMPARE(client.EventJournal()->Model()->Filter().llToMs, before.llToMs);

    // Put right, the filter follows and the words go.
    pTo->setDateTime(now);
    QVERIFY(pTo->toolTip().isEmpty());
    // Moving To also brings in the From refused before: half an hour ago is now earlier than To.
    QCOMPARE(client.EventJournal()->Model()->Filter().llFromMs, pFrom->dateTime().toMSecsSinceEpoch());
    client.Shutdown();
}

QTEST_MAIN(tst_JournalRange)
#include "tst_JournalRange.moc"
