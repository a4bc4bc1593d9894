#pragma once
// Scenarios made in code, for the tests and the benchmarks: the records with the defaults a
// scenario file gives them, and the scenario put together from them.
#include <cstdint>
#include <QList>
#include <QString>
#include "Scenario.h"

namespace AlarmSim {

// A zone; without a name, "Zone N".
ZoneDef Zone(int nNumber, const QString& strName = QString(), int nState = AlarmHostUI::ZONE_NORMAL_DISARMED);
// Zones nFirst..nLast, each "Zone N", normal and disarmed.
QList<ZoneDef> Zones(int nFirst, int nLast);
SubSystemDef SubSystem(int nNumber, const QString& strName, const QList<int>& listZones = {}, bool bActivated = true,
                       int nState = AlarmHostUI::STATE_SUBSYSTEM_DISARM);
AlarmOutDef AlarmOut(int nIndex, const QString& strName, bool bOn = false);
// An alarm host named "Host ID", online and disarmed, without channels.
HostDef Host(int64_t llId, int64_t llGroup, const QString& strModel = QString());
// A device that is no alarm host (type 1: a camera).
DeviceDef Device(int64_t llId, int64_t llGroup, const QString& strName, int nType = 1);

class ScenarioBuilder
{
public:
    explicit ScenarioBuilder(const QString& strName);

    // 0 as the parent: a top-level group.
    ScenarioBuilder& Group(int64_t llId, const QString& strName, int64_t llParent = 0);
    ScenarioBuilder& Add(const HostDef& host);
    ScenarioBuilder& Add(const QList<HostDef>& listHosts);
    ScenarioBuilder& Add(const DeviceDef& device);

    const Scenario& Get() const { return m_scenario; }
    operator Scenario() const { return m_scenario; }

private:
    Scenario m_scenario;
};

} // namespace AlarmSim
