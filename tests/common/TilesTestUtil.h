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
#include "ScenarioBuilder.h"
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
    using namespace AlarmHostUI;
    AlarmSim::HostDef host = AlarmSim::Host(kHost, 1);
    host.strName = "Host";
    host.listZones = {AlarmSim::Zone(1, "Door"), AlarmSim::Zone(2, "Window"), AlarmSim::Zone(3, "Lab"),
                      AlarmSim::Zone(4, "Hall way"), AlarmSim::Zone(5, "<b>Hall</b>"),
                      AlarmSim::Zone(6, "Yard", ZONE_NORMAL_ARMED),
                      // Zones whose states the subsystem tiles follow.
                      AlarmSim::Zone(11, "Z11", STATE_ARM), AlarmSim::Zone(12, "Z12", ZONE_NORMAL_ARMED),
                      AlarmSim::Zone(13, "Z13", 0), AlarmSim::Zone(14, "Z14", STATE_DISARM),
                      AlarmSim::Zone(15, "Z15", ZONE_NORMAL_DISARMED)};
    host.listSubSystems = {AlarmSim::SubSystem(1, "Hall", {1, 2}, true, STATE_SUBSYSTEM_ARM),
                           AlarmSim::SubSystem(2, "R&D", {3}),
                           AlarmSim::SubSystem(3, "<img src=/etc/hostname>", {}, false)};
    return AlarmSim::ScenarioBuilder("tiles").Group(1, "Site").Add(host);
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
