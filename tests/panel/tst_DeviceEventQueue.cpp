// The paced queue that carries device events from the service's threads to the GUI thread.
#include <memory>
#include <thread>
#include <vector>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QtTest>
#include "link/IAlarmHostObserver.h"
#include "panel/DeviceEventQueue.h"

using AlarmHostUI::DeviceEventQueue;
using Param = DeviceFuncLogical::IAlarmHostObserver::Param;

namespace {

Param Event(int nSource, int nSequence)
{
    Param param;
    param.nKind = 2;
    param.strCode = "101$3$0$1";
    param.nArg1 = nSequence;
    param.nArg2 = nSource;
    return param;
}

// Counts the wake-ups a queue gets: queued calls and timer shots.
class WakeCounter : public QObject
{
public:
    int nWakes = 0;
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::MetaCall || pEvent->type() == QEvent::Timer)
            ++nWakes;
        return false;
    }
};

} // namespace

class TestDeviceEventQueue : public QObject
{
    Q_OBJECT

private slots:
    void threadsKeepTheirOrder();
    void ownThreadAppliesAfterWhatWaits();
    void nestedLoopKeepsOrder();
    void handlerMayDeleteTheQueue();
    void stormWakesOncePerBatch();
};

// Events of several service threads, each in its order, all applied on the queue's thread.
void TestDeviceEventQueue::threadsKeepTheirOrder()
{
    const int nThreads = 4;
    const int nEach = 5000;
    std::vector<int> vecNext(nThreads, 0);
    int nWrongThread = 0;
    int nOutOfOrder = 0;
    int nApplied = 0;
    DeviceEventQueue queue([&](const Param& param) {
        nWrongThread += QThread::currentThread() != qApp->thread() ? 1 : 0;
        int& nNext = vecNext[static_cast<size_t>(param.nArg2)];
        nOutOfOrder += param.nArg1 != nNext ? 1 : 0;
        nNext = param.nArg1 + 1;
        ++nApplied;
    });
    std::vector<std::thread> vecThreads;
    for (int t = 0; t < nThreads; ++t) {
        vecThreads.emplace_back([&queue, t]() {
            for (int i = 0; i < nEach; ++i)
                queue.Push(Event(t, i));
        });
    }
    for (std::thread& thread : vecThreads)
        thread.join();
    QVERIFY(queue.PendingCount() > 0);
    QTRY_COMPARE(nApplied, nThreads * nEach);
    QCOMPARE(queue.PendingCount(), size_t(0));
    QCOMPARE(nWrongThread, 0);
    QCOMPARE(nOutOfOrder, 0);
}

// Pushed on the queue's own thread, an event is applied before Push returns, after those that
// other threads queued before it.
void TestDeviceEventQueue::ownThreadAppliesAfterWhatWaits()
{
    std::vector<int> vecSeen;
    DeviceEventQueue queue([&](const Param& param) { vecSeen.push_back(param.nArg1); });
    std::thread([&queue]() {
        queue.Push(Event(1, 1));
        queue.Push(Event(1, 2));
    }).join();
    QCOMPARE(queue.PendingCount(), size_t(2));
    QVERIFY(vecSeen.empty());
    queue.Push(Event(0, 3));
    QCOMPARE(vecSeen, (std::vector<int>{1, 2, 3}));
    QCOMPARE(queue.PendingCount(), size_t(0));
}

// A handler that runs an event loop (a dialog, a menu) lets the queue go on with the same
// batch; every event is applied once, in order.
void TestDeviceEventQueue::nestedLoopKeepsOrder()
{
    std::vector<int> vecSeen;
    DeviceEventQueue queue([&](const Param& param) {
        vecSeen.push_back(param.nArg1);
        if (param.nArg1 == 0) {
            QEventLoop loop;
            QTimer::singleShot(20, &loop, &QEventLoop::quit);
            loop.exec();
        }
    });
    std::thread([&queue]() {
        for (int i = 0; i < 50; ++i)
            queue.Push(Event(1, i));
    }).join();
    QTRY_COMPARE(vecSeen.size(), size_t(50));
    for (int i = 0; i < 50; ++i)
        QCOMPARE(vecSeen[static_cast<size_t>(i)], i);
}

void TestDeviceEventQueue::handlerMayDeleteTheQueue()
{
    int nApplied = 0;
    QPointer<DeviceEventQueue> pQueue;
    pQueue = new DeviceEventQueue([&](const Param& param) {
        ++nApplied;
        if (param.nArg1 == 2)
            delete pQueue.data();
    });
    std::thread([&pQueue]() {
        for (int i = 0; i < 5; ++i)
            pQueue->Push(Event(1, i));
    }).join();
    QTRY_VERIFY(!pQueue);
    QCoreApplication::processEvents();
    QCOMPARE(nApplied, 3);
}

// A storm is taken in batches: the GUI thread wakes far fewer times than events arrive, and
// the last events are applied once the storm is over.
void TestDeviceEventQueue::stormWakesOncePerBatch()
{
    const int nEvents = 200000;
    int nApplied = 0;
    int nLast = -1;
    DeviceEventQueue queue([&](const Param& param) {
        ++nApplied;
        nLast = param.nArg1;
    });
    WakeCounter counter;
    queue.installEventFilter(&counter);
    std::thread service([&queue]() {
        for (int i = 0; i < nEvents; ++i)
            queue.Push(Event(1, i));
    });
    QTRY_COMPARE_WITH_TIMEOUT(nApplied, nEvents, 20000);
    service.join();
    QCOMPARE(nLast, nEvents - 1);
    QVERIFY2(counter.nWakes >= 1 && counter.nWakes < nEvents / 100, qPrintable(QString::number(counter.nWakes)));
}

QTEST_MAIN(TestDeviceEventQueue)
#include "tst_DeviceEventQueue.moc"
