#pragma once
// The figures of a benchmark run, each beside a baseline of the same run, and their verdicts.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace PageBench {

struct Figure
{
    std::string strName;
    double dValue = -1;
    double dBaseline = 0;
    std::string strUnit;
    std::string strBaseline;   // what the baseline is
    double dLimit = 0;         // the ratio must be at most this
    std::string strNote;
    bool bExtraOk = true;      // a check besides the ratio (e.g. the icons after a storm)
    // Counted sections of value and baseline: a counted run judges their ratio instead.
    std::string strCountedValue;
    std::string strCountedBaseline;

    Figure& Counted(const std::string& strValue, const std::string& strBaselineLabel)
    {
        strCountedValue = strValue;
        strCountedBaseline = strBaselineLabel;
        return *this;
    }
    bool Valid() const { return dValue >= 0 && dBaseline > 0; }
};

class FigureTable
{
public:
    Figure& Add(const std::string& strName, double dValue, double dBaseline, const std::string& strUnit,
                const std::string& strBaseline, double dLimit);
    int Count() const { return static_cast<int>(m_vecFigures.size()); }
    // Counts by section label, from a counted run: figures with counted sections are judged
    // by them, their wall-time ratio printed beside.
    void SetCounts(const std::map<std::string, uint64_t>& mapCounts) { m_mapCounts = mapCounts; m_bCounted = true; }
    // Prints every figure and its verdict; nothing is judged when bJudge is false. True when
    // every target is met.
    bool Print(bool bJudge) const;

private:
    std::vector<Figure> m_vecFigures;
    std::map<std::string, uint64_t> m_mapCounts;
    bool m_bCounted = false;
};

} // namespace PageBench
