#pragma once
// Counted work: a benchmark started with --count runs itself once more under
// valgrind --tool=callgrind, with instrumentation on only inside the measured sections. Each
// section is dumped under its label; the counts of a label are the instructions the section
// ran, the same from run to run on any machine load.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <QStringList>

namespace PageBench {

class CountedSection
{
public:
    // Runs fnWork and gives its wall milliseconds; under callgrind, its instructions are also
    // dumped under strLabel. A label measured more than once keeps the median of its counts.
    static double Run(const std::string& strLabel, const std::function<void()>& fnWork);
    // Whether this process runs under callgrind for the counts.
    static bool Counting();

    // Runs this program again under callgrind with listArgs (the counted-child flag added)
    // and reads the counts of every label back. False when valgrind is missing or the run
    // failed; strError then says why.
    static bool RunCounted(const QStringList& listArgs, std::map<std::string, uint64_t>& mapCounts,
                           std::string& strError);
    // The flag the child is started with.
    static const char* ChildFlag() { return "--counted-child"; }
};

} // namespace PageBench
