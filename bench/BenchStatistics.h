#pragma once

// Order statistics of timings the benchmarks collect themselves.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace quire::bench {

// The value below which Fraction of the values lie (nearest rank); 0 for none.
inline double Percentile(std::vector<double> Values, double Fraction) {
  if (Values.empty())
    return 0;
  const size_t Rank = static_cast<size_t>(std::ceil(Fraction * static_cast<double>(Values.size())));
  const auto At =
      Values.begin() + static_cast<std::ptrdiff_t>(std::clamp<size_t>(Rank, 1, Values.size()) - 1);
  std::nth_element(Values.begin(), At, Values.end());
  return *At;
}

inline double Median(std::vector<double> Values) {
  return Percentile(std::move(Values), 0.5);
}

} // namespace quire::bench
