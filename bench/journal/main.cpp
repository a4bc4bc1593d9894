// The client's event journal at the scale of a control room, each figure beside a baseline of
// the same run.
//   bench_journal [--quick] [--count] [--only=storm,page] [--repeats=N]; --help
//   --quick: tiny sizes, nothing judged (test.sh runs it so that the benchmark keeps working).
//   --count: the first-page row judged by instructions counted under callgrind.
#include <cstdio>
#include <map>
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
#include "BenchOptions.h"
#include "CountedSection.h"
#include "FigureTable.h"
#include "Measure.h"
#include "PageHarness.h"
#include "PageScenario.h"
#include "QuietMessages.h"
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

FigureTable g_table;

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

void BenchStorm(const Sizes& sizes, const QTemporaryDir& dir)
{
    Progress("zone event storm with the journal and without");
    StormClient off(sizes, QString());
    StormClient on(sizes, dir.filePath(QStringLiteral("storm.sqlite")));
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
    Figure& storm = g_table.Add("storm of " + std::to_string(sizes.nStormEvents) + " zone events with the journal (GUI CPU)",
                                bValid ? Median(on.vecCpu) : -1, Median(off.vecCpu), "ms", "same storm without the journal",
                                1.25);
    storm.strNote = note;
    storm.bExtraOk = on.bOk && off.bOk && on.nLost == 0;
    Figure& lag = g_table.Add("journal lag: newest event to its commit", bValid ? Median(on.vecLag) : -1, 1000.0, "ms",
                              "the 1 s allowed", 1.0);
    lag.strNote = "median over the storms";
    lag.bExtraOk = on.bOk;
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
double FirstPageMs(const QString& strPath, const std::string& strLabel, int nRepeats)
{
    const QString strConnection = QStringLiteral("page");
    QString strError;
    if (!JournalDatabase::Open(JournalLocation::SqliteFile(strPath), strConnection, JournalDatabase::READER, strError))
        return -1;
    std::vector<double> vecTimes;
    bool bShown = true;
    {
        JournalModel model(strConnection);
        for (int r = 0; r < nRepeats; ++r) {
            JournalFilter filter;
            filter.llHostId = r % 2 ? 7 : 8;
            filter.nKind = r % 2 ? JOURNAL_KIND_ALARM : JOURNAL_KIND_ARMING;
            // The first also opens the file's pages: it is neither timed nor counted.
            double dTime = 0;
            if (r > 0)
                dTime = CountedSection::Run(strLabel, [&]() { model.SetFilter(filter); });
            else
                model.SetFilter(filter);
            bShown = bShown && model.rowCount() > 0;
            if (r > 0)
                vecTimes.push_back(dTime);
        }
    }
    JournalDatabase::Close(strConnection);
    return bShown ? Median(vecTimes) : -1;
}

void BenchFirstPage(const Sizes& sizes, const QTemporaryDir& dir)
{
    Progress("first page of a filter by host and kind: filling the journals");
    const QString strSmall = dir.filePath(QStringLiteral("small.sqlite"));
    const QString strBig = dir.filePath(QStringLiteral("big.sqlite"));
    const bool bFilled = FillJournal(strSmall, sizes.nSmallRows) && FillJournal(strBig, sizes.nBigRows);
    Progress("first page of a filter by host and kind: measuring");
    const double dSmall = bFilled ? FirstPageMs(strSmall, "first page small", sizes.nPageRepeats) : -1;
    const double dBig = bFilled ? FirstPageMs(strBig, "first page big", sizes.nPageRepeats) : -1;
    Figure& figure = g_table.Add("first page of a host and kind filter, " + std::to_string(sizes.nBigRows) + " rows",
                                 dBig, dSmall, "ms", "same on " + std::to_string(sizes.nSmallRows) + " rows", 2.0);
    figure.Counted("first page big", "first page small");
    figure.strNote = std::to_string(JournalModel::PAGE_ROWS) + " rows a page, median of "
                     + std::to_string(sizes.nPageRepeats - 1);
    figure.bExtraOk = bFilled;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QuietMessages::Install();
    QApplication app(argc, argv);
    const BenchOptions options(app, QStringLiteral("The client's event journal at the scale of a control room."),
                               {QStringLiteral("storm"), QStringLiteral("page")});
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    AlarmHostUI::RegisterAlarmHostMetaTypes();
    Sizes sizes = options.Quick() ? QUICK : FULL;
    sizes.nStormRepeats = options.Repeats(sizes.nStormRepeats);
    // The first showing of a filter opens the file's pages and is not a figure: one more.
    sizes.nPageRepeats = options.Repeats(sizes.nPageRepeats - 1) + 1;
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;

    std::map<std::string, uint64_t> mapCounts;
    if (options.Count() && !options.CountedChild()) {
        Progress("counted run under callgrind");
        std::string strError;
        if (!CountedSection::RunCounted(options.ChildArguments({QStringLiteral("page")}), mapCounts, strError)) {
            std::fprintf(stderr, "bench_journal --count: %s\n", strError.c_str());
            return 1;
        }
    }
    if (options.Wanted("storm") && !options.CountedChild())
        BenchStorm(sizes, dir);
    if (options.Wanted("page"))
        BenchFirstPage(sizes, dir);
    if (options.CountedChild())
        return 0;

    std::fflush(stderr);
    if (options.Count())
        g_table.SetCounts(mapCounts);
    std::printf("bench_journal%s%s: %d figures\n", options.Quick() ? " --quick (tiny sizes, nothing judged)" : "",
                options.Count() ? " --count" : "", g_table.Count());
    // A missed target is the run's failure, as in the page's benchmark; --quick judges nothing.
    const bool bAll = g_table.Print(!options.Quick());
    return options.Quick() || bAll ? 0 : 1;
}
