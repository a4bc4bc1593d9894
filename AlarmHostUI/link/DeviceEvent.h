#pragma once
#include <cstdint>
#include <string>
#include "link/IAlarmHostObserver.h"

namespace AlarmHostUI {

// A device event read once where it enters the panel: the host and the zone it names, and the
// state it reports. The register, the notices, the routing to a view, the row
// look-up and the icon rules take this record instead of reading the code again.
struct DeviceEvent
{
    std::string strCode;      // the code as the device sent it
    int64_t llDeviceId = 0;   // the zone's host when bZone; else the code read as a host text
    bool bHost = false;       // the code (or a zone code's first part) is a decimal 64-bit id
    bool bZone = false;       // the code is exactly ResourceCode::ZoneCode(llDeviceId, nZoneNo)
    int nZoneNo = -1;
    int nState = 0;           // a state report's state

    // The code alone, as a zone's code or a host text.
    static DeviceEvent OfCode(std::string strCode);
    // The zone's own code, made from its numbers: nothing to read.
    static DeviceEvent OfZone(int64_t llDeviceId, int nZoneNo);
    // A record of the service: the code and, for a state report, the state.
    static DeviceEvent Read(DeviceFuncLogical::IAlarmHostObserver::Param param);
};

} // namespace AlarmHostUI
