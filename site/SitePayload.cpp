/*
 * Turns the site's records into compact JSON payloads and reads such payloads back, refusing
 * whatever does not fit. A record's Read first has Open check the payload as a whole, then takes
 * one field after another through a Fields object, which puts the first fault and its place in the
 * caller's strFault. The record is built in a local copy and handed over after the last check, so
 * a refused payload leaves the caller's record as it was. The Write side checks nothing and relies
 * on its field names and value shapes matching those the Read side asks for. No state is kept
 * between calls.
 */
#include "SitePayload.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <type_traits>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace AlarmSite {

namespace {

using DeviceFuncLogical::IAlarmHostObserver;

// QJsonObject keeps its keys sorted, so the order in which the Write methods insert fields does
// not show in the payload, and equal records give equal bytes.
QByteArray Compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Size, encoding and shape, before any field is looked at.
bool Open(const QByteArray& payload, QJsonObject& object, QString& strFault)
{
    // Size is tested before the parser runs, so an oversized payload costs no parsing. An empty
    // payload passes here but is refused further down; a caller for whom an empty message has a
    // meaning must deal with it before calling a Read.
    if (payload.size() > SitePayload::MAX_PAYLOAD) {
        strFault = QStringLiteral("payload of %1 bytes, over 256 KiB").arg(payload.size());
        return false;
    }
    // The parser checks the encoding as it reads: outside strings any byte above ASCII is a
    // syntax fault already.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(payload, &error);
    if (error.error == QJsonParseError::IllegalUTF8String) {
        strFault = QStringLiteral("not valid UTF-8");
        return false;
    }
    if (error.error != QJsonParseError::NoError) {
        strFault = QStringLiteral("malformed JSON at offset %1: %2").arg(error.offset).arg(error.errorString());
        return false;
    }
    // Well-formed JSON is not enough: a payload of [1,2] parses, but the readers look fields up by
    // name and need an object at the top.
    if (!document.isObject()) {
        strFault = QStringLiteral("not a JSON object");
        return false;
    }
    object = document.object();
    return true;
}

// Readers of one field each. A missing field with bRequired false leaves the value as it is.
class Fields
{
public:
    // Object and fault text are held by reference, so both must outlive the Fields; the place is
    // copied. The place is the prefix of every fault, empty at the top level and "info." or the
    // like for a nested object.
    Fields(const QJsonObject& object, QString& strFault, const QString& strPlace = QString())
        : m_object(object), m_strFault(strFault), m_strPlace(strPlace) {}

    bool Has(const char* pszName) const { return m_object.contains(QLatin1String(pszName)); }

    bool Int(const char* pszName, int64_t& llValue, int64_t llMin, int64_t llMax, bool bRequired = true)
    {
        const QJsonValue value = m_object.value(QLatin1String(pszName));
        // An absent field reads as undefined, while an explicit null does not. So a null is
        // refused as the wrong type even where the field is optional.
        if (value.isUndefined())
            return !bRequired || Fail(pszName, QStringLiteral("missing"));
        // A value that is no number gives 0 here, which could lie in the range, so isDouble is
        // asked as well. JSON has one number type: 1e2 is taken as 100, while 100.5 fails the
        // floor test.
        const double d = value.toDouble();
        // The range first: a double beyond it has no integer to compare with.
        if (!value.isDouble() || d < static_cast<double>(llMin) || d > static_cast<double>(llMax) || d != std::floor(d))
            return Fail(pszName, QStringLiteral("not a whole number from %1 to %2").arg(llMin).arg(llMax));
        // The cast is exact because range and wholeness are settled above. The value is written on
        // success alone, so a refused field leaves the caller's number untouched.
        llValue = static_cast<int64_t>(d);
        return true;
    }
    bool Int(const char* pszName, int& nValue, int nMin, int nMax, bool bRequired = true)
    {
        // Starts from the present value, so that an optional field that is missing comes back
        // unchanged through the wider reader. The limits are ints too, which makes the narrowing
        // below lossless.
        int64_t ll = nValue;
        if (!Int(pszName, ll, nMin, nMax, bRequired))
            return false;
        nValue = static_cast<int>(ll);
        return true;
    }
    bool Bool(const char* pszName, bool& bValue, bool bRequired = true)
    {
        const QJsonValue value = m_object.value(QLatin1String(pszName));
        if (value.isUndefined())
            return !bRequired || Fail(pszName, QStringLiteral("missing"));
        if (!value.isBool())
            return Fail(pszName, QStringLiteral("not true or false"));
        bValue = value.toBool();
        return true;
    }
    bool Text(const char* pszName, QString& strValue, int nMax, bool bRequired = true)
    {
        const QJsonValue value = m_object.value(QLatin1String(pszName));
        if (value.isUndefined())
            return !bRequired || Fail(pszName, QStringLiteral("missing"));
        if (!value.isString())
            return Fail(pszName, QStringLiteral("not a text"));
        // The text is assigned before its length is tested, so after a false the caller's string
        // may hold the refused text. The limit counts UTF-16 units, as QString::size does.
        strValue = value.toString();
        if (strValue.size() > nMax)
            return Fail(pszName, QStringLiteral("longer than %1 characters").arg(nMax));
        return true;
    }
    // The length is tested on the text as received, before CleanName drops any characters. A
    // missing optional name still passes through CleanName with the value it had.
    bool Name(const char* pszName, QString& strValue, bool bRequired = true)
    {
        if (!Text(pszName, strValue, SitePayload::MAX_NAME, bRequired))
            return false;
        QString strWhy;
        return SitePayload::CleanName(strValue, strWhy) || Fail(pszName, strWhy);
    }
    bool Array(const char* pszName, QJsonArray& array, bool bRequired = true)
    {
        const QJsonValue value = m_object.value(QLatin1String(pszName));
        if (value.isUndefined())
            return !bRequired || Fail(pszName, QStringLiteral("missing"));
        if (!value.isArray())
            return Fail(pszName, QStringLiteral("not a list"));
        array = value.toArray();
        return true;
    }
    // There is no optional form: a missing object is reported as "not an object". Callers for whom
    // it may be absent ask Has first.
    bool Object(const char* pszName, QJsonObject& object)
    {
        const QJsonValue value = m_object.value(QLatin1String(pszName));
        if (!value.isObject())
            return Fail(pszName, QStringLiteral("not an object"));
        object = value.toObject();
        return true;
    }
    // Returns false in every case, so a check can end in "|| Fail(...)" or "return Fail(...)". The
    // three parts go in by one arg call, so a percent sign inside one of them is not taken for a
    // placeholder. A missing power in the info object gives "info.power: missing".
    bool Fail(const char* pszName, const QString& strWhy)
    {
        m_strFault = QStringLiteral("%1%2: %3").arg(m_strPlace, QLatin1String(pszName), strWhy);
        return false;
    }
    // Builds the prefix for a list item, counting from 0. For the third entry of "subsystems" it
    // is "subsystems[2].", and a fault in that entry then reads "subsystems[2].state: missing".
    QString Place(const char* pszName, int nIndex) const
    {
        return QStringLiteral("%1%2[%3].").arg(m_strPlace, QLatin1String(pszName)).arg(nIndex);
    }
    // Lets EachObject give the item readers the same fault text, so a fault deep in a list reaches
    // the caller without being copied upwards.
    QString& Fault() { return m_strFault; }

private:
    const QJsonObject& m_object;
    QString& m_strFault;
    QString m_strPlace;
};

// A list of objects, each read by fnRead with a Fields of its place.
template <typename Fn>
bool EachObject(Fields& fields, const char* pszName, const QJsonArray& array, Fn fnRead)
{
    // Stops at the first item that is no object or that fnRead refuses. Items before it have
    // already been handed over by then, so fnRead should fill something the caller throws away on
    // failure.
    for (int i = 0; i < array.size(); ++i) {
        if (!array.at(i).isObject())
            return fields.Fail(pszName, QStringLiteral("item %1 not an object").arg(i));
        const QJsonObject item = array.at(i).toObject();
        Fields itemFields(item, fields.Fault(), fields.Place(pszName, i));
        if (!fnRead(itemFields))
            return false;
    }
    return true;
}

// The name of the number field and its lowest value differ by list: zones use "no" from 1, outputs
// "index" from 0, video channels "no" from 0. A channel's number is required and its name is not.
bool ReadChannels(Fields& fields, const char* pszName, const char* pszNumber, int nMin, QList<SiteChannel>& listChannels)
{
    QJsonArray array;
    if (!fields.Array(pszName, array, false))
        return false;
    // A missing list leaves the array empty and is no fault, so the result is an empty list and
    // not whatever the caller's list held before.
    listChannels.clear();
    return EachObject(fields, pszName, array, [&](Fields& item) {
        SiteChannel channel;
        if (!item.Int(pszNumber, channel.nNumber, nMin, SitePayload::MAX_NUMBER) || !item.Name("name", channel.strName, false))
            return false;
        listChannels.append(channel);
        return true;
    });
}

// pszNumber must be the same field name that ReadChannels is given for this list. The name is
// written even when empty.
QJsonArray WriteChannels(const QList<SiteChannel>& listChannels, const char* pszNumber)
{
    QJsonArray array;
    for (const SiteChannel& channel : listChannels)
        array.append(QJsonObject{{QLatin1String(pszNumber), channel.nNumber}, {QStringLiteral("name"), channel.strName}});
    return array;
}

// Used for the snapshot's list and for the single subsystem of an event, so ReadSubSystem can
// serve both.
QJsonObject WriteSubSystem(const SiteSubSystem& sub)
{
    QJsonArray zones;
    for (int nZone : sub.listZones)
        zones.append(nZone);
    return QJsonObject{{QStringLiteral("no"), sub.nNumber}, {QStringLiteral("name"), sub.strName},
                       {QStringLiteral("zones"), zones}, {QStringLiteral("activated"), sub.bActivated},
                       {QStringLiteral("state"), sub.nState}};
}

// The name may be missing; number, zones, activated and state may not. On false the subsystem may
// be half filled, so callers read into a local one and drop it.
bool ReadSubSystem(Fields& fields, SiteSubSystem& sub)
{
    QJsonArray zones;
    if (!fields.Int("no", sub.nNumber, 1, SitePayload::MAX_NUMBER) || !fields.Name("name", sub.strName, false)
        || !fields.Array("zones", zones) || !fields.Bool("activated", sub.bActivated)
        || !fields.Int("state", sub.nState, -1, 0x7fffffff))
        return false;
    sub.listZones.clear();
    for (int i = 0; i < zones.size(); ++i) {
        // The order of the tests matters: the range is checked before the cast to int, since
        // converting a double beyond int's range is undefined. With 7.5 the cast gives 7, the two
        // differ and the item is refused.
        const double d = zones.at(i).toDouble(-1);
        if (!zones.at(i).isDouble() || d < 1 || d > SitePayload::MAX_NUMBER || d != static_cast<int>(d))
            return fields.Fail("zones", QStringLiteral("item %1 not a zone number from 1 to 65535").arg(i));
        sub.listZones.append(static_cast<int>(d));
    }
    return true;
}

QJsonObject WriteInfo(const SiteHostInfo& info)
{
    QJsonObject object{{QStringLiteral("time"), static_cast<double>(info.llTime)}, {QStringLiteral("version"), info.strVersion},
                       {QStringLiteral("power"), info.nPower}, {QStringLiteral("capacity"), info.nCapacity}};
    // An empty flag list is left out of the payload; ReadInfo takes a missing "alarm" as an empty
    // list, so the record survives the round trip.
    if (!info.vecAlarm.empty()) {
        QJsonArray alarm;
        for (bool b : info.vecAlarm)
            alarm.append(b);
        object.insert(QStringLiteral("alarm"), alarm);
    }
    return object;
}

bool ReadInfo(Fields& fields, SiteHostInfo& info)
{
    // Time, power and capacity are required once an info object is there at all; version and alarm
    // are optional. The upper limit for the time, 2 to the 40th, is well within what a double
    // holds exactly.
    QJsonArray alarm;
    if (!fields.Int("time", info.llTime, 0, int64_t(1) << 40) || !fields.Text("version", info.strVersion, SitePayload::MAX_NAME, false)
        || !fields.Int("power", info.nPower, 0, 2) || !fields.Int("capacity", info.nCapacity, 0, 100)
        || !fields.Array("alarm", alarm, false))
        return false;
    // One more than MAX_NUMBER, because flags at positions 0 to MAX_NUMBER make that many entries.
    if (alarm.size() > SitePayload::MAX_NUMBER + 1)
        return fields.Fail("alarm", QStringLiteral("more flags than zones"));
    info.vecAlarm.clear();
    for (int i = 0; i < alarm.size(); ++i) {
        if (!alarm.at(i).isBool())
            return fields.Fail("alarm", QStringLiteral("item %1 not true or false").arg(i));
        info.vecAlarm.push_back(alarm.at(i).toBool());
    }
    return true;
}

// [[number, value], ...]
template <typename T>
bool ReadPairs(Fields& fields, const char* pszName, const QJsonArray& array, int nMin, std::vector<std::pair<int, T>>& vec)
{
    vec.clear();
    vec.reserve(static_cast<size_t>(array.size()));
    for (int i = 0; i < array.size(); ++i) {
        // Taken before the item's type is known: for anything but a list this is an empty array,
        // whose at(0) is undefined and gives -1. Nothing is used until the test below has
        // confirmed a list of exactly two values with a whole number first.
        const QJsonArray pair = array.at(i).toArray();
        const double d = pair.at(0).toDouble(-1);
        if (!array.at(i).isArray() || pair.size() != 2 || !pair.at(0).isDouble() || d < nMin || d > SitePayload::MAX_NUMBER
            || d != static_cast<int>(d))
            return fields.Fail(pszName, QStringLiteral("item %1 not [number, value] with a number from %2 to 65535").arg(i).arg(nMin));
        // The element type decides what the second value may be, with no conversion between the
        // two. Where T is bool, [3, 1] is refused; where it is a number, [3, true] is.
        if constexpr (std::is_same<T, bool>::value) {
            if (!pair.at(1).isBool())
                return fields.Fail(pszName, QStringLiteral("item %1: value not true or false").arg(i));
            vec.emplace_back(static_cast<int>(d), pair.at(1).toBool());
        } else {
            // States run from -1 to 2147483647, so the checked value fits an int when it is cast.
            const double v = pair.at(1).toDouble(0.5);
            if (!pair.at(1).isDouble() || v < -1 || v > 0x7fffffff || v != std::floor(v))
                return fields.Fail(pszName, QStringLiteral("item %1: state not a whole number").arg(i));
            vec.emplace_back(static_cast<int>(d), static_cast<int>(v));
        }
    }
    return true;
}

// Required in every payload that carries an epoch, with 1 to 64 characters. An empty epoch gets a
// fault of its own, apart from a missing one.
bool ReadEpoch(Fields& fields, QString& strEpoch)
{
    return fields.Text("epoch", strEpoch, 64) && (!strEpoch.isEmpty() || fields.Fail("epoch", QStringLiteral("empty")));
}

} // namespace

bool SitePayload::CleanName(QString& strName, QString& strFault)
{
    // The first pass refuses control characters and merely notes whether anything has to be
    // removed. A newline gives "control character U+000a in a name", and the name is left
    // unchanged. Looking at single UTF-16 units is enough, since surrogates lie outside all the
    // ranges tested.
    bool bBidi = false;
    for (const QChar ch : strName) {
        const ushort u = ch.unicode();
        if (u < 0x20 || (u >= 0x7f && u < 0xa0)) {
            strFault = QStringLiteral("control character U+%1 in a name").arg(u, 4, 16, QLatin1Char('0'));
            return false;
        }
        bBidi = bBidi || (u >= 0x202a && u <= 0x202e) || (u >= 0x2066 && u <= 0x2069);
    }
    // Bidirectional embedding, override and isolate controls: a name must not reorder the text
    // around it to read as another. Most names have none and are kept as they are.
    if (bBidi) {
        // The letters A and B with U+202E between them come out as AB. A name made up of nothing
        // but these controls becomes empty and is still accepted.
        QString strKept;
        strKept.reserve(strName.size());
        for (const QChar ch : strName) {
            const ushort u = ch.unicode();
            if (!((u >= 0x202a && u <= 0x202e) || (u >= 0x2066 && u <= 0x2069)))
                strKept.append(ch);
        }
        strName = strKept;
    }
    return true;
}

QByteArray SitePayload::Write(const SiteStatus& status)
{
    return Compact(QJsonObject{{QStringLiteral("protocol"), status.nProtocol}, {QStringLiteral("online"), status.bOnline},
                               {QStringLiteral("epoch"), status.strEpoch}, {QStringLiteral("name"), status.strName}});
}

bool SitePayload::Read(const QByteArray& payload, SiteStatus& status, QString& strFault)
{
    QJsonObject object;
    if (!Open(payload, object, strFault))
        return false;
    Fields fields(object, strFault);
    SiteStatus read;
    // The chain stops at the first reader that fails, so its order decides which fault is reported
    // when several fields are wrong.
    if (!fields.Int("protocol", read.nProtocol, 1, 1000) || !fields.Bool("online", read.bOnline) || !ReadEpoch(fields, read.strEpoch)
        || !fields.Name("name", read.strName, false))
        return false;
    // Numbers up to 1000 pass the range check so that another protocol version is reported as
    // such: a 2 gives "version 2 is not spoken here" and not a range fault.
    if (read.nProtocol != 1)
        return fields.Fail("protocol", QStringLiteral("version %1 is not spoken here").arg(read.nProtocol));
    status = read;
    return true;
}

QByteArray SitePayload::Write(const SiteRegistry& registry)
{
    // Ids go out as doubles, which hold whole numbers exactly up to 2 to the 53rd. Read sets the
    // same upper limit for groups.
    QJsonArray groups;
    for (const SiteGroup& group : registry.listGroups)
        groups.append(QJsonObject{{QStringLiteral("id"), static_cast<double>(group.llId)},
                                  {QStringLiteral("parent"), static_cast<double>(group.llParent)},
                                  {QStringLiteral("name"), group.strName}});
    QJsonArray devices;
    for (int64_t llId : registry.vecDevices)
        devices.append(static_cast<double>(llId));
    return Compact(QJsonObject{{QStringLiteral("epoch"), registry.strEpoch}, {QStringLiteral("groups"), groups},
                               {QStringLiteral("devices"), devices}});
}

bool SitePayload::Read(const QByteArray& payload, SiteRegistry& registry, QString& strFault)
{
    QJsonObject object;
    if (!Open(payload, object, strFault))
        return false;
    Fields fields(object, strFault);
    SiteRegistry read;
    QJsonArray groups;
    QJsonArray devices;
    if (!ReadEpoch(fields, read.strEpoch) || !fields.Array("groups", groups) || !fields.Array("devices", devices))
        return false;
    if (!EachObject(fields, "groups", groups, [&](Fields& item) {
            SiteGroup group;
            if (!item.Int("id", group.llId, 1, int64_t(1) << 53) || !item.Int("parent", group.llParent, 0, int64_t(1) << 53)
                || !item.Name("name", group.strName, false))
                return false;
            read.listGroups.append(group);
            return true;
        }))
        return false;
    for (int i = 0; i < devices.size(); ++i) {
        // Anything that is no number becomes -1 and falls below the range. The bounds are tested
        // before the cast, which then detects a fraction by comparing.
        const double d = devices.at(i).toDouble(-1);
        // Device ids travel as host texts and as the page's int arguments: keep them in int range.
        if (!devices.at(i).isDouble() || d < 1 || d > 0x7fffffff || d != static_cast<double>(static_cast<int64_t>(d)))
            return fields.Fail("devices", QStringLiteral("item %1 not a device id from 1 to 2147483647").arg(i));
        const int64_t llId = static_cast<int64_t>(d);
        // A repeated id refuses the whole registry; it is not dropped quietly. Ids keep the order
        // in which they were sent. The search is linear for each id, with the list's length
        // bounded by the payload limit.
        if (std::find(read.vecDevices.begin(), read.vecDevices.end(), llId) != read.vecDevices.end())
            return fields.Fail("devices", QStringLiteral("device %1 listed twice").arg(llId));
        read.vecDevices.push_back(llId);
    }
    registry = read;
    return true;
}

QByteArray SitePayload::Write(const SiteDevice& device)
{
    QJsonObject object{{QStringLiteral("id"), static_cast<double>(device.llId)}, {QStringLiteral("group"), static_cast<double>(device.llGroup)},
                       {QStringLiteral("type"), device.nType}, {QStringLiteral("name"), device.strName},
                       {QStringLiteral("model"), device.strModel}, {QStringLiteral("serial"), device.strSerial},
                       {QStringLiteral("build_time"), device.strBuildTime}, {QStringLiteral("video"), WriteChannels(device.listVideo, "no")}};
    // These three go out for type 15 alone, the same type for which Read keeps them.
    if (device.nType == 15) {
        object.insert(QStringLiteral("firmware"), device.strFirmware);
        object.insert(QStringLiteral("zones"), WriteChannels(device.listZones, "no"));
        object.insert(QStringLiteral("outputs"), WriteChannels(device.listOutputs, "index"));
    }
    return Compact(object);
}

bool SitePayload::Read(const QByteArray& payload, SiteDevice& device, QString& strFault)
{
    QJsonObject object;
    if (!Open(payload, object, strFault))
        return false;
    Fields fields(object, strFault);
    SiteDevice read;
    // Id, group and type are required, the rest may be missing. All lists are checked whatever the
    // type, so a malformed zone list refuses even a device whose zones would be cleared
    // afterwards.
    if (!fields.Int("id", read.llId, 1, 0x7fffffff) || !fields.Int("group", read.llGroup, 0, int64_t(1) << 53)
        || !fields.Int("type", read.nType, 0, 1000) || !fields.Name("name", read.strName, false)
        || !fields.Name("model", read.strModel, false) || !fields.Name("serial", read.strSerial, false)
        || !fields.Name("build_time", read.strBuildTime, false) || !fields.Name("firmware", read.strFirmware, false)
        || !ReadChannels(fields, "zones", "no", 1, read.listZones) || !ReadChannels(fields, "outputs", "index", 0, read.listOutputs)
        || !ReadChannels(fields, "video", "no", 0, read.listVideo))
        return false;
    // Zones, outputs and firmware are an alarm host's: another device carrying them has them not.
    if (read.nType != 15) {
        read.listZones.clear();
        read.listOutputs.clear();
        read.strFirmware.clear();
    }
    device = read;
    return true;
}

QByteArray SitePayload::Write(const SiteHostState& state)
{
    // Zones and outputs travel as bare [number, value] pairs without field names, which keeps a
    // snapshot of many zones small. ReadPairs depends on this order within the pair.
    QJsonArray zones;
    for (const auto& zone : state.vecZones)
        zones.append(QJsonArray{zone.first, zone.second});
    QJsonArray subs;
    for (const SiteSubSystem& sub : state.listSubSystems)
        subs.append(WriteSubSystem(sub));
    QJsonArray outputs;
    for (const auto& output : state.vecOutputs)
        outputs.append(QJsonArray{output.first, output.second});
    return Compact(QJsonObject{{QStringLiteral("epoch"), state.strEpoch}, {QStringLiteral("seq"), static_cast<double>(state.llSeq)},
                               {QStringLiteral("ready"), state.bReady}, {QStringLiteral("online"), state.bOnline},
                               {QStringLiteral("state"), state.nState}, {QStringLiteral("zones"), zones},
                               {QStringLiteral("subsystems"), subs}, {QStringLiteral("outputs"), outputs},
                               {QStringLiteral("info"), WriteInfo(state.info)}});
}

bool SitePayload::Read(const QByteArray& payload, SiteHostState& state, QString& strFault)
{
    QJsonObject object;
    if (!Open(payload, object, strFault))
        return false;
    Fields fields(object, strFault);
    SiteHostState read;
    QJsonArray zones;
    QJsonArray subs;
    QJsonArray outputs;
    QJsonObject info;
    // The arrays must be fetched before ReadPairs is called on them, which the left-to-right order
    // of the chain ensures. Outputs may be missing and then read as none; zones and subsystems
    // must be present, though they may be empty.
    if (!ReadEpoch(fields, read.strEpoch) || !fields.Int("seq", read.llSeq, 0, int64_t(1) << 53)
        || !fields.Bool("ready", read.bReady) || !fields.Bool("online", read.bOnline)
        || !fields.Int("state", read.nState, -1, 0x7fffffff) || !fields.Array("zones", zones)
        || !fields.Array("subsystems", subs) || !fields.Array("outputs", outputs, false)
        || !ReadPairs(fields, "zones", zones, 1, read.vecZones) || !ReadPairs(fields, "outputs", outputs, 0, read.vecOutputs))
        return false;
    if (!EachObject(fields, "subsystems", subs, [&](Fields& item) {
            SiteSubSystem sub;
            if (!ReadSubSystem(item, sub))
                return false;
            read.listSubSystems.append(sub);
            return true;
        }))
        return false;
    // Write puts in an info object every time, but a snapshot without one is accepted and leaves
    // the info at its defaults. One that is present must be complete, or the snapshot is refused.
    if (fields.Has("info")) {
        if (!fields.Object("info", info))
            return false;
        Fields infoFields(info, strFault, QStringLiteral("info."));
        if (!ReadInfo(infoFields, read.info))
            return false;
    }
    state = read;
    return true;
}

QByteArray SitePayload::Write(const SiteEvent& event)
{
    // Each optional part is written only if its flag is set. Read recovers the flags from the
    // presence of the fields, so no separate flags are sent.
    QJsonObject object{{QStringLiteral("epoch"), event.strEpoch}, {QStringLiteral("seq"), static_cast<double>(event.llSeq)}};
    if (event.bHasKind) {
        object.insert(QStringLiteral("kind"), static_cast<int>(event.param.nKind));
        object.insert(QStringLiteral("code"), QString::fromStdString(event.param.strCode));
        object.insert(QStringLiteral("a1"), event.param.nArg1);
        object.insert(QStringLiteral("a2"), event.param.nArg2);
        object.insert(QStringLiteral("a3"), event.param.nArg3);
        object.insert(QStringLiteral("b4"), event.param.bArg4);
    }
    if (event.bHasOnline)
        object.insert(QStringLiteral("online"), event.bOnline);
    if (event.bHasSubSystem)
        object.insert(QStringLiteral("subsystem"), WriteSubSystem(event.subSystem));
    if (event.bHasInfo)
        object.insert(QStringLiteral("info"), WriteInfo(event.info));
    if (event.bHasOutput)
        object.insert(QStringLiteral("output"), QJsonArray{event.nOutput, event.bOutputOn});
    return Compact(object);
}

bool SitePayload::Read(const QByteArray& payload, SiteEvent& event, QString& strFault)
{
    QJsonObject object;
    if (!Open(payload, object, strFault))
        return false;
    Fields fields(object, strFault);
    SiteEvent read;
    // An event's sequence number starts at 1, while a snapshot may also carry 0.
    if (!ReadEpoch(fields, read.strEpoch) || !fields.Int("seq", read.llSeq, 1, int64_t(1) << 53))
        return false;
    read.bHasKind = fields.Has("kind");
    // Code and arguments are looked at only when a kind is present; without one they are ignored.
    // With a kind, code, a1 and a2 are required, while a3 and b4 keep their defaults when missing.
    if (read.bHasKind) {
        int nKind = 0;
        QString strCode;
        if (!fields.Int("kind", nKind, 0, 11) || !fields.Text("code", strCode, MAX_CODE)
            || !fields.Int("a1", read.param.nArg1, INT32_MIN, INT32_MAX) || !fields.Int("a2", read.param.nArg2, INT32_MIN, INT32_MAX)
            || !fields.Int("a3", read.param.nArg3, INT32_MIN, INT32_MAX, false) || !fields.Bool("b4", read.param.bArg4, false))
            return false;
        // The range check alone would let 1 and 9 through, which are no event kinds. So 12 is
        // reported as out of range and 9 as "9 is no event kind".
        switch (nKind) {
        case 0: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 10: case 11:
            break;
        default:
            return fields.Fail("kind", QStringLiteral("%1 is no event kind").arg(nKind));
        }
        read.param.nKind = static_cast<uint32_t>(nKind);
        read.param.strCode = strCode.toStdString();
    }
    // The read comes first because an optional field that is present with the wrong type must
    // refuse the event. When it is absent, bHasOnline tells that bOnline carries nothing.
    if (!fields.Bool("online", read.bOnline, false))
        return false;
    read.bHasOnline = fields.Has("online");
    read.bHasSubSystem = fields.Has("subsystem");
    if (read.bHasSubSystem) {
        QJsonObject sub;
        if (!fields.Object("subsystem", sub))
            return false;
        // The prefix makes a fault inside the nested object read "subsystem.state: missing", which
        // keeps it apart from a field of the event itself.
        Fields subFields(sub, strFault, QStringLiteral("subsystem."));
        if (!ReadSubSystem(subFields, read.subSystem))
            return false;
    }
    read.bHasInfo = fields.Has("info");
    if (read.bHasInfo) {
        QJsonObject info;
        if (!fields.Object("info", info))
            return false;
        Fields infoFields(info, strFault, QStringLiteral("info."));
        if (!ReadInfo(infoFields, read.info))
            return false;
    }
    read.bHasOutput = fields.Has("output");
    if (read.bHasOutput) {
        QJsonArray output;
        std::vector<std::pair<int, bool>> vec;
        if (!fields.Array("output", output) || !ReadPairs(fields, "output", QJsonArray{output}, 0, vec))
            return false;
        // The calls to front below need an element.
        if (vec.empty())
            return fields.Fail("output", QStringLiteral("names no output"));
        read.nOutput = vec.front().first;
        read.bOutputOn = vec.front().second;
    }
    // An event must bring a kind or an output. Online, subsystem and info only accompany one of
    // these: an event with epoch, seq and online alone is refused as "kind: missing".
    if (!read.bHasKind && !read.bHasOutput)
        return fields.Fail("kind", QStringLiteral("missing"));
    event = read;
    return true;
}

QByteArray SitePayload::Write(const SiteCommand& command)
{
    // Operation, sending time and expiry go with every command; the branches add what the
    // operation needs. "request-host-info" has no branch because these three are all it carries.
    QJsonObject object{{QStringLiteral("op"), command.strOp}, {QStringLiteral("sent"), static_cast<double>(command.llSentMs)},
                       {QStringLiteral("expiry"), command.nExpirySeconds}};
    const QString& op = command.strOp;
    if (op == QLatin1String("set-status")) {
        object.insert(QStringLiteral("code"), QString::fromStdString(command.strCode));
        object.insert(QStringLiteral("target"), command.nTarget);
        object.insert(QStringLiteral("operation"), command.nOperation);
        object.insert(QStringLiteral("arg4"), command.nArg4);
        object.insert(QStringLiteral("arg5"), command.nArg5);
    } else if (op == QLatin1String("subsystem-op")) {
        object.insert(QStringLiteral("subsystem"), command.nSubSystem);
        object.insert(QStringLiteral("operation"), command.nOperation);
    } else if (op == QLatin1String("rename-subsystem")) {
        object.insert(QStringLiteral("subsystem"), command.nSubSystem);
        object.insert(QStringLiteral("name"), command.strName);
    } else if (op == QLatin1String("set-subsystem-zones")) {
        object.insert(QStringLiteral("subsystem"), command.nSubSystem);
        // Zones are sent here as texts, the zone codes, unlike the zone numbers in a subsystem's
        // own list. Read refuses a number in this place.
        QJsonArray zones;
        for (const std::string& strZone : command.vecZones)
            zones.append(QString::fromStdString(strZone));
        object.insert(QStringLiteral("zones"), zones);
    } else if (op == QLatin1String("enable-subsystem")) {
        object.insert(QStringLiteral("subsystem"), command.nSubSystem);
        object.insert(QStringLiteral("enable"), command.bEnable);
    } else if (op == QLatin1String("set-alarm-out")) {
        object.insert(QStringLiteral("index"), command.nIndex);
        object.insert(QStringLiteral("on"), command.bOn);
    }
    return Compact(object);
}

bool SitePayload::Read(const QByteArray& payload, SiteCommand& command, QString& strFault)
{
    QJsonObject object;
    if (!Open(payload, object, strFault))
        return false;
    Fields fields(object, strFault);
    SiteCommand read;
    // Read before the operation is examined, so a command without a sending time, or with an
    // expiry outside 1 to 3600, is refused whatever it asks for.
    if (!fields.Text("op", read.strOp, 32) || !fields.Int("sent", read.llSentMs, 0, int64_t(1) << 50)
        || !fields.Int("expiry", read.nExpirySeconds, 1, 3600))
        return false;
    const QString& op = read.strOp;
    // Each branch leaves its outcome here, and the failing reader has already set the fault text.
    // What a branch stored before failing is discarded with the local command.
    bool bOk = true;
    if (op == QLatin1String("set-status")) {
        QString strCode;
        bOk = fields.Text("code", strCode, MAX_CODE) && fields.Int("target", read.nTarget, 0, 1000)
              && fields.Int("operation", read.nOperation, 0, 1000) && fields.Int("arg4", read.nArg4, INT32_MIN, INT32_MAX, false)
              && fields.Int("arg5", read.nArg5, INT32_MIN, INT32_MAX, false);
        read.strCode = strCode.toStdString();
    } else if (op == QLatin1String("subsystem-op")) {
        bOk = fields.Int("subsystem", read.nSubSystem, 1, MAX_NUMBER) && fields.Int("operation", read.nOperation, 0, 1000);
    } else if (op == QLatin1String("rename-subsystem")) {
        bOk = fields.Int("subsystem", read.nSubSystem, 1, MAX_NUMBER) && fields.Name("name", read.strName);
    } else if (op == QLatin1String("set-subsystem-zones")) {
        QJsonArray zones;
        bOk = fields.Int("subsystem", read.nSubSystem, 1, MAX_NUMBER) && fields.Array("zones", zones);
        // The loop condition stops at the first bad item. That item is still appended once, which
        // does not matter since the command is then dropped.
        for (int i = 0; bOk && i < zones.size(); ++i) {
            const QString strZone = zones.at(i).toString();
            bOk = zones.at(i).isString() && strZone.size() <= MAX_CODE;
            if (!bOk)
                fields.Fail("zones", QStringLiteral("item %1 not a zone code").arg(i));
            read.vecZones.push_back(strZone.toStdString());
        }
    } else if (op == QLatin1String("enable-subsystem")) {
        bOk = fields.Int("subsystem", read.nSubSystem, 1, MAX_NUMBER) && fields.Bool("enable", read.bEnable);
    } else if (op == QLatin1String("set-alarm-out")) {
        bOk = fields.Int("index", read.nIndex, 0, MAX_NUMBER) && fields.Bool("on", read.bOn);
    } else if (op != QLatin1String("request-host-info")) {
        return fields.Fail("op", QStringLiteral("unknown operation"));
    }
    if (!bOk)
        return false;
    command = read;
    return true;
}

QByteArray SitePayload::WriteResult(int nResult)
{
    return Compact(QJsonObject{{QStringLiteral("result"), nResult}});
}

bool SitePayload::ReadResult(const QByteArray& payload, int& nResult, QString& strFault)
{
    QJsonObject object;
    if (!Open(payload, object, strFault))
        return false;
    Fields fields(object, strFault);
    // Any int is accepted, negative ones included. Reading straight into the caller's variable is
    // enough here, as Int assigns nothing when it fails.
    return fields.Int("result", nResult, INT32_MIN, INT32_MAX);
}

QByteArray SitePayload::WriteAlive(const QString& strEpoch)
{
    return Compact(QJsonObject{{QStringLiteral("epoch"), strEpoch}});
}

bool SitePayload::ReadAlive(const QByteArray& payload, QString& strEpoch, QString& strFault)
{
    QJsonObject object;
    if (!Open(payload, object, strFault))
        return false;
    Fields fields(object, strFault);
    // Reads straight into the caller's text with no local copy between, so strEpoch is to be used
    // only when the result is true.
    return ReadEpoch(fields, strEpoch);
}

} // namespace AlarmSite
