#pragma once
// Zone state events from several service threads at once, and the GUI thread's time to handle
// them.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>
#include "link/IAlarmHostObserver.h"

namespace PageBench {

using IAlarmHostObserver = DeviceFuncLogical::IAlarmHostObserver;

struct StormPlan
{
    std::vector<std::vector<IAlarmHostObserver::Param>> vecThreads;   // one list per thread
    std::map<int, int> mapLastState;                                  // zone number -> last state
    int nEvents = 0;
};

struct StormResult
{
    double dGuiCpuMs = 0;
    double dWallMs = 0;
    bool bFinished = false;
};

// nEvents zone state events for zones 1..nZones of the host, dealt to nThreads threads so that
// each zone is always reported by the same thread (its events keep their order).
StormPlan MakeStormPlan(int64_t llHost, int nZones, int nEvents, int nThreads);
// One alarm report for each of zones 1..nCodes of the host (every code a new one for the alarm
// register), then the host's cancel-alarm result, all from one thread.
StormPlan MakeAlarmPlan(int64_t llHost, int nCodes);
// Each thread passes its records to fnSend; the GUI thread runs its loop until everything
// posted before the threads ended has been handled and, when fnApplied is given, until it says
// the receiver has applied every record (a paced receiver holds the last ones back for its next
// turn, after that point). bSentFirst: the threads end before the GUI thread starts (and its
// clocks with it), so that only the handling is measured, not how the loop meets records that
// trickle in.
StormResult RunStorm(const StormPlan& plan, const std::function<void(const IAlarmHostObserver::Param&)>& fnSend,
                     bool bSentFirst = false, const std::function<bool()>& fnApplied = nullptr);
// The zone tile icon a state leaves on a free zone.
int ExpectedZoneIcon(int nState);

} // namespace PageBench
