#include "ClientOptions.h"
#include <QDir>
#include "journal/JournalLocation.h"

namespace AlarmHostClient {

namespace {

QString Absolute(const QString& strBaseDir, const QString& strPath)
{
    return QDir::cleanPath(QDir(strBaseDir).absoluteFilePath(strPath));
}

// "ID" or "ID:N", both decimal, ID positive and N at least 0.
bool ParseOpen(const QString& strValue, int64_t& llHost, int& nSubSystem)
{
    const QStringList listParts = strValue.split(QLatin1Char(':'));
    if (listParts.size() > 2)
        return false;
    bool bOk = false;
    const qlonglong llId = listParts.at(0).toLongLong(&bOk);
    if (!bOk || llId <= 0)
        return false;
    int nSub = -1;
    if (listParts.size() == 2) {
        nSub = listParts.at(1).toInt(&bOk);
        if (!bOk || nSub < 0)
            return false;
    }
    llHost = llId;
    nSubSystem = nSub;
    return true;
}

bool IsPlainFolderName(const QString& strName)
{
    return !strName.isEmpty() && strName != QLatin1String(".") && strName != QLatin1String("..")
        && !strName.contains(QLatin1Char('/')) && !strName.contains(QLatin1Char('\\'));
}

} // namespace

bool ClientOptions::Parse(const QStringList& listArgs, const QString& strBaseDir, QString& strError)
{
    for (int i = 0; i < listArgs.size(); ++i) {
        QString strArg = listArgs.at(i);
        QString strValue;
        bool bHasInlineValue = false;
        if (strArg.startsWith(QLatin1String("--")) && strArg.contains(QLatin1Char('='))) {
            const int nEq = strArg.indexOf(QLatin1Char('='));
            strValue = strArg.mid(nEq + 1);
            strArg = strArg.left(nEq);
            bHasInlineValue = true;
        }

        if (strArg == QLatin1String("--help") || strArg == QLatin1String("-h")) {
            if (bHasInlineValue) {
                strError = QStringLiteral("option %1 takes no value").arg(strArg);
                return false;
            }
            bHelp = true;
            continue;
        }
        if (strArg == QLatin1String("--no-journal")) {
            if (bHasInlineValue) {
                strError = QStringLiteral("option %1 takes no value").arg(strArg);
                return false;
            }
            bNoJournal = true;
            continue;
        }

        static const QStringList s_listWithValue = {
            QStringLiteral("--scenario"), QStringLiteral("--skin"), QStringLiteral("--screenshot"),
            QStringLiteral("--plugins"), QStringLiteral("--open"), QStringLiteral("--translations"),
            QStringLiteral("--config"), QStringLiteral("--journal"), QStringLiteral("--export-journal")};
        if (!s_listWithValue.contains(strArg)) {
            strError = strArg.startsWith(QLatin1Char('-'))
                ? QStringLiteral("unknown option %1").arg(strArg)
                : QStringLiteral("unexpected argument %1").arg(strArg);
            return false;
        }
        if (!bHasInlineValue) {
            // "--skin --open 1": the value is missing, not "--open". "--skin=--x" still works.
            if (i + 1 >= listArgs.size() || listArgs.at(i + 1).startsWith(QLatin1String("--"))) {
                strError = QStringLiteral("option %1 needs a value").arg(strArg);
                return false;
            }
            strValue = listArgs.at(++i);
        }
        if (strValue.isEmpty()) {
            strError = QStringLiteral("option %1 needs a value").arg(strArg);
            return false;
        }

        if (strArg == QLatin1String("--scenario")) {
            strScenario = Absolute(strBaseDir, strValue);
        } else if (strArg == QLatin1String("--skin")) {
            // The name becomes a folder under Skin/: keep it one plain folder name.
            if (!IsPlainFolderName(strValue)) {
                strError = QStringLiteral("--skin %1: a skin is named by its folder under Skin/, without path").arg(strValue);
                return false;
            }
            strSkin = strValue;
        } else if (strArg == QLatin1String("--screenshot")) {
            strScreenshot = Absolute(strBaseDir, strValue);
        } else if (strArg == QLatin1String("--plugins")) {
            strPluginDir = Absolute(strBaseDir, strValue);
        } else if (strArg == QLatin1String("--translations")) {
            strTranslations = Absolute(strBaseDir, strValue);
        } else if (strArg == QLatin1String("--config")) {
            strConfigDir = Absolute(strBaseDir, strValue);
        } else if (strArg == QLatin1String("--journal")) {
            strJournal = JournalLocation::IsServerUrl(strValue) ? strValue : Absolute(strBaseDir, strValue);
        } else if (strArg == QLatin1String("--export-journal")) {
            strExportJournal = Absolute(strBaseDir, strValue);
        } else if (strArg == QLatin1String("--open")) {
            if (!ParseOpen(strValue, llOpenHost, nOpenSubSystem)) {
                strError = QStringLiteral("--open %1: expected a host id, or ID:N for subsystem N of it").arg(strValue);
                return false;
            }
            bOpen = true;
        }
    }
    if (bNoJournal && (!strJournal.isEmpty() || !strExportJournal.isEmpty())) {
        strError = QStringLiteral("--no-journal cannot be combined with --journal or --export-journal");
        return false;
    }
    return true;
}

QString ClientOptions::Usage(const QString& strProgram)
{
    return QStringLiteral(
        "Usage: %1 [options]\n"
        "A small surveillance-client host that loads the page plug-ins of its plug-in folder\n"
        "and runs them on simulated alarm hosts.\n"
        "\n"
        "Options:\n"
        "  --scenario FILE      devices and their behaviour (JSON); default: the built-in scenario\n"
        "  --skin NAME          skin folder under Skin/ (default: theme1)\n"
        "  --plugins DIR        plug-in folder (default: plugins/ beside the executable)\n"
        "  --open ID[:N]        at start, choose host ID, or subsystem N of it, as a click in the tree\n"
        "  --translations FILE  load a translation catalogue (.qm) before the pages are made\n"
        "  --config DIR         folder of the client's settings (SystemConfig.ini)\n"
        "  --screenshot FILE    once start-up has settled, write the window as PNG and exit\n"
        "  --journal FILE|URL   the event journal: an SQLite file (default: journal.sqlite in the\n"
        "                       settings folder) or postgresql://[USER@][HOST][:PORT]/DB[?host=DIR]\n"
        "  --no-journal         run without the event journal\n"
        "  --export-journal FILE  write the whole journal as CSV to FILE and exit\n"
        "  --help               show this text\n"
        "\n"
        "Exit status: 0 on success, 2 for a bad option or an unusable file or folder,\n"
        "1 when the screenshot cannot be written.\n").arg(strProgram);
}

} // namespace AlarmHostClient
