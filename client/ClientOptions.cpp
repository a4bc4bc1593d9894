/*
 * Turns the words of the command line into the fields of ClientOptions and writes the usage and
 * version texts. One option table feeds the word check, Qt's parser and the usage text, so the
 * three agree on the names and on which options take a value. Parse works in stages: the word
 * check, Qt's parser, the values one by one, then the combinations that exclude each other. The
 * first fault ends it with a message in strError.
 */
#include "ClientOptions.h"
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include "journal/JournalLocation.h"

#ifndef AH_CLIENT_VERSION
// Used when the build sets no version of its own. It has to be a string literal, because Version()
// pastes it into QStringLiteral.
#define AH_CLIENT_VERSION "1.0"
#endif

namespace AlarmHostClient {

namespace {

// Long enough for a full name, short enough for a title bar and a journal column.
const int MAX_OPERATOR_NAME = 64;

// The options, once: the parser is told them from here and the usage text is written from here.
struct OptionDef
{
    const char* pszName;
    const char* pszShort;     // nullptr: no short form
    const char* pszValue;     // nullptr: a flag
    const char* pszHelp;
};

// A row is enough for an option to be accepted and listed in the usage text, but it has an effect
// only once Parse reads it by the same long name.
const OptionDef s_arrOptions[] = {
    {"scenario", nullptr, "FILE", "devices and their behaviour (JSON); default: the built-in scenario"},
    {"skin", nullptr, "NAME", "skin folder under Skin/ (default: theme1)"},
    {"plugins", nullptr, "DIR", "plug-in folder (default: plugins/ beside the executable)"},
    {"open", nullptr, "ID[:N]", "at start, choose host ID, or subsystem N of it, as a click in the tree"},
    {"translations", nullptr, "FILE", "load a translation catalogue (.qm) before the pages are made"},
    {"config", nullptr, "DIR", "folder of the client's settings (SystemConfig.ini) and journal, made when\n"
                             "missing; default: ~/.config/alarmhost-client and ~/.local/share/alarmhost-client"},
    {"screenshot", nullptr, "FILE", "once start-up has settled, write the window as PNG and exit"},
    {"journal", nullptr, "FILE|URL", "the event journal: an SQLite file (default: journal.sqlite in the\n"
                                     "data folder) or postgresql://[USER@][HOST][:PORT]/DB[?host=DIR]"},
    {"no-journal", nullptr, nullptr, "run without the event journal"},
    {"export-journal", nullptr, "FILE", "write the whole journal as CSV to FILE (- for standard output) and exit"},
    {"csv-no-bom", nullptr, nullptr, "--export-journal without the UTF-8 byte-order mark"},
    {"operator", nullptr, "NAME", "the operator's name shown and recorded (default: the user's account)"},
    {"site", nullptr, "URL", "run on a site on the network: mqtt://BROKER[:PORT]/PREFIX, mqtts://...,\n"
                             "or mqtt://BROKER/?convention=discovery&prefix=P (see docs/site-protocol.md)"},
    {"site-credentials", nullptr, "FILE", "the site account: user=NAME and password=SECRET lines, mode 0600\n"
                                          "(else ALARMHOST_SITE_USER and ALARMHOST_SITE_PASSWORD)"},
    {"help", "h", nullptr, "show this text"},
    {"version", "v", nullptr, "show the client's version"},
};

// Matches the bare name without dashes, long or short; CheckWords then checks the number of
// dashes. The result points into the static table, so nobody has to free it.
const OptionDef* FindOption(const QString& strName)
{
    for (const OptionDef& def : s_arrOptions)
        if (strName == QLatin1String(def.pszName) || (def.pszShort && strName == QLatin1String(def.pszShort)))
            return &def;
    return nullptr;
}

// An absolute path keeps its place and is only tidied. With the base /home/op, "../a/x.json"
// becomes /home/a/x.json.
QString Absolute(const QString& strBaseDir, const QString& strPath)
{
    return QDir::cleanPath(QDir(strBaseDir).absoluteFilePath(strPath));
}

// "ID" or "ID:N", both decimal, ID positive and N at least 0.
bool ParseOpen(const QString& strValue, int64_t& llHost, int& nSubSystem)
{
    // Splitting gives at least one part even for an empty string, so at(0) below exists. "7" gives
    // one part and "7:2" two; "7:" gives an empty second part, which toInt refuses.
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
    // The results are written only once the whole value has passed, so a refused value leaves the
    // caller's variables as they were.
    llHost = llId;
    nSubSystem = nSub;
    return true;
}

// Both kinds of slash are refused on every platform, and so are "." and "..", which hold no slash
// but would still lead out of the skin's own folder.
bool IsPlainFolderName(const QString& strName)
{
    return !strName.isEmpty() && strName != QLatin1String(".") && strName != QLatin1String("..")
        && !strName.contains(QLatin1Char('/')) && !strName.contains(QLatin1Char('\\'));
}

// The faults the parser would word in its own way or let through: an unknown option, a flag
// given a value, and a value option whose value is missing, empty or the next option
// ("--skin --open 1": the value is missing, not "--open"; "--skin=--x" still works).
bool CheckWords(const QStringList& listArgs, QString& strError)
{
    for (int i = 0; i < listArgs.size(); ++i) {
        const QString& strArg = listArgs.at(i);
        // A word without a dash that is not an option's value passes here; Parse reports it later
        // as an unexpected argument.
        if (!strArg.startsWith(QLatin1Char('-')))
            continue;
        const int nEq = strArg.indexOf(QLatin1Char('='));
        const QString strTyped = nEq < 0 ? strArg : strArg.left(nEq);
        const bool bLong = strTyped.startsWith(QLatin1String("--"));
        const QString strName = strTyped.mid(bLong ? 2 : 1);
        // A bare "-" or "--" leaves an empty name, which is in no row, so either one is refused as
        // unknown where an option is expected.
        const OptionDef* pDef = FindOption(strName);
        // Long names take two dashes, short ones one.
        if (!pDef || bLong != (strName == QLatin1String(pDef->pszName))) {
            // Reached by "--h" and "-help" as well: the name is found, but with the wrong number
            // of dashes.
            strError = QStringLiteral("unknown option %1").arg(strTyped);
            return false;
        }
        if (!pDef->pszValue) {
            if (nEq >= 0) {
                strError = QStringLiteral("option %1 takes no value").arg(strTyped);
                return false;
            }
            continue;
        }
        // With "=", the value is missing when nothing follows the sign. Otherwise it is the next
        // word, and only a double dash rules that out, so "--export-journal -" keeps its single
        // dash as the value.
        const bool bMissing = nEq >= 0
            ? nEq + 1 == strArg.size()
            : i + 1 >= listArgs.size() || listArgs.at(i + 1).startsWith(QLatin1String("--"))
                  || listArgs.at(i + 1).isEmpty();
        if (bMissing) {
            strError = QStringLiteral("option %1 needs a value").arg(strTyped);
            return false;
        }
        // Steps over the value, so that one starting with a dash is not checked as an option in
        // the next round.
        if (nEq < 0)
            ++i;
    }
    return true;
}

} // namespace

// The fields are filled in as the options are read, so after false some of them may already be set
// and only strError is of use. The later checks run even when help or version was asked for.
bool ClientOptions::Parse(const QStringList& listArgs, const QString& strBaseDir, QString& strError)
{
    if (!CheckWords(listArgs, strError))
        return false;

    QCommandLineParser parser;
    // Makes Qt read a single-dash word as one name, as CheckWords does, and not as a row of
    // one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OptionDef& def : s_arrOptions) {
        QStringList listNames{QLatin1String(def.pszName)};
        if (def.pszShort)
            listNames.prepend(QLatin1String(def.pszShort));
        QCommandLineOption option(listNames, QLatin1String(def.pszHelp));
        // The value name is what tells Qt that the option takes a value; without it the option is
        // a flag.
        if (def.pszValue)
            option.setValueName(QLatin1String(def.pszValue));
        parser.addOption(option);
    }
    // The parser takes the program's name first.
    if (!parser.parse(QStringList{QStringLiteral("alarmhost-client")} + listArgs)) {
        strError = parser.errorText();
        return false;
    }
    // What is left belongs to no option, such as "extra" in "--skin theme1 extra".
    const QStringList listPositional = parser.positionalArguments();
    if (!listPositional.isEmpty()) {
        strError = QStringLiteral("unexpected argument %1").arg(listPositional.first());
        return false;
    }

    bHelp = parser.isSet(QStringLiteral("help"));
    bVersion = parser.isSet(QStringLiteral("version"));
    // The parser gives the last of a repeated option: the last one wins.
    const auto value = [&parser](const char* pszName) { return parser.value(QLatin1String(pszName)); };
    const auto isSet = [&parser](const char* pszName) { return parser.isSet(QLatin1String(pszName)); };

    // Each field is written only when its option was given, so the defaults from the class stay in
    // force otherwise.
    if (isSet("scenario"))
        strScenario = Absolute(strBaseDir, value("scenario"));
    if (isSet("skin")) {
        const QString strValue = value("skin");
        // The name becomes a folder under Skin/: keep it one plain folder name.
        if (!IsPlainFolderName(strValue)) {
            strError = QStringLiteral("--skin %1: a skin is named by its folder under Skin/, without path").arg(strValue);
            return false;
        }
        strSkin = strValue;
    }
    if (isSet("screenshot"))
        strScreenshot = Absolute(strBaseDir, value("screenshot"));
    if (isSet("plugins"))
        strPluginDir = Absolute(strBaseDir, value("plugins"));
    if (isSet("translations"))
        strTranslations = Absolute(strBaseDir, value("translations"));
    if (isSet("config"))
        strConfigDir = Absolute(strBaseDir, value("config"));
    if (isSet("journal")) {
        const QString strValue = value("journal");
        // A server URL is kept as typed, since Absolute would treat it as a relative path and
        // prefix the base folder.
        strJournal = JournalLocation::IsServerUrl(strValue) ? strValue : Absolute(strBaseDir, strValue);
    }
    bNoJournal = isSet("no-journal");
    bCsvNoBom = isSet("csv-no-bom");
    // "-" stands for standard output and must stay as it is; made absolute, it would name a file
    // called "-" in the base folder.
    if (isSet("export-journal"))
        strExportJournal = value("export-journal") == QLatin1String("-") ? QStringLiteral("-") : Absolute(strBaseDir, value("export-journal"));
    if (isSet("operator")) {
        // Trimming comes before the length check, so a name of blanks alone counts as empty and is
        // refused.
        const QString strValue = value("operator").trimmed();
        bool bPlain = !strValue.isEmpty() && strValue.size() <= MAX_OPERATOR_NAME;
        // Refuses control characters such as tabs and line breaks inside the name.
        for (const QChar ch : strValue)
            bPlain = bPlain && ch.isPrint();
        if (!bPlain) {
            strError = QStringLiteral("--operator: a name of 1 to %1 printable characters").arg(MAX_OPERATOR_NAME);
            return false;
        }
        strOperator = strValue;
    }
    if (isSet("open")) {
        const QString strValue = value("open");
        if (!ParseOpen(strValue, llOpenHost, nOpenSubSystem)) {
            strError = QStringLiteral("--open %1: expected a host id, or ID:N for subsystem N of it").arg(strValue);
            return false;
        }
        // Tells a chosen host from the default llOpenHost of 0, and is set only after the value
        // has passed.
        bOpen = true;
    }
    if (isSet("site"))
        strSite = value("site");
    if (isSet("site-credentials"))
        strSiteCredentials = Absolute(strBaseDir, value("site-credentials"));
    // The combinations are checked after all options have been read, so their order on the command
    // line does not matter.
    if (!strSite.isEmpty() && !strScenario.isEmpty()) {
        strError = QStringLiteral("--site cannot be combined with --scenario: the site serves its own hosts");
        return false;
    }
    if (strSite.isEmpty() && !strSiteCredentials.isEmpty()) {
        strError = QStringLiteral("--site-credentials needs --site");
        return false;
    }
    if (bNoJournal && (!strJournal.isEmpty() || !strExportJournal.isEmpty())) {
        strError = QStringLiteral("--no-journal cannot be combined with --journal or --export-journal");
        return false;
    }
    return true;
}

QString ClientOptions::Usage(const QString& strProgram)
{
    QString strOptions;
    for (const OptionDef& def : s_arrOptions) {
        QString strWords = QStringLiteral("--%1").arg(QLatin1String(def.pszName));
        if (def.pszValue)
            strWords += QLatin1Char(' ') + QLatin1String(def.pszValue);
        if (def.pszShort)
            strWords = QStringLiteral("-%1, %2").arg(QLatin1String(def.pszShort), strWords);
        // Further lines of a description stand under its first.
        QString strHelp = QLatin1String(def.pszHelp);
        // The indent of 23 is the two leading blanks, the 20 columns of the option's words and the
        // blank after them; it has to change along with the format below.
        strHelp.replace(QLatin1Char('\n'), QStringLiteral("\n%1").arg(QString(), 23));
        // The width of -20 pads on the right. Longer words are not cut: "--site-credentials FILE"
        // has 23 characters and moves its description three columns to the right.
        strOptions += QStringLiteral("  %1 %2\n").arg(strWords, -20).arg(strHelp);
    }
    // Both texts go in with one arg call, so a "%" sequence in the program's name is not taken for
    // a place marker.
    return QStringLiteral(
        "Usage: %1 [options]\n"
        "A small surveillance-client host that loads the page plug-ins of its plug-in folder\n"
        "and runs them on simulated alarm hosts, or on a site on the network.\n"
        "\n"
        "Options:\n"
        "%2"
        "\n"
        "Exit status: 0 on success, 2 for a bad option or an unusable file or folder,\n"
        "1 when the screenshot cannot be written, 3 when events could not be written to the journal.\n")
        .arg(strProgram, strOptions);
}

// qVersion() gives the Qt library in use at run time, which may be newer than the one the client
// was built with.
QString ClientOptions::Version(const QString& strProgram)
{
    return QStringLiteral("%1 %2 (Qt %3)\n").arg(strProgram, QStringLiteral(AH_CLIENT_VERSION), QLatin1String(qVersion()));
}

} // namespace AlarmHostClient
