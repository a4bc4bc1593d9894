#pragma once
// Shared pieces of the dialog suites: the suites' registry and a small scenario.
#include <QList>
#include <QObject>
#include <QString>
#include "Scenario.h"
#include "ScenarioBuilder.h"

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
    AlarmSim::HostDef host = AlarmSim::Host(1052, 1, QStringLiteral("AH-8"));
    host.strName = QStringLiteral("Hall");
    host.strFirmware = QStringLiteral("V1.2.3");
    host.strBuildTime = QStringLiteral("2021-03-04 build 7");
    for (const auto& out : listOuts)
        host.listAlarmOuts.append(AlarmSim::AlarmOut(out.first, QStringLiteral("Out %1").arg(out.first + 1), out.second));
    return AlarmSim::ScenarioBuilder(QStringLiteral("dialogs")).Group(1, QStringLiteral("Group")).Add(host);
}

} // namespace DialogsTest

// The lambda must stay without captures, or it no longer converts to the plain SuiteFactory
// pointer.
#define DIALOGS_SUITE(Class) \
    static const DialogsTest::RegisterSuite s_register##Class([]() -> QObject* { return new Class; });
