#pragma once
#include <cstdint>
#include <string>

namespace AlarmHostUI {

// A zone of the current host as the panel builds it from the registry's channels.
struct ZoneInfo
{
    int64_t nChannelId = 0;
    int64_t nDeviceId = 0;
    std::string strName;        // UTF-8
    int32_t nZoneNo = 0;
    bool bInSubSystem = false;  // working mark while the free zones are worked out
};

} // namespace AlarmHostUI
