// The simulated services answer as a device would: commands return at once, outcomes and state
// changes come as events on the service's own thread, in order.
#include <QtTest>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>
#include "ScenarioBuilder.h"
#include "Simulation.h"
#include "link/AlarmHostCodes.h"
#include "SimEvent.h"
#include "SimStore.h"

using namespace AlarmSim;
using DeviceFuncLogical::IAlarmHostObserver;
// The expectations below use these kinds: 0 answers SetStatus with result, operation and target (1
// host, 2 zone); 2 tells a state, with second number 1 for the host and 0 for a zone; 3 says
// subsystem data has arrived; 4, 5 and 6 answer a new zone list, a rename and an activation; 7
// answers SubSystemOp; 8 answers RequestHostInfo; 10 tells a subsystem's state and number; 11 says
// a device was deleted. A result of 0 is success and -1 refusal.
typedef IAlarmHostObserver::Param Param;

namespace {

// Keeps the events together with the thread each came on. The service's thread writes while the
// test thread reads, so both lists are touched only under m_mutex, and the readers hand out copies
// that can be walked while more events arrive.
class Recorder : public IAlarmHostObserver
{
public:
    void Notify(const Param& param) override
    {
        // Both lists grow under one lock, so entry i of one always belongs to entry i of the
        // other.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_vecEvents.push_back(param);
        m_vecThreads.push_back(std::this_thread::get_id());
        m_cv.notify_all();
    }
    // Waits for at least nCount events since the last Clear and gives false after nMs
    // milliseconds. Events that came before the call count too, because the condition is tested
    // before sleeping. It does not show that nothing more will follow; the tests use WaitForIdle
    // for that.
    bool WaitFor(size_t nCount, int nMs = 5000)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_cv.wait_for(lock, std::chrono::milliseconds(nMs), [&] { return m_vecEvents.size() >= nCount; });
    }
    std::vector<Param> Events()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_vecEvents;
    }
    std::vector<std::thread::id> Threads()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_vecThreads;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_vecEvents.clear();
        m_vecThreads.clear();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<Param> m_vecEvents;
    std::vector<std::thread::id> m_vecThreads;
};

// Turns events into text so that a failed comparison prints both sequences in full. Kind 6 with
// code 1052, numbers 0, 2, 0 and a true flag reads {6 1052 0 2 0 1}.
QString Show(const std::vector<Param>& vecEvents)
{
    QStringList list;
    for (const Param& p : vecEvents)
        list << QString("{%1 %2 %3 %4 %5 %6}").arg(p.nKind).arg(QString::fromStdString(p.strCode))
                    .arg(p.nArg1).arg(p.nArg2).arg(p.nArg3).arg(p.bArg4);
    return list.join(' ');
}

// One host 1052: zones 7, 8, 9; subsystem 1 holds 7 and 8, subsystem 2 (not activated) holds 9.
Scenario TestScenario(int nZone7State = 18)
{
    // The %1 takes the starting state of zone 7. Zones 8 and 9 name no state and start at 18,
    // disarmed and normal. The alarm in the timeline stays out of the way until StartTimeline is
    // called.
    const QByteArray json = QString(R"({
      "behaviour": {"latencyMs": 10},
      "groups": [{"id": 1, "name": "G"}],
      "hosts": [{"id": 1052, "group": 1, "name": "Panel", "model": "PX1302", "firmware": "V1", "battery": 50,
                 "clock": 1700000000,
                 "zones": [{"number": 7, "name": "Front door", "state": %1}, {"number": 8, "name": "Hall PIR"},
                           {"number": 9, "name": "Garage"}],
                 "subsystems": [{"number": 1, "name": "Ground floor", "zones": [7, 8], "state": 128},
                                {"number": 2, "name": "Garage", "zones": [9], "activated": false, "state": 0}],
                 "alarmOutputs": [{"index": 0, "name": "Siren"}, {"index": 1, "name": "Strobe", "on": true}],
                 "video": [{"number": 1, "name": "Cam"}]}],
      "devices": [{"id": 2001, "group": 1, "name": "Camera", "type": 1, "model": "IPC",
                   "video": [{"number": 1, "name": "Cam"}]}],
      "timeline": [{"atMs": 0, "what": "alarm", "host": 1052, "zone": 8}]
    })").arg(nZone7State).toUtf8();
    Scenario scenario;
    QString strError;
    // A fixture that does not load makes each test that uses it meaningless, so the run is aborted
    // with the loader's message instead of failing test by test.
    if (!LoadScenarioJson(json, "test.json", scenario, strError))
        qFatal("%s", qPrintable(strError));
    return scenario;
}

// Runs the command and gives the events it caused, checking they came off the calling thread.
template <typename F>
std::vector<Param> Answer(Simulation& sim, Recorder& recorder, F fnCommand)
{
    // Forgets earlier events, so the result holds only what this command caused. The recorder must
    // already be attached.
    recorder.Clear();
    fnCommand();
    // Commands return before their outcome is known, so the events are complete only once the
    // service is idle. If it never gets there, the empty result fails a comparison with expected
    // events.
    if (!sim.WaitForIdle())
        return {};
    // One event on the caller's own thread replaces the whole result by a single event of kind
    // 999, which no expectation holds. For that reason Inject, which delivers on the calling
    // thread, is not run through this helper.
    for (std::thread::id id : recorder.Threads()) {
        if (id == std::this_thread::get_id())
            return {MakeEvent(999, "delivered on the calling thread")};
    }
    return recorder.Events();
}

// The preprocessor splits macro arguments at commas outside parentheses, and braces do not protect
// them. That is why expected lists written in place stand in an extra pair of parentheses.
#define COMPARE_EVENTS(actual, expected) QCOMPARE(Show(actual), Show(expected))

} // namespace

// Each test builds its own Simulation, so states, refusals and logs do not carry over. Where the
// recorder is declared after the simulation it is destroyed first, so those tests detach it before
// they end; otherwise the service would keep a pointer to a dead object.
class TestSimService : public QObject
{
    Q_OBJECT

private slots:
    void zoneCommand_data();
    void zoneCommand();
    void panelRules_data();
    void panelRules();
    void hostArmAndDisarm();
    void hostPlainArmLeavesAlarmZone();
    void hostCancelAlarmAndBell();
    void subSystemOp_data();
    void subSystemOp();
    void refusedAndOffline();
    void subSystemManagement();
    void hostInfo();
    void readsAndUnknownCodes();
    void subSystemsWrittenOverWhatTheMapHeld();
    void zoneQueryFindsTheZonesSubSystem_data();
    void zoneQueryFindsTheZonesSubSystem();
    void lateSubSystemData();
    void deviceHappenings();
    void excludedZonesRaiseNoAlarm_data();
    void excludedZonesRaiseNoAlarm();
    void timelineAndPost();
    void registry();
    void deviceInfoReplacesTheRecord();
    void repeatedZoneNumberNamedByTheLast();
    void channelNumbersPastTenThousand();
    void readCode_data();
    void readCode();
    void alarmOutputs();
    void callLog();
    void callLogKeepsTheLastCalls();
    void detachFromInsideNotify();
    void detachedObserverNeverCalled();
    void noDeliveryAfterDestruction();
};

// As the rows show, a zone state is a sum of bits: 1 armed, 2 disarmed, 4 bypassed, 8 alarm, 16
// normal, 32 isolated. Operations are 1 arm, 2 disarm, 3 bypass, 6 cancel alarm, 7 normal, 8
// isolate and 9 force arm. Bypassing an armed zone turns 17 (16 + 1) into 5 (4 + 1).
void TestSimService::zoneCommand_data()
{
    QTest::addColumn<int>("nInitial");
    QTest::addColumn<int>("nOperation");
    QTest::addColumn<int>("nExpected");
    QTest::newRow("arm normal") << 18 << 1 << 17;
    QTest::newRow("arm keeps bypass") << 6 << 1 << 5;
    QTest::newRow("arm keeps isolation") << 34 << 1 << 33;
    QTest::newRow("force arm keeps bypass") << 6 << 9 << 5;
    // Disarming drops the bypass but does not set the normal bit, so 5 becomes 2 and not 18. The
    // normal operation is what brings 16 back, as in the row from 6 to 18.
    QTest::newRow("disarm ends bypass") << 5 << 2 << 2;
    QTest::newRow("disarm ends isolation") << 33 << 2 << 2;
    QTest::newRow("arm plain") << 2 << 1 << 1;
    QTest::newRow("disarm") << 17 << 2 << 18;
    QTest::newRow("bypass armed") << 17 << 3 << 5;
    QTest::newRow("bypass disarmed") << 18 << 3 << 6;
    QTest::newRow("isolate armed") << 17 << 8 << 33;
    QTest::newRow("isolate disarmed") << 18 << 8 << 34;
    QTest::newRow("normal restores") << 6 << 7 << 18;
    QTest::newRow("cancel alarm") << (18 | 8) << 6 << 18;
    // An arm sent to the zone itself takes effect even while it is in alarm: 26 becomes 25. A
    // plain arm of the subsystem or host passes such a zone over, as the tests below show.
    QTest::newRow("arm keeps alarm") << (18 | 8) << 1 << (17 | 8);
}

void TestSimService::zoneCommand()
{
    QFETCH(int, nInitial);
    QFETCH(int, nOperation);
    QFETCH(int, nExpected);
    Simulation sim(TestScenario(nInitial));
    Recorder recorder;
    sim.AlarmHost()->AttachObserver(&recorder);
    // The 0 returned by SetStatus says only that the command was taken; the outcome is the first
    // event. A failing QCOMPARE in here leaves just the lambda, and the checks after it still run.
    const std::vector<Param> vecEvents = Answer(sim, recorder, [&] {
        QCOMPARE(sim.AlarmHost()->SetStatus("1052$3$0$7", 2, nOperation, 0, 0), 0);
    });
    // The answer comes first and the new state second. Arming or disarming a single zone brings no
    // subsystem or host event.
    std::vector<Param> vecExpected{MakeEvent(0, "1052$3$0$7", 0, nOperation, 2), MakeEvent(2, "1052$3$0$7", nExpected, 0)};
    // True only for the cancel row, where 26 becomes 18. Zone 7 was the only zone in alarm, so the
    // alarm bit also falls from subsystem 1 and the host, told in that order. In the row that
    // keeps its alarm nothing above the zone changes.
    if ((nInitial & 8) && !(nExpected & 8)) {
        // The zone's alarm ended, and with it its subsystem's and the host's.
        vecExpected.push_back(MakeEvent(10, "1052", int(AlarmHostUI::STATE_SUBSYSTEM_DISARM), 1, 0, true));
        vecExpected.push_back(MakeEvent(2, "1052", 2, 1));
    }
    COMPARE_EVENTS(vecEvents, vecExpected);
    QCOMPARE(sim.ZoneState(1052, 7), nExpected);
    QCOMPARE(sim.AlarmHost()->GetState("1052$3$0$7"), nExpected);
    sim.AlarmHost()->DetachObserver(&recorder);
}

// Each row plays its steps from a fresh panel and names the end state of three levels. An alarm in
// a zone shows as bit 8 in its subsystem and in the host until it is cancelled; arming at one
// level does not set the armed bit of the level above.
void TestSimService::panelRules_data()
{
    // Steps on zone 7 (subsystem 1 holds 7 and 8); the states of zone 7, subsystem 1 and the
    // host after the last step.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("nZone");
    QTest::addColumn<int>("nSubSystem");
    QTest::addColumn<int>("nHost");
    QTest::newRow("alarm") << QStringList{"alarm"} << (18 | 8) << (int(AlarmHostUI::STATE_SUBSYSTEM_DISARM) | 8) << (2 | 8);
    // A plain arm leaves the zone in alarm disarmed at 26 while zone 8 is armed, so the subsystem
    // is only partly armed. The host stays at 2 + 8, since no command was sent to it.
    QTest::newRow("alarm, subsystem arm") << QStringList{"alarm", "sub arm"} << (18 | 8) << (int(AlarmHostUI::STATE_SUBSYSTEM_PART_ARM) | 8) << (2 | 8);
    // Force arm takes the zone in alarm as well: 26 becomes 25 and the subsystem counts as fully
    // armed, still with the alarm bit.
    QTest::newRow("alarm, subsystem force arm") << QStringList{"alarm", "sub force"} << (17 | 8) << (int(AlarmHostUI::STATE_SUBSYSTEM_ARM) | 8) << (2 | 8);
    // Disarming does not end an alarm. The zone goes from 25 back to 26, and the bit stays in the
    // subsystem and the host until a cancel.
    QTest::newRow("alarm memory through disarm") << QStringList{"alarm", "sub force", "sub disarm"} << (18 | 8) << (int(AlarmHostUI::STATE_SUBSYSTEM_DISARM) | 8) << (2 | 8);
    QTest::newRow("alarm, zone cancel") << QStringList{"alarm", "cancel"} << 18 << int(AlarmHostUI::STATE_SUBSYSTEM_DISARM) << 2;
    // The host arm skips zone 7 because of its alarm, and the cancel afterwards does not make up
    // for it: the zone ends disarmed at 18, the subsystem partly armed and the host armed.
    QTest::newRow("alarm, host arm, host cancel") << QStringList{"alarm", "host arm", "host cancel"} << 18 << int(AlarmHostUI::STATE_SUBSYSTEM_PART_ARM) << 1;
    QTest::newRow("alarm, host force arm, host cancel") << QStringList{"alarm", "host force", "host cancel"} << 17 << int(AlarmHostUI::STATE_SUBSYSTEM_ARM) << 1;
    // Zone 9 belongs to subsystem 2, so subsystem 1 stays clear of the alarm while the host shows
    // it.
    QTest::newRow("alarm of another subsystem's zone") << QStringList{"alarm 9"} << 18 << int(AlarmHostUI::STATE_SUBSYSTEM_DISARM) << (2 | 8);
    // A bypassed zone is armed with its bypass kept, from 6 to 5, and unlike a zone in alarm it
    // does not make the subsystem partly armed.
    QTest::newRow("bypass survives subsystem arm") << QStringList{"bypass", "sub arm"} << 5 << int(AlarmHostUI::STATE_SUBSYSTEM_ARM) << 2;
    QTest::newRow("isolation survives host arm") << QStringList{"isolate", "host arm"} << 33 << int(AlarmHostUI::STATE_SUBSYSTEM_ARM) << 1;
    QTest::newRow("bypass ends with disarm") << QStringList{"bypass", "sub arm", "sub disarm"} << 2 << int(AlarmHostUI::STATE_SUBSYSTEM_DISARM) << 2;
    QTest::newRow("isolation ends with host disarm") << QStringList{"isolate", "host arm", "host disarm"} << 2 << int(AlarmHostUI::STATE_SUBSYSTEM_DISARM) << 2;
    // Restoring ends the bypass without touching the arming: 5 becomes 17.
    QTest::newRow("bypass ends with restore") << QStringList{"bypass", "sub arm", "normal"} << 17 << int(AlarmHostUI::STATE_SUBSYSTEM_ARM) << 2;
}

void TestSimService::panelRules()
{
    QFETCH(QStringList, steps);
    QFETCH(int, nZone);
    QFETCH(int, nSubSystem);
    QFETCH(int, nHost);
    Simulation sim(TestScenario());
    DeviceFuncLogical::IAlarmHostFunction* pHost = sim.AlarmHost();
    Recorder recorder;
    pHost->AttachObserver(&recorder);
    for (const QString& strStep : steps) {
        // Only the events of the last step are left after the loop, and those are what the
        // observer check further down looks at.
        recorder.Clear();
        if (strStep == "alarm") sim.RaiseAlarm(1052, 7);
        else if (strStep == "alarm 9") sim.RaiseAlarm(1052, 9);
        else if (strStep == "cancel") pHost->SetStatus("1052$3$0$7", 2, 6, 0, 0);
        else if (strStep == "bypass") pHost->SetStatus("1052$3$0$7", 2, 3, 0, 0);
        else if (strStep == "isolate") pHost->SetStatus("1052$3$0$7", 2, 8, 0, 0);
        else if (strStep == "normal") pHost->SetStatus("1052$3$0$7", 2, 7, 0, 0);
        else if (strStep == "sub arm") pHost->SubSystemOp("1052", 1, 1);
        else if (strStep == "sub force") pHost->SubSystemOp("1052", 1, 9);
        else if (strStep == "sub disarm") pHost->SubSystemOp("1052", 1, 2);
        else if (strStep == "host arm") pHost->SetStatus("1052", 1, 1, 0, 0);
        else if (strStep == "host force") pHost->SetStatus("1052", 1, 9, 0, 0);
        else if (strStep == "host disarm") pHost->SetStatus("1052", 1, 2, 0, 0);
        else if (strStep == "host cancel") pHost->SetStatus("1052", 1, 6, 0, 0);
        else QFAIL(qPrintable(strStep));
        // The next step must start from the settled result of this one, because a command returns
        // before it has taken effect.
        QVERIFY(sim.WaitForIdle());
    }
    QCOMPARE(pHost->GetState("1052$3$0$7"), nZone);
    QCOMPARE(pHost->GetSubSystemState("1052", 1), nSubSystem);
    QCOMPARE(pHost->GetState("1052"), nHost);
    // The subsystem's state can be read in two ways, and both must agree.
    DeviceFuncLogical::SubSystemInfo info;
    QCOMPARE(pHost->GetSubSystemInfo("1052", 1, info), 0);
    QCOMPARE(info.nState, nSubSystem);

    // What the last step reported leaves an observer with the same subsystem and host states.
    int nSubSystemSeen = -2;
    int nHostSeen = -2;
    // A later event overwrites an earlier one, so this ends with what an observer that follows the
    // events would believe.
    for (const Param& param : recorder.Events()) {
        if (param.nKind == 10 && param.nArg2 == 1)
            nSubSystemSeen = param.nArg1;
        if (param.nKind == 2 && param.strCode == "1052" && param.nArg2 == 1)
            nHostSeen = param.nArg1;
    }
    // Not every step reports every level: after a subsystem arm, for example, no host state need
    // be told. A level left out is accepted here, but a wrong value is not.
    if (nSubSystemSeen != -2)
        QCOMPARE(nSubSystemSeen, nSubSystem);
    if (nHostSeen != -2)
        QCOMPARE(nHostSeen, nHost);
    // Matches the steps "alarm", "alarm 9", "cancel" and "host cancel". After these a missing host
    // event fails too, because -2 never equals an expected state.
    const bool bAlarmChanged = steps.last().startsWith("alarm") || steps.last().endsWith("cancel");
    if (bAlarmChanged) {
        // An alarm that starts or ends is always told for the host.
        QCOMPARE(nHostSeen, nHost);
    }
    pHost->DetachObserver(&recorder);
}

void TestSimService::hostArmAndDisarm()
{
    Simulation sim(TestScenario());
    Recorder recorder;
    sim.AlarmHost()->AttachObserver(&recorder);
    std::vector<Param> vecEvents = Answer(sim, recorder, [&] { sim.AlarmHost()->SetStatus("1052", 1, 9, 0, 0); });
    // A host command is told from the top down: answer, host, zones in number order, then the
    // subsystem. Zone 9 is armed with the rest although its subsystem 2 is not activated, and that
    // subsystem gets no event of its own.
    COMPARE_EVENTS(vecEvents, (std::vector<Param>{MakeEvent(0, "1052", 0, 9, 1), MakeEvent(2, "1052", 1, 1), MakeEvent(2, "1052$3$0$7", 17, 0),
                                                  MakeEvent(2, "1052$3$0$8", 17, 0), MakeEvent(2, "1052$3$0$9", 17, 0),
                                                  MakeEvent(10, "1052", int(AlarmHostUI::STATE_SUBSYSTEM_ARM), 1, 0, true)}));
    QCOMPARE(sim.AlarmHost()->GetState("1052"), 1);
    // Starts from the armed panel of the first half, so the zones go from 17 back to 18.
    vecEvents = Answer(sim, recorder, [&] { sim.AlarmHost()->SetStatus("1052", 1, 2, 0, 0); });
    COMPARE_EVENTS(vecEvents, (std::vector<Param>{MakeEvent(0, "1052", 0, 2, 1), MakeEvent(2, "1052", 2, 1), MakeEvent(2, "1052$3$0$7", 18, 0),
                                                  MakeEvent(2, "1052$3$0$8", 18, 0), MakeEvent(2, "1052$3$0$9", 18, 0),
                                                  MakeEvent(10, "1052", int(AlarmHostUI::STATE_SUBSYSTEM_DISARM), 1, 0, true)}));
    QCOMPARE(sim.HostState(1052), 2);
    sim.AlarmHost()->DetachObserver(&recorder);
}

void TestSimService::hostPlainArmLeavesAlarmZone()
{
    // The scenario itself puts zone 7 in alarm, at 26, without RaiseAlarm. The host and the
    // subsystem must still count that alarm.
    Simulation sim(TestScenario(18 | 8));
    Recorder recorder;
    sim.AlarmHost()->AttachObserver(&recorder);
    const std::vector<Param> vecEvents = Answer(sim, recorder, [&] { sim.AlarmHost()->SetStatus("1052", 1, 1, 0, 0); });
    // Zone 7 is missing from the events because a plain arm passes over a zone in alarm. The host
    // becomes 1 + 8 all the same, and subsystem 1 is partly armed because only zone 8 followed.
    COMPARE_EVENTS(vecEvents, (std::vector<Param>{MakeEvent(0, "1052", 0, 1, 1), MakeEvent(2, "1052", 1 | 8, 1), MakeEvent(2, "1052$3$0$8", 17, 0),
                                                  MakeEvent(2, "1052$3$0$9", 17, 0), MakeEvent(10, "1052", int(AlarmHostUI::STATE_SUBSYSTEM_PART_ARM) | 8, 1, 0, true)}));
    QCOMPARE(sim.ZoneState(1052, 7), 18 | 8);
    sim.AlarmHost()->DetachObserver(&recorder);
}

void TestSimService::hostCancelAlarmAndBell()
{
    Simulation sim(TestScenario(18 | 8));
    Recorder recorder;
    sim.AlarmHost()->AttachObserver(&recorder);
    // The bell is addressed as zone 0 with the host as target; operation 10 turns it on and 11
    // off. Nothing but the answer is sent as an event, so the change can be seen only in the first
    // alarm state of GetHostInfo.
    std::vector<Param> vecEvents = Answer(sim, recorder, [&] { sim.AlarmHost()->SetStatus("1052$3$0$0", 1, 10, 0, 0); });
    COMPARE_EVENTS(vecEvents, (std::vector<Param>{MakeEvent(0, "1052$3$0$0", 0, 10, 1)}));
    DeviceFuncLogical::HostInfo info;
    sim.AlarmHost()->GetHostInfo("1052", info);
    QVERIFY(!info.vecAlarmState.empty() && info.vecAlarmState[0]);

    vecEvents = Answer(sim, recorder, [&] { sim.AlarmHost()->SetStatus("1052", 1, 6, 0, 0); });
    // A cancel is told from the bottom up: zone, subsystem, then host. Arming the host tells the
    // host first, so the two orders must not be mixed up. Only zone 7 was in alarm, so no other
    // zone is reported.
    COMPARE_EVENTS(vecEvents, (std::vector<Param>{MakeEvent(0, "1052", 0, 6, 1), MakeEvent(2, "1052$3$0$7", 18, 0),
                                                  MakeEvent(10, "1052", int(AlarmHostUI::STATE_SUBSYSTEM_DISARM), 1, 0, true), MakeEvent(2, "1052", 2, 1)}));
    vecEvents = Answer(sim, recorder, [&] { sim.AlarmHost()->SetStatus("1052$3$0$0", 1, 11, 0, 0); });
    COMPARE_EVENTS(vecEvents, (std::vector<Param>{MakeEvent(0, "1052$3$0$0", 0, 11, 1)}));
    sim.AlarmHost()->GetHostInfo("1052", info);
    QVERIFY(!info.vecAlarmState[0]);
    sim.AlarmHost()->DetachObserver(&recorder);
}

// The last column is what a query of zone 8 must give afterwards: 3 when its subsystem is fully
// armed, and 0 when it is disarmed or only partly armed.
void TestSimService::subSystemOp_data()
{
    QTest::addColumn<int>("nZone7");
    QTest::addColumn<int>("nOperation");
    QTest::addColumn<int>("nSubState");
    QTest::addColumn<int>("nZone7After");
    QTest::addColumn<int>("nExtra");
    QTest::newRow("arm") << 18 << 1 << int(AlarmHostUI::STATE_SUBSYSTEM_ARM) << 17 << 3;
    // The alarm bit does not matter for the query: with zone 7 at 25 the subsystem is armed in
    // full, and zone 8 still answers 3.
    QTest::newRow("force arm") << (18 | 8) << 9 << (int(AlarmHostUI::STATE_SUBSYSTEM_ARM) | 8) << (17 | 8) << 3;
    QTest::newRow("arm with zone in alarm") << (18 | 8) << 1 << (int(AlarmHostUI::STATE_SUBSYSTEM_PART_ARM) | 8) << (18 | 8) << 0;
    QTest::newRow("disarm") << 17 << 2 << int(AlarmHostUI::STATE_SUBSYSTEM_DISARM) << 18 << 0;
}

void TestSimService::subSystemOp()
{
    QFETCH(int, nZone7);
    QFETCH(int, nOperation);
    QFETCH(int, nSubState);
    QFETCH(int, nZone7After);
    QFETCH(int, nExtra);
    Simulation sim(TestScenario(nZone7));
    Recorder recorder;
    sim.AlarmHost()->AttachObserver(&recorder);
    const std::vector<Param> vecEvents = Answer(sim, recorder, [&] { sim.AlarmHost()->SubSystemOp("1052", 1, nOperation); });
    // Here the subsystem's state comes before its zones, the reverse of a host command. The host
    // is not reported at all.
    std::vector<Param> vecExpected{MakeEvent(7, "1052", 0, nOperation, 1), MakeEvent(10, "1052", nSubState, 1, 0, true)};
    // Only the plain arm over an alarm leaves zone 7 as it was, at 26, and then no event is sent
    // for it.
    if (nZone7After != nZone7)
        vecExpected.push_back(MakeEvent(2, "1052$3$0$7", nZone7After, 0));
    // Zone 8 is told in each row, even in the disarm row, where it is 18 both before and after.
    // The absence of a change is therefore no reason to expect silence.
    vecExpected.push_back(MakeEvent(2, "1052$3$0$8", nOperation == 2 ? 18 : 17, 0));
    COMPARE_EVENTS(vecEvents, vecExpected);
    QCOMPARE(sim.AlarmHost()->GetSubSystemState("1052", 1), nSubState);
    // Starts at a value that no row expects, so a query that returns 0 without writing is noticed.
    int nState = -1;
    QCOMPARE(sim.AlarmHost()->QuerySubSystemState("1052", 1, nState), 0);
    QCOMPARE(nState, nSubState);
    int nQueried = -1;
    sim.AlarmHost()->QueryZoneState(1052, 8, nQueried);
    QCOMPARE(nQueried, nExtra);
    sim.AlarmHost()->DetachObserver(&recorder);
}

void TestSimService::refusedAndOffline()
{
    Simulation sim(TestScenario());
    Recorder recorder;
    sim.AlarmHost()->AttachObserver(&recorder);
    // A refusal is set for one operation of one host. The command is still taken, but its answer
    // carries -1, no state event follows and the zone stays at 18.
    sim.SetRefused(1052, OP_ISOLATE, true);
    std::vector<Param> vecEvents = Answer(sim, recorder, [&] { sim.AlarmHost()->SetStatus("1052$3$0$7", 2, 8, 0, 0); });
    COMPARE_EVENTS(vecEvents, (std::vector<Param>{MakeEvent(0, "1052$3$0$7", -1, 8, 2)}));
    QCOMPARE(sim.ZoneState(1052, 7), 18);

    // The subsystem arm has a refusal of its own, apart from that of zone commands.
    sim.SetRefused(1052, OP_SUBSYSTEM_ARM, true);
    vecEvents = Answer(sim, recorder, [&] { sim.AlarmHost()->SubSystemOp("1052", 1, 1); });
    COMPARE_EVENTS(vecEvents, (std::vector<Param>{MakeEvent(7, "1052", -1, 1, 1)}));
    QCOMPARE(sim.SubSystem(1052, 1).nState, int(AlarmHostUI::STATE_SUBSYSTEM_DISARM));

    // A subsystem that is not activated cannot be armed.
    vecEvents = Answer(sim, recorder, [&] { sim.AlarmHost()->SubSystemOp("1052", 2, 9); });
    COMPARE_EVENTS(vecEvents, (std::vector<Param>{MakeEvent(7, "1052", -1, 9, 2)}));

    // Going offline is told as host state 0.
    vecEvents = Answer(sim, recorder, [&] { sim.SetOnline(1052, false); });
    COMPARE_EVENTS(vecEvents, (std::vector<Param>{MakeEvent(2, "1052", 0, 1)}));
    QVERIFY(!sim.DeviceManager()->IsOnline(1052));
    // An offline host answers with an event like any refusal, so a caller sees -1 there and gets
    // no state change.
    vecEvents = Answer(sim, recorder, [&] { sim.AlarmHost()->SetStatus("1052$3$0$8", 2, 1, 0, 0); });
    COMPARE_EVENTS(vecEvents, (std::vector<Param>{MakeEvent(0, "1052$3$0$8", -1, 1, 2)}));
    vecEvents = Answer(sim, recorder, [&] { sim.SetOnline(1052, true); });
    // Back online, the host reports 2 again, the state it had before it was cut off.
    COMPARE_EVENTS(vecEvents, (std::vector<Param>{MakeEvent(2, "1052", 2, 1)}));
    sim.AlarmHost()->DetachObserver(&recorder);
}

void TestSimService::subSystemManagement()
{
    Simulation sim(TestScenario());
    Recorder recorder;
    sim.AlarmHost()->AttachObserver(&recorder);
    std::vector<Param> vecEvents = Answer(sim, recorder, [&] { sim.AlarmHost()->RenameSubSystem("1052", 1, "Upstairs"); });
    COMPARE_EVENTS(vecEvents, (std::vector<Param>{MakeEvent(5, "1052", 0, 1)}));
    DeviceFuncLogical::SubSystemInfo info;
    QCOMPARE(sim.AlarmHost()->GetSubSystemInfo("1052", 1, info), 0);
    QCOMPARE(info.strName, std::string("Upstairs"));

    // Asked before the change, so that what is handed out afterwards must follow it.
    QCOMPARE(sim.AlarmHost()->GetSubSystemInfo("1052", 1, info), 0);
    QCOMPARE(info.vecZones, (std::vector<std::string>{"1052$3$0$7", "1052$3$0$8"}));
    // Given out of number order, 9 before 7, because the order of the list must be kept and not
    // sorted. Zone 9 is also listed in subsystem 2, which is no ground for refusal.
    std::vector<std::string> vecZones{"1052$3$0$9", "1052$3$0$7"};
    vecEvents = Answer(sim, recorder, [&] { sim.AlarmHost()->SetSubSystemInfo("1052", 1, &vecZones); });
    COMPARE_EVENTS(vecEvents, (std::vector<Param>{MakeEvent(4, "1052", 0, 1)}));
    QCOMPARE(sim.SubSystem(1052, 1).listZones, (QList<int>{9, 7}));
    QCOMPARE(sim.AlarmHost()->GetSubSystemInfo("1052", 1, info), 0);
    QCOMPARE(info.vecZones, vecZones);
    // Both ways of reading subsystems must show the new list, for one record and for the whole
    // map.
    std::map<int, DeviceFuncLogical::SubSystemInfo> mapSubs;
    QCOMPARE(sim.AlarmHost()->GetSubSystems("1052", mapSubs), 0);
    QCOMPARE(mapSubs[1].vecZones, vecZones);

    // A zone of no such host: refused, the list stays.
    std::vector<std::string> vecBad{"1052$3$0$7", "1052$3$0$42"};
    vecEvents = Answer(sim, recorder, [&] { sim.AlarmHost()->SetSubSystemInfo("1052", 1, &vecBad); });
    COMPARE_EVENTS(vecEvents, (std::vector<Param>{MakeEvent(4, "1052", -1, 1)}));
    QCOMPARE(sim.SubSystem(1052, 1).listZones, (QList<int>{9, 7}));

    // Subsystem 2 starts out not activated. The flag at the end of the event carries the new
    // setting.
    vecEvents = Answer(sim, recorder, [&] { sim.AlarmHost()->EnableSubSystem("1052", 2, true); });
    COMPARE_EVENTS(vecEvents, (std::vector<Param>{MakeEvent(6, "1052", 0, 2, 0, true)}));
    QVERIFY(sim.SubSystem(1052, 2).bActivated);
    sim.AlarmHost()->DetachObserver(&recorder);
}

void TestSimService::hostInfo()
{
    Simulation sim(TestScenario());
    Recorder recorder;
    sim.AlarmHost()->AttachObserver(&recorder);
    // The request brings only an answer event without the data; the values are then read with
    // GetHostInfo.
    const std::vector<Param> vecEvents = Answer(sim, recorder, [&] { sim.AlarmHost()->RequestHostInfo("1052"); });
    COMPARE_EVENTS(vecEvents, (std::vector<Param>{MakeEvent(8, "1052", 0)}));
    DeviceFuncLogical::HostInfo info;
    QCOMPARE(sim.AlarmHost()->GetHostInfo("1052", info), 0);
    QCOMPARE(info.strDeviceId, std::string("1052"));
    QCOMPARE(info.strVersion, std::string("V1"));
    QCOMPARE(info.nCapacity, 50);
    // The panel's clock starts at the scenario's value and may move on while the test runs, so a
    // window of 600 seconds is accepted instead of one exact time.
    QVERIFY(info.llDeviceTime >= 1700000000 && info.llDeviceTime < 1700000000 + 600);
    sim.AlarmHost()->DetachObserver(&recorder);
}

void TestSimService::readsAndUnknownCodes()
{
    Simulation sim(TestScenario());
    auto* pHost = sim.AlarmHost();
    QCOMPARE(pHost->GetState("1052"), 2);
    QCOMPARE(pHost->GetState("1052$3$0$8"), 18);
    // An unknown zone, an unknown host and a text that is no code all read as -1, and the caller
    // cannot tell them apart by the value.
    QCOMPARE(pHost->GetState("1052$3$0$99"), -1);
    QCOMPARE(pHost->GetState("4711"), -1);
    QCOMPARE(pHost->GetState("abc"), -1);
    // An unknown host is refused at once through the return value. That differs from a known host
    // that refuses, where the call is taken and -1 comes as an event.
    QCOMPARE(pHost->SetStatus("4711", 1, 1, 0, 0), -1);
    QCOMPARE(pHost->SubSystemOp("4711", 1, 1), -1);
    // A missing zone list is turned down, which is not the same as an empty list.
    QCOMPARE(pHost->SetSubSystemInfo("1052", 1, nullptr), -1);
    DeviceFuncLogical::SubSystemInfo info;
    QCOMPARE(pHost->GetSubSystemInfo("1052", 5, info), -1);
    std::map<int, DeviceFuncLogical::SubSystemInfo> mapSubs;
    // Subsystems that are not activated are listed as well, so callers must look at bActivated
    // themselves.
    QCOMPARE(pHost->GetSubSystems("1052", mapSubs), 0);
    QCOMPARE(int(mapSubs.size()), 2);
    QCOMPARE(mapSubs[1].vecZones, (std::vector<std::string>{"1052$3$0$7", "1052$3$0$8"}));
    QVERIFY(mapSubs[1].bActivated);
    QVERIFY(!mapSubs[2].bActivated);
    QCOMPARE(pHost->WatchAlarmHost(1052), 0);
    QVERIFY(sim.IsWatched(1052));
    QVERIFY(sim.WaitForIdle());
}

// A page asks again into the map it holds: what it held of another host, of a subsystem gone
// or of a longer list is not left in the answer.
void TestSimService::subSystemsWrittenOverWhatTheMapHeld()
{
    Simulation sim(TestScenario());
    std::map<int, DeviceFuncLogical::SubSystemInfo> mapFresh;
    QCOMPARE(sim.AlarmHost()->GetSubSystems("1052", mapFresh), 0);

    std::map<int, DeviceFuncLogical::SubSystemInfo> mapHeld;
    // Each field gets a value the real answer does not have, so a field that is skipped when the
    // record is reused shows up in the comparison. The list holds four codes where the answer has
    // two.
    mapHeld[1].nSubSystemId = 77;
    mapHeld[1].strName = "held";
    mapHeld[1].vecZones = {"9$3$0$1", "9$3$0$2", "9$3$0$3", "a code longer than any short string buffer"};
    mapHeld[1].bActivated = false;
    mapHeld[1].nState = 12345;
    // Keys 9 and -1 lie after and before the real keys 1 and 2, so leftovers at both ends of the
    // map must be removed.
    mapHeld[9].vecZones = {"9$3$0$9"};
    mapHeld[-1].strName = "gone";
    QCOMPARE(sim.AlarmHost()->GetSubSystems("1052", mapHeld), 0);
    QCOMPARE(int(mapHeld.size()), int(mapFresh.size()));
    for (const auto& entry : mapFresh) {
        const auto it = mapHeld.find(entry.first);
        QVERIFY(it != mapHeld.end());
        QCOMPARE(it->second.nSubSystemId, entry.second.nSubSystemId);
        QCOMPARE(it->second.strName, entry.second.strName);
        QCOMPARE(it->second.vecZones, entry.second.vecZones);
        QCOMPARE(it->second.bActivated, entry.second.bActivated);
        QCOMPARE(it->second.nState, entry.second.nState);
    }
    QCOMPARE(mapHeld[1].vecZones, (std::vector<std::string>{"1052$3$0$7", "1052$3$0$8"}));

    // The same for one record asked into a record held.
    DeviceFuncLogical::SubSystemInfo info = mapHeld[1];
    info.vecZones.push_back("1052$3$0$99");
    QCOMPARE(sim.AlarmHost()->GetSubSystemInfo("1052", 2, info), 0);
    QCOMPARE(info.nSubSystemId, 2);
    QCOMPARE(info.vecZones, mapFresh[2].vecZones);
    QCOMPARE(info.bActivated, mapFresh[2].bActivated);
}

// A subsystem number kept in eight bits ends at 255: 300 would turn into 44, which is a disarmed
// subsystem, and the armed one would be missed. The counts therefore lie just below, at and well
// above that limit.
void TestSimService::zoneQueryFindsTheZonesSubSystem_data()
{
    QTest::addColumn<int>("subSystems");
    QTest::newRow("a few") << 3;
    QTest::newRow("one short of a byte") << 254;
    QTest::newRow("a byte's worth") << 255;
    QTest::newRow("more than a byte holds") << 300;
}

// Each subsystem n holds zone n; the last one is armed, the others are not; the zone after the
// last is in none.
void TestSimService::zoneQueryFindsTheZonesSubSystem()
{
    QFETCH(int, subSystems);
    AlarmSim::HostDef host = AlarmSim::Host(7001, 1, QStringLiteral("PX1101"));
    // There is one zone more than there are subsystems, so that the last zone belongs to none.
    host.listZones = AlarmSim::Zones(1, subSystems + 1);
    for (int n = 1; n <= subSystems; ++n) {
        host.listSubSystems.append(AlarmSim::SubSystem(n, QStringLiteral("S%1").arg(n), {n}, true,
                                                       n == subSystems ? AlarmHostUI::STATE_SUBSYSTEM_ARM
                                                                       : AlarmHostUI::STATE_SUBSYSTEM_DISARM));
    }
    Simulation sim(AlarmSim::ScenarioBuilder(QStringLiteral("many")).Group(1, QStringLiteral("Site")).Add(host));
    // With 3 subsystems this asks for zones 1, 2, 3 and 4, and only zone 3 may answer armed. Zone
    // 4 is in no subsystem, yet its query must still succeed, with 0.
    for (int nZone : {1, subSystems - 1, subSystems, subSystems + 1}) {
        // Covers a row with a single subsystem, where subSystems - 1 would be 0 and no zone has
        // that number.
        if (nZone < 1)
            continue;
        int nState = -1;
        QCOMPARE(sim.AlarmHost()->QueryZoneState(7001, nZone, nState), 0);
        QCOMPARE(nState, nZone == subSystems ? int(AlarmHostUI::ZONE_QUERY_SUBSYSTEM_ARMED) : 0);
    }
}

void TestSimService::lateSubSystemData()
{
    Simulation sim(TestScenario());
    Recorder recorder;
    sim.AlarmHost()->AttachObserver(&recorder);
    // The subsystem data is held back: the first request fails, sets the wait going and is
    // followed by an event of kind 3 once the data can be read. The request must then be made
    // again, as the event brings no data.
    sim.SetSubSystemsLate(1052, 100);
    std::map<int, DeviceFuncLogical::SubSystemInfo> mapSubs;
    QVERIFY(sim.AlarmHost()->GetSubSystems("1052", mapSubs) != 0);
    QVERIFY(mapSubs.empty());
    QVERIFY(sim.AlarmHost()->GetSubSystems("1052", mapSubs) != 0);   // asking again does not restart the wait
    QVERIFY(recorder.WaitFor(1));
    // Idle as well as one event received: this shows that the two early requests led to a single
    // announcement and that no second one is on its way.
    QVERIFY(sim.WaitForIdle());
    COMPARE_EVENTS(recorder.Events(), (std::vector<Param>{MakeEvent(3, "1052")}));
    QVERIFY(recorder.Threads()[0] != std::this_thread::get_id());
    QCOMPARE(sim.AlarmHost()->GetSubSystems("1052", mapSubs), 0);
    QCOMPARE(int(mapSubs.size()), 2);
    sim.AlarmHost()->DetachObserver(&recorder);
}

void TestSimService::deviceHappenings()
{
    Simulation sim(TestScenario());
    Recorder recorder;
    sim.AlarmHost()->AttachObserver(&recorder);
    std::vector<Param> vecEvents = Answer(sim, recorder, [&] { sim.RaiseAlarm(1052, 7); });
    // A change that begins in a zone is told upwards: zone, subsystem, host. Clearing the alarm
    // below follows the same order.
    COMPARE_EVENTS(vecEvents, (std::vector<Param>{MakeEvent(2, "1052$3$0$7", 18 | 8, 0), MakeEvent(10, "1052", int(AlarmHostUI::STATE_SUBSYSTEM_DISARM) | 8, 1, 0, true),
                                                  MakeEvent(2, "1052", 2 | 8, 1)}));
    vecEvents = Answer(sim, recorder, [&] { sim.ClearAlarm(1052, 7); });
    COMPARE_EVENTS(vecEvents, (std::vector<Param>{MakeEvent(2, "1052$3$0$7", 18, 0), MakeEvent(10, "1052", int(AlarmHostUI::STATE_SUBSYSTEM_DISARM), 1, 0, true),
                                                  MakeEvent(2, "1052", 2, 1)}));

    // Deleting sends one event for the host and none for its zones or subsystems. From then on
    // registry and alarm services treat the id like one that never existed.
    vecEvents = Answer(sim, recorder, [&] { sim.DeleteDevice(1052); });
    COMPARE_EVENTS(vecEvents, (std::vector<Param>{MakeEvent(11, "1052")}));
    std::vector<int64_t> vecIds;
    sim.DeviceManager()->GetDeviceIds(vecIds);
    QCOMPARE(vecIds, (std::vector<int64_t>{2001}));
    QCOMPARE(sim.DeviceManager()->GetDeviceType(1052), -1);
    QVERIFY(!sim.DeviceManager()->GetDevice(1052));
    KelvoLogic::DeviceInfo info;
    QCOMPARE(sim.DeviceManager()->GetDeviceInfo(1052, info), -1);
    // Holds an entry beforehand to show that a failed call neither clears the list nor adds to it.
    std::vector<int64_t> vecChannels{1};
    QCOMPARE(sim.DeviceManager()->GetChannelIds(1052, vecChannels), -1);
    QCOMPARE(vecChannels, (std::vector<int64_t>{1}));
    KelvoLogic::ChannelInfo channel;
    QCOMPARE(sim.DeviceManager()->GetChannelInfo(SimStore::ChannelKey(1052, KelvoLogic::CHANNEL_ZONE, 7), channel), -1);
    QCOMPARE(sim.AlarmHost()->GetState("1052"), -1);
    sim.AlarmHost()->DetachObserver(&recorder);
}

void TestSimService::excludedZonesRaiseNoAlarm_data()
{
    QTest::addColumn<int>("nOperation");
    QTest::addColumn<bool>("bAlarms");
    QTest::newRow("bypassed") << int(AlarmHostUI::OP_BYPASS) << false;
    QTest::newRow("isolated") << int(AlarmHostUI::OP_ISOLATE) << false;
    QTest::newRow("restored") << int(AlarmHostUI::OP_NORMAL) << true;
}

void TestSimService::excludedZonesRaiseNoAlarm()
{
    QFETCH(int, nOperation);
    QFETCH(bool, bAlarms);
    Simulation sim(TestScenario());
    Recorder recorder;
    sim.AlarmHost()->AttachObserver(&recorder);
    // Bypass and isolation have to be in force before the alarm is raised, and Answer waits for
    // that. Its events are of no interest here. In the restored row the zone simply stays normal
    // at 18.
    Answer(sim, recorder, [&] { sim.AlarmHost()->SetStatus("1052$3$0$7", AlarmHostUI::TARGET_ZONE, nOperation, 0, 0); });
    const int nBefore = sim.ZoneState(1052, 7);
    QVERIFY(!(nBefore & AlarmHostUI::STATE_ALARM));

    const std::vector<Param> vecEvents = Answer(sim, recorder, [&] { sim.RaiseAlarm(1052, 7); });
    QCOMPARE(bool(sim.ZoneState(1052, 7) & AlarmHostUI::STATE_ALARM), bAlarms);
    // An excluded zone must be silent altogether: no event for the zone, its subsystem or the
    // host, not merely a missing alarm bit.
    QCOMPARE(vecEvents.empty(), !bAlarms);
    if (!bAlarms) {
        QCOMPARE(sim.ZoneState(1052, 7), nBefore);
        QVERIFY(!(sim.HostState(1052) & AlarmHostUI::STATE_ALARM));
    }
    sim.AlarmHost()->DetachObserver(&recorder);
}

void TestSimService::timelineAndPost()
{
    Simulation sim(TestScenario());
    Recorder recorder;
    sim.AlarmHost()->AttachObserver(&recorder);
    // The one entry of the scenario's timeline is due at 0 and puts zone 8 in alarm. It leads to
    // the same three events as RaiseAlarm.
    std::vector<Param> vecEvents = Answer(sim, recorder, [&] { sim.StartTimeline(); });
    COMPARE_EVENTS(vecEvents, (std::vector<Param>{MakeEvent(2, "1052$3$0$8", 18 | 8, 0), MakeEvent(10, "1052", int(AlarmHostUI::STATE_SUBSYSTEM_DISARM) | 8, 1, 0, true),
                                                  MakeEvent(2, "1052", 2 | 8, 1)}));

    // Posts keep their order by due time, then by posting.
    vecEvents = Answer(sim, recorder, [&] {
        // Posted first but due last, so delivery in plain posting order would put it at the front.
        // The two due at 0 must keep the order in which they were posted.
        sim.Post(MakeEvent(2, "late", 1), 60);
        sim.Post(MakeEvent(2, "first", 1), 0);
        sim.Post(MakeEvent(2, "second", 1), 0);
    });
    COMPARE_EVENTS(vecEvents, (std::vector<Param>{MakeEvent(2, "first", 1), MakeEvent(2, "second", 1), MakeEvent(2, "late", 1)}));

    // Inject delivers at once, on the calling thread.
    recorder.Clear();
    // No waiting is needed before reading the recorder, because the event has been delivered by
    // the time Inject returns.
    sim.Inject(MakeEvent(11, "1052"));
    QCOMPARE(int(recorder.Events().size()), 1);
    QCOMPARE(recorder.Threads()[0], std::this_thread::get_id());
    sim.AlarmHost()->DetachObserver(&recorder);
}

void TestSimService::registry()
{
    Simulation sim(TestScenario());
    KelvoLogic::IDeviceManager* pManager = sim.DeviceManager();
    QCOMPARE(sim.DeviceFunctionResource()->GetName(), std::string("DeviceFunction"));
    QCOMPARE(sim.RimoResource()->GetName(), std::string("RimoPluginManager"));
    // The resources are handed out through a general interface, and callers reach the services by
    // casting. The cast must lead to the same objects the simulation gives directly.
    QCOMPARE(dynamic_cast<DeviceFuncLogical::IDeviceFunctionManager*>(sim.DeviceFunctionResource())->GetAlarmHostFunction(),
             sim.AlarmHost());
    QCOMPARE(dynamic_cast<LmPluginAPI::IRimoManager*>(sim.RimoResource())->GetDeviceManager(), pManager);
    QVERIFY(sim.Rimo()->GetAuxiliaryManager());

    std::vector<int64_t> vecIds;
    pManager->GetDeviceIds(vecIds);
    QCOMPARE(vecIds, (std::vector<int64_t>{1052, 2001}));
    QCOMPARE(pManager->GetDeviceType(1052), 15);
    QCOMPARE(pManager->GetDeviceType(2001), 1);

    KelvoLogic::DeviceInfo info;
    QCOMPARE(pManager->GetDeviceInfo(1052, info), 0);
    QCOMPARE(info.strName, std::string("Panel"));
    QCOMPARE(info.llGroupId, int64_t(1));
    std::vector<int64_t> vecChannels;
    pManager->GetChannelIds(1052, vecChannels);
    // Three zones, two alarm outputs and one video channel. Subsystems are not channels and do not
    // count.
    QCOMPARE(int(vecChannels.size()), 3 + 2 + 1);
    QCOMPARE(int(info.mapChannels.size()), 6);
    QList<int> listTypes;
    std::set<int64_t> setKeys;
    for (int64_t llKey : vecChannels) {
        KelvoLogic::ChannelInfo channel;
        QCOMPARE(pManager->GetChannelInfo(llKey, channel), 0);
        QCOMPARE(channel.llDeviceId, int64_t(1052));
        QCOMPARE(info.mapChannels.at(llKey).strName, channel.strName);
        listTypes << channel.nChannelType;
        setKeys.insert(llKey);
    }
    std::vector<int64_t> vecCamera;
    pManager->GetChannelIds(2001, vecCamera);
    setKeys.insert(vecCamera.begin(), vecCamera.end());
    // Six keys of the host and one of the camera. Both have a video channel with number 1, so a
    // key built without the device would collide and the set would hold fewer than seven.
    QCOMPARE(int(setKeys.size()), 7);
    // Channel type 3 is a zone, 4 an alarm output and 1 a video channel.
    QCOMPARE(listTypes.count(3), 3);
    QCOMPARE(listTypes.count(4), 2);
    QCOMPARE(listTypes.count(1), 1);
    KelvoLogic::ChannelInfo none;
    QCOMPARE(pManager->GetChannelInfo(123, none), -1);

    // Makes only the device's record unreadable; the device object is still given out below.
    sim.SetDeviceInfoFails(1052, true);
    QCOMPARE(pManager->GetDeviceInfo(1052, info), -1);

    KelvoLogic::IDevice* pDevice = pManager->GetDevice(1052);
    KelvoLogic::IDevice* pCamera = pManager->GetDevice(2001);
    QVERIFY(pDevice && pCamera);
    // Each object from GetDevice must be given back with Release. The count shows both as
    // outstanding now and must be 0 after the two releases.
    QCOMPARE(sim.OutstandingDevices(), 2);
    QCOMPARE(QByteArray(pDevice->GetModel()), QByteArray("PX1302"));
    QCOMPARE(pDevice->GetChannelCount(3), 3);
    QCOMPARE(pDevice->GetChannelCount(4), 2);
    QCOMPARE(pDevice->GetChannelCount(1), 1);
    pDevice->Release();
    pCamera->Release();
    QCOMPARE(sim.OutstandingDevices(), 0);

    std::vector<int64_t> vecGroups;
    pManager->GetGroupIds(vecGroups);
    QCOMPARE(vecGroups, (std::vector<int64_t>{1}));
    KelvoLogic::GroupInfo group;
    QCOMPARE(pManager->GetGroupInfo(1, group), 0);
    QCOMPARE(group.strName, std::string("G"));
}

// A record given again is filled anew: nothing of the device it held before is left in it.
void TestSimService::deviceInfoReplacesTheRecord()
{
    Simulation sim(TestScenario());
    KelvoLogic::IDeviceManager* pManager = sim.DeviceManager();
    // Writes each field of each channel into one line, in key order, so that comparing two lists
    // covers the whole channel map and not just its size.
    const auto channels = [](const KelvoLogic::DeviceInfo& info) {
        QStringList list;
        for (const auto& entry : info.mapChannels) {
            const KelvoLogic::ChannelInfo& ch = entry.second;
            list << QString("%1=%2/%3/%4/%5/%6/%7").arg(entry.first).arg(ch.llChannelId).arg(ch.llDeviceId)
                        .arg(ch.llReserved).arg(ch.nChannelType).arg(ch.nChannelNo).arg(QString::fromStdString(ch.strName));
        }
        return list;
    };
    KelvoLogic::DeviceInfo host;
    QCOMPARE(pManager->GetDeviceInfo(1052, host), 0);
    KelvoLogic::DeviceInfo camera;
    QCOMPARE(pManager->GetDeviceInfo(2001, camera), 0);
    QCOMPARE(channels(camera).size(), 1);

    // Starts from the host's record with its six channels and adds an address, a port and a
    // channel. That channel's key lies with the camera but is none of its channels, so it cannot
    // survive unnoticed.
    KelvoLogic::DeviceInfo record = host;
    record.strAddress = "10.0.0.9";
    record.llPort = 8000;
    record.mapChannels[SimStore::ChannelKey(2001, KelvoLogic::CHANNEL_ZONE, 1)].strName = "stale";
    // Going from seven channels to one: the leftovers must go, and so must the address and port,
    // which the camera's record has empty.
    QCOMPARE(pManager->GetDeviceInfo(2001, record), 0);
    QCOMPARE(channels(record), channels(camera));
    QCOMPARE(record.strName, std::string("Camera"));
    QCOMPARE(record.llDeviceType, int64_t(1));
    QCOMPARE(record.strAddress, std::string());
    QCOMPARE(record.llPort, int64_t(0));
    // From fewer channels to more, and every channel as the registry reads it one by one.
    QCOMPARE(pManager->GetDeviceInfo(1052, record), 0);
    QCOMPARE(channels(record), channels(host));
    QCOMPARE(channels(record).size(), 6);
    for (const auto& entry : record.mapChannels) {
        KelvoLogic::ChannelInfo one;
        QCOMPARE(pManager->GetChannelInfo(entry.first, one), 0);
        QCOMPARE(one.strName, entry.second.strName);
        QCOMPARE(one.nChannelNo, entry.second.nChannelNo);
    }
    // A failed answer leaves the record as it was.
    sim.SetDeviceInfoFails(2001, true);
    // A caller that ignores the -1 still holds the complete host record, not one half overwritten.
    QCOMPARE(pManager->GetDeviceInfo(2001, record), -1);
    QCOMPARE(channels(record), channels(host));
}

// Of a zone number listed twice (a scenario made in code may), the later entry names the channel
// in every answer.
void TestSimService::repeatedZoneNumberNamedByTheLast()
{
    HostDef def = Host(7001, 1);
    // Zone 5 appears first and last with another zone between, so merging only neighbouring
    // duplicates would not be enough.
    def.listZones = {Zone(5, "First"), Zone(6, "Other"), Zone(5, "Second")};
    Simulation sim(ScenarioBuilder("repeat").Group(1, "G").Add(def));
    KelvoLogic::IDeviceManager* pManager = sim.DeviceManager();
    const int64_t llKey = SimStore::ChannelKey(7001, KelvoLogic::CHANNEL_ZONE, 5);
    std::vector<int64_t> vecIds;
    QCOMPARE(pManager->GetChannelIds(7001, vecIds), 0);
    // The repeated number gives one key, and the keys come out in ascending order: 5 before 6.
    QCOMPARE(vecIds, (std::vector<int64_t>{llKey, SimStore::ChannelKey(7001, KelvoLogic::CHANNEL_ZONE, 6)}));
    KelvoLogic::DeviceInfo info;
    QCOMPARE(pManager->GetDeviceInfo(7001, info), 0);
    QCOMPARE(int(info.mapChannels.size()), 2);
    // The record and the single channel query below must agree on the name Second, or a list and a
    // detail view would show the same zone differently.
    QCOMPARE(info.mapChannels.at(llKey).strName, std::string("Second"));
    KelvoLogic::ChannelInfo one;
    QCOMPARE(pManager->GetChannelInfo(llKey, one), 0);
    QCOMPARE(one.strName, std::string("Second"));
    QCOMPARE(one.nChannelNo, 5);
}

// Every channel keeps its own key: zone 12000 and output 2000 had been written alike, and zones
// from 10,000 on were lost from the registry's answers.
void TestSimService::channelNumbersPastTenThousand()
{
    // The same number is used for different kinds: 2000 for a zone and an output, 65535 for a zone
    // and a video channel. With a thirteen-digit device id on top, the keys must stay distinct and
    // still lead back to the right channel.
    const QByteArray json = R"({"hosts": [{"id": 9999999999999, "name": "Big",
        "zones": [{"number": 12000, "name": "Far"}, {"number": 65535, "name": "Last"}, {"number": 2000, "name": "Near"}],
        "alarmOutputs": [{"index": 2000, "name": "Bell"}], "video": [{"number": 65535, "name": "Cam"}]}]})";
    Scenario scenario;
    QString strError;
    QVERIFY2(LoadScenarioJson(json, "t.json", scenario, strError), qPrintable(strError));
    Simulation sim(scenario);
    KelvoLogic::IDeviceManager* pManager = sim.DeviceManager();
    KelvoLogic::DeviceInfo info;
    QCOMPARE(pManager->GetDeviceInfo(9999999999999, info), 0);
    QCOMPARE(int(info.mapChannels.size()), 5);
    // Keyed by name because the names differ throughout the scenario; a channel that was lost or
    // mixed up shows as a wrong pair below.
    QMap<QString, QPair<int, int>> mapSeen;   // name -> (type, number)
    for (const auto& channel : info.mapChannels) {
        KelvoLogic::ChannelInfo one;
        QCOMPARE(pManager->GetChannelInfo(channel.first, one), 0);
        QCOMPARE(one.llChannelId, channel.first);
        QCOMPARE(one.llDeviceId, int64_t(9999999999999));
        QCOMPARE(one.strName, channel.second.strName);
        mapSeen.insert(QString::fromStdString(one.strName), qMakePair(one.nChannelType, one.nChannelNo));
    }
    QCOMPARE(mapSeen.value("Far"), qMakePair(3, 12000));
    QCOMPARE(mapSeen.value("Last"), qMakePair(3, 65535));
    QCOMPARE(mapSeen.value("Near"), qMakePair(3, 2000));
    QCOMPARE(mapSeen.value("Bell"), qMakePair(4, 2000));
    QCOMPARE(mapSeen.value("Cam"), qMakePair(1, 65535));

    // The file's range ends where the keys would run into each other.
    const QByteArray tooFar = R"({"hosts": [{"id": 1, "name": "A", "zones": [{"number": 65536}]}]})";
    QVERIFY(!LoadScenarioJson(tooFar, "t.json", scenario, strError));
    QVERIFY2(strError.contains("65536 is out of range 1..65535"), qPrintable(strError));
}

// How the services read the codes they are asked about: a host text or a zone's code; nothing
// is written for a code that does not read.
void TestSimService::readCode_data()
{
    // For a code that does not read, device 0 and zone -1 are the values readCode sets beforehand,
    // so these rows also check that nothing was written. A host text that does read gives its id
    // and zone -1.
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qlonglong>("device");
    QTest::addColumn<int>("zone");
    QTest::newRow("host") << "1052" << true << 1052LL << -1;
    QTest::newRow("zone") << "1052$3$0$7" << true << 1052LL << 7;
    // Leading zeros are accepted in the zone number only. The type part must be exactly 3, so a
    // padded 03 is refused further down.
    QTest::newRow("zone with a leading zero") << "1052$3$0$07" << true << 1052LL << 7;
    // The largest zone number that reads is 1000000, far beyond the 65535 a scenario file may
    // hold. Reading a code therefore does not mean that such a zone exists.
    QTest::newRow("last zone read") << "1052$3$0$1000000" << true << 1052LL << 1000000;
    QTest::newRow("18-digit id") << "123456789012345678" << true << 123456789012345678LL << -1;
    // The limit is 18 digits, not the value: this number would still fit in 64 bits, but with 18
    // digits no id can overflow.
    QTest::newRow("19-digit id") << "1234567890123456789" << false << 0LL << -1;
    QTest::newRow("zone beyond") << "1052$3$0$1000001" << false << 0LL << -1;
    QTest::newRow("empty zone") << "1052$3$0$" << false << 0LL << -1;
    QTest::newRow("no id") << "$3$0$7" << false << 0LL << -1;
    QTest::newRow("other type") << "1052$4$0$7" << false << 0LL << -1;
    QTest::newRow("other middle") << "1052$3$1$7" << false << 0LL << -1;
    QTest::newRow("padded type") << "1052$03$0$7" << false << 0LL << -1;
    // The trailing separator starts a fourth-plus part, although it is empty. Such a code is
    // refused and not cut short.
    QTest::newRow("five parts") << "1052$3$0$7$" << false << 0LL << -1;
    QTest::newRow("signed id") << "-5$3$0$1" << false << 0LL << -1;
    QTest::newRow("letter") << "1052x" << false << 0LL << -1;
    QTest::newRow("empty") << "" << false << 0LL << -1;
}

void TestSimService::readCode()
{
    QFETCH(QString, code);
    QFETCH(bool, ok);
    QFETCH(qlonglong, device);
    QFETCH(int, zone);
    int64_t llDevice = 0;
    int nZone = -1;
    QCOMPARE(SimStore::ReadCode(code.toStdString(), llDevice, nZone), ok);
    // QCOMPARE wants both sides of one type, and int64_t is not the same type as qlonglong on all
    // platforms.
    QCOMPARE(static_cast<qlonglong>(llDevice), device);
    QCOMPARE(nZone, zone);
}

void TestSimService::alarmOutputs()
{
    Simulation sim(TestScenario());
    KelvoLogic::IDeviceManager* pManager = sim.DeviceManager();
    KelvoLogic::AlarmOutInfo info;
    // The caller picks the output by nChannel and the call fills in the rest. Output 1 starts
    // switched on in the scenario and so reads 1.
    info.nChannel = 1;
    QCOMPARE(pManager->GetAlarmOutInfo(1052, &info), 0);
    QCOMPARE(info.nState, 1);
    info.nState = 0;
    // Both setters must reach the same store: this one switches output 1 off through the record,
    // the next switches output 0 on by index.
    pManager->SetAlarmOutInfo(1052, &info);
    QCOMPARE(sim.AlarmOut(1052, 1), 0);
    pManager->SetAlarmOutState(1052, 0, true);
    QCOMPARE(sim.AlarmOut(1052, 0), 1);
    // There is no output 5. An unknown output and a missing record both give -1.
    info.nChannel = 5;
    QCOMPARE(pManager->GetAlarmOutInfo(1052, &info), -1);
    QCOMPARE(pManager->GetAlarmOutInfo(1052, nullptr), -1);
}

void TestSimService::callLog()
{
    Simulation sim(TestScenario());
    sim.AlarmHost()->SetStatus("1052$3$0$7", 2, 3, 0, 0);
    sim.AlarmHost()->SubSystemOp("1052", 1, 2);
    // The log can be read straight away because calls are written down when they are made, not
    // when they are answered. All arguments are kept as text in call order, the two zeros
    // included.
    const QList<CallLog::Call> listCalls = sim.Log().Calls("SetStatus");
    QCOMPARE(listCalls.size(), 1);
    QCOMPARE(listCalls[0].listArgs, (QStringList{"1052$3$0$7", "2", "3", "0", "0"}));
    QCOMPARE(sim.Log().Calls().last().strOp, QString("SubSystemOp"));
    QCOMPARE(sim.Log().Count("SubSystemOp"), 1);
    sim.Log().Clear();
    // Switches off only the recording; the command after it is still carried out, so the test
    // waits for it before the simulation goes.
    sim.Log().SetEnabled(false);
    sim.AlarmHost()->SetStatus("1052", 1, 1, 0, 0);
    QCOMPARE(sim.Log().Calls().size(), 0);
    QVERIFY(sim.WaitForIdle());
}

void TestSimService::callLogKeepsTheLastCalls()
{
    Simulation sim(TestScenario());
    QCOMPARE(sim.Log().Capacity(), int(CallLog::DEFAULT_CAPACITY));
    sim.Log().SetCapacity(3);
    // Five calls go into a log of three, which leaves those for subsystems 3, 4 and 5. The host
    // has only subsystems 1 and 2, so calls are logged whether or not they can succeed.
    for (int nSubSystem = 1; nSubSystem <= 5; ++nSubSystem)
        sim.AlarmHost()->SubSystemOp("1052", nSubSystem, 2);
    const QList<CallLog::Call> listCalls = sim.Log().Calls();
    QCOMPARE(listCalls.size(), 3);
    QCOMPARE(listCalls.front().listArgs, (QStringList{"1052", "3", "2"}));
    QCOMPARE(listCalls.back().listArgs, (QStringList{"1052", "5", "2"}));
    // A smaller capacity drops the oldest at once.
    sim.Log().SetCapacity(1);
    QCOMPARE(sim.Log().Calls().size(), 1);
    QCOMPARE(sim.Log().Calls().front().listArgs, (QStringList{"1052", "5", "2"}));
    QVERIFY(sim.WaitForIdle());
}

namespace {

// Detaches itself, and attaches a second observer, from inside its own Notify.
class SelfDetacher : public IAlarmHostObserver
{
public:
    SelfDetacher(DeviceFuncLogical::IAlarmHostFunction* pHost, IAlarmHostObserver* pOther) : m_pHost(pHost), m_pOther(pOther) {}
    void Notify(const Param&) override
    {
        // The detach at the end of this method must hold from the next event on, so this count has
        // to stay at 1.
        ++m_nCalls;
        m_pHost->AttachObserver(m_pOther);
        // Called while the service is still inside this very Notify. A detach that waited for all
        // running calls without leaving out the caller's own would never return.
        m_pHost->DetachObserver(this);
    }
    std::atomic<int> m_nCalls{0};

private:
    DeviceFuncLogical::IAlarmHostFunction* m_pHost;
    IAlarmHostObserver* m_pOther;
};

// Counts calls; flags any call still running, or begun, after its detach has returned. Each call
// takes a little while, so that a detach that does not wait for running calls is caught.
class Watched : public IAlarmHostObserver
{
public:
    explicit Watched(int nSpin = 0) : m_nSpin(nSpin) {}
    void Notify(const Param&) override
    {
        m_nCalls.fetch_add(1, std::memory_order_relaxed);
        // The volatile counter keeps the compiler from removing the empty loop, so the call really
        // lasts a while.
        for (volatile int n = 0; n < m_nSpin; n = n + 1) {
        }
        // Tested after the loop and not before it, so a call that began before the detach but
        // outlasted it is flagged too.
        if (m_bDetached.load())
            m_bLate.store(true);
    }
    const int m_nSpin;
    // Set by the test right after DetachObserver has returned. A call that sees it as true has run
    // when it no longer may.
    std::atomic<bool> m_bDetached{false};
    std::atomic<bool> m_bLate{false};
    std::atomic<int> m_nCalls{0};
};

} // namespace

void TestSimService::detachFromInsideNotify()
{
    Simulation sim(TestScenario());
    Recorder other;
    SelfDetacher detacher(sim.AlarmHost(), &other);
    sim.AlarmHost()->AttachObserver(&detacher);
    // Inject delivers on this thread, so the whole exchange of observers has happened when it
    // returns and the second event meets the new list.
    sim.Inject(MakeEvent(2, "1052", 1, 1));
    sim.Inject(MakeEvent(2, "1052", 2, 1));
    QCOMPARE(detacher.m_nCalls.load(), 1);
    QCOMPARE(int(other.Events().size()), 1);     // attached during the first delivery, got the second
    // The detacher has gone and the second recorder has taken its place, which leaves one.
    QCOMPARE(sim.ObserverCount(), 1);
    sim.AlarmHost()->DetachObserver(&other);
    sim.AlarmHost()->DetachObserver(&other);     // a second detach does nothing
    QCOMPARE(sim.ObserverCount(), 0);
}

void TestSimService::detachedObserverNeverCalled()
{
    Simulation sim(TestScenario());
    sim.Log().SetEnabled(false);
    const int nThreads = 4;
    const int nEvents = 20000;
    std::atomic<int> nRunning{nThreads};
    std::vector<std::thread> vecThreads;
    Watched steady;     // attached throughout: sees every event once
    sim.AlarmHost()->AttachObserver(&steady);
    const Param param = MakeEvent(2, "1052$3$0$7", 17, 0);
    for (int i = 0; i < nThreads; ++i) {
        // Four threads deliver 20000 events each at the same time, while the main thread attaches
        // and detaches below. The shared event is only read.
        vecThreads.emplace_back([&] {
            for (int n = 0; n < nEvents; ++n)
                sim.Inject(param);
            --nRunning;
        });
    }
    int nRounds = 0;
    bool bLate = false;
    int nReached = 0;
    // Runs for as long as events are being delivered, and for at least 50 rounds even if the
    // threads finish early.
    while (nRunning.load() > 0 || nRounds < 50) {
        Watched watched(2000);
        sim.AlarmHost()->AttachObserver(&watched);
        // Waits for a first call so that the detach falls in the middle of live deliveries. Once
        // the threads have ended no call can come any more, hence the second condition.
        while (watched.m_nCalls.load() == 0 && nRunning.load() > 0)
            std::this_thread::yield();
        // Must not return before calls already running in this observer have ended, because the
        // object goes out of scope at the end of the round.
        sim.AlarmHost()->DetachObserver(&watched);
        watched.m_bDetached.store(true);
        // Deliveries still running must not reach it any more.
        for (int n = 0; n < 200 && nRunning.load() > 0; ++n)
            std::this_thread::yield();
        bLate = bLate || watched.m_bLate.load();
        // Counts the rounds in which the observer was really called. Without at least one, the
        // absence of late calls would prove nothing.
        nReached += watched.m_nCalls.load() > 0 ? 1 : 0;
        ++nRounds;
    }
    for (std::thread& thread : vecThreads)
        thread.join();
    sim.AlarmHost()->DetachObserver(&steady);
    QVERIFY(!bLate);
    QVERIFY(nReached > 0);
    // 4 times 20000 makes 80000. The constant coming and going of other observers may neither lose
    // an event for one that stays nor deliver it twice.
    QCOMPARE(steady.m_nCalls.load(), nThreads * nEvents);
    QCOMPARE(sim.ObserverCount(), 0);
}

void TestSimService::noDeliveryAfterDestruction()
{
    // Declared outside the block so that it outlives the simulation. It is never detached: ending
    // the service alone has to stop the calls.
    Recorder recorder;
    {
        Simulation sim(TestScenario());
        sim.AlarmHost()->AttachObserver(&recorder);
        sim.Post(MakeEvent(2, "1052", 1, 1), 0);
        QVERIFY(recorder.WaitFor(1));
        // Due a minute from now, so the destructor must drop it; waiting for it would hold up the
        // test.
        sim.Post(MakeEvent(2, "1052", 2, 1), 60000);
        sim.AlarmHost()->SetStatus("1052", 1, 1, 0, 0);
        // Raises the latency between the two commands, so one is pending with the short delay of
        // the scenario and one with a very long delay when the block ends.
        sim.SetLatency(60000);
        sim.AlarmHost()->SetStatus("1052", 1, 2, 0, 0);
    }
    const size_t nSeen = recorder.Events().size();
    // Longer than the scenario's 10 ms latency, so a delivery that had survived the simulation
    // would arrive within this pause.
    QThread::msleep(20);
    QCOMPARE(recorder.Events().size(), nSeen);
    // The first post gives one event and a complete host arm would add six: answer, host, three
    // zones and subsystem. Staying below 6 shows that pending work was dropped and not played out
    // on the way down.
    QVERIFY(nSeen < 6);
}

// The services need an application object but no windows, so this test runs without a display.
QTEST_GUILESS_MAIN(TestSimService)
#include "tst_SimService.moc"
