// Cost of filling the icon table and of laying out many tiles. Prints figures; no verdict.
//   bench_icons_layout [--quick]      run from bin/, where ./Skin is
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSpacerItem>
#include <QStringList>
#include <cstdio>
#include "icons/AlarmHostIconManager.h"
#include "tiles/QSelfAdaptingLayout.h"

using AlarmHostUI::AlarmHostIconManager;
using AlarmHostUI::QSelfAdaptingLayout;

namespace {

double Millis(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

void BenchIcons(int nRepeats)
{
    int nDecodes = AlarmHostIconManager::DecodeCount();
    QElapsedTimer timer;
    timer.start();
    AlarmHostIconManager::LoadIcons();
    const double dFirst = Millis(timer);
    const int nFirstDecodes = AlarmHostIconManager::DecodeCount() - nDecodes;

    nDecodes = AlarmHostIconManager::DecodeCount();
    timer.restart();
    for (int i = 0; i < nRepeats; ++i)
        AlarmHostIconManager::LoadIcons();
    const double dRepeat = Millis(timer) / nRepeats;
    const int nRepeatDecodes = AlarmHostIconManager::DecodeCount() - nDecodes;

    std::printf("LoadIcons, first:            %9.3f ms  (%d files decoded)\n", dFirst, nFirstDecodes);
    std::printf("LoadIcons, repeated (x%d):  %9.3f ms each  (%d files decoded in all)\n",
                nRepeats, dRepeat, nRepeatDecodes);
    if (nFirstDecodes == 0)
        std::printf("  note: no skin files found under %s/Skin\n", qPrintable(QDir::currentPath()));
}

void BenchLayout(int nTiles, int nRounds)
{
    // Tiles of the page's size, 115 x 115, with the spacings the tile lists use.
    QSelfAdaptingLayout layout(10, 10, 10);
    for (int i = 0; i < nTiles; ++i)
        layout.addItem(new QSpacerItem(115, 115, QSizePolicy::Fixed, QSizePolicy::Fixed));

    const int arrWidths[] = {760, 1021, 1280, 1913};
    QElapsedTimer timer;
    timer.start();
    int nHeight = 0;
    for (int r = 0; r < nRounds; ++r) {
        const int nWidth = arrWidths[r % 4];
        nHeight = layout.heightForWidth(nWidth);
        layout.setGeometry(QRect(0, 0, nWidth, nHeight));
    }
    const double dEach = Millis(timer) / nRounds;
    std::printf("layout of %5d tiles:         %9.3f ms per heightForWidth + setGeometry  (%d rounds, last height %d)\n",
                nTiles, dEach, nRounds, nHeight);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool bQuick = app.arguments().contains(QStringLiteral("--quick"));

    // The relative skin paths resolve against the program's folder, as in the client.
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    BenchIcons(bQuick ? 3 : 1000);
    if (bQuick) {
        BenchLayout(10, 3);
        BenchLayout(40, 3);
    } else {
        BenchLayout(1000, 200);
        BenchLayout(4000, 50);
    }
    return 0;
}
