#include "panel/ArmReadiness.h"
#include <unordered_map>
#include "alarms/CAlarmEventTackle.h"
#include "link/AlarmHostCodes.h"
#include "link/ResourceCode.h"
#include "link/ShownName.h"
#include "panel/CommandConfirmation.h"

namespace AlarmHostUI {

ArmReadiness::ArmReadiness(DeviceFuncLogical::IAlarmHostFunction* pAlarmHost,
                           KelvoLogic::IDeviceManager* pDeviceManager)
    : m_pAlarmHost(pAlarmHost), m_pDeviceManager(pDeviceManager)
{
}

bool ArmReadiness::IsNotReady(int nState, bool bInAlarmRegister)
{
    // -1, no state known, has every bit set: only the register speaks for such a zone.
    const bool bKnown = nState > 0;
    if (bKnown && (nState & (STATE_BYPASS | STATE_ISOLATE)))
        return false;
    return bInAlarmRegister || (bKnown && (nState & STATE_ALARM));
}

std::vector<std::string> ArmReadiness::ZoneCodes(int64_t llHost, int nSubSystem) const
{
    std::vector<std::string> vecCodes;
    if (!m_pAlarmHost)
        return vecCodes;
    const std::string strHost = ResourceCode::HostText(llHost);
    if (nSubSystem >= 0) {
        DeviceFuncLogical::SubSystemInfo info;
        if (m_pAlarmHost->GetSubSystemInfo(strHost, nSubSystem, info) >= 0)
            vecCodes = info.vecZones;
        return vecCodes;
    }
    // The whole host: every zone channel of the registry.
    std::vector<int64_t> vecChannels;
    if (!m_pDeviceManager || m_pDeviceManager->GetChannelIds(llHost, vecChannels) < 0)
        return vecCodes;
    for (int64_t llChannel : vecChannels) {
        KelvoLogic::ChannelInfo channel;
        if (m_pDeviceManager->GetChannelInfo(llChannel, channel) == 0 && channel.nChannelType == KelvoLogic::CHANNEL_ZONE)
            vecCodes.push_back(ResourceCode::ZoneCode(llHost, channel.nChannelNo));
    }
    return vecCodes;
}

std::vector<ArmReadiness::Zone> ArmReadiness::Named(int64_t llHost, std::vector<std::string>&& vecCodes) const
{
    std::vector<Zone> vecZones;
    if (vecCodes.empty())
        return vecZones;
    std::unordered_map<int, std::string> mapNames;
    std::vector<int64_t> vecChannels;
    if (m_pDeviceManager && m_pDeviceManager->GetChannelIds(llHost, vecChannels) >= 0) {
        for (int64_t llChannel : vecChannels) {
            KelvoLogic::ChannelInfo channel;
            if (m_pDeviceManager->GetChannelInfo(llChannel, channel) == 0
                && channel.nChannelType == KelvoLogic::CHANNEL_ZONE)
                mapNames.emplace(channel.nChannelNo, channel.strName);
        }
    }
    for (std::string& strCode : vecCodes) {
        int64_t llDevice = 0;
        int nZone = 0;
        Zone zone;
        if (ResourceCode::ReadZoneCode(strCode, llDevice, nZone)) {
            const auto it = mapNames.find(nZone);
            zone.strName = it != mapNames.end() && !it->second.empty() ? ShownName::FromUtf8(it->second)
                                                                       : tr("zone %1").arg(nZone);
        } else {
            zone.strName = QString::fromStdString(strCode);
        }
        zone.strCode = std::move(strCode);
        vecZones.push_back(std::move(zone));
    }
    return vecZones;
}

std::vector<ArmReadiness::Zone> ArmReadiness::NotReady(int64_t llHost, int nSubSystem) const
{
    std::vector<std::string> vecCodes;
    if (!m_pAlarmHost)
        return {};
    CAlarmEventTackle* pRegister = CAlarmEventTackle::GetInstance();
    for (std::string& strCode : ZoneCodes(llHost, nSubSystem)) {
        if (IsNotReady(m_pAlarmHost->GetState(strCode), pRegister->IsAlarm(strCode)))
            vecCodes.push_back(std::move(strCode));
    }
    return Named(llHost, std::move(vecCodes));
}

std::vector<ArmReadiness::Zone> ArmReadiness::NotArmed(int64_t llHost, int nSubSystem) const
{
    std::vector<std::string> vecCodes;
    if (!m_pAlarmHost)
        return {};
    for (std::string& strCode : ZoneCodes(llHost, nSubSystem)) {
        const int nState = m_pAlarmHost->GetState(strCode);
        if (nState > 0 && !(nState & STATE_ARM))
            vecCodes.push_back(std::move(strCode));
    }
    return Named(llHost, std::move(vecCodes));
}

QStringList ArmReadiness::NamesOf(const std::vector<Zone>& vecZones)
{
    QStringList listNames;
    for (const Zone& zone : vecZones)
        listNames.append(zone.strName);
    return listNames;
}

ArmReadiness::Answer_e ArmReadiness::Ask(QWidget* pParent, const QString& strTarget, const std::vector<Zone>& vecNotReady)
{
    if (vecNotReady.empty())
        return ANSWER_ARM;
    const QString strText = tr("These zones of %1 are not ready to arm:").arg(strTarget);
    return CommandConfirmation::Ask(pParent, strText, tr("Bypass and arm"), NamesOf(vecNotReady))
        ? ANSWER_BYPASS_AND_ARM
        : ANSWER_CANCEL;
}

void ArmReadiness::Bypass(const std::vector<Zone>& vecZones) const
{
    if (!m_pAlarmHost)
        return;
    for (const Zone& zone : vecZones)
        m_pAlarmHost->SetStatus(zone.strCode, TARGET_ZONE, OP_BYPASS, 0, 0);
}

} // namespace AlarmHostUI
