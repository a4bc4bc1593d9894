#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
#include <QVector>
#include "link/ZoneInfo.h"
#include "link/ZoneNumberMap.h"

namespace AlarmHostUI {

// The first record of each (device, number) of a host's zone records, for the codes a
// subsystem lists. A code names a record only when it is that record's own code, byte for byte
// (ResourceCode::ReadZoneCode). A host's zones are mostly of one device with dense numbers: the
// records are then found by number (by their place when the numbers run up by one, else in a
// table), and a code that begins with that device's own prefix is read by its number alone;
// every other code is read in full.
class ZoneFinder
{
public:
    ZoneFinder() = default;
    explicit ZoneFinder(const QVector<ZoneInfo>& vecZones);

    // The record's index, -1 when the code names none. Asked for every zone a subsystem lists.
    int Find(const std::string& strCode) const
    {
        int nZoneNo = 0;
        if (m_bTable && ReadOwnNumber(strCode, nZoneNo))
            return ByNumber(nZoneNo);
        return FindRead(strCode);
    }

private:
    int FindRead(const std::string& strCode) const;
    int ByNumber(int nZoneNo) const
    {
        if (m_nPlaced >= 0) {
            const int64_t llIndex = int64_t(nZoneNo) - m_nFirstNo;
            return llIndex >= 0 && llIndex < m_nPlaced ? static_cast<int>(llIndex) : -1;
        }
        return m_index.Get(m_llDevice, nZoneNo);
    }
    // The prefix, then plain digits without a leading zero that fit: the zone's own code for
    // that number. Any other shape is left to the full reading.
    bool ReadOwnNumber(const std::string& strCode, int& nZoneNo) const
    {
        const size_t nPrefix = m_strPrefix.size();
        const size_t nDigits = strCode.size() > nPrefix ? strCode.size() - nPrefix : 0;
        if (nDigits == 0 || nDigits > 9 || !HasPrefix(strCode.data()))
            return false;
        const char* p = strCode.data() + nPrefix;
        if (*p == '0' && nDigits > 1)
            return false;
        int nRead = 0;
        for (size_t i = 0; i < nDigits; ++i) {
            const unsigned nDigit = static_cast<unsigned>(p[i] - '0');
            if (nDigit > 9)
                return false;
            nRead = nRead * 10 + static_cast<int>(nDigit);
        }
        nZoneNo = nRead;
        return true;
    }

    // Whether the text (at least as long as the prefix) begins with it. A prefix of 8 to 16
    // bytes is compared as its first and its last 8 bytes, read as two words: every code a
    // subsystem lists is asked.
    bool HasPrefix(const char* pText) const
    {
        const size_t nPrefix = m_strPrefix.size();
        if (nPrefix < 8 || nPrefix > 16)
            return std::memcmp(pText, m_strPrefix.data(), nPrefix) == 0;
        uint64_t ullHead = 0;
        uint64_t ullTail = 0;
        std::memcpy(&ullHead, pText, 8);
        std::memcpy(&ullTail, pText + nPrefix - 8, 8);
        return ullHead == m_ullPrefixHead && ullTail == m_ullPrefixTail;
    }
    void SetPrefix(std::string strPrefix);

    int64_t m_llDevice = 0;
    bool m_bTable = false;
    std::string m_strPrefix;
    uint64_t m_ullPrefixHead = 0;
    uint64_t m_ullPrefixTail = 0;
    // Records whose numbers run up by one from the first, as a host's channels come in key
    // order as a rule: a number's record is at its distance from the first, and no table is
    // kept (m_nPlaced is then the count of records, -1 otherwise).
    int m_nFirstNo = 0;
    int m_nPlaced = -1;
    // Otherwise the first record of each (device, number); its table holds the one device's.
    ZoneNumberMap<int> m_index{-1};
};

} // namespace AlarmHostUI
