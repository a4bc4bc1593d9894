/*
 * Checks how ClientOptions::Parse() turns a list of arguments into option fields, or refuses it
 * with a message. defaults() parses an empty list; the other two tests are table driven, with Qt
 * Test filling the table from the _data slot and running the test once per row. Parse() is given
 * "/start" as the starting folder throughout, so the expected paths do not depend on where the
 * test runs. An accepted row names one field, which accepted() turns into text to compare; a
 * refused row holds the beginning of the expected message.
 */
#include <QtTest>
#include "ClientOptions.h"

using AlarmHostClient::ClientOptions;

class tst_ClientOptions : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    // Qt Test pairs a table with its test by name, accepted_data() with accepted(), so renaming
    // one means renaming both.
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
};

void tst_ClientOptions::defaults()
{
    ClientOptions options;
    QString strError;
    QVERIFY(options.Parse({}, QStringLiteral("/start"), strError));
    QVERIFY(options.strScenario.isEmpty());
    // An empty argument list is valid, and the skin is the one option checked here that then has a
    // text of its own.
    QCOMPARE(options.strSkin, QStringLiteral("theme1"));
    QVERIFY(options.strScreenshot.isEmpty());
    QVERIFY(options.strPluginDir.isEmpty());
    QVERIFY(!options.bOpen);
    QVERIFY(!options.bHelp);
    QVERIFY(options.strJournal.isEmpty());
    QVERIFY(!options.bNoJournal);
    QVERIFY(options.strExportJournal.isEmpty());
    QVERIFY(!options.bVersion);
}

void tst_ClientOptions::accepted_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("field");
    // The value is text whatever the field's type: "true" for a switch, "host:subsystem" for
    // --open.
    QTest::addColumn<QString>("value");
    // Paths are taken relative to the folder the client was started from.
    QTest::newRow("scenario relative") << QStringList{"--scenario", "s/demo.json"} << "scenario" << "/start/s/demo.json";
    QTest::newRow("scenario absolute") << QStringList{"--scenario", "/data/x.json"} << "scenario" << "/data/x.json";
    // The ".." is resolved, not just appended: "../shot.png" seen from /start becomes "/shot.png".
    QTest::newRow("screenshot inline") << QStringList{"--screenshot=../shot.png"} << "screenshot" << "/shot.png";
    QTest::newRow("plugins") << QStringList{"--plugins", "p"} << "plugins" << "/start/p";
    QTest::newRow("translations") << QStringList{"--translations", "de.qm"} << "translations" << "/start/de.qm";
    QTest::newRow("config") << QStringList{"--config", "cfg"} << "config" << "/start/cfg";
    QTest::newRow("skin") << QStringList{"--skin", "theme2"} << "skin" << "theme2";
    // Without a subsystem the field holds -1. That cannot be confused with a typed number, because
    // "1001:-1" is refused.
    QTest::newRow("open host") << QStringList{"--open", "1001"} << "open" << "1001:-1";
    QTest::newRow("open subsystem") << QStringList{"--open", "1002:3"} << "open" << "1002:3";
    // 8589934592 is 2 to the power of 33, so a host id cut to 32 bits would show up as 0 here.
    // Subsystem 0 is valid, though host 0 is not.
    QTest::newRow("open 64-bit id") << QStringList{"--open=8589934592:0"} << "open" << "8589934592:0";
    QTest::newRow("help") << QStringList{"--help"} << "help" << "true";
    QTest::newRow("help short") << QStringList{"-h"} << "help" << "true";
    QTest::newRow("version") << QStringList{"--version"} << "version" << "true";
    QTest::newRow("version short") << QStringList{"-v"} << "version" << "true";
    // A separate value may begin with one dash; with two it is taken for the next option, as
    // "value is the next option" in refused_data() shows. After "=" there is no such doubt, so the
    // next row accepts "--x".
    QTest::newRow("value starting with one dash") << QStringList{"--scenario", "-x.json"} << "scenario" << "/start/-x.json";
    QTest::newRow("inline value starting with dashes") << QStringList{"--skin=--x"} << "skin" << "--x";
    QTest::newRow("last one wins") << QStringList{"--skin", "a", "--skin", "b"} << "skin" << "b";
    QTest::newRow("journal relative") << QStringList{"--journal", "j/x.sqlite"} << "journal" << "/start/j/x.sqlite";
    // A server URL must not be treated as a relative path, or it would come out with "/start/" in
    // front.
    QTest::newRow("journal server URL kept") << QStringList{"--journal=postgresql://ops@db1/alarms"} << "journal" << "postgresql://ops@db1/alarms";
    QTest::newRow("no journal") << QStringList{"--no-journal"} << "nojournal" << "true";
    QTest::newRow("export journal") << QStringList{"--export-journal", "out.csv"} << "export" << "/start/out.csv";
    QTest::newRow("operator trimmed") << QStringList{"--operator", " Dana K. "} << "operator" << "Dana K.";
}

void tst_ClientOptions::accepted()
{
    QFETCH(QStringList, args);
    QFETCH(QString, field);
    QFETCH(QString, value);
    ClientOptions options;
    QString strError;
    QVERIFY2(options.Parse(args, QStringLiteral("/start"), strError), qPrintable(strError));
    // Stays empty when no branch knows the field. As the rows expect non-empty values, a row with
    // a new field name fails the comparison until it gets a branch.
    QString strGot;
    if (field == QLatin1String("scenario"))
        strGot = options.strScenario;
    else if (field == QLatin1String("screenshot"))
        strGot = options.strScreenshot;
    else if (field == QLatin1String("plugins"))
        strGot = options.strPluginDir;
    else if (field == QLatin1String("translations"))
        strGot = options.strTranslations;
    else if (field == QLatin1String("config"))
        strGot = options.strConfigDir;
    else if (field == QLatin1String("skin"))
        strGot = options.strSkin;
    else if (field == QLatin1String("open"))
        strGot = options.bOpen ? QStringLiteral("%1:%2").arg(options.llOpenHost).arg(options.nOpenSubSystem) : QString();
    else if (field == QLatin1String("journal"))
        strGot = options.strJournal;
    else if (field == QLatin1String("nojournal"))
        strGot = options.bNoJournal ? QStringLiteral("true") : QStringLiteral("false");
    else if (field == QLatin1String("export"))
        strGot = options.strExportJournal;
    else if (field == QLatin1String("operator"))
        strGot = options.strOperator;
    else if (field == QLatin1String("help"))
        strGot = options.bHelp ? QStringLiteral("true") : QStringLiteral("false");
    else if (field == QLatin1String("version"))
        strGot = options.bVersion ? QStringLiteral("true") : QStringLiteral("false");
    QCOMPARE(strGot, value);
}

void tst_ClientOptions::refused_data()
{
    QTest::addColumn<QStringList>("args");
    // Compared with the beginning of the message. The rows for bad --open and --skin values stop
    // after the value, which leaves the wording of the reason free.
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown option") << QStringList{"--bogus"} << "unknown option --bogus";
    QTest::newRow("stray argument") << QStringList{"file.json"} << "unexpected argument file.json";
    QTest::newRow("value missing at end") << QStringList{"--scenario"} << "option --scenario needs a value";
    // --skin must not swallow --open as its value, which would then leave "1" behind as a stray
    // argument.
    QTest::newRow("value is the next option") << QStringList{"--skin", "--open", "1"} << "option --skin needs a value";
    QTest::newRow("empty inline value") << QStringList{"--screenshot="} << "option --screenshot needs a value";
    QTest::newRow("help with value") << QStringList{"--help=1"} << "option --help takes no value";
    QTest::newRow("version with value") << QStringList{"--version=1"} << "option --version takes no value";
    QTest::newRow("long name with one dash") << QStringList{"-scenario", "x.json"} << "unknown option -scenario";
    QTest::newRow("short name with two dashes") << QStringList{"--h"} << "unknown option --h";
    // "--" does not mark the end of the options here, as it does in many command line tools.
    QTest::newRow("bare double dash") << QStringList{"--", "x"} << "unknown option --";
    QTest::newRow("empty separate value") << QStringList{"--config", ""} << "option --config needs a value";
    QTest::newRow("open not a number") << QStringList{"--open", "abc"} << "--open abc";
    QTest::newRow("open zero") << QStringList{"--open", "0"} << "--open 0";
    QTest::newRow("open negative subsystem") << QStringList{"--open", "1001:-1"} << "--open 1001:-1";
    QTest::newRow("open three parts") << QStringList{"--open", "1:2:3"} << "--open 1:2:3";
    // A colon demands a number after it; "1001" without one is accepted.
    QTest::newRow("open empty subsystem") << QStringList{"--open", "1001:"} << "--open 1001:";
    QTest::newRow("skin with path") << QStringList{"--skin", "../etc"} << "--skin ../etc";
    // ".." has no slash in it, so a check for path separators alone would let it through.
    QTest::newRow("skin dot-dot") << QStringList{"--skin", ".."} << "--skin ..";
    QTest::newRow("no journal with value") << QStringList{"--no-journal=1"} << "option --no-journal takes no value";
    // Two spaces count as an empty name, below the minimum of 1, in line with the trimming that
    // accepted_data() expects.
    QTest::newRow("operator blank") << QStringList{"--operator", "  "} << "--operator: a name of 1 to 64";
    QTest::newRow("operator control character") << QStringList{"--operator", "Da\nna"} << "--operator: a name of 1 to 64";
    // One character above the limit of 64.
    QTest::newRow("operator too long") << QStringList{"--operator", QString(65, QLatin1Char('x'))} << "--operator: a name of 1 to 64";
    // This row and the next put --no-journal first and last, so the conflict has to be found
    // whatever the order.
    QTest::newRow("no journal and journal") << QStringList{"--no-journal", "--journal", "x"} << "--no-journal cannot be combined";
    QTest::newRow("no journal and export") << QStringList{"--export-journal", "x.csv", "--no-journal"} << "--no-journal cannot be combined";
    QTest::newRow("journal without value") << QStringList{"--journal"} << "option --journal needs a value";
}

void tst_ClientOptions::refused()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    ClientOptions options;
    QString strError;
    QVERIFY(!options.Parse(args, QStringLiteral("/start"), strError));
    QVERIFY2(strError.startsWith(message), qPrintable(strError));
}

QTEST_MAIN(tst_ClientOptions)
#include "tst_ClientOptions.moc"
