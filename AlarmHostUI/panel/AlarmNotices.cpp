#include "panel/AlarmNotices.h"
#include <algorithm>
#include <QCoreApplication>
#include "link/ResourceCode.h"
#include "link/ShownName.h"

namespace AlarmHostUI {

namespace {

// Reading a host's record, or its subsystems, takes time in proportion to what it carries: a big
// host's is kept the longer, so that reading it again costs the page the same small share.
qint64 KeepMsOf(size_t nItems)
{
    return std::min<qint64>(AlarmNotices::RECORD_MAX_MS, static_cast<qint64>(nItems / 4));
}

} // namespace

AlarmNotices::AlarmNotices(std::function<bool()> fnBurstGoesOn, QObject* pParent)
    : QObject(pParent)
    , m_fnBurstGoesOn(std::move(fnBurstGoesOn))
    , m_pDeviceManager(nullptr)
    , m_pAlarmHost(nullptr)
    , m_pLastRecord(nullptr)
    , m_llLastDevice(0)
    , m_llNowMs(0)
    , m_llBurstAskedMs(-1)
    , m_bBurstGoesOn(false)
    , m_bTexts(false)
    , m_llTextsAtMs(0)
{
    m_clock.start();
}

AlarmNotices::~AlarmNotices() = default;

void AlarmNotices::SetServices(KelvoLogic::IDeviceManager* pDeviceManager,
                               DeviceFuncLogical::IAlarmHostFunction* pAlarmHost)
{
    m_pDeviceManager = pDeviceManager;
    m_pAlarmHost = pAlarmHost;
    m_mapHosts.clear();
    m_pLastRecord = nullptr;
}

const std::string& AlarmNotices::HostName(int64_t llDeviceId)
{
    Tick();
    return Record(llDeviceId).strHost;
}

QString AlarmNotices::HostShownName(int64_t llDeviceId)
{
    Tick();
    return Record(llDeviceId).strHostShown;
}

const std::string* AlarmNotices::ZoneName(int64_t llDeviceId, int nZoneNo)
{
    Tick();
    HostRecord& record = Record(llDeviceId);
    return ReadZone(llDeviceId, record, nZoneNo, record.strZone) >= 0 ? &record.strZone : nullptr;
}

void AlarmNotices::Forget()
{
    // The zone index stays: every use checks it against the registry.
    for (auto& entry : m_mapHosts) {
        entry.second.bRead = false;
        entry.second.subSystems.bRead = false;
    }
    m_bTexts = false;
}

void AlarmNotices::Tick()
{
    m_llNowMs = m_clock.elapsed();
}

qint64 AlarmNotices::Now() const
{
    return m_llNowMs;
}

bool AlarmNotices::Due(qint64 llReadAtMs, qint64 llKeepMs)
{
    // One read serves a burst: kept while its events wait, up to a second.
    const qint64 llAge = Now() - llReadAtMs;
    if (llAge < std::max(llKeepMs, NAMES_MIN_MS))
        return false;
    if (llAge >= std::max(llKeepMs, NAMES_MAX_MS))
        return true;
    // Asked at most once a millisecond: the queue's lock is the one the devices' threads take
    // for every event of a storm.
    if (m_llBurstAskedMs != Now()) {
        m_llBurstAskedMs = Now();
        m_bBurstGoesOn = m_fnBurstGoesOn && m_fnBurstGoesOn();
    }
    return !m_bBurstGoesOn;
}

AlarmNotices::HostRecord& AlarmNotices::Record(int64_t llDeviceId)
{
    // A storm's alarms come from one host after another: the last one found is looked at first.
    if (!m_pLastRecord || m_llLastDevice != llDeviceId) {
        m_pLastRecord = &m_mapHosts[llDeviceId];
        m_llLastDevice = llDeviceId;
    }
    HostRecord& record = *m_pLastRecord;
    if (!record.bRead || Due(record.llReadAtMs, record.llKeepMs))
        ReadRecord(llDeviceId, record, false);
    return record;
}

void AlarmNotices::ReadRecord(int64_t llDeviceId, HostRecord& record, bool bIndexAgain)
{
    record.bRead = true;
    record.llReadAtMs = Now();
    record.llKeepMs = 0;
    KelvoLogic::DeviceInfo info;
    record.bFound = m_pDeviceManager && m_pDeviceManager->GetDeviceInfo(llDeviceId, info) == 0;
    if (!record.bFound) {
        // Without the record there are no names, as for a host the registry does not know.
        record.strHost.clear();
        record.strHostShown = QString::number(llDeviceId);
        std::vector<int64_t>().swap(record.vecKeys);
        std::vector<Named>().swap(record.vecShown);
        record.zoneKeys.Clear();
        return;
    }
    record.strHost = std::move(info.strName);
    record.strHostShown = record.strHost.empty() ? QString::number(llDeviceId) : ShownName::FromUtf8(record.strHost);
    record.llKeepMs = KeepMsOf(info.mapChannels.size());
    std::vector<int64_t> vecKeys;
    vecKeys.reserve(info.mapChannels.size());
    for (const auto& channel : info.mapChannels)
        vecKeys.push_back(channel.first);
    // The same channels: their numbers are checked at every use, the index stays.
    if (bIndexAgain || vecKeys != record.vecKeys || record.llIndexedAtMs == 0)
        MakeIndex(llDeviceId, record, std::move(vecKeys));
}

void AlarmNotices::MakeIndex(int64_t llDeviceId, HostRecord& record, std::vector<int64_t>&& vecKeys)
{
    record.llIndexedAtMs = std::max<qint64>(Now(), 1);
    record.vecKeys = std::move(vecKeys);
    record.vecShown.clear();
    record.zoneKeys.Clear();
    record.zoneKeys.SetTableDevice(llDeviceId);
    // In key order: a later channel with the same number replaces an earlier one.
    for (size_t i = 0; i < record.vecKeys.size(); ++i) {
        KelvoLogic::ChannelInfo ch;
        if (m_pDeviceManager->GetChannelInfo(record.vecKeys[i], ch) != 0 || ch.nChannelType != KelvoLogic::CHANNEL_ZONE
            || ch.llDeviceId != llDeviceId)
            continue;
        record.zoneKeys.Slot(llDeviceId, ch.nChannelNo) = static_cast<int>(i);
    }
}

int AlarmNotices::ReadZone(int64_t llDeviceId, HostRecord& record, int nZoneNo, std::string& strName)
{
    for (int nTry = 0; record.bFound; ++nTry) {
        const int nIndex = record.zoneKeys.Get(llDeviceId, nZoneNo);
        if (nIndex >= 0) {
            KelvoLogic::ChannelInfo ch;
            if (m_pDeviceManager->GetChannelInfo(record.vecKeys[static_cast<size_t>(nIndex)], ch) == 0
                && ch.nChannelType == KelvoLogic::CHANNEL_ZONE && ch.llDeviceId == llDeviceId && ch.nChannelNo == nZoneNo) {
                strName = std::move(ch.strName);
                return nIndex;
            }
        }
        // The channel has gone or changed, or a channel of the number has come: the index is
        // made again, once a burst, so that a storm of numbers no channel has reads no more.
        if (nTry > 0 || !Due(record.llIndexedAtMs, 0))
            return -1;
        if (Due(record.llReadAtMs, 0))
            ReadRecord(llDeviceId, record, true);
        else
            MakeIndex(llDeviceId, record, std::vector<int64_t>(record.vecKeys));   // the record is this burst's
    }
    return -1;
}

bool AlarmNotices::SubSystemWord(int64_t llDeviceId, HostRecord& record, int nZoneNo,
                                 const std::map<int, DeviceFuncLogical::SubSystemInfo>* pHeld, QString& strWord)
{
    SubSystemWords& words = record.subSystems;
    if (!pHeld) {
        // Another host's: asked for once a burst, or for a big host once in its keep time.
        if (!words.bRead || words.bHeld || Due(words.llReadAtMs, words.llKeepMs)) {
            std::map<int, DeviceFuncLogical::SubSystemInfo> mapAsked;
            if (!m_pAlarmHost || m_pAlarmHost->GetSubSystems(ResourceCode::HostText(llDeviceId), mapAsked) != 0)
                mapAsked.clear();
            MakeWords(llDeviceId, words, mapAsked, false);
        }
        const Member& member = words.zones.Get(llDeviceId, nZoneNo);
        if (member.nSubSystem == INT_MIN)
            return false;
        strWord = words.vecNames[static_cast<size_t>(member.nName)].strShown;
        return true;
    }
    // The held records' own name at every notice; where they list the zone, checked against the
    // index, which is made again when it no longer fits them. A zone they list anew is found
    // when the index is made again: at once for a subsystem the page is told of, with the next
    // read otherwise.
    if (!words.bRead || !words.bHeld || words.nHeld != pHeld->size() || Due(words.llReadAtMs, words.llKeepMs))
        MakeWords(llDeviceId, words, *pHeld, true);
    for (int nTry = 0; nTry < 2; ++nTry) {
        const Member& member = words.zones.Get(llDeviceId, nZoneNo);
        if (member.nSubSystem == INT_MIN)
            return false;
        const auto it = pHeld->find(member.nSubSystem);
        if (it != pHeld->end() && static_cast<size_t>(member.nPos) < it->second.vecZones.size()
            && it->second.vecZones[static_cast<size_t>(member.nPos)] == ResourceCode::ZoneCode(llDeviceId, nZoneNo)) {
            // Made again only when the record's name is another than the one it was made of.
            Named& named = words.vecNames[static_cast<size_t>(member.nName)];
            if (named.strShown.isNull() || named.strName != it->second.strName) {
                named.strName = it->second.strName;
                named.strShown = ShownName::FromLocal8Bit(named.strName);
            }
            strWord = named.strShown;
            return true;
        }
        MakeWords(llDeviceId, words, *pHeld, true);
    }
    return false;
}

void AlarmNotices::MakeWords(int64_t llDeviceId, SubSystemWords& words,
                             const std::map<int, DeviceFuncLogical::SubSystemInfo>& mapRecords, bool bHeld)
{
    words.bRead = true;
    words.bHeld = bHeld;
    words.llReadAtMs = Now();
    words.nHeld = bHeld ? mapRecords.size() : 0;
    words.zones.Clear();
    words.zones.SetTableDevice(llDeviceId);
    words.vecNames.clear();
    words.vecNames.reserve(mapRecords.size());
    size_t nCodes = 0;
    // A zone belongs to the first subsystem that lists its own code, byte for byte.
    for (const auto& entry : mapRecords) {
        const int nName = static_cast<int>(words.vecNames.size());
        // The held records' names are made as their notices come, from the records then.
        words.vecNames.push_back(bHeld ? Named() : Named{entry.second.strName, ShownName::FromLocal8Bit(entry.second.strName)});
        const std::vector<std::string>& vecZones = entry.second.vecZones;
        nCodes += vecZones.size();
        for (size_t i = 0; i < vecZones.size(); ++i) {
            int64_t llListed = 0;
            int nListed = 0;
            if (!ResourceCode::ReadZoneCode(vecZones[i], llListed, nListed) || llListed != llDeviceId)
                continue;
            Member& member = words.zones.Slot(llDeviceId, nListed);
            if (member.nSubSystem == INT_MIN)
                member = Member{entry.first, static_cast<int>(i), nName};
        }
    }
    words.llKeepMs = KeepMsOf(nCodes);
}

void AlarmNotices::MakeTexts()
{
    // Once a burst, so that a catalogue installed meanwhile is taken. The notices are the panel's
    // texts: the catalogue keeps them in the panel's context.
    m_bTexts = true;
    m_llTextsAtMs = Now();
    m_alarmInSubSystem.Set(QCoreApplication::translate("AlarmHostUI::AlarmHostDfcAreaWidget", "Alarm on host %1, subsystem %2, zone %3"), 3);
    m_alarm.Set(QCoreApplication::translate("AlarmHostUI::AlarmHostDfcAreaWidget", "Alarm on host %1, zone %2"), 2);
}

QString AlarmNotices::AlarmLine(int64_t llDeviceId, int nZoneNo,
                                const std::map<int, DeviceFuncLogical::SubSystemInfo>* pHeld)
{
    Tick();
    if (!m_bTexts || Due(m_llTextsAtMs, 0))
        MakeTexts();
    HostRecord& record = Record(llDeviceId);
    // A zone no channel has, or whose channel has no name, is said by its number.
    QString strZone;
    const int nChannel = ReadZone(llDeviceId, record, nZoneNo, record.strZone);
    if (nChannel >= 0 && !record.strZone.empty()) {
        // Made again only when the channel's name is another than the one it was made of.
        if (record.vecShown.empty())
            record.vecShown.resize(record.vecKeys.size());
        Named& named = record.vecShown[static_cast<size_t>(nChannel)];
        if (named.strShown.isNull() || named.strName != record.strZone) {
            named.strName = record.strZone;
            named.strShown = ShownName::FromUtf8(named.strName);
        }
        strZone = named.strShown;
    }
    if (strZone.isEmpty())
        strZone = QString::number(nZoneNo);
    QString strSubSystem;
    const QString& strHost = record.strHostShown;
    if (SubSystemWord(llDeviceId, record, nZoneNo, pHeld, strSubSystem)) {
        const QString* apArgs[] = {&strHost, &strSubSystem, &strZone};
        return m_alarmInSubSystem.Fill(apArgs);
    }
    const QString* apArgs[] = {&strHost, &strZone};
    return m_alarm.Fill(apArgs);
}

void AlarmNotices::FilledText::Set(const QString& strFormat, int nArgs)
{
    m_strFormat = strFormat;
    m_nArgs = nArgs;
    m_vecParts.clear();
    m_vecArgs.clear();
    // Markers from the private use area: arg places them as it would place the names.
    const ushort MARK = 0xE000;
    m_bJoined = nArgs <= 3;
    for (int i = 0; m_bJoined && i < strFormat.size(); ++i)
        m_bJoined = strFormat.at(i).unicode() < MARK || strFormat.at(i).unicode() >= MARK + 3;
    if (!m_bJoined)
        return;
    QString strMarked = strFormat;
    if (nArgs == 3)
        strMarked = strFormat.arg(QChar(MARK), QChar(MARK + 1), QChar(MARK + 2));
    else if (nArgs == 2)
        strMarked = strFormat.arg(QChar(MARK), QChar(MARK + 1));
    else if (nArgs == 1)
        strMarked = strFormat.arg(QChar(MARK));
    QString strPart;
    for (const QChar ch : qAsConst(strMarked)) {
        if (ch.unicode() >= MARK && ch.unicode() < MARK + nArgs) {
            m_vecParts.append(strPart);
            m_vecArgs.append(ch.unicode() - MARK);
            strPart.clear();
        } else {
            strPart.append(ch);
        }
    }
    m_vecParts.append(strPart);
}

QString AlarmNotices::FilledText::Fill(const QString* const* ppArgs) const
{
    if (!m_bJoined) {
        if (m_nArgs == 3)
            return m_strFormat.arg(*ppArgs[0], *ppArgs[1], *ppArgs[2]);
        if (m_nArgs == 2)
            return m_strFormat.arg(*ppArgs[0], *ppArgs[1]);
        return m_nArgs == 1 ? m_strFormat.arg(*ppArgs[0]) : m_strFormat;
    }
    int nSize = 0;
    for (const QString& strPart : m_vecParts)
        nSize += strPart.size();
    for (const int nArg : m_vecArgs)
        nSize += ppArgs[nArg]->size();
    // Written into its place at once: a storm makes a line for every alarm.
    QString strText(nSize, Qt::Uninitialized);
    QChar* pOut = strText.data();
    const auto put = [&pOut](const QString& strPiece) {
        std::copy(strPiece.constData(), strPiece.constData() + strPiece.size(), pOut);
        pOut += strPiece.size();
    };
    put(m_vecParts.at(0));
    for (int i = 0; i < m_vecArgs.size(); ++i) {
        put(*ppArgs[m_vecArgs.at(i)]);
        put(m_vecParts.at(i + 1));
    }
    return strText;
}

} // namespace AlarmHostUI
