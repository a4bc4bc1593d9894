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
#include <QMenu>
#include <QObject>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include "Simulation.h"
#include "link/IAlarmHostObserver.h"
#include "link/AlarmHostCodes.h"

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
        zone.nState = z.first == 6 ? 17 : 18;
        host.listZones.append(zone);
    }
    // Zones whose states the subsystem tiles follow.
    const QList<QPair<int, int>> states = {{11, 1}, {12, 17}, {13, 0}, {14, 2}, {15, 18}};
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

inline QStringList MenuTexts(QMenu* pMenu)
{
    QStringList list;
    for (QAction* pAction : pMenu->actions())
        list.append(pAction->menu() ? pAction->menu()->title() : pAction->text());
    return list;
}

// Steps run one after another from the event loop of whatever modal menu or dialog is open;
// a step returns true once it has acted. Anything still open when time runs out is closed so
// that a failing test ends instead of hanging.
class UiScript : public QObject
{
public:
    using Step = std::function<bool()>;

    explicit UiScript(QObject* pParent = nullptr) : QObject(pParent)
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this]() { Poll(); });
    }
    UiScript& Then(Step step)
    {
        m_listSteps.append(step);
        return *this;
    }
    void Start() { m_timer.start(); }
    // Every step acted in time.
    bool Finished() const { return m_listSteps.isEmpty() && !m_bTimedOut; }

private:
    void Poll()
    {
        if (m_listSteps.isEmpty()) {
            m_timer.stop();
            return;
        }
        if (m_listSteps.front()()) {
            m_listSteps.removeFirst();
            m_nPolls = 0;
            return;
        }
        if (++m_nPolls > 400) {
            m_listSteps.clear();
            m_bTimedOut = true;
            for (int i = 0; i < 10; ++i) {
                if (QWidget* pPopup = QApplication::activePopupWidget())
                    pPopup->close();
                else if (QWidget* pModal = QApplication::activeModalWidget())
                    pModal->close();
            }
        }
    }

    QTimer m_timer;
    QList<Step> m_listSteps;
    int m_nPolls = 0;
    bool m_bTimedOut = false;
};

// Picks the entry shown with this text in the open popup menu (a submenu entry opens it).
inline UiScript::Step Pick(const QString& strText, QStringList* pSeen = nullptr)
{
    return [strText, pSeen]() {
        QMenu* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!pMenu)
            return false;
        for (QAction* pAction : pMenu->actions()) {
            const QString strShown = pAction->menu() ? pAction->menu()->title() : pAction->text();
            if (strShown != strText)
                continue;
            if (pSeen)
                *pSeen = MenuTexts(pMenu);
            pMenu->setActiveAction(pAction);
            QTest::keyClick(pMenu, Qt::Key_Return);
            return true;
        }
        return false;
    };
}

// Closes the open popup menu without choosing.
inline UiScript::Step Dismiss(QStringList* pSeen = nullptr)
{
    return [pSeen]() {
        QMenu* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!pMenu)
            return false;
        if (pSeen)
            *pSeen = MenuTexts(pMenu);
        pMenu->close();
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
