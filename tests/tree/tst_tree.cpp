/*
 * Exercises the alarm host device tree against a simulated registry and device layer, with nothing
 * mocked at widget level. Scenario helpers describe a small site. A fixture starts the simulation,
 * builds the tree manager on a panel and connects a tree control. The tests then drive the manager
 * directly: they open hosts with subsystem records, push host states or call the timer's tick by
 * hand, and read the result back from item icons, texts and row visibility. Icons are compared by
 * picture, so the icon table has to be loaded before the tests that read them.
 */
#include <functional>
#include <QtTest>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItem>
#include <QTimer>
#include <memory>
#include "KelvoComponent/GroupTreeCtrl.h"
#include "ScenarioBuilder.h"
#include "Simulation.h"
#include "link/ResourceCode.h"
#include "icons/AlarmHostIconManager.h"
#include "tiles/TileLook.h"
#include "tree/AlarmHostTreeModel.h"
#include "tree/CAlarmHostTreeManage.h"
#include "link/AlarmHostCodes.h"

using namespace AlarmHostUI;
using DeviceFuncLogical::SubSystemInfo;
using KelvoModel::GroupTreeModel;
// Keyed by subsystem number, so iteration runs in ascending order; addSubSystemNodes relies on
// that when it expects number 0 in the first row.
typedef std::map<int, SubSystemInfo> SubSystemMap;

namespace {

const int64_t kHostA = 101;     // online, two subsystems
const int64_t kHostB = 102;     // online, never opened
const int64_t kHostC = 103;     // online, one subsystem
const int64_t kHostOff = 104;   // offline
// The one device that is not an alarm host. It shows that host icons stay off other devices, and
// being added last it is also the device whose removal leaves the ids before it unchanged.
const int64_t kCamera = 201;

// Each host gets zones 1 to 4 and one alarm output, which makes the five channels that later tests
// count on. Changing either list breaks the expected values 5, 1 and 4 * 5 + 1.
AlarmSim::HostDef MakeHost(int64_t llId, bool bOnline, int nState, int nSubSystems)
{
    AlarmSim::HostDef host = AlarmSim::Host(llId, 1, QStringLiteral("PX1101"));
    host.bOnline = bOnline;
    host.nState = nState;
    host.listZones = AlarmSim::Zones(1, 4);
    host.listAlarmOuts.append(AlarmSim::AlarmOut(0, QStringLiteral("Out 1")));
    // The thresholds are cumulative: 2 yields Hall and Store, 1 yields Hall alone. Hall is
    // activated and armed. Store is not activated, so it is expected to show the inactive icon
    // whatever its state.
    if (nSubSystems >= 1)
        host.listSubSystems.append(AlarmSim::SubSystem(1, QStringLiteral("Hall"), {1, 2}, true, AlarmHostUI::STATE_SUBSYSTEM_ARM));
    if (nSubSystems >= 2)
        host.listSubSystems.append(AlarmSim::SubSystem(2, QStringLiteral("Store"), {3}, false));
    return host;
}

// Only host A's state can be varied; the other hosts stay at 2. The order of the Add calls
// matters: refreshSubSystemNodes needs the unopened host B ahead of C, and
// channelIdsHandedAgainOnlyWhenTheyChange needs the camera at the end.
AlarmSim::Scenario MakeScenario(int nStateOfA = 2)
{
    AlarmSim::DeviceDef camera = AlarmSim::Device(kCamera, 1, QStringLiteral("Camera"));
    camera.listVideo.append({1, QStringLiteral("Video 1")});
    return AlarmSim::ScenarioBuilder(QStringLiteral("tree"))
        .Group(1, QStringLiteral("Site"))
        .Add(MakeHost(kHostA, true, nStateOfA, 2))
        .Add(MakeHost(kHostB, true, 2, 1))
        .Add(MakeHost(kHostC, true, 2, 1))
        .Add(MakeHost(kHostOff, false, 2, 1))
        .Add(camera);
}

// The table slot whose picture the item shows, or -1. Slots 7 and 8 share a picture; 7 is named.
int IconOf(const QStandardItem* pItem)
{
    const QIcon icon = pItem->icon();
    if (icon.isNull())
        return -1;
    // Searches upward and returns the first match, so of two slots with the same picture the lower
    // one is reported. A part-armed subsystem therefore reads back as ICON_TREE_SUBSYSTEM_BYPASS,
    // which is why the expectations below name that constant.
    for (int nIcon = ICON_HOST_ONLINE; nIcon <= ICON_TREE_NODE_INACTIVE; ++nIcon) {
        const QPixmap pixmap = AlarmHostIconManager::GetPixmap(nIcon);
        // The icon is rendered at the table picture's own size before comparing, because images of
        // different sizes are never equal.
        if (icon.pixmap(pixmap.size()).toImage() == pixmap.toImage())
            return nIcon;
    }
    return -1;
}

// The simulated registry, counting the channel look-ups the tree makes.
class CountingRegistry : public KelvoLogic::IDeviceManager
{
public:
    // The wrapped manager is borrowed, not owned, so it has to outlive this object. Calls are
    // passed straight through except GetDeviceIds and GetChannelIds, which can alter their answer
    // after the inner manager has filled it.
    explicit CountingRegistry(KelvoLogic::IDeviceManager* pInner) : m_pInner(pInner) {}
    int SetAlarmOutState(int64_t llId, int nIndex, bool bOpen) override { return m_pInner->SetAlarmOutState(llId, nIndex, bOpen); }
    int GetDeviceInfo(int64_t llId, KelvoLogic::DeviceInfo& info) override { return m_pInner->GetDeviceInfo(llId, info); }
    KelvoLogic::IDevice* GetDevice(int64_t llId) override { return m_pInner->GetDevice(llId); }
    int GetDeviceType(int64_t llId) override { return m_pInner->GetDeviceType(llId); }
    bool IsOnline(int64_t llId) override { return m_pInner->IsOnline(llId); }
    int GetDeviceIds(std::vector<int64_t>& vecIds) override
    {
        const int nResult = m_pInner->GetDeviceIds(vecIds);
        // Swapping one phantom id for another changes the content of the device list but not its
        // length, so a comparison by size alone would miss it.
        if (llPhantom != 0)
            vecIds.push_back(llPhantom);
        return nResult;
    }
    int GetChannelIds(int64_t llId, std::vector<int64_t>& vecIds) override
    {
        // Counted before the forwarding, so look-ups for devices without channels count too. Code
        // that asks the simulation's manager directly bypasses this counter.
        ++nChannelLookUps;
        const int nResult = m_pInner->GetChannelIds(llId, vecIds);
        // The edit touches only the copy handed to the caller. The simulation keeps the real ids,
        // so a test can compare what the manager was told with what the tree holds.
        if (llId == llEdited && fnEdit)
            fnEdit(vecIds);
        return nResult;
    }
    int GetChannelInfo(int64_t llKey, KelvoLogic::ChannelInfo& info) override { return m_pInner->GetChannelInfo(llKey, info); }
    int SetAlarmOutInfo(int64_t llId, KelvoLogic::AlarmOutInfo* pInfo) override { return m_pInner->SetAlarmOutInfo(llId, pInfo); }
    int GetAlarmOutInfo(int64_t llId, KelvoLogic::AlarmOutInfo* pInfo) override { return m_pInner->GetAlarmOutInfo(llId, pInfo); }
    int GetGroupIds(std::vector<int64_t>& vecIds) override { return m_pInner->GetGroupIds(vecIds); }
    int GetGroupInfo(int64_t llId, KelvoLogic::GroupInfo& info) override { return m_pInner->GetGroupInfo(llId, info); }

    int nChannelLookUps = 0;
    // A device without channels at the end of the registry's list, when not 0.
    int64_t llPhantom = 0;
    // Changes the ids the registry gives for one device.
    int64_t llEdited = 0;
    // Runs on the already filled list of the device named by llEdited; left empty, it is skipped
    // even when the id matches.
    std::function<void(std::vector<int64_t>&)> fnEdit;

private:
    KelvoLogic::IDeviceManager* m_pInner;
};

// One simulation with a manager and a control wired to it. The members are public so that a test
// can delete or replace parts. No tick has been forced when the constructor returns, so tests call
// OnRefreshTimeout themselves rather than wait for the timer.
struct Fixture
{
    explicit Fixture(const AlarmSim::Scenario& scenario = MakeScenario())
        : sim(scenario)
    {
        pPanel.reset(new QWidget);
        pTreeCtrl.reset(new KelvoComponent::GroupTreeCtrl);
        pManage = new CAlarmHostTreeManage(pPanel.get(), nullptr, sim.DeviceManager(), sim.DeviceFunction());
        pManage->SetTreeCtrl(pTreeCtrl.get());
    }
    // The manager goes first because it is a child of the panel: deleting the panel before it
    // would destroy it, and the delete here would then hit freed memory. The simulation, being a
    // member, is destroyed after this body, so the registry the manager points to is still there.
    // A test that deletes the manager itself must set pManage to null.
    ~Fixture()
    {
        delete pManage;
        pTreeCtrl.reset();
        pPanel.reset();
    }

    GroupTreeModel* Model() const { return pManage->GetModel(); }
    QStandardItem* Host(int64_t llId) const { return Model()->GetItem(GroupTreeModel::NODE_DEVICE, llId); }
    // Reads the device's current records, which need not match what the tree shows. Tests alter
    // the returned copy to tell the text or state of a node apart from that of the device.
    SubSystemMap SubSystems(int64_t llId)
    {
        SubSystemMap map;
        sim.AlarmHost()->GetSubSystems(ResourceCode::HostText(llId), map);
        return map;
    }
    void Open(int64_t llId, const SubSystemMap& map) { pManage->AddSubSystemNodes(&map, &llId); }
    void Open(int64_t llId) { Open(llId, SubSystems(llId)); }
    // The subsystem nodes under a host: the children that carry a subsystem number.
    QList<QStandardItem*> SubSystemNodes(int64_t llId) const
    {
        QList<QStandardItem*> list;
        QStandardItem* pHost = Host(llId);
        // The null check on the host makes an unknown id give an empty list instead of a crash.
        // The list follows row order, so for host A index 0 is Hall (number 1) and index 1 is
        // Store (number 2).
        for (int nRow = 0; pHost && nRow < pHost->rowCount(); ++nRow)
            if (pHost->child(nRow)->data(AlarmHostUI::ROLE_SUBSYSTEM_NUMBER).isValid())
                list.append(pHost->child(nRow));
        return list;
    }

    AlarmSim::Simulation sim;
    std::unique_ptr<QWidget> pPanel;
    std::unique_ptr<KelvoComponent::GroupTreeCtrl> pTreeCtrl;
    CAlarmHostTreeManage* pManage = nullptr;
};

} // namespace

// Slots that need a tree build their own simulation, so they can run singly or in any order; what
// they share is the icon table loaded in initTestCase. A slot ending in _data supplies rows, and
// Qt Test runs the slot of the same name once for each row.
class TestTree : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        AlarmHostIconManager::LoadIcons();
        // The checks tell icons apart by their pictures.
        for (int i = ICON_HOST_ONLINE; i <= ICON_TREE_NODE_INACTIVE; ++i) {
            QVERIFY2(!AlarmHostIconManager::GetPixmap(i).isNull(), qPrintable(AlarmHostIconManager::IconPath(i)));
            // Compares each pair once, with j below i. The single pair allowed to be equal is part
            // armed against bypass; any other shared picture would make IconOf return the lower
            // slot and let a wrong icon pass.
            for (int j = ICON_HOST_ONLINE; j < i; ++j)
                if (!(i == ICON_TREE_SUBSYSTEM_PART_ARMED && j == ICON_TREE_SUBSYSTEM_BYPASS))
                    QVERIFY(AlarmHostIconManager::GetPixmap(i).toImage() != AlarmHostIconManager::GetPixmap(j).toImage());
        }
    }

    void constructionAndModel()
    {
        Fixture f;
        QCOMPARE(f.pTreeCtrl->GetModel(), static_cast<GroupTreeModel*>(f.pManage->GetModel()));
        QVERIFY(f.Host(kHostA));
        QCOMPARE(f.Host(kHostA)->data(GroupTreeModel::ROLE_ID).toLongLong(), qlonglong(kHostA));
        QCOMPARE(f.Host(kHostA)->data(GroupTreeModel::ROLE_NODE_KIND).toInt(), 2);

        // The search is limited to direct children, so a timer deeper in the panel's widgets would
        // not disturb the count of one.
        const QList<QTimer*> listTimers = f.pPanel->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(listTimers.size(), 1);
        QPointer<QTimer> pTimer = listTimers.first();
        QVERIFY(pTimer->isActive());
        QVERIFY(!pTimer->isSingleShot());
        QCOMPARE(pTimer->interval(), 1000);

        // The manager takes its model and its timer along.
        QPointer<AlarmHostTreeModel> pModel = f.pManage->GetModel();
        delete f.pManage;
        // Cleared so that the fixture's destructor deletes a null pointer, which does nothing,
        // instead of deleting the manager twice.
        f.pManage = nullptr;
        QVERIFY(pModel.isNull());
        QVERIFY(pTimer.isNull());
        QVERIFY(!f.pTreeCtrl->GetModel());
    }

    void panelDestroyedFirst()
    {
        // The panel owns both the manager and its timer; destroying it must not touch freed memory.
        AlarmSim::Simulation sim(MakeScenario());
        auto* pPanel = new QWidget;
        // QPointer turns null when its object is destroyed, so the check after deleting the panel
        // shows that the manager went with its parent.
        QPointer<CAlarmHostTreeManage> pManage =
            new CAlarmHostTreeManage(pPanel, nullptr, sim.DeviceManager(), sim.DeviceFunction());
        delete pPanel;
        QVERIFY(pManage.isNull());

        // The panel deletes its tree control before the manager.
        pPanel = new QWidget;
        auto* pTreeCtrl = new KelvoComponent::GroupTreeCtrl(pPanel);
        pManage = new CAlarmHostTreeManage(pPanel, nullptr, sim.DeviceManager(), sim.DeviceFunction());
        pManage->SetTreeCtrl(pTreeCtrl);
        // The tick makes the manager use the control once before the control is deleted, so that
        // the manager's destructor then runs after a control it really worked with has gone.
        pManage->OnRefreshTimeout();
        delete pTreeCtrl;
        delete pManage;
        QVERIFY(pPanel->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
        delete pPanel;
    }

    void hostIconFromState_data()
    {
        QTest::addColumn<int>("nState");
        QTest::addColumn<int>("nIcon");
        QTest::newRow("online") << 0 << int(ICON_HOST_ONLINE);
        QTest::newRow("armed") << 1 << int(ICON_HOST_ARMED);
        QTest::newRow("disarmed") << 2 << int(ICON_HOST_DISARMED);
        // State 3 has no icon of its own here, so the expected result is the offline icon that the
        // test draws beforehand.
        QTest::newRow("other state keeps the icon") << 3 << int(ICON_HOST_OFFLINE);
    }
    void hostIconFromState()
    {
        QFETCH(int, nState);
        QFETCH(int, nIcon);
        Fixture f(MakeScenario(nState));
        QCOMPARE(f.sim.AlarmHost()->GetState(ResourceCode::HostText(kHostA)), nState);
        // The two number scales differ: in this map 0 means offline, while a GetState result of 0
        // leads to the online icon. Drawing offline first gives all rows the same known start, so
        // an icon seen after the tick was either put there by the tick or deliberately kept.
        const QMap<int64_t, int> mapOffline{{kHostA, 0}};
        f.pManage->SetHostStates(&mapOffline);
        QCOMPARE(IconOf(f.Host(kHostA)), int(ICON_HOST_OFFLINE));

        f.pManage->OnRefreshTimeout();
        QCOMPARE(IconOf(f.Host(kHostA)), nIcon);
        // The camera is no alarm host: it gets no host icon.
        QCOMPARE(IconOf(f.Model()->GetItem(GroupTreeModel::NODE_DEVICE, kCamera)), -1);
    }

    void channelNodesHidden()
    {
        Fixture f;
        std::vector<int64_t> vecDevices;
        f.sim.DeviceManager()->GetDeviceIds(vecDevices);
        // Asks the simulation for the channel ids, because the tree itself has no nodes to list
        // them from. A failing QVERIFY leaves only this lambda: the failure is recorded, but the
        // calling test carries on. The device row is looked up under its parent, so devices must
        // sit in a group.
        auto checkHidden = [&](KelvoComponent::GroupTreeCtrl* pCtrl) {
            int nChannels = 0;
            for (int64_t llDevice : vecDevices) {
                std::vector<int64_t> vecChannels;
                f.sim.DeviceManager()->GetChannelIds(llDevice, vecChannels);
                for (int64_t llChannel : vecChannels) {
                    QVERIFY(!pCtrl->IsChannelShown(llChannel));
                    ++nChannels;
                }
                QStandardItem* pDevice = f.Model()->GetItem(GroupTreeModel::NODE_DEVICE, llDevice);
                QVERIFY(!pCtrl->isRowHidden(pDevice->row(), pDevice->parent()->index()));
            }
            // Guards against passing with empty lists: four hosts with four zones and one output
            // each, plus the camera's single video channel, give 21.
            QVERIFY(nChannels >= 4 * 5 + 1);
        };
        // The page's model never makes the channel nodes its control would hide.
        QVERIFY(!f.Model()->MakesChannelNodes());
        QCOMPARE(f.Host(kHostA)->rowCount(), 0);
        checkHidden(f.pTreeCtrl.get());
        f.pManage->OnRefreshTimeout();
        checkHidden(f.pTreeCtrl.get());

        // Subsystem nodes stay visible.
        f.Open(kHostA);
        f.pManage->OnRefreshTimeout();
        for (QStandardItem* pNode : f.SubSystemNodes(kHostA))
            QVERIFY(!f.pTreeCtrl->isRowHidden(pNode->row(), f.Host(kHostA)->index()));

        // A control that gets the model afterwards has its channel nodes hidden by the next tick.
        KelvoComponent::GroupTreeCtrl otherCtrl;
        f.pManage->SetTreeCtrl(&otherCtrl);
        f.pManage->OnRefreshTimeout();
        checkHidden(&otherCtrl);
    }

    void steadyTreeIsLeftAlone()
    {
        Fixture f;
        f.Open(kHostA);
        // The first tick may still draw icons that were never set. The spy is created after it, so
        // only changes to a settled tree are counted, and even rewriting an equal value with a
        // signal would fail the test.
        f.pManage->OnRefreshTimeout();
        QSignalSpy spyChanged(f.Model(), SIGNAL(dataChanged(QModelIndex, QModelIndex, QVector<int>)));
        f.pManage->OnRefreshTimeout();
        f.pManage->RefreshSubSystemNodes();
        QCOMPARE(spyChanged.count(), 0);
    }

    void tickLooksAtChannelsOnlyAfterChanges()
    {
        AlarmSim::Simulation sim(MakeScenario());
        CountingRegistry registry(sim.DeviceManager());
        // The panel is declared after the registry and so destroyed before it. If a check returns
        // early, the panel deletes the manager, its child, while the registry it points to still
        // exists.
        QWidget panel;
        KelvoComponent::GroupTreeCtrl ctrl;
        auto* pManage = new CAlarmHostTreeManage(&panel, nullptr, &registry, sim.DeviceFunction());
        pManage->SetTreeCtrl(&ctrl);
        pManage->OnRefreshTimeout();
        QVERIFY(registry.nChannelLookUps > 0);

        // Nothing changed: the tick costs nothing per channel.
        registry.nChannelLookUps = 0;
        pManage->OnRefreshTimeout();
        pManage->OnRefreshTimeout();
        // Two ticks without a single look-up: the manager must notice from something cheaper than
        // the channel ids that nothing has changed.
        QCOMPARE(registry.nChannelLookUps, 0);

        // A first opening adds subsystem nodes, no channel node: the tick after it looks at no
        // channel either.
        SubSystemMap mapSubSystems;
        sim.AlarmHost()->GetSubSystems(ResourceCode::HostText(kHostA), mapSubSystems);
        int64_t llHost = kHostA;
        pManage->AddSubSystemNodes(&mapSubSystems, &llHost);
        QVERIFY(pManage->GetModel()->GetItem(GroupTreeModel::NODE_DEVICE, kHostA)->rowCount() > 0);
        pManage->OnRefreshTimeout();
        QCOMPARE(registry.nChannelLookUps, 0);

        // The model rebuilt from the registry brings channel nodes again: the next tick hides them.
        pManage->GetModel()->Reload();
        pManage->OnRefreshTimeout();
        QVERIFY(registry.nChannelLookUps > 0);
        std::vector<int64_t> vecDevices;
        registry.GetDeviceIds(vecDevices);
        // Counted so that the loop cannot pass by finding no channels at all.
        int nHidden = 0;
        for (int64_t llDevice : vecDevices) {
            std::vector<int64_t> vecChannels;
            sim.DeviceManager()->GetChannelIds(llDevice, vecChannels);
            for (int64_t llChannel : vecChannels) {
                QVERIFY(!ctrl.IsChannelShown(llChannel));
                ++nHidden;
            }
        }
        QVERIFY(nHidden > 0);
        delete pManage;
    }

    // A control over a tree that does make channel nodes shows what was handed to it: the ids
    // go again when the registry's devices change, and not when nothing did.
    void channelIdsHandedAgainOnlyWhenTheyChange()
    {
        Fixture f;
        // A second model that does make channel nodes, placed in the control without telling the
        // manager. With the manager's own model the control has no channel rows, so whether ids
        // were handed over could not be seen.
        GroupTreeModel channelTree(f.sim.DeviceManager(), 0, nullptr, GroupTreeModel::CHANNEL_NODES_MADE);
        f.pTreeCtrl->SetModel(&channelTree);
        // Counts how many of a device's real channels the control shows. For a host, 5 means its
        // ids were not handed over since the last rebuild and 0 means that they were.
        const auto shown = [&](int64_t llDevice) {
            std::vector<int64_t> vecChannels;
            f.sim.DeviceManager()->GetChannelIds(llDevice, vecChannels);
            int nShown = 0;
            for (int64_t llChannel : vecChannels)
                nShown += f.pTreeCtrl->IsChannelShown(llChannel) ? 1 : 0;
            return nShown;
        };
        QCOMPARE(shown(kHostB), 5);
        f.pManage->OnRefreshTimeout();
        QCOMPARE(shown(kHostB), 0);
        QCOMPARE(shown(kCamera), 0);

        // Rebuilt behind the manager's back, the tree shows them again; the same ids on the same
        // devices are not handed again.
        channelTree.Reload();
        f.pManage->OnRefreshTimeout();
        QCOMPARE(shown(kHostB), 5);

        // The registry's last device gone: the ids of those before it are the same as before,
        // but the list is not, and goes again.
        f.sim.DeleteDevice(kCamera);
        // The tick must see the shortened device list, so the test waits for the simulation to
        // finish the deletion first.
        QVERIFY(f.sim.WaitForIdle());
        f.pManage->OnRefreshTimeout();
        QCOMPARE(shown(kHostB), 0);
        QCOMPARE(shown(kHostA), 0);
        // channelTree is destroyed at the end of this function, before the fixture, so the control
        // gets the manager's model back while both models still exist.
        f.pTreeCtrl->SetModel(f.Model());
    }

    // The ids kept of what was handed are exact: any change of a device's ids, in their order,
    // hands them again; the same ids do not.
    void channelIdsComparedExactly_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("shownAfter");   // of the host's own channels, after the tick
        // The numbers count the host's five real channels that stay shown because their id was
        // missing from the handed list. A gap replaces the last id, so 4 of 5 are covered and 1
        // stays. Removing the third id also leaves 1. Reordering, repeating or adding still covers
        // all five, giving 0. With unchanged ids nothing is handed, and all 5 stay.
        QTest::newRow("same ids") << "same" << 5;
        QTest::newRow("a gap") << "gap" << 1;
        QTest::newRow("a reorder") << "reorder" << 0;
        QTest::newRow("an id removed") << "remove" << 1;
        QTest::newRow("an id repeated") << "repeat" << 0;
        QTest::newRow("an id added") << "add" << 0;
    }
    void channelIdsComparedExactly()
    {
        QFETCH(QString, edit);
        QFETCH(int, shownAfter);
        AlarmSim::Simulation sim(MakeScenario());
        CountingRegistry registry(sim.DeviceManager());
        registry.llPhantom = 998;
        QWidget panel;
        KelvoComponent::GroupTreeCtrl ctrl;
        auto* pManage = new CAlarmHostTreeManage(&panel, nullptr, &registry, sim.DeviceFunction());
        pManage->SetTreeCtrl(&ctrl);
        // Built on the simulation's manager, not on the counting registry, so rebuilding this tree
        // neither adds to the look-up count nor sees the edited ids.
        GroupTreeModel channelTree(sim.DeviceManager(), 0, nullptr, GroupTreeModel::CHANNEL_NODES_MADE);
        ctrl.SetModel(&channelTree);
        std::vector<int64_t> vecOwn;
        sim.DeviceManager()->GetChannelIds(kHostB, vecOwn);
        // The edits below index the second and third id, and the expected counts assume exactly
        // five.
        QCOMPARE(int(vecOwn.size()), 5);
        const auto shown = [&]() {
            int nShown = 0;
            for (int64_t llChannel : vecOwn)
                nShown += ctrl.IsChannelShown(llChannel) ? 1 : 0;
            return nShown;
        };
        pManage->OnRefreshTimeout();
        QCOMPARE(shown(), 0);

        // The tree rebuilt behind the manager's back shows the channels; another device list of
        // the same length makes the tick look at every device's ids again.
        channelTree.Reload();
        QCOMPARE(shown(), 5);
        registry.llEdited = kHostB;
        // Captures the row's text by value, since the function is stored in the registry and
        // called later from inside the tick. The row named "same" matches no branch and leaves the
        // ids alone.
        registry.fnEdit = [edit](std::vector<int64_t>& vecIds) {
            if (edit == "gap")
                vecIds.back() += 1000;
            else if (edit == "reorder")
                std::swap(vecIds[1], vecIds[2]);
            else if (edit == "remove")
                vecIds.erase(vecIds.begin() + 2);
            else if (edit == "repeat")
                vecIds.insert(vecIds.begin() + 1, vecIds.front());
            else if (edit == "add")
                vecIds.push_back(vecIds.back() + 1);
        };
        // Going from 998 to 999 keeps the list's length and changes only its last entry. That is
        // what gets the tick to read channel ids again; without it the edit would go unnoticed.
        // The counter is reset next, so the check after the tick covers that tick alone.
        registry.llPhantom = 999;
        registry.nChannelLookUps = 0;
        pManage->OnRefreshTimeout();
        QVERIFY(registry.nChannelLookUps > 0);
        QCOMPARE(shown(), shownAfter);
        // Takes the control off channelTree before that local model is destroyed. The manager's
        // model then goes with the manager, ahead of the control.
        ctrl.SetModel(pManage->GetModel());
        delete pManage;
    }

    void setHostStatesDrawsHostsAndSubSystems()
    {
        Fixture f;
        f.Open(kHostA);
        f.Open(kHostC);
        // The values here are host states as pushed by events: 1 draws the host online and 0
        // offline. They change only the drawing; in the simulation both hosts stay online.
        const QMap<int64_t, int> mapStates{{kHostA, 1}, {kHostC, 0}};
        f.pManage->SetHostStates(&mapStates);
        QCOMPARE(IconOf(f.Host(kHostA)), int(ICON_HOST_ONLINE));
        QCOMPARE(f.SubSystemNodes(kHostA).size(), 2);
        // Online, each subsystem shows its own state: armed, and not activated.
        QCOMPARE(IconOf(f.SubSystemNodes(kHostA).at(0)), int(ICON_TREE_SUBSYSTEM_ARMED));
        QCOMPARE(IconOf(f.SubSystemNodes(kHostA).at(1)), int(ICON_TREE_NODE_INACTIVE));
        QCOMPARE(IconOf(f.Host(kHostC)), int(ICON_HOST_OFFLINE));
        for (QStandardItem* pNode : f.SubSystemNodes(kHostC))
            QCOMPARE(IconOf(pNode), int(ICON_TREE_SUBSYSTEM_OFFLINE));

        // A host that went offline after being online.
        const QMap<int64_t, int> mapOff{{kHostA, 0}};
        f.pManage->SetHostStates(&mapOff);
        QCOMPARE(IconOf(f.Host(kHostA)), int(ICON_HOST_OFFLINE));
        for (QStandardItem* pNode : f.SubSystemNodes(kHostA))
            QCOMPARE(IconOf(pNode), int(ICON_TREE_SUBSYSTEM_OFFLINE));

        // Drawn states are not drawn again by the refresh.
        f.pManage->SetSubSystemNodeState(kHostA, 1, int(AlarmHostUI::STATE_ARM));
        f.pManage->OnRefreshTimeout();
        QCOMPARE(IconOf(f.SubSystemNodes(kHostA).at(0)), int(ICON_TREE_SUBSYSTEM_ARMED));

        // An id without a node is passed over.
        const QMap<int64_t, int> mapUnknown{{999, 1}, {kHostC, 1}};
        f.pManage->SetHostStates(&mapUnknown);
        QCOMPARE(IconOf(f.Host(kHostC)), int(ICON_HOST_ONLINE));
    }

    void subSystemNodesKeepTheirStateThroughHostEvents()
    {
        Fixture f;
        f.Open(kHostA);
        const QMap<int64_t, int> mapOnline{{kHostA, 1}};
        f.pManage->SetHostStates(&mapOnline);
        QStandardItem* pHall = f.SubSystemNodes(kHostA).at(0);
        QCOMPARE(IconOf(pHall), int(ICON_TREE_SUBSYSTEM_ARMED));
        // The subsystem's own event, then any number of the host's: the node keeps its state.
        f.pManage->SetSubSystemNodeState(kHostA, 1, int(AlarmHostUI::STATE_SUBSYSTEM_DISARM));
        const QMap<int64_t, int> mapArmed{{kHostA, int(AlarmHostUI::STATE_ARM)}, {kHostC, 1}};
        f.pManage->SetHostStates(&mapArmed);
        f.pManage->SetHostStates(&mapOnline);
        f.pManage->OnRefreshTimeout();
        QCOMPARE(IconOf(pHall), int(ICON_TREE_SUBSYSTEM_DISARMED));
        QCOMPARE(IconOf(f.SubSystemNodes(kHostA).at(1)), int(ICON_TREE_NODE_INACTIVE));
        // Offline and back: drawn from what the device has now.
        const QMap<int64_t, int> mapOffline{{kHostA, 0}};
        f.pManage->SetHostStates(&mapOffline);
        QCOMPARE(IconOf(pHall), int(ICON_TREE_SUBSYSTEM_OFFLINE));
        // Only the change from offline to online reads the device, so the earlier disarmed state
        // is dropped and Hall is armed again. The repeated online event further up did not do
        // this.
        f.pManage->SetHostStates(&mapOnline);
        QCOMPARE(IconOf(pHall), int(ICON_TREE_SUBSYSTEM_ARMED));
    }

    void offlineAtStartShowsOffline()
    {
        Fixture f;
        // Before the first tick no icon has been set, so -1 here shows that the offline icon
        // checked next comes from the tick and not from building the model.
        QCOMPARE(IconOf(f.Host(kHostOff)), -1);
        f.pManage->OnRefreshTimeout();
        QCOMPARE(IconOf(f.Host(kHostOff)), int(ICON_HOST_OFFLINE));
        QCOMPARE(f.Host(kHostOff)->data(Qt::AccessibleDescriptionRole).toString(), TileLook::NodeWords(ICON_HOST_OFFLINE));
        QVERIFY(f.Host(kHostOff)->index().data(Qt::ToolTipRole).toString().contains(QStringLiteral("offline")));
        QVERIFY(!f.Host(kHostA)->index().data(Qt::ToolTipRole).toString().contains(QStringLiteral("offline")));
        QVERIFY(f.Host(kHostA)->index().data(Qt::ToolTipRole).toString().contains(QStringLiteral("Host %1").arg(kHostA)));
        // Subsystem nodes made while the host is drawn offline show it so.
        const QMap<int64_t, int> mapOffline{{kHostC, 0}};
        f.pManage->SetHostStates(&mapOffline);
        f.Open(kHostC);
        QCOMPARE(IconOf(f.SubSystemNodes(kHostC).at(0)), int(ICON_TREE_SUBSYSTEM_OFFLINE));
    }

    void addSubSystemNodes()
    {
        Fixture f;
        SubSystemMap map = f.SubSystems(kHostA);
        QCOMPARE(int(map.size()), 2);
        // Copies Hall, which is activated, so Yard needs only a new number, name and state. Gate
        // is copied from Store, which is not activated; without setting bActivated its bypass
        // state would be hidden behind the inactive icon.
        map[3] = map[1];
        map[3].nSubSystemId = 3;
        map[3].strName = "Yard";
        map[3].nState = int(AlarmHostUI::STATE_SUBSYSTEM_PART_ARM);
        map[0] = map[2];
        map[0].nSubSystemId = 0;
        map[0].strName = "Gate";
        map[0].bActivated = true;
        map[0].nState = int(AlarmHostUI::STATE_BYPASS);
        const int nChannelRows = f.Host(kHostA)->rowCount();

        f.Open(kHostA, map);
        QStandardItem* pHost = f.Host(kHostA);
        QCOMPARE(pHost->rowCount(), nChannelRows + 4);
        const QStringList listNames{"Gate", "Hall", "Store", "Yard"};
        const QList<int> listIcons{ICON_TREE_SUBSYSTEM_BYPASS, ICON_TREE_SUBSYSTEM_ARMED,
                                   ICON_TREE_NODE_INACTIVE, ICON_TREE_SUBSYSTEM_BYPASS /* part armed: same picture */};
        for (int i = 0; i < 4; ++i) {
            QStandardItem* pNode = pHost->child(nChannelRows + i);
            QCOMPARE(pNode->text(), listNames.at(i));
            QCOMPARE(pNode->data(AlarmHostUI::ROLE_SUBSYSTEM_HOST).toLongLong(), qlonglong(kHostA));
            QCOMPARE(pNode->data(AlarmHostUI::ROLE_SUBSYSTEM_NUMBER).toInt(), i);
            // Subsystem nodes carry no node kind, so code that looks up devices or channels by
            // kind does not take them for nodes of the model.
            QVERIFY(!pNode->data(GroupTreeModel::ROLE_NODE_KIND).isValid());
            QCOMPARE(IconOf(pNode), listIcons.at(i));
        }

        // Opening the host again adds nothing, even with other records.
        f.Open(kHostA);
        QCOMPARE(pHost->rowCount(), nChannelRows + 4);
        QCOMPARE(pHost->child(nChannelRows)->text(), QStringLiteral("Gate"));
    }

    void addSubSystemNodesWithoutHostNode()
    {
        Fixture f;
        const int nTopRows = f.Model()->rowCount();
        const SubSystemMap map = f.SubSystems(kHostA);
        // Host 777 has no node, so the records have nowhere to go. The unchanged top-level row
        // count shows that they were not added at the root instead.
        f.Open(777, map);
        QCOMPARE(f.Model()->rowCount(), nTopRows);
        f.pManage->SetSubSystemNodeState(777, 1, int(AlarmHostUI::STATE_ARM));   // no node, nothing to touch
        f.pManage->AddSubSystemNodes(nullptr, nullptr);
        QCOMPARE(f.Model()->rowCount(), nTopRows);
    }

    void setSubSystemNodeState()
    {
        Fixture f;
        f.Open(kHostA);
        // Store starts as not activated, yet an explicit state replaces the inactive icon: this
        // path draws the state it is given without looking at the activation flag.
        f.pManage->SetSubSystemNodeState(kHostA, 2, int(AlarmHostUI::STATE_SUBSYSTEM_PART_ARM));
        QCOMPARE(IconOf(f.SubSystemNodes(kHostA).at(1)), int(ICON_TREE_SUBSYSTEM_BYPASS));
        // Takes the host constant where subsystem events use STATE_SUBSYSTEM_DISARM; both must
        // lead to the same disarmed icon.
        f.pManage->SetSubSystemNodeState(kHostA, 1, int(AlarmHostUI::STATE_DISARM));
        QCOMPARE(IconOf(f.SubSystemNodes(kHostA).at(0)), int(ICON_TREE_SUBSYSTEM_DISARMED));

        // A host never opened, or a number without a node: nothing changes.
        QSignalSpy spyChanged(f.Model(), SIGNAL(dataChanged(QModelIndex, QModelIndex, QVector<int>)));
        QSignalSpy spyInserted(f.Model(), SIGNAL(rowsInserted(QModelIndex, int, int)));
        f.pManage->SetSubSystemNodeState(kHostB, 1, int(AlarmHostUI::STATE_ARM));
        f.pManage->SetSubSystemNodeState(kHostA, 9, int(AlarmHostUI::STATE_ARM));
        QCOMPARE(spyChanged.count(), 0);
        QCOMPARE(spyInserted.count(), 0);
        QVERIFY(f.SubSystemNodes(kHostB).isEmpty());
    }

    void applySubSystemName_data()
    {
        QTest::addColumn<int>("nResult");
        QTest::addColumn<int>("nSubSystem");
        QTest::addColumn<QString>("strText");
        // Negative results are failures, while zero and above count as success.
        QTest::newRow("failed rename keeps the text") << -1 << 1 << "Old name";
        QTest::newRow("success takes the device's name") << 0 << 1 << "Hall";
        QTest::newRow("positive result is a success") << 1 << 1 << "Hall";
        QTest::newRow("unknown subsystem") << 0 << 7 << "Old name";
    }
    void applySubSystemName()
    {
        QFETCH(int, nResult);
        QFETCH(int, nSubSystem);
        QFETCH(QString, strText);
        Fixture f;
        SubSystemMap map = f.SubSystems(kHostA);
        // The node starts with a name the device does not have. On success the text must become
        // the device's Hall, so the new name is read from the device rather than passed in. Number
        // 7 has no node, so neither text changes even with a successful result.
        map[1].strName = "Old name";
        f.Open(kHostA, map);
        f.pManage->ApplySubSystemName(kHostA, nSubSystem, nResult);
        QCOMPARE(f.SubSystemNodes(kHostA).at(0)->text(), strText);
        QCOMPARE(f.SubSystemNodes(kHostA).at(1)->text(), QStringLiteral("Store"));
    }

    void refreshSubSystemNodes()
    {
        Fixture f;
        // Records that disagree with the device, so that the refresh shows.
        auto stale = [&](int64_t llId) {
            SubSystemMap map = f.SubSystems(llId);
            for (auto& entry : map) {
                entry.second.bActivated = true;
                entry.second.nState = int(AlarmHostUI::STATE_DISARM);
            }
            f.Open(llId, map);
        };
        stale(kHostA);
        stale(kHostC);
        SubSystemMap mapOff;
        mapOff[1].nSubSystemId = 1;
        mapOff[1].strName = "Hall";
        mapOff[1].bActivated = true;
        mapOff[1].nState = int(AlarmHostUI::STATE_DISARM);
        f.Open(kHostOff, mapOff);
        // Confirms the wrong starting icon, so that the armed icon expected after the refresh can
        // only come from the refresh.
        QCOMPARE(IconOf(f.SubSystemNodes(kHostC).at(0)), int(ICON_TREE_SUBSYSTEM_DISARMED));

        f.pManage->RefreshSubSystemNodes();
        const LmPluginAPI::Code strA = ResourceCode::HostText(kHostA);
        // Checked twice on purpose: against the icon for the state the device reports now, and
        // against a fixed constant, so that a fault in the mapping shared by both sides would
        // still show.
        QCOMPARE(IconOf(f.SubSystemNodes(kHostA).at(0)),
                 AlarmHostIconManager::GetSubSystemIcon(f.sim.AlarmHost()->GetSubSystemState(strA, 1)));
        QCOMPARE(IconOf(f.SubSystemNodes(kHostA).at(0)), int(ICON_TREE_SUBSYSTEM_ARMED));
        QCOMPARE(IconOf(f.SubSystemNodes(kHostA).at(1)), int(ICON_TREE_NODE_INACTIVE));
        // Host B, online and never opened, stands before C in the registry: C is refreshed all the same.
        QCOMPARE(IconOf(f.SubSystemNodes(kHostC).at(0)), int(ICON_TREE_SUBSYSTEM_ARMED));
        // The offline host keeps what it had.
        QCOMPARE(IconOf(f.SubSystemNodes(kHostOff).at(0)), int(ICON_TREE_SUBSYSTEM_DISARMED));
    }
};

// Generates main with the application object that widgets and pixmaps need. The moc output is
// included below because the Q_OBJECT class is defined in a source file, so its meta-object code
// has to be compiled where the class is visible.
QTEST_MAIN(TestTree)
#include "tst_tree.moc"
