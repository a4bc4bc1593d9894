/*
 * Turns MQTT discovery configs and state messages into the registry, device and state records of a
 * SiteMirror, and turns arm and disarm commands back into MQTT messages. OnMessage is the way in:
 * a config goes through OnConfig, which records the entity and the topics it listens to, while any
 * other topic is looked up among those recorded and updates the entities using it. Either way the
 * affected hosts are then rebuilt whole by Publish. Panels become numbered subsystems and sensors
 * numbered zones; the numbers are not stored but counted from 1 over the host's maps wherever they
 * are needed. The public calls that touch the maps or times take m_mutex, and the helpers
 * OnMessage calls rely on it being held already.
 */
#include "DiscoveryAdapter.h"
#include <algorithm>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include "SimEvent.h"
#include "SimStore.h"
#include "SitePayload.h"
#include "link/AlarmHostCodes.h"

using AlarmSim::MakeEvent;
using AlarmSim::SimStore;
using namespace AlarmHostUI;

namespace AlarmSite {

namespace {

// Goes into the registry and into every host state alike, so the two carry the same epoch.
const char EPOCH[] = "discovery";
// The one group that PublishRegistry announces; Publish puts each device into it by the same id.
const int64_t GROUP = 1;

bool IsArmed(int nState)
{
    // The test for a positive state comes first because PanelState gives -1 for an unknown word,
    // and -1 has every bit set, the arm bit included.
    return nState > 0 && (nState & STATE_SUBSYSTEM_ARM);
}

// A topic given by a config: no wildcard, not empty, not too long.
bool ReadTopic(const QJsonObject& config, const char* pszKey, std::string& strTopic, bool bRequired, QString& strFault)
{
    const QJsonValue value = config.value(QLatin1String(pszKey));
    // A missing optional topic is accepted and leaves strTopic as it was, empty for a fresh
    // entity. A key that is present but null is not undefined, so it goes on to the checks below
    // and is refused.
    if (value.isUndefined() && !bRequired)
        return true;
    const QString strValue = value.toString();
    if (!value.isString() || strValue.isEmpty() || strValue.size() > 256 || strValue.contains(QLatin1Char('+'))
        || strValue.contains(QLatin1Char('#'))) {
        strFault = QStringLiteral("%1: not a topic").arg(QLatin1String(pszKey));
        return false;
    }
    strTopic = strValue.toStdString();
    return true;
}

} // namespace

// The prefix is given without a trailing slash, since the slash is added wherever a topic is
// built. The mirror is kept as a plain pointer and used without a null check, so it has to outlive
// the adapter's use.
DiscoveryAdapter::DiscoveryAdapter(const std::string& strPrefix, SiteMirror* pMirror)
    : m_strPrefix(strPrefix), m_pMirror(pMirror)
{
}

// Matching is exact and case-sensitive. Words in transition take the state being left: "arming" is
// still disarmed, "disarming" and "pending" still armed. "triggered" sets both the arm and the
// alarm bit. Any other word, the empty one of an entity not heard from yet included, gives -1,
// which callers must test before looking at bits.
int DiscoveryAdapter::PanelState(const QString& strState)
{
    if (strState == QLatin1String("disarmed") || strState == QLatin1String("arming"))
        return STATE_SUBSYSTEM_DISARM;
    if (strState == QLatin1String("armed_home") || strState == QLatin1String("armed_away")
        || strState == QLatin1String("armed_night") || strState == QLatin1String("armed_vacation")
        || strState == QLatin1String("armed_custom_bypass") || strState == QLatin1String("pending")
        || strState == QLatin1String("disarming"))
        return STATE_SUBSYSTEM_ARM;
    if (strState == QLatin1String("triggered"))
        return STATE_SUBSYSTEM_ARM | STATE_ALARM;
    return -1;
}

int64_t DiscoveryAdapter::HostId(const QString& strIdentifier)
{
    // FNV-1a of the identifier: the same device keeps its id across starts and consoles.
    uint32_t nHash = 2166136261u;
    for (const char c : strIdentifier.toUtf8()) {
        // The cast matters where char is signed: a byte above 0x7F would otherwise be
        // sign-extended and flip the upper 24 bits as well, giving other ids on other platforms.
        nHash ^= static_cast<uint8_t>(c);
        nHash *= 16777619u;
    }
    // Dropping the top bit keeps the id positive in 31 bits, and 0 is moved to 1: a hash of
    // 0x80000000 masks to 0 and so becomes 1. Two identifiers can therefore share an id, which
    // OnConfig checks for.
    const int64_t llId = nHash & 0x7fffffff;
    return llId == 0 ? 1 : llId;
}

// The complete list of topics to subscribe to: two wildcards for the announcements and each state
// or availability topic learned so far. OnMessage's newFilters holds only the additions.
std::vector<std::string> DiscoveryAdapter::Filters() const
{
    std::vector<std::string> vecFilters{m_strPrefix + "/alarm_control_panel/#", m_strPrefix + "/binary_sensor/#"};
    std::lock_guard<std::mutex> lock(m_mutex);
    vecFilters.insert(vecFilters.end(), m_setSubscribed.begin(), m_setSubscribed.end());
    return vecFilters;
}

// The time must be milliseconds since 1970, because IsSettled compares it with llLastConfigMs,
// which OnMessage takes from that clock.
void DiscoveryAdapter::SetConnectedAt(int64_t llNowMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    llConnectedMs = llNowMs;
}

// Quiet is counted from the later of the connection and the last accepted config. Connected at
// 1000 with the last config at 1300, it is false at 1799 and true at 1800. A connection time of 0
// is never settled.
bool DiscoveryAdapter::IsSettled(int64_t llNowMs) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Retained announcements come at once: quiet for half a second, the set is complete.
    return llConnectedMs > 0 && llNowMs - std::max(llConnectedMs, llLastConfigMs) >= 500;
}

// Runs under the lock taken by OnMessage and must not take it again, as std::mutex is not
// recursive. The config's fields are all read and checked before a map is touched, so a malformed
// announcement leaves no half-made device behind.
bool DiscoveryAdapter::OnConfig(const std::string& strTopic, bool bPanel, const QByteArray& payload,
                                std::vector<std::string>& newFilters, QString& strFault)
{
    // Read as the site protocol's payloads are: size, UTF-8, an object.
    if (payload.size() > SitePayload::MAX_PAYLOAD) {
        strFault = QStringLiteral("payload over 256 KiB");
        return false;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(payload, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        strFault = QStringLiteral("malformed JSON config");
        return false;
    }
    const QJsonObject config = document.object();
    Entity entity;
    entity.strName = config.value(QStringLiteral("name")).toString();
    if (!SitePayload::CleanName(entity.strName, strFault))
        return false;
    // Only a panel must have a command topic, as Translate sends to panels alone. The checks stop
    // at the first failure, so strFault names the first bad key.
    if (!ReadTopic(config, "state_topic", entity.strStateTopic, true, strFault)
        || !ReadTopic(config, "command_topic", entity.strCommandTopic, bPanel, strFault)
        || !ReadTopic(config, "availability_topic", entity.strAvailabilityTopic, false, strFault))
        return false;
    // Each pair joins a JSON key to the entity field it overrides. A key that is missing or not a
    // string leaves the field's default in place.
    for (const auto& field : {std::make_pair("payload_on", &entity.payloadOn), std::make_pair("payload_off", &entity.payloadOff),
                              std::make_pair("payload_available", &entity.payloadAvailable),
                              std::make_pair("payload_not_available", &entity.payloadNotAvailable)}) {
        const QJsonValue value = config.value(QLatin1String(field.first));
        if (value.isString())
            *field.second = value.toString().toUtf8();
    }
    const QJsonObject device = config.value(QStringLiteral("device")).toObject();
    const QJsonArray ids = device.value(QStringLiteral("identifiers")).toArray();
    // The identifiers may be an array, of which the first entry counts, or a single string:
    // toArray() gives an empty array for a string, which selects the second reading. A first entry
    // that is not a string reads as empty and is refused below.
    QString strIdentifier = ids.isEmpty() ? device.value(QStringLiteral("identifiers")).toString() : ids.at(0).toString();
    if (strIdentifier.isEmpty() || strIdentifier.size() > 256) {
        strFault = QStringLiteral("device.identifiers: missing");
        return false;
    }
    QString strDeviceName = device.value(QStringLiteral("name")).toString(strIdentifier);
    QString strModel = device.value(QStringLiteral("model")).toString();
    QString strVersion = device.value(QStringLiteral("sw_version")).toString();
    if (!SitePayload::CleanName(strDeviceName, strFault) || !SitePayload::CleanName(strModel, strFault)
        || !SitePayload::CleanName(strVersion, strFault))
        return false;
    const int64_t llHost = HostId(strIdentifier);
    auto itDevice = m_mapDevices.find(llHost);
    // Two identifiers with the same hash: the device announced first keeps the id, and the other
    // is refused rather than merged into it.
    if (itDevice != m_mapDevices.end() && itDevice->second.strIdentifier != strIdentifier) {
        strFault = QStringLiteral("device \"%1\" has the id of device \"%2\"").arg(strIdentifier.left(64), itDevice->second.strIdentifier.left(64));
        return false;
    }
    if (itDevice == m_mapDevices.end()) {
        itDevice = m_mapDevices.emplace(llHost, Device()).first;
        // The growth of this list is how OnMessage learns that the registry has to be published
        // again.
        m_vecOrder.push_back(llHost);
    }
    Device& host = itDevice->second;
    host.strIdentifier = strIdentifier;
    host.strName = strDeviceName;
    host.strModel = strModel;
    host.strVersion = strVersion;
    auto& mapEntities = bPanel ? host.mapPanels : host.mapSensors;
    // An entity already known may be announced again even at the limit. A device just added above
    // has no entities, so it cannot fail here.
    if (mapEntities.size() >= 1000 && !mapEntities.count(strTopic)) {
        strFault = QStringLiteral("more than 1000 entities on one device");
        return false;
    }
    // A repeated config replaces the entity's description but keeps its last state and
    // availability, which arrive on other topics and may not be sent again.
    Entity& kept = mapEntities[strTopic];
    entity.strState = kept.strState;
    entity.bAvailable = kept.bAvailable;
    kept = entity;
    for (const std::string& strUsed : {entity.strStateTopic, entity.strAvailabilityTopic}) {
        if (strUsed.empty())
            continue;
        // A topic can serve several entities, such as one availability topic for a whole device,
        // so it maps to a set of host and config topic pairs. It is added to newFilters only on
        // its first insertion, so a shared topic is handed out once.
        m_mapTopicUsers[strUsed].insert(std::make_pair(llHost, strTopic));
        if (m_setSubscribed.insert(strUsed).second)
            newFilters.push_back(strUsed);
    }
    return true;
}

void DiscoveryAdapter::PublishRegistry()
{
    SiteRegistry registry;
    registry.strEpoch = QLatin1String(EPOCH);
    registry.listGroups.append(SiteGroup{GROUP, 0, QStringLiteral("Discovered panels")});
    registry.vecDevices = m_vecOrder;
    QString strFault;
    m_pMirror->ApplyRegistry(registry, strFault);
}

// Rebuilds the whole device record and a whole state from the host's maps, with the device applied
// before the state that refers to its zones. The caller holds m_mutex.
void DiscoveryAdapter::Publish(int64_t llHost, Device& host, SiteMirror::Events& events)
{
    SiteDevice device;
    device.llId = llHost;
    device.llGroup = GROUP;
    device.nType = KelvoLogic::DEVICE_TYPE_ALARM_HOST;
    device.strName = host.strName;
    device.strModel = host.strModel;
    device.strSerial = host.strIdentifier.left(SitePayload::MAX_NAME);
    device.strFirmware = host.strVersion;
    // Zone numbers are positions in mapSensors. The state loop further down walks the same map
    // from 1 again, and the two must stay in step or states would land on the wrong zones.
    int nZone = 0;
    for (const auto& sensor : host.mapSensors)
        device.listZones.append(SiteChannel{++nZone, sensor.second.strName});
    QString strFault;
    m_pMirror->ApplyDevice(llHost, device, strFault);

    SiteHostState state;
    state.strEpoch = QLatin1String(EPOCH);
    state.llSeq = ++host.llSeq;
    state.bReady = true;
    // Starts false for a host without panels, so a device of sensors alone never shows as armed.
    // Otherwise one disarmed panel is enough to clear it: "armed_away" beside "arming" gives a
    // disarmed host.
    bool bAllArmed = !host.mapPanels.empty();
    bool bAlarm = false;
    bool bOnline = false;
    int nNumber = 0;
    for (const auto& panel : host.mapPanels) {
        const int nState = PanelState(panel.second.strState);
        SiteSubSystem sub;
        // Translate and Reports count mapPanels in the same way to find a panel by its subsystem
        // number, so a change of order or start here must be made there too.
        sub.nNumber = ++nNumber;
        sub.strName = panel.second.strName;
        // A panel whose state is not known yet is shown as disarmed.
        sub.nState = nState < 0 ? STATE_SUBSYSTEM_DISARM : nState;
        state.listSubSystems.append(sub);
        bAllArmed = bAllArmed && IsArmed(sub.nState);
        // Uses nState, not sub.nState, so it needs its own guard against -1, whose alarm bit is
        // set.
        bAlarm = bAlarm || (nState > 0 && (nState & STATE_ALARM));
        bOnline = bOnline || panel.second.bAvailable;
    }
    // One available panel makes the host online. With sensors only there is no panel to ask, and
    // the host counts as online.
    state.bOnline = bOnline || (host.mapPanels.empty() && !host.mapSensors.empty());
    state.nState = (bAllArmed ? STATE_ARM : STATE_DISARM) | (bAlarm ? STATE_ALARM : 0);
    nZone = 0;
    for (const auto& sensor : host.mapSensors) {
        const bool bOn = sensor.second.strState.toUtf8() == sensor.second.payloadOn;
        state.vecZones.emplace_back(++nZone, (bOn ? STATE_ALARM : 0) | STATE_NORMAL | (bAllArmed ? STATE_ARM : STATE_DISARM));
    }
    state.info.strVersion = host.strVersion;
    m_pMirror->ApplyState(llHost, state, events, strFault);
}

// Returns false only with strFault filled in; a topic that concerns no known entity is no fault.
// The lock is held throughout, including the calls into the mirror.
bool DiscoveryAdapter::OnMessage(const std::string& strTopic, const QByteArray& payload, SiteMirror::Events& events,
                                 std::vector<std::string>& newFilters, QString& strFault)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::string strPanels = m_strPrefix + "/alarm_control_panel/";
    const std::string strSensors = m_strPrefix + "/binary_sensor/";
    // The length test comes first because size() - 7 is unsigned and would wrap around for a
    // shorter topic.
    const bool bConfig = strTopic.size() > 7 && strTopic.compare(strTopic.size() - 7, 7, "/config") == 0;
    if (bConfig && (strTopic.compare(0, strPanels.size(), strPanels) == 0 || strTopic.compare(0, strSensors.size(), strSensors) == 0)) {
        if (payload.isEmpty())
            return true;   // an entity withdrawn: kept until the next start, as the page's tree is
        const bool bPanel = strTopic.compare(0, strPanels.size(), strPanels) == 0;
        const size_t nBefore = m_vecOrder.size();
        if (!OnConfig(strTopic, bPanel, payload, newFilters, strFault))
            return false;
        // Set only for an accepted config, so refused and empty ones do not prolong the wait in
        // IsSettled.
        llLastConfigMs = QDateTime::currentMSecsSinceEpoch();
        // The registry goes out before the device's own record, so the mirror has been told of the
        // id when Publish applies the device.
        if (m_vecOrder.size() != nBefore)
            PublishRegistry();
        // OnConfig does not hand back the host it changed, so it is found by the config topic,
        // which is the entity's key in its map.
        for (auto& device : m_mapDevices) {
            if ((bPanel ? device.second.mapPanels : device.second.mapSensors).count(strTopic))
                Publish(device.first, device.second, events);
        }
        return true;
    }
    auto itUsers = m_mapTopicUsers.find(strTopic);
    if (itUsers == m_mapTopicUsers.end())
        return true;   // another entity's topic under the same prefix
    if (payload.size() > 256) {
        strFault = QStringLiteral("a state of %1 bytes").arg(payload.size());
        return false;
    }
    const QString strWord = QString::fromUtf8(payload).trimmed();
    std::set<int64_t> setChanged;
    for (const auto& user : itUsers->second) {
        Device& device = m_mapDevices[user.first];
        // The user's second value is a config topic and does not say which kind of entity it
        // names, so the panels are tried first and then the sensors. Later branches use itPanel to
        // tell the two apart.
        auto itPanel = device.mapPanels.find(user.second);
        Entity* pEntity = itPanel != device.mapPanels.end() ? &itPanel->second : nullptr;
        if (!pEntity) {
            auto itSensor = device.mapSensors.find(user.second);
            pEntity = itSensor != device.mapSensors.end() ? &itSensor->second : nullptr;
        }
        if (!pEntity)
            continue;
        // A topic used for both availability and state is read as state. On a pure availability
        // topic, any payload other than payloadAvailable means not available.
        if (strTopic == pEntity->strAvailabilityTopic && strTopic != pEntity->strStateTopic) {
            pEntity->bAvailable = payload == pEntity->payloadAvailable;
        } else if (itPanel != device.mapPanels.end() && PanelState(strWord) < 0) {
            // The word comes from outside and may be shown as HTML. It is cut before escaping, so
            // that the cut cannot fall inside an escape sequence.
            strFault = QStringLiteral("\"%1\" is no alarm panel state").arg(strWord.left(40).toHtmlEscaped());
            return false;
        } else if (itPanel == device.mapPanels.end() && payload != pEntity->payloadOn && payload != pEntity->payloadOff) {
            strFault = QStringLiteral("\"%1\" is neither the sensor's on nor its off").arg(strWord.left(40).toHtmlEscaped());
            return false;
        } else {
            pEntity->strState = strWord;
        }
        setChanged.insert(user.first);
    }
    // The set gives one Publish per host: an availability topic shared by three sensors of a
    // device updates all three and publishes once.
    for (int64_t llHost : setChanged)
        Publish(llHost, m_mapDevices[llHost], events);
    return true;
}

// Handles arming and disarming only, of one subsystem or of the whole host, and sends nothing
// itself. It fills translation as it goes, so the contents count only when it returns true.
bool DiscoveryAdapter::Translate(int64_t llHost, const SiteCommand& command, Translation& translation, QString& strWhy) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_mapDevices.find(llHost);
    if (it == m_mapDevices.end()) {
        strWhy = QStringLiteral("no such panel");
        return false;
    }
    const Device& device = it->second;
    const std::string strHost = SimStore::HostText(llHost);
    const QString& op = command.strOp;
    std::vector<int> vecPanels;
    bool bArm = false;
    if (op == QLatin1String("subsystem-op") && (command.nOperation == OP_ARM || command.nOperation == OP_DISARM)) {
        vecPanels.push_back(command.nSubSystem);
        bArm = command.nOperation == OP_ARM;
        translation.nSubSystem = command.nSubSystem;
        translation.success = MakeEvent(DeviceFuncLogical::EVT_SET_SYSTEM_STATUS, strHost, 0, command.nOperation, command.nSubSystem);
    } else if (op == QLatin1String("set-status") && command.strCode == strHost
               && (command.nOperation == OP_ARM || command.nOperation == OP_DISARM)) {
        // A command for the whole host names every panel by its number, 1 to the panel count.
        for (size_t i = 1; i <= device.mapPanels.size(); ++i)
            vecPanels.push_back(static_cast<int>(i));
        bArm = command.nOperation == OP_ARM;
        translation.success = MakeEvent(DeviceFuncLogical::EVT_SET_HOST_STATUS, command.strCode, 0, command.nOperation, command.nTarget);
    } else {
        strWhy = QStringLiteral("the panel's MQTT convention has no such command (only arm and disarm): command not sent");
        return false;
    }
    translation.bArmed = bArm;
    int nNumber = 0;
    // Counts the panels as Publish numbered them. For subsystem 2 of three panels, only the second
    // one's command topic gets a message.
    for (const auto& panel : device.mapPanels) {
        ++nNumber;
        if (std::find(vecPanels.begin(), vecPanels.end(), nNumber) == vecPanels.end())
            continue;
        translation.vecMessages.push_back(Outgoing{panel.second.strCommandTopic, bArm ? QByteArray("ARM_AWAY") : QByteArray("DISARM")});
    }
    // Reached with nothing to send when the subsystem number is outside the panels' range or the
    // host has no panels.
    if (translation.vecMessages.empty()) {
        strWhy = QStringLiteral("no such panel");
        return false;
    }
    return true;
}

// Tells whether the panels already show the wanted state: the one numbered nSubSystem, or all of
// them for 0. The first panel that does not agree decides.
bool DiscoveryAdapter::Reports(int64_t llHost, int nSubSystem, bool bArmed) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_mapDevices.find(llHost);
    if (it == m_mapDevices.end())
        return false;
    int nNumber = 0;
    for (const auto& panel : it->second.mapPanels) {
        ++nNumber;
        if (nSubSystem != 0 && nNumber != nSubSystem)
            continue;
        const int nState = PanelState(panel.second.strState);
        // Only the settled words count: "arming" is not yet armed, "disarming" not yet disarmed.
        const bool bSettled = panel.second.strState != QLatin1String("arming") && panel.second.strState != QLatin1String("disarming")
                              && panel.second.strState != QLatin1String("pending");
        // An unknown state confirms neither arming nor disarming. "triggered" has the arm bit, so
        // it confirms arming but not disarming.
        if (!bSettled || nState < 0 || IsArmed(nState) != bArmed)
            return false;
    }
    return true;
}

} // namespace AlarmSite
