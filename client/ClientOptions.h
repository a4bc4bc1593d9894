#pragma once
#include <cstdint>
#include <QString>
#include <QStringList>

namespace AlarmHostClient {

// The client's command line. Paths are made absolute against the folder the client was started
// from, before the client moves its working directory to its own folder.
class ClientOptions
{
public:
    QString strScenario;          // empty: the built-in scenario
    QString strSkin = QStringLiteral("theme1");
    QString strScreenshot;        // empty: run until the window is closed
    QString strPluginDir;         // empty: "plugins" beside the executable
    QString strTranslations;      // a .qm catalogue, loaded before the pages are made
    QString strConfigDir;         // empty: the user's folders (UserFolders)
    bool bOpen = false;
    int64_t llOpenHost = 0;
    int nOpenSubSystem = -1;      // -1: the host itself
    bool bHelp = false;
    bool bVersion = false;
    // The event journal: a file (default: journal.sqlite in the settings folder) or a
    // postgresql:// URL; --no-journal runs without; --export-journal writes it as CSV and exits.
    QString strJournal;
    bool bNoJournal = false;
    bool bCsvNoBom = false;      // --csv-no-bom
    QString strExportJournal;
    // The operator's name shown in the window and written with what they do; empty: the
    // user's account. Rights follow the account, never this name.
    QString strOperator;
    // The device services of a site on the network instead of the built-in simulator; the
    // account from a file of mode 0600 (or the environment), never from the command line.
    QString strSite;
    QString strSiteCredentials;

    // False with a message naming the fault for an unknown option, a missing value or a value
    // of the wrong form. Files are not looked at here.
    bool Parse(const QStringList& listArgs, const QString& strBaseDir, QString& strError);

    static QString Usage(const QString& strProgram);
    static QString Version(const QString& strProgram);
};

} // namespace AlarmHostClient
