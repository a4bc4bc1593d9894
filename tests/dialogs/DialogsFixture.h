/*
 * Lets dialog suites enlist themselves before main() starts and gives them a ready-made host to
 * work on. DIALOGS_SUITE defines a static RegisterSuite whose constructor appends a factory to the
 * list behind Suites(); main() later walks that list and builds a suite from each entry.
 */
#pragma once
// Shared pieces of the dialog suites: the suites' registry and a small scenario.
#include <QList>
#include <QObject>
#include <QString>
#include "Scenario.h"

namespace DialogsTest {

using SuiteFactory = QObject* (*)();
QList<SuiteFactory>& Suites();

struct RegisterSuite
{
    explicit RegisterSuite(SuiteFactory f) { Suites().append(f); }
};

// Host 1052, online, with the outputs given as (index, on) pairs.
inline AlarmSim::Scenario HostScenario(const QList<QPair<int, bool>>& listOuts = {})
{
    AlarmSim::Scenario scenario;
    scenario.strName = QStringLiteral("dialogs");
    AlarmSim::GroupDef group;
    group.llId = 1;
    group.strName = QStringLiteral("Group");
    scenario.listGroups.append(group);
    AlarmSim::HostDef host;
    host.llId = 1052;
    host.llGroupId = 1;
    host.strName = QStringLiteral("Hall");
    host.strModel = QStringLiteral("AH-8");
    host.strFirmware = QStringLiteral("V1.2.3");
    host.strBuildTime = QStringLiteral("2021-03-04 build 7");
    for (const auto& out : listOuts) {
        AlarmSim::AlarmOutDef def;
        def.nIndex = out.first;
        // Indexes count from 0 and names from 1, so index 5 is called "Out 6".
        def.strName = QStringLiteral("Out %1").arg(out.first + 1);
        def.bOn = out.second;
        host.listAlarmOuts.append(def);
    }
    scenario.listHosts.append(host);
    return scenario;
}

} // namespace DialogsTest

// The lambda must stay without captures, or it no longer converts to the plain SuiteFactory
// pointer.
#define DIALOGS_SUITE(Class) \
    static const DialogsTest::RegisterSuite s_register##Class([]() -> QObject* { return new Class; });
