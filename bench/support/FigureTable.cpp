/*
 * Collects figures and prints each with its ratio to a baseline and a verdict. Add() stores a
 * figure, the caller may attach section labels to it through Counted(), and SetCounts() supplies
 * the instruction counts before Print() runs. For a figure with labels, Print() then swaps the
 * wall-time ratio for the ratio of counts and moves the former into the notes.
 */
#include "FigureTable.h"
#include <cstdio>

namespace PageBench {

namespace {

// Fewer decimals for larger values: 150 prints as "150.0", 2.5 as "2.50" and 0.0312 as "0.0312",
// each followed by the unit.
std::string Num(double d, const std::string& strUnit)
{
    char buf[64];
    if (d >= 100)
        std::snprintf(buf, sizeof(buf), "%.1f %s", d, strUnit.c_str());
    else if (d >= 1)
        std::snprintf(buf, sizeof(buf), "%.2f %s", d, strUnit.c_str());
    else
        std::snprintf(buf, sizeof(buf), "%.4f %s", d, strUnit.c_str());
    return buf;
}

std::string Instructions(uint64_t llCount)
{
    char buf[64];
    // Four significant digits: 12345678 becomes "1.235e+07 Ir".
    std::snprintf(buf, sizeof(buf), "%.4g Ir", double(llCount));
    return buf;
}

} // namespace

Figure& FigureTable::Add(const std::string& strName, double dValue, double dBaseline, const std::string& strUnit,
                         const std::string& strBaseline, double dLimit)
{
    Figure figure;
    figure.strName = strName;
    figure.dValue = dValue;
    figure.dBaseline = dBaseline;
    figure.strUnit = strUnit;
    figure.strBaseline = strBaseline;
    figure.dLimit = dLimit;
    m_vecFigures.push_back(figure);
    // The reference points into the vector, so it holds only until the next Add(), which may move
    // the elements.
    return m_vecFigures.back();
}

bool FigureTable::Print(bool bJudge) const
{
    std::printf("\n%-72s %14s %16s %9s %9s  %s\n", "figure", "value", "baseline", "ratio", "target", "verdict");
    bool bAll = true;
    for (const Figure& figure : m_vecFigures) {
        const double dWallRatio = figure.Valid() ? figure.dValue / figure.dBaseline : 0.0;
        std::string strValue = figure.dValue >= 0 ? Num(figure.dValue, figure.strUnit) : "n/a";
        std::string strBase = Num(figure.dBaseline, figure.strUnit);
        bool bValid = figure.Valid();
        double dRatio = dWallRatio;
        std::string strHow;
        // Here the counts alone decide validity, even if the wall times are unusable. A label
        // missing from the map makes the figure invalid. Counts of 3000 and 2000 give a ratio of
        // 1.5, which passes a limit of 2.
        if (m_bCounted && !figure.strCountedValue.empty()) {
            const auto itValue = m_mapCounts.find(figure.strCountedValue);
            const auto itBase = m_mapCounts.find(figure.strCountedBaseline);
            bValid = itValue != m_mapCounts.end() && itBase != m_mapCounts.end() && itBase->second > 0;
            dRatio = bValid ? double(itValue->second) / double(itBase->second) : 0.0;
            strValue = bValid ? Instructions(itValue->second) : "n/a";
            strBase = bValid ? Instructions(itBase->second) : "n/a";
            char buf[96];
            std::snprintf(buf, sizeof(buf), "counted; wall-time ratio %.4g", dWallRatio);
            strHow = buf;
        }
        char ratio[32];
        char target[32];
        // With the "-" format the extra argument is ignored.
        std::snprintf(ratio, sizeof(ratio), bValid ? "%.4g" : "-", dRatio);
        std::snprintf(target, sizeof(target), "<= %g", figure.dLimit);
        // An invalid figure has ratio 0, which would pass any limit that is not negative, so
        // bValid must be tested as well.
        const bool bPass = bValid && figure.bExtraOk && dRatio <= figure.dLimit;
        bAll = bAll && bPass;
        const char* pVerdict = !bJudge ? "not judged" : (bPass ? "PASS" : "FAIL");
        std::printf("%-72s %14s %16s %9s %9s  %s\n", figure.strName.c_str(), strValue.c_str(), strBase.c_str(), ratio,
                    target, pVerdict);
        std::string strNotes = strHow;
        if (!figure.strNote.empty())
            strNotes += (strNotes.empty() ? "" : "; ") + figure.strNote;
        std::printf("    baseline: %s%s%s\n", figure.strBaseline.c_str(), strNotes.empty() ? "" : "; ", strNotes.c_str());
    }
    if (bJudge)
        std::printf("\n%s\n", bAll ? "all targets met" : "some targets missed");
    std::fflush(stdout);
    // Worked out the same way whether or not bJudge is set; an empty table gives true.
    return bAll;
}

} // namespace PageBench
