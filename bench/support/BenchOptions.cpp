/*
 * Parses a benchmark's command line once, in the constructor, and afterwards answers questions
 * about the result. An unknown workload name or a number that is not positive ends the process
 * there with exit code 2, so no object ever holds one. ChildArguments() turns the settings back
 * into a command line, which the same constructor parses again in the counted child process.
 */
#include "BenchOptions.h"
#include <cstdio>
#include <cstdlib>
#include <QCommandLineParser>
#include <QCoreApplication>
#include "CountedSection.h"

namespace PageBench {

BenchOptions::BenchOptions(const QCoreApplication& app, const QString& strDescription,
                           const QStringList& listWorkloads, bool bTakesZones)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(strDescription);
    parser.addHelpOption();
    const QCommandLineOption quick(QStringLiteral("quick"), QStringLiteral("Every workload at a tiny size, nothing judged."));
    const QCommandLineOption count(QStringLiteral("count"),
                                   QStringLiteral("Judge GUI-thread rows by instructions counted under callgrind."));
    // QCommandLineOption takes names without dashes, so + 2 skips them: "--counted-child" is
    // registered as "counted-child".
    QCommandLineOption child(QString::fromLatin1(CountedSection::ChildFlag() + 2),
                                   QStringLiteral("Internal: the counted run under callgrind."));
    child.setFlags(QCommandLineOption::HiddenFromHelp);
    const QCommandLineOption only(QStringLiteral("only"),
                                  QStringLiteral("Only these workloads: %1.").arg(listWorkloads.join(QStringLiteral(", "))),
                                  QStringLiteral("list"));
    const QCommandLineOption repeats(QStringLiteral("repeats"), QStringLiteral("Repeats of each workload."),
                                     QStringLiteral("n"));
    const QCommandLineOption zones(QStringLiteral("zones"), QStringLiteral("Zones of the base host size."),
                                   QStringLiteral("n"));
    parser.addOptions({quick, count, child, only, repeats});
    // Programs that do not take zones leave the option unregistered, so process() rejects --zones
    // there as unknown and exits.
    if (bTakesZones)
        parser.addOption(zones);
    parser.process(app);

    m_bQuick = parser.isSet(quick);
    m_bCount = parser.isSet(count);
    m_bCountedChild = parser.isSet(child);
    if (parser.isSet(only)) {
        // Empty parts are dropped, so "--only=," leaves an empty list, which Wanted() reads as no
        // filter at all.
        m_listOnly = parser.value(only).split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString& strName : qAsConst(m_listOnly)) {
            if (!listWorkloads.contains(strName)) {
                std::fprintf(stderr, "unknown workload '%s'; known: %s\n", qPrintable(strName),
                             qPrintable(listWorkloads.join(QLatin1Char(','))));
                std::exit(2);
            }
        }
    }
    bool bOk = true;
    // The value is stored inside the condition: "--repeats=abc" clears bOk, "--repeats=0" fails
    // the <= 0 test, and both end in the usage text. Without the option the member stays 0, which
    // Repeats() takes as "use the default".
    if (parser.isSet(repeats) && ((m_nRepeats = parser.value(repeats).toInt(&bOk)) <= 0 || !bOk))
        parser.showHelp(2);
    if (bTakesZones && parser.isSet(zones) && ((m_nZones = parser.value(zones).toInt(&bOk)) <= 0 || !bOk))
        parser.showHelp(2);
}

bool BenchOptions::Wanted(const char* pWorkload) const
{
    return m_listOnly.isEmpty() || m_listOnly.contains(QLatin1String(pWorkload));
}

QStringList BenchOptions::ChildArguments(const QStringList& listCounted) const
{
    QStringList listWanted;
    for (const QString& strName : listCounted) {
        if (Wanted(qPrintable(strName)))
            listWanted << strName;
    }
    QStringList listArgs;
    if (m_bQuick)
        listArgs << QStringLiteral("--quick");
    listArgs << QStringLiteral("--only=") + listWanted.join(QLatin1Char(','));
    // Counts do not scatter: one repeat of each is the figure.
    listArgs << QStringLiteral("--repeats=1");
    // Above 0 only if the option was registered and given, so a child that does not know --zones
    // is never handed it.
    if (m_nZones > 0)
        listArgs << QStringLiteral("--zones=%1").arg(m_nZones);
    return listArgs;
}

} // namespace PageBench
