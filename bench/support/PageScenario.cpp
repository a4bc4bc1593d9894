#include "PageScenario.h"

namespace PageBench {

namespace {

AlarmSim::HostDef BareHost(int64_t llId, int nZones, int nSubSystems)
{
    AlarmSim::HostDef host;
    host.llId = llId;
    host.llGroupId = 1;
    host.strName = QStringLiteral("Host %1").arg(llId);
    host.strModel = QStringLiteral("PX1302");
    host.strFirmware = QStringLiteral("V2.1.0");
    for (int i = 1; i <= nZones; ++i) {
        AlarmSim::ZoneDef zone;
        zone.nNumber = i;
        zone.strName = QStringLiteral("Zone %1").arg(i);
        zone.nState = 18;
        host.listZones.append(zone);
    }
    for (int s = 1; s <= nSubSystems; ++s) {
        AlarmSim::SubSystemDef sub;
        sub.nNumber = s;
        sub.strName = QStringLiteral("Area %1").arg(s);
        sub.nState = 0x080;
        host.listSubSystems.append(sub);
    }
    return host;
}

} // namespace

AlarmSim::HostDef SpreadHost(int64_t llId, int nZones, int nSubSystems)
{
    AlarmSim::HostDef host = BareHost(llId, nZones, nSubSystems);
    if (nSubSystems <= 0)
        return host;
    for (int i = nZones / 2 + 1; i <= nZones; ++i)
        host.listSubSystems[(i - nZones / 2 - 1) % nSubSystems].listZones.append(i);
    return host;
}

AlarmSim::HostDef OneAreaHost(int64_t llId, int nZones, int nSubSystems)
{
    AlarmSim::HostDef host = BareHost(llId, nZones, nSubSystems);
    if (nSubSystems <= 0)
        return host;
    for (int i = nZones / 2 + 1; i <= nZones; ++i)
        host.listSubSystems[0].listZones.append(i);
    return host;
}

AlarmSim::Scenario MakeScenario(const QList<AlarmSim::HostDef>& listHosts)
{
    AlarmSim::Scenario scenario;
    scenario.strName = QStringLiteral("bench");
    AlarmSim::GroupDef group;
    group.llId = 1;
    group.strName = QStringLiteral("Site");
    scenario.listGroups.append(group);
    scenario.listHosts = listHosts;
    return scenario;
}

} // namespace PageBench
