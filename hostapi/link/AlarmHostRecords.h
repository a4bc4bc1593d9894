#pragma once
// Records that the device services fill for the plug-in. Field order and types are part of
// the interface with the host.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace DeviceFuncLogical {

struct SubSystemInfo
{
    int32_t nSubSystemId = 0;
    std::string strName;                 // local 8-bit encoding
    std::vector<std::string> vecZones;   // zone codes, in the device's order
    bool bActivated = false;
    int32_t nState = 0;                  // StateFlag_e
};

struct HostInfo
{
    std::string strDeviceId;
    int64_t llDeviceTime = 0;            // seconds since 1970-01-01
    std::string strVersion;
    int32_t nPowerState = 0;             // 0 Close, 1 Open, 2 Fault
    int32_t nReserved = 0;
    int32_t nCapacity = 0;               // battery percent; 0 when not reported
    std::vector<bool> vecAlarmState;     // the first is the host's alarm state
};

} // namespace DeviceFuncLogical

namespace KelvoLogic {

enum ChannelType_e { CHANNEL_VIDEO = 1, CHANNEL_ZONE = 3, CHANNEL_ALARM_OUT = 4 };
enum { DEVICE_TYPE_ALARM_HOST = 15 };

struct ChannelInfo
{
    int64_t llChannelId = 0;
    int64_t llDeviceId = 0;
    int64_t llReserved = 0;
    std::string strName;                 // UTF-8
    int32_t nChannelNo = 0;              // for a zone, the zone number
    int32_t nChannelType = 0;            // ChannelType_e
};

struct DeviceInfo
{
    int64_t llDeviceId = 0;
    int64_t llGroupId = 0;
    std::string strName;                 // UTF-8
    std::string strAddress;
    int64_t llPort = 0;
    std::string strSerial;
    std::string strModel;
    int64_t llDeviceType = 0;
    std::map<int64_t, ChannelInfo> mapChannels;   // channel key -> channel
};

struct AlarmOutInfo
{
    int nChannel = 0;                    // 0-based output index
    std::string strName;
    std::string strReserved;
    int nState = 0;                      // 1 on, 0 off
};

struct GroupInfo
{
    int64_t llGroupId = 0;
    int64_t llParentId = 0;              // 0 for a top-level group
    std::string strName;                 // UTF-8
};

} // namespace KelvoLogic
