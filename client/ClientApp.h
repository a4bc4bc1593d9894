#pragma once
#include <memory>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include "ClientOptions.h"

class QTimer;
class QTranslator;

namespace AlarmSim { class Simulation; }
namespace AlarmSite { class SiteServices; }

namespace AlarmHostClient {

class AlarmSound;
class AlarmSoundOutput;
class ClientMainWindow;
class Journal;
class OperatorServices;
class JournalLocation;
class JournalShutdownSignals;
class PluginHost;

// The client as a whole: the simulated services, the plug-ins and their pages, the window, and
// the start-up actions asked for on the command line.
class ClientApp : public QObject
{
    Q_OBJECT
public:
    // Exit status for a bad option or an unusable file or folder.
    // EXIT_JOURNAL_LOST: the client closed, but events could not be written to the journal.
    enum { EXIT_BAD_INPUT = 2, EXIT_SCREENSHOT_FAILED = 1, EXIT_JOURNAL_LOST = 3 };

    explicit ClientApp(QObject* pParent = nullptr);
    ~ClientApp() override;

    // Loads everything and shows the window. False with the message when the input is refused;
    // nothing is left half made then. listNotes gets what was skipped or left out, and why.
    bool Start(const ClientOptions& options, QString& strError, QStringList& listNotes);
    // Pages destroyed, plug-ins released, services stopped; also done by the destructor.
    // Closes everything; EXIT_JOURNAL_LOST when the journal lost events, 0 otherwise.
    int Shutdown();

    // Where the options put the journal. False with the fault for a URL that does not read.
    static bool JournalLocationFor(const ClientOptions& options, JournalLocation& location, QString& strError);
    // --export-journal: writes the journal as CSV. The exit status: 0, or 2 with the message.
    static int ExportJournal(const ClientOptions& options, QString& strMessage);

    ClientMainWindow* Window() const;
    Journal* EventJournal() const;
    AlarmSim::Simulation* Simulation() const;
    // With --site: the network services, and no simulation.
    AlarmSite::SiteServices* Site() const;
    PluginHost* Plugins() const;
    // The operator on duty and the services the pages got, which check the operator's rights.
    OperatorServices* Operators() const;
    AlarmSound* Sound() const;

    // Where the alarm sound goes; a test hands its own before Start. Default: the speakers.
    void SetSoundOutput(std::unique_ptr<AlarmSoundOutput> pOutput);

    // Chooses host llHost, or subsystem nSubSystem of it (-1: the host), as a left click on its
    // node in a page's device tree would. False when the node is not in any page's tree.
    bool ClickTreeNode(qint64 llHost, int nSubSystem);
    // Scrolls zone nZone of host llHost on screen and focuses it, in the page that shows it.
    bool ShowZone(qint64 llHost, int nZone);

signals:
    // With --screenshot: the picture has been written (0) or could not be (1).
    void signalScreenshotDone(int nExitCode);

private slots:
    void OnOpenStep();
    // An alarm of the queue chosen: its host, its subsystem (-1 none) and its zone on show.
    void OnAlarmChosen(qint64 llHost, int nSubSystem, int nZone);
    void OnScreenshotPoll();
    void OnAlarmsChanged();
    void OnSoundChanged();
    void OnMuteSound();
    void OnUnmuteSound();

private:
    bool ReadInputs(const ClientOptions& options, QString& strError, QStringList& listNotes);
    bool OpenJournal(const ClientOptions& options, const QString& strSettings, QString& strError);
    bool ReadSoundSettings(const QString& strSettings, QString& strError);
    void SetUpOperatorAndSound();
    // --site: the URL, the account and the command expiry checked; connected and mirrored.
    bool StartSite(const ClientOptions& options, const QString& strSettings, QString& strError);

    ClientOptions m_options;
    std::unique_ptr<AlarmSim::Simulation> m_pSim;
    std::unique_ptr<AlarmSite::SiteServices> m_pSite;
    std::unique_ptr<PluginHost> m_pPlugins;
    std::unique_ptr<ClientMainWindow> m_pWindow;
    std::unique_ptr<Journal> m_pJournal;
    std::unique_ptr<QTranslator> m_pTranslator;
    std::unique_ptr<QTranslator> m_pQtTranslator;   // Qt's own texts, where Qt has the language
    std::unique_ptr<OperatorServices> m_pOperators;
    std::unique_ptr<AlarmSound> m_pSound;
    std::unique_ptr<AlarmSoundOutput> m_pSoundOutput;
    QString m_strSettingsFile;
    int m_nMuteMinutes = 5;
    std::unique_ptr<JournalShutdownSignals> m_pSignals;
    QTimer* m_pOpenTimer;
    QTimer* m_pShotTimer;
    QElapsedTimer m_clock;
    int m_nOpenState = 0;       // 0 host to click, 1 subsystem to click, 3 zone to show, 2 done
    qint64 m_llOpenHost = 0;
    int m_nOpenSubSystem = -1;
    int m_nOpenZone = -1;
    int m_nOpenTries = 0;
    qint64 m_llSettledSince = -1;
    QStringList m_listNotes;
};

} // namespace AlarmHostClient
