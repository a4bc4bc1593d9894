// Code reading: any text handed in as a host text or zone code reads without fault, the parts
// read as the codes' rules say, and built codes read back to what they were built from.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>
#include "FuzzInput.h"
#include "link/ResourceCode.h"

using namespace AlarmHostUI;

namespace {

// A strict decimal reading: optional sign, at least one digit, nothing else, within range.
bool StrictDecimal(const std::string& s, int64_t lo, int64_t hi, int64_t& value)
{
    // Fills value and returns true when the whole text is one number between lo and hi; on every
    // false return value keeps what the caller put there.
    size_t i = 0;
    bool bNeg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        bNeg = s[i++] == '-';
    // An empty text and a lone sign both end here, since no digit is left to read.
    if (i == s.size())
        return false;
    // Accumulate negatively so INT64_MIN reads too.
    int64_t acc = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        const int d = s[i] - '0';
        // Tested before multiplying, because signed overflow is undefined. The division rounds
        // toward zero: with acc at -922337203685477580, a digit 8 still passes and gives exactly
        // the minimum, while a digit 9 makes the bound -922337203685477579 and is refused.
        if (acc < (std::numeric_limits<int64_t>::min() + d) / 10)
            return false;
        acc = acc * 10 - d;
    }
    if (!bNeg) {
        // The minimum has no positive counterpart in int64_t, so 9223372036854775808 without a
        // minus is refused before the negation could overflow.
        if (acc == std::numeric_limits<int64_t>::min())
            return false;
        acc = -acc;
    }
    if (acc < lo || acc > hi)
        return false;
    value = acc;
    return true;
}

// Starts with one part, so n separators give n + 1 parts: an empty text gives one empty part, and
// "a$$b" gives "a", "" and "b". Callers can therefore index part 0 without a size test.
std::vector<std::string> SplitKeepEmpty(const std::string& s)
{
    std::vector<std::string> parts(1);
    for (char c : s) {
        if (c == '$')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

void CheckRead(const std::string& strCode)
{
    const CodeParts parts = ResourceCode::Read(strCode);
    const std::vector<std::string> vecParts = SplitKeepEmpty(strCode);
    // A zone needs exactly four parts, so "5$3$0" and "5$3$0$1$2" both count as having none.
    FUZZ_CHECK(parts.bHasZone == (vecParts.size() == 4), "parts %zu", vecParts.size());
    if (!parts.bHasZone)
        FUZZ_CHECK(parts.nZoneNo == -1, "zone %d without four parts", parts.nZoneNo);

    int64_t llExpect = 0;
    // The exact value is demanded just for a strict number. For mixed text such as "12ab" the
    // check asks for no particular value, and the next check covers parts with no digit at all.
    if (StrictDecimal(vecParts[0], std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), llExpect))
        FUZZ_CHECK(parts.llDeviceId == llExpect, "device %lld, expected %lld",
                   static_cast<long long>(parts.llDeviceId), static_cast<long long>(llExpect));
    if (vecParts[0].find_first_of("0123456789") == std::string::npos)
        FUZZ_CHECK(parts.llDeviceId == 0, "device %lld from a part without digits", static_cast<long long>(parts.llDeviceId));

    if (parts.bHasZone) {
        int64_t llZone = 0;
        // The limits are those of int, so a zone part that is a number but too large for nZoneNo
        // sets no expectation.
        if (StrictDecimal(vecParts[3], std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), llZone))
            FUZZ_CHECK(parts.nZoneNo == llZone, "zone %d, expected %lld", parts.nZoneNo, static_cast<long long>(llZone));
        if (vecParts[3].find_first_of("0123456789") == std::string::npos)
            FUZZ_CHECK(parts.nZoneNo == 0, "zone %d from a part without digits", parts.nZoneNo);
    }

    // Exactly the codes ZoneCode makes: the numbers read, then made again, give the same bytes.
    int64_t llZoneDevice = 0;
    // An unusual starting value, so that a write on the failure path shows up below.
    int nZoneNo = -7;
    const bool bZoneCode = ResourceCode::ReadZoneCode(strCode, llZoneDevice, nZoneNo);
    // Reading is more lenient than making: "5$3$0$07" reads as zone 7, but the code made again
    // ends in "$7", so ReadZoneCode has to refuse it.
    const bool bMadeAgain = parts.bHasZone && ResourceCode::ZoneCode(parts.llDeviceId, parts.nZoneNo) == strCode;
    FUZZ_CHECK(bZoneCode == bMadeAgain, "ReadZoneCode says %d for a text that is %sa zone's own code", bZoneCode,
               bMadeAgain ? "" : "not ");
    if (bZoneCode)
        FUZZ_CHECK(llZoneDevice == parts.llDeviceId && nZoneNo == parts.nZoneNo, "ReadZoneCode read other numbers");
    else
        FUZZ_CHECK(llZoneDevice == 0 && nZoneNo == -7, "ReadZoneCode changed the numbers on failure");

    int64_t llId = 12345;
    const bool bRead = ResourceCode::ReadDeviceId(strCode, llId);
    int64_t llStrict = 0;
    // The whole text is judged here, not its first part, so a zone code such as "5$3$0$1" must not
    // pass as a device id.
    const bool bStrict = StrictDecimal(strCode, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), llStrict);
    FUZZ_CHECK(bRead == bStrict, "ReadDeviceId says %d for a text that is %sa decimal id", bRead, bStrict ? "" : "not ");
    if (bRead)
        FUZZ_CHECK(llId == llStrict, "ReadDeviceId %lld, expected %lld", static_cast<long long>(llId), static_cast<long long>(llStrict));
    else
        FUZZ_CHECK(llId == 12345, "ReadDeviceId changed the id on failure");
}

// Takes any pair of numbers, negative ones included, and requires each built text to read back
// through both Read and the stricter reader for its kind.
void CheckRoundTrip(int64_t llDeviceId, int nZoneNo)
{
    const std::string strHost = ResourceCode::HostText(llDeviceId);
    const CodeParts host = ResourceCode::Read(strHost);
    // A host text holds no "$", so Read must report no zone and leave the zone number at -1.
    FUZZ_CHECK(host.llDeviceId == llDeviceId && !host.bHasZone && host.nZoneNo == -1, "host text %s", strHost.c_str());
    int64_t llBack = 0;
    FUZZ_CHECK(ResourceCode::ReadDeviceId(strHost, llBack) && llBack == llDeviceId, "host text %s", strHost.c_str());

    const std::string strZone = ResourceCode::ZoneCode(llDeviceId, nZoneNo);
    const CodeParts zone = ResourceCode::Read(strZone);
    FUZZ_CHECK(zone.llDeviceId == llDeviceId && zone.bHasZone && zone.nZoneNo == nZoneNo, "zone code %s", strZone.c_str());
    // Pins the literal form as well, since a builder and a reader that changed together would
    // still pass the round trip.
    FUZZ_CHECK(strZone == strHost + "$3$0$" + std::to_string(nZoneNo), "zone code %s", strZone.c_str());
    int64_t llZoneDevice = 0;
    int nZoneBack = 0;
    FUZZ_CHECK(ResourceCode::ReadZoneCode(strZone, llZoneDevice, nZoneBack) && llZoneDevice == llDeviceId && nZoneBack == nZoneNo,
               "zone code %s", strZone.c_str());
    // The host's alarm code has the same form as the code of zone 0.
    FUZZ_CHECK(ResourceCode::HostAlarmCode(llDeviceId) == strHost + "$3$0$0", "alarm code of %s", strHost.c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    FuzzInput in(pData, nSize);
    // First byte picks the case: arbitrary text, or a built code read back.
    if (in.Byte() % 4 == 0) {
        const int64_t llId = static_cast<int64_t>(in.Quad());
        // Keeps the low 32 bits, so negative zone numbers are tried too.
        const int nZone = static_cast<int>(static_cast<uint32_t>(in.Quad()));
        CheckRoundTrip(llId, nZone);
    }
    // Runs in both cases: after a round trip, the bytes left over are still read as arbitrary
    // text.
    CheckRead(in.Rest());
    return 0;
}
