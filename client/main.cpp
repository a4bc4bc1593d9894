#include <cstdio>
#include <QApplication>
#include <QDir>
#include <QLocale>
#include "ClientApp.h"
#include "ClientOptions.h"
#include "DefaultCatalogue.h"

using AlarmHostClient::ClientApp;
using AlarmHostClient::ClientOptions;

namespace {

// --help and --screenshot need no display.
bool NeedsNoDisplay(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--help" || arg == "-h" || arg == "--version" || arg == "-v" || arg.startsWith("--screenshot"))
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // Without a display the client still runs, on the offscreen platform (useful with --screenshot).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!NeedsNoDisplay(argc, argv))
            fprintf(stderr, "alarmhost-client: no display; running offscreen (use --screenshot FILE to see the page)\n");
    }

    // Sharp on high-density screens: layouts in device-independent pixels, pictures from the
    // skin's @2x files where the screen has twice the density.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("alarmhost-client"));
    const QString strStartDir = QDir::currentPath();

    QStringList listArgs = QApplication::arguments();
    listArgs.removeFirst();
    ClientOptions options;
    QString strError;
    if (!options.Parse(listArgs, strStartDir, strError)) {
        fprintf(stderr, "alarmhost-client: %s\nTry 'alarmhost-client --help'.\n", qPrintable(strError));
        return ClientApp::EXIT_BAD_INPUT;
    }
    if (options.bHelp) {
        fputs(qPrintable(ClientOptions::Usage(QStringLiteral("alarmhost-client"))), stdout);
        return 0;
    }
    if (options.bVersion) {
        fputs(qPrintable(ClientOptions::Version(QStringLiteral("alarmhost-client"))), stdout);
        return 0;
    }
    // Without --translations, the catalogue for the user's language that came with the client,
    // English when there is none for it: the page's host-facing keys are no words to read.
    if (options.strTranslations.isEmpty())
        options.strTranslations = AlarmHostClient::DefaultCatalogue(QCoreApplication::applicationDirPath(),
                                                                    QLocale::system().uiLanguages());

    if (!options.strExportJournal.isEmpty()) {
        const int nExit = ClientApp::ExportJournal(options, strError);
        // With "-" the rows go to standard output, and the report to standard error.
        fprintf(nExit == 0 && options.strExportJournal != QLatin1String("-") ? stdout : stderr, "alarmhost-client: %s\n",
                qPrintable(strError));
        return nExit;
    }

    // The page finds its skin and settings relative to the client's own folder.
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    ClientApp client;
    QStringList listNotes;
    const bool bStarted = client.Start(options, strError, listNotes);
    for (const QString& strNote : listNotes)
        fprintf(stderr, "alarmhost-client: %s\n", qPrintable(strNote));
    if (!bStarted) {
        fprintf(stderr, "alarmhost-client: %s\n", qPrintable(strError));
        return ClientApp::EXIT_BAD_INPUT;
    }
    if (!options.strScreenshot.isEmpty())
        QObject::connect(&client, &ClientApp::signalScreenshotDone, &app, &QCoreApplication::exit);

    const int nResult = app.exec();
    const int nShutdown = client.Shutdown();
    return nResult != 0 ? nResult : nShutdown;
}
