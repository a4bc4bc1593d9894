// The baseline of the client's cold start: a bare process that loads the same scenario file,
// shows the records of the host's zones in a list view and ends once its first item is painted.
//   bench_bare_list --scenario FILE --open ID
#include <cstdio>
#include <QApplication>
#include <QDir>
#include <QStringList>
#include "FirstTileProbe.h"
#include "Scenario.h"
#include "ViewLimit.h"
#include "icons/AlarmHostIconManager.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList listArgs = QApplication::arguments();
    const int nScenario = listArgs.indexOf(QStringLiteral("--scenario"));
    const int nOpen = listArgs.indexOf(QStringLiteral("--open"));
    if (nScenario < 0 || nOpen < 0 || nScenario + 1 >= listArgs.size() || nOpen + 1 >= listArgs.size()) {
        std::fprintf(stderr, "usage: bench_bare_list --scenario FILE --open ID\n");
        return 2;
    }
    AlarmSim::Scenario scenario;
    QString strError;
    if (!AlarmSim::LoadScenarioFile(listArgs.at(nScenario + 1), scenario, strError)) {
        std::fprintf(stderr, "bench_bare_list: %s\n", qPrintable(strError));
        return 2;
    }
    const qint64 llHost = listArgs.at(nOpen + 1).toLongLong();
    int nZones = -1;
    for (const AlarmSim::HostDef& host : scenario.listHosts) {
        if (host.llId == llHost)
            nZones = host.listZones.size();
    }
    if (nZones < 0) {
        std::fprintf(stderr, "bench_bare_list: no host %lld in the scenario\n", llHost);
        return 2;
    }
    // The icons come from the skin beside the program, as the client's do.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    AlarmHostUI::AlarmHostIconManager::LoadIcons();
    PageBench::ViewLimit limit(1600, 1000, false);
    bool bSeen = false;
    limit.fnPainted = [&bSeen](int, int) {
        if (!bSeen)
            PageBench::FirstTileProbe::ExitSoon();
        bSeen = true;
    };
    limit.Open(llHost, nZones);
    return app.exec();
}
