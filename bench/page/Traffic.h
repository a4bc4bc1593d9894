#pragma once
// Steady device traffic at a fixed rate, with probe changes on tiles that are on screen, and the
// time from each probe's injection to the paint that shows it.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>
#include "link/IAlarmHostObserver.h"

namespace PageBench {

struct TrafficPlan
{
    int64_t llHost = 0;
    int nZones = 0;            // background events go to zones 1..nZones, probe zones excepted
    int nRate = 0;             // events per second
    int nMs = 0;               // length of the run
    int nProbes = 0;           // spread evenly over the run
    std::vector<int> vecProbeZones;
};

struct TrafficResult
{
    int nProbes = 0;
    int nPainted = 0;
    double dP99Ms = -1;
    double dMaxMs = -1;
    long long llSent = 0;
};

// What the probes were and when they were seen; the paint hooks call Painted on the GUI thread.
class ProbeBoard
{
public:
    explicit ProbeBoard(const TrafficPlan& plan);
    // A paint of the zone's tile showing this icon slot.
    void Painted(int nZone, int nIcon);

    struct Probe
    {
        int nZone = 0;
        int nState = 0;
        int nIcon = 0;
        std::atomic<long long> llInjectedNs{0};
        std::atomic<long long> llPaintedNs{0};
    };
    std::vector<std::unique_ptr<Probe>> vecProbes;
    std::unordered_map<int, std::unique_ptr<std::atomic<int>>> mapCurrent;   // zone -> probe index
};

// Sends the traffic from one thread through fnSend while the GUI thread runs its loop, then
// lets the loop run on for a moment so that the last probes can be painted.
TrafficResult RunTraffic(const TrafficPlan& plan, ProbeBoard& board,
                         const std::function<void(const DeviceFuncLogical::IAlarmHostObserver::Param&)>& fnSend);

} // namespace PageBench
