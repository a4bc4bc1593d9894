/*
 * Makes the records of a scenario in code and gathers them into one Scenario. The free functions
 * start from a record's default member values and set just the fields they are given, so a caller
 * can adjust the returned copy before adding it. The builder's methods append to the scenario's
 * lists in call order and return the builder for chaining. Nothing here checks for repeated ids or
 * for a parent or group that does not exist, so the caller answers for that.
 */
#include "ScenarioBuilder.h"

namespace AlarmSim {

ZoneDef Zone(int nNumber, const QString& strName, int nState)
{
    ZoneDef zone;
    zone.nNumber = nNumber;
    zone.strName = strName.isEmpty() ? QStringLiteral("Zone %1").arg(nNumber) : strName;
    zone.nState = nState;
    return zone;
}

QList<ZoneDef> Zones(int nFirst, int nLast)
{
    QList<ZoneDef> listZones;
    // Both ends count: 3..5 reserves 5 - 3 + 1 = 3 places. A reversed range such as 5..3 reserves
    // none and gives an empty list.
    listZones.reserve(nLast >= nFirst ? nLast - nFirst + 1 : 0);
    for (int n = nFirst; n <= nLast; ++n)
        listZones.append(Zone(n));
    return listZones;
}

SubSystemDef SubSystem(int nNumber, const QString& strName, const QList<int>& listZones, bool bActivated, int nState)
{
    SubSystemDef sub;
    sub.nNumber = nNumber;
    sub.strName = strName;
    sub.listZones = listZones;
    sub.bActivated = bActivated;
    sub.nState = nState;
    return sub;
}

AlarmOutDef AlarmOut(int nIndex, const QString& strName, bool bOn)
{
    AlarmOutDef out;
    out.nIndex = nIndex;
    out.strName = strName;
    out.bOn = bOn;
    return out;
}

HostDef Host(int64_t llId, int64_t llGroup, const QString& strModel)
{
    HostDef host;
    host.llId = llId;
    host.llGroupId = llGroup;
    host.strName = QStringLiteral("Host %1").arg(llId);
    host.strModel = strModel;
    return host;
}

DeviceDef Device(int64_t llId, int64_t llGroup, const QString& strName, int nType)
{
    DeviceDef device;
    device.llId = llId;
    device.llGroupId = llGroup;
    device.strName = strName;
    device.nType = nType;
    return device;
}

ScenarioBuilder::ScenarioBuilder(const QString& strName)
{
    m_scenario.strName = strName;
}

ScenarioBuilder& ScenarioBuilder::Group(int64_t llId, const QString& strName, int64_t llParent)
{
    GroupDef group;
    group.llId = llId;
    group.llParentId = llParent;
    group.strName = strName;
    m_scenario.listGroups.append(group);
    return *this;
}

ScenarioBuilder& ScenarioBuilder::Add(const HostDef& host)
{
    m_scenario.listHosts.append(host);
    return *this;
}

ScenarioBuilder& ScenarioBuilder::Add(const QList<HostDef>& listHosts)
{
    m_scenario.listHosts.append(listHosts);
    return *this;
}

ScenarioBuilder& ScenarioBuilder::Add(const DeviceDef& device)
{
    m_scenario.listDevices.append(device);
    return *this;
}

} // namespace AlarmSim
