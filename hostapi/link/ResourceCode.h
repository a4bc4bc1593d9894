#pragma once
// Host texts and zone codes: the names by which hosts and zones travel in calls and events.
#include <cstdint>
#include <string>

namespace AlarmHostUI {

struct CodeParts
{
    int64_t llDeviceId = 0;   // 0 when the first part is not a number
    bool bHasZone = false;    // true only for a code of exactly four parts
    int nZoneNo = -1;         // the fourth part; 0 when it is not a number, -1 without a zone
};

namespace ResourceCode {

// "%lld" of the id.
std::string HostText(int64_t llDeviceId);
// "%1$3$0$%2": device id and zone number in decimal.
std::string ZoneCode(int64_t llDeviceId, int nZoneNo);
// "%1$3$0$0": the host-wide alarm code.
std::string HostAlarmCode(int64_t llDeviceId);
// Splits at every "$", keeping empty parts; parts that do not read as decimal numbers read as 0.
CodeParts Read(const std::string& strCode);
// True when strCode is exactly a zone's code, ZoneCode(llDeviceId, nZoneNo) byte for byte: the
// same numbers written otherwise ("0301$3$0$5") are no zone's code.
bool ReadZoneCode(const std::string& strCode, int64_t& llDeviceId, int& nZoneNo);
// The whole text must be a decimal 64-bit integer (an optional sign allowed).
bool ReadDeviceId(const std::string& strText, int64_t& llDeviceId);
// The host an event's code names, a host text or a zone code alike: its first part read as
// ReadDeviceId reads it ("+1001" is host 1001). The one rule for the panel, the lists, the tree
// and the alarm register.
bool ReadHostId(const std::string& strCode, int64_t& llDeviceId);

} // namespace ResourceCode
} // namespace AlarmHostUI
