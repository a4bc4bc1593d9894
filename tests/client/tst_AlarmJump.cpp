// From an alarm of the queue to its zone: Enter or a double click on the alarm opens its host and
// subsystem in the page, scrolls the zone's tile on screen and focuses it, for a host that was not
// on show.
#include <QtTest>
#include <QDockWidget>
#include <QTableView>
#include <QTemporaryDir>
#include "ClientApp.h"
#include "ClientMainWindow.h"
#include "Simulation.h"
#include "journal/ActiveAlarmModel.h"
#include "journal/Journal.h"

using namespace AlarmHostClient;

namespace {
const qint64 HOST = 1001;       // "Head office panel": zone 4 "Office PIR" in subsystem 2 "First floor"
const qint64 OTHER = 1002;      // "Warehouse panel", on show when the alarm comes

// The focused widget when it is the zone tile that tells this name, else null.
QWidget* FocusedZoneTile(const QString& strName)
{
    QWidget* pFocus = QApplication::focusWidget();
    if (!pFocus || qstrcmp(pFocus->metaObject()->className(), "AlarmHostUI::DfcAreaWidget") != 0
        || !pFocus->accessibleName().startsWith(strName))
        return nullptr;
    return pFocus;
}
}

class tst_AlarmJump : public QObject
{
    Q_OBJECT
private slots:
    void alarmOpensItsZone_data();
    void alarmOpensItsZone();
};

void tst_AlarmJump::alarmOpensItsZone_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<int>("zone");
    QTest::addColumn<int>("subSystem");
    QTest::addColumn<QString>("name");
    QTest::newRow("Enter, zone of a subsystem") << true << 4 << 2 << "Office PIR";
    QTest::newRow("double click, zone of a subsystem") << false << 7 << 2 << "Stairs PIR";
    QTest::newRow("Enter, zone of no subsystem") << true << 8 << -1 << "Panic button";
}

void tst_AlarmJump::alarmOpensItsZone()
{
    QFETCH(bool, byKey);
    QFETCH(int, zone);
    QFETCH(int, subSystem);
    QFETCH(QString, name);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ClientOptions options;
    options.strConfigDir = dir.path();
    options.strJournal = dir.filePath(QStringLiteral("journal.sqlite"));
    options.strOperator = QStringLiteral("Dana");
    options.bOpen = true;
    options.llOpenHost = OTHER;
    ClientApp client;
    QString strError;
    QStringList listNotes;
    QVERIFY2(client.Start(options, strError, listNotes), qPrintable(strError));
    ClientMainWindow* pWindow = client.Window();
    QVERIFY(QTest::qWaitForWindowActive(pWindow));
    QWidget* pPanel = nullptr;
    for (QWidget* pWidget : pWindow->Tabs()->findChildren<QWidget*>()) {
        if (pWidget->inherits("AlarmHostUI::AlarmHostDfcAreaWidget"))
            pPanel = pWidget;
    }
    QVERIFY(pPanel);

    client.Simulation()->RaiseAlarm(HOST, zone);
    QTRY_COMPARE_WITH_TIMEOUT(pWindow->PendingAlarms(), 1, 10000);
    auto* pTable = pWindow->findChild<QTableView*>(QStringLiteral("ActiveAlarmTable"));
    QVERIFY(pTable);
    QTRY_COMPARE(pTable->model()->rowCount(), 1);
    const QModelIndex row = pTable->model()->index(0, ActiveAlarmModel::COL_ZONE);
    pTable->setFocus();
    pTable->setCurrentIndex(row);
    if (byKey) {
        QTest::keyClick(pTable, Qt::Key_Return);
    } else {
        const QPoint at = pTable->visualRect(row).center();
        // As the mouse does it: press and release, then the second press as a double click.
        QTest::mouseClick(pTable->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(pTable->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    QTRY_VERIFY_WITH_TIMEOUT(FocusedZoneTile(name), 10000);
    QWidget* pTile = FocusedZoneTile(name);
    QVERIFY(pPanel->isAncestorOf(pTile));
    QVERIFY(!pTile->visibleRegion().isEmpty());
    // The subsystem's area for a zone of a subsystem, the host's zone list otherwise.
    auto* pArea = pPanel->findChild<QWidget*>(QStringLiteral("WgtSystemArea"));
    QVERIFY(pArea);
    QCOMPARE(pArea->isVisible(), subSystem >= 0);
    QCOMPARE(pArea->isAncestorOf(pTile), subSystem >= 0);
    client.Shutdown();
}

QTEST_MAIN(tst_AlarmJump)
#include "tst_AlarmJump.moc"
