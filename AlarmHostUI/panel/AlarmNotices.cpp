#include "panel/AlarmNotices.h"
#include <algorithm>
#include <QCoreApplication>
#include <QTimer>
#include "link/ResourceCode.h"
#include "link/ShownName.h"

namespace AlarmHostUI {


AlarmNotices::AlarmNotices(std::function<bool()> fnBurstGoesOn, QObject* pParent)
    : QObject(pParent)
    , m_fnBurstGoesOn(std::move(fnBurstGoesOn))
    , m_pDeviceManager(nullptr)
    , m_pAlarmHost(nullptr)
    , m_bForgetQueued(false)
{
}

AlarmNotices::~AlarmNotices() = default;

void AlarmNotices::SetServices(KelvoLogic::IDeviceManager* pDeviceManager,
                               DeviceFuncLogical::IAlarmHostFunction* pAlarmHost)
{
    m_pDeviceManager = pDeviceManager;
    m_pAlarmHost = pAlarmHost;
    m_mapNames.clear();
}

const std::string& AlarmNotices::HostName(int64_t llDeviceId)
{
    return NamesOf(llDeviceId).strHost;
}

QString AlarmNotices::HostShownName(int64_t llDeviceId)
{
    const std::string& strHost = HostName(llDeviceId);
    return strHost.empty() ? QString::number(llDeviceId) : ShownName::FromUtf8(strHost);
}

const std::string* AlarmNotices::ZoneName(int64_t llDeviceId, int nZoneNo)
{
    const ZoneWords& words = NamesOf(llDeviceId).zones.Get(llDeviceId, nZoneNo);
    return words.bNamed ? &words.strName : nullptr;
}

void AlarmNotices::Forget()
{
    m_mapNames.clear();
}

AlarmNotices::DeviceNames& AlarmNotices::NamesOf(int64_t llDeviceId)
{
    const auto it = m_mapNames.find(llDeviceId);
    if (it != m_mapNames.end())
        return it->second;

    DeviceNames& names = m_mapNames[llDeviceId];
    names.zones.SetTableDevice(llDeviceId);
    if (m_pDeviceManager) {
        KelvoLogic::DeviceInfo info;
        if (m_pDeviceManager->GetDeviceInfo(llDeviceId, info) == 0) {
            names.strHost = info.strName;
            // In key order: a later channel with the same number replaces an earlier one.
            for (const auto& channel : info.mapChannels) {
                KelvoLogic::ChannelInfo ch;
                if (m_pDeviceManager->GetChannelInfo(channel.first, ch) != 0)
                    continue;
                if (ch.nChannelType != KelvoLogic::CHANNEL_ZONE)
                    continue;
                ZoneWords& words = names.zones.Slot(llDeviceId, ch.nChannelNo);
                words.bNamed = true;
                words.strName = std::move(ch.strName);
            }
        }
    }
    // Read once for the events already queued, read afresh after them.
    if (!m_bForgetQueued) {
        m_bForgetQueued = true;
        m_timerRead.start();
        QueueForget();
    }
    return names;
}

void AlarmNotices::QueueForget()
{
    const auto check = [this]() {
        if (!m_bForgetQueued)
            return;
        const bool bQueued = m_fnBurstGoesOn && m_fnBurstGoesOn();
        const qint64 llAge = m_timerRead.elapsed();
        if (llAge < NAMES_MIN_MS || (bQueued && llAge < NAMES_MAX_MS)) {
            QueueForget();
            return;
        }
        m_mapNames.clear();
        m_bForgetQueued = false;
    };
    const qint64 llAge = m_timerRead.elapsed();
    QTimer::singleShot(static_cast<int>(std::max<qint64>(NAMES_MIN_MS - llAge, 20)), this, check);
}

void AlarmNotices::ReadSubSystems(int64_t llDeviceId, DeviceNames& names,
                                  const std::map<int, DeviceFuncLogical::SubSystemInfo>* pHeld)
{
    // Once a burst: the held records serve the host on show; another host's are asked for.
    names.bSubSystemsRead = true;
    std::map<int, DeviceFuncLogical::SubSystemInfo> mapAsked;
    if (!pHeld) {
        pHeld = &mapAsked;
        if (!m_pAlarmHost || m_pAlarmHost->GetSubSystems(ResourceCode::HostText(llDeviceId), mapAsked) != 0)
            mapAsked.clear();
    }
    // A zone belongs to the first subsystem that lists its own code, byte for byte.
    for (const auto& entry : *pHeld) {
        const int nIndex = static_cast<int>(names.vecSubSystemsShown.size());
        names.vecSubSystemsShown.push_back(ShownName::FromLocal8Bit(entry.second.strName));
        for (const std::string& strZoneCode : entry.second.vecZones) {
            int64_t llListed = 0;
            int nListed = 0;
            if (!ResourceCode::ReadZoneCode(strZoneCode, llListed, nListed) || llListed != llDeviceId)
                continue;
            int& nFirst = names.zones.Slot(llDeviceId, nListed).nSubSystem;
            nFirst = nFirst < 0 ? nIndex : nFirst;
        }
    }
    // The notices are the panel's texts: the catalogue keeps them in the panel's context.
    names.alarmInSubSystem.Set(QCoreApplication::translate("AlarmHostUI::AlarmHostDfcAreaWidget", "Alarm on host %1, subsystem %2, zone %3"), 3);
    names.alarm.Set(QCoreApplication::translate("AlarmHostUI::AlarmHostDfcAreaWidget", "Alarm on host %1, zone %2"), 2);
}

QString AlarmNotices::AlarmLine(int64_t llDeviceId, int nZoneNo,
                                const std::map<int, DeviceFuncLogical::SubSystemInfo>* pHeld)
{
    DeviceNames& names = NamesOf(llDeviceId);
    if (names.strHostShown.isNull())
        names.strHostShown = names.strHost.empty() ? QString::number(llDeviceId) : ShownName::FromUtf8(names.strHost);
    if (!names.bSubSystemsRead)
        ReadSubSystems(llDeviceId, names, pHeld);

    // A number that no channel has and no subsystem lists is said as it is, and nothing is kept
    // of it: an alarm storm may bring thousands of them.
    const ZoneWords& known = names.zones.Get(llDeviceId, nZoneNo);
    ZoneWords* pWords = &known == &names.zones.None() ? nullptr : &names.zones.Slot(llDeviceId, nZoneNo);
    QString strNumber;
    const QString* pZone = &strNumber;
    if (pWords) {
        if (pWords->strShown.isNull())
            pWords->strShown = pWords->bNamed ? ShownName::FromUtf8(pWords->strName) : QString::number(nZoneNo);
        pZone = &pWords->strShown;
    } else {
        strNumber = QString::number(nZoneNo);
    }
    const QString& strHost = names.strHostShown;
    const int nSubSystem = pWords ? pWords->nSubSystem : -1;
    if (nSubSystem >= 0) {
        const QString* apArgs[] = {&strHost, &names.vecSubSystemsShown[static_cast<size_t>(nSubSystem)], pZone};
        return names.alarmInSubSystem.Fill(apArgs);
    }
    const QString* apArgs[] = {&strHost, pZone};
    return names.alarm.Fill(apArgs);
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
    QString strText;
    strText.reserve(nSize);
    strText += m_vecParts.at(0);
    for (int i = 0; i < m_vecArgs.size(); ++i) {
        strText += *ppArgs[m_vecArgs.at(i)];
        strText += m_vecParts.at(i + 1);
    }
    return strText;
}

} // namespace AlarmHostUI
