#pragma once
// Leaves out the offscreen platform's messages, which it prints for every shown window and
// which tell nothing in a benchmark's output.
namespace PageBench {

class QuietMessages
{
public:
    static void Install();
};

} // namespace PageBench
