#pragma once

#include <initializer_list>
#include <string>

namespace qxftest {

// A binary block written by hand: one byte per value.
inline std::string Bytes(std::initializer_list<int> Values) {
  std::string Out;
  for (int v : Values)
    Out += static_cast<char>(v);
  return Out;
}

} // namespace qxftest
