/*
 * Turns the JSON text of a scenario into a checked Scenario, or into one message that gives the
 * source, the place and the first fault. A Reader parses the text, refuses repeated and unknown
 * fields, then fills groups, hosts, devices and timeline in that order, because later sections
 * look up ids read by earlier ones. Its checks return false through Fail, so a chain of conditions
 * stops at the first fault. The load functions read into a local Scenario and hand it over only on
 * success. Two name tables translate the file's operation and happening names into codes.
 */
#include "Scenario.h"
#include <algorithm>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>
#include <QStringList>

// The resource lives in a static library: its registration is pulled in by hand, from the
// global namespace as Qt's macro requires.
static void InitDefaultScenarioResource()
{
    // The argument has to match the name of the compiled .qrc resource; a mismatch shows up as an
    // undefined symbol when linking.
    Q_INIT_RESOURCE(DefaultScenario);
}

namespace AlarmSim {

namespace {

struct NamedValue
{
    // Compared as Latin-1 and case-sensitively, so "Arm" does not match "arm".
    const char* pszName;
    // Must not be 0: FindValue returns 0 for an unknown name, so such an entry could never be told
    // from a miss.
    int nValue;
};

// Read in both directions, by OperationFromName and OperationName, so a code listed twice would be
// named by its first entry.
const NamedValue OPERATIONS[] = {
    {"arm", OP_ARM}, {"disarm", OP_DISARM}, {"bypass", OP_BYPASS}, {"cancel-alarm", OP_CANCEL_ALARM},
    {"normal", OP_NORMAL}, {"isolate", OP_ISOLATE}, {"force-arm", OP_FORCE_ARM},
    {"open-alarm", OP_OPEN_ALARM}, {"close-alarm", OP_CLOSE_ALARM},
    {"subsystem-arm", OP_SUBSYSTEM_ARM}, {"subsystem-disarm", OP_SUBSYSTEM_DISARM},
    {"subsystem-force-arm", OP_SUBSYSTEM_FORCE_ARM}, {"rename-subsystem", OP_RENAME_SUBSYSTEM},
    {"set-subsystem-zones", OP_SET_SUBSYSTEM_ZONES}, {"enable-subsystem", OP_ENABLE_SUBSYSTEM},
    {"host-info", OP_HOST_INFO}, {"alarm-output", OP_ALARM_OUT}};

// Separate from OPERATIONS because the two share a name: "alarm-output" is an operation there and
// a happening here, with different codes.
const NamedValue HAPPENINGS[] = {
    {"alarm", HAPPEN_ALARM}, {"clear-alarm", HAPPEN_CLEAR_ALARM}, {"offline", HAPPEN_OFFLINE},
    {"online", HAPPEN_ONLINE}, {"delete", HAPPEN_DELETE}, {"zone-state", HAPPEN_ZONE_STATE},
    {"subsystem-state", HAPPEN_SUBSYSTEM_STATE}, {"host-state", HAPPEN_HOST_STATE},
    {"alarm-output", HAPPEN_ALARM_OUT}};

// Taking the array by reference lets the compiler deduce N, so a table can grow without a count to
// keep in step.
template <size_t N>
int FindValue(const NamedValue (&table)[N], const QString& strName)
{
    for (const NamedValue& entry : table) {
        if (strName == QLatin1String(entry.pszName))
            return entry.nValue;
    }
    return 0;
}

// Device ids are 64-bit; this bound keeps the simulator's channel keys (id x 655360) in range.
const qint64 MAX_ID = 9999999999999;
// One bound for zone, subsystem and video numbers and for output indices. It also fits an int,
// which the narrowing casts in SubSystems rely on.
const qint64 MAX_CHANNEL = 65535;     // keeps channel keys apart

// Reads one scenario, keeping the first fault.
class Reader
{
public:
    // A Reader serves one Read: the error and the device ids it has seen are never reset, so a
    // second scenario would be checked against the first one's ids.
    explicit Reader(const QString& strSource) : m_strSource(strSource) {}

    QString Error() const { return m_strError; }

    // Always returns false, so a check can report and leave in one statement. The three texts go
    // into one arg() call, which replaces the markers in a single pass; a "%1" inside a file name
    // or key is therefore left as it is.
    bool Fail(const QString& strPlace, const QString& strFault)
    {
        if (m_strError.isEmpty())
            m_strError = QString("%1: %2: %3").arg(m_strSource, strPlace, strFault);
        return false;
    }

    // Top-level fields are read with an empty place, which gives "hosts" rather than ".hosts".
    static QString Field(const QString& strPlace, const QString& strKey)
    {
        return strPlace.isEmpty() ? strKey : strPlace + "." + strKey;
    }

    // Indices count from 0, as in the JSON array: the third host is "hosts[2]".
    static QString Item(const QString& strPlace, int nIndex)
    {
        return QString("%1[%2]").arg(strPlace).arg(nIndex);
    }

    // Refusing unknown fields turns a misspelt optional key into an error; otherwise the default
    // would be used without notice. A new field must be added both to its caller's list and to the
    // reads that follow.
    bool Keys(const QJsonObject& obj, const QString& strPlace, const QStringList& listAllowed)
    {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            if (!listAllowed.contains(it.key()))
                return Fail(Field(strPlace, it.key()), "unknown field");
        }
        return true;
    }

    bool Object(const QJsonValue& value, const QString& strPlace, QJsonObject& obj)
    {
        if (!value.isObject())
            return Fail(strPlace, "expected an object");
        obj = value.toObject();
        return true;
    }

    // A missing key yields an empty array and success, which makes every list in the file
    // optional. An explicit null counts as present and is refused.
    bool Array(const QJsonObject& obj, const QString& strPlace, const QString& strKey, QJsonArray& array)
    {
        // Cleared first, so a missing key cannot leave the caller with earlier content.
        array = QJsonArray();
        if (!obj.contains(strKey))
            return true;
        if (!obj.value(strKey).isArray())
            return Fail(Field(strPlace, strKey), "expected an array");
        array = obj.value(strKey).toArray();
        return true;
    }

    // JSON numbers arrive as doubles, so the value must survive a round trip through qint64: 4.0
    // is accepted, 4.5 becomes 4 and is refused. Ids up to MAX_ID lie below 2^53, where a double
    // still holds each integer exactly. llOut is written only on success.
    bool Int(const QJsonValue& value, const QString& strPlace, qint64 llMin, qint64 llMax, qint64& llOut)
    {
        const double dValue = value.toDouble();
        // Out of the 64-bit range the cast below would be undefined: such numbers are no ids.
        if (!value.isDouble() || !(dValue >= -9223372036854775808.0 && dValue < 9223372036854775808.0)
            || dValue != static_cast<double>(static_cast<qint64>(dValue)))
            return Fail(strPlace, "expected an integer");
        const qint64 llValue = static_cast<qint64>(dValue);
        if (llValue < llMin || llValue > llMax)
            return Fail(strPlace, QString("%1 is out of range %2..%3").arg(llValue).arg(llMin).arg(llMax));
        llOut = llValue;
        return true;
    }

    // Reads an integer field by key. When an optional field is missing, out keeps its value, so
    // the default set in the struct stands. T may be int or a 64-bit type; the caller's range must
    // fit it, since the cast below does not check.
    template <typename T>
    bool Int(const QJsonObject& obj, const QString& strPlace, const QString& strKey, bool bRequired,
             qint64 llMin, qint64 llMax, T& out)
    {
        if (!obj.contains(strKey))
            return bRequired ? Fail(Field(strPlace, strKey), "missing") : true;
        qint64 llValue = 0;
        if (!Int(obj.value(strKey), Field(strPlace, strKey), llMin, llMax, llValue))
            return false;
        out = static_cast<T>(llValue);
        return true;
    }

    // Required means present: an empty string passes. A missing optional field leaves strOut at
    // its default.
    bool Str(const QJsonObject& obj, const QString& strPlace, const QString& strKey, bool bRequired, QString& strOut)
    {
        if (!obj.contains(strKey))
            return bRequired ? Fail(Field(strPlace, strKey), "missing") : true;
        if (!obj.value(strKey).isString())
            return Fail(Field(strPlace, strKey), "expected a string");
        strOut = obj.value(strKey).toString();
        return true;
    }

    // Only true and false are accepted; 0 and 1 are refused. There is no required form, so a
    // missing field leaves the default in bOut.
    bool Bool(const QJsonObject& obj, const QString& strPlace, const QString& strKey, bool& bOut)
    {
        if (!obj.contains(strKey))
            return true;
        if (!obj.value(strKey).isBool())
            return Fail(Field(strPlace, strKey), "expected true or false");
        bOut = obj.value(strKey).toBool();
        return true;
    }

    // Accepts either an ISO date string or a number of seconds since 1970. When the field is
    // missing llOut stays 0, which stands for the current time.
    bool Clock(const QJsonObject& obj, const QString& strPlace, int64_t& llOut)
    {
        if (!obj.contains("clock"))
            return true;
        const QJsonValue value = obj.value("clock");
        if (value.isString()) {
            // A string without "Z" or an offset is taken as local time, so the same scenario gives
            // different seconds in different time zones.
            const QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODate);
            if (!time.isValid())
                return Fail(Field(strPlace, "clock"), "expected a date and time such as \"2024-05-01T08:00:00\"");
            llOut = time.toSecsSinceEpoch();
            return true;
        }
        // A value that is neither string nor number also ends up here and is reported as "expected
        // an integer".
        return Int(obj, strPlace, "clock", false, 0, 253402300799LL, llOut);
    }

    // Shared by hosts and plain devices. Numbers must be unique within one device only, as the set
    // is local to the call.
    bool Video(const QJsonObject& obj, const QString& strPlace, QList<VideoDef>& listVideo)
    {
        QJsonArray array;
        if (!Array(obj, strPlace, "video", array))
            return false;
        QSet<int> setNumbers;
        for (int i = 0; i < array.size(); ++i) {
            const QString strItem = Item(Field(strPlace, "video"), i);
            QJsonObject item;
            VideoDef video;
            if (!Object(array.at(i), strItem, item) || !Keys(item, strItem, {"number", "name"})
                || !Int(item, strItem, "number", true, 1, MAX_CHANNEL, video.nNumber)
                || !Str(item, strItem, "name", false, video.strName))
                return false;
            if (setNumbers.contains(video.nNumber))
                return Fail(Field(strItem, "number"), QString("repeated video channel number %1").arg(video.nNumber));
            setNumbers.insert(video.nNumber);
            // A missing name and an empty one are treated alike: number 3 becomes "Camera 3".
            if (video.strName.isEmpty())
                video.strName = QString("Camera %1").arg(video.nNumber);
            listVideo.append(video);
        }
        return true;
    }

    // Works in three passes: read all groups, check each parent, then look for cycles. The parents
    // wait for the second pass because a group may name a parent that stands later in the file.
    bool Groups(const QJsonObject& root, Scenario& scenario)
    {
        QJsonArray array;
        if (!Array(root, QString(), "groups", array))
            return false;
        QSet<int64_t> setIds;
        for (int i = 0; i < array.size(); ++i) {
            const QString strItem = Item("groups", i);
            QJsonObject item;
            GroupDef group;
            if (!Object(array.at(i), strItem, item) || !Keys(item, strItem, {"id", "name", "parent"})
                || !Int(item, strItem, "id", true, 1, MAX_ID, group.llId)
                || !Str(item, strItem, "name", true, group.strName)
                || !Int(item, strItem, "parent", false, 0, MAX_ID, group.llParentId))
                return false;
            if (setIds.contains(group.llId))
                return Fail(Field(strItem, "id"), QString("repeated group id %1").arg(group.llId));
            setIds.insert(group.llId);
            scenario.listGroups.append(group);
        }
        QHash<int64_t, int64_t> hashParent;
        for (int i = 0; i < scenario.listGroups.size(); ++i) {
            const int64_t llParent = scenario.listGroups.at(i).llParentId;
            // A group that is its own parent is refused here as well, so the walk below deals with
            // rings of two or more.
            if (llParent != 0 && (!setIds.contains(llParent) || llParent == scenario.listGroups.at(i).llId))
                return Fail(Field(Item("groups", i), "parent"), QString("unknown group %1").arg(llParent));
            hashParent.insert(scenario.listGroups.at(i).llId, llParent);
        }
        // Groups in a ring of parents hang under no root: their hosts would never be shown.
        for (int i = 0; i < scenario.listGroups.size(); ++i) {
            const int64_t llStart = scenario.listGroups.at(i).llId;
            // Stops a walk that runs into a ring not containing its start. With parents 1 to 2, 2
            // to 3 and 3 to 2, the walk from 1 sees 2 and 3, meets 2 again and ends without a
            // fault. The walk from 2 gets back to 2 and reports "2 -> 3 -> 2".
            QSet<int64_t> setSeen;
            QStringList listRing{QString::number(llStart)};
            for (int64_t llGroup = hashParent.value(llStart); llGroup != 0 && !setSeen.contains(llGroup);
                 llGroup = hashParent.value(llGroup)) {
                setSeen.insert(llGroup);
                listRing.append(QString::number(llGroup));
                if (llGroup == llStart)
                    return Fail(Field(Item("groups", i), "parent"),
                                QString("group parents form a cycle %1").arg(listRing.join(" -> ")));
            }
        }
        return true;
    }

    // The JSON reader keeps one of two equal keys silently; a scenario with both is refused.
    // Runs on text that has already parsed.
    bool NoRepeatedKeys(const QByteArray& json)
    {
        // One open object or array. The stack of frames gives the place of the text being scanned,
        // so a fault can be named as the other checks name it.
        struct Frame
        {
            bool bObject;
            QString strPlace;
            QSet<QString> setKeys;
            // The latest key read in this object; it names the place of a nested value.
            QString strKey;
            // Tells a key from a string value: true after "{" or ",", false after ":".
            bool bKeyNext = true;
            int nIndex = 0;
        };
        QList<Frame> listStack;
        // The place of the value about to start, taken from the frame that contains it. It must be
        // asked before the new frame is pushed. For the second object in "hosts" the array frame
        // has nIndex 1, which gives "hosts[1]".
        const auto valuePlace = [&listStack]() {
            if (listStack.isEmpty())
                return QString();
            const Frame& top = listStack.last();
            return top.bObject ? Field(top.strPlace, top.strKey) : Item(top.strPlace, top.nIndex);
        };
        // Looks only at brackets, commas, colons and strings. It needs no syntax checks of its own
        // because the parser has already accepted the text.
        for (int i = 0; i < json.size(); ++i) {
            const char c = json.at(i);
            if (c == '{' || c == '[') {
                Frame frame{c == '{', valuePlace(), {}, {}};
                listStack.append(frame);
            } else if (c == '}' || c == ']') {
                if (!listStack.isEmpty())
                    listStack.removeLast();
            } else if (c == ',' && !listStack.isEmpty()) {
                listStack.last().bKeyNext = true;
                // Counted in objects too, where it is not used.
                ++listStack.last().nIndex;
            } else if (c == ':' && !listStack.isEmpty()) {
                listStack.last().bKeyNext = false;
            } else if (c == '"') {
                const int nStart = i;
                // Runs to the closing quote, so brackets, commas and colons inside a string never
                // reach the branches above. A backslash skips the next byte, which keeps an
                // escaped quote from ending the string.
                for (++i; i < json.size() && json.at(i) != '"'; ++i) {
                    if (json.at(i) == '\\')
                        ++i;
                }
                // String values and array elements are not keys and need no check.
                if (listStack.isEmpty() || !listStack.last().bObject || !listStack.last().bKeyNext)
                    continue;
                // Escapes decoded as the reader decodes them: "a" and "\u0061" are one key.
                const QByteArray token = "[" + json.mid(nStart, i - nStart + 1) + "]";
                // The token is wrapped in an array because a JSON document holds an object or
                // array at its top, not a bare string.
                const QString strKey = QJsonDocument::fromJson(token).array().at(0).toString();
                Frame& top = listStack.last();
                // For {"a":{"b":1,"b":2}} the inner frame has the place "a" and already holds "b"
                // at the second key, so the fault is reported at "a.b".
                if (top.setKeys.contains(strKey))
                    return Fail(Field(top.strPlace, strKey), "repeated field");
                top.setKeys.insert(strKey);
                top.strKey = strKey;
            }
        }
        return true;
    }

    // Needs scenario.listGroups complete, so Groups must have run. A missing field or 0 passes
    // without a lookup.
    bool Group(const QJsonObject& item, const QString& strItem, const Scenario& scenario, int64_t& llGroup)
    {
        if (!Int(item, strItem, "group", false, 0, MAX_ID, llGroup))
            return false;
        if (llGroup == 0)
            return true;
        for (const GroupDef& group : scenario.listGroups) {
            if (group.llId == llGroup)
                return true;
        }
        return Fail(Field(strItem, "group"), QString("unknown group %1").arg(llGroup));
    }

    // Ids are unique across hosts and devices together, as both sections share m_setDeviceIds. The
    // timeline depends on this: it names its target by id alone.
    bool DeviceId(const QJsonObject& item, const QString& strItem, int64_t& llId)
    {
        if (!Int(item, strItem, "id", true, 1, MAX_ID, llId))
            return false;
        if (m_setDeviceIds.contains(llId))
            return Fail(Field(strItem, "id"), QString("repeated device id %1").arg(llId));
        m_setDeviceIds.insert(llId);
        return true;
    }

    // Must run before SubSystems, which checks its zone lists against host.listZones.
    bool Zones(const QJsonObject& obj, const QString& strPlace, HostDef& host)
    {
        QJsonArray array;
        if (!Array(obj, strPlace, "zones", array))
            return false;
        QSet<int> setNumbers;
        for (int i = 0; i < array.size(); ++i) {
            const QString strItem = Item(Field(strPlace, "zones"), i);
            QJsonObject item;
            ZoneDef zone;
            if (!Object(array.at(i), strItem, item) || !Keys(item, strItem, {"number", "name", "state"})
                || !Int(item, strItem, "number", true, 1, MAX_CHANNEL, zone.nNumber)
                || !Str(item, strItem, "name", false, zone.strName)
                || !Int(item, strItem, "state", false, -1, 0x1ff, zone.nState))
                return false;
            if (setNumbers.contains(zone.nNumber))
                return Fail(Field(strItem, "number"), QString("repeated zone number %1").arg(zone.nNumber));
            setNumbers.insert(zone.nNumber);
            if (zone.strName.isEmpty())
                zone.strName = QString("Zone %1").arg(zone.nNumber);
            host.listZones.append(zone);
        }
        return true;
    }

    // Expects the host's zones to be read already. Within one subsystem a zone may appear once,
    // but nothing here stops two subsystems from listing the same zone.
    bool SubSystems(const QJsonObject& obj, const QString& strPlace, HostDef& host)
    {
        QJsonArray array;
        if (!Array(obj, strPlace, "subsystems", array))
            return false;
        QSet<int> setNumbers;
        for (int i = 0; i < array.size(); ++i) {
            const QString strItem = Item(Field(strPlace, "subsystems"), i);
            QJsonObject item;
            SubSystemDef sub;
            QJsonArray arrayZones;
            if (!Object(array.at(i), strItem, item)
                || !Keys(item, strItem, {"number", "name", "zones", "activated", "state"})
                || !Int(item, strItem, "number", true, 1, MAX_CHANNEL, sub.nNumber)
                || !Str(item, strItem, "name", false, sub.strName)
                || !Bool(item, strItem, "activated", sub.bActivated)
                || !Int(item, strItem, "state", false, -1, 0x1ff, sub.nState)
                || !Array(item, strItem, "zones", arrayZones))
                return false;
            if (setNumbers.contains(sub.nNumber))
                return Fail(Field(strItem, "number"), QString("repeated subsystem number %1").arg(sub.nNumber));
            setNumbers.insert(sub.nNumber);
            // The zones are appended in file order, not sorted, because listZones carries the
            // device's order.
            for (int j = 0; j < arrayZones.size(); ++j) {
                const QString strZone = Item(Field(strItem, "zones"), j);
                qint64 llZone = 0;
                if (!Int(arrayZones.at(j), strZone, 1, MAX_CHANNEL, llZone))
                    return false;
                if (!HasZone(host, static_cast<int>(llZone)))
                    return Fail(strZone, QString("unknown zone %1").arg(llZone));
                if (sub.listZones.contains(static_cast<int>(llZone)))
                    return Fail(strZone, QString("repeated zone %1").arg(llZone));
                sub.listZones.append(static_cast<int>(llZone));
            }
            if (sub.strName.isEmpty())
                sub.strName = QString("Subsystem %1").arg(sub.nNumber);
            host.listSubSystems.append(sub);
        }
        return true;
    }

    // Outputs are identified by a 0-based index, unlike zones and subsystems, whose numbers start
    // at 1.
    bool AlarmOuts(const QJsonObject& obj, const QString& strPlace, HostDef& host)
    {
        QJsonArray array;
        if (!Array(obj, strPlace, "alarmOutputs", array))
            return false;
        QSet<int> setIndices;
        for (int i = 0; i < array.size(); ++i) {
            const QString strItem = Item(Field(strPlace, "alarmOutputs"), i);
            QJsonObject item;
            AlarmOutDef out;
            if (!Object(array.at(i), strItem, item) || !Keys(item, strItem, {"index", "name", "on"})
                || !Int(item, strItem, "index", true, 0, MAX_CHANNEL, out.nIndex)
                || !Str(item, strItem, "name", false, out.strName)
                || !Bool(item, strItem, "on", out.bOn))
                return false;
            if (setIndices.contains(out.nIndex))
                return Fail(Field(strItem, "index"), QString("repeated output index %1").arg(out.nIndex));
            setIndices.insert(out.nIndex);
            // The default name counts from 1: index 0 becomes "Output 1".
            if (out.strName.isEmpty())
                out.strName = QString("Output %1").arg(out.nIndex + 1);
            host.listAlarmOuts.append(out);
        }
        return true;
    }

    // The order inside the condition matters: Keys comes before the field reads, and Zones before
    // SubSystems. Fields left out keep the defaults of HostDef.
    bool Hosts(const QJsonObject& root, Scenario& scenario)
    {
        QJsonArray array;
        if (!Array(root, QString(), "hosts", array))
            return false;
        for (int i = 0; i < array.size(); ++i) {
            const QString strItem = Item("hosts", i);
            QJsonObject item;
            HostDef host;
            HostBehaviour behaviour;
            QJsonArray arrayRefused;
            if (!Object(array.at(i), strItem, item)
                || !Keys(item, strItem, {"id", "group", "name", "model", "online", "firmware", "buildTime", "power",
                                         "battery", "state", "bell", "clock", "zones", "subsystems", "alarmOutputs",
                                         "video", "lateSubSystemsMs", "refuse"})
                || !DeviceId(item, strItem, host.llId) || !Group(item, strItem, scenario, host.llGroupId)
                || !Str(item, strItem, "name", true, host.strName) || !Str(item, strItem, "model", false, host.strModel)
                || !Bool(item, strItem, "online", host.bOnline)
                || !Str(item, strItem, "firmware", false, host.strFirmware)
                || !Str(item, strItem, "buildTime", false, host.strBuildTime)
                || !Int(item, strItem, "power", false, 0, 2, host.nPowerState)
                || !Int(item, strItem, "battery", false, 0, 100, host.nBattery)
                || !Int(item, strItem, "state", false, 0, 2, host.nState)
                || !Bool(item, strItem, "bell", host.bBell) || !Clock(item, strItem, host.llClock)
                || !Zones(item, strItem, host) || !SubSystems(item, strItem, host)
                || !AlarmOuts(item, strItem, host) || !Video(item, strItem, host.listVideo)
                || !Int(item, strItem, "lateSubSystemsMs", false, 0, 600000, behaviour.nLateSubSystemsMs)
                || !Array(item, strItem, "refuse", arrayRefused))
                return false;
            for (int j = 0; j < arrayRefused.size(); ++j) {
                const QString strOp = Item(Field(strItem, "refuse"), j);
                if (!arrayRefused.at(j).isString())
                    return Fail(strOp, "expected a string");
                // Relies on no operation having code 0, which here means the name is not in the
                // table.
                const int nOperation = OperationFromName(arrayRefused.at(j).toString());
                if (nOperation == 0)
                    return Fail(strOp, QString("unknown operation \"%1\"").arg(arrayRefused.at(j).toString()));
                behaviour.listRefused.append(nOperation);
            }
            // Only a host with a delay or a refusal gets an entry, so whoever reads mapHosts must
            // expect ids that are absent.
            if (behaviour.nLateSubSystemsMs > 0 || !behaviour.listRefused.isEmpty())
                scenario.behaviour.mapHosts.insert(host.llId, behaviour);
            scenario.listHosts.append(host);
        }
        return true;
    }

    bool Devices(const QJsonObject& root, Scenario& scenario)
    {
        QJsonArray array;
        if (!Array(root, QString(), "devices", array))
            return false;
        for (int i = 0; i < array.size(); ++i) {
            const QString strItem = Item("devices", i);
            QJsonObject item;
            DeviceDef device;
            if (!Object(array.at(i), strItem, item)
                || !Keys(item, strItem, {"id", "group", "name", "type", "model", "online", "buildTime", "video"})
                || !DeviceId(item, strItem, device.llId) || !Group(item, strItem, scenario, device.llGroupId)
                || !Str(item, strItem, "name", true, device.strName)
                || !Int(item, strItem, "type", false, 0, 1000, device.nType)
                || !Str(item, strItem, "model", false, device.strModel)
                || !Bool(item, strItem, "online", device.bOnline)
                || !Str(item, strItem, "buildTime", false, device.strBuildTime)
                || !Video(item, strItem, device.listVideo))
                return false;
            // Read here, an alarm host would become a DeviceDef, which has no zones, subsystems or
            // outputs, and FindHost would not find it.
            if (device.nType == 15)
                return Fail(Field(strItem, "type"), "an alarm host (type 15) belongs under \"hosts\"");
            scenario.listDevices.append(device);
        }
        return true;
    }

    // Runs last, as each entry is checked against the hosts and devices already read. Entries may
    // stand in any order in the file.
    bool Timeline(const QJsonObject& root, Scenario& scenario)
    {
        QJsonArray array;
        if (!Array(root, QString(), "timeline", array))
            return false;
        for (int i = 0; i < array.size(); ++i) {
            const QString strItem = Item("timeline", i);
            QJsonObject item;
            Happening happening;
            QString strWhat;
            if (!Object(array.at(i), strItem, item)
                || !Keys(item, strItem, {"atMs", "what", "host", "zone", "subsystem", "output", "value"})
                || !Int(item, strItem, "atMs", true, 0, 86400000, happening.nAtMs)
                || !Str(item, strItem, "what", true, strWhat)
                || !Int(item, strItem, "host", true, 1, MAX_ID, happening.llHost)
                || !Int(item, strItem, "value", false, -1, 0x1ff, happening.nValue))
                return false;
            happening.nWhat = HappeningFromName(strWhat);
            if (happening.nWhat == 0)
                return Fail(Field(strItem, "what"), QString("unknown happening \"%1\"").arg(strWhat));
            // Points into scenario.listHosts, which must not change while the pointer is in use;
            // this loop only appends to the timeline.
            const HostDef* pHost = scenario.FindHost(happening.llHost);
            bool bDevice = false;
            for (const DeviceDef& device : scenario.listDevices)
                bDevice = bDevice || device.llId == happening.llHost;
            // A plain device can only be deleted. In that case pHost is null when Target is
            // called, which works because Target returns for a deletion before it uses the
            // pointer.
            if (!pHost && !(bDevice && happening.nWhat == HAPPEN_DELETE))
                return Fail(Field(strItem, "host"), QString("unknown host %1").arg(happening.llHost));
            if (!Target(item, strItem, pHost, happening))
                return false;
            scenario.listTimeline.append(happening);
        }
        // Puts the timeline in ascending time. The stable sort keeps entries with the same atMs in
        // file order, so an "offline" written before an "online" at 5000 stays before it.
        std::stable_sort(scenario.listTimeline.begin(), scenario.listTimeline.end(),
                         [](const Happening& a, const Happening& b) { return a.nAtMs < b.nAtMs; });
        return true;
    }

    // The zone, subsystem or output that the happening needs, which must be the host's.
    bool Target(const QJsonObject& item, const QString& strItem, const HostDef* pHost, Happening& happening)
    {
        QString strKey;
        switch (happening.nWhat) {
        case HAPPEN_ALARM: case HAPPEN_CLEAR_ALARM: case HAPPEN_ZONE_STATE: strKey = "zone"; break;
        case HAPPEN_SUBSYSTEM_STATE: strKey = "subsystem"; break;
        case HAPPEN_ALARM_OUT: strKey = "output"; break;
        // Happenings that concern the whole host or device need no target. This return also covers
        // the deletion of a plain device, so a new happening that uses pHost must not take this
        // path when pHost can be null.
        default: return true;
        }
        // The range starts at 0 for the sake of output indices. A zone or subsystem number 0
        // passes here but fails the lookup below, since those are read from 1 up.
        if (!Int(item, strItem, strKey, true, 0, MAX_CHANNEL, happening.nTarget))
            return false;
        bool bKnown = false;
        if (strKey == "zone") {
            bKnown = HasZone(*pHost, happening.nTarget);
        } else if (strKey == "subsystem") {
            for (const SubSystemDef& sub : pHost->listSubSystems)
                bKnown = bKnown || sub.nNumber == happening.nTarget;
        } else {
            for (const AlarmOutDef& out : pHost->listAlarmOuts)
                bKnown = bKnown || out.nIndex == happening.nTarget;
        }
        if (!bKnown)
            return Fail(Field(strItem, strKey), QString("unknown %1 %2 of host %3").arg(strKey).arg(happening.nTarget).arg(pHost->llId));
        return true;
    }

    static bool HasZone(const HostDef& host, int nZone)
    {
        for (const ZoneDef& zone : host.listZones) {
            if (zone.nNumber == nZone)
                return true;
        }
        return false;
    }

    // May leave the scenario partly filled when it fails, so callers pass one they can throw away.
    bool Read(const QByteArray& json, Scenario& scenario)
    {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
        if (error.error != QJsonParseError::NoError) {
            const QByteArray before = json.left(error.offset);
            const int nLine = before.count('\n') + 1;
            const int nColumn = error.offset - (before.lastIndexOf('\n') + 1) + 1;
            return Fail(QString("line %1, column %2").arg(nLine).arg(nColumn), "not valid JSON: " + error.errorString());
        }
        if (!doc.isObject())
            return Fail("top level", "expected an object");
        // Has to work on the raw text: in the parsed document a repeated key has already been
        // reduced to one.
        if (!NoRepeatedKeys(json))
            return false;
        const QJsonObject root = doc.object();
        QJsonObject behaviour;
        if (!Keys(root, QString(), {"name", "behaviour", "groups", "hosts", "devices", "timeline"})
            || !Str(root, QString(), "name", false, scenario.strName))
            return false;
        if (root.contains("behaviour")) {
            if (!Object(root.value("behaviour"), "behaviour", behaviour) || !Keys(behaviour, "behaviour", {"latencyMs"})
                || !Int(behaviour, "behaviour", "latencyMs", false, 0, 60000, scenario.behaviour.nLatencyMs))
                return false;
        }
        // The order is fixed by the lookups: hosts and devices refer to groups, and the timeline
        // refers to hosts and devices. The && stops at the first section that fails.
        return Groups(root, scenario) && Hosts(root, scenario) && Devices(root, scenario) && Timeline(root, scenario);
    }

private:
    QString m_strSource;
    QString m_strError;
    // Filled by DeviceId for both hosts and devices.
    QSet<int64_t> m_setDeviceIds;
};

} // namespace

int OperationFromName(const QString& strName)
{
    return FindValue(OPERATIONS, strName);
}

// The reverse of OperationFromName; an unknown code gives an empty string.
QString OperationName(int nOperation)
{
    for (const NamedValue& entry : OPERATIONS) {
        if (entry.nValue == nOperation)
            return QString::fromLatin1(entry.pszName);
    }
    return QString();
}

int HappeningFromName(const QString& strName)
{
    return FindValue(HAPPENINGS, strName);
}

// The pointer refers to an element of listHosts and is valid only while that list is unchanged and
// the Scenario exists. Plain devices are not searched, so their ids give null.
const HostDef* Scenario::FindHost(int64_t llId) const
{
    for (const HostDef& host : listHosts) {
        if (host.llId == llId)
            return &host;
    }
    return nullptr;
}

bool LoadScenarioJson(const QByteArray& json, const QString& strSourceName, Scenario& scenario, QString& strError)
{
    Reader reader(strSourceName);
    // Read fills this local one, so a fault halfway through leaves the caller's scenario as it
    // was.
    Scenario loaded;
    if (!reader.Read(json, loaded)) {
        strError = reader.Error();
        return false;
    }
    scenario = loaded;
    // Clears a message left over from an earlier failed load.
    strError.clear();
    return true;
}

bool LoadScenarioFile(const QString& strPath, Scenario& scenario, QString& strError)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly)) {
        // Follows the same "source: place: fault" form as the Reader's messages, with "file" as
        // the place.
        strError = QString("%1: file: cannot be read (%2)").arg(strPath, file.errorString());
        return false;
    }
    return LoadScenarioJson(file.readAll(), strPath, scenario, strError);
}

QByteArray DefaultScenarioJson()
{
    // The resource must be registered before the file below is opened. A static local does this
    // once, on the first call; the comma expression gives the void function a value to initialise
    // it with.
    static const bool s_bRegistered = (InitDefaultScenarioResource(), true);
    Q_UNUSED(s_bRegistered);
    QFile file(QStringLiteral(":/alarmhost-sim/DefaultScenario.json"));
    // An empty result is not valid JSON, so DefaultScenario then returns an empty scenario.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Parses the built-in text anew on each call, so every caller gets its own copy to change.
Scenario DefaultScenario()
{
    Scenario scenario;
    QString strError;
    // The built-in text is checked by the tests; a fault there leaves an empty scenario.
    LoadScenarioJson(DefaultScenarioJson(), "built-in scenario", scenario, strError);
    return scenario;
}

} // namespace AlarmSim
