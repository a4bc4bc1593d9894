#pragma once
// What opening a host asks of the device services, asked alone: no page, no tiles, no paint.
// It shows how much of an opening is the services' answers and how much the page's own work.
#include <cstdint>
#include <vector>

namespace AlarmSim {
class Simulation;
}

namespace PageBench {

// The calls an opening makes, in its order: the device record; every channel of it; the
// subsystems, twice (asked, then read again for the list); each free zone's state and its
// subsystem's state. vecFree: the numbers of the zones no subsystem holds, worked out
// beforehand (that is the page's work). Wall milliseconds, -1 when the host is not there.
double AskAsOpeningDoes(AlarmSim::Simulation& sim, int64_t llHost, const std::vector<int>& vecFree);

} // namespace PageBench
