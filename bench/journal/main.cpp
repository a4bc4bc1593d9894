// The client's event journal at the scale of a control room, each figure beside a baseline of
// the same run.
//   bench_journal [--quick] [--only=storm|page]
//   --quick: tiny sizes, nothing judged (test.sh runs it so that the benchmark keeps working).
//   --only: one workload, e.g. for a profiler.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include "Journal.h"
#include "JournalDatabase.h"
#include "JournalModel.h"
#include "JournalPane.h"
#include "Measure.h"
#include "PageHarness.h"
#include "PageScenario.h"
#include "Storm.h"
#include "link/IAlarmHostObserver.h"

using namespace PageBench;
using namespace AlarmHostClient;

namespace {

// FULL and QUICK fill this by position, so a field added or moved here has to be moved in both of
// them.
struct Sizes
{
    int nStormEvents;
    int nStormThreads;
    int nZones;
    int nStormRepeats;
    int nSmallRows;
    int nBigRows;
    // One more than the timings kept, as FirstPageMs drops its first: 41 leaves 40, 3 leaves 2.
    int nPageRepeats;
};

const Sizes FULL = {200000, 4, 1024, 7, 100000, 5000000, 41};
const Sizes QUICK = {4000, 4, 64, 1, 2000, 20000, 3};
const int64_t STORM_HOST = 5001;
const int PAGE_WIDTH = 1600;
const int PAGE_HEIGHT = 1000;

// One row of the table. A negative dValue or a dBaseline not above 0 marks a failed measurement;
// dLimit is the largest dValue / dBaseline that still passes. bExtraOk carries what the ratio
// cannot show, such as lost events.
struct Figure
{
    std::string strName;
    double dValue;
    double dBaseline;
    std::string strUnit;
    std::string strBaseline;
    double dLimit;
    std::string strNote;
    bool bExtraOk;
};

std::vector<Figure> g_vecFigures;
bool g_bQuick = false;

void Progress(const char* pText)
{
    std::fprintf(stderr, "[bench_journal] %s\n", pText);
    std::fflush(stderr);
}

// A page on the storm's host with its host open; with the journal, the client's journal pane
// beside it, as the client shows them.
struct StormClient
{
    // An empty strJournal means no journal. If the journal cannot be opened, bOpen turns false and
    // the pointer is reset, so that Run and BenchStorm can tell from it that there is nothing to
    // read.
    StormClient(const Sizes& sizes, const QString& strJournal)
        : page(MakeScenario({SpreadHost(STORM_HOST, sizes.nZones, 32)}), PAGE_WIDTH, PAGE_HEIGHT)
    {
        bOpen = page.OpenHost(STORM_HOST) >= 0;
        if (!strJournal.isEmpty()) {
            journal = std::make_unique<Journal>();
            JournalWriter::Settings settings;
            settings.strConsole = QStringLiteral("bench");
            QString strError;
            if (!journal->Open(JournalLocation::SqliteFile(strJournal), settings, strError)) {
                std::fprintf(stderr, "%s\n", qPrintable(strError));
                bOpen = false;
                journal.reset();
                return;
            }
            journal->Attach(page.Sim().DeviceManager(), page.Sim().AlarmHost());
            pane = std::make_unique<JournalPane>(journal.get());
            pane->resize(PAGE_WIDTH, 260);
            pane->show();
        }
        Settle(200);
    }

    // Plays the plan once and appends one value to vecCpu and, with a journal, one to vecLag. bOk
    // and nLost gather over all the calls, so one unfinished storm marks the whole client.
    void Run(const StormPlan& plan)
    {
        AlarmSim::Simulation& sim = page.Sim();
        Settle();
        // Device events only: the page's own notifications (an alarm's, say) are rows too.
        const qint64 llBefore = journal ? journal->Writer()->CommittedEventCount() : 0;
        const StormResult result = RunStorm(plan, [&sim](const DeviceFuncLogical::IAlarmHostObserver::Param& param) { sim.Inject(param); });
        vecCpu.push_back(result.dGuiCpuMs);
        bOk = bOk && result.bFinished;
        if (journal) {
            // Lag: from the newest event's arrival to its commit.
            bOk = bOk && journal->Writer()->WaitWritten(60000);
            // Read before the other queries, so that their time does not add to the lag.
            const qint64 llNow = QDateTime::currentMSecsSinceEpoch();
            vecLag.push_back(static_cast<double>(llNow - journal->Writer()->LastCommittedEventMs()));
            // Events planned less the rise of the committed count: 200000 planned and 199990 newly
            // committed add 10.
            nLost += plan.nEvents - (journal->Writer()->CommittedEventCount() - llBefore);
        }
        Settle();
    }

    // Members are destroyed in reverse order, and this order relies on it: the pane holds a raw
    // pointer to the journal and goes first, then the journal, then the page whose simulation the
    // journal is attached to.
    PageHarness page;
    std::unique_ptr<Journal> journal;
    std::unique_ptr<JournalPane> pane;
    bool bOpen = false;
    bool bOk = true;
    qint64 nLost = 0;
    std::vector<double> vecCpu;
    std::vector<double> vecLag;
};

// Both clients live through the whole run, and the one without the journal gives the baseline of
// the one with it.
void BenchStorm(const Sizes& sizes, const QTemporaryDir& dir)
{
    Progress("zone event storm with the journal and without");
    StormClient off(sizes, QString());
    StormClient on(sizes, dir.filePath(QStringLiteral("storm.sqlite")));
    // One plan serves both clients, so they get the same events from the same number of threads.
    const StormPlan plan = MakeStormPlan(STORM_HOST, sizes.nZones, sizes.nStormEvents, sizes.nStormThreads);
    // Taking turns, so that a busy machine weighs on both alike.
    for (int r = 0; r < sizes.nStormRepeats; ++r) {
        off.Run(plan);
        on.Run(plan);
    }
    const bool bValid = off.bOpen && on.bOpen && on.journal;
    char note[256];
    std::snprintf(note, sizeof(note), "%d storms each, medians; events not in the journal: %lld",
                  sizes.nStormRepeats, static_cast<long long>(on.nLost));
    // A limit of 1.25 lets the journal add a quarter: against 100 ms without it, up to 125 ms
    // pass. A single lost event fails the row however good the ratio is.
    g_vecFigures.push_back({"storm of " + std::to_string(sizes.nStormEvents) + " zone events with the journal (GUI CPU)",
                            bValid ? Median(on.vecCpu) : -1, Median(off.vecCpu), "ms", "same storm without the journal",
                            1.25, note, on.bOk && off.bOk && on.nLost == 0});
    // The baseline is a constant here, not a measurement: with 1000 ms and a limit of 1.0 the row
    // passes while the median lag is at most one second.
    g_vecFigures.push_back({"journal lag: newest event to its commit", bValid ? Median(on.vecLag) : -1, 1000.0, "ms",
                            "the 1 s allowed", 1.0, "median over the storms", on.bOk});
}

// A journal of nRows rows: 50 hosts, the seven kinds, a second apart.
bool FillJournal(const QString& strPath, int nRows)
{
    const QString strConnection = QStringLiteral("fill");
    QString strError;
    if (!JournalDatabase::Open(JournalLocation::SqliteFile(strPath), strConnection, JournalDatabase::WRITER, strError)) {
        std::fprintf(stderr, "%s\n", qPrintable(strError));
        return false;
    }
    bool bOk = true;
    {
        // The inner block ends the life of db and query before Close below, since Qt wants no
        // query or database object left on a connection that is being removed.
        QSqlDatabase db = JournalDatabase::Connection(strConnection);
        // One transaction spans all the inserts. Without it SQLite would commit each row on its
        // own, which takes far too long for 5000000 rows.
        db.transaction();
        QSqlQuery query(db);
        query.prepare(QStringLiteral(
            "INSERT INTO journal (time_utc, console, host_id, host_name, subsystem, subsystem_name, zone, zone_name,"
            " kind, event, state, state_text, text) VALUES (?, 'bench', ?, ?, -1, '', ?, '', ?, 2, 17, 'armed, normal', ?)"));
        // Row 0 lies nRows seconds back and the last row one second before now; 100000 rows reach
        // back almost 28 hours.
        const qint64 llBase = QDateTime::currentMSecsSinceEpoch() - 1000LL * nRows;
        for (int i = 0; i < nRows && bOk; ++i) {
            // Values bind by position, so these six calls must keep the order of the six question
            // marks: time, host id, host name, zone, kind, text.
            query.addBindValue(llBase + 1000LL * i);
            query.addBindValue(1 + i % 50);
            query.addBindValue(QStringLiteral("Host %1").arg(1 + i % 50));
            query.addBindValue(i % 128);
            // 50 hosts and 7 kinds share no factor, so every pair of host and kind comes back once
            // in 350 rows. A filter on both finds about 285 rows in 100000 and about 14285 in
            // 5000000.
            query.addBindValue(1 + i % 7);
            query.addBindValue(QStringLiteral("Zone %1: armed, normal").arg(i % 128));
            bOk = query.exec();
        }
        // Releases the prepared statement, so that it is no longer active when the transaction
        // commits.
        query.clear();
        // commit() stands left of && so that it runs even after a failed insert; the result still
        // tells of the failure.
        bOk = db.commit() && bOk;
    }
    JournalDatabase::Close(strConnection);
    return bOk;
}

// Median time to show the first page of a filter by host and kind, alternating two filters.
double FirstPageMs(const QString& strPath, int nRepeats)
{
    const QString strConnection = QStringLiteral("page");
    QString strError;
    // -1 is what PrintTable takes as a failed measurement.
    if (!JournalDatabase::Open(JournalLocation::SqliteFile(strPath), strConnection, JournalDatabase::READER, strError))
        return -1;
    std::vector<double> vecTimes;
    bool bShown = true;
    {
        // Lives in its own block so that the model is gone before its connection is closed.
        JournalModel model(strConnection);
        for (int r = 0; r < nRepeats; ++r) {
            JournalFilter filter;
            // Even rounds ask for host 8 and odd ones for host 7, each with another kind, so every
            // SetFilter is a real change and not a repeat of the last.
            filter.llHostId = r % 2 ? 7 : 8;
            filter.nKind = r % 2 ? JOURNAL_KIND_ALARM : JOURNAL_KIND_ARMING;
            const double dStart = WallMs();
            model.SetFilter(filter);
            const double dTime = WallMs() - dStart;
            // Checked outside the timed span and without running the event loop: the rows have to
            // be in the model when SetFilter returns. One empty page turns the whole result into
            // -1, so a filter that finds nothing cannot count as fast.
            bShown = bShown && model.rowCount() > 0;
            if (r > 0)   // the first also opens the file's pages
                vecTimes.push_back(dTime);
        }
    }
    JournalDatabase::Close(strConnection);
    return bShown ? Median(vecTimes) : -1;
}

// Times the same two filters on a small and a big journal. In the full run the big one has 50
// times the rows, yet the limit of 2.0 lets the time no more than double, so a cost that grows
// with the table shows up.
void BenchFirstPage(const Sizes& sizes, const QTemporaryDir& dir)
{
    Progress("first page of a filter by host and kind: filling the journals");
    const QString strSmall = dir.filePath(QStringLiteral("small.sqlite"));
    const QString strBig = dir.filePath(QStringLiteral("big.sqlite"));
    // The big journal is not filled when the small one failed; both figures then stay at -1.
    const bool bFilled = FillJournal(strSmall, sizes.nSmallRows) && FillJournal(strBig, sizes.nBigRows);
    Progress("first page of a filter by host and kind: measuring");
    const double dSmall = bFilled ? FirstPageMs(strSmall, sizes.nPageRepeats) : -1;
    const double dBig = bFilled ? FirstPageMs(strBig, sizes.nPageRepeats) : -1;
    g_vecFigures.push_back({"first page of a host and kind filter, " + std::to_string(sizes.nBigRows) + " rows",
                            dBig, dSmall, "ms", "same on " + std::to_string(sizes.nSmallRows) + " rows", 2.0,
                            std::to_string(JournalModel::PAGE_ROWS) + " rows a page, median of "
                                + std::to_string(sizes.nPageRepeats - 1), bFilled});
}

// True when every judged figure met its target (always in the quick mode, which judges none).
bool PrintTable()
{
    std::printf("\n%-72s %12s %12s %8s %8s  %s\n", "figure", "value", "baseline", "ratio", "target", "verdict");
    bool bAll = true;
    for (const Figure& figure : g_vecFigures) {
        // An invalid row prints a ratio of 0, which would be under any limit, so bPass asks for
        // bValid as well.
        const bool bValid = figure.dValue >= 0 && figure.dBaseline > 0;
        const double dRatio = bValid ? figure.dValue / figure.dBaseline : 0.0;
        const bool bPass = bValid && figure.bExtraOk && dRatio <= figure.dLimit;
        bAll = bAll && bPass;
        std::printf("%-72s %9.2f %s %9.2f %s %8.3f %5s%.2f  %s\n", figure.strName.c_str(), figure.dValue,
                    figure.strUnit.c_str(), figure.dBaseline, figure.strUnit.c_str(), dRatio, "<= ", figure.dLimit,
                    g_bQuick ? "not judged" : (bPass ? "PASS" : "FAIL"));
        std::printf("    baseline: %s; %s\n", figure.strBaseline.c_str(), figure.strNote.c_str());
    }
    if (!g_bQuick)
        std::printf("\n%s\n", bAll ? "all targets met" : "some targets missed");
    std::fflush(stdout);
    return g_bQuick || bAll;
}

// Null until main has stored the handler that was there before; MessageFilter tests for that.
QtMessageHandler g_pPreviousHandler = nullptr;

// Drops messages that contain either of the two texts and hands all others to the previous
// handler.
void MessageFilter(QtMsgType type, const QMessageLogContext& context, const QString& strMessage)
{
    if (strMessage.contains(QLatin1String("propagateSizeHints")) || strMessage.contains(QLatin1String("XDG_RUNTIME_DIR")))
        return;
    if (g_pPreviousHandler)
        g_pPreviousHandler(type, context, strMessage);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed before QApplication is made, so that messages from its construction pass through
    // the filter too.
    g_pPreviousHandler = qInstallMessageHandler(MessageFilter);
    QApplication app(argc, argv);
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    // Qt can queue a signal to another thread only if it knows the argument types, so they are
    // registered before any page or storm thread exists.
    AlarmHostUI::RegisterAlarmHostMetaTypes();
    g_bQuick = app.arguments().contains(QStringLiteral("--quick"));
    const Sizes sizes = g_bQuick ? QUICK : FULL;
    // Removes the folder with the journals when main ends; by then both benchmarks have returned
    // and closed their files.
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;

    const QStringList listArgs = app.arguments();
    const bool bStormOnly = listArgs.contains(QStringLiteral("--only=storm"));
    const bool bPageOnly = listArgs.contains(QStringLiteral("--only=page"));
    if (!bPageOnly)
        BenchStorm(sizes, dir);
    if (!bStormOnly)
        BenchFirstPage(sizes, dir);

    // Progress lines go to stderr and the table to stdout; flushing here keeps them in order when
    // both end up in one place.
    std::fflush(stderr);
    std::printf("bench_journal%s: %d figures\n", g_bQuick ? " --quick (tiny sizes, nothing judged)" : "",
                static_cast<int>(g_vecFigures.size()));
    // A missed target is the run's failure, as in the page's benchmark.
    return PrintTable() ? 0 : 1;
}
