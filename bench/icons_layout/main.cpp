// Cost of filling the icon table and of laying out many tiles, each beside a baseline of the
// same run.
//   bench_icons_layout [--quick] [--count] [--only=icons,layout] [--repeats=N]; --help
//   Run from bin/, where ./Skin is. --count judges both rows by instructions counted under
//   callgrind, the wall-time ratio of the ordinary run beside.
#include <cstdio>
#include <map>
#include <string>
#include <QApplication>
#include <QDir>
#include <QSpacerItem>
#include "BenchOptions.h"
#include "CountedSection.h"
#include "FigureTable.h"
#include "QuietMessages.h"
#include "icons/AlarmHostIconManager.h"
#include "tiles/QSelfAdaptingLayout.h"

using AlarmHostUI::AlarmHostIconManager;
using AlarmHostUI::QSelfAdaptingLayout;
using namespace PageBench;

namespace {

FigureTable g_table;

void BenchIcons(int nRepeats)
{
    const int nDecodes = AlarmHostIconManager::DecodeCount();
    const double dFirst = CountedSection::Run("first LoadIcons", []() { AlarmHostIconManager::LoadIcons(); });
    const int nFirstDecodes = AlarmHostIconManager::DecodeCount() - nDecodes;
    const double dAll = CountedSection::Run("repeated LoadIcons", [nRepeats]() {
        for (int i = 0; i < nRepeats; ++i)
            AlarmHostIconManager::LoadIcons();
    });
    Figure& figure = g_table.Add("repeated LoadIcons, nothing changed (x" + std::to_string(nRepeats) + ")", dAll,
                                 dFirst * nRepeats, "ms", "the first LoadIcons, as often", 0.02);
    figure.Counted("repeated LoadIcons", "first LoadIcons");
    figure.strNote = std::to_string(nFirstDecodes) + " files decoded by the first";
    if (nFirstDecodes == 0) {
        figure.strNote = "no skin files found under " + QDir::currentPath().toStdString() + "/Skin";
        figure.bExtraOk = false;
    }
}

// Placings of nTiles tiles at four widths, in wall milliseconds per placing.
double LayoutMs(int nTiles, int nRounds)
{
    // Tiles of the page's size, 115 x 115, with the spacings the tile lists use.
    QSelfAdaptingLayout layout(10, 10, 10);
    for (int i = 0; i < nTiles; ++i)
        layout.addItem(new QSpacerItem(115, 115, QSizePolicy::Fixed, QSizePolicy::Fixed));
    const int arrWidths[] = {760, 1021, 1280, 1913};
    const double dMs = CountedSection::Run("layout " + std::to_string(nTiles), [&]() {
        for (int r = 0; r < nRounds; ++r) {
            const int nWidth = arrWidths[r % 4];
            layout.setGeometry(QRect(0, 0, nWidth, layout.heightForWidth(nWidth)));
        }
    });
    return dMs / nRounds;
}

void BenchLayout(int nSmall, int nBig, int nRounds)
{
    const double dSmall = LayoutMs(nSmall, nRounds);
    const double dBig = LayoutMs(nBig, nRounds);
    const std::string strBig = std::to_string(nBig);
    g_table.Add("layout: heightForWidth and setGeometry of " + strBig + " tiles", dBig, dSmall, "ms",
                "same of " + std::to_string(nSmall) + " tiles", 4.4)
        .Counted("layout " + strBig, "layout " + std::to_string(nSmall));
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QuietMessages::Install();
    QApplication app(argc, argv);
    const QStringList listWorkloads{QStringLiteral("icons"), QStringLiteral("layout")};
    const BenchOptions options(app, QStringLiteral("Filling the icon table and laying out many tiles."), listWorkloads);
    // The relative skin paths resolve against the program's folder, as in the client.
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    std::map<std::string, uint64_t> mapCounts;
    if (options.Count() && !options.CountedChild()) {
        std::string strError;
        if (!CountedSection::RunCounted(options.ChildArguments(listWorkloads), mapCounts, strError)) {
            std::fprintf(stderr, "bench_icons_layout --count: %s\n", strError.c_str());
            return 1;
        }
    }
    // The first LoadIcons of the process is a baseline: the icons come first.
    if (options.Wanted("icons"))
        BenchIcons(options.Repeats(options.Quick() ? 3 : 1000));
    if (options.Wanted("layout"))
        BenchLayout(options.Quick() ? 10 : 1000, options.Quick() ? 40 : 4000, options.Quick() ? 3 : 200);
    if (options.CountedChild())
        return 0;
    if (options.Count())
        g_table.SetCounts(mapCounts);
    std::printf("bench_icons_layout%s%s: %d figures\n", options.Quick() ? " --quick (tiny sizes, nothing judged)" : "",
                options.Count() ? " --count" : "", g_table.Count());
    const bool bAll = g_table.Print(!options.Quick());
    return options.Quick() || bAll ? 0 : 1;
}
