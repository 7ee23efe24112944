#pragma once

#include <string>
#include <string_view>

namespace quire {

// 8-bit text waiting to be reported. Most runs of text are one piece of the input between two
// keywords: such a piece is kept as a view of the input's bytes and reported from there, so
// that it is never copied. A second piece, or a piece whose bytes do not outlive the read,
// moves the text into a buffer of its own.
class TQXRTFPendingText {
public:
  bool empty() const { return FBuffer.empty() && FView.empty(); }
  std::string_view View() const { return FBuffer.empty() ? FView : std::string_view(FBuffer); }
  // Bytes that stay valid until the read ends (bytes of an input held in memory).
  void AppendLasting(std::string_view Bytes) {
    if (FBuffer.empty() && FView.empty())
      FView = Bytes;
    else if (FBuffer.empty() && FView.data() + FView.size() == Bytes.data())
      FView = std::string_view(FView.data(), FView.size() + Bytes.size());
    else
      Buffer().append(Bytes);
  }
  void Append(std::string_view Bytes) { Buffer().append(Bytes); }
  void Append(char Byte) { Buffer().push_back(Byte); }
  void clear() {
    FBuffer.clear();
    FView = {};
  }

private:
  std::string& Buffer() {
    if (!FView.empty()) {
      FBuffer.assign(FView);
      FView = {};
    }
    return FBuffer;
  }

  std::string FBuffer;
  std::string_view FView; // text kept in place; empty when FBuffer holds the text
};

} // namespace quire
