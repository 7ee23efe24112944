#pragma once

#include <string>
#include <string_view>

namespace quire {

// 8-bit text waiting to be reported. Most runs of text are one piece of the input between two
// keywords: such a piece is kept as a view of the input's bytes and reported from there, so
// that it is never copied. A second piece, or a piece whose bytes do not outlive the read,
// moves the text into a buffer of its own. The view always shows the whole text, wherever it
// lies.
class TQXRTFPendingText {
public:
  bool empty() const { return FView.empty(); }
  std::string_view View() const { return FView; }
  // Bytes that stay valid until the read ends (bytes of an input held in memory).
  void AppendLasting(std::string_view Bytes) {
    if (FView.empty()) {
      FView = Bytes;
      FBuffered = false; // an empty buffer holds nothing to keep
    } else if (!FBuffered && FView.data() + FView.size() == Bytes.data()) {
      FView = std::string_view(FView.data(), FView.size() + Bytes.size());
    } else {
      Append(Bytes);
    }
  }
  void Append(std::string_view Bytes) {
    Buffer().append(Bytes);
    FView = FBuffer;
  }
  void Append(char Byte) { Append(std::string_view(&Byte, 1)); }
  void clear() {
    if (FBuffered)
      FBuffer.clear();
    FBuffered = false;
    FView = {};
  }

private:
  std::string& Buffer() {
    if (!FBuffered) {
      FBuffer.assign(FView);
      FBuffered = true;
    }
    return FBuffer;
  }

  std::string FBuffer;
  std::string_view FView;
  bool FBuffered = false; // FView shows FBuffer
};

} // namespace quire
