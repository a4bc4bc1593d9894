#pragma once
// Scenarios the benchmark makes in memory.
#include <cstdint>
#include "Scenario.h"

namespace PageBench {

// A host of nZones zones: the first half free, the rest dealt over nSubSystems subsystems in turn.
AlarmSim::HostDef SpreadHost(int64_t llId, int nZones, int nSubSystems);
// A host of nZones zones: the first half free, the rest all in subsystem 1; subsystems 2..n empty.
AlarmSim::HostDef OneAreaHost(int64_t llId, int nZones, int nSubSystems);
// One group holding the hosts.
AlarmSim::Scenario MakeScenario(const QList<AlarmSim::HostDef>& listHosts);

} // namespace PageBench
