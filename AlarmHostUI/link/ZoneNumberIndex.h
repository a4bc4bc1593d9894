#pragma once
// The first position of each zone (device id, zone number) in a list of zones.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace AlarmHostUI {

class ZoneNumberIndex
{
public:
    // Positions 0 to nCount - 1; fnZoneAt(i, llDeviceId, nZoneNo) gives the zone at i, or false
    // for a position without one. A host's zones, of one device and numbered not far apart, go
    // into a table by number (4 bytes a zone); others into a hash.
    template <typename FnZoneAt>
    void Build(int nCount, FnZoneAt fnZoneAt)
    {
        Clear();
        bool bDense = true;
        bool bDeviceSeen = false;
        int nMaxNo = -1;
        for (int i = 0; i < nCount && bDense; ++i) {
            int64_t llDevice = 0;
            int nZoneNo = 0;
            if (!fnZoneAt(i, llDevice, nZoneNo))
                continue;
            if (!bDeviceSeen) {
                m_llDevice = llDevice;
                bDeviceSeen = true;
            }
            bDense = llDevice == m_llDevice && nZoneNo >= 0;
            nMaxNo = std::max(nMaxNo, nZoneNo);
        }
        m_bDense = bDense && NumbersDense(nMaxNo, static_cast<size_t>(std::max(nCount, 0)));
        if (m_bDense)
            m_vecByNumber.assign(static_cast<size_t>(nMaxNo + 1), -1);
        else
            m_mapByZone.reserve(static_cast<size_t>(nCount));
        for (int i = 0; i < nCount; ++i) {
            int64_t llDevice = 0;
            int nZoneNo = 0;
            if (!fnZoneAt(i, llDevice, nZoneNo))
                continue;
            if (m_bDense) {
                int& nFirst = m_vecByNumber[static_cast<size_t>(nZoneNo)];
                nFirst = nFirst < 0 ? i : nFirst;
            } else {
                m_mapByZone.emplace(std::make_pair(llDevice, nZoneNo), i);
            }
        }
    }

    // Whether numbers up to nMaxNo, nCount of them, are close enough for a table by number.
    static bool NumbersDense(int nMaxNo, size_t nCount)
    {
        return nMaxNo >= 0 && static_cast<uint64_t>(nMaxNo) < 4 * static_cast<uint64_t>(nCount) + 64;
    }

    // The first position of the zone, -1 for none.
    int Find(int64_t llDeviceId, int nZoneNo) const
    {
        if (m_bDense) {
            if (llDeviceId != m_llDevice || nZoneNo < 0 || static_cast<size_t>(nZoneNo) >= m_vecByNumber.size())
                return -1;
            return m_vecByNumber[static_cast<size_t>(nZoneNo)];
        }
        const auto it = m_mapByZone.find(std::make_pair(llDeviceId, nZoneNo));
        return it == m_mapByZone.end() ? -1 : it->second;
    }

    void Clear()
    {
        m_bDense = false;
        m_llDevice = 0;
        std::vector<int>().swap(m_vecByNumber);
        m_mapByZone = decltype(m_mapByZone)();
    }

private:
    struct ZoneHash
    {
        size_t operator()(const std::pair<int64_t, int>& zone) const
        {
            return std::hash<int64_t>()(zone.first * 1000003 + zone.second);
        }
    };
    bool m_bDense = false;
    int64_t m_llDevice = 0;               // every zone's device, when dense
    std::vector<int> m_vecByNumber;       // by zone number, when dense
    std::unordered_map<std::pair<int64_t, int>, int, ZoneHash> m_mapByZone;
};

} // namespace AlarmHostUI
