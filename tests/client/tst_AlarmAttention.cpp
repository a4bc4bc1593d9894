// Heard and seen: the alarm sound while alarms wait (through a recording output, not the
// speakers), the count in the title and on the page tab, and the alarm queue kept in front.
#include <QtTest>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include "ClientApp.h"
#include "ClientMainWindow.h"
#include "Simulation.h"
#include "journal/ActiveAlarmModel.h"
#include "journal/Journal.h"
#include "operator/OperatorIdentity.h"
#include "sound/AlarmSound.h"
#include "sound/AlarmSoundOutput.h"

using namespace AlarmHostClient;

namespace {

const qint64 HOST = 1001;   // "Head office panel" of the built-in scenario

struct SoundLog
{
    int nPlays = 0;
    int nStops = 0;
    bool bPlaying = false;
};

class RecordingOutput : public AlarmSoundOutput
{
public:
    explicit RecordingOutput(SoundLog* pLog) : m_pLog(pLog) {}
    void Play() override
    {
        ++m_pLog->nPlays;
        m_pLog->bPlaying = true;
    }
    void Stop() override
    {
        ++m_pLog->nStops;
        m_pLog->bPlaying = false;
    }

private:
    SoundLog* m_pLog;
};

// The text of the tab in front among the window's docks.
QString FrontDock(QMainWindow* pWindow)
{
    for (QTabBar* pBar : pWindow->findChildren<QTabBar*>()) {
        if (pBar->parent() == pWindow && pBar->count() > 1)
            return pBar->tabText(pBar->currentIndex());
    }
    return QString();
}

} // namespace

class tst_AlarmAttention : public QObject
{
    Q_OBJECT
private slots:
    void soundFollowsPendingAndMute();
    void windowShowsPendingAlarms();
};

void tst_AlarmAttention::soundFollowsPendingAndMute()
{
    SoundLog log;
    AlarmSound sound(std::make_unique<RecordingOutput>(&log));
    QSignalSpy spyState(&sound, SIGNAL(signalStateChanged()));
    sound.SetPendingCount(0);
    QCOMPARE(log.nPlays, 0);

    sound.SetPendingCount(2);
    sound.SetPendingCount(3);
    QCOMPARE(log.nPlays, 1);
    QVERIFY(sound.IsPlaying() && log.bPlaying);

    // Muted for a set time: silent, whatever comes meanwhile.
    sound.Mute(300);
    QVERIFY(!log.bPlaying && sound.IsMuted());
    QVERIFY(qAbs(QDateTime::currentDateTime().secsTo(sound.MutedUntil()) - 300) <= 2);
    sound.SetPendingCount(5);
    QCOMPARE(log.nPlays, 1);

    // The mute's time is over: the sound comes back while alarms still wait.
    QVERIFY(QMetaObject::invokeMethod(&sound, "OnMuteOver"));
    QVERIFY(!sound.IsMuted());
    QCOMPARE(log.nPlays, 2);
    QVERIFY(log.bPlaying);

    // Acknowledged: silent, and a mute ending later starts nothing.
    sound.Mute(60);
    sound.SetPendingCount(0);
    sound.Unmute();
    QVERIFY(!log.bPlaying);
    QCOMPARE(log.nPlays, 2);
    QVERIFY(spyState.count() >= 5);
}

void tst_AlarmAttention::windowShowsPendingAlarms()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ClientOptions options;
    options.strConfigDir = dir.path();
    options.strJournal = dir.filePath(QStringLiteral("journal.sqlite"));
    options.strOperator = QStringLiteral("Dana");
    SoundLog log;
    {
        ClientApp client;
        client.SetSoundOutput(std::make_unique<RecordingOutput>(&log));
        QString strError;
        QStringList listNotes;
        QVERIFY2(client.Start(options, strError, listNotes), qPrintable(strError));
        ClientMainWindow* pWindow = client.Window();
        QCOMPARE(OperatorIdentity::Current().Name(), QStringLiteral("Dana"));
        QVERIFY(pWindow->OperatorLabel()->text().contains(QStringLiteral("Dana")));
        QVERIFY(pWindow->windowTitle().endsWith(QStringLiteral("Dana")));
        const QString strTab = pWindow->Tabs()->tabText(0);
        QCOMPARE(FrontDock(pWindow), QStringLiteral("Notifications"));
        QCOMPARE(log.nPlays, 0);

        client.Simulation()->RaiseAlarm(HOST, 6);
        client.Simulation()->RaiseAlarm(HOST, 2);
        QTRY_COMPARE_WITH_TIMEOUT(pWindow->PendingAlarms(), 2, 10000);
        QVERIFY2(pWindow->windowTitle().startsWith(QStringLiteral("2 alarms pending - ")), qPrintable(pWindow->windowTitle()));
        QCOMPARE(pWindow->Tabs()->tabText(0), strTab + QStringLiteral(" (2)"));
        QCOMPARE(FrontDock(pWindow), QStringLiteral("Journal"));
        QCOMPARE(log.nPlays, 1);
        QVERIFY(log.bPlaying);

        // Muted from the menu, as an operator does it.
        QAction* pMute = pWindow->ClientMenu()->findChild<QAction*>(QStringLiteral("MuteSoundAction"));
        QVERIFY(pMute);
        pMute->trigger();
        QVERIFY(!log.bPlaying);
        QVERIFY(pWindow->SoundLabel()->text().contains(QStringLiteral("muted")));

        // The dock keeps rows on show however small the window gets.
        QDockWidget* pDock = pWindow->findChild<QDockWidget*>(QStringLiteral("JournalDock"));
        QVERIFY(pDock);
        pWindow->resize(1024, 700);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        QVERIFY2(pDock->height() >= 180, qPrintable(QString::number(pDock->height())));
        client.Shutdown();
    }
    QVERIFY(!log.bPlaying);

    // Started again with the alarms still waiting: the queue is in front and the sound on.
    {
        SoundLog again;
        ClientApp client;
        client.SetSoundOutput(std::make_unique<RecordingOutput>(&again));
        QString strError;
        QStringList listNotes;
        QVERIFY2(client.Start(options, strError, listNotes), qPrintable(strError));
        ClientMainWindow* pWindow = client.Window();
        QCOMPARE(pWindow->PendingAlarms(), 2);
        QCOMPARE(FrontDock(pWindow), QStringLiteral("Journal"));
        QCOMPARE(again.nPlays, 1);

        client.EventJournal()->AcknowledgeAll();
        QTRY_COMPARE_WITH_TIMEOUT(pWindow->PendingAlarms(), 0, 10000);
        QVERIFY(!again.bPlaying);
        QVERIFY(!pWindow->windowTitle().contains(QStringLiteral("pending")));
        QVERIFY(!pWindow->Tabs()->tabText(0).endsWith(QLatin1Char(')')));
        client.Shutdown();
    }
}

QTEST_MAIN(tst_AlarmAttention)
#include "tst_AlarmAttention.moc"
