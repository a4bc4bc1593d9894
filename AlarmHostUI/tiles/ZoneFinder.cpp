/*
 * Finds a zone record's index from its code. One pass over the records picks the lookup: by
 * distance from the first number, by a one-device table, or by device and number in the index. The
 * first two also keep the device's code prefix, which lets Find() skip the full parse.
 */
#include "tiles/ZoneFinder.h"
#include <algorithm>
#include "link/ResourceCode.h"

namespace AlarmHostUI {

ZoneFinder::ZoneFinder(const QVector<ZoneInfo>& vecZones)
{
    int nMin = 0;
    int nMax = -1;
    m_llDevice = vecZones.isEmpty() ? 0 : vecZones.front().nDeviceId;
    const int nFirstNo = vecZones.isEmpty() ? 0 : vecZones.front().nZoneNo;
    bool bOneDevice = true;
    bool bInPlace = nFirstNo >= 0;
    for (int i = 0; i < vecZones.size(); ++i) {
        const ZoneInfo& zone = vecZones.at(i);
        bOneDevice = bOneDevice && zone.nDeviceId == m_llDevice;
        // Summed in 64 bits, since the first number plus i could pass the int range.
        bInPlace = bInPlace && int64_t(zone.nZoneNo) == int64_t(nFirstNo) + i;
        nMin = std::min(nMin, zone.nZoneNo);
        nMax = std::max(nMax, zone.nZoneNo);
    }
    bInPlace = bInPlace && bOneDevice && !vecZones.isEmpty();
    m_bTable = bInPlace || (bOneDevice && nMin >= 0 && ZoneNumbersDense(nMax, static_cast<size_t>(vecZones.size())));
    if (m_bTable) {
        // The device's zone code with its number taken off: the format stays ResourceCode's.
        std::string strPrefix = ResourceCode::ZoneCode(m_llDevice, 0);
        // Number 0 is written as one digit, so dropping one character leaves the prefix.
        strPrefix.pop_back();
        SetPrefix(std::move(strPrefix));
    }
    if (bInPlace) {
        // With numbers 5, 6, 7, number 6 is found at 6 - 5 = index 1.
        m_nFirstNo = nFirstNo;
        m_nPlaced = vecZones.size();
        return;
    }
    // Dense numbers of the one device go into the index's table by number, the rest its hash.
    if (m_bTable)
        m_index.SetTableDevice(m_llDevice);
    for (int i = 0; i < vecZones.size(); ++i)
        m_index.Insert(vecZones.at(i).nDeviceId, vecZones.at(i).nZoneNo, i);
}

void ZoneFinder::SetPrefix(std::string strPrefix)
{
    m_strPrefix = std::move(strPrefix);
    const size_t nPrefix = m_strPrefix.size();
    // For 12 bytes the words cover bytes 0-7 and 4-11; past 16 a gap would go unchecked.
    if (nPrefix >= 8 && nPrefix <= 16) {
        std::memcpy(&m_ullPrefixHead, m_strPrefix.data(), 8);
        std::memcpy(&m_ullPrefixTail, m_strPrefix.data() + nPrefix - 8, 8);
    }
}

int ZoneFinder::FindRead(const std::string& strCode) const
{
    int64_t llDevice = 0;
    int nZoneNo = 0;
    if (!ResourceCode::ReadZoneCode(strCode, llDevice, nZoneNo))
        return -1;
    // A ten-digit number of the own device also arrives here, as the quick reading stops at nine.
    if (m_bTable)
        return llDevice == m_llDevice ? ByNumber(nZoneNo) : -1;
    return m_index.Get(llDevice, nZoneNo);
}

} // namespace AlarmHostUI
