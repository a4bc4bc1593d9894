// The panel on the simulated services with several hosts, driven by a random mix of device
// events, registry changes, late and stray answers, tree clicks, ticks and commands, and menus
// (a tile's, "Select all", the rename dialog) left open while any of these rebuilds the view
// under them. After every step these invariants hold:
//  - every tile on show belongs to the current host, and every write a command makes names that
//    host and exactly the zones or subsystems ticked on the view on show;
//  - every write a menu or its dialog makes names what the menu was opened for, or nothing is
//    written; no write lists a zone twice;
//  - a zone the device reports in alarm (and has not reported restored since) never shows
//    otherwise on any tile.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <vector>
#include <string>
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardItem>
#include <QTimer>
#include "FuzzInput.h"
#include "KelvoComponent/GroupTreeCtrl.h"
#include "KelvoModel/GroupTreeModel.h"
#include "LmGUI/LmMessageNotify.h"
#include "LmGUI/LmSingleton.h"
#include "LmGUI/LmWaitDialog.h"
#include "ScenarioBuilder.h"
#include "Simulation.h"
#include "alarms/CAlarmEventTackle.h"
#include "dialogs/RenameSubsystemDlg.h"
#include "link/AlarmHostCodes.h"
#include "link/ResourceCode.h"
#include "panel/AlarmHostDfcAreaWidget.h"
#include "icons/AlarmHostIconManager.h"
#include "tiles/DfcAreaListWidget.h"
#include "tiles/DfcAreaWidget.h"
#include "tiles/SubSystemList.h"
#include "tiles/SubSystemWidget.h"
#include "tiles/SystemAreaListWidget.h"
#include "tiles/SystemAreaWidget.h"
#include "tree/AlarmHostTreeModel.h"
#include "tree/CAlarmHostTreeManage.h"

using AlarmHostUI::AlarmHostDfcAreaWidget;
using AlarmHostUI::DfcAreaWidget;
using AlarmHostUI::SubSystemWidget;
using Param = DeviceFuncLogical::IAlarmHostObserver::Param;

namespace {

// A and B share subsystem numbers and names; L is late; W's id cut to 32 bits is N's.
const int64_t s_hosts[] = {301, 302, 303, 101, 4294967397LL};
// Must equal the number of entries in s_hosts, since MakeScenario loops up to it and the steps
// pick a host with a byte modulo this value.
const int s_nHosts = 5;

// The hosts differ on purpose. The first three get subsystems and the last two get none. Zone 4 is
// in no subsystem's list, and subsystem 3 lists zone 9, a number the steps do not report on.
AlarmSim::Scenario MakeScenario()
{
    using AlarmSim::SubSystem;
    AlarmSim::ScenarioBuilder builder("fuzz");
    builder.Group(1, "Site");
    for (int i = 0; i < s_nHosts; ++i) {
        AlarmSim::HostDef host = AlarmSim::Host(s_hosts[i], 1, "PX1302");
        host.strName = QString("Host %1").arg(i);
        host.listZones = AlarmSim::Zones(1, 4);
        if (i < 3)
            host.listSubSystems = {SubSystem(1, "Ground", {1, 2}), SubSystem(2, i == 1 ? "Upper" : "Ground", {3}),
                                   SubSystem(3, "Ghost", {9})};
        builder.Add(host);
    }
    return builder;
}

// The steps index these tables with literal moduli, 12 here and 4, 6 and 9 for the next three, so
// adding an entry means changing the modulus at each use. Of the states, 9 and 10 are the positive
// ones with bit 0x008 set, which Observe takes as an alarm.
const int s_states[] = {-1, 0, 1, 2, 5, 6, 9, 10, 17, 18, 33, 34};
const int s_results[] = {-2, -1, 0, 1};
const uint32_t s_kinds[] = {0, 4, 5, 6, 7, 8};
// Operation 6 is the one that Observe treats as cancelling alarms when its result is not negative.
const int s_ops[] = {1, 2, 3, 6, 7, 8, 9, 10, 11};

std::string HostOf(const std::string& strCode)
{
    // Without a '$' find returns npos and substr keeps the whole string, so a plain host code maps
    // to itself and can be compared with the host part of a zone code.
    return strCode.substr(0, strCode.find('$'));
}

// Sees every report the device sends, in the order the service delivers them.
class Recorder : public DeviceFuncLogical::IAlarmHostObserver
{
public:
    void Notify(const Param& param) override
    {
        // The lock lets a report arrive on a service thread while the test thread is in Take.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_vecSeen.push_back(param);
    }
    std::vector<Param> Take()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<Param> vec;
        // Swapping hands over the whole batch at once and leaves the member empty, so each report
        // reaches the oracle a single time, in arrival order.
        vec.swap(m_vecSeen);
        return vec;
    }

private:
    std::mutex m_mutex;
    std::vector<Param> m_vecSeen;
};

// One simulated service, one panel and the oracle's own record of the alarms, built anew for each
// input. Step changes something, Settle lets both sides finish and feeds the recorded reports to
// Observe, and then the checks compare the tiles with that record. A check made before Settle
// could compare a panel and an oracle that have seen different reports.
struct Harness
{
    AlarmSim::Simulation sim;
    Recorder recorder;
    AlarmHostDfcAreaWidget* pPanel;
    // Codes the device reported in alarm and has not reported restored since.
    std::set<std::string> setAlarm;
    // Hosts already deleted through the registry. It keeps a host from being deleted twice and
    // excuses SubSystemCommand from looking up subsystems of a host that is gone.
    std::set<int64_t> setDeleted;

    Harness() : sim(MakeScenario()), pPanel(new AlarmHostDfcAreaWidget)
    {
        sim.SetLatency(0);
        sim.SetSubSystemsLate(303, 30);
        // Attached before Init, so reports sent while the panel starts up reach the oracle as
        // well.
        sim.AlarmHost()->AttachObserver(&recorder);
        pPanel->SetConfirmSiteCommands(false);
        pPanel->resize(1076, 900);
        pPanel->show();
        pPanel->Init(sim.DeviceManager(), sim.Rimo()->GetAuxiliaryManager(), sim.DeviceFunction());
    }
    ~Harness()
    {
        // Members are destroyed in reverse order, the recorder before sim, so the recorder has to
        // be detached here while both still exist. The panel likewise lets go of the service
        // before it is deleted.
        sim.AlarmHost()->DetachObserver(&recorder);
        pPanel->DetachService();
        delete pPanel;
        // These instances are shared by the whole process, so state left in them by one input
        // would carry over into the next and a failure might not replay from its bytes alone.
        CAlarmEventTackle::ReleaseInstance();
        LmSingleton<LmGUI::LmMessageNotify>::Instance()->Clear();
    }

    template <class T>
    T* Get(const char* pName) const
    {
        // findChild gives null unless both the object name and the type match. Most callers
        // dereference the result directly, so renaming one of these widgets in the panel means
        // changing the name here too.
        return pPanel->findChild<T*>(QString::fromLatin1(pName));
    }
    // isVisibleTo asks whether the area would be visible if the panel were, so the answer does not
    // depend on the panel's own visibility.
    bool AreaOnShow() const { return Get<QWidget>("WgtSystemArea")->isVisibleTo(pPanel); }
    QList<DfcAreaWidget*> ZoneTilesOnShow() const
    {
        // The zones appear either in the flat list or inside the subsystem areas. Commands and
        // ticks go by the view on show, so the tiles of the other one are left out.
        if (!AreaOnShow())
            return Get<AlarmHostUI::DfcAreaListWidget>("WgtDfcArea")->Tiles();
        QList<DfcAreaWidget*> list;
        for (AlarmHostUI::SystemAreaWidget* pArea : Get<AlarmHostUI::SystemAreaListWidget>("WgtSystemArea")->Areas())
            list += pArea->ZoneTiles();
        return list;
    }
    // Includes the tiles of the view that is not on show, because the alarm rule covers every tile
    // and a stale one would appear as soon as the view switched.
    QList<DfcAreaWidget*> AllZoneTiles() const
    {
        QList<DfcAreaWidget*> list = Get<AlarmHostUI::DfcAreaListWidget>("WgtDfcArea")->Tiles();
        for (AlarmHostUI::SystemAreaWidget* pArea : Get<AlarmHostUI::SystemAreaListWidget>("WgtSystemArea")->Areas())
            list += pArea->ZoneTiles();
        return list;
    }
    const QList<SubSystemWidget*>& SubSystemTiles() const
    {
        return Get<AlarmHostUI::SubSystemList>("WgtSystemList")->Tiles();
    }
    QStandardItem* HostItem(int64_t llHost) const
    {
        // Callers test the result for null, as a deleted host may have left the tree.
        return pPanel->TreeManage()->GetModel()->GetItem(KelvoModel::GroupTreeModel::NODE_DEVICE, llHost);
    }

    // Nothing left queued on either side, and the oracle has read every report.
    void Settle()
    {
        // Two rounds, because events handled in the first may send new requests whose answers
        // arrive in the second.
        for (int i = 0; i < 2; ++i) {
            sim.WaitForIdle(2000);
            QCoreApplication::processEvents();
        }
        // Read after the panel has handled its events, so that on return setAlarm matches the
        // reports the panel was given.
        for (const Param& p : recorder.Take())
            Observe(p);
    }

    // What the device reports, as the oracle reads it.
    void Observe(const Param& p)
    {
        // Status reports with nArg2 equal to 1 are passed over; Step sends such reports with a
        // host code instead of a zone code.
        if (p.nKind == DeviceFuncLogical::EVT_CHANGE_STATUS && p.nArg2 != 1) {
            // The test for a positive value comes first because -1 has all its bits set and would
            // pass the mask. So 9 and 10 record an alarm, 2 and -1 end it, and values such as 0, 5
            // or 17 leave the record as it was.
            if (p.nArg1 > 0 && (p.nArg1 & 0x008))
                setAlarm.insert(p.strCode);
            else if (p.nArg1 == 2 || p.nArg1 == -1)
                setAlarm.erase(p.strCode);
        } else if (p.nKind == DeviceFuncLogical::EVT_SET_HOST_STATUS && p.nArg1 >= 0 && p.nArg2 == 6) {
            // A successful cancel has a scope in nArg3: 2 means the code is a single zone, 1 means
            // it is a host and the alarms of all its zones end. A negative result was filtered out
            // above, so a failed cancel leaves the alarms standing.
            if (p.nArg3 == 2) {
                setAlarm.erase(p.strCode);
            } else if (p.nArg3 == 1) {
                // The loop header has no increment because erase already returns the next
                // iterator; advancing an erased one would be undefined.
                for (auto it = setAlarm.begin(); it != setAlarm.end();)
                    it = HostOf(*it) == HostOf(p.strCode) ? setAlarm.erase(it) : std::next(it);
            }
        }
    }

    // Settled first, so that the panel and the oracle see the reports in the same order.
    void Inject(const Param& p)
    {
        // The settling before separates this report from earlier traffic, and the one after makes
        // sure that it has been handled when the caller goes on to its checks.
        Settle();
        sim.Inject(p);
        Settle();
    }

    void CheckViewBelongsToCurrentHost()
    {
        const std::string strHost = AlarmHostUI::ResourceCode::HostText(pPanel->CurrentHostId());
        // Tiles without a zone are passed over, as they have no host to compare.
        for (DfcAreaWidget* pTile : ZoneTilesOnShow()) {
            FUZZ_CHECK(!pTile->HasZone() || HostOf(pTile->GetCode()) == strHost,
                       "zone tile %s shown under host %s\n", pTile->GetCode().c_str(), strHost.c_str());
        }
        // The subsystem list is hidden while the areas are on show, so its tiles are compared just
        // when it can be seen.
        if (!AreaOnShow()) {
            for (SubSystemWidget* pTile : SubSystemTiles())
                FUZZ_CHECK(pTile->GetHostText() == strHost, "subsystem tile of %s shown under host %s\n",
                           pTile->GetHostText().c_str(), strHost.c_str());
        }
    }

    void CheckAlarmsShown()
    {
        // The check runs one way: a zone recorded in alarm must show the alarm icon, but an alarm
        // icon on a zone that is not recorded is not reported here.
        for (DfcAreaWidget* pTile : AllZoneTiles()) {
            if (!pTile->HasZone() || !setAlarm.count(pTile->GetCode()))
                continue;
            FUZZ_CHECK(pTile->ShownIcon() == AlarmHostUI::ICON_ZONE_ALARM, "zone %s in alarm shows icon %d\n",
                       pTile->GetCode().c_str(), pTile->ShownIcon());
        }
    }

    void ZoneCommand(int nId)
    {
        if (!pPanel->isEnabled())
            return;
        // The ticks are read before the click, since the command may untick or rebuild the tiles.
        // Being a set, it counts a zone once even if two ticked tiles carry the same code.
        std::set<std::string> setTicked;
        for (DfcAreaWidget* pTile : ZoneTilesOnShow()) {
            if (pTile->IsChecked())
                setTicked.insert(pTile->GetCode());
        }
        // The id comes from fuzz input and button() returns null for an id the group does not
        // have, so that case ends the step quietly.
        QAbstractButton* pButton = Get<QButtonGroup>("buttonGroupDefence")->button(nId);
        if (!pButton || !pButton->isEnabled() || setTicked.empty())
            return;   // nothing ticked would open the modal "Prompt" box
        const std::string strHost = AlarmHostUI::ResourceCode::HostText(pPanel->CurrentHostId());
        // Cleared right before the click so that the calls read afterwards come from this command.
        sim.Log().Clear();
        pButton->click();
        const auto calls = sim.Log().Calls("SetStatus");
        // Outside BTN_ISOLATE the number of writes must equal the number of ticked zones, so a
        // zone left out is caught as well as an extra one. For BTN_ISOLATE the count is left open,
        // but each write still goes through the checks below.
        FUZZ_CHECK(nId == AlarmHostUI::BTN_ISOLATE || calls.size() == int(setTicked.size()), "%d SetStatus for %d ticked zones\n",
                   int(calls.size()), int(setTicked.size()));
        for (const auto& call : calls) {
            const std::string strCode = call.listArgs.value(0).toStdString();
            FUZZ_CHECK(setTicked.count(strCode) == 1, "SetStatus for %s, not ticked on the view on show\n",
                       strCode.c_str());
            FUZZ_CHECK(HostOf(strCode) == strHost, "SetStatus for %s while host %s is shown\n", strCode.c_str(),
                       strHost.c_str());
            // Refuses a code that is empty or starts with "-1$", which is a zone code whose host
            // part is -1. A code without that text gives npos, which also differs from 0.
            FUZZ_CHECK(!strCode.empty() && strCode.find("-1$") != 0, "SetStatus without a zone: %s\n",
                       strCode.c_str());
        }
    }

    void SubSystemCommand(int nId)
    {
        if (AreaOnShow())
            return;   // the subsystem buttons are hidden with the list
        // Tiles hidden by the subsystem filter are counted too if they are ticked.
        std::set<int> setTicked;
        for (SubSystemWidget* pTile : SubSystemTiles()) {
            if (pTile->IsChecked())
                setTicked.insert(pTile->GetSubSystemId());
        }
        QAbstractButton* pButton = Get<QButtonGroup>("buttonGroupSystem")->button(nId);
        if (!pButton || !pButton->isEnabled() || setTicked.empty())
            return;
        const int64_t llHost = pPanel->CurrentHostId();
        const std::string strHost = AlarmHostUI::ResourceCode::HostText(llHost);
        sim.Log().Clear();
        pButton->click();
        // Each write is checked against the ticks, but their number is not, so a click that writes
        // nothing passes.
        for (const auto& call : sim.Log().Calls("SubSystemOp")) {
            FUZZ_CHECK(call.listArgs.value(0).toStdString() == strHost, "SubSystemOp for %s while %s is shown\n",
                       qPrintable(call.listArgs.value(0)), strHost.c_str());
            const int nSub = call.listArgs.value(1).toInt();
            FUZZ_CHECK(setTicked.count(nSub) == 1, "SubSystemOp for subsystem %d, not ticked\n", nSub);
            // A deleted host is excused, because the simulation can no longer be expected to hold
            // its subsystems.
            FUZZ_CHECK(setDeleted.count(llHost) || sim.SubSystem(llHost, nSub).nNumber == nSub,
                       "SubSystemOp for subsystem %d that host %s does not have\n", nSub, strHost.c_str());
        }
    }

    // What a rebuild under an open menu can be: device events and answers, another console's
    // changes on the device, tree clicks, the subsystem filter, a device gone.
    void Disturb(FuzzInput& in)
    {
        // An odd byte aims at the host on show, where a rebuild touches the open menu. An even
        // byte takes a further byte and picks one of the five hosts.
        const int64_t llHost = in.Byte() % 2 ? pPanel->CurrentHostId() : s_hosts[in.Byte() % s_nHosts];
        const std::string strHost = AlarmHostUI::ResourceCode::HostText(llHost);
        const int nSub = 1 + in.Byte() % 3;
        switch (in.Byte() % 7) {
        case 0:
            Inject(Param{DeviceFuncLogical::EVT_CHANGE_STATUS,
                         AlarmHostUI::ResourceCode::ZoneCode(llHost, 1 + in.Byte() % 5), s_states[in.Byte() % 12], 0,
                         0, false});
            break;
        case 1: {
            // Another console moves zones: the device's own record changes and it says so.
            std::vector<std::string> vecZones;
            // One byte decides for each zone, so the list can be empty and can also name zones
            // that belong to another subsystem.
            for (int nZone = 1; nZone <= 4; ++nZone) {
                if (in.Byte() & 1)
                    vecZones.push_back(AlarmHostUI::ResourceCode::ZoneCode(llHost, nZone));
            }
            sim.AlarmHost()->SetSubSystemInfo(strHost, nSub, &vecZones);
            Settle();
            break;
        }
        case 2:
            Inject(Param{DeviceFuncLogical::EVT_UPDATE_SUBSYSTEM, strHost, s_results[in.Byte() % 4], nSub, 0, false});
            break;
        case 3: {
            QStandardItem* pItem = HostItem(llHost);
            // A row past the last child falls back to the host itself: with three children, rows 3
            // and 4 click the host.
            const int nRow = in.Byte() % 5;
            if (pItem)
                pPanel->OnTreeClicked(nRow < pItem->rowCount() ? pItem->child(nRow)->index() : pItem->index(), 1);
            Settle();
            break;
        }
        case 4:
            Get<QComboBox>("cmbSystem")->setCurrentIndex(in.Byte() % 3);
            Settle();
            break;
        case 5:
            sim.AlarmHost()->RenameSubSystem(strHost, nSub, in.Byte() % 2 ? "Ground" : "Other");
            Settle();
            break;
        case 6:
            // Deletion is kept rare, one byte value in four, and happens once per host, so that
            // long inputs still have hosts to work on.
            if (in.Byte() % 4 == 0 && !setDeleted.count(llHost)) {
                setDeleted.insert(llHost);
                sim.DeleteDevice(llHost);
                Settle();
            }
            break;
        }
    }

    static void Key(QWidget* pWidget, int nKey)
    {
        // sendEvent delivers the key before it returns, so whatever the key triggers directly runs
        // inside this call.
        QKeyEvent press(QEvent::KeyPress, nKey, Qt::NoModifier);
        QApplication::sendEvent(pWidget, &press);
    }

    // Picks an entry of the open menu (a submenu's entry through its submenu); the subsystem
    // number a move entry stands for goes to pMoveTo.
    static void PickEntry(FuzzInput& in, int* pMoveTo)
    {
        // The active popup can be missing or something other than a menu, such as a combo box
        // list; the cast gives null for both.
        QMenu* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!pMenu || pMenu->actions().isEmpty())
            return;
        QAction* pAction = pMenu->actions().at(in.Byte() % pMenu->actions().size());
        // About one pick in eight dismisses the menu instead, which must write nothing.
        if (in.Byte() % 8 == 0) {
            pMenu->close();
            return;
        }
        pMenu->setActiveAction(pAction);
        if (QMenu* pSub = pAction->menu()) {
            // The Right key opens the submenu as a user would. If it does not become the active
            // popup, for instance because the entry is disabled, the menu is closed and nothing is
            // picked.
            Key(pMenu, Qt::Key_Right);
            if (pSub->actions().isEmpty() || QApplication::activePopupWidget() != pSub) {
                pMenu->close();
                return;
            }
            // Its number is stored before Return is sent, because the menu and its actions may be
            // gone once the entry has been triggered.
            QAction* pEntry = pSub->actions().at(in.Byte() % pSub->actions().size());
            *pMoveTo = pEntry->data().toInt();
            pSub->setActiveAction(pEntry);
            Key(pSub, Qt::Key_Return);
            return;
        }
        Key(pMenu, Qt::Key_Return);
    }

    // A menu opened on a tile or a list, the view disturbed while it is open (and while the
    // rename dialog is), then an entry picked: what is written goes to what the menu was opened
    // for, or nothing is.
    void MenuStep(FuzzInput& in)
    {
        const int nKind = in.Byte() % 4;   // zone tile, subsystem tile, "Select all", rename
        QWidget* pClicked = nullptr;
        // The target is copied into plain values before the menu opens. The disturbances may
        // delete the clicked tile, so it must not be asked again afterwards.
        std::string strHost;
        std::string strZone;
        int nList = -1;   // the area's subsystem, -1 for the free zones
        int nSubSystem = 0;
        if (nKind == 0) {
            const QList<DfcAreaWidget*> tiles = ZoneTilesOnShow();
            if (tiles.isEmpty())
                return;
            DfcAreaWidget* pTile = tiles.at(in.Byte() % tiles.size());
            if (!pTile->HasZone())
                return;
            pClicked = pTile;
            strZone = pTile->GetCode();
            strHost = HostOf(strZone);
            if (AreaOnShow()) {
                const auto& areas = Get<AlarmHostUI::SystemAreaListWidget>("WgtSystemArea")->Areas();
                if (areas.isEmpty() || !areas.front()->SubSystemTile())
                    return;
                nList = areas.front()->SubSystemTile()->GetSubSystemId();
            }
        } else if (nKind == 2) {
            // The casts give both branches the common type QWidget*. findChild returns null when
            // there is no area yet, which the test below catches.
            pClicked = AreaOnShow() ? static_cast<QWidget*>(Get<QWidget>("WgtSystemArea")->findChild<AlarmHostUI::SystemAreaWidget*>())
                                    : static_cast<QWidget*>(Get<AlarmHostUI::DfcAreaListWidget>("WgtDfcArea"));
        } else {
            if (AreaOnShow())
                return;
            QList<SubSystemWidget*> tiles;
            // Tiles hidden by the filter are left out, since an operator could not right-click
            // them.
            for (SubSystemWidget* pTile : SubSystemTiles()) {
                if (!pTile->isHidden())
                    tiles.append(pTile);
            }
            if (tiles.isEmpty())
                return;
            SubSystemWidget* pTile = tiles.at(in.Byte() % tiles.size());
            pClicked = pTile;
            strHost = pTile->GetHostText();
            nSubSystem = pTile->GetSubSystemId();
        }
        if (!pClicked || !pClicked->isEnabled())
            return;

        // Driven from the menu's (and the dialog's) own event loop, as an operator would: wait
        // for it, disturb the view, then pick. Whatever is still open after that is closed.
        int nMoveTo = -1;
        const int nDisturbances = in.Byte() % 4;
        int nStage = 0;   // 0 waiting for the menu, 1 for the rename dialog, 2 done
        int nPolls = 0;
        QTimer timer;
        timer.setInterval(1);
        // The lambda holds references to locals of this method and to the input, so the timer must
        // be stopped before they go out of scope.
        QObject::connect(&timer, &QTimer::timeout, [&]() {
            // This limit keeps a step from hanging. If the picked entry does nothing, the menu
            // stays open, the stage is already 2, and the 201st tick closes it; later ticks close
            // whatever else is still open.
            if (++nPolls > 200) {
                nStage = 2;
                if (QWidget* pPopup = QApplication::activePopupWidget())
                    pPopup->close();
                else if (QWidget* pModal = QApplication::activeModalWidget())
                    pModal->close();
                return;
            }
            if (nStage == 0) {
                if (!qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                    return;
                for (int i = 0; i < nDisturbances; ++i)
                    Disturb(in);
                // The disturbances may log writes of their own, so the log is emptied to leave
                // just what the picked entry writes.
                sim.Log().Clear();
                // Looked up again, because a disturbance may have closed or deleted the menu that
                // was found before. In that case nothing is picked and nothing may be written.
                QMenu* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                nStage = 2;
                if (!pMenu)
                    return;
                if (nKind == 3) {
                    for (QAction* pAction : pMenu->actions()) {
                        if (pAction->text() == QLatin1String("Rename"))
                            pMenu->setActiveAction(pAction);
                    }
                    // The stage changes before the key is sent, so that the next tick already
                    // looks for the dialog however it comes up. Resetting the count gives the
                    // dialog its own 200 ticks.
                    nStage = 1;
                    nPolls = 0;
                    Key(pMenu, Qt::Key_Return);
                    return;
                }
                PickEntry(in, &nMoveTo);
            } else if (nStage == 1) {
                if (!qobject_cast<AlarmHostUI::RenameSubsystemDlg*>(QApplication::activeModalWidget()))
                    return;
                nStage = 2;
                // The view is disturbed again while the dialog is open, after which the log is
                // emptied and the dialog looked up anew for the same reasons as with the menu.
                Disturb(in);
                sim.Log().Clear();
                auto* pDlg = qobject_cast<AlarmHostUI::RenameSubsystemDlg*>(QApplication::activeModalWidget());
                if (!pDlg)
                    return;
                if (QLineEdit* pEdit = pDlg->findChild<QLineEdit*>("edtName"))
                    pEdit->setText("Renamed");
                pDlg->GetButton(LmGUI::LmDialog::Ok)->click();
            }
        });
        timer.start();
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), Qt::RightButton, Qt::RightButton,
                            Qt::NoModifier);
        // The menu's own event loop runs inside this call, so the timer does its work here and the
        // writes are in the log when it returns.
        QApplication::sendEvent(pClicked, &release);
        timer.stop();
        // Closing one window may uncover another, so this repeats, with a limit in case one
        // refuses to close.
        for (int i = 0; i < 10; ++i) {
            if (QWidget* pPopup = QApplication::activePopupWidget())
                pPopup->close();
            else if (QWidget* pModal = QApplication::activeModalWidget())
                pModal->close();
        }

        const char* const pWrites[] = {"SetStatus", "SubSystemOp", "RenameSubSystem", "SetSubSystemInfo",
                                       "EnableSubSystem"};
        // Goes through each kind of write, not just those expected of the menu, so that a write of
        // the wrong kind fails too.
        for (const char* pWrite : pWrites) {
            for (const auto& call : sim.Log().Calls(pWrite)) {
                const QStringList& args = call.listArgs;
                const std::string strArg0 = args.value(0).toStdString();
                FUZZ_CHECK(nKind != 2, "\"Select all\" wrote %s\n", pWrite);
                if (nKind == 0 && QLatin1String(pWrite) == QLatin1String("SetStatus")) {
                    FUZZ_CHECK(strArg0 == strZone, "zone menu of %s: SetStatus for %s\n", strZone.c_str(),
                               strArg0.c_str());
                } else if (nKind == 0 && QLatin1String(pWrite) == QLatin1String("SetSubSystemInfo")) {
                    const int nWritten = args.value(1).toInt();
                    // From an area the write must name that area's subsystem; from the free zones,
                    // the one picked in the submenu. With nList 2 it must be 2, and with nList -1
                    // and an entry that stands for 3 it must be 3.
                    FUZZ_CHECK(strArg0 == strHost && nWritten == (nList >= 0 ? nList : nMoveTo),
                               "zone menu of %s in list %d: write to %s subsystem %d\n", strZone.c_str(), nList,
                               strArg0.c_str(), nWritten);
                    QStringList listZones = args.value(2).split(',', Qt::SkipEmptyParts);
                    // removeDuplicates returns how many entries it removed, so "a,b,a" gives 1 and
                    // fails. An empty list has nothing to remove and passes.
                    FUZZ_CHECK(listZones.removeDuplicates() == 0, "a write lists a zone twice: %s\n",
                               qPrintable(args.value(2)));
                } else if (nKind == 1 || nKind == 3) {
                    FUZZ_CHECK(QLatin1String(pWrite) == QLatin1String("SubSystemOp")
                                   || QLatin1String(pWrite) == QLatin1String("RenameSubSystem"),
                               "subsystem menu wrote %s\n", pWrite);
                    FUZZ_CHECK(strArg0 == strHost && args.value(1).toInt() == nSubSystem,
                               "menu of %s subsystem %d: %s for %s subsystem %d\n", strHost.c_str(), nSubSystem,
                               pWrite, strArg0.c_str(), args.value(1).toInt());
                } else {
                    // Reached by a zone menu that made some other write, since "Select all" has
                    // already failed above.
                    FUZZ_CHECK(false, "zone menu wrote %s\n", pWrite);
                }
            }
        }
        sim.Log().Clear();
    }

    // Three bytes choose the host, zone and action, and each action takes further bytes as it
    // needs them. Changing how many bytes a case reads changes what stored inputs do from that
    // point on.
    void Step(FuzzInput& in)
    {
        const int64_t llHost = s_hosts[in.Byte() % s_nHosts];
        const std::string strHost = AlarmHostUI::ResourceCode::HostText(llHost);
        const int nZone = 1 + in.Byte() % 5;
        const uint8_t nStep = in.Byte();
        // The values 240 to 255 open a menu. The 240 below them divide evenly by 15, so each case
        // of the switch gets 16 values.
        if (nStep >= 240) {
            MenuStep(in);
            Settle();
            CheckViewBelongsToCurrentHost();
            CheckAlarmsShown();
            return;
        }
        switch (nStep % 15) {
        case 0:
        case 1: {
            QStandardItem* pItem = HostItem(llHost);
            if (pItem)
                pPanel->OnTreeClicked(pItem->index(), 1);
            break;
        }
        case 2: {
            QStandardItem* pItem = HostItem(llHost);
            const int nRow = in.Byte() % 4;
            if (pItem && nRow < pItem->rowCount())
                pPanel->OnTreeClicked(pItem->child(nRow)->index(), 1);
            break;
        }
        case 3:
            Inject(Param{DeviceFuncLogical::EVT_CHANGE_STATUS, AlarmHostUI::ResourceCode::ZoneCode(llHost, nZone),
                         s_states[in.Byte() % 12], 0, 0, false});
            break;
        case 4:
            // nArg2 is 1 here, so Observe leaves its record alone and the recorded alarms must
            // still show afterwards.
            Inject(Param{DeviceFuncLogical::EVT_CHANGE_STATUS, strHost, in.Byte() % 3, 1, 0, false});
            break;
        case 5:
            Inject(Param{DeviceFuncLogical::EVT_CHANGE_SYSTEM_STATUS, strHost, s_states[in.Byte() % 12],
                         1 + in.Byte() % 3, 0, (in.Byte() & 1) != 0});
            break;
        case 6: {
            // Results and subsystem answers, solicited or not; deletions go through the registry.
            const uint32_t nKind = s_kinds[in.Byte() % 6];
            const bool bZone = (in.Byte() & 1) != 0;
            // Values in a braced list are evaluated from left to right, so the bytes are taken in
            // the order written.
            Param p{nKind, bZone ? AlarmHostUI::ResourceCode::ZoneCode(llHost, nZone) : strHost,
                    s_results[in.Byte() % 4], 1 + in.Byte() % 3, 1 + in.Byte() % 3, (in.Byte() & 1) != 0};
            // For this kind nArg2 is the operation and nArg3 the scope, which has to agree with
            // the code: 2 with a zone, 1 with a host. Observe relies on that when the operation is
            // 6.
            if (nKind == DeviceFuncLogical::EVT_SET_HOST_STATUS) {
                p.nArg2 = s_ops[in.Byte() % 9];
                p.nArg3 = bZone ? 2 : 1;
            }
            Inject(p);
            break;
        }
        case 14: {
            // Cancel-alarm answers, for a host or one zone, successful or not.
            const bool bZone = (in.Byte() & 1) != 0;
            Inject(Param{DeviceFuncLogical::EVT_SET_HOST_STATUS,
                         bZone ? AlarmHostUI::ResourceCode::ZoneCode(llHost, nZone) : strHost,
                         s_results[in.Byte() % 4], 6, bZone ? 2 : 1, false});
            break;
        }
        case 7:
            Inject(Param{DeviceFuncLogical::EVT_TIME_OUT, strHost, 0, 0, 0, false});
            break;
        case 8:
            if (in.Byte() % 4 == 0 && !setDeleted.count(llHost)) {
                setDeleted.insert(llHost);
                sim.DeleteDevice(llHost);
                Settle();
            }
            break;
        case 9:
        case 10: {
            const QList<DfcAreaWidget*> tiles = ZoneTilesOnShow();
            if (!tiles.isEmpty())
                tiles.at(in.Byte() % tiles.size())->SetChecked((in.Byte() & 1) != 0);
            break;
        }
        case 11: {
            const QList<SubSystemWidget*>& tiles = SubSystemTiles();
            if (!tiles.isEmpty() && !AreaOnShow())
                tiles.at(in.Byte() % tiles.size())->SetChecked((in.Byte() & 1) != 0);
            break;
        }
        case 12:
            // Ids run from 0 to 6; one without a button is ignored by ZoneCommand.
            ZoneCommand(in.Byte() % 7);
            Settle();
            break;
        case 13:
            SubSystemCommand((in.Byte() & 1) ? 7 : 9);
            Settle();
            break;
        }
        // Ticks and tree clicks have not been settled in their cases, so this makes the state
        // final before it is checked.
        Settle();
        CheckViewBelongsToCurrentHost();
        CheckAlarmsShown();
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Has to be set before QApplication is constructed, which is when Qt chooses its platform
    // plugin. With offscreen the widgets need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Created once and not deleted, since widgets need an application object for every input that
    // follows. It keeps a reference to argc, which therefore has to stay valid too.
    static QApplication* s_pApp = new QApplication(*argc, *argv);
    (void)s_pApp;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    FuzzInput in(pData, nSize);
    // A new harness for each input, so that the result depends on its bytes and not on the inputs
    // run before it.
    Harness harness;
    // The cap of 64 steps bounds the time one input can take, and bytes left over are ignored.
    // Emptiness is tested between steps; a step that runs out of bytes midway goes on with zeros.
    for (int nSteps = 0; nSteps < 64 && !in.Empty(); ++nSteps)
        harness.Step(in);
    return 0;
}
