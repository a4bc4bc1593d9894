/*
 * Turns a code text into a record of the host, zone and state it names. Read takes the text out of
 * the service's record and passes it to OfCode, which tries the strict zone form before a host
 * text; OfZone goes the other way, from numbers to code.
 */
#include "link/DeviceEvent.h"
#include "link/AlarmHostCodes.h"
#include "link/ResourceCode.h"

namespace AlarmHostUI {

DeviceEvent DeviceEvent::OfCode(std::string strCode)
{
    DeviceEvent event;
    event.strCode = std::move(strCode);
    int64_t llDeviceId = 0;
    int nZoneNo = 0;
    if (ResourceCode::ReadZoneCode(event.strCode, llDeviceId, nZoneNo)) {
        event.bZone = true;
        event.bHost = true;
        event.llDeviceId = llDeviceId;
        event.nZoneNo = nZoneNo;
    } else {
        // A host text, or a code of another shape whose first part may still name a host.
        event.bHost = ResourceCode::ReadHostId(event.strCode, llDeviceId);
        event.llDeviceId = event.bHost ? llDeviceId : 0;
    }
    return event;
}

DeviceEvent DeviceEvent::OfZone(int64_t llDeviceId, int nZoneNo)
{
    DeviceEvent event;
    event.strCode = ResourceCode::ZoneCode(llDeviceId, nZoneNo);
    event.llDeviceId = llDeviceId;
    event.bHost = true;
    event.bZone = true;
    event.nZoneNo = nZoneNo;
    return event;
}

DeviceEvent DeviceEvent::Read(DeviceFuncLogical::IAlarmHostObserver::Param param)
{
    DeviceEvent event = OfCode(std::move(param.strCode));
    // In other kinds nArg1 can be a command's result, so nState keeps 0 there.
    if (param.nKind == DeviceFuncLogical::EVT_CHANGE_STATUS)
        event.nState = param.nArg1;
    return event;
}

} // namespace AlarmHostUI
