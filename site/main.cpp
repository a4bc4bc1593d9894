// alarmhost-site: serves the alarm hosts of a scenario on an MQTT broker with the site protocol.
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSocketNotifier>
#include "Scenario.h"
#include "Simulation.h"
#include "SiteCallLog.h"
#include "SiteCredentials.h"
#include "SiteServer.h"
#include "SiteUrl.h"

#ifndef AH_SITE_VERSION
// Used when the build defines no version. It must be a string literal, because QStringLiteral
// takes it below.
#define AH_SITE_VERSION "1.0"
#endif

namespace {

// The handler writes to [1] and the event loop watches [0]. It is global because a signal handler
// receives nothing but the signal number.
int s_arrSignalPipe[2] = {-1, -1};

// Only async-signal-safe calls are allowed here. write is one, while quitting the Qt application
// is not, so the handler just wakes the event loop.
void OnSignal(int)
{
    const char c = 1;
    const ssize_t nIgnored = write(s_arrSignalPipe[1], &c, 1);
    (void)nIgnored;
}

// Returns the exit status, so that main can report a fault and leave in one statement.
int Fail(const QString& strMessage)
{
    fprintf(stderr, "alarmhost-site: %s\n", qPrintable(strMessage));
    return 2;
}

// "HOST:RATE:SECONDS[:AFTER_MS]"
bool ParseStorm(const QString& strValue, qint64& llHost, int& nRate, int& nSeconds, int& nAfterMs)
{
    // "5:100:10" gives host 5, 100 changes a second for 10 seconds and no delay. "5:100:10:" has
    // four parts, the last one empty, and is refused. The outputs may be changed even when the
    // result is false.
    const QStringList listParts = strValue.split(QLatin1Char(':'));
    if (listParts.size() < 3 || listParts.size() > 4)
        return false;
    // The fourth flag starts true because the delay is optional; toInt overwrites it when that
    // part is present.
    bool bOk[4] = {false, false, false, true};
    llHost = listParts.at(0).toLongLong(&bOk[0]);
    nRate = listParts.at(1).toInt(&bOk[1]);
    nSeconds = listParts.at(2).toInt(&bOk[2]);
    nAfterMs = listParts.size() == 4 ? listParts.at(3).toInt(&bOk[3]) : 0;
    return bOk[0] && bOk[1] && bOk[2] && bOk[3] && llHost > 0 && nRate > 0 && nRate <= 1000000 && nSeconds > 0
           && nSeconds <= 86400 && nAfterMs >= 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("alarmhost-site"));
    QCoreApplication::setApplicationVersion(QStringLiteral(AH_SITE_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Serves the alarm hosts of a scenario on an MQTT broker with the site protocol "
        "(docs/site-protocol.md).\nUser and password: --site-credentials FILE (mode 0600) or "
        "ALARMHOST_SITE_USER and ALARMHOST_SITE_PASSWORD."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption site(QStringLiteral("site"), QStringLiteral("broker and prefix: mqtt://BROKER[:PORT]/PREFIX, mqtts://..."),
                                  QStringLiteral("URL"));
    const QCommandLineOption scenario(QStringLiteral("scenario"), QStringLiteral("devices and their behaviour (JSON); default: the built-in scenario"),
                                      QStringLiteral("FILE"));
    const QCommandLineOption credentials(QStringLiteral("site-credentials"), QStringLiteral("user=NAME and password=SECRET lines, mode 0600"),
                                         QStringLiteral("FILE"));
    const QCommandLineOption callLog(QStringLiteral("call-log"), QStringLiteral("append one line per command received"), QStringLiteral("FILE"));
    const QCommandLineOption storm(QStringLiteral("storm"), QStringLiteral("host HOST reports RATE zone changes a second for SECONDS, AFTER_MS after start"),
                                   QStringLiteral("HOST:RATE:SECONDS[:AFTER_MS]"));
    parser.addOptions({site, scenario, credentials, callLog, storm});
    // parse, unlike process, neither exits nor handles help and version itself, so faults go
    // through Fail and both options are answered below.
    if (!parser.parse(QCoreApplication::arguments()))
        return Fail(parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        printf("alarmhost-site %s\n", AH_SITE_VERSION);
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        return Fail(QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first()));
    if (!parser.isSet(site))
        return Fail(QStringLiteral("--site URL is needed, e.g. mqtt://localhost/site1"));
    QString strError;
    AlarmSite::SiteUrl url;
    if (!url.Parse(parser.value(site), strError))
        return Fail(strError);
    // Parse accepts discovery URLs as well, so they have to be turned away here.
    if (url.eConvention != AlarmSite::SiteUrl::CONVENTION_SITE)
        return Fail(QStringLiteral("--site: the site program serves the site protocol only"));

    AlarmSite::SiteCredentials account;
    if (parser.isSet(credentials)) {
        if (!account.ReadFile(parser.value(credentials), strError))
            return Fail(strError);
    } else {
        // The environment is read only without the option; a credentials file that fails ends the
        // program instead of falling back to it.
        account.ReadEnvironment();
    }
    if (!account.password.isEmpty() && !url.bTls && !url.IsLocal())
        return Fail(QStringLiteral("%1: a password is sent only over TLS (mqtts://) or to a broker on this machine").arg(url.Shown()));

    AlarmSim::Scenario loaded = AlarmSim::DefaultScenario();
    if (parser.isSet(scenario)) {
        const QString strPath = parser.value(scenario);
        if (!QFileInfo(strPath).isFile())
            return Fail(QStringLiteral("%1: scenario file not found").arg(strPath));
        if (!AlarmSim::LoadScenarioFile(strPath, loaded, strError))
            return Fail(strError.isEmpty() ? QStringLiteral("%1: scenario refused").arg(strPath) : strError);
    }
    // Declared before the server, which holds a pointer to it, so it is destroyed after the
    // server. Without --call-log it is passed on unopened.
    AlarmSite::SiteCallLog log;
    if (parser.isSet(callLog) && !log.Open(parser.value(callLog), strError))
        return Fail(strError);

    // Zero means no storm was asked for; ParseStorm accepts only positive ids, so the test after
    // Start can rely on it.
    qint64 llStormHost = 0;
    int nRate = 0;
    int nSeconds = 0;
    int nAfterMs = 0;
    if (parser.isSet(storm)) {
        if (!ParseStorm(parser.value(storm), llStormHost, nRate, nSeconds, nAfterMs))
            return Fail(QStringLiteral("--storm %1: expected HOST:RATE:SECONDS[:AFTER_MS]").arg(parser.value(storm)));
        // Checked before connecting, so an unknown host ends the program without contacting the
        // broker.
        if (!loaded.FindHost(llStormHost))
            return Fail(QStringLiteral("--storm %1: the scenario has no alarm host of that id").arg(llStormHost));
    }

    // The pair must exist before the handlers are installed, or an early signal would write to
    // descriptor -1.
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, s_arrSignalPipe) != 0)
        return Fail(QStringLiteral("cannot set up signal handling"));
    QSocketNotifier notifier(s_arrSignalPipe[0], QSocketNotifier::Read);
    // A signal's byte makes the notifier fire, and quit then lets exec return so the shutdown
    // below runs. The byte itself is never read.
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    signal(SIGTERM, OnSignal);
    signal(SIGINT, OnSignal);

    AlarmSim::Simulation simulation(loaded);
    // Created after the simulation it points to, so it is destroyed first.
    AlarmSite::SiteServer server(&simulation, loaded.strName, &log);
    // Connected before Start, so that messages emitted while connecting are printed too.
    QObject::connect(&server, &AlarmSite::SiteServer::signalMessage,
                     [](const QString& strText) { fprintf(stderr, "alarmhost-site: %s\n", qPrintable(strText)); });
    if (!server.Start(url, account, 10000, strError))
        return Fail(strError);
    account.Clear();
    // Started only after the broker has answered, so the timeline does not run during a wait of up
    // to ten seconds.
    simulation.StartTimeline();
    if (llStormHost > 0)
        server.Storm(llStormHost, nRate, nSeconds, nAfterMs);
    fprintf(stderr, "alarmhost-site: serving %d hosts on %s\n", static_cast<int>(loaded.listHosts.size()), qPrintable(url.Shown()));
    const int nResult = app.exec();
    // Stops serving while the simulation and call log still exist.
    server.Stop();
    return nResult;
}
