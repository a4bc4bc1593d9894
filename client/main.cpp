#include <cstdio>
#include <QApplication>
#include <QDir>
#include <QIcon>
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

// --help and --version are answered before any GUI object exists, so that they work where no
// display can be reached. Options Qt itself takes (-platform, -style) are read after it.
bool AnsweredWithoutGui(int argc, char** argv, int& nExit)
{
    QStringList listArgs;
    for (int i = 1; i < argc; ++i)
        listArgs << QString::fromLocal8Bit(argv[i]);
    ClientOptions options;
    QString strError;
    if (!options.Parse(listArgs, QDir::currentPath(), strError) || !(options.bHelp || options.bVersion))
        return false;
    const QString strProgram = QStringLiteral("alarmhost-client");
    fputs(qPrintable(options.bHelp ? ClientOptions::Usage(strProgram) : ClientOptions::Version(strProgram)), stdout);
    nExit = 0;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int nEarlyExit = 0;
    if (AnsweredWithoutGui(argc, argv, nEarlyExit))
        return nEarlyExit;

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
    // The desktop entry and the icon of the theme it names; the built-in one where none is installed.
    QGuiApplication::setDesktopFileName(QStringLiteral("alarmhost-client"));
    QIcon iconBuiltIn;
    for (const int nSize : {16, 22, 24, 32, 48, 64, 128, 256})
        iconBuiltIn.addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/alarmhost-client.png").arg(nSize));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("alarmhost-client"), iconBuiltIn));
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
