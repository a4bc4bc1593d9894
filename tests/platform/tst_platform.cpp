/*
 * Exercises the group tree model and its view, the dialog and notification classes and the ini
 * reader, with an in-memory registry in place of real devices. A tree slot fills the registry,
 * builds a model from it and hands that model to a tree control, which then hides channels or bars
 * device types in the very same model. The registry is declared first so that it outlives the
 * model holding its address. The dialog slots queue their click or close before the blocking call,
 * because nothing after that call runs until it returns. The wait watcher and the notification
 * list are singletons, so their state carries over from one slot to the next.
 */
#include <QtTest>
#include <QPushButton>
#include <QStandardItem>
#include <QTemporaryDir>
#include <map>
#include "host/KelvoLogic.h"
#include "KelvoComponent/GroupTreeCtrl.h"
#include "KelvoModel/GroupTreeModel.h"
#include "LmGUI/LmDialog.h"
#include "LmGUI/LmMessageBox.h"
#include "LmGUI/LmMessageNotify.h"
#include "LmGUI/LmWaitDialog.h"
#include "UICommonMdl/CIniFile.h"

// A registry of two groups (one nested), a host with two zones, a camera and a host without group.
class FakeRegistry : public KelvoLogic::IDeviceManager
{
public:
    // The second number of a group is its parent and 0 means none, so group 2 hangs under group 1.
    // The tests lean on these ids: host 100 sits two groups deep, camera 200 is the one device of
    // type 1, and 300 and 400 belong to no group.
    FakeRegistry()
    {
        m_groups[1] = {1, 0, "Site"};
        m_groups[2] = {2, 1, "Building A"};
        AddDevice(100, 2, "Host A", 15, {{1001, 3, "Door"}, {1002, 3, "Window"}});
        AddDevice(200, 1, "Camera", 1, {{2001, 1, "Video 1"}});
        AddDevice(300, 0, "Loose host", 15, {});
        AddDevice(400, 0, "Tom & <b>Jerry</b>", 15, {});
    }
    int SetAlarmOutState(int64_t, int, bool) override { return 0; }
    // Copies the whole record out, channels included. An unknown id gives -1 and leaves the
    // caller's record untouched.
    int GetDeviceInfo(int64_t id, KelvoLogic::DeviceInfo& info) override
    {
        auto it = m_devices.find(id);
        if (it == m_devices.end())
            return -1;
        info = it->second;
        return 0;
    }
    KelvoLogic::IDevice* GetDevice(int64_t) override { return nullptr; }
    int GetDeviceType(int64_t id) override { return int(m_devices[id].llDeviceType); }
    bool IsOnline(int64_t) override { return true; }
    // Appends to the list without clearing it. The ids come in ascending order because the map is
    // sorted by id.
    int GetDeviceIds(std::vector<int64_t>& ids) override
    {
        for (auto& d : m_devices)
            ids.push_back(d.first);
        return 0;
    }
    int GetChannelIds(int64_t id, std::vector<int64_t>& ids) override
    {
        for (auto& c : m_devices[id].mapChannels)
            ids.push_back(c.first);
        return 0;
    }
    // Looks through the devices in ascending id order and takes the first match, so channel keys
    // must be unique over the whole registry and not just within one device.
    int GetChannelInfo(int64_t key, KelvoLogic::ChannelInfo& info) override
    {
        for (auto& d : m_devices) {
            auto it = d.second.mapChannels.find(key);
            if (it != d.second.mapChannels.end()) {
                info = it->second;
                return 0;
            }
        }
        return -1;
    }
    int SetAlarmOutInfo(int64_t, KelvoLogic::AlarmOutInfo*) override { return 0; }
    int GetAlarmOutInfo(int64_t, KelvoLogic::AlarmOutInfo*) override { return -1; }
    int GetGroupIds(std::vector<int64_t>& ids) override
    {
        for (auto& g : m_groups)
            ids.push_back(g.first);
        return 0;
    }
    int GetGroupInfo(int64_t id, KelvoLogic::GroupInfo& info) override
    {
        auto it = m_groups.find(id);
        if (it == m_groups.end())
            return -1;
        info = it->second;
        return 0;
    }

    struct Ch { int64_t key; int type; std::string name; };
    // Adds a device or replaces the one with the same id; hiddenChannelsLeaveTheOthersInOrder
    // relies on this to turn device 400 into a wide host. Channel numbers count from 1 in the
    // order given, so keys 1001 and 1002 of host 100 get numbers 1 and 2. Call it before the model
    // is built, as the tests do.
    void AddDevice(int64_t id, int64_t group, const std::string& name, int type, std::vector<Ch> channels)
    {
        KelvoLogic::DeviceInfo info;
        info.llDeviceId = id;
        info.llGroupId = group;
        info.strName = name;
        info.llDeviceType = type;
        int no = 1;
        for (const Ch& c : channels) {
            KelvoLogic::ChannelInfo ch;
            ch.llChannelId = c.key;
            ch.llDeviceId = id;
            ch.strName = c.name;
            ch.nChannelNo = no++;
            ch.nChannelType = c.type;
            info.mapChannels[c.key] = ch;
        }
        m_devices[id] = info;
    }

private:
    std::map<int64_t, KelvoLogic::DeviceInfo> m_devices;
    std::map<int64_t, KelvoLogic::GroupInfo> m_groups;
};

using KelvoModel::GroupTreeModel;

// Each slot that needs a registry makes its own, so hiding a channel or barring a type in one slot
// cannot show up in another.
class TestPlatform : public QObject
{
    Q_OBJECT
private slots:
    void treeModelNodes()
    {
        FakeRegistry registry;
        GroupTreeModel model(&registry, 0);
        QStandardItem* pGroup = model.GetItem(GroupTreeModel::NODE_GROUP, 2);
        QStandardItem* pHost = model.GetItem(GroupTreeModel::NODE_DEVICE, 100);
        QVERIFY(pGroup && pHost);
        QCOMPARE(pHost->parent(), pGroup);
        QCOMPARE(pGroup->parent(), model.GetItem(GroupTreeModel::NODE_GROUP, 1));
        // Role 1057 carries the 64-bit id, here 100. Role 1058 reads 2 on this host and 1 on its
        // group.
        QCOMPARE(pHost->data(1057).toLongLong(), 100LL);
        QCOMPARE(pHost->data(1058).toInt(), 2);
        QCOMPARE(pGroup->data(1058).toInt(), 1);
        QCOMPARE(pHost->rowCount(), 2);
        QVERIFY(model.GetItem(GroupTreeModel::NODE_CHANNEL, 1002));
        // A device without a group stands at the top level.
        QVERIFY(model.GetItem(GroupTreeModel::NODE_DEVICE, 300));
        // QStandardItem gives a null parent for a child of the invisible root. The check before
        // this one shows that the node exists, so null here means top level.
        QVERIFY(!model.GetItem(GroupTreeModel::NODE_DEVICE, 300)->parent());
    }

    void nodeKeepsTheNameAsGiven()
    {
        // Any view of the model shows the tip as it needs; the model itself changes nothing.
        FakeRegistry registry;
        GroupTreeModel model(&registry, 0);
        QStandardItem* pHost = model.GetItem(GroupTreeModel::NODE_DEVICE, 400);
        QVERIFY(pHost);
        // The name holds an ampersand and tags on purpose: had the model escaped it, the text
        // would read with &amp; and &lt; and both comparisons would fail.
        QCOMPARE(pHost->text(), QString("Tom & <b>Jerry</b>"));
        QCOMPARE(pHost->toolTip(), QString("Tom & <b>Jerry</b>"));
    }

    void blackListLeavesDevicesOut()
    {
        FakeRegistry registry;
        GroupTreeModel model(&registry, 0);
        KelvoComponent::GroupTreeCtrl tree;
        tree.SetModel(&model);
        // The tree passes the bar on to the model it was given, so the lookups below ask the model
        // itself. Type 1 matches camera 200 and takes its channel 2001 along; host 100 is of type
        // 15 and stays.
        tree.AddDeviceBlackList(1);
        QVERIFY(!model.GetItem(GroupTreeModel::NODE_DEVICE, 200));
        QVERIFY(!model.GetItem(GroupTreeModel::NODE_CHANNEL, 2001));
        QVERIFY(model.GetItem(GroupTreeModel::NODE_DEVICE, 100));
        // A model set later gets the same black list.
        GroupTreeModel second(&registry, 0);
        tree.SetModel(&second);
        QVERIFY(!second.GetItem(GroupTreeModel::NODE_DEVICE, 200));
    }

    void hiddenChannelsAndItemLookup()
    {
        FakeRegistry registry;
        GroupTreeModel model(&registry, 0);
        KelvoComponent::GroupTreeCtrl tree;
        tree.SetModel(&model);
        QStandardItem* pHost = model.GetItem(GroupTreeModel::NODE_DEVICE, 100);
        QStandardItem* pZone = model.GetItem(GroupTreeModel::NODE_CHANNEL, 1001);
        QVERIFY(tree.IsChannelShown(1001));
        // 999999 is no channel at all; it must be passed over without keeping 1001 from being
        // hidden.
        tree.HideNodeChannel({1001, 999999});
        QVERIFY(!tree.IsChannelShown(1001));
        QVERIFY(tree.IsChannelShown(1002));
        QCOMPARE(pHost->rowCount(), 1);
        // The model still knows the hidden node, out of the tree.
        QCOMPARE(model.GetItem(GroupTreeModel::NODE_CHANNEL, 1001), pZone);
        // Hiding takes the row out of its parent but does not delete the item, so the lookup
        // returns the same pointer as before and only the parent is gone.
        QVERIFY(!pZone->parent());
        QStandardItem* pOther = model.GetItem(GroupTreeModel::NODE_CHANNEL, 1002);
        QCOMPARE(tree.GetItem(pOther->index()), pOther);
        QVERIFY(!tree.GetItem(QModelIndex()));
        // Hidden again, nothing changes; a rebuilt model shows its channels again.
        tree.HideNodeChannel({1001});
        QCOMPARE(pHost->rowCount(), 1);
        // pHost and pZone were fetched before this rebuild and are not used after it; the row
        // count below looks the host up again.
        model.Reload();
        QVERIFY(tree.IsChannelShown(1001));
        tree.HideNodeChannel({1001, 1002});
        QVERIFY(!tree.IsChannelShown(1001));
        QVERIFY(!tree.IsChannelShown(1002));
        QCOMPARE(model.GetItem(GroupTreeModel::NODE_DEVICE, 100)->rowCount(), 0);
        // A device that goes takes its hidden channels with it.
        tree.HideNodeChannel({2001});
        tree.AddDeviceBlackList(1);
        QVERIFY(!model.GetItem(GroupTreeModel::NODE_CHANNEL, 2001));
        // Channel 1001 is hidden too, but its host stays, so the model must still know it.
        QVERIFY(model.GetItem(GroupTreeModel::NODE_CHANNEL, 1001));
    }

    void channelNodesLeftOut()
    {
        FakeRegistry registry;
        // With this option the model makes no channel nodes, so a channel that exists in the
        // registry is neither found in the model nor reported as shown.
        GroupTreeModel model(&registry, 0, nullptr, GroupTreeModel::CHANNEL_NODES_LEFT_OUT);
        KelvoComponent::GroupTreeCtrl tree;
        tree.SetModel(&model);
        QStandardItem* pHost = model.GetItem(GroupTreeModel::NODE_DEVICE, 100);
        QVERIFY(pHost);
        QCOMPARE(pHost->rowCount(), 0);
        QVERIFY(!model.GetItem(GroupTreeModel::NODE_CHANNEL, 1001));
        QVERIFY(!tree.IsChannelShown(1001));
        // Hiding what was never made changes nothing; a rebuild still leaves them out.
        tree.HideNodeChannel({1001, 1002});
        model.Reload();
        QCOMPARE(model.GetItem(GroupTreeModel::NODE_DEVICE, 100)->rowCount(), 0);
        QVERIFY(!tree.IsChannelShown(1002));
    }

    void hiddenChannelsLeaveTheOthersInOrder_data()
    {
        // The numbers are zones 1 to 8, not rows. Taking out a row moves the later ones up, so the
        // cases mix single rows, both ends, adjoining runs and gaps; runs with gaps, for example,
        // must leave just zones 3 and 7.
        QTest::addColumn<QList<int>>("listHide");
        QTest::newRow("one in the middle") << QList<int>{4};
        QTest::newRow("first and last") << QList<int>{1, 8};
        QTest::newRow("runs with gaps") << QList<int>{1, 2, 4, 5, 6, 8};
        QTest::newRow("every other") << QList<int>{2, 4, 6, 8};
        QTest::newRow("all") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
    }

    void hiddenChannelsLeaveTheOthersInOrder()
    {
        QFETCH(QList<int>, listHide);
        FakeRegistry registry;
        std::vector<FakeRegistry::Ch> vecChannels;
        for (int i = 1; i <= 8; ++i)
            vecChannels.push_back({4000 + i, 3, "Zone " + std::to_string(i)});
        // Replaces the fixture's device 400 before the model reads the registry. Its channel keys
        // are 4001 to 4008, so hiding zone n means hiding key 4000 + n.
        registry.AddDevice(400, 0, "Wide host", 15, vecChannels);
        GroupTreeModel model(&registry, 0);
        KelvoComponent::GroupTreeCtrl tree;
        tree.SetModel(&model);
        std::set<int64_t> setHide;
        for (int n : listHide)
            setHide.insert(4000 + n);
        tree.HideNodeChannel(setHide);
        QStringList listExpected;
        for (int i = 1; i <= 8; ++i) {
            QCOMPARE(tree.IsChannelShown(4000 + i), !listHide.contains(i));
            if (!listHide.contains(i))
                listExpected << QStringLiteral("Zone %1").arg(i);
        }
        QStandardItem* pHost = model.GetItem(GroupTreeModel::NODE_DEVICE, 400);
        QStringList listShown;
        // Reads the rows in order, so the comparison catches a wrong zone removed as well as a
        // changed sequence. Hiding 1 and 8 must leave Zone 2 to Zone 7.
        for (int nRow = 0; nRow < pHost->rowCount(); ++nRow)
            listShown << pHost->child(nRow)->text();
        QCOMPARE(listShown, listExpected);
        // The other devices keep their channels.
        QVERIFY(tree.IsChannelShown(1001));
        QVERIFY(tree.IsChannelShown(2001));
    }

    void clickReportsTheButton()
    {
        FakeRegistry registry;
        GroupTreeModel model(&registry, 0);
        KelvoComponent::GroupTreeCtrl tree;
        tree.SetModel(&model);
        tree.resize(300, 400);
        tree.show();
        // The view must be on screen and laid out before visualRect can give the place of a row.
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        QSignalSpy spy(&tree, SIGNAL(SignalClicked(QModelIndex,int)));
        const QModelIndex index = model.GetItem(GroupTreeModel::NODE_DEVICE, 100)->index();
        const QPoint pos = tree.visualRect(index).center();
        // Item view rectangles are in viewport coordinates, so the clicks go to the viewport and
        // not to the tree widget.
        QTest::mouseClick(tree.viewport(), Qt::RightButton, {}, pos);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, pos);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toModelIndex(), index);
        // The signal carries the Qt button value: 2 for the right button, clicked first, and 1 for
        // the left.
        QCOMPARE(spy.at(0).at(1).toInt(), 2);
        QCOMPARE(spy.at(1).at(1).toInt(), 1);
    }

    void customDialogButtonsSignalOnly()
    {
        LmGUI::LmCustomDialog dlg(LmGUI::LmDialog::Ok | LmGUI::LmDialog::Cancel, nullptr, 1);
        dlg.SetTitle("Title");
        dlg.SetButtonText(LmGUI::LmDialog::Ok, "Save");
        QCOMPARE(dlg.GetButton(LmGUI::LmDialog::Ok)->text(), QString("Save"));
        QSignalSpy ok(&dlg, SIGNAL(SignalOkButtonClicked()));
        QSignalSpy cancel(&dlg, SIGNAL(SignalCancelButtonClicked()));
        dlg.show();
        dlg.GetButton(LmGUI::LmDialog::Ok)->click();
        dlg.GetButton(LmGUI::LmDialog::Cancel)->click();
        QCOMPARE(ok.count(), 1);
        QCOMPARE(cancel.count(), 1);
        QVERIFY(dlg.isVisible());   // closing is the owner's decision
        // Made without a parent; adding it to the dialog gives it one, and through Qt's ownership
        // that parent then deletes it.
        auto* pContent = new QWidget;
        dlg.AddCentralWidget(pContent);
        QCOMPARE(pContent->parentWidget(), dlg.GetCentralWidget());
    }

    void messageBoxRecordsAndCloses()
    {
        // Queued ahead of the call because ShowInformation blocks in its own event loop. The timer
        // fires inside that loop, finds the box as the active modal widget and clicks OK, which
        // lets the call return.
        QTimer::singleShot(0, []() {
            auto* pBox = qobject_cast<LmGUI::LmCustomDialog*>(QApplication::activeModalWidget());
            if (pBox)
                pBox->GetButton(LmGUI::LmDialog::Ok)->click();
        });
        // The counter is shared by the whole run, so the slot compares it with its value
        // beforehand instead of with a fixed number.
        const int nBefore = LmGUI::LmMessageBox::ShownCount();
        const int nResult = LmGUI::LmMessageBox::ShowInformation(nullptr, "Prompt", "<b>text</b>", 0x400);
        // The button value passed in comes back as the result of the click.
        QCOMPARE(nResult, 0x400);
        QCOMPARE(LmGUI::LmMessageBox::ShownCount(), nBefore + 1);
        QCOMPARE(LmGUI::LmMessageBox::LastTitle(), QString("Prompt"));
        QCOMPARE(LmGUI::LmMessageBox::LastText(), QString("<b>text</b>"));
    }

    void messageBoxSurvivesItsParentGoing()
    {
        // Lives on the heap because the timer deletes it while the box is still open. The call
        // must then come back with 0, which differs from the 0x400 of a pressed button.
        auto* pParent = new QWidget;
        QTimer::singleShot(0, [pParent]() { delete pParent; });
        const int nResult = LmGUI::LmMessageBox::ShowInformation(pParent, "Prompt", "text", 0x400);
        QCOMPARE(nResult, 0);
    }

    void waitDialogEndsOnlyWhenStopped()
    {
        auto* pWatcher = LmSingleton<LmGUI::LmWaitDialogWatcher>::Instance();
        LmGUI::LmWaitDialog dlg;
        bool bSeenWaiting = false;
        // Runs inside Exec, so the locals captured by reference are still alive. The stop is
        // queued only after close has been refused, and it is what lets Exec return.
        QTimer::singleShot(0, [&]() {
            bSeenWaiting = pWatcher->IsWaiting() && pWatcher->Current() == &dlg;
            dlg.close();               // refused: the operator cannot end the wait
            QTimer::singleShot(0, &dlg, SLOT(OnStopWaitImmediately()));
        });
        pWatcher->Exec(&dlg);
        QVERIFY(bSeenWaiting);
        QVERIFY(!pWatcher->IsWaiting());
    }

    void notificationsAreKeptAndAnnounced()
    {
        LmGUI::LmMessageNotify* pNotify = LmSingleton<LmGUI::LmMessageNotify>::Instance();
        // Empties what earlier slots may have left in the shared list; the call at the end does
        // the same for later ones.
        pNotify->Clear();
        QSignalSpy spy(pNotify, SIGNAL(signalNotificationAdded(QString,QDateTime)));
        pNotify->AddTextNotification("one");
        pNotify->AddTextNotification("two");
        QCOMPARE(pNotify->Texts(), QStringList({"one", "two"}));
        QCOMPARE(spy.count(), 2);
        QVERIFY(pNotify->Notifications().first().time.isValid());

        // The newest are kept; every one is announced.
        for (int i = 0; i < LmGUI::LmMessageNotify::MAX_KEPT + 5; ++i)
            pNotify->AddTextNotification(QString::number(i));
        // MAX_KEPT + 5 more texts push out "one", "two" and the numbers 0 to 4, which makes 5 the
        // oldest kept and MAX_KEPT + 4 the newest. The spy still counts the two early ones and
        // those that were dropped.
        QCOMPARE(pNotify->Count(), int(LmGUI::LmMessageNotify::MAX_KEPT));
        QCOMPARE(pNotify->Texts().first(), QString::number(5));
        QCOMPARE(pNotify->Texts().last(), QString::number(LmGUI::LmMessageNotify::MAX_KEPT + 4));
        QCOMPARE(spy.count(), 2 + LmGUI::LmMessageNotify::MAX_KEPT + 5);
        pNotify->Clear();
    }

    void iniFileReadsWithDefaults()
    {
        QTemporaryDir dir;
        const QString strPath = dir.filePath("SystemConfig.ini");
        QFile file(strPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[NormalConfig]\nInitialPage=4\n");
        // Closing writes the buffered text to disk, so the reader opened next finds it.
        file.close();
        UICommonMdl::CIniFile ini(strPath);
        QCOMPARE(ini.ReadValue("NormalConfig", "InitialPage", 0).toInt(), 4);
        QCOMPARE(ini.ReadValue("NormalConfig", "Missing", 7).toInt(), 7);
        QVERIFY(ini.IsReadable());
        // No such file exists in the folder; reading from it must give the default, just as a
        // missing key does.
        UICommonMdl::CIniFile missing(dir.filePath("none.ini"));
        QCOMPARE(missing.ReadValue("NormalConfig", "InitialPage", 0).toInt(), 0);
    }
};

// Starts a full application object, which the widgets in these slots need. The moc file is
// included below because the class with Q_OBJECT is declared in a source file.
QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
