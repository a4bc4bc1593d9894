#pragma once
#include <map>
#include <memory>
// Fixtures for the tile suites: a small host on the simulated services, and a script that
// works the modal menus and dialogs the tiles open.
#include <functional>
#include <mutex>
#include <vector>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QObject>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include "Simulation.h"
#include "UiScript.h"
#include "link/IAlarmHostObserver.h"
#include "link/AlarmHostCodes.h"
#include "dialogs/RenameSubsystemDlg.h"

namespace TilesTest {

const int64_t kHost = 1052;

inline std::string Zone(int nZone)
{
    return std::to_string(kHost) + "$3$0$" + std::to_string(nZone);
}

// Host 1052: zones 1..6 and 11..15 with chosen states; subsystem 1 "Hall" (armed, zones 1, 2),
// 2 "R&D" (disarmed, zone 3), 3 "<img src=/etc/hostname>" (not activated, no zones).
inline AlarmSim::Scenario HostScenario()
{
    AlarmSim::Scenario scenario;
    scenario.strName = "tiles";
    AlarmSim::GroupDef group;
    group.llId = 1;
    group.strName = "Site";
    scenario.listGroups.append(group);

    AlarmSim::HostDef host;
    host.llId = kHost;
    host.llGroupId = 1;
    host.strName = "Host";
    const QList<QPair<int, QString>> zones = {
        {1, "Door"}, {2, "Window"}, {3, "Lab"}, {4, "Hall way"}, {5, "<b>Hall</b>"}, {6, "Yard"}};
    for (const auto& z : zones) {
        AlarmSim::ZoneDef zone;
        zone.nNumber = z.first;
        zone.strName = z.second;
        zone.nState = z.first == 6 ? AlarmHostUI::ZONE_NORMAL_ARMED : AlarmHostUI::ZONE_NORMAL_DISARMED;
        host.listZones.append(zone);
    }
    // Zones whose states the subsystem tiles follow.
    const QList<QPair<int, int>> states = {{11, AlarmHostUI::STATE_ARM}, {12, AlarmHostUI::ZONE_NORMAL_ARMED}, {13, 0},
                                           {14, AlarmHostUI::STATE_DISARM}, {15, AlarmHostUI::ZONE_NORMAL_DISARMED}};
    for (const auto& s : states) {
        AlarmSim::ZoneDef zone;
        zone.nNumber = s.first;
        zone.strName = QString("Z%1").arg(s.first);
        zone.nState = s.second;
        host.listZones.append(zone);
    }
    AlarmSim::SubSystemDef hall;
    hall.nNumber = 1;
    hall.strName = "Hall";
    hall.listZones = {1, 2};
    hall.nState = int(AlarmHostUI::STATE_SUBSYSTEM_ARM);
    AlarmSim::SubSystemDef lab;
    lab.nNumber = 2;
    lab.strName = "R&D";
    lab.listZones = {3};
    lab.nState = int(AlarmHostUI::STATE_SUBSYSTEM_DISARM);
    AlarmSim::SubSystemDef attic;
    attic.nNumber = 3;
    attic.strName = "<img src=/etc/hostname>";
    attic.bActivated = false;
    host.listSubSystems = {hall, lab, attic};
    scenario.listHosts.append(host);
    return scenario;
}

// Collects the events the service delivers, on whatever thread.
// The simulated services of the host above, for a test class to derive from.
struct SimHostFixture
{
    std::unique_ptr<AlarmSim::Simulation> m_pSim;
    DeviceFuncLogical::IDeviceFunctionManager* Service() { return m_pSim->DeviceFunction(); }
    AlarmSim::CallLog& Log() { return m_pSim->Log(); }
    std::map<int, DeviceFuncLogical::SubSystemInfo> HostSubSystems()
    {
        std::map<int, DeviceFuncLogical::SubSystemInfo> map;
        m_pSim->AlarmHost()->GetSubSystems(std::to_string(kHost), map);
        return map;
    }
};

class EventCatcher : public DeviceFuncLogical::IAlarmHostObserver
{
public:
    void Notify(const Param& param) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_vecEvents.push_back(param);
    }
    std::vector<Param> Events() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_vecEvents;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Param> m_vecEvents;
};

using TestUi::Dismiss;
using TestUi::MenuTexts;
using TestUi::Pick;
using TestUi::UiScript;

// Types the name into the open rename dialog and saves it; pShownOld, when given, gets the name
// it offered.
inline UiScript::Step TypeNewName(const QString& strName, QString* pShownOld = nullptr)
{
    return [strName, pShownOld]() {
        auto* pDlg = qobject_cast<AlarmHostUI::RenameSubsystemDlg*>(QApplication::activeModalWidget());
        if (!pDlg)
            return false;
        QLineEdit* pEdit = pDlg->findChild<QLineEdit*>("edtName");
        if (!pEdit)
            return false;
        if (pShownOld)
            *pShownOld = pEdit->placeholderText();
        pEdit->setText(strName);
        pDlg->GetButton(LmGUI::LmDialog::Ok)->click();
        return true;
    };
}

inline void RightClick(QWidget* pWidget)
{
    QTest::mouseClick(pWidget, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
}

inline void LeftClick(QWidget* pWidget)
{
    QTest::mouseClick(pWidget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
}

} // namespace TilesTest
