#pragma once
// Clocks and counters of the benchmark.
#include <cstdint>
#include <vector>

namespace PageBench {

// CPU time the calling thread has used, in milliseconds.
double ThreadCpuMs();
// Monotonic wall clock, in milliseconds.
double WallMs();
// Resident memory of the process, in bytes (from /proc/self/statm).
int64_t ResidentBytes();
// Bytes the heap has handed out and not had back, wherever they lie.
int64_t HeapBytesInUse();
double Median(std::vector<double> vecValues);
// Runs the event loop for a while, so that no earlier work spills into a measurement.
void Settle(int nMs = 60);

} // namespace PageBench
