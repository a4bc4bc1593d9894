// The names of the page's notices: the host's record read once for a burst (a big host's less
// often), each zone's channel read for its notice, and the one-line alarm notice of a zone.
#include <QTranslator>
#include <QtTest>
#include "PanelFixture.h"
#include "panel/AlarmNotices.h"

using namespace PanelTest;
using AlarmHostUI::AlarmNotices;

namespace {

using SubSystems = std::map<int, DeviceFuncLogical::SubSystemInfo>;

// The alarm texts in another word order, as a translation may have them.
class ReorderingTranslator : public QTranslator
{
public:
    // Qt asks installed translators for each text; a null string means this one has no
    // translation, so other texts keep their usual wording.
    QString translate(const char* pContext, const char* pSource, const char*, int) const override
    {
        if (QByteArray(pContext) != "AlarmHostUI::AlarmHostDfcAreaWidget")
            return QString();
        // The zone's marker comes first here, so names put in by position in the text instead of
        // by marker number would land in the wrong places.
        if (QByteArray(pSource) == "Alarm on host %1, subsystem %2, zone %3")
            return QStringLiteral("Zone %3 (%2) of %1 in alarm");
        // %2 stands twice, so the zone name has to be filled in at both places.
        if (QByteArray(pSource) == "Alarm on host %1, zone %2")
            return QStringLiteral("Zone %2 of %1 in alarm, %2!");
        return QString();
    }
    // No translation file is loaded, so the base class would report itself empty, and
    // installTranslator, whose result the test checks, could turn it down.
    bool isEmpty() const override { return false; }
};

// A registry the test changes between alarms, counting what is asked of it by device. Channel
// keys are its own: device * 1000 + an ordinal.
class ChangingRegistry : public KelvoLogic::IDeviceManager
{
public:
    struct Device
    {
        std::string strName;
        std::map<int64_t, KelvoLogic::ChannelInfo> mapChannels;
    };

    int64_t AddZone(int64_t llDevice, int nNumber, const std::string& strName)
    {
        Device& device = mapDevices[llDevice];
        // The key comes from the count of channels so far, not from the zone number: device 7 gets
        // 7000, 7001, 7002. A renumbered zone therefore keeps its key. Key ranges of devices in
        // one registry must not meet; device 8 with 4096 zones takes 8000 to 12095.
        const int64_t llKey = llDevice * 1000 + static_cast<int64_t>(device.mapChannels.size());
        KelvoLogic::ChannelInfo& ch = device.mapChannels[llKey];
        ch.llChannelId = llKey;
        ch.llDeviceId = llDevice;
        ch.strName = strName;
        ch.nChannelNo = nNumber;
        ch.nChannelType = KelvoLogic::CHANNEL_ZONE;
        return llKey;
    }
    KelvoLogic::ChannelInfo* Channel(int64_t llDevice, int nNumber)
    {
        // Returns the stored record itself, so a test changes the registry through the pointer. It
        // stays valid while other channels are added, and until this one is erased.
        for (auto& channel : mapDevices[llDevice].mapChannels) {
            if (channel.second.nChannelNo == nNumber)
                return &channel.second;
        }
        return nullptr;
    }

    int SetAlarmOutState(int64_t, int, bool) override { return -1; }
    int GetDeviceInfo(int64_t llDeviceId, KelvoLogic::DeviceInfo& info) override
    {
        // Counted before the lookup, so reads that fail are counted as well.
        ++mapInfoCalls[llDeviceId];
        const auto it = mapDevices.find(llDeviceId);
        if (it == mapDevices.end())
            return -1;
        info.llDeviceId = llDeviceId;
        info.strName = it->second.strName;
        // Hands out a copy of every channel, so later changes in the registry do not reach a
        // record already read.
        info.mapChannels = it->second.mapChannels;
        return 0;
    }
    KelvoLogic::IDevice* GetDevice(int64_t) override { return nullptr; }
    int GetDeviceType(int64_t) override { return KelvoLogic::DEVICE_TYPE_ALARM_HOST; }
    bool IsOnline(int64_t) override { return true; }
    int GetDeviceIds(std::vector<int64_t>& vecIds) override
    {
        for (const auto& device : mapDevices)
            vecIds.push_back(device.first);
        return 0;
    }
    int GetChannelIds(int64_t llDeviceId, std::vector<int64_t>& vecIds) override
    {
        for (const auto& channel : mapDevices[llDeviceId].mapChannels)
            vecIds.push_back(channel.first);
        return 0;
    }
    int GetChannelInfo(int64_t llChannelKey, KelvoLogic::ChannelInfo& info) override
    {
        // Hits and misses both count; the storm test compares this total exactly.
        ++nChannelCalls;
        // Only the key is given, so all devices are searched. The record is returned as it stands,
        // even if its llDeviceId or number was changed after it was added, and it is up to the
        // reader to check them.
        for (const auto& device : mapDevices) {
            const auto it = device.second.mapChannels.find(llChannelKey);
            if (it != device.second.mapChannels.end()) {
                info = it->second;
                return 0;
            }
        }
        return -1;
    }
    int SetAlarmOutInfo(int64_t, KelvoLogic::AlarmOutInfo*) override { return -1; }
    int GetAlarmOutInfo(int64_t, KelvoLogic::AlarmOutInfo*) override { return -1; }
    int GetGroupIds(std::vector<int64_t>&) override { return 0; }
    int GetGroupInfo(int64_t, KelvoLogic::GroupInfo&) override { return -1; }

    std::map<int64_t, Device> mapDevices;
    std::map<int64_t, int> mapInfoCalls;
    int nChannelCalls = 0;
};

const int64_t kPlant = 7;

// What changes between two alarms of zone 1 (Door, subsystem North).
enum Change {
    CHANGE_NONE,
    ZONE_RENAMED,
    SUBSYSTEM_RENAMED,
    ZONE_MOVED,
    ZONE_LEFT_SUBSYSTEM,
    ZONE_JOINED_SUBSYSTEM,
    HOST_RENAMED,
    CHANNEL_REMOVED,
    NUMBER_CHANGED,
    CHANNEL_OF_ANOTHER_DEVICE,
    CHANNEL_ADDED,
};

} // namespace

// Lets Change be a QTest data column and be fetched with QFETCH. It has to stand at global scope,
// outside the unnamed namespace, and before the first use as a column.
Q_DECLARE_METATYPE(Change)

class TestAlarmNotices : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Runs before each test function and each data row, so names kept by one row cannot answer
        // for the next.
        m_pSim.reset(new AlarmSim::Simulation(PanelScenario()));
        m_bBurst = false;
        // The function reads m_bBurst whenever it is called, so a test can start a burst by
        // setting the member after this point.
        m_pNotices.reset(new AlarmNotices([this]() { return m_bBurst; }));
        m_pNotices->SetServices(m_pSim->DeviceManager(), m_pSim->AlarmHost());
    }
    void cleanup()
    {
        // Goes first because it was given pointers to the simulation's services.
        m_pNotices.reset();
        m_pSim.reset();
    }

    void alarmLine_data();
    void alarmLine();
    void translatedWordOrder();
    void names();
    void readOncePerBurst();
    void keptWhileTheBurstGoesOn();
    void changeBetweenAlarms_data();
    void changeBetweenAlarms();
    void bigHostRecordKeptLonger();
    void stormReadsOneChannelPerLine_data();
    void stormReadsOneChannelPerLine();

private:
    // Plant (7): zones 1 Door, 2 Hall, 3 unnamed; held subsystems 1 North {1}, 2 South {2}.
    void MakePlant(ChangingRegistry& registry, SubSystems& mapHeld)
    {
        registry.mapDevices[kPlant].strName = "Plant";
        registry.AddZone(kPlant, 1, "Door");
        registry.AddZone(kPlant, 2, "Hall");
        // An empty name makes the notice fall back to the zone's number.
        registry.AddZone(kPlant, 3, "");
        mapHeld[1].nSubSystemId = 1;
        mapHeld[1].strName = "North";
        // Membership is held as full zone codes with the host in them, not as bare numbers.
        mapHeld[1].vecZones = {Code(kPlant, 1)};
        mapHeld[2].nSubSystemId = 2;
        mapHeld[2].strName = "South";
        mapHeld[2].vecZones = {Code(kPlant, 2)};
        // Only the registry is replaced; subsystems that are not held still come from the
        // simulation. The caller's registry must live as long as m_pNotices is asked for names.
        m_pNotices->SetServices(&registry, m_pSim->AlarmHost());
    }

    std::unique_ptr<AlarmSim::Simulation> m_pSim;
    std::unique_ptr<AlarmNotices> m_pNotices;
    bool m_bBurst = false;
};

void TestAlarmNotices::alarmLine_data()
{
    QTest::addColumn<qlonglong>("host");
    QTest::addColumn<int>("zone");
    QTest::addColumn<bool>("held");       // the caller holds the host's subsystems
    QTest::addColumn<bool>("infoFails");  // the registry has no record of the host
    QTest::addColumn<QString>("line");
    QTest::newRow("zone of a subsystem") << qlonglong(kHost) << 3 << true << false
                                         << "Alarm on host Main, subsystem Store, zone Lab";
    // Zone 2 is listed in Hall (1) and Store (2), and the lower number is named.
    QTest::newRow("two subsystems: the first by number") << qlonglong(kHost) << 2 << true << false
                                                         << "Alarm on host Main, subsystem Hall, zone Window";
    QTest::newRow("free zone") << qlonglong(kHost) << 4 << true << false << "Alarm on host Main, zone Yard";
    // No channel has this number, so the number itself stands where the name would be.
    QTest::newRow("number no channel has") << qlonglong(kHost) << 70000 << true << false
                                           << "Alarm on host Main, zone 70000";
    QTest::newRow("another host's subsystems asked for") << qlonglong(kHostForce) << 1 << false << false
                                                         << "Alarm on host Host 102, subsystem Yard, zone Front";
    // With no record neither the host's nor the zone's name can be had, so the line shows 101 and
    // 4. Hall comes from the held map, to which the test adds zone 4.
    QTest::newRow("host without a record") << qlonglong(kHost) << 4 << false << true
                                           << "Alarm on host 101, subsystem Hall, zone 4";
}

void TestAlarmNotices::alarmLine()
{
    QFETCH(qlonglong, host);
    QFETCH(int, zone);
    QFETCH(bool, held);
    QFETCH(bool, infoFails);
    QFETCH(QString, line);
    m_pSim->SetDeviceInfoFails(host, infoFails);
    // Held records win over the service's: here they put zone 4 into Hall.
    SubSystems mapHeld;
    m_pSim->AlarmHost()->GetSubSystems(Text(host), mapHeld);
    // The service has zone 4 in no subsystem, so Hall can appear in the line only if the held map
    // was used.
    if (infoFails)
        mapHeld[1].vecZones.push_back(Code(host, 4));
    // The test's own GetSubSystems call above is in the log and would spoil the count below.
    m_pSim->Log().Clear();
    QCOMPARE(m_pNotices->AlarmLine(host, zone, held || infoFails ? &mapHeld : nullptr), line);
    // A held map must spare the service call altogether; without one exactly one call is allowed.
    QCOMPARE(m_pSim->Log().Count("GetSubSystems"), held || infoFails ? 0 : 1);
}

void TestAlarmNotices::translatedWordOrder()
{
    // Takes one line of each kind: zone 1 is in Hall and uses the text with three names, zone 4 is
    // free and uses the one with two.
    ReorderingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    SubSystems mapHeld;
    m_pSim->AlarmHost()->GetSubSystems(Text(kHost), mapHeld);
    const QString strInSubSystem = m_pNotices->AlarmLine(kHost, 1, &mapHeld);
    const QString strFree = m_pNotices->AlarmLine(kHost, 4, &mapHeld);
    // A failing QCOMPARE leaves the function at once, so the translator is taken out before
    // anything is compared.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(strInSubSystem, QStringLiteral("Zone Door (Hall) of Main in alarm"));
    QCOMPARE(strFree, QStringLiteral("Zone Yard of Main in alarm, Yard!"));
}

void TestAlarmNotices::names()
{
    QCOMPARE(m_pNotices->HostName(kHost), std::string("Main"));
    QCOMPARE(m_pNotices->HostShownName(kHost), QStringLiteral("Main"));
    // The result can be null, and a failed QVERIFY returns, so the dereference on the next line is
    // reached only with a name.
    QVERIFY(m_pNotices->ZoneName(kHost, 5));
    QCOMPARE(*m_pNotices->ZoneName(kHost, 5), std::string("Gate"));
    // Host 101 ends at zone 6, so 7 is the first number past its zones; together with -1 it covers
    // both ends.
    QVERIFY(!m_pNotices->ZoneName(kHost, 7));
    QVERIFY(!m_pNotices->ZoneName(kHost, -1));
    // Unknown to the registry: no names, the id shown.
    QCOMPARE(m_pNotices->HostName(999), std::string());
    QCOMPARE(m_pNotices->HostShownName(999), QStringLiteral("999"));
    QVERIFY(!m_pNotices->ZoneName(999, 1));
}

// One registry read serves a burst; Forget and the end of the burst read afresh.
void TestAlarmNotices::readOncePerBurst()
{
    QCOMPARE(m_pNotices->HostName(kHost), std::string("Main"));
    // From here a fresh read would fail, so a name that still comes back can only be from the
    // record kept earlier.
    m_pSim->SetDeviceInfoFails(kHost, true);
    QCOMPARE(m_pNotices->HostName(kHost), std::string("Main"));
    QVERIFY(m_pNotices->ZoneName(kHost, 1));
    m_pNotices->Forget();
    // The empty name shows that Forget dropped the record and the registry was really asked again.
    QCOMPARE(m_pNotices->HostName(kHost), std::string());
    m_pSim->SetDeviceInfoFails(kHost, false);
    // No burst is on, so once NAMES_MIN_MS has passed the next call reads again and finds the
    // registry answering; the extra 100 ms is slack for the timer.
    QTest::qWait(int(AlarmNotices::NAMES_MIN_MS) + 100);
    QCOMPARE(m_pNotices->HostName(kHost), std::string("Main"));
}

// While events of the burst wait, the names stay up to a second.
void TestAlarmNotices::keptWhileTheBurstGoesOn()
{
    // Set before the first read. The wait below goes past NAMES_MIN_MS, where the names would be
    // read again if no burst were on.
    m_bBurst = true;
    QCOMPARE(m_pNotices->HostName(kHost), std::string("Main"));
    m_pSim->SetDeviceInfoFails(kHost, true);
    QTest::qWait(int(AlarmNotices::NAMES_MIN_MS) + 150);
    QCOMPARE(m_pNotices->HostName(kHost), std::string("Main"));
    // Polls until the name is gone, which proves that a burst that never ends cannot keep old
    // names past NAMES_MAX_MS. The time already waited above counts towards it, so the limit is
    // generous.
    QTRY_COMPARE_WITH_TIMEOUT(m_pNotices->HostName(kHost), std::string(), int(AlarmNotices::NAMES_MAX_MS) + 500);
}

void TestAlarmNotices::changeBetweenAlarms_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("zone");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // The host's record is read again once a burst: its rows wait for the next one.
    QTest::addColumn<bool>("nextBurst");
    QTest::newRow("unnamed zone") << CHANGE_NONE << 3 << "Alarm on host Plant, zone 3" << "Alarm on host Plant, zone 3" << false;
    QTest::newRow("zone renamed") << ZONE_RENAMED << 1 << "Alarm on host Plant, subsystem North, zone Door"
                                  << "Alarm on host Plant, subsystem North, zone Front door" << false;
    QTest::newRow("subsystem renamed") << SUBSYSTEM_RENAMED << 1 << "Alarm on host Plant, subsystem North, zone Door"
                                       << "Alarm on host Plant, subsystem Upper, zone Door" << false;
    QTest::newRow("zone moved") << ZONE_MOVED << 1 << "Alarm on host Plant, subsystem North, zone Door"
                                << "Alarm on host Plant, subsystem South, zone Door" << false;
    QTest::newRow("zone left its subsystem") << ZONE_LEFT_SUBSYSTEM << 1 << "Alarm on host Plant, subsystem North, zone Door"
                                             << "Alarm on host Plant, zone Door" << false;
    // Zone 3 was in no subsystem before, and the new membership is checked only after the wait,
    // while a zone that moves or leaves must show it at once.
    QTest::newRow("zone joined a subsystem") << ZONE_JOINED_SUBSYSTEM << 3 << "Alarm on host Plant, zone 3"
                                             << "Alarm on host Plant, subsystem South, zone 3" << true;
    // The subsystem stays because its held list still has the zone's code; only the name gives way
    // to the number.
    QTest::newRow("channel removed") << CHANNEL_REMOVED << 1 << "Alarm on host Plant, subsystem North, zone Door"
                                     << "Alarm on host Plant, subsystem North, zone 1" << false;
    QTest::newRow("channel numbered anew") << NUMBER_CHANGED << 1 << "Alarm on host Plant, subsystem North, zone Door"
                                           << "Alarm on host Plant, subsystem North, zone 1" << false;
    QTest::newRow("channel now another device's") << CHANNEL_OF_ANOTHER_DEVICE << 1
                                                  << "Alarm on host Plant, subsystem North, zone Door"
                                                  << "Alarm on host Plant, subsystem North, zone 1" << false;
    // Uses zone 2, whose own names do not change, so the host's name is the only difference
    // between the two lines.
    QTest::newRow("host renamed") << HOST_RENAMED << 2 << "Alarm on host Plant, subsystem South, zone Hall"
                                  << "Alarm on host Works, subsystem South, zone Hall" << true;
    QTest::newRow("channel added") << CHANNEL_ADDED << 4 << "Alarm on host Plant, zone 4" << "Alarm on host Plant, zone Cellar"
                                   << true;
}

// Zone and subsystem names are read for each alarm; what the registry changed is never named as
// it was, nor a zone by another channel's name.
void TestAlarmNotices::changeBetweenAlarms()
{
    QFETCH(Change, change);
    QFETCH(int, zone);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, nextBurst);
    ChangingRegistry registry;
    SubSystems mapHeld;
    MakePlant(registry, mapHeld);
    // Also makes AlarmNotices take in the old state; without this first line the change would have
    // nothing kept to be set against.
    QCOMPARE(m_pNotices->AlarmLine(kPlant, zone, &mapHeld), before);

    KelvoLogic::ChannelInfo* pDoor = registry.Channel(kPlant, 1);
    switch (change) {
    case CHANGE_NONE: break;
    case ZONE_RENAMED: pDoor->strName = "Front door"; break;
    case SUBSYSTEM_RENAMED: mapHeld[1].strName = "Upper"; break;
    case ZONE_MOVED:
        // Both lists have to change: if North still had the zone, its lower number would win over
        // South and the move would not show.
        mapHeld[1].vecZones.clear();
        mapHeld[2].vecZones.push_back(Code(kPlant, 1));
        break;
    case ZONE_LEFT_SUBSYSTEM: mapHeld[1].vecZones.clear(); break;
    case ZONE_JOINED_SUBSYSTEM: mapHeld[2].vecZones.push_back(Code(kPlant, 3)); break;
    case HOST_RENAMED: registry.mapDevices[kPlant].strName = "Works"; break;
    // pDoor is dangling after the erase and must not be used below the switch.
    case CHANNEL_REMOVED: registry.mapDevices[kPlant].mapChannels.erase(pDoor->llChannelId); break;
    // The key stays the same, so an index made earlier still leads to this channel. The line must
    // then show 1, not Door, since the channel no longer has that number.
    case NUMBER_CHANGED: pDoor->nChannelNo = 9; break;
    // The record still lies under its old key in device 7 but says it belongs to device 8, so its
    // name must not be used for a zone of 7.
    case CHANNEL_OF_ANOTHER_DEVICE: pDoor->llDeviceId = 8; break;
    case CHANNEL_ADDED: registry.AddZone(kPlant, 4, "Cellar"); break;
    }
    if (nextBurst)
        QTest::qWait(int(AlarmNotices::NAMES_MIN_MS) + 50);
    QCOMPARE(m_pNotices->AlarmLine(kPlant, zone, &mapHeld), after);
    if (change == NUMBER_CHANGED) {
        // The channel is found under its new number once the index is made again.
        QTest::qWait(int(AlarmNotices::NAMES_MIN_MS) + 50);
        // No held list has the code of zone 9, so the line names no subsystem, while North still
        // lists zone 1, which now has no channel.
        QCOMPARE(m_pNotices->AlarmLine(kPlant, 9, &mapHeld), QStringLiteral("Alarm on host Plant, zone Door"));
        QCOMPARE(m_pNotices->AlarmLine(kPlant, 1, &mapHeld), QStringLiteral("Alarm on host Plant, subsystem North, zone 1"));
    }
}

// The record of a host of thousands of channels carries every one of them: it is read again no
// sooner than a quarter of a millisecond per channel, while a small host's is read once a burst.
void TestAlarmNotices::bigHostRecordKeptLonger()
{
    const int64_t kBig = 8;
    // 4096 channels at a quarter of a millisecond each make 1024 ms. The wait of NAMES_MIN_MS + 50
    // below has to stay well under that, or the big host would be read again too early for the
    // checks.
    const int nZones = 4096;   // kept about a second
    ChangingRegistry registry;
    SubSystems mapHeld;
    MakePlant(registry, mapHeld);
    registry.mapDevices[kBig].strName = "Yard";
    for (int z = 1; z <= nZones; ++z)
        registry.AddZone(kBig, z, "Z" + std::to_string(z));
    QCOMPARE(m_pNotices->AlarmLine(kBig, 17, nullptr), QStringLiteral("Alarm on host Yard, zone Z17"));
    // Reads the small host in the same burst, so that both records are equally old when the wait
    // ends.
    QCOMPARE(m_pNotices->HostName(kPlant), std::string("Plant"));
    QTest::qWait(int(AlarmNotices::NAMES_MIN_MS) + 50);

    registry.mapDevices[kBig].strName = "Field";
    registry.mapDevices[kPlant].strName = "Works";
    registry.Channel(kBig, 17)->strName = "Pump";
    // One line mixes both ages: the host's name is still the kept one, while the zone's new name
    // is there because its channel is read for each alarm.
    QCOMPARE(m_pNotices->AlarmLine(kBig, 17, nullptr), QStringLiteral("Alarm on host Yard, zone Pump"));
    QCOMPARE(m_pNotices->HostName(kPlant), std::string("Works"));
    // The big host was asked for once in spite of two lines, while the small one was read again
    // after the wait.
    QCOMPARE(registry.mapInfoCalls[kBig], 1);
    QCOMPARE(registry.mapInfoCalls[kPlant], 2);
    // The limit is 1024 + 500 = 1524 ms from here, more than the record has left to be kept.
    QTRY_COMPARE_WITH_TIMEOUT(m_pNotices->AlarmLine(kBig, 17, nullptr), QStringLiteral("Alarm on host Field, zone Pump"),
                              nZones / 4 + 500);
    // The polling above asked for many lines, yet only one more read was made, so repeated alarms
    // do not shorten the time a record is kept.
    QCOMPARE(registry.mapInfoCalls[kBig], 2);
}

void TestAlarmNotices::stormReadsOneChannelPerLine_data()
{
    QTest::addColumn<int>("firstZone");
    QTest::addColumn<QString>("line");   // of the storm's last alarm
    QTest::newRow("named zone") << 1 << "Alarm on host Plant, subsystem North, zone Door";
    // The storm counts up from 100, so its last alarm is for zone 100 + 1999 = 2099.
    QTest::newRow("numbers no channel has") << 100 << "Alarm on host Plant, zone 2099";
}

// A storm of alarms reads the host's record once, and one channel for a zone that has one; a
// storm of numbers that no channel has makes the index again at most once a burst.
void TestAlarmNotices::stormReadsOneChannelPerLine()
{
    QFETCH(int, firstZone);
    QFETCH(QString, line);
    const int nAlarms = 2000;
    const bool bNamed = firstZone == 1;
    ChangingRegistry registry;
    SubSystems mapHeld;
    MakePlant(registry, mapHeld);
    // Making the index reads each channel once, which is 3 calls for this host.
    const int nChannels = static_cast<int>(registry.mapDevices[kPlant].mapChannels.size());
    for (int nBurst = 1; nBurst <= 2; ++nBurst) {
        QString strLast;
        // A named zone repeats the same number, so each alarm finds its channel; otherwise each
        // alarm has a new number, so no answer kept for an earlier one can help.
        for (int i = 0; i < nAlarms; ++i)
            strLast = m_pNotices->AlarmLine(kPlant, bNamed ? firstZone : firstZone + i, &mapHeld);
        QCOMPARE(strLast, line);
        // The first burst makes the index; in the second a miss makes it again, once.
        const int nIndexed = bNamed ? 1 : nBurst;
        // Holds only if all 2000 lines are made while the record is still kept, so a much slower
        // AlarmLine would fail here too.
        QCOMPARE(registry.mapInfoCalls[kPlant], nBurst);
        // For the named zone this is 3 + 2000 = 2003 calls after the first burst and 3 + 4000 =
        // 4003 after the second. For numbers without a channel it is 3, then 6, as there is no
        // channel to read for the line itself.
        QCOMPARE(registry.nChannelCalls, nChannels * nIndexed + (bNamed ? nAlarms * nBurst : 0));
        // m_bBurst is false throughout, so this pause alone ends the burst and lets the second
        // round read the record again.
        QTest::qWait(int(AlarmNotices::NAMES_MIN_MS) + 50);
    }
}

QTEST_MAIN(TestAlarmNotices)
#include "tst_AlarmNotices.moc"
