/*
 * Takes the client from its options to a running window and back down again. Start has the inputs
 * checked first and then builds window, operator rights, sound, journal pane and pages, on top of
 * either a mirrored site or a simulation; Shutdown takes them apart with the services after their
 * users. After the start two timers do the work: one steps through opening a host, subsystem and
 * zone, the other waits for a quiet page to picture. They share m_nOpenState, whose value 2 means
 * that nothing is left to open. ExportJournal stands apart and needs no started client.
 */
#include "ClientApp.h"
#include <cstdio>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDockWidget>
#include <QMenu>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QPixmap>
#include <QStandardItem>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTimer>
#include <QTranslator>
#include "ClientLog.h"
#include "CatalogueCheck.h"
#include "ClientMainWindow.h"
#include "PluginHost.h"
#include "journal/Journal.h"
#include "journal/JournalLocation.h"
#include "journal/ActiveAlarmModel.h"
#include "journal/JournalPane.h"
#include "operator/CommandGuard.h"
#include "operator/OperatorIdentity.h"
#include "operator/OperatorRights.h"
#include "operator/OperatorServices.h"
#include "sound/AlarmSound.h"
#include "sound/SoundEffectOutput.h"
#include "journal/JournalShutdownSignals.h"
#include "KelvoComponent/GroupTreeCtrl.h"
#include "KelvoModel/GetConfigPath.h"
#include "KelvoModel/GroupTreeModel.h"
#include "LmGUI/LmWaitDialog.h"
#include "UICommonMdl/CIniFile.h"
#include "UICommonMdl/CommonFun.h"
#include "Scenario.h"
#include "Simulation.h"
#include "UserFolders.h"
#include "SiteConnection.h"
#include "SiteCredentials.h"
#include "SiteMirror.h"
#include "SiteServices.h"
#include "SiteUrl.h"
#include "link/AlarmHostCodes.h"

namespace AlarmHostClient {

namespace {

// Roles the page gives its subsystem nodes in the device tree.

// Start-up has settled once this much time has passed and nothing is being waited for ...
const qint64 SETTLE_MIN_MS = 1500;
// ... for this long in a row.
const qint64 SETTLE_QUIET_MS = 400;
// A page that never stops waiting is pictured as it is after this.
const qint64 SCREENSHOT_LIMIT_MS = 110000;
// Both timers use this step, so 20 tries for a host take about two seconds and 100 tries for a
// subsystem about ten.
const int POLL_MS = 100;
// How long --open looks for a subsystem node to appear after the host was chosen.
const int OPEN_SUBSYSTEM_TRIES = 100;

// The client's own frame in the dark colours of the page's skin.
void ApplyDarkLook()
{
    // Fusion draws its controls from the palette, which a native style may ignore in part.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(42, 46, 51));
    palette.setColor(QPalette::WindowText, QColor(220, 224, 228));
    palette.setColor(QPalette::Base, QColor(22, 23, 27));
    palette.setColor(QPalette::AlternateBase, QColor(42, 46, 51));
    palette.setColor(QPalette::Text, QColor(220, 224, 228));
    palette.setColor(QPalette::Button, QColor(58, 62, 67));
    palette.setColor(QPalette::ButtonText, QColor(220, 224, 228));
    palette.setColor(QPalette::Highlight, QColor(0, 168, 255));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(42, 46, 51));
    palette.setColor(QPalette::ToolTipText, QColor(220, 224, 228));
    // The calls above set a role for all colour groups at once, so the disabled colours must come
    // after them or they would be overwritten.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(120, 124, 128));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 124, 128));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 124, 128));
    QApplication::setPalette(palette);
}

// Retention of the journal, in SystemConfig.ini.
const char JOURNAL_GROUP[] = "Journal";
const int DEFAULT_RETENTION_DAYS = 90;
const qint64 DEFAULT_RETENTION_ROWS = 5000000;
// A century, and more rows than any disk of a console holds.
const qint64 MAX_RETENTION_DAYS = 36500;
// Far beyond 32 bits, which is why the row limit stays a qint64 from the settings to the journal.
const qint64 MAX_RETENTION_ROWS = 1000000000000LL;

// The site: how long a command may wait for the site before it is void, in SystemConfig.ini.
const char SITE_GROUP[] = "Site";
// How long start-up waits for the whole site to be mirrored.
const int SITE_START_WAIT_MS = 15000;

// Really opens the file, since permission bits alone do not settle whether reading works. The
// destructor closes it again.
bool CanReadFile(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly);
}

} // namespace

ClientApp::ClientApp(QObject* pParent)
    : QObject(pParent), m_pOpenTimer(new QTimer(this)), m_pShotTimer(new QTimer(this))
{
    // Single shot, with OnOpenStep starting it again at its end: a step may run a wait dialog's
    // event loop, and a repeating timer could fire into the step that is still running.
    m_pOpenTimer->setSingleShot(true);
    connect(m_pOpenTimer, &QTimer::timeout, this, &ClientApp::OnOpenStep);
    m_pShotTimer->setInterval(POLL_MS);
    connect(m_pShotTimer, &QTimer::timeout, this, &ClientApp::OnScreenshotPoll);
}

ClientApp::~ClientApp()
{
    // Harmless after an explicit Shutdown, as each step there accepts that its object is already
    // gone.
    Shutdown();
}

// Null until Start has got past its inputs, and again after Shutdown.
ClientMainWindow* ClientApp::Window() const
{
    return m_pWindow.get();
}

// Null when the client runs on a site; at most one of Simulation and Site is set.
AlarmSim::Simulation* ClientApp::Simulation() const
{
    return m_pSim.get();
}

AlarmSite::SiteServices* ClientApp::Site() const
{
    return m_pSite.get();
}

// Works from the cheapest check to the slowest: address, account and settings are judged before
// any connection is tried. The services are built in a local pointer and kept only at the end, so
// a refusal at any step leaves m_pSite null.
bool ClientApp::StartSite(const ClientOptions& options, const QString& strSettings, QString& strError)
{
    AlarmSite::SiteUrl url;
    if (!url.Parse(options.strSite, strError))
        return false;
    AlarmSite::SiteCredentials account;
    // A credentials file that was named but cannot be used ends the start; the environment is read
    // only when no file was named.
    if (!options.strSiteCredentials.isEmpty()) {
        if (!account.ReadFile(options.strSiteCredentials, strError))
            return false;
    } else {
        account.ReadEnvironment();
    }
    // Refused only when all three hold: there is a password, the link is not TLS and the broker is
    // elsewhere. An account without a password may go over a plain link.
    if (!account.password.isEmpty() && !url.bTls && !url.IsLocal()) {
        account.Clear();
        strError = QStringLiteral("%1: a password is sent only over TLS (mqtts://) or to a broker on this machine; "
                                  "refusing to send it in the clear").arg(url.Shown());
        return false;
    }
    const UICommonMdl::CIniFile ini(strSettings);
    bool bOk = false;
    const int nExpiry = ini.ReadValue(QLatin1String(SITE_GROUP), QStringLiteral("CommandExpirySeconds"),
                                      int(AlarmSite::SiteConnection::DEFAULT_EXPIRY_SECONDS)).toInt(&bOk);
    // The test of bOk catches text such as 60s, for which toInt gives 0.
    if (!bOk || nExpiry < 1 || nExpiry > 3600) {
        account.Clear();
        strError = QStringLiteral("%1: [Site] CommandExpirySeconds must be a whole number from 1 to 3600").arg(strSettings);
        return false;
    }
    auto pSite = std::make_unique<AlarmSite::SiteServices>(url, account, nExpiry);
    // The password is needed no longer than this, so it is cleared before the wait for the site
    // begins.
    account.Clear();
    // The journal hears of the link and of what the network sent that was ignored.
    connect(pSite->Connection(), &AlarmSite::SiteConnection::signalJournalLine, this, [this](const QString& strText) {
        // m_pJournal is looked up for each line rather than captured, so the handler also works
        // without a journal. ReadInputs opens the journal before it calls StartSite, so lines from
        // the first connection attempt can already be kept.
        if (m_pJournal)
            m_pJournal->Writer()->EnqueueNotification(strText, QDateTime::currentMSecsSinceEpoch());
        else
            fprintf(stderr, "alarmhost-client: %s\n", qPrintable(strText));
    });
    if (!pSite->Start(SITE_START_WAIT_MS, strError))
        return false;
    // Can be asked only now that the site is mirrored. The subsystem is not checked here;
    // OnOpenStep reports it if its node never appears.
    if (options.bOpen && !pSite->Mirror()->IsKnownHost(options.llOpenHost)) {
        strError = QStringLiteral("--open %1: the site has no alarm host of that id").arg(options.llOpenHost);
        return false;
    }
    m_pSite = std::move(pSite);
    return true;
}

PluginHost* ClientApp::Plugins() const
{
    return m_pPlugins.get();
}

OperatorServices* ClientApp::Operators() const
{
    return m_pOperators.get();
}

AlarmSound* ClientApp::Sound() const
{
    return m_pSound.get();
}

// Takes ownership. It must be called before Start, because the output is handed to the sound
// object while the client is being set up; without it a SoundEffectOutput is made.
void ClientApp::SetSoundOutput(std::unique_ptr<AlarmSoundOutput> pOutput)
{
    m_pSoundOutput = std::move(pOutput);
}

Journal* ClientApp::EventJournal() const
{
    return m_pJournal.get();
}

// Shared by OpenJournal and ExportJournal, so that an export looks for the journal in the same
// place the running client writes it.
bool ClientApp::JournalLocationFor(const ClientOptions& options, JournalLocation& location, QString& strError)
{
    if (!options.strJournal.isEmpty())
        return JournalLocation::Parse(options.strJournal, location, strError);
    location = JournalLocation::SqliteFile(
        QDir(UserFolders::For(options.strConfigDir).DataDir()).filePath(QStringLiteral("journal.sqlite")));
    return true;
}

// Uses no member of the client, so it can run in place of Start. strMessage carries the fault on
// failure and the summary on success.
int ClientApp::ExportJournal(const ClientOptions& options, QString& strMessage)
{
    JournalLocation location;
    qint64 llRows = 0;
    if (!JournalLocationFor(options, location, strMessage)
        || !Journal::ExportAll(location, options.strExportJournal, !options.bCsvNoBom, llRows, strMessage))
        return EXIT_BAD_INPUT;
    strMessage = QStringLiteral("%1: %2 journal rows written").arg(options.strExportJournal).arg(llRows);
    return 0;
}

// The journal becomes m_pJournal only after it has been opened, so the rest of the class can take
// a non-null pointer as an open journal.
bool ClientApp::OpenJournal(const ClientOptions& options, const QString& strSettings, QString& strError)
{
    JournalLocation location;
    if (!JournalLocationFor(options, location, strError))
        return false;
    const UICommonMdl::CIniFile ini(strSettings);
    const QString strGroup = QLatin1String(JOURNAL_GROUP);
    JournalWriter::Settings settings;
    settings.strConsole = Journal::ConsoleName();
    // Read as 64-bit numbers and checked against their ranges: a value past int must not wrap
    // (4294967297 days had read as 1).
    auto fnRead = [&](const char* pKey, qint64 llDefault, qint64 llMax, qint64& llValue) {
        // Read as text rather than as a number, so that a refused value can be quoted as it stands
        // in the file.
        const QString strValue = ini.ReadValue(strGroup, QLatin1String(pKey), llDefault).toString().trimmed();
        bool bOk = false;
        llValue = strValue.toLongLong(&bOk);
        // For the days, 0 and 36500 pass, while -1, 36501 and ten are refused. The assignment
        // above happens in either case, so the value counts only when true is returned.
        if (bOk && llValue >= 0 && llValue <= llMax)
            return true;
        strError = QStringLiteral("%1: [Journal] %2=%3 is not a whole number from 0 to %4")
                       .arg(strSettings, QLatin1String(pKey), strValue).arg(llMax);
        return false;
    };
    qint64 llDays = 0;
    if (!fnRead("RetentionDays", DEFAULT_RETENTION_DAYS, MAX_RETENTION_DAYS, llDays)
        || !fnRead("RetentionRows", DEFAULT_RETENTION_ROWS, MAX_RETENTION_ROWS, settings.llRetentionRows))
        return false;
    // The range check limits the days to 36500, so the cast to int loses nothing.
    settings.nRetentionDays = static_cast<int>(llDays);
    auto pJournal = std::make_unique<Journal>();
    if (!pJournal->Open(location, settings, strError))
        return false;
    m_pJournal = std::move(pJournal);
    return true;
}

// The minutes are kept in a member because both the menu text and the muting itself use them
// later.
bool ClientApp::ReadSoundSettings(const QString& strSettings, QString& strError)
{
    const UICommonMdl::CIniFile ini(strSettings);
    bool bOk = false;
    const int nMinutes = ini.ReadValue(QStringLiteral("Sound"), QStringLiteral("MuteMinutes"),
                                       int(AlarmSound::DEFAULT_MUTE_MINUTES)).toInt(&bOk);
    if (!bOk || nMinutes < 1 || nMinutes > 24 * 60) {
        strError = QStringLiteral("%1: [Sound] MuteMinutes must be a whole number of minutes from 1 to 1440").arg(strSettings);
        return false;
    }
    m_nMuteMinutes = nMinutes;
    return true;
}

// Does the checks that can refuse the start first, and only then changes things that reach beyond
// this object, such as installed translators, the configuration folder and the skin. Connecting to
// a site comes last, as it needs the settings and the journal; if it fails, Start drops what was
// set up before it. Faults that the client can live with go to listNotes instead of strError.
bool ClientApp::ReadInputs(const ClientOptions& options, QString& strError, QStringList& listNotes)
{
    // Translations first: the pages look their texts up when they are made.
    if (!options.strTranslations.isEmpty()) {
        // Checked before Qt reads it: the translator trusts the file's lengths and offsets.
        if (!CatalogueCheck::CheckFile(options.strTranslations, strError))
            return false;
        // Loaded here but installed further down, so that a later refusal of another input finds
        // no translator in use yet.
        auto pTranslator = std::make_unique<QTranslator>();
        if (!pTranslator->load(options.strTranslations)) {
            strError = QStringLiteral("%1: not a translation catalogue (.qm) that can be loaded").arg(options.strTranslations);
            return false;
        }
        m_pTranslator = std::move(pTranslator);
    }

    // Settings: a missing file means the defaults; a file that is there must be readable. The
    // folders are made on the first start (and a --config folder that is not there yet).
    const UserFolders folders = UserFolders::For(options.strConfigDir);
    // Must come before the settings are read and the journal is opened, since both lie in these
    // folders by default.
    if (!folders.Make(strError))
        return false;
    const QString strConfigDir = folders.SettingsDir();
    qCDebug(lcClient, "settings in %s, data in %s", qPrintable(strConfigDir), qPrintable(folders.DataDir()));
    const QString strSettings = QDir(strConfigDir).filePath(QStringLiteral("SystemConfig.ini"));
    // The reader looks at the file's type before it opens it: a FIFO would block the start.
    const UICommonMdl::CIniFile ini(strSettings);
    switch (ini.GetFileState()) {
    // Nothing to refuse: the reads further on bring their own default values.
    case UICommonMdl::CIniFile::FILE_MISSING:
        break;
    case UICommonMdl::CIniFile::FILE_NOT_REGULAR:
        strError = QStringLiteral("%1: settings file cannot be read: not a regular file").arg(strSettings);
        return false;
    case UICommonMdl::CIniFile::FILE_NOT_TEXT:
        strError = QStringLiteral("%1: settings file cannot be read: not a text file of settings").arg(strSettings);
        return false;
    default:
        if (!ini.IsReadable()) {
            strError = QStringLiteral("%1: settings file cannot be read").arg(strSettings);
            return false;
        }
        break;
    }

    // Skin: a missing or unreadable style sheet leaves the page unstyled, as the page itself does.
    const QString strSkinDir = QCoreApplication::applicationDirPath()
        + QStringLiteral("/Skin/%1/AlarmHostUI").arg(options.strSkin);
    const QString strCss = strSkinDir + QStringLiteral("/AlarmHost.css");
    // Only noted, not refused; the second test is made only when the folder exists, so one cause
    // gives one note.
    if (!QFileInfo(strSkinDir).isDir())
        listNotes.append(QStringLiteral("skin \"%1\": folder %2 not found; the page runs unstyled").arg(options.strSkin, strSkinDir));
    else if (!CanReadFile(strCss))
        listNotes.append(QStringLiteral("skin \"%1\": %2 cannot be read; the page runs unstyled").arg(options.strSkin, strCss));

    AlarmSim::Scenario scenario;
    if (!options.strSite.isEmpty()) {
        // The site serves its own hosts: they are checked once it is mirrored.
    } else if (options.strScenario.isEmpty()) {
        // With neither a site nor a scenario file the client still starts, on the built-in
        // scenario.
        scenario = AlarmSim::DefaultScenario();
    } else {
        if (!QFileInfo(options.strScenario).isFile()) {
            strError = QStringLiteral("%1: scenario file not found").arg(options.strScenario);
            return false;
        }
        // Collected apart from strError, so that a loader that fails without a reason still yields
        // a message naming the file.
        QString strLoadError;
        if (!AlarmSim::LoadScenarioFile(options.strScenario, scenario, strLoadError)) {
            strError = strLoadError.isEmpty() ? QStringLiteral("%1: scenario refused").arg(options.strScenario) : strLoadError;
            return false;
        }
    }

    // Checked while nothing has been built yet, so a mistyped id ends the start at once instead of
    // showing up later as a node that cannot be found. For a site StartSite makes the matching
    // check.
    if (options.bOpen && options.strSite.isEmpty()) {
        const AlarmSim::HostDef* pHost = scenario.FindHost(options.llOpenHost);
        if (!pHost) {
            strError = QStringLiteral("--open %1: the scenario has no alarm host of that id").arg(options.llOpenHost);
            return false;
        }
        // A negative number means that only the host is to be opened.
        if (options.nOpenSubSystem >= 0) {
            bool bFound = false;
            for (const AlarmSim::SubSystemDef& sub : pHost->listSubSystems)
                bFound = bFound || sub.nNumber == options.nOpenSubSystem;
            if (!bFound) {
                strError = QStringLiteral("--open %1:%2: host %1 has no subsystem %2")
                               .arg(options.llOpenHost).arg(options.nOpenSubSystem);
                return false;
            }
        }
    }

    const QString strPluginDir = options.strPluginDir.isEmpty()
        ? QCoreApplication::applicationDirPath() + QStringLiteral("/plugins")
        : options.strPluginDir;
    if (!QFileInfo(strPluginDir).isDir()) {
        strError = QStringLiteral("%1: plug-in folder not found").arg(strPluginDir);
        return false;
    }
    auto pPlugins = std::make_unique<PluginHost>();
    QStringList listSkipped;
    const int nLoaded = pPlugins->LoadFolder(strPluginDir, listSkipped);
    // A plug-in that was skipped is a note as long as at least one other loads; a client with no
    // page at all is refused just below.
    listNotes.append(listSkipped);
    if (nLoaded == 0) {
        strError = QStringLiteral("%1: no client page plug-in could be loaded").arg(strPluginDir);
        return false;
    }

    if (!ReadSoundSettings(strSettings, strError))
        return false;
    // Kept because SetUpOperatorAndSound reads the operator's rights from the same file after this
    // method has returned.
    m_strSettingsFile = strSettings;

    // An alarm system does not run without its log unless told to.
    if (!options.bNoJournal && !OpenJournal(options, strSettings, strError))
        return false;

    // Everything checked: from here on the client is made as asked.
    if (m_pTranslator)
        QCoreApplication::installTranslator(m_pTranslator.get());
    // Qt's own texts (standard buttons, dialogs) in the user's language; English has none.
    auto pQtTranslator = std::make_unique<QTranslator>();
    // Tries names built from the locale, such as qtbase_de. When none is found the local
    // translator is dropped and Qt's texts stay in English, which is no fault.
    if (pQtTranslator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::location(QLibraryInfo::TranslationsPath))) {
        qCDebug(lcClient, "Qt's catalogue %s", qPrintable(pQtTranslator->filePath()));
        m_pQtTranslator = std::move(pQtTranslator);
        QCoreApplication::installTranslator(m_pQtTranslator.get());
    }
    // The page reads its settings from the host's configuration folder: the same file.
    KelvoModel::GetConfigPath::instance()->SetConfigDir(strConfigDir.toStdString());
    UICommonMdl::CommonFun::SetCurrentSkin(options.strSkin);
    // Exactly one of the two service providers is made; the rest of the class picks the one that
    // is not null.
    if (!options.strSite.isEmpty()) {
        if (!StartSite(options, strSettings, strError))
            return false;
    } else {
        // The simulation is only made here. Its timeline waits until Start has shown the window.
        m_pSim = std::make_unique<AlarmSim::Simulation>(scenario);
    }
    // Handed over as the last step, so a refused start leaves m_pPlugins null and the local host
    // goes away on return.
    m_pPlugins = std::move(pPlugins);
    return true;
}

// Builds in the order in which the parts need one another: inputs and services, window, operator
// and sound, journal, pages, and only then the events that drive them.
bool ClientApp::Start(const ClientOptions& options, QString& strError, QStringList& listNotes)
{
    // The window serves as the mark of a started client. A refused start never makes one, so Start
    // may be called again after a failure.
    if (m_pWindow) {
        strError = QStringLiteral("the client has already started");
        return false;
    }
    // Copied because the operator's name and the screenshot path are read after ReadInputs is
    // done.
    m_options = options;
    if (!ReadInputs(options, strError, listNotes)) {
        // A site can be refused after the translator was installed and the journal opened.
        // Destroying a QTranslator also removes it from the application.
        m_pTranslator.reset();
        m_pSite.reset();
        m_pJournal.reset();
        return false;
    }

    ApplyDarkLook();
    m_pWindow = std::make_unique<ClientMainWindow>();
    // Comes before the journal and the pages: CreatePages needs m_pOperators, and the first
    // OnAlarmsChanged passes its count to m_pSound.
    SetUpOperatorAndSound();
    if (m_pJournal) {
        // Recording starts before the pages, so that their first notifications are kept too.
        m_pJournal->Attach(m_pSite ? m_pSite->DeviceManager() : m_pSim->DeviceManager(),
                           m_pSite ? m_pSite->AlarmHost() : m_pSim->AlarmHost());
        QDockWidget* pDock = m_pWindow->AddClientDock(new JournalPane(m_pJournal.get()), tr("Journal"),
                                                      QStringLiteral("JournalDock"));
        m_pWindow->SetAlarmDock(pDock);
        connect(m_pJournal->Alarms(), &QAbstractItemModel::modelReset, this, &ClientApp::OnAlarmsChanged);
        // Called once by hand, since a model reset from before the connection is not reported
        // again.
        OnAlarmsChanged();
    }
    // The pages get the services through the operator's rights.
    m_pPlugins->CreatePages(m_pOperators->Resources());
    for (const PluginHost::Page& page : m_pPlugins->Pages()) {
        // A plug-in without a widget is noted and passed over; the other pages are still added.
        if (!page.pWidget) {
            listNotes.append(QStringLiteral("%1: the plug-in gave no page").arg(page.strFile));
            continue;
        }
        m_pWindow->AddPage(page.pWidget, page.pPage->GetTabName(), page.pPage->GetMenuName());
    }
    // Stored after the pages are made, so that their notes are included too.
    m_listNotes = listNotes;

    // A signal to end ends the event loop; the close that follows is the window's own.
    m_pSignals = std::make_unique<JournalShutdownSignals>();
    connect(m_pSignals.get(), &JournalShutdownSignals::signalRequested, qApp, &QCoreApplication::quit);

    m_pWindow->show();
    // The screenshot's waiting times count from the moment the window is shown, not from the start
    // of the process.
    m_clock.start();
    // Started after the journal is attached and the pages exist, so that both see the timeline
    // from its first event.
    if (m_pSim)
        m_pSim->StartTimeline();

    m_llOpenHost = options.llOpenHost;
    m_nOpenSubSystem = options.nOpenSubSystem;
    // The states are 0 for finding the host, 1 for finding the subsystem, 3 for showing the zone
    // and 2 for done. Without --open it begins as done, or the screenshot would wait for an
    // opening that never comes.
    m_nOpenState = options.bOpen ? 0 : 2;
    // Connected by text, so both signatures must stay exactly as declared; a mismatch is not a
    // compile error but only a warning at run time.
    connect(m_pWindow.get(), SIGNAL(signalAlarmChosen(qint64, int, int)), this, SLOT(OnAlarmChosen(qint64, int, int)));
    // The first step runs from the event loop, after Start has returned.
    if (options.bOpen)
        m_pOpenTimer->start(POLL_MS);
    if (!options.strScreenshot.isEmpty())
        m_pShotTimer->start();
    return true;
}

// May be called more than once. Only the call that closes the journal can report lost rows; later
// ones find no journal and return 0.
int ClientApp::Shutdown()
{
    // Stopped first, so that no opening step or screenshot begins while the window is being taken
    // apart.
    m_pOpenTimer->stop();
    m_pShotTimer->stop();
    // The pages first (they detach from the services), then the plug-ins, then the services.
    if (m_pWindow)
        m_pWindow->RemovePages();
    if (m_pPlugins)
        m_pPlugins->Release();
    // The journal pane in this window holds a plain pointer to the journal, so the window must go
    // before the journal does.
    m_pWindow.reset();
    m_pSound.reset();
    // The journal leaves the service and writes what it holds before the service goes.
    const qint64 llLost = m_pJournal ? m_pJournal->Close() : 0;
    m_pJournal.reset();
    // What the pages were handed goes before what stands behind it.
    m_pOperators.reset();
    m_pSite.reset();
    m_pSim.reset();
    // Taken out of the application before it is deleted, so Qt looks up no text in a translator
    // that is going away.
    if (m_pTranslator) {
        QCoreApplication::removeTranslator(m_pTranslator.get());
        m_pTranslator.reset();
    }
    if (m_pQtTranslator) {
        QCoreApplication::removeTranslator(m_pQtTranslator.get());
        m_pQtTranslator.reset();
    }
    // Held until the journal is closed: a second signal meanwhile does not cut the close short.
    m_pSignals.reset();
    return llLost > 0 ? EXIT_JOURNAL_LOST : 0;
}

// Needs the window and the services, and must run before the pages are made: they receive their
// resources from the m_pOperators built here, which knows whether this operator may give commands.
void ClientApp::SetUpOperatorAndSound()
{
    const OperatorIdentity identity = OperatorIdentity::FromSystem(m_options.strOperator);
    OperatorIdentity::SetCurrent(identity);
    const bool bMayCommand = OperatorRights::FromSettings(m_strSettingsFile).MayCommand(identity);
    m_pOperators = std::make_unique<OperatorServices>(identity, bMayCommand,
                                                      m_pSite ? m_pSite->DeviceFunction() : m_pSim->DeviceFunction(),
                                                      m_pSite ? m_pSite->Rimo() : m_pSim->Rimo());
    m_pWindow->SetOperator(identity.Name(), bMayCommand);

    // An output given through SetSoundOutput is used up here; the member is null afterwards.
    std::unique_ptr<AlarmSoundOutput> pOutput = std::move(m_pSoundOutput);
    if (!pOutput)
        pOutput = std::make_unique<SoundEffectOutput>();
    m_pSound = std::make_unique<AlarmSound>(std::move(pOutput));
    connect(m_pSound.get(), &AlarmSound::signalStateChanged, this, &ClientApp::OnSoundChanged);
    QMenu* pMenu = m_pWindow->ClientMenu();
    // The present first entry, before which the new ones are placed in the order mute, unmute,
    // separator. For an empty menu value(0) gives null, and inserting before null appends.
    QAction* pBefore = pMenu->actions().value(0);
    auto* pMute = new QAction(tr("&Mute alarm sound for %1 min").arg(m_nMuteMinutes), pMenu);
    pMute->setObjectName(QStringLiteral("MuteSoundAction"));
    pMute->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_M));
    auto* pUnmute = new QAction(tr("Alarm sound &on again"), pMenu);
    // OnSoundChanged finds the action by this name, so the two strings must stay the same.
    pUnmute->setObjectName(QStringLiteral("UnmuteSoundAction"));
    connect(pMute, &QAction::triggered, this, &ClientApp::OnMuteSound);
    connect(pUnmute, &QAction::triggered, this, &ClientApp::OnUnmuteSound);
    pMenu->insertAction(pBefore, pMute);
    pMenu->insertAction(pBefore, pUnmute);
    pMenu->insertSeparator(pBefore);
    // Sets the first state by hand; until the sound changes no signal would disable the entry for
    // switching it on again.
    OnSoundChanged();
}

void ClientApp::OnAlarmsChanged()
{
    // Model signals can arrive while Shutdown is clearing these members one after the other, so
    // each is tested before use.
    if (!m_pJournal || !m_pWindow)
        return;
    // Counted afresh from the model each time, so a missed or repeated signal cannot make the
    // number drift.
    const int nPending = m_pJournal->Alarms()->rowCount();
    m_pWindow->SetPendingAlarms(nPending);
    if (m_pSound)
        m_pSound->SetPendingCount(nPending);
}

void ClientApp::OnMuteSound()
{
    if (m_pSound)
        m_pSound->Mute(m_nMuteMinutes * 60);
}

void ClientApp::OnUnmuteSound()
{
    if (m_pSound)
        m_pSound->Unmute();
}

// Brings the window's text and the menu in line with the sound. It asks the sound for its state
// instead of being told, so it can be called at any time.
void ClientApp::OnSoundChanged()
{
    if (!m_pSound || !m_pWindow)
        return;
    QString strText;
    // Muted is asked before playing, so a muted sound is shown with its end time. When neither
    // holds the text stays empty.
    if (m_pSound->IsMuted())
        strText = tr("Alarm sound muted until %1").arg(m_pSound->MutedUntil().toString(QStringLiteral("HH:mm")));
    else if (m_pSound->IsPlaying())
        strText = tr("Alarm sound on");
    m_pWindow->SetSoundState(strText);
    for (QAction* pAction : m_pWindow->ClientMenu()->actions()) {
        if (pAction->objectName() == QLatin1String("UnmuteSoundAction"))
            pAction->setEnabled(m_pSound->IsMuted());
    }
}

// Acts on the first tree among the tabs that has the wanted node. False means only that no tree
// has it at the moment, so OnOpenStep can ask again. A negative subsystem number stands for the
// host's own node.
bool ClientApp::ClickTreeNode(qint64 llHost, int nSubSystem)
{
    if (!m_pWindow)
        return false;
    const QList<KelvoComponent::GroupTreeCtrl*> listTrees =
        m_pWindow->Tabs()->findChildren<KelvoComponent::GroupTreeCtrl*>();
    for (KelvoComponent::GroupTreeCtrl* pTree : listTrees) {
        KelvoModel::GroupTreeModel* pModel = pTree->GetModel();
        if (!pModel)
            continue;
        QStandardItem* pHostItem = pModel->GetItem(KelvoModel::GroupTreeModel::NODE_DEVICE, llHost);
        if (!pHostItem)
            continue;
        QStandardItem* pTarget = pHostItem;
        if (nSubSystem >= 0) {
            // Cleared so that a tree which has the host but not yet the subsystem is passed over,
            // rather than having its host clicked.
            pTarget = nullptr;
            for (int nRow = 0; nRow < pHostItem->rowCount() && !pTarget; ++nRow) {
                QStandardItem* pChild = pHostItem->child(nRow);
                // isValid must be asked first: an empty QVariant converts to 0 and would pass for
                // subsystem 0.
                if (pChild && pChild->data(AlarmHostUI::ROLE_SUBSYSTEM_NUMBER).isValid()
                    && pChild->data(AlarmHostUI::ROLE_SUBSYSTEM_NUMBER).toInt() == nSubSystem
                    && pChild->data(AlarmHostUI::ROLE_SUBSYSTEM_HOST).toLongLong() == llHost)
                    pTarget = pChild;
            }
            if (!pTarget)
                continue;
        }
        // The page in front, as a click in its tree needs it to be.
        for (QWidget* pPage = pTree; pPage; pPage = pPage->parentWidget()) {
            // indexOf knows only the page widgets themselves, so the walk goes up from the tree
            // until a parent is one of them.
            const int nTab = m_pWindow->Tabs()->indexOf(pPage);
            if (nTab >= 0) {
                m_pWindow->Tabs()->setCurrentIndex(nTab);
                break;
            }
        }
        const QModelIndex index = pTarget->index();
        pTree->scrollTo(index);
        // Making the node current is not a click, so the click is reported separately below.
        pTree->setCurrentIndex(index);
        // As the control reports a left click on the node; may run a wait dialog's loop.
        emit pTree->SignalClicked(index, static_cast<int>(Qt::LeftButton));
        // Neither the index nor the tree is used after the signal, since a dialog's loop may have
        // changed the tree meanwhile.
        return true;
    }
    return false;
}

// A new choice replaces an opening that is still under way, as target, state and tries are all set
// again. The first step is made at once; further ones follow by timer.
void ClientApp::OnAlarmChosen(qint64 llHost, int nSubSystem, int nZone)
{
    // As an operator would: the page's tab, the host's node, the subsystem's node, then the
    // zone through the page's own "show this zone".
    m_llOpenHost = llHost;
    m_nOpenSubSystem = nSubSystem;
    m_nOpenZone = nZone;
    m_nOpenState = 0;
    m_nOpenTries = 0;
    m_pOpenTimer->stop();
    OnOpenStep();
}

// Goes through Qt's meta-object, so the client needs no knowledge of the page's widget class. The
// first widget that answers true ends the search; false may just mean that the zone is not on show
// yet.
bool ClientApp::ShowZone(qint64 llHost, int nZone)
{
    if (!m_pWindow)
        return false;
    // Whichever widget of a page offers the page's "show this zone" slot.
    for (QWidget* pPanel : m_pWindow->Tabs()->findChildren<QWidget*>()) {
        // The text must be the normalised signature, without spaces. Asking first also spares the
        // warning that invokeMethod prints for each widget lacking the method.
        if (pPanel->metaObject()->indexOfMethod("ShowZone(qlonglong,int)") < 0)
            continue;
        bool bShown = false;
        // The returned value can be used because caller and widget share a thread, which makes
        // this a direct call.
        if (QMetaObject::invokeMethod(pPanel, "ShowZone", Q_RETURN_ARG(bool, bShown), Q_ARG(qlonglong, llHost),
                                      Q_ARG(int, nZone))
            && bShown)
            return true;
    }
    return false;
}

// Makes one step of the opening and sets the timer again unless the state is 2. Each stage has its
// own number of tries, and a stage that runs out of them ends the opening, so a node that is not
// there cannot keep the timer or the screenshot waiting for good.
void ClientApp::OnOpenStep()
{
    if (m_nOpenState == 0) {
        if (ClickTreeNode(m_llOpenHost, -1)) {
            // Without a subsystem the next stage is the zone, which is tried further down in this
            // same call.
            m_nOpenState = m_nOpenSubSystem >= 0 ? 1 : 3;
            m_nOpenTries = 0;
        } else if (++m_nOpenTries >= 20) {
            fprintf(stderr, "alarmhost-client: --open %lld: the host is not in any page's device tree\n",
                    static_cast<long long>(m_llOpenHost));
            m_nOpenState = 2;
        }
    } else if (m_nOpenState == 1) {
        // The subsystem nodes come once the host's subsystem data is there.
        if (LmSingleton<LmGUI::LmWaitDialogWatcher>::Instance()->IsWaiting()) {
            // Time spent behind a wait dialog is not counted as a try, so a slow host does not use
            // up the limit.
            m_pOpenTimer->start(POLL_MS);
            return;
        }
        // From here the state moves to 3 and the test below goes on with the zone at once.
        if (ClickTreeNode(m_llOpenHost, m_nOpenSubSystem)) {
            m_nOpenState = 3;
            m_nOpenTries = 0;
        } else if (++m_nOpenTries >= OPEN_SUBSYSTEM_TRIES) {
            fprintf(stderr, "alarmhost-client: --open %lld:%d: the subsystem has no node in the device tree\n",
                    static_cast<long long>(m_llOpenHost), m_nOpenSubSystem);
            m_nOpenState = 2;
        }
    }
    if (m_nOpenState == 3) {
        // The zone an alarm names, once its host or subsystem is on show.
        if (m_nOpenZone < 0 || ShowZone(m_llOpenHost, m_nOpenZone) || ++m_nOpenTries >= OPEN_SUBSYSTEM_TRIES)
            m_nOpenState = 2;
    }
    if (m_nOpenState != 2)
        m_pOpenTimer->start(POLL_MS);
}

// Asks at each tick whether the page is at rest and takes the picture once it has stayed so long
// enough. An opening that was given up also counts as done here, so the picture is still taken.
void ClientApp::OnScreenshotPoll()
{
    if (!m_pWindow)
        return;
    const qint64 llNow = m_clock.elapsed();
    const bool bQuiet = llNow >= SETTLE_MIN_MS && m_nOpenState == 2
        && !LmSingleton<LmGUI::LmWaitDialogWatcher>::Instance()->IsWaiting()
        && !QApplication::activeModalWidget();
    if (!bQuiet) {
        // Any activity starts the quiet period over. Past the limit the code runs on from here and
        // pictures the page although it is still busy.
        m_llSettledSince = -1;
        if (llNow < SCREENSHOT_LIMIT_MS)
            return;
    } else if (m_llSettledSince < 0) {
        // If rest is first seen at 1500 ms, the picture is taken at the first tick from 1900 ms
        // on, provided no tick between them finds the page busy.
        m_llSettledSince = llNow;
        return;
    } else if (llNow - m_llSettledSince < SETTLE_QUIET_MS) {
        return;
    }

    // The timer repeats, so it is stopped before the picture; otherwise a second one would follow.
    m_pShotTimer->stop();
    const QPixmap pixmap = m_pWindow->grab();
    const bool bSaved = pixmap.save(m_options.strScreenshot, "PNG");
    if (!bSaved)
        fprintf(stderr, "alarmhost-client: %s: the screenshot cannot be written\n", qPrintable(m_options.strScreenshot));
    // Only reports the exit code; ending the application is left to whoever receives the signal.
    emit signalScreenshotDone(bSaved ? 0 : EXIT_SCREENSHOT_FAILED);
}

} // namespace AlarmHostClient
