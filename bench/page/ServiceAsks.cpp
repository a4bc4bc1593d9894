/*
 * Times the service queries for one host on their own. Answers are checked as they come, and a
 * failed one turns the result into -1, so an incomplete run cannot pass for a fast one.
 */
#include "ServiceAsks.h"
#include <map>
#include <string>
#include "Measure.h"
#include "Simulation.h"
#include "host/DeviceFuncLogical.h"
#include "host/KelvoLogic.h"
#include "link/ResourceCode.h"

namespace PageBench {

double AskAsOpeningDoes(AlarmSim::Simulation& sim, int64_t llHost, const std::vector<int>& vecFree)
{
    KelvoLogic::IDeviceManager* pDevices = sim.DeviceManager();
    DeviceFuncLogical::IAlarmHostFunction* pAlarmHost = sim.AlarmHost();
    const double dStart = WallMs();
    int nZones = 0;
    {
        // Freed here, as the opening frees its record once the channels are walked.
        KelvoLogic::DeviceInfo info;
        if (pDevices->GetDeviceInfo(llHost, info) < 0)
            return -1;
        for (const auto& channel : info.mapChannels) {
            KelvoLogic::ChannelInfo ch;
            if (pDevices->GetChannelInfo(channel.first, ch) == 0 && ch.nChannelType == KelvoLogic::CHANNEL_ZONE)
                ++nZones;
        }
    }
    const std::string strHost = std::to_string(llHost);
    std::map<int, DeviceFuncLogical::SubSystemInfo> mapSubSystems;
    // The second call runs only if the first returned 0, and both fall within the measured time.
    if (pAlarmHost->GetSubSystems(strHost, mapSubSystems) != 0 || pAlarmHost->GetSubSystems(strHost, mapSubSystems) != 0)
        return -1;
    int nAnswered = 0;
    for (int nZone : vecFree) {
        int nExtra = 0;
        const int nState = pAlarmHost->GetState(AlarmHostUI::ResourceCode::ZoneCode(llHost, nZone));
        // A zone counts only when both calls succeed; a negative state skips the second call.
        nAnswered += nState >= 0 && pAlarmHost->QueryZoneState(static_cast<int>(llHost), nZone, nExtra) == 0 ? 1 : 0;
    }
    const double dWall = WallMs() - dStart;
    // With three free zones and two answered the result is -1. An empty vecFree is accepted,
    // provided the host has at least one zone channel.
    return nZones > 0 && nAnswered == static_cast<int>(vecFree.size()) ? dWall : -1;
}

} // namespace PageBench
