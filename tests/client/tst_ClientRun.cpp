/*
 * Starts the client executable as a separate process through RunClient() and judges it by exit
 * code, output and the files it leaves. Most runs pass --screenshot, which makes the client save a
 * picture and end by itself, so a picture that can be loaded shows that the start went through.
 * Exit code 0 stands for success, also when a plug-in or skin was only warned about, and 2 for a
 * start that was refused. Two tests write into the shared m_tmp folder under different names; the
 * tests that need a folder of their own make a local one.
 */
#include <QtTest>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <sys/stat.h>
#include "ClientProcess.h"

// The built client, run as a user runs it.
namespace {

using namespace ClientProcess;

// One valid host in group 1, used as a building block: the rows of refused_data() put it into a
// scenario and add a single mistake. The text "group": 1 is searched for there, so its spacing
// matters.
const char* const SCENARIO_GOOD_HOST =
    R"({ "id": 5, "group": 1, "name": "Panel", "model": "PX1101",
         "zones": [ { "number": 1, "name": "Door" } ] })";

} // namespace

class tst_ClientRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void screenshotOfBuiltInScenario();
    void help();
    void refused_data();
    void refused();
    void pluginFolderWithOthers();
    void pluginFolderWithoutPagePlugin();
    void skinMissingOrUnreadable_data();
    void skinMissingOrUnreadable();
    void userFoldersMadeOnFirstStart();
    void configFolderMadeWhenMissing();

private:
    // Lives as long as the test object and is not emptied between tests, so file names used in it
    // must not collide.
    QTemporaryDir m_tmp;
};

void tst_ClientRun::initTestCase()
{
    // Qt Test runs initTestCase() first and skips the remaining tests if it fails, so a client
    // that was not built gives one clear failure.
    QVERIFY(m_tmp.isValid());
    QVERIFY(QFileInfo(BinDir() + QStringLiteral("/alarmhost-client")).isExecutable());
}

void tst_ClientRun::screenshotOfBuiltInScenario()
{
    // Started from another folder: the relative picture path is taken from there.
    const QString strShot = QStringLiteral("shot.png");
    const Run run = RunClient({QStringLiteral("--screenshot"), strShot}, m_tmp.path());
    QVERIFY2(run.nExit == 0, qPrintable(run.strErr));
    QImage image(m_tmp.filePath(strShot), "PNG");
    QVERIFY(!image.isNull());
    // A lower bound rather than an exact size, which may differ with the platform's fonts and
    // layout.
    QVERIFY(image.width() >= 800 && image.height() >= 500);
}

void tst_ClientRun::help()
{
    const Run run = RunClient({QStringLiteral("--help")});
    QCOMPARE(run.nExit, 0);
    QVERIFY(run.strOut.contains(QLatin1String("--scenario FILE")));
    QVERIFY(run.strOut.contains(QLatin1String("--screenshot FILE")));
    QVERIFY(run.strOut.contains(QLatin1String("--version")));

    const Run version = RunClient({QStringLiteral("--version")});
    QCOMPARE(version.nExit, 0);
    // Compares the beginning, so a further part after 1.0 passes too.
    QVERIFY2(version.strOut.startsWith(QLatin1String("alarmhost-client 1.0")), qPrintable(version.strOut));

    // Answered before any GUI object is made: a display that cannot be reached does not matter.
    QProcessEnvironment noDisplay = ClientEnvironment();
    // Both changes are needed: a platform named in this variable, such as offscreen, may need no
    // display at all, and the unreachable one would then prove nothing.
    noDisplay.remove(QStringLiteral("QT_QPA_PLATFORM"));
    noDisplay.insert(QStringLiteral("DISPLAY"), QStringLiteral(":987"));
    for (const QString& strOption : {QStringLiteral("--help"), QStringLiteral("-v")}) {
        const Run early = RunClient({strOption}, QString(), noDisplay);
        QVERIFY2(early.nExit == 0, qPrintable(strOption + QLatin1String(": ") + early.strErr));
        QVERIFY(early.strOut.contains(QLatin1String("alarmhost-client")));
    }
}

void tst_ClientRun::refused_data()
{
    // Three kinds of value: empty writes nothing, a text starting with "@" selects a prepared
    // SystemConfig.ini, and other text becomes the content of the scratch file.
    QTest::addColumn<QString>("fixture");     // what to write into the scratch file
    QTest::addColumn<QStringList>("args");    // %F stands for the scratch file, %D for the scratch folder
    QTest::addColumn<QString>("message");

    QTest::newRow("unknown option") << "" << QStringList{"--bogus"} << "unknown option --bogus";
    // refused() appends --screenshot to the arguments, so here --skin is followed by another
    // option rather than by the end of the line.
    QTest::newRow("missing value") << "" << QStringList{"--skin"} << "needs a value";
    QTest::newRow("missing scenario") << "" << QStringList{"--scenario", "%D/none.json"} << "none.json: scenario file not found";
    // The scenario rows ask for no more than the file's name in the message, leaving the words
    // about the mistake free.
    QTest::newRow("scenario not JSON") << "{ \"hosts\": [ " << QStringList{"--scenario", "%F"} << "scratch";
    QTest::newRow("scenario wrong type")
        << R"({ "groups": [ { "id": 1, "name": "G" } ], "hosts": [ { "id": "five", "group": 1, "name": "P" } ] })"
        << QStringList{"--scenario", "%F"} << "scratch";
    // Group 1 is the one group defined, and the replacement moves the host to group 9.
    QTest::newRow("scenario unknown group")
        << QString(R"({ "groups": [ { "id": 1, "name": "G" } ], "hosts": [ %1 ] })").arg(QString(SCENARIO_GOOD_HOST).replace("\"group\": 1", "\"group\": 9"))
        << QStringList{"--scenario", "%F"} << "scratch";
    // arg() fills both %1 places, which gives two hosts with the id 5.
    QTest::newRow("scenario repeated id")
        << QString(R"({ "groups": [ { "id": 1, "name": "G" } ], "hosts": [ %1, %1 ] })").arg(SCENARIO_GOOD_HOST)
        << QStringList{"--scenario", "%F"} << "scratch";
    QTest::newRow("open unknown host") << "" << QStringList{"--open", "999999"} << "--open 999999";
    // Host 1001 exists in the built-in scenario, as skinMissingOrUnreadable() opens it, so the
    // subsystem is what is wrong here. Both rows are well formed and can be refused only once the
    // hosts are known.
    QTest::newRow("open unknown subsystem") << "" << QStringList{"--open", "1001:77"} << "--open 1001:77";
    QTest::newRow("missing translations") << "" << QStringList{"--translations", "%D/none.qm"} << "none.qm: translation file not found";
    QTest::newRow("translations not a catalogue") << "not a catalogue" << QStringList{"--translations", "%F"} << "scratch";
    QTest::newRow("missing plug-in folder") << "" << QStringList{"--plugins", "%D/none"} << "none: plug-in folder not found";
    // The scratch path is a regular file, so no folder can be made below it. Unlike a folder
    // without write permission, this also holds when the tests run as root.
    QTest::newRow("settings folder cannot be made") << "a file" << QStringList{"--config", "%F/sub"} << "scratch/sub: folder cannot be made";
    QTest::newRow("unreadable settings") << "@folder-settings" << QStringList{"--config", "%D"} << "SystemConfig.ini: settings file cannot be read";
    QTest::newRow("settings a FIFO") << "@fifo-settings" << QStringList{"--config", "%D"}
                                     << "SystemConfig.ini: settings file cannot be read: not a regular file";
    QTest::newRow("settings of binary bytes") << "@binary-settings" << QStringList{"--config", "%D"}
                                              << "SystemConfig.ini: settings file cannot be read: not a text file of settings";
}

void tst_ClientRun::refused()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    // A new folder for each row, so that a SystemConfig.ini from one row cannot affect the next.
    QTemporaryDir dir;
    const QString strFile = dir.filePath(QStringLiteral("scratch"));
    const QString strSettings = dir.filePath(QStringLiteral("SystemConfig.ini"));
    // The binary content contains a zero byte, at which a plain C string would end, so its length
    // is passed: 15 bytes for the section line, 14 for the InitialPage line and 5 binary ones make
    // 34. Change the number along with the text.
    if (fixture == QLatin1String("@folder-settings"))
        QVERIFY(QDir().mkpath(strSettings));   // there, but no file to read
    else if (fixture == QLatin1String("@fifo-settings"))
        QCOMPARE(::mkfifo(QFile::encodeName(strSettings).constData(), 0600), 0);   // opening it would wait for a writer
    else if (fixture == QLatin1String("@binary-settings"))
        QVERIFY(WriteFile(strSettings, QByteArray("[NormalConfig]\nInitialPage=4\n\x00\x01\x9c\xff\x1b", 34)));
    else if (!fixture.isEmpty())
        QVERIFY(WriteFile(strFile, fixture.toUtf8()));
    for (QString& strArg : args)
        strArg.replace(QLatin1String("%F"), strFile).replace(QLatin1String("%D"), dir.path());

    const QString strShot = dir.filePath(QStringLiteral("shot.png"));
    // With --screenshot, a client that wrongly accepts the arguments takes its picture and ends,
    // instead of staying open with a window.
    const Run run = RunClient(args + QStringList{QStringLiteral("--screenshot"), strShot});
    QCOMPARE(run.nExit, 2);
    QVERIFY2(run.strErr.contains(message), qPrintable(run.strErr));
    // The refusal has to come before the picture is written, not merely change the exit code.
    QVERIFY(!QFile::exists(strShot));
}

void tst_ClientRun::pluginFolderWithOthers()
{
    QTemporaryDir dir;
    QVERIFY(QFile::copy(BinDir() + QStringLiteral("/plugins/libAlarmHostUI.so"), dir.filePath(QStringLiteral("libAlarmHostUI.so"))));
    // AH_OTHER_PLUGIN must expand to a string literal, since QStringLiteral takes nothing else.
    // The file is a real plug-in of another kind: it is reported as skipped, while libbroken.so is
    // reported as not loaded.
    QVERIFY(QFile::copy(QStringLiteral(AH_OTHER_PLUGIN), dir.filePath(QStringLiteral("libother.so"))));
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("libbroken.so")), "this is no library"));
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("README.txt")), "not a library either"));

    const QString strShot = dir.filePath(QStringLiteral("shot.png"));
    const Run run = RunClient({QStringLiteral("--plugins"), dir.path(), QStringLiteral("--screenshot"), strShot});
    QVERIFY2(run.nExit == 0, qPrintable(run.strErr));
    QVERIFY(!QImage(strShot).isNull());
    QVERIFY2(run.strErr.contains(QLatin1String("libbroken.so: not loaded")), qPrintable(run.strErr));
    QVERIFY2(run.strErr.contains(QLatin1String("libother.so: skipped: OtherKindPlugin is not a client page plug-in")),
             qPrintable(run.strErr));
    // A file not named like a library is passed over without a word, and so is the page plug-in
    // that loads properly; only problems are reported.
    QVERIFY(!run.strErr.contains(QLatin1String("README.txt")));
    QVERIFY(!run.strErr.contains(QLatin1String("libAlarmHostUI.so")));
}

void tst_ClientRun::pluginFolderWithoutPagePlugin()
{
    QTemporaryDir dir;
    QVERIFY(QFile::copy(QStringLiteral(AH_OTHER_PLUGIN), dir.filePath(QStringLiteral("libother.so"))));
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("libbroken.so")), "this is no library"));
    // The same two unusable files, now without the page plug-in beside them. What was a warning
    // above ends the start here, after both reasons have been given.
    const Run run = RunClient({QStringLiteral("--plugins"), dir.path()});
    QCOMPARE(run.nExit, 2);
    QVERIFY2(run.strErr.contains(QLatin1String("libbroken.so: not loaded")), qPrintable(run.strErr));
    QVERIFY2(run.strErr.contains(QLatin1String("libother.so: skipped")), qPrintable(run.strErr));
    QVERIFY2(run.strErr.contains(QLatin1String("no client page plug-in could be loaded")), qPrintable(run.strErr));

    // An empty folder exists, so it gets this message and not the "plug-in folder not found" of
    // refused_data().
    QTemporaryDir empty;
    const Run runEmpty = RunClient({QStringLiteral("--plugins"), empty.path()});
    QCOMPARE(runEmpty.nExit, 2);
    QVERIFY(runEmpty.strErr.contains(QLatin1String("no client page plug-in could be loaded")));
}

void tst_ClientRun::skinMissingOrUnreadable_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<bool>("makeFolder");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing skin") << "client-test-no-skin" << false << "folder";
    QTest::newRow("unreadable style sheet") << "client-test-bad-skin" << true << "cannot be read";
}

void tst_ClientRun::skinMissingOrUnreadable()
{
    QFETCH(QString, skin);
    QFETCH(bool, makeFolder);
    QFETCH(QString, message);
    // This folder lies in the built tree, where the client looks for skins, and is deleted with
    // all its contents before and after the run. The names in the table must therefore never be
    // those of a real skin. The first removal clears what an aborted run may have left.
    QDir skinDir(BinDir() + QStringLiteral("/Skin/") + skin);
    skinDir.removeRecursively();
    // A style sheet that cannot be opened as a file.
    if (makeFolder)
        QVERIFY(QDir().mkpath(skinDir.filePath(QStringLiteral("AlarmHostUI/AlarmHost.css"))));

    QTemporaryDir dir;
    const QString strShot = dir.filePath(QStringLiteral("shot.png"));
    const Run run = RunClient({QStringLiteral("--skin"), skin, QStringLiteral("--open"), QStringLiteral("1001"),
                               QStringLiteral("--screenshot"), strShot});
    // Done before the checks, because a failing QVERIFY2 returns at once and would leave the
    // folder in the built tree.
    skinDir.removeRecursively();
    // The page runs unstyled, as the page itself does without its style sheet.
    QVERIFY2(run.nExit == 0, qPrintable(run.strErr));
    QVERIFY(!QImage(strShot).isNull());
    // The warning has to name the skin as well as the reason, so that the user can tell which
    // setting to change.
    QVERIFY2(run.strErr.contains(QStringLiteral("skin \"%1\"").arg(skin)) && run.strErr.contains(message),
             qPrintable(run.strErr));
}


void tst_ClientRun::userFoldersMadeOnFirstStart()
{
    // A user whose folders are not there yet: the settings folder and the journal beside the
    // other data are made; nothing is written beside the executable.
    QTemporaryDir home;
    // Both variables point into the temporary folder, so the settings and journal of the person
    // running the test stay untouched.
    QProcessEnvironment env = ClientEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("cfg")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("share")));
    // Must be read before the client runs. Read afterwards, a config folder wrongly made by this
    // run would look like an old one, and the test would be skipped instead of failing.
    const bool bHadBuiltConfig = QFileInfo::exists(BinDir() + QStringLiteral("/config"));
    const QString strShot = home.filePath(QStringLiteral("shot.png"));
    const Run run = RunClient({QStringLiteral("--screenshot"), strShot}, QString(), env);
    QVERIFY2(run.nExit == 0, qPrintable(run.strErr));
    if (bHadBuiltConfig)
        QSKIP("this built tree has a config/ folder beside the client, which it keeps using");
    QVERIFY(QFileInfo(home.filePath(QStringLiteral("cfg/alarmhost-client"))).isDir());
    QVERIFY(QFileInfo(home.filePath(QStringLiteral("share/alarmhost-client/journal.sqlite"))).isFile());
    QVERIFY(!QFileInfo::exists(BinDir() + QStringLiteral("/config")));
}

void tst_ClientRun::configFolderMadeWhenMissing()
{
    // Neither "new" nor "settings" exists yet, so the client has to make the parent folder as
    // well.
    const QString strConfig = m_tmp.filePath(QStringLiteral("new/settings"));
    const QString strShot = m_tmp.filePath(QStringLiteral("config-shot.png"));
    const Run run = RunClient({QStringLiteral("--config"), strConfig, QStringLiteral("--screenshot"), strShot});
    QVERIFY2(run.nExit == 0, qPrintable(run.strErr));
    // With --config the journal goes into the given folder, not into the user's data folder as in
    // userFoldersMadeOnFirstStart().
    QVERIFY(QFileInfo(strConfig + QStringLiteral("/journal.sqlite")).isFile());
}

QTEST_MAIN(tst_ClientRun)
#include "tst_ClientRun.moc"
