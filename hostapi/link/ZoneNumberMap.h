#pragma once
// Values kept by zone (device id, zone number): a host's zones are asked for by number with every
// event of a storm, so those of one device go into a table by number, in pages made as numbers of
// that range come; zones of other devices, negative numbers and numbers past the table go into a
// hash. An absent zone reads as the map's "none" value.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace AlarmHostUI {

// Whether numbers up to nMaxNo, nCount of them, are close enough for a table made whole at its
// size (nMaxNo + 1 entries).
inline bool ZoneNumbersDense(int nMaxNo, size_t nCount)
{
    return nMaxNo >= 0 && static_cast<uint64_t>(nMaxNo) < 4 * static_cast<uint64_t>(nCount) + 64;
}

template <typename T>
class ZoneNumberMap
{
public:
    static const int PAGE_SIZE = 1024;
    static const int TABLE_ZONES = 65536;   // zone numbers the table takes

    explicit ZoneNumberMap(T none = T()) : m_none(std::move(none)) {}

    // The device whose zones the table holds; until it is set, the first zone stored sets it.
    void SetTableDevice(int64_t llDeviceId)
    {
        m_llDevice = llDeviceId;
        m_bDeviceSet = true;
    }

    // The zone's value, or none.
    const T& Get(int64_t llDeviceId, int nZoneNo) const
    {
        if (InTable(llDeviceId, nZoneNo)) {
            const size_t nPage = static_cast<size_t>(nZoneNo / PAGE_SIZE);
            if (nPage >= m_vecPages.size() || !m_vecPages[nPage])
                return m_none;
            return m_vecPages[nPage][static_cast<size_t>(nZoneNo % PAGE_SIZE)];
        }
        const auto it = m_hash.find(std::make_pair(llDeviceId, nZoneNo));
        return it == m_hash.end() ? m_none : it->second;
    }

    // The zone's value to write, none when it was absent.
    T& Slot(int64_t llDeviceId, int nZoneNo)
    {
        if (!m_bDeviceSet)
            SetTableDevice(llDeviceId);
        if (!InTable(llDeviceId, nZoneNo))
            return m_hash.emplace(std::make_pair(llDeviceId, nZoneNo), m_none).first->second;
        const size_t nPage = static_cast<size_t>(nZoneNo / PAGE_SIZE);
        if (nPage >= m_vecPages.size())
            m_vecPages.resize(nPage + 1);
        if (!m_vecPages[nPage]) {
            m_vecPages[nPage].reset(new T[PAGE_SIZE]);
            for (int i = 0; i < PAGE_SIZE; ++i)
                m_vecPages[nPage][static_cast<size_t>(i)] = m_none;
        }
        return m_vecPages[nPage][static_cast<size_t>(nZoneNo % PAGE_SIZE)];
    }

    // Stores the value unless the zone has one; tells whether it was stored.
    bool Insert(int64_t llDeviceId, int nZoneNo, T value)
    {
        T& slot = Slot(llDeviceId, nZoneNo);
        if (!(slot == m_none))
            return false;
        slot = std::move(value);
        return true;
    }

    // Back to none; a page made stays made.
    void Erase(int64_t llDeviceId, int nZoneNo)
    {
        if (InTable(llDeviceId, nZoneNo)) {
            const size_t nPage = static_cast<size_t>(nZoneNo / PAGE_SIZE);
            if (nPage < m_vecPages.size() && m_vecPages[nPage])
                m_vecPages[nPage][static_cast<size_t>(nZoneNo % PAGE_SIZE)] = m_none;
            return;
        }
        m_hash.erase(std::make_pair(llDeviceId, nZoneNo));
    }

    // Empty, the table's device forgotten, the memory given back.
    void Clear()
    {
        m_bDeviceSet = false;
        m_llDevice = 0;
        std::vector<std::unique_ptr<T[]>>().swap(m_vecPages);
        m_hash = decltype(m_hash)();
    }

    const T& None() const { return m_none; }

private:
    bool InTable(int64_t llDeviceId, int nZoneNo) const
    {
        return m_bDeviceSet && llDeviceId == m_llDevice && nZoneNo >= 0 && nZoneNo < TABLE_ZONES;
    }

    struct ZoneHash
    {
        size_t operator()(const std::pair<int64_t, int>& zone) const
        {
            return std::hash<int64_t>()(zone.first * 1000003 + zone.second);
        }
    };

    T m_none;
    bool m_bDeviceSet = false;
    int64_t m_llDevice = 0;
    std::vector<std::unique_ptr<T[]>> m_vecPages;
    std::unordered_map<std::pair<int64_t, int>, T, ZoneHash> m_hash;
};

} // namespace AlarmHostUI
