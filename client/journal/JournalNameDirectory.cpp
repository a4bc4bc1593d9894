/*
 * Takes one snapshot of alarm-host names from the device registry and the alarm-host service, then
 * answers lookups from it. Build makes one record per alarm host, keyed by device id, and the
 * lookups read those records without going back to either source. A name changed on a device
 * therefore shows up after another Build and not before.
 */
#include "JournalNameDirectory.h"
#include <algorithm>
#include <map>
#include <vector>
#include "host/DeviceFuncLogical.h"
#include "host/KelvoLogic.h"
#include "link/ResourceCode.h"

namespace AlarmHostClient {

std::shared_ptr<const JournalNameDirectory> JournalNameDirectory::Build(KelvoLogic::IDeviceManager* pRegistry,
                                                                        DeviceFuncLogical::IAlarmHostFunction* pService)
{
    auto pDirectory = std::make_shared<JournalNameDirectory>();
    // Without a registry the result is an empty directory, not a null pointer, so lookups on it
    // still work.
    if (!pRegistry)
        return pDirectory;
    std::vector<int64_t> vecIds;
    pRegistry->GetDeviceIds(vecIds);
    for (int64_t llId : vecIds) {
        if (pRegistry->GetDeviceType(llId) != KelvoLogic::DEVICE_TYPE_ALARM_HOST)
            continue;
        KelvoLogic::DeviceInfo info;
        // A host whose info cannot be read is left out altogether, so HasHost is false for it; it
        // is not kept as a nameless entry.
        if (pRegistry->GetDeviceInfo(llId, info) != 0)
            continue;
        Host host;
        host.strName = QString::fromStdString(info.strName);
        // Names are keyed by channel number here, the subsystem link below by the zone number read
        // from a resource code. One nZone serves both lookups, so the two numberings have to
        // agree.
        for (const auto& channel : info.mapChannels) {
            KelvoLogic::ChannelInfo ci;
            if (pRegistry->GetChannelInfo(channel.first, ci) == 0 && ci.nChannelType == KelvoLogic::CHANNEL_ZONE)
                host.hashZones.insert(ci.nChannelNo, QString::fromStdString(ci.strName));
        }
        // Subsystem data that is not ready yet comes with a later rebuild.
        std::map<int, DeviceFuncLogical::SubSystemInfo> mapSubSystems;
        if (pService && pService->GetSubSystems(AlarmHostUI::ResourceCode::HostText(llId), mapSubSystems) == 0) {
            for (const auto& sub : mapSubSystems) {
                host.hashSubSystems.insert(sub.first, QString::fromLocal8Bit(sub.second.strName.c_str()));
                // Turns each subsystem's zone list round into zone to subsystem. The map runs in
                // ascending order and insert replaces, so a zone listed under subsystems 1 and 3
                // ends up in 3.
                for (const std::string& strZone : sub.second.vecZones) {
                    const AlarmHostUI::CodeParts parts = AlarmHostUI::ResourceCode::Read(strZone);
                    if (parts.bHasZone)
                        host.hashZoneSubSystem.insert(parts.nZoneNo, sub.first);
                }
            }
        }
        pDirectory->m_hashHosts.insert(llId, host);
    }
    return pDirectory;
}

QString JournalNameDirectory::HostName(qint64 llHost) const
{
    // An unknown id yields a default Host and so an empty name.
    return m_hashHosts.value(llHost).strName;
}

QString JournalNameDirectory::ZoneName(qint64 llHost, int nZone) const
{
    const auto it = m_hashHosts.constFind(llHost);
    return it == m_hashHosts.constEnd() ? QString() : it->hashZones.value(nZone);
}

QString JournalNameDirectory::SubSystemName(qint64 llHost, int nSubSystem) const
{
    const auto it = m_hashHosts.constFind(llHost);
    return it == m_hashHosts.constEnd() ? QString() : it->hashSubSystems.value(nSubSystem);
}

int JournalNameDirectory::SubSystemOfZone(qint64 llHost, int nZone) const
{
    const auto it = m_hashHosts.constFind(llHost);
    return it == m_hashHosts.constEnd() ? -1 : it->hashZoneSubSystem.value(nZone, -1);
}

QList<QPair<qint64, QString>> JournalNameDirectory::Hosts() const
{
    QList<QPair<qint64, QString>> list;
    for (auto it = m_hashHosts.constBegin(); it != m_hashHosts.constEnd(); ++it)
        list.append(qMakePair(it.key(), it->strName));
    // The hash has no useful order. Pairs compare by their first member, so this orders the list
    // by id.
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace AlarmHostClient
