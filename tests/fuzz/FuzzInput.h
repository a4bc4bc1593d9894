#pragma once
// Reads fuzz input bytes as small numbers and strings; past the end everything reads as 0/empty,
// so every input, however short, is a valid case.
#include <cstddef>
#include <cstdint>
#include <string>

class FuzzInput
{
public:
    FuzzInput(const uint8_t* pData, size_t nSize) : m_pData(pData), m_nSize(nSize) {}

    bool Empty() const { return m_nPos >= m_nSize; }
    size_t Left() const { return m_nSize - m_nPos; }

    uint8_t Byte() { return m_nPos < m_nSize ? m_pData[m_nPos++] : 0; }
    uint16_t Word() { const uint16_t lo = Byte(); return static_cast<uint16_t>(lo | (Byte() << 8)); }
    uint64_t Quad()
    {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i)
            v |= static_cast<uint64_t>(Byte()) << (8 * i);
        return v;
    }
    // A value in [lo, hi].
    int Range(int lo, int hi)
    {
        const uint32_t span = static_cast<uint32_t>(hi - lo) + 1u;
        const uint32_t raw = (static_cast<uint32_t>(Word()) << 16) | Word();
        return lo + static_cast<int>(raw % span);
    }
    // Up to nMax bytes, its length taken from the input first.
    std::string Bytes(size_t nMax)
    {
        size_t n = Word() % (nMax + 1);
        if (n > Left())
            n = Left();
        std::string s(reinterpret_cast<const char*>(m_pData + m_nPos), n);
        m_nPos += n;
        return s;
    }
    std::string Rest()
    {
        std::string s(reinterpret_cast<const char*>(m_pData + m_nPos), Left());
        m_nPos = m_nSize;
        return s;
    }

private:
    const uint8_t* m_pData;
    size_t m_nSize;
    size_t m_nPos = 0;
};

// Failed invariant: print what and abort, so libFuzzer keeps the input as a crash.
#define FUZZ_CHECK(cond, ...)                                                                  \
    do {                                                                                       \
        if (!(cond)) {                                                                         \
            fprintf(stderr, "invariant failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__);      \
            fprintf(stderr, "  " __VA_ARGS__);                                                 \
            fprintf(stderr, "\n");                                                             \
            abort();                                                                           \
        }                                                                                      \
    } while (0)
