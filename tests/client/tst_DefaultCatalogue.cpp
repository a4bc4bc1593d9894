#include <QtTest>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "DefaultCatalogue.h"

using AlarmHostClient::DefaultCatalogue;

// The catalogue the client loads when no --translations is given.
class tst_DefaultCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void choice_data();
    void choice();
};

void tst_DefaultCatalogue::choice_data()
{
    QTest::addColumn<QStringList>("files");       // catalogues beside the client
    QTest::addColumn<QStringList>("languages");   // the user's, in order
    QTest::addColumn<QString>("chosen");          // empty: none
    QTest::newRow("the user's language") << QStringList{"de", "en"} << QStringList{"de-DE", "en-US"} << "de";
    QTest::newRow("region first") << QStringList{"pt_PT", "pt", "en"} << QStringList{"pt-PT"} << "pt_PT";
    // Qt's lookup names a language's most likely region by the language alone: Brazil's
    // Portuguese is "pt", so the plain catalogue is its first choice.
    QTest::newRow("likely region as the language") << QStringList{"pt_BR", "pt", "en"} << QStringList{"pt-BR"} << "pt";
    QTest::newRow("likely region alone") << QStringList{"pt_BR", "en"} << QStringList{"pt-BR"} << "pt_BR";
    QTest::newRow("second language") << QStringList{"fr", "en"} << QStringList{"it-IT", "fr-FR"} << "fr";
    QTest::newRow("English when none fits") << QStringList{"en"} << QStringList{"ja-JP"} << "en";
    QTest::newRow("C locale") << QStringList{"en"} << QStringList{"C"} << "en";
    QTest::newRow("no catalogue") << QStringList{} << QStringList{"de-DE"} << "";
    QTest::newRow("only another language") << QStringList{"de"} << QStringList{"fr-FR"} << "";
    QTest::newRow("a file that is no catalogue") << QStringList{"@de", "en"} << QStringList{"de-DE"} << "en";
}

void tst_DefaultCatalogue::choice()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, languages);
    QFETCH(QString, chosen);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("translations")));
    // Catalogues that load: copies of the built English one.
    const QString strBuilt = qEnvironmentVariable("AH_BIN_DIR") + QStringLiteral("/translations/AlarmHostUI_en.qm");
    QVERIFY2(QFile::exists(strBuilt), qPrintable(strBuilt));
    for (const QString& strLanguage : files) {
        // "@de": a file of that name that is no catalogue.
        if (strLanguage.startsWith(QLatin1Char('@'))) {
            QFile file(dir.filePath(QStringLiteral("translations/AlarmHostUI_%1.qm").arg(strLanguage.mid(1))));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a catalogue");
            continue;
        }
        QVERIFY(QFile::copy(strBuilt, dir.filePath(QStringLiteral("translations/AlarmHostUI_%1.qm").arg(strLanguage))));
    }
    const QString strGot = DefaultCatalogue(dir.path(), languages);
    QCOMPARE(strGot, chosen.isEmpty() ? QString()
                                      : dir.filePath(QStringLiteral("translations/AlarmHostUI_%1.qm").arg(chosen)));
}

QTEST_MAIN(tst_DefaultCatalogue)
#include "tst_DefaultCatalogue.moc"
