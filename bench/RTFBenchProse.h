#pragma once

// The words of the RTF benchmarks' prose, picked by a deterministic linear congruential
// generator, which also makes their other choices.

#include <cstdint>

namespace quire::bench {

class TRTFProse {
public:
  // A number below Range.
  uint32_t Next(uint32_t Range) {
    FSeed = FSeed * 1103515245 + 12345;
    return (FSeed >> 16) % Range;
  }
  const char* Word() {
    static const char* const Words[] = {"the",   "reader", "turns", "bytes", "into",  "events",
                                        "while", "it",     "keeps", "every", "group", "state",
                                        "of",    "text",   "pages", "with",  "quiet", "order"};
    return Words[Next(18)];
  }

private:
  uint32_t FSeed = 12345;
};

} // namespace quire::bench
