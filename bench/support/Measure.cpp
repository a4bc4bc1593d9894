/*
 * Clocks, memory readings and small helpers that the benchmark's measurements rest on.
 */
#include "Measure.h"
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

namespace PageBench {

double ThreadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double WallMs()
{
    static QElapsedTimer s_timer;
    // The first call starts the timer and so returns about 0; only differences between two calls
    // carry meaning.
    if (!s_timer.isValid())
        s_timer.start();
    return s_timer.nsecsElapsed() / 1e6;
}

int64_t ResidentBytes()
{
    long lSize = 0;
    long lResident = 0;
    FILE* pFile = std::fopen("/proc/self/statm", "r");
    if (!pFile)
        return 0;
    if (std::fscanf(pFile, "%ld %ld", &lSize, &lResident) != 2)
        lResident = 0;
    std::fclose(pFile);
    // The second field of statm counts pages, hence the multiplication by the page size.
    return static_cast<int64_t>(lResident) * sysconf(_SC_PAGESIZE);
}

int64_t HeapBytesInUse()
{
    const struct mallinfo2 info = mallinfo2();
    // Large blocks that malloc maps separately are counted in hblkhd, not in uordblks, so both are
    // added.
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
}

double Median(std::vector<double> vecValues)
{
    if (vecValues.empty())
        return 0.0;
    std::sort(vecValues.begin(), vecValues.end());
    const size_t n = vecValues.size();
    // {4, 1, 3, 2} gives 2.5.
    return n % 2 ? vecValues[n / 2] : (vecValues[n / 2 - 1] + vecValues[n / 2]) / 2.0;
}

void Settle(int nMs)
{
    // Deferred deletes, queued shows and paints come in waves: give them a short while.
    QElapsedTimer timer;
    timer.start();
    do {
        // processEvents() alone leaves deferred deletes posted at this loop level pending, so they
        // are sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (timer.elapsed() < nMs);
}

} // namespace PageBench
