/*
 * Builds hosts in memory that differ only in how their zones fall into subsystems, and wraps a
 * list of hosts into a scenario with one group. Both host makers start from the same bare host and
 * then hand out the upper half of its zone numbers.
 */
#include "PageScenario.h"
#include "ScenarioBuilder.h"

namespace PageBench {

namespace {

AlarmSim::HostDef BareHost(int64_t llId, int nZones, int nSubSystems)
{
    AlarmSim::HostDef host = AlarmSim::Host(llId, 1, QStringLiteral("PX1302"));
    host.strFirmware = QStringLiteral("V2.1.0");
    host.listZones = AlarmSim::Zones(1, nZones);
    for (int s = 1; s <= nSubSystems; ++s)
        host.listSubSystems.append(AlarmSim::SubSystem(s, QStringLiteral("Area %1").arg(s)));
    return host;
}

} // namespace

AlarmSim::HostDef SpreadHost(int64_t llId, int nZones, int nSubSystems)
{
    AlarmSim::HostDef host = BareHost(llId, nZones, nSubSystems);
    // Without subsystems every zone stays free, and the modulo below would divide by zero.
    if (nSubSystems <= 0)
        return host;
    // With 10 zones and 2 subsystems the loop runs from 6 to 10: subsystem 1 gets 6, 8 and 10,
    // subsystem 2 gets 7 and 9.
    for (int i = nZones / 2 + 1; i <= nZones; ++i)
        host.listSubSystems[(i - nZones / 2 - 1) % nSubSystems].listZones.append(i);
    return host;
}

AlarmSim::HostDef OneAreaHost(int64_t llId, int nZones, int nSubSystems)
{
    AlarmSim::HostDef host = BareHost(llId, nZones, nSubSystems);
    if (nSubSystems <= 0)
        return host;
    // The half is rounded down: of 5 zones, 1 and 2 stay free and 3 to 5 go to the first
    // subsystem.
    for (int i = nZones / 2 + 1; i <= nZones; ++i)
        host.listSubSystems[0].listZones.append(i);
    return host;
}

AlarmSim::Scenario MakeScenario(const QList<AlarmSim::HostDef>& listHosts)
{
    return AlarmSim::ScenarioBuilder(QStringLiteral("bench")).Group(1, QStringLiteral("Site")).Add(listHosts);
}

} // namespace PageBench
