/*
 * Measures a piece of work by wall time and, under callgrind, by instructions too. The parent
 * process calls RunCounted(), which starts the same program under valgrind. In that child, Run()
 * writes one dump file per measured section, labelled through the client request. When the child
 * has ended, the parent reads the files back through ReadDump() and reduces them to one count per
 * label. The label text is the only link between the two processes, so both must use the same
 * strings.
 */
#include "CountedSection.h"
#include <algorithm>
#include <vector>
#ifdef AH_HAVE_CALLGRIND_H
#include <valgrind/callgrind.h>
#endif
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include "Measure.h"

namespace PageBench {

bool CountedSection::Counting()
{
#ifdef AH_HAVE_CALLGRIND_H
    return RUNNING_ON_VALGRIND != 0;
#else
    return false;
#endif
}

double CountedSection::Run(const std::string& strLabel, const std::function<void()>& fnWork)
{
    if (!Counting()) {
        const double dStart = WallMs();
        fnWork();
        return WallMs() - dStart;
    }
    double dMs = 0;
#ifdef AH_HAVE_CALLGRIND_H
    // The child starts with instrumentation off, so it is switched on here and the counters zeroed
    // just before the work. The dump must come before instrumentation stops and carries the label
    // that ReadDump() looks for.
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
    const double dStart = WallMs();
    fnWork();
    dMs = WallMs() - dStart;
    CALLGRIND_DUMP_STATS_AT(strLabel.c_str());
    CALLGRIND_STOP_INSTRUMENTATION;
#endif
    return dMs;
}

namespace {

// The label and the instruction total of one dump file, or false.
bool ReadDump(const QString& strPath, std::string& strLabel, uint64_t& llCount)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // Callgrind writes this line for dumps requested by the program. The dump it makes at program
    // end has another trigger, gets no label here and is therefore skipped.
    const QString strTrigger = QStringLiteral("desc: Trigger: Client Request: ");
    bool bLabel = false;
    bool bCount = false;
    QTextStream stream(&file);
    QString strLine;
    while (stream.readLineInto(&strLine)) {
        if (strLine.startsWith(strTrigger)) {
            strLabel = strLine.mid(strTrigger.size()).toStdString();
            bLabel = true;
        } else if (strLine.startsWith(QLatin1String("summary: "))) {
            // The first number after the 9 characters of "summary: " is the instruction total:
            // "summary: 5120" gives 5120.
            llCount = strLine.mid(9).trimmed().section(QLatin1Char(' '), 0, 0).toULongLong(&bCount);
        }
    }
    return bLabel && bCount;
}

} // namespace

bool CountedSection::RunCounted(const QStringList& listArgs, std::map<std::string, uint64_t>& mapCounts,
                                std::string& strError)
{
#ifndef AH_HAVE_CALLGRIND_H
    strError = "built without valgrind/callgrind.h (Debian package valgrind)";
    return false;
#endif
    const QString strValgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    if (strValgrind.isEmpty()) {
        strError = "valgrind not found (Debian package valgrind)";
        return false;
    }
    // The folder and the dumps in it are deleted when this object goes out of scope, so all
    // reading happens before the return.
    QTemporaryDir dir;
    if (!dir.isValid()) {
        strError = "no temporary folder for the counts";
        return false;
    }
    QStringList listValgrind{QStringLiteral("--tool=callgrind"), QStringLiteral("-q"), QStringLiteral("--instr-atstart=no"),
                             QStringLiteral("--callgrind-out-file=") + dir.filePath(QStringLiteral("counts.out")),
                             QCoreApplication::applicationFilePath()};
    listValgrind << listArgs << QString::fromLatin1(ChildFlag());
    QProcess child;
    // The child's errors stay visible, while its standard output is dropped so that it does not
    // mix with the parent's.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setStandardOutputFile(QProcess::nullDevice());
    child.start(strValgrind, listValgrind);
    // -1 waits without a time limit, as work under callgrind runs many times slower than normal.
    if (!child.waitForStarted() || !child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit) {
        strError = "the counted run did not finish";
        return false;
    }
    std::map<std::string, std::vector<uint64_t>> mapAll;
    const QStringList listFiles = QDir(dir.path()).entryList({QStringLiteral("counts.out*")}, QDir::Files);
    for (const QString& strFile : listFiles) {
        std::string strLabel;
        uint64_t llCount = 0;
        if (ReadDump(dir.filePath(strFile), strLabel, llCount))
            mapAll[strLabel].push_back(llCount);
    }
    for (auto& entry : mapAll) {
        std::vector<uint64_t>& vecCounts = entry.second;
        std::sort(vecCounts.begin(), vecCounts.end());
        // Takes a real count, not an average: of three sorted counts the middle one, of two the
        // larger. mapCounts is not cleared first, so the caller must pass it empty for the check
        // below to mean anything.
        mapCounts[entry.first] = vecCounts[vecCounts.size() / 2];
    }
    if (mapCounts.empty()) {
        strError = "the counted run dumped no section";
        return false;
    }
    return true;
}

} // namespace PageBench
