/*
 * Puts a simulated alarm site on an MQTT broker. The registry, devices and host states go out as
 * retained snapshots, and the alarm service's notifications as events numbered per host. An event
 * marks its host dirty, and the flush timer later publishes one fresh snapshot carrying the last
 * number. Commands arrive in the link's callback, are checked, carried out and answered on their
 * response topic. Connects and losses are queued to the object's own thread, where the timers run.
 * m_mutex guards the host table and the ids of seen commands, so code holding it must not call a
 * method that takes it again.
 */
#include "SiteServer.h"
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTimer>
#include "SimEvent.h"
#include "SimStore.h"
#include "Simulation.h"
#include "SiteCallLog.h"
#include "SitePayload.h"

using AlarmSim::SimStore;
using namespace DeviceFuncLogical;

namespace AlarmSite {

namespace {

// Makes the text the call log shows for a command. A rename leaves out the new name, and a zone
// list is given only as its length. An operation without fields of its own, such as
// request-host-info, falls through and is logged by its bare name.
QString Describe(const SiteCommand& command)
{
    const QString& op = command.strOp;
    if (op == QLatin1String("set-status"))
        return QStringLiteral("set-status %1 %2 %3").arg(QString::fromStdString(command.strCode)).arg(command.nTarget).arg(command.nOperation);
    if (op == QLatin1String("subsystem-op"))
        return QStringLiteral("subsystem-op %1 %2").arg(command.nSubSystem).arg(command.nOperation);
    if (op == QLatin1String("rename-subsystem"))
        return QStringLiteral("rename-subsystem %1").arg(command.nSubSystem);
    if (op == QLatin1String("set-subsystem-zones"))
        return QStringLiteral("set-subsystem-zones %1 %2").arg(command.nSubSystem).arg(command.vecZones.size());
    if (op == QLatin1String("enable-subsystem"))
        return QStringLiteral("enable-subsystem %1 %2").arg(command.nSubSystem).arg(command.bEnable ? 1 : 0);
    if (op == QLatin1String("set-alarm-out"))
        return QStringLiteral("set-alarm-out %1 %2").arg(command.nIndex).arg(command.bOn ? 1 : 0);
    return op;
}

} // namespace

// Fills the host table before attaching as observer, so a notification finds its host there and
// the table needs no lock yet. Nothing goes to the broker until Start.
SiteServer::SiteServer(AlarmSim::Simulation* pSim, const QString& strName, SiteCallLog* pLog, QObject* pParent)
    : QObject(pParent)
    , m_pSim(pSim)
    , m_strName(strName)
    , m_pLog(pLog)
    , m_pFlush(new QTimer(this))
    , m_pAlive(new QTimer(this))
    , m_pReconnect(new QTimer(this))
{
    // Eight random bytes become 16 hex digits that mark this run. They go into the messages and
    // the client id, so a restarted site can be told from the run before it.
    quint32 arrWords[2];
    QRandomGenerator::system()->fillRange(arrWords);
    m_strEpoch = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(arrWords), sizeof(arrWords)).toHex());
    m_pFlush->setInterval(FLUSH_MS);
    connect(m_pFlush, SIGNAL(timeout()), this, SLOT(OnFlush()));
    m_pAlive->setInterval(ALIVE_MS);
    connect(m_pAlive, SIGNAL(timeout()), this, SLOT(OnAlive()));
    // Single shot, because each attempt sets its own delay: the growing backoff after a loss, or 8
    // s after a refusal.
    m_pReconnect->setSingleShot(true);
    connect(m_pReconnect, SIGNAL(timeout()), this, SLOT(OnReconnect()));

    // The hosts, their zones and outputs: fixed for the run, looked at for every snapshot.
    std::vector<int64_t> vecIds;
    m_pSim->DeviceManager()->GetDeviceIds(vecIds);
    // Keeps the registry's order, which the map of hosts, sorted by id, would lose.
    m_vecOrder = vecIds;
    for (int64_t llId : vecIds) {
        // Only alarm hosts get an entry, and Notify and OnCommand turn away any id without one.
        if (m_pSim->DeviceManager()->GetDeviceType(llId) != KelvoLogic::DEVICE_TYPE_ALARM_HOST)
            continue;
        Host& host = m_mapHosts[llId];
        KelvoLogic::DeviceInfo info;
        m_pSim->DeviceManager()->GetDeviceInfo(llId, info);
        for (const auto& channel : info.mapChannels) {
            if (channel.second.nChannelType == KelvoLogic::CHANNEL_ZONE)
                host.listZones.append(channel.second.nChannelNo);
            else if (channel.second.nChannelType == KelvoLogic::CHANNEL_ALARM_OUT)
                host.listOutputs.append(channel.second.nChannelNo);
        }
        // The device is asked for its subsystem data at once; a late host answers later.
        std::map<int, SubSystemInfo> mapSubs;
        m_pSim->AlarmHost()->GetSubSystems(SimStore::HostText(llId), mapSubs);
    }
    m_pSim->Log().SetEnabled(false);
    m_pSim->AlarmHost()->AttachObserver(this);
}

// Stop comes first: it joins the storm threads, which use this object and the simulation, before
// the observer is detached.
SiteServer::~SiteServer()
{
    Stop();
    m_pSim->AlarmHost()->DetachObserver(this);
}

// With the prefix "P", "host/7/state" becomes "P/host/7/state". The prefix is set in Start, so no
// topic may be built before that.
std::string SiteServer::Topic(const std::string& strRest) const
{
    return m_strPrefix + "/" + strRest;
}

// Builds a new link for every attempt, the first one and each reconnect, and stops the old one
// beforehand. True means only that the link has started; whether the login succeeds is reported
// later through OnConnected.
bool SiteServer::Connect(QString& strError)
{
    if (m_pLink)
        m_pLink->Stop();
    m_pLink = std::make_unique<MqttLink>();
    MqttLink* pLink = m_pLink.get();
    // Subscribes right in the callback and on every connect, so a new link hears commands again.
    // The rest is queued, because OnConnected works with timers that belong to this object's
    // thread.
    pLink->fnConnected = [this, pLink](int nReason) {
        if (nReason == 0)
            pLink->Subscribe(Topic("host/+/command"), 1);
        QMetaObject::invokeMethod(this, "OnConnected", Qt::QueuedConnection, Q_ARG(int, nReason));
    };
    pLink->fnLost = [this](int nReason, const QString& strWhy) {
        QMetaObject::invokeMethod(this, "OnLost", Qt::QueuedConnection, Q_ARG(int, nReason), Q_ARG(QString, strWhy));
    };
    // Not queued: OnCommand runs on whichever thread the link calls from, hence its locking.
    pLink->fnMessage = [this](const MqttLink::Message& message) { OnCommand(message); };
    MqttLink::Settings settings;
    settings.url = m_url;
    settings.credentials = m_credentials;
    settings.strClientId = "alarmhost-site-" + m_strEpoch.toStdString();
    // The will is an offline status on the same topic as the online one. The broker sends it when
    // the connection ends without a proper goodbye; Stop covers the orderly case by publishing the
    // same content itself.
    settings.strWillTopic = Topic("site");
    SiteStatus will;
    will.bOnline = false;
    will.strEpoch = m_strEpoch;
    will.strName = m_strName;
    settings.willPayload = SitePayload::Write(will);
    return pLink->Start(settings, strError);
}

// Connects and waits up to nWaitMs for the broker's answer; with a wait of 0 it gives up at once.
// A refused login ends the wait early. The flush and alive timers start only after a first
// successful connect.
bool SiteServer::Start(const SiteUrl& url, const SiteCredentials& credentials, int nWaitMs, QString& strError)
{
    m_url = url;
    m_credentials = credentials;
    m_strPrefix = url.strPrefix.toStdString();
    if (!Connect(strError))
        return false;
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    // OnConnected is queued to this thread, so an event loop has to run here or the flags would
    // never change. The loop is left every 20 ms to look at them and the clock. Retries scheduled
    // by OnLost run in here as well.
    while (!m_bConnectedOnce && m_nRefusal == 0 && clock.elapsed() < nWaitMs) {
        QTimer::singleShot(20, &loop, SLOT(quit()));
        loop.exec();
    }
    if (m_nRefusal != 0) {
        strError = QStringLiteral("%1: the broker refused the login: %2").arg(url.Shown(), MqttLink::ReasonText(m_nRefusal));
        Stop();
        return false;
    }
    if (!m_bConnectedOnce) {
        strError = QStringLiteral("%1: cannot reach the broker").arg(url.Shown());
        Stop();
        return false;
    }
    m_pFlush->start();
    m_pAlive->start();
    return true;
}

// Start calls this on failure and the destructor calls it again; the second call finds no storms
// and no link left. The link must outlive the storm threads, whose alarms can end in a publish, so
// they are joined before it is reset.
void SiteServer::Stop()
{
    // Set before the joins: the storm loops watch it, and without it each join would wait for a
    // storm's full length. It also keeps OnLost and OnReconnect from starting a new link.
    m_bStopping = true;
    for (std::thread& storm : m_vecStorms) {
        if (storm.joinable())
            storm.join();
    }
    m_vecStorms.clear();
    m_pFlush->stop();
    m_pAlive->stop();
    m_pReconnect->stop();
    if (m_pLink && m_pLink->IsConnected()) {
        // Leaving on purpose: the consoles are told now, not when the broker notices.
        SiteStatus status;
        // bOnline keeps its default of false, which makes this the offline notice.
        status.strEpoch = m_strEpoch;
        status.strName = m_strName;
        m_pLink->Publish(Topic("site"), SitePayload::Write(status), 1, true);
    }
    if (m_pLink) {
        m_pLink->Stop();
        m_pLink.reset();
    }
}

// Runs for every login answer, 0 meaning accepted. A refusal during Start is left for Start to
// report through m_nRefusal; one after an earlier success is retried after 8 s, since the site was
// already running.
void SiteServer::OnConnected(int nReason)
{
    if (nReason != 0) {
        m_nRefusal = nReason;
        emit signalMessage(QStringLiteral("the broker refused the login: %1").arg(MqttLink::ReasonText(nReason)));
        if (m_bConnectedOnce && !m_bStopping)
            m_pReconnect->start(8000);
        return;
    }
    // A good login puts the backoff back to its first step, so the next loss is retried after 500
    // ms.
    m_nBackoffMs = 500;
    if (m_bConnectedOnce)
        emit signalMessage(QStringLiteral("connected to the broker again; the site is published anew"));
    m_bConnectedOnce = true;
    // Everything is published on each connect, as changes made while the link was down may not
    // have reached the broker.
    PublishAll();
}

// Schedules a reconnect and doubles the delay for the next one: 500, 1000, 2000, 4000, then 8000
// ms for good. A timer already running is not restarted, so repeated reports cannot keep pushing
// the attempt back.
void SiteServer::OnLost(int, const QString& strWhy)
{
    if (m_bStopping)
        return;
    emit signalMessage(strWhy);
    if (!m_pReconnect->isActive())
        m_pReconnect->start(m_nBackoffMs);
    m_nBackoffMs = std::min(m_nBackoffMs * 2, 8000);
}

void SiteServer::OnReconnect()
{
    if (m_bStopping)
        return;
    QString strError;
    if (!Connect(strError)) {
        emit signalMessage(strError);
        // The delay is used as it stands; only OnLost doubles it.
        m_pReconnect->start(m_nBackoffMs);
    }
}

// Gathers a device from the registry, the device object and the alarm service. It returns false,
// with the record untouched, when the registry does not give the device. A missing device object
// or host info merely leaves the build time or firmware empty.
bool SiteServer::ReadDevice(int64_t llId, SiteDevice& device)
{
    KelvoLogic::IDeviceManager* pRegistry = m_pSim->DeviceManager();
    KelvoLogic::DeviceInfo info;
    if (pRegistry->GetDeviceInfo(llId, info) != 0)
        return false;
    device.llId = llId;
    device.llGroup = info.llGroupId;
    device.nType = static_cast<int>(info.llDeviceType);
    device.strName = QString::fromStdString(info.strName);
    device.strModel = QString::fromStdString(info.strModel);
    device.strSerial = QString::fromStdString(info.strSerial);
    if (KelvoLogic::IDevice* pDevice = pRegistry->GetDevice(llId)) {
        device.strBuildTime = QString::fromUtf8(pDevice->GetBuildTime());
        // GetDevice hands out a reference that has to be given back; the build time is copied into
        // a QString before that.
        pDevice->Release();
    }
    HostInfo hostInfo;
    if (m_pSim->AlarmHost()->GetHostInfo(SimStore::HostText(llId), hostInfo) == 0)
        device.strFirmware = QString::fromStdString(hostInfo.strVersion);
    for (const auto& channel : info.mapChannels) {
        const SiteChannel site{channel.second.nChannelNo, QString::fromStdString(channel.second.strName)};
        switch (channel.second.nChannelType) {
        case KelvoLogic::CHANNEL_ZONE: device.listZones.append(site); break;
        case KelvoLogic::CHANNEL_ALARM_OUT: device.listOutputs.append(site); break;
        case KelvoLogic::CHANNEL_VIDEO: device.listVideo.append(site); break;
        default: break;
        }
    }
    return true;
}

// When the service has no answer, the record holds just the number and the defaults, that is,
// activated with state 0 and no zones.
SiteSubSystem SiteServer::ReadSubSystem(int64_t llHost, int nSubSystem)
{
    SiteSubSystem sub;
    sub.nNumber = nSubSystem;
    SubSystemInfo info;
    if (m_pSim->AlarmHost()->GetSubSystemInfo(SimStore::HostText(llHost), nSubSystem, info) != 0)
        return sub;
    // Subsystem names are in the local 8-bit encoding, unlike the device names, which are read as
    // UTF-8. OnCommand converts a rename the opposite way; the two must stay a pair or names with
    // accents break.
    sub.strName = QString::fromLocal8Bit(info.strName.c_str(), static_cast<int>(info.strName.size()));
    for (const std::string& strZone : info.vecZones) {
        int64_t llDevice = 0;
        int nZone = -1;
        // Codes that do not parse, or that carry no zone number above 0, are left out of the list.
        if (SimStore::ReadCode(strZone, llDevice, nZone) && nZone > 0)
            sub.listZones.append(nZone);
    }
    sub.bActivated = info.bActivated;
    sub.nState = info.nState;
    return sub;
}

// Builds the full snapshot of a host by asking the services afresh. llSeq is the event number the
// caller took beforehand and is only passed through.
SiteHostState SiteServer::ReadState(int64_t llHost, int64_t llSeq)
{
    DeviceFuncLogical::IAlarmHostFunction* pService = m_pSim->AlarmHost();
    const std::string strHost = SimStore::HostText(llHost);
    QList<int> listZones;
    QList<int> listOutputs;
    {
        // The lists are copied so that the lock is free during the service calls below; a
        // notification raised meanwhile needs the same mutex.
        std::lock_guard<std::mutex> lock(m_mutex);
        listZones = m_mapHosts[llHost].listZones;
        listOutputs = m_mapHosts[llHost].listOutputs;
    }
    SiteHostState state;
    state.strEpoch = m_strEpoch;
    state.llSeq = llSeq;
    state.bOnline = m_pSim->DeviceManager()->IsOnline(llHost);
    const int nState = pService->GetState(strHost);
    // A negative answer for the host is shown as state 0, while zone states are passed on as they
    // come.
    state.nState = nState < 0 ? 0 : nState;
    state.vecZones.reserve(static_cast<size_t>(listZones.size()));
    for (int nZone : listZones)
        state.vecZones.emplace_back(nZone, pService->GetState(SimStore::ZoneCode(llHost, nZone)));
    std::map<int, SubSystemInfo> mapSubs;
    // Ready means that the subsystem data could be had. A host that answers late is first
    // published as not ready, then again when Notify gets EVT_TIME_OUT.
    state.bReady = pService->GetSubSystems(strHost, mapSubs) == 0;
    for (const auto& sub : mapSubs)
        state.listSubSystems.append(ReadSubSystem(llHost, sub.first));
    for (int nOut : listOutputs) {
        KelvoLogic::AlarmOutInfo out;
        // The channel number goes in with the structure and selects the output. An output whose
        // query fails is missing from the snapshot, not shown as off.
        out.nChannel = nOut;
        if (m_pSim->DeviceManager()->GetAlarmOutInfo(llHost, &out) == 0)
            state.vecOutputs.emplace_back(nOut, out.nState != 0);
    }
    HostInfo info;
    if (pService->GetHostInfo(strHost, info) == 0) {
        state.info.llTime = info.llDeviceTime;
        state.info.strVersion = QString::fromStdString(info.strVersion);
        state.info.nPower = info.nPowerState;
        state.info.nCapacity = info.nCapacity;
        state.info.vecAlarm = info.vecAlarmState;
    }
    return state;
}

// Publishes one retained snapshot. It takes m_mutex itself, so it must be called without it.
void SiteServer::PublishState(int64_t llHost)
{
    int64_t llSeq = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Host& host = m_mapHosts[llHost];
        // Cleared before the reading, not after. If 41 is taken here and event 42 comes during the
        // read, the snapshot is stamped 41 though it may already show 42's change; the mark is set
        // again and the next flush publishes a snapshot for 42. Clearing it afterwards would lose
        // that mark.
        host.bDirty = false;
        llSeq = host.llSeq;
    }
    // Read after the number is taken: the snapshot holds at least the events up to it.
    const SiteHostState state = ReadState(llHost, llSeq);
    if (m_pLink)
        m_pLink->Publish(Topic("host/" + std::to_string(llHost) + "/state"), SitePayload::Write(state), 1, true);
}

void SiteServer::PublishAll()
{
    if (!m_pLink)
        return;
    SiteStatus status;
    status.bOnline = true;
    status.strEpoch = m_strEpoch;
    status.strName = m_strName;
    SiteRegistry registry;
    registry.strEpoch = m_strEpoch;
    std::vector<int64_t> vecIds;
    m_pSim->DeviceManager()->GetDeviceIds(vecIds);
    registry.vecDevices = vecIds;
    std::vector<int64_t> vecGroups;
    m_pSim->DeviceManager()->GetGroupIds(vecGroups);
    for (int64_t llGroup : vecGroups) {
        KelvoLogic::GroupInfo info;
        if (m_pSim->DeviceManager()->GetGroupInfo(llGroup, info) == 0)
            registry.listGroups.append(SiteGroup{info.llGroupId, info.llParentId, QString::fromStdString(info.strName)});
    }
    // The registry, then each device before its state, the status last: a console takes a
    // state only for a host the registry lists, and one that sees the site online finds
    // everything in place. A console subscribing later gets the retained ones in its own order.
    m_pLink->Publish(Topic("registry"), SitePayload::Write(registry), 1, true);
    for (int64_t llId : vecIds) {
        SiteDevice device;
        if (ReadDevice(llId, device))
            m_pLink->Publish(Topic("device/" + std::to_string(llId)), SitePayload::Write(device), 1, true);
        // If ReadDevice failed, nType is still 0 and the state is skipped too.
        if (device.nType == KelvoLogic::DEVICE_TYPE_ALARM_HOST)
            PublishState(llId);
    }
    m_pLink->Publish(Topic("site"), SitePayload::Write(status), 1, true);
    // Sent at once, so that consoles need not wait a whole interval for the first sign of life.
    m_pLink->Publish(Topic("site/alive"), SitePayload::WriteAlive(m_strEpoch), 0, false);
}

// Turns a burst of events into one snapshot per host and interval. The ids are collected under the
// lock and published after its release, because PublishState locks the same mutex and would
// otherwise block forever.
void SiteServer::OnFlush()
{
    std::vector<int64_t> vecDirty;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& host : m_mapHosts) {
            if (host.second.bDirty)
                vecDirty.push_back(host.first);
        }
    }
    for (int64_t llHost : vecDirty)
        PublishState(llHost);
}

void SiteServer::OnAlive()
{
    // Neither acknowledged nor retained: a lost one is made up for by the next, and a late
    // subscriber is not handed an old sign of life.
    if (m_pLink)
        m_pLink->Publish(Topic("site/alive"), SitePayload::WriteAlive(m_strEpoch), 0, false);
}

// Turns a notification of the alarm service into a numbered event. Data that the bare codes do not
// carry, such as a subsystem or host info, is read first, without the lock, and attached. Codes
// that do not parse and hosts not in the table are dropped.
void SiteServer::Notify(const Param& param)
{
    int64_t llHost = 0;
    int nZone = -1;
    if (!SimStore::ReadCode(param.strCode, llHost, nZone))
        return;
    const std::string strHost = SimStore::HostText(llHost);
    if (param.nKind == EVT_TIME_OUT) {
        // The host's subsystem data has come: its snapshot says so.
        PublishState(llHost);
        return;
    }
    SiteEvent event;
    event.strEpoch = m_strEpoch;
    event.bHasKind = true;
    event.param = param;
    switch (param.nKind) {
    case EVT_CHANGE_STATUS:
        // Online is attached only when the code is the host's own, not a zone's, and nArg2 is 1.
        // The value is asked from the device manager.
        if (param.strCode == strHost && param.nArg2 == 1) {
            event.bHasOnline = true;
            event.bOnline = m_pSim->DeviceManager()->IsOnline(llHost);
        }
        break;
    case EVT_CHANGE_SYSTEM_NAME:
    case EVT_UPDATE_SUBSYSTEM:
    case EVT_ENABLE_SUBSYSTEM:
        // A negative nArg1 marks a failure, so the event goes out without subsystem data.
        // Otherwise nArg2 is the subsystem's number.
        if (param.nArg1 >= 0) {
            event.bHasSubSystem = true;
            event.subSystem = ReadSubSystem(llHost, param.nArg2);
        }
        break;
    case EVT_GET_HOST_INFO: {
        HostInfo info;
        if (param.nArg1 >= 0 && m_pSim->AlarmHost()->GetHostInfo(strHost, info) == 0) {
            event.bHasInfo = true;
            event.info.llTime = info.llDeviceTime;
            event.info.strVersion = QString::fromStdString(info.strVersion);
            event.info.nPower = info.nPowerState;
            event.info.nCapacity = info.nCapacity;
            event.info.vecAlarm = info.vecAlarmState;
        }
        break;
    }
    default:
        break;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_mapHosts.find(llHost);
        if (it == m_mapHosts.end())
            return;
        // Number and dirty mark change under one lock, so PublishState sees both or neither.
        event.llSeq = ++it->second.llSeq;
        it->second.bDirty = true;
        // Published under the lock: the numbers reach the broker in order.
        if (m_pLink)
            m_pLink->Publish(Topic("host/" + strHost + "/event"), SitePayload::Write(event), 1, false);
        // Erased only after the event has its number and is out. Later notifications for this host
        // then end at the lookup above.
        if (param.nKind == EVT_DELETE_DEVICE)
            m_mapHosts.erase(it);
    }
    if (param.nKind == EVT_DELETE_DEVICE && m_pLink) {
        // In MQTT an empty retained payload removes the retained message, so new subscribers no
        // longer get the deleted device or its state. The registry is then read and published
        // again.
        m_pLink->Publish(Topic("device/" + strHost), QByteArray(), 1, true);
        m_pLink->Publish(Topic("host/" + strHost + "/state"), QByteArray(), 1, true);
        SiteRegistry registry;
        registry.strEpoch = m_strEpoch;
        m_pSim->DeviceManager()->GetDeviceIds(registry.vecDevices);
        std::vector<int64_t> vecGroups;
        m_pSim->DeviceManager()->GetGroupIds(vecGroups);
        for (int64_t llGroup : vecGroups) {
            KelvoLogic::GroupInfo info;
            if (m_pSim->DeviceManager()->GetGroupInfo(llGroup, info) == 0)
                registry.listGroups.append(SiteGroup{info.llGroupId, info.llParentId, QString::fromStdString(info.strName)});
        }
        m_pLink->Publish(Topic("registry"), SitePayload::Write(registry), 1, true);
    }
}

// Tells whether a command's id came before, and remembers it if not. The queue holds the ids in
// order of arrival, so the old ones are all at its front; queue and set must change together. A
// repeat does not renew an id's time. The steady clock keeps changes of the system time from
// upsetting the window.
bool SiteServer::Seen(const QByteArray& id)
{
    const auto tNow = std::chrono::steady_clock::now();
    std::lock_guard<std::mutex> lock(m_mutex);
    while (!m_queueSeen.empty() && tNow - m_queueSeen.front().first > std::chrono::seconds(SEEN_IDS_SECONDS)) {
        m_setSeen.erase(m_queueSeen.front().second);
        m_queueSeen.pop_front();
    }
    if (!m_setSeen.insert(id).second)
        return true;
    m_queueSeen.emplace_back(tNow, id);
    return false;
}

// Checks a command step by step, carries it out and publishes the result. A message that fails a
// check is only logged and gets no answer. The id is looked up last, so a message refused before
// that does not use up its id.
void SiteServer::OnCommand(const MqttLink::Message& message)
{
    // The log shows at most 64 hex digits, the first 32 bytes of an id that may have 64.
    const QString strId = QString::fromLatin1(message.correlation.toHex().left(64));
    const std::string strPrefix = Topic("host/");
    const std::string& strTopic = message.strTopic;
    const auto ignore = [&](const char* pszWhy, const QString& strDetails) {
        if (m_pLog)
            m_pLog->Add(QStringLiteral("ignored"), strId, QStringLiteral("%1 %2 %3").arg(QLatin1String(pszWhy),
                    QString::fromStdString(strTopic).left(200), strDetails));
    };
    if (message.correlation.isEmpty() || message.correlation.size() > 64)
        return ignore("bad", QStringLiteral("no correlation id"));
    if (!message.bHasExpiry || message.nExpirySeconds == 0)
        return ignore("expired", QStringLiteral("no message expiry"));
    // The answer goes to a topic the sender chose, so it has to lie under result/ with something
    // after it: "P/result/c1" passes, "P/result/" does not. Wildcards are refused because MQTT
    // does not allow publishing to them.
    const std::string strResultPrefix = Topic("result/");
    if (message.strResponseTopic.compare(0, strResultPrefix.size(), strResultPrefix) != 0
        || message.strResponseTopic.size() == strResultPrefix.size()
        || message.strResponseTopic.find_first_of("+#", strResultPrefix.size()) != std::string::npos)
        return ignore("bad", QStringLiteral("response topic not under the site's result/"));
    // The broker hands a retained message to each new subscription, so such a command would come
    // back on every reconnect.
    if (message.bRetained)
        return ignore("bad", QStringLiteral("a retained command"));
    // "P/host/ID/command"
    int64_t llHost = 0;
    // In "P/host/12/command" the prefix is 7 long and nEnd is 9, which leaves "12". In
    // "P/host/command" nEnd is 6, inside the prefix, and the topic is refused.
    const size_t nEnd = strTopic.rfind("/command");
    if (strTopic.compare(0, strPrefix.size(), strPrefix) != 0 || nEnd == std::string::npos || nEnd <= strPrefix.size()
        || !SimStore::ReadHostText(strTopic.substr(strPrefix.size(), nEnd - strPrefix.size()), llHost))
        return ignore("bad", QStringLiteral("not a host's command topic"));
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_mapHosts.count(llHost))
            return ignore("bad", QStringLiteral("no such host"));
    }
    SiteCommand command;
    QString strFault;
    if (!SitePayload::Read(message.payload, command, strFault))
        return ignore("bad", strFault);
    // The broker drops a command that waited there too long; one that waited on this side (a
    // site held up) is caught by its stamp. Clocks are kept in step; a stamp from the future
    // beyond the expiry is no more to be trusted than one from the past.
    const int64_t llAge = QDateTime::currentMSecsSinceEpoch() - command.llSentMs;
    // With an expiry of 10 s, a stamp 10000 ms old still passes and one of 10001 ms does not, and
    // the same holds for stamps ahead of this clock. The expiry is taken from the payload, since
    // an MQTT broker lowers the message's own by the time it waited there.
    if (llAge > int64_t(command.nExpirySeconds) * 1000 || -llAge > int64_t(command.nExpirySeconds) * 1000)
        return ignore("expired", QStringLiteral("sent %1 ms ago, expiry %2 s: %3").arg(llAge).arg(command.nExpirySeconds).arg(Describe(command)));
    if (Seen(message.correlation))
        return ignore("repeated", Describe(command));

    DeviceFuncLogical::IAlarmHostFunction* pService = m_pSim->AlarmHost();
    const std::string strHost = SimStore::HostText(llHost);
    const QString& op = command.strOp;
    // Stays -1, and is answered so, when no branch below matches the operation.
    int nResult = -1;
    if (op == QLatin1String("set-status")) {
        int64_t llDevice = 0;
        int nZone = -1;
        // The code may name the host or one of its zones, but must belong to the host in the
        // topic; otherwise a command sent to one host could switch another.
        if (!SimStore::ReadCode(command.strCode, llDevice, nZone) || llDevice != llHost)
            return ignore("bad", QStringLiteral("code of another host"));
        nResult = pService->SetStatus(command.strCode, command.nTarget, command.nOperation, command.nArg4, command.nArg5);
    } else if (op == QLatin1String("subsystem-op")) {
        nResult = pService->SubSystemOp(strHost, command.nSubSystem, command.nOperation);
    } else if (op == QLatin1String("rename-subsystem")) {
        nResult = pService->RenameSubSystem(strHost, command.nSubSystem, command.strName.toLocal8Bit().toStdString());
    } else if (op == QLatin1String("set-subsystem-zones")) {
        // The service gets a copy through a pointer, so the command keeps the zone count that
        // Describe logs below.
        std::vector<std::string> vecZones = command.vecZones;
        nResult = pService->SetSubSystemInfo(strHost, command.nSubSystem, &vecZones);
    } else if (op == QLatin1String("enable-subsystem")) {
        nResult = pService->EnableSubSystem(strHost, command.nSubSystem, command.bEnable);
    } else if (op == QLatin1String("request-host-info")) {
        nResult = pService->RequestHostInfo(strHost);
    } else if (op == QLatin1String("set-alarm-out")) {
        nResult = m_pSim->DeviceManager()->SetAlarmOutState(llHost, command.nIndex, command.bOn);
        // Notify never fills in the output fields, so a switched output is announced here,
        // numbered and published under the lock just as there. A refused switch makes no event.
        if (nResult >= 0) {
            SiteEvent event;
            event.strEpoch = m_strEpoch;
            event.bHasOutput = true;
            event.nOutput = command.nIndex;
            event.bOutputOn = command.bOn;
            std::lock_guard<std::mutex> lock(m_mutex);
            Host& host = m_mapHosts[llHost];
            event.llSeq = ++host.llSeq;
            host.bDirty = true;
            if (m_pLink)
                m_pLink->Publish(Topic("host/" + strHost + "/event"), SitePayload::Write(event), 1, false);
        }
    }
    if (m_pLog)
        m_pLog->Add(QStringLiteral("carried-out"), strId, QStringLiteral("host %1 %2 -> %3").arg(llHost).arg(Describe(command)).arg(nResult));
    // Failures are answered too. The correlation id goes back with the result so that the sender
    // can match it to its command.
    if (m_pLink)
        m_pLink->Publish(message.strResponseTopic, SitePayload::WriteResult(nResult), 1, false, 0, message.correlation);
}

// Starts a load of nRate alarm changes per second for nSeconds, after nAfterMs. The thread is kept
// for Stop to join. The list of threads has no lock, so call this from the thread that calls Stop.
void SiteServer::Storm(int64_t llHost, int nRate, int nSeconds, int nAfterMs)
{
    m_vecStorms.emplace_back(&SiteServer::RunStorm, this, llHost, nRate, nSeconds, nAfterMs);
}

void SiteServer::RunStorm(int64_t llHost, int nRate, int nSeconds, int nAfterMs)
{
    QList<int> listZones;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_mapHosts.find(llHost);
        // A host without zones ends the storm here; further down the number of zones is a divisor.
        if (it == m_mapHosts.end() || it->second.listZones.isEmpty())
            return;
        listZones = it->second.listZones;
    }
    const auto tStart = std::chrono::steady_clock::now() + std::chrono::milliseconds(nAfterMs);
    // Waits in short steps, so that Stop is not held up by a long delay.
    while (!m_bStopping && std::chrono::steady_clock::now() < tStart)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Widened before multiplying, so a high rate over a long time does not overflow an int.
    const int64_t llTotal = static_cast<int64_t>(nRate) * nSeconds;
    int64_t llSent = 0;
    // Paced in steps of 10 ms; each change raises a zone's alarm or clears it again.
    while (!m_bStopping && llSent < llTotal) {
        const auto tElapsed = std::chrono::steady_clock::now() - tStart;
        // Due is counted from the start, not per step, so a late wake-up is made good in the next
        // round. At 50 per second, 130 ms make 6 changes due; if 5 were sent, one follows now.
        const int64_t llDue = std::min<int64_t>(llTotal,
            std::chrono::duration_cast<std::chrono::milliseconds>(tElapsed).count() * nRate / 1000);
        for (; llSent < llDue; ++llSent) {
            // Goes through the zones in turn, one round raising and the next clearing. With three
            // zones, changes 0 to 2 raise them, 3 to 5 clear them and 6 raises the first again, so
            // each change really alters something.
            const int nZone = listZones.at(static_cast<int>(llSent % listZones.size()));
            if ((llSent / listZones.size()) % 2 == 0)
                m_pSim->RaiseAlarm(llHost, nZone);
            else
                m_pSim->ClearAlarm(llHost, nZone);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace AlarmSite
