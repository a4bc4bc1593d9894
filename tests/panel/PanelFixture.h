/*
 * Sets up the alarm host panel on a simulation built from a scenario, and gives tests short ways
 * to drive it and look into it. A Fixture creates the simulation first, then the panel, and hands
 * the simulation's services to the panel unless told not to. Tests open hosts and subsystems
 * through the panel's own tree-click handler, then find tiles by zone code or subsystem number and
 * read the call log or the notices. The notices live in a process-wide singleton, so the fixture
 * clears them at both ends. Teardown runs the other way round: the panel leaves the service and is
 * deleted before the simulation goes.
 */
#pragma once
// The panel on the simulated services, with a small registry, and a script that works the modal
// menus and dialogs the panel opens.
#include <functional>
#include <memory>
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QStandardItem>
#include <QLayout>
#include <QTest>
#include <QTimer>
#include "KelvoComponent/GroupTreeCtrl.h"
#include "LmGUI/LmMessageNotify.h"
#include "LmGUI/LmSingleton.h"
#include "SimEvent.h"
#include "ScenarioBuilder.h"
#include "Simulation.h"
#include "UiScript.h"
#include "alarms/CAlarmEventTackle.h"
#include "link/AlarmHostCodes.h"
#include "link/IAlarmHostObserver.h"
#include "link/ResourceCode.h"
#include "panel/AlarmHostDfcAreaWidget.h"
#include "tiles/DfcAreaListWidget.h"
#include "tiles/DfcAreaWidget.h"
#include "tiles/SubSystemList.h"
#include "tiles/SubSystemWidget.h"
#include "tiles/SystemAreaListWidget.h"
#include "tiles/SystemAreaWidget.h"
#include "tree/AlarmHostTreeModel.h"
#include "tree/CAlarmHostTreeManage.h"

namespace PanelTest {

using AlarmHostUI::AlarmHostDfcAreaWidget;
using Param = DeviceFuncLogical::IAlarmHostObserver::Param;

// Registry: group 1 "Site" holds 101, 102, 12 and the camera 201; group 2 "Far" holds 103..106.
const int64_t kHost = 101;         // PX1101; zones 1..6; subsystems 1 Hall {1,2}, 2 Store {3,2}, 3 Attic {} inactive
const int64_t kHostForce = 102;    // PX1302; zones 1..2; subsystem 1 Yard {1}
const int64_t kHostNoZones = 103;  // no zones, no subsystems
const int64_t kHostFull = 104;     // zones 1..2, both in subsystem 1
const int64_t kHostOffline = 105;  // offline
const int64_t kHostLate = 106;     // its subsystem data comes late
const int64_t kHostTwelve = 12;    // one alarm output
const int64_t kCamera = 201;

using AlarmSim::Host;
using AlarmSim::SubSystem;
using AlarmSim::Zone;

// Builds a fresh scenario on each call, so a test may alter its copy before giving it to Fixture.
// The ids, zone lists and memberships are fixed data that tests rely on; a change here can move
// expectations elsewhere.
inline AlarmSim::Scenario PanelScenario()
{
    AlarmSim::HostDef host = Host(kHost, 1, "PX1101");
    host.strName = "Main";
    host.listZones = {Zone(1, "Door"), Zone(2, "Window"), Zone(3, "Lab"), Zone(4, "Yard"), Zone(5, "Gate"),
                      Zone(6, "Shed")};
    // Zone 2 is in both Hall and Store, while 4, 5 and 6 are in none, which gives tests a shared
    // zone and free zones on one host.
    host.listSubSystems = {SubSystem(1, "Hall", {1, 2}), SubSystem(2, "Store", {3, 2}),
                           SubSystem(3, "Attic", {}, false, 0)};
    const AlarmSim::AlarmOutDef out = AlarmSim::AlarmOut(0, "Siren");
    host.listAlarmOuts = {out};

    AlarmSim::HostDef force = Host(kHostForce, 1, "PX1302");
    force.listZones = {Zone(1, "Front"), Zone(2, "Back")};
    force.listSubSystems = {SubSystem(1, "Yard", {1})};

    AlarmSim::HostDef noZones = Host(kHostNoZones, 2, "PX1404");
    AlarmSim::HostDef full = Host(kHostFull, 2, "PX1505");
    full.listZones = {Zone(1, "A"), Zone(2, "B")};
    full.listSubSystems = {SubSystem(1, "All", {1, 2})};
    AlarmSim::HostDef offline = Host(kHostOffline, 2, "PX1101");
    offline.bOnline = false;
    offline.listZones = {Zone(1, "Off")};
    AlarmSim::HostDef late = Host(kHostLate, 2, "PX1101");
    late.listZones = {Zone(1, "L1"), Zone(2, "L2")};
    late.listSubSystems = {SubSystem(1, "Late", {1})};
    // The type is in lower case, while host 102 has the same one in capitals, so a case-sensitive
    // comparison would tell the two apart.
    AlarmSim::HostDef twelve = Host(kHostTwelve, 1, "px1302");
    twelve.listZones = {Zone(1, "T1")};
    twelve.listAlarmOuts = {out};

    return AlarmSim::ScenarioBuilder("panel")
        .Group(1, "Site")
        .Group(2, "Far")
        .Add({host, force, noZones, full, offline, late, twelve})
        .Add(AlarmSim::Device(kCamera, 1, "Camera"));
}

inline std::string Code(int64_t llHost, int nZone)
{
    return AlarmHostUI::ResourceCode::ZoneCode(llHost, nZone);
}

inline std::string Text(int64_t llHost)
{
    return AlarmHostUI::ResourceCode::HostText(llHost);
}

using AlarmSim::MakeEvent;

// The arguments of each call of that operation, in order, from the services' call log.
inline QList<QStringList> Calls(AlarmSim::Simulation& sim, const QString& strOp)
{
    // Stays empty when the operation was never called, so a test can check for no call by the
    // list's size.
    QList<QStringList> list;
    for (const auto& call : sim.Log().Calls(strOp))
        list.append(call.listArgs);
    return list;
}

// Holds what has gathered in the singleton since it was last cleared, which Fixture does when it
// is made and when it is destroyed.
inline QStringList Notifications()
{
    return LmSingleton<LmGUI::LmMessageNotify>::Instance()->Texts();
}

inline bool SameImage(const QPixmap& a, const QPixmap& b)
{
    // A null first pixmap is never the same, even as another null one, so two missing pictures
    // cannot pass as a match. Both sides are brought to one format, so that only the pixels
    // decide.
    return !a.isNull() && a.toImage().convertToFormat(QImage::Format_ARGB32)
                              == b.toImage().convertToFormat(QImage::Format_ARGB32);
}

using TestUi::CloseModal;
using TestUi::MenuTexts;
using TestUi::Pick;
using TestUi::UiScript;

// The panel on the simulated services, shown, initialised.
struct Fixture
{
    // With bInit false the panel is shown but has no services, which leaves the time of Init to
    // the test.
    explicit Fixture(const AlarmSim::Scenario& scenario = PanelScenario(), bool bInit = true)
        : sim(new AlarmSim::Simulation(scenario))
    {
        // The singleton outlives each fixture, so messages of an earlier test are dropped before
        // the panel can add its own.
        LmSingleton<LmGUI::LmMessageNotify>::Instance()->Clear();
        panel = new AlarmHostDfcAreaWidget;
        // Commands go out unasked here; the confirmation has tests of its own.
        panel->SetConfirmSiteCommands(false);
        panel->resize(1076, 1200);
        panel->show();
        if (bInit)
            panel->Init(sim->DeviceManager(), sim->Rimo()->GetAuxiliaryManager(), sim->DeviceFunction());
    }
    ~Fixture()
    {
        // As the page widget does: leave the service before the panel's destruction begins.
        if (panel)
            panel->DetachService();
        // A test may have deleted the panel itself; the QPointer is then null and this delete does
        // nothing.
        delete panel.data();
        // Only after the panel is gone, since Init gave it pointers into the simulation.
        sim.reset();
        LmSingleton<LmGUI::LmMessageNotify>::Instance()->Clear();
    }

    template <class T>
    T* Get(const char* pName) const
    {
        // Matches both type and object name among all descendants, and gives null when either
        // differs, so callers that dereference the result need the widget to exist.
        return panel->findChild<T*>(QString::fromLatin1(pName));
    }
    AlarmHostUI::DfcAreaListWidget* ZoneList() const { return Get<AlarmHostUI::DfcAreaListWidget>("WgtDfcArea"); }
    AlarmHostUI::SubSystemList* SubSystems() const { return Get<AlarmHostUI::SubSystemList>("WgtSystemList"); }
    AlarmHostUI::SystemAreaListWidget* Area() const { return Get<AlarmHostUI::SystemAreaListWidget>("WgtSystemArea"); }
    QAbstractButton* Button(const char* pName) const { return Get<QAbstractButton>(pName); }

    QStandardItemModel* TreeModel() const { return panel->TreeManage()->GetModel(); }
    QStandardItem* HostItem(int64_t llHost) const
    {
        return panel->TreeManage()->GetModel()->GetItem(KelvoModel::GroupTreeModel::NODE_DEVICE, llHost);
    }
    QModelIndex HostIndex(int64_t llHost) const
    {
        QStandardItem* pItem = HostItem(llHost);
        // A host missing from the tree gives an invalid index instead of a crash.
        return pItem ? pItem->index() : QModelIndex();
    }
    QModelIndex SubSystemIndex(int64_t llHost, int nSubSystem) const
    {
        QStandardItem* pHost = HostItem(llHost);
        for (int i = 0; pHost && i < pHost->rowCount(); ++i) {
            QStandardItem* pChild = pHost->child(i);
            // The validity check matters for number 0: an invalid variant turns into 0, so a child
            // without a number would otherwise match.
            if (pChild->data(AlarmHostUI::ROLE_SUBSYSTEM_NUMBER).isValid() && pChild->data(AlarmHostUI::ROLE_SUBSYSTEM_NUMBER).toInt() == nSubSystem)
                return pChild->index();
        }
        return QModelIndex();
    }
    int SubSystemNodeCount(int64_t llHost) const
    {
        QStandardItem* pHost = HostItem(llHost);
        int nCount = 0;
        // Counts only children that carry a subsystem number; a missing host counts as 0, like a
        // host without such nodes.
        for (int i = 0; pHost && i < pHost->rowCount(); ++i)
            nCount += pHost->child(i)->data(AlarmHostUI::ROLE_SUBSYSTEM_NUMBER).isValid() ? 1 : 0;
        return nCount;
    }

    // Calls the click handler directly, with no mouse event or scrolling. An unknown host is
    // passed on as an invalid index.
    void Open(int64_t llHost) { panel->OnTreeClicked(HostIndex(llHost), 1); }
    void OpenSubSystem(int64_t llHost, int nSubSystem) { panel->OnTreeClicked(SubSystemIndex(llHost, nSubSystem), 1); }

    AlarmHostUI::DfcAreaWidget* ZoneTile(const std::string& strCode) const
    {
        // The list's tiles bound to zones; spare ones kept for later rows do not count.
        for (AlarmHostUI::DfcAreaWidget* pTile : ZoneList()->Tiles()) {
            if (pTile->GetCode() == strCode)
                return pTile;
        }
        return nullptr;
    }
    AlarmHostUI::DfcAreaWidget* AreaTile(const std::string& strCode) const
    {
        // Searches area by area and stops at the first match. A zone of two subsystems, such as
        // zone 2 of host 101, can have a tile in more than one area, and only the first is
        // returned.
        for (const AlarmHostUI::SystemAreaWidget* pArea : Area()->Areas()) {
            for (AlarmHostUI::DfcAreaWidget* pTile : pArea->ZoneTiles()) {
                if (pTile->GetCode() == strCode)
                    return pTile;
            }
        }
        return nullptr;
    }
    AlarmHostUI::SubSystemWidget* SubSystemTile(int nSubSystem) const
    {
        for (AlarmHostUI::SubSystemWidget* pTile : SubSystems()->Tiles()) {
            if (pTile->GetSubSystemId() == nSubSystem)
                return pTile;
        }
        return nullptr;
    }
    QStringList FreeZoneCodes() const
    {
        QStringList list;
        for (const AlarmHostUI::ZoneInfo& zone : panel->FreeZones())
            list.append(QString::fromStdString(Code(zone.nDeviceId, zone.nZoneNo)));
        return list;
    }
    QStringList ZoneTileCodes() const
    {
        // Keeps the order of the tiles and any repeated code, so a comparison with an expected
        // list also checks sorting and duplicates.
        QStringList list;
        for (AlarmHostUI::DfcAreaWidget* pTile : ZoneList()->Tiles())
            list.append(QString::fromStdString(pTile->GetCode()));
        return list;
    }

    // The fixture owns the simulation through this pointer, while the QPointer below owns nothing,
    // which is why the destructor deletes the panel by hand.
    std::unique_ptr<AlarmSim::Simulation> sim;
    QPointer<AlarmHostDfcAreaWidget> panel;
};

} // namespace PanelTest
