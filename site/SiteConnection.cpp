/*
 * Keeps the console joined to its site through a chain of MqttLinks and matches commands with
 * their outcomes. Messages arrive on the link's thread, are parsed there, applied to the mirror
 * and delivered to the observers; connects and losses are queued to this object's thread, which
 * owns the timers. Commands wait in m_mapPending until an answer, a matching panel state or the
 * deadline removes them. That map and the liveness and fault records are shared between threads
 * under m_mutex, which is released before observers are called. With a DiscoveryAdapter present,
 * messages and commands take its path instead.
 */
#include "SiteConnection.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTimer>
#include <unistd.h>
#include "LmGUI/LmMessageNotify.h"
#include "DiscoveryAdapter.h"
#include "SimEvent.h"
#include "SimObserverList.h"
#include "SitePayload.h"

namespace AlarmSite {

namespace {

// The grain of OnTick: an expired command or a silent site is noticed up to about this much late.
const int TICK_MS = 100;
const int MAX_BACKOFF_MS = 8000;

// Reads a plain decimal id from 1 to 2^31-1. Ten characters at most keep the sum well inside 64
// bits: "2147483647" passes, "2147483648" fails the last test, and "012" is refused for its
// leading zero, so one id has one spelling. llId may be changed even on false.
bool ReadId(const std::string& strText, int64_t& llId)
{
    if (strText.empty() || strText.size() > 10 || strText[0] == '0')
        return false;
    llId = 0;
    for (char c : strText) {
        if (c < '0' || c > '9')
            return false;
        llId = llId * 10 + (c - '0');
    }
    return llId <= 0x7fffffff;
}

} // namespace

SiteConnection::SiteConnection(const SiteUrl& url, const SiteCredentials& credentials, int nExpirySeconds, SiteMirror* pMirror,
                               AlarmSim::SimObserverList* pObservers, QObject* pParent)
    : QObject(pParent)
    , m_url(url)
    , m_credentials(credentials)
    , m_nExpirySeconds(nExpirySeconds > 0 ? nExpirySeconds : DEFAULT_EXPIRY_SECONDS)
    , m_pMirror(pMirror)
    , m_pObservers(pObservers)
    , m_strPrefix(url.strPrefix.toStdString())
    , m_pTick(new QTimer(this))
    , m_pReconnect(new QTimer(this))
{
    char szHost[64] = {0};
    gethostname(szHost, sizeof(szHost) - 1);
    QString strHost = QString::fromLatin1(szHost);
    strHost.remove(QRegExp(QStringLiteral("[^A-Za-z0-9_-]")));
    // The broker drops an older connection when another comes with the same client id, so consoles
    // must differ. Host "desk1", process 4242 and random 0x0a3f give
    // "alarmhost-console-desk1-4242-0a3f". The id is made once and serves later reconnects too.
    m_strClientId = QStringLiteral("alarmhost-console-%1-%2-%3").arg(strHost.left(20)).arg(getpid())
                        .arg(QRandomGenerator::system()->generate() & 0xffff, 4, 16, QLatin1Char('0')).toStdString();
    // Built from the client id, so that answers to this console's commands come back on a topic of
    // its own.
    m_strResultTopic = Topic("result/") + m_strClientId;
    if (url.eConvention == SiteUrl::CONVENTION_DISCOVERY)
        m_pDiscovery = std::make_unique<DiscoveryAdapter>(m_strPrefix, pMirror);
    m_pTick->setInterval(TICK_MS);
    connect(m_pTick, SIGNAL(timeout()), this, SLOT(OnTick()));
    m_pReconnect->setSingleShot(true);
    connect(m_pReconnect, SIGNAL(timeout()), this, SLOT(OnReconnect()));
}

SiteConnection::~SiteConnection()
{
    Stop();
    m_credentials.Clear();
}

std::string SiteConnection::Topic(const char* pszRest) const
{
    return m_strPrefix + "/" + pszRest;
}

// Makes a fresh link for each attempt. The old one is stopped first, which waits for its thread,
// so none of its callbacks can run beside the new link's. False means the link could not be set up
// and no callback will follow.
bool SiteConnection::Connect(QString& strError)
{
    if (m_pLink)
        m_pLink->Stop();
    m_pLink = std::make_unique<MqttLink>();
    MqttLink* pLink = m_pLink.get();
    // Runs on the link's thread. It subscribes before anything is queued, so a busy main thread
    // does not delay the site's messages. The captured pointer stays valid because stopping the
    // link joins this thread before the link is destroyed.
    pLink->fnConnected = [this, pLink](int nReason) {
        if (nReason == 0 && m_pDiscovery) {
            for (const std::string& strFilter : m_pDiscovery->Filters())
                pLink->Subscribe(strFilter, 1);
            m_pDiscovery->SetConnectedAt(QDateTime::currentMSecsSinceEpoch());
            // The convention knows no site: connected, its panels are there.
            SiteStatus status;
            status.bOnline = true;
            status.strEpoch = QStringLiteral("discovery");
            SiteMirror::Events events;
            QString strFault;
            m_pMirror->ApplyStatus(status, events, strFault);
            Deliver(events);
        } else if (nReason == 0) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Starts the silence count anew; a time left from the previous connection would
                // make OnTick report the site silent at once.
                m_tLastAlive = std::chrono::steady_clock::now();
            }
            // In this order, so that the registry is there before the devices and their states.
            for (const char* pszFilter : {"site", "site/alive", "registry", "device/+", "host/+/state", "host/+/event"})
                pLink->Subscribe(Topic(pszFilter), 1);
            pLink->Subscribe(m_strResultTopic, 1);
        }
        // Queued, because OnConnected works with timers and those belong to this object's thread.
        QMetaObject::invokeMethod(this, "OnConnected", Qt::QueuedConnection, Q_ARG(int, nReason));
    };
    pLink->fnLost = [this](int nReason, const QString& strWhy) {
        QMetaObject::invokeMethod(this, "OnLost", Qt::QueuedConnection, Q_ARG(int, nReason), Q_ARG(QString, strWhy));
    };
    pLink->fnMessage = [this](const MqttLink::Message& message) { OnMessage(message); };
    MqttLink::Settings settings;
    settings.url = m_url;
    settings.credentials = m_credentials;
    settings.strClientId = m_strClientId;
    return pLink->Start(settings, strError);
}

// Blocks the caller until the mirror is complete, yet keeps an event loop turning: OnConnected and
// OnLost arrive as queued calls and would not run otherwise. The loop looks again about every 20
// ms, and with nWaitMs 5000 it gives up after about 5 s. A refused login ends the wait early.
bool SiteConnection::Start(int nWaitMs, QString& strError)
{
    m_bStopping = false;
    if (!Connect(strError))
        return false;
    m_pTick->start();
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    const auto complete = [this]() {
        return m_pMirror->IsComplete() && (!m_pDiscovery || m_pDiscovery->IsSettled(QDateTime::currentMSecsSinceEpoch()));
    };
    while (!complete() && m_nRefusal == 0 && clock.elapsed() < nWaitMs) {
        QTimer::singleShot(20, &loop, SLOT(quit()));
        loop.exec();
    }
    if (m_nRefusal != 0) {
        strError = QStringLiteral("%1: the broker refused the login: %2").arg(m_url.Shown(), MqttLink::ReasonText(m_nRefusal));
        Stop();
        return false;
    }
    // Only the mirror decides here: discovery announcements that have not settled when the time is
    // up do not make Start fail.
    if (!m_pMirror->IsComplete()) {
        strError = m_pMirror->IsLinkUp()
            ? QStringLiteral("%1: the site's registry did not arrive within %2 s (is the site running, and may this "
                             "account read it?)").arg(m_url.Shown()).arg(nWaitMs / 1000)
            : QStringLiteral("%1: cannot reach the broker: %2").arg(m_url.Shown(), m_strLastLoss);
        Stop();
        return false;
    }
    return true;
}

// m_bStopping comes first so that queued losses start no reconnect. The link is stopped before
// m_mutex is taken: its thread locks the same mutex in OnMessage, and joining it with the mutex
// held could hang both. Marking the entries done then wakes a caller blocked in SendAndWait.
void SiteConnection::Stop()
{
    m_bStopping = true;
    m_pTick->stop();
    m_pReconnect->stop();
    if (m_pLink) {
        m_pLink->Stop();
        m_pLink.reset();
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& pending : m_mapPending)
        pending.second.bDone = true;
    m_cvResult.notify_all();
}

void SiteConnection::OnConnected(int nReason)
{
    if (nReason != 0) {
        // Ends the wait in Start. Later on, a refused login is tried again after the full 8 s,
        // without the shorter steps used for a lost connection.
        m_nRefusal = nReason;
        emit signalJournalLine(tr("site %1: the broker refused the login: %2").arg(m_url.Shown(), MqttLink::ReasonText(nReason)));
        if (!m_bStopping && !m_pReconnect->isActive()) {
            m_pReconnect->start(MAX_BACKOFF_MS);
        }
        return;
    }
    m_nRefusal = 0;
    m_nBackoffMs = 500;
    SiteMirror::Events events;
    m_pMirror->SetLinkUp(true, events);
    Deliver(events);
    // The first connection is not journaled, just the later ones.
    if (m_bWasUp)
        emit signalJournalLine(tr("site %1: connected again; the hosts' states are read anew").arg(m_url.Shown()));
    m_bWasUp = true;
}

void SiteConnection::OnLost(int, const QString& strWhy)
{
    m_strLastLoss = strWhy;
    if (m_bStopping)
        return;
    // Read before the mirror is told, so failed attempts in a row write one journal line for the
    // loss, not one each.
    const bool bWasUp = m_pMirror->IsLinkUp();
    SiteMirror::Events events;
    m_pMirror->SetLinkUp(false, events);
    Deliver(events);
    if (bWasUp)
        emit signalJournalLine(tr("site %1: %2; its hosts show offline").arg(m_url.Shown(), strWhy));
    if (!m_pReconnect->isActive())
        m_pReconnect->start(m_nBackoffMs);
    // The delay just used is doubled for next time: from 500 after a good connection the waits run
    // 500, 1000, 2000, 4000 and then 8000 ms for each further attempt.
    m_nBackoffMs = std::min(m_nBackoffMs * 2, int(MAX_BACKOFF_MS));
}

void SiteConnection::OnReconnect()
{
    if (m_bStopping)
        return;
    QString strError;
    if (!Connect(strError)) {
        m_strLastLoss = strError;
        // No thread was started, so no OnLost will come; without this the attempts would end here.
        m_pReconnect->start(m_nBackoffMs);
    }
}

void SiteConnection::OnNotify(const QString& strText)
{
    LmSingleton<LmMessageNotify>::Instance()->AddTextNotification(strText);
}

// Calls the observers on whichever thread is running. Callers must not hold m_mutex: an observer
// that sends a command in reply would need it.
void SiteConnection::Deliver(const SiteMirror::Events& events)
{
    for (const Param& param : events)
        m_pObservers->Deliver(param);
}

// The first fault on a topic is journaled; more within the next second are counted, and the count
// is added to the next line. Ten faults in half a second give one line, and a fault after that
// second adds "9 earlier".
void SiteConnection::BadInput(const std::string& strTopic, const QString& strFault)
{
    // One line a second per topic at most: a flood of garbage does not flood the journal.
    const auto tNow = std::chrono::steady_clock::now();
    int nLeftOut = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_mapLastFault.find(strTopic);
        if (it != m_mapLastFault.end() && tNow - it->second < std::chrono::seconds(1)) {
            ++m_mapFaultsLeftOut[strTopic];
            return;
        }
        // Bounds the memory that ever-new topic names can take. After clearing, a topic may be
        // listed again sooner than a second.
        if (m_mapLastFault.size() > 10000)
            m_mapLastFault.clear();
        m_mapLastFault[strTopic] = tNow;
        nLeftOut = m_mapFaultsLeftOut[strTopic];
        m_mapFaultsLeftOut.erase(strTopic);
    }
    QString strLine = tr("site input ignored: %1: %2").arg(QString::fromStdString(strTopic).toHtmlEscaped().left(200), strFault.left(300));
    if (nLeftOut > 0)
        strLine += tr(" (and %n earlier fault(s) on this topic not listed)", nullptr, nLeftOut);
    emit signalJournalLine(strLine);
}

// Runs on the link's thread. Topics named by a config are subscribed to at once, then the events
// go out, and last come the commands the new state has fulfilled.
void SiteConnection::OnDiscoveryMessage(const MqttLink::Message& message)
{
    SiteMirror::Events events;
    std::vector<std::string> vecFilters;
    QString strFault;
    if (!m_pDiscovery->OnMessage(message.strTopic, message.payload, events, vecFilters, strFault))
        return BadInput(message.strTopic, strFault);
    for (const std::string& strFilter : vecFilters) {
        if (m_pLink)
            m_pLink->Subscribe(strFilter, 1);
    }
    Deliver(events);
    // A command is carried out when the panels report what it asked for.
    std::vector<Param> vecDone;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_mapPending.begin(); it != m_mapPending.end();) {
            if (it->second.bByState && m_pDiscovery->Reports(it->second.llHost, it->second.nSubSystem, it->second.bArmed)) {
                // Collected under the lock and delivered after it, in the order events first,
                // successes second.
                vecDone.push_back(it->second.success);
                it = m_mapPending.erase(it);
            } else {
                ++it;
            }
        }
    }
    Deliver(vecDone);
}

// Discovery's counterpart to Publish. No answer message exists in this convention, so the command
// is entered as waiting for a state: OnDiscoveryMessage delivers its success once Reports agrees,
// and OnTick its failure when the deadline passes first.
int SiteConnection::SendByConvention(int64_t llHost, const SiteCommand& command, const Param& failure)
{
    if (command.strOp == QLatin1String("request-host-info")) {
        // Nothing to ask the panel: what it announced is all there is.
        m_pObservers->Deliver(AlarmSim::MakeEvent(DeviceFuncLogical::EVT_GET_HOST_INFO, failure.strCode, 0));
        return 0;
    }
    DiscoveryAdapter::Translation translation;
    QString strWhy;
    if (!m_pDiscovery->Translate(llHost, command, translation, strWhy)) {
        OnNotify(tr("the panel's MQTT convention has no such command (only arm and disarm): command not sent"));
        m_pObservers->Deliver(failure);
        return -1;
    }
    if (!m_pLink || !m_pLink->IsConnected() || !m_pMirror->IsSiteReachable()) {
        OnNotify(tr("not connected to the site: command not sent"));
        m_pObservers->Deliver(failure);
        return -1;
    }
    // Here the id is just the key in the map; it is not sent with the messages.
    const QByteArray id = NewId();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Entered before publishing, since the panel's new state may arrive on the link's thread
        // before the loop below is done.
        Pending& pending = m_mapPending[id];
        pending.tDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(m_nExpirySeconds);
        pending.failure = failure;
        pending.bHasFailure = true;
        pending.bByState = true;
        pending.llHost = llHost;
        pending.nSubSystem = translation.nSubSystem;
        pending.bArmed = translation.bArmed;
        pending.success = translation.success;
    }
    for (const DiscoveryAdapter::Outgoing& out : translation.vecMessages)
        m_pLink->Publish(out.strTopic, out.payload, 1, false, static_cast<uint32_t>(m_nExpirySeconds));
    return 0;
}

// Runs on the link's thread and sorts by what follows the prefix: with prefix "site1", topic
// "site1/host/12/state" leaves "host/12/state". A payload that cannot be read or that the mirror
// rejects goes to BadInput and brings no events.
void SiteConnection::OnMessage(const MqttLink::Message& message)
{
    if (m_pDiscovery)
        return OnDiscoveryMessage(message);
    const std::string& strTopic = message.strTopic;
    if (strTopic.compare(0, m_strPrefix.size() + 1, m_strPrefix + "/") != 0)
        return;
    const std::string strRest = strTopic.substr(m_strPrefix.size() + 1);
    QString strFault;
    SiteMirror::Events events;
    if (strRest == "site/alive") {
        QString strEpoch;
        if (!SitePayload::ReadAlive(message.payload, strEpoch, strFault))
            return BadInput(strTopic, strFault);
        bool bWasSilent = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_tLastAlive = std::chrono::steady_clock::now();
            // Read and cleared in one locked step, so that OnTick cannot report a new silence in
            // between. The mirror is told after the lock is released.
            bWasSilent = m_bSilentReported;
            m_bSilentReported = false;
        }
        if (bWasSilent) {
            m_pMirror->SetSiteAlive(true, events);
            Deliver(events);
            emit signalJournalLine(tr("site %1 is heard from again").arg(m_url.Shown()));
        }
        return;
    }
    if (strRest == "site") {
        SiteStatus status;
        if (!SitePayload::Read(message.payload, status, strFault) || !m_pMirror->ApplyStatus(status, events, strFault))
            return BadInput(strTopic, strFault);
        if (!status.bOnline)
            emit signalJournalLine(tr("site %1 is offline: its hosts show offline").arg(m_url.Shown()));
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // A status counts as a sign of life too, not just site/alive.
            m_tLastAlive = std::chrono::steady_clock::now();
        }
        Deliver(events);
        return;
    }
    if (strRest == "registry") {
        SiteRegistry registry;
        if (!SitePayload::Read(message.payload, registry, strFault) || !m_pMirror->ApplyRegistry(registry, strFault))
            return BadInput(strTopic, strFault);
        return;
    }
    if (strRest.compare(0, 7, "device/") == 0) {
        int64_t llId = 0;
        if (!ReadId(strRest.substr(7), llId))
            return BadInput(strTopic, QStringLiteral("not a device id"));
        // An empty payload is how MQTT clears a retained message; here it means that the device is
        // gone.
        if (message.payload.isEmpty()) {
            m_pMirror->RemoveDevice(llId, events);
            Deliver(events);
            return;
        }
        SiteDevice device;
        if (!SitePayload::Read(message.payload, device, strFault) || !m_pMirror->ApplyDevice(llId, device, strFault))
            return BadInput(strTopic, strFault);
        return;
    }
    if (strRest.compare(0, 5, "host/") == 0) {
        // For "host/12/state" the slash is found at 7, so the id is the two characters from 5,
        // "12", and the rest is "state".
        const size_t nSlash = strRest.find('/', 5);
        int64_t llId = 0;
        if (nSlash == std::string::npos || !ReadId(strRest.substr(5, nSlash - 5), llId))
            return BadInput(strTopic, QStringLiteral("not a host id"));
        const std::string strWhat = strRest.substr(nSlash + 1);
        if (strWhat == "state") {
            // A cleared state says nothing new, so the last known one stays.
            if (message.payload.isEmpty())
                return;
            SiteHostState state;
            if (!SitePayload::Read(message.payload, state, strFault) || !m_pMirror->ApplyState(llId, state, events, strFault))
                return BadInput(strTopic, strFault);
        } else if (strWhat == "event") {
            SiteEvent event;
            if (!SitePayload::Read(message.payload, event, strFault) || !m_pMirror->ApplyEvent(llId, event, events, strFault))
                return BadInput(strTopic, strFault);
        }
        Deliver(events);
        return;
    }
    if (strTopic == m_strResultTopic) {
        int nResult = 0;
        if (!SitePayload::ReadResult(message.payload, nResult, strFault))
            return BadInput(strTopic, strFault);
        std::lock_guard<std::mutex> lock(m_mutex);
        // The correlation data is the id that Publish sent along, returned by the site.
        auto it = m_mapPending.find(message.correlation);
        if (it == m_mapPending.end())
            return;   // timed out already, or not ours
        // A caller blocked in SendAndWait needs the entry to read its result from and erases it
        // itself. For a command from Send, removing the entry is enough: OnTick can then no longer
        // deliver its failure.
        if (it->second.bWaited) {
            it->second.bDone = true;
            it->second.nResult = nResult;
            m_cvResult.notify_all();
        } else {
            m_mapPending.erase(it);
        }
    }
}

// Gathers what is due under the lock and acts on it afterwards, as notifying and delivering must
// not happen with m_mutex held.
void SiteConnection::OnTick()
{
    const auto tNow = std::chrono::steady_clock::now();
    std::vector<Pending> vecExpired;
    bool bSilent = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_mapPending.begin(); it != m_mapPending.end();) {
            // Entries somebody waits for are left alone, even when overdue: SendAndWait has its
            // own time limit and still reads them.
            if (!it->second.bWaited && tNow >= it->second.tDeadline) {
                vecExpired.push_back(it->second);
                it = m_mapPending.erase(it);
            } else {
                ++it;
            }
        }
        // Reported once per silence: the flag stays set until site/alive is heard. Discovery has
        // no such message, so it is left out.
        if (!m_pDiscovery && m_pLink && m_pLink->IsConnected() && !m_bSilentReported
            && tNow - m_tLastAlive > std::chrono::milliseconds(SILENT_SITE_MS)) {
            m_bSilentReported = true;
            bSilent = true;
        }
    }
    if (bSilent) {
        SiteMirror::Events events;
        m_pMirror->SetSiteAlive(false, events);
        Deliver(events);
        emit signalJournalLine(tr("site %1 has not been heard from for 3 s: its hosts show offline").arg(m_url.Shown()));
    }
    for (const Pending& pending : vecExpired) {
        OnNotify(tr("the site did not answer in time: the command may not have been carried out"));
        if (pending.bHasFailure)
            m_pObservers->Deliver(pending.failure);
    }
}

// Four random 32-bit words give 128 bits, written as 32 hex characters; ids are taken as unique
// without looking in the map.
QByteArray SiteConnection::NewId()
{
    quint32 arrWords[4];
    QRandomGenerator::system()->fillRange(arrWords);
    return QByteArray(reinterpret_cast<const char*>(arrWords), sizeof(arrWords)).toHex();
}

// Sends one command and leaves its entry in m_mapPending under id. On -1 nothing stays pending,
// and telling the operator is up to the caller. A null pFailure means that no event follows a
// timeout.
int SiteConnection::Publish(int64_t llHost, const SiteCommand& command, const Param* pFailure, bool bWaited, QByteArray& id)
{
    if (!m_pLink || !m_pLink->IsConnected() || !m_pMirror->IsSiteReachable())
        return -1;
    id = NewId();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Entered before publishing: the answer may come on the link's thread before Publish
        // returns, and without an entry it would be dropped.
        Pending& pending = m_mapPending[id];
        pending.tDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(m_nExpirySeconds);
        pending.bHasFailure = pFailure != nullptr;
        if (pFailure)
            pending.failure = *pFailure;
        pending.bWaited = bWaited;
    }
    const std::string strTopic = Topic("host/") + std::to_string(llHost) + "/command";
    SiteCommand stamped = command;
    // The time and expiry also go into the payload. The same number of seconds serves as the
    // message's MQTT expiry, after which the broker discards it undelivered, and as the deadline
    // above.
    stamped.llSentMs = QDateTime::currentMSecsSinceEpoch();
    stamped.nExpirySeconds = m_nExpirySeconds;
    if (!m_pLink->Publish(strTopic, SitePayload::Write(stamped), 1, false, static_cast<uint32_t>(m_nExpirySeconds), id,
                          m_strResultTopic)) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_mapPending.erase(id);
        return -1;
    }
    return 0;
}

// 0 means the command was sent, and the failure event may still follow from OnTick. With
// bFailOnRefusal false, an unsent command is told by the notification and the -1 alone; the
// discovery path does not look at that flag.
int SiteConnection::Send(int64_t llHost, const SiteCommand& command, const Param& failure, bool bFailOnRefusal)
{
    if (m_pDiscovery)
        return SendByConvention(llHost, command, failure);
    QByteArray id;
    if (Publish(llHost, command, &failure, false, id) == 0)
        return 0;
    OnNotify(tr("not connected to the site: command not sent"));
    if (bFailOnRefusal)
        m_pObservers->Deliver(failure);
    return -1;
}

// Blocks the calling thread until the site answers. It must not run on the link's thread, which
// has to receive that answer. Returns the site's own result, or -1 when nothing was sent or no
// answer came in time.
int SiteConnection::SendAndWait(int64_t llHost, const SiteCommand& command)
{
    if (m_pDiscovery) {
        OnNotify(tr("the panel's MQTT convention has no such command (only arm and disarm): command not sent"));
        return -1;
    }
    QByteArray id;
    if (Publish(llHost, command, nullptr, true, id) != 0) {
        OnNotify(tr("not connected to the site: command not sent"));
        return -1;
    }
    // The shorter of the two limits counts: with an expiry of 2 s the wait is at most 2000 ms,
    // since the command is void after that.
    const auto tUntil = std::chrono::steady_clock::now()
        + std::chrono::milliseconds(std::min(int(SYNC_WAIT_MS), m_nExpirySeconds * 1000));
    std::unique_lock<std::mutex> lock(m_mutex);
    // Waiting releases m_mutex, so OnMessage can fill in the result. The condition is also tested
    // before the first wait, which catches an answer that came already, and after spurious
    // wake-ups.
    m_cvResult.wait_until(lock, tUntil, [&]() { return m_mapPending[id].bDone; });
    // Copied and erased under the same lock; an answer that comes later finds no entry and is
    // ignored.
    const Pending pending = m_mapPending[id];
    m_mapPending.erase(id);
    lock.unlock();
    if (!pending.bDone) {
        OnNotify(tr("the site did not answer in time: the command may not have been carried out"));
        return -1;
    }
    return pending.nResult;
}

} // namespace AlarmSite
