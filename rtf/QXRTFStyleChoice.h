#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "rtf/QXRTFCharProperties.h"
#include "rtf/QXRTFParaProperties.h"
#include "styles/QXFontInfo.h"
#include "styles/QXParaInfo.h"

namespace quire {

class TQXRTFReader;
class TQXRTFReaderProperties;
class TQXStyle;

// A length of twips in the style sheet's units, cut to the lengths styles may have.
TQXStyleLength StyleLengthOf(const TQXStyle& Sheet, int32_t Twips);

// What a text run asks of its style besides its character formatting: whether it lies in a
// hyperlink field, is stored as UTF-16, is a note's mark, and its paragraph's direction.
struct TQXRTFRunKind {
  bool InLink = false, Unicode = true, NoteMark = false;
  TQXRTFBiDiMode ParaDirection = rtf_bidi_Unspecified;
  bool operator==(const TQXRTFRunKind&) const = default;
};

// Everything a text style is chosen from; a look-up takes it by reference, without a copy.
struct TQXRTFRunRequest {
  TQXRTFCharProperties Props;
  TQXRTFRunKind Kind;
};
struct TQXRTFRunRequestView {
  const TQXRTFCharProperties& Props;
  const TQXRTFRunKind& Kind;
};
struct TQXRTFRunRequestHash {
  using is_transparent = void;
  size_t operator()(const TQXRTFRunRequestView& R) const;
  size_t operator()(const TQXRTFRunRequest& R) const {
    return (*this)(TQXRTFRunRequestView{R.Props, R.Kind});
  }
};
struct TQXRTFRunRequestEqual {
  using is_transparent = void;
  static bool Equal(const TQXRTFRunRequestView& a, const TQXRTFRunRequestView& b) {
    return a.Kind == b.Kind && a.Props == b.Props;
  }
  static TQXRTFRunRequestView View(const TQXRTFRunRequest& R) { return {R.Props, R.Kind}; }
  static TQXRTFRunRequestView View(const TQXRTFRunRequestView& R) { return R; }
  bool operator()(const auto& a, const auto& b) const { return Equal(View(a), View(b)); }
};
struct TQXRTFParaRequestHash {
  size_t operator()(const TQXRTFParaProperties& P) const;
};

// Told of each style a read appends to a style sheet.
using TQXRTFStyleAdded = std::function<void(const TCustomQXInfo& Style)>;

// Chooses the text and paragraph styles of an RTF read in a style sheet, by the settings'
// modes: the specified style, the closest style, or an equal style, appended when there is
// none. What a run or paragraph asks for is remembered, so that a repeated formatting costs one
// look-up, not a scan of every style.
class TQXRTFStyleChooser {
public:
  TQXRTFStyleChooser(const TQXRTFReaderProperties& Settings, TQXStyle& Sheet,
                     TQXRTFStyleAdded Added);

  int TextStyle(const TQXRTFReader& Reader, const TQXRTFCharProperties& Props,
                const TQXRTFRunKind& Kind);
  int ParaStyle(const TQXRTFParaProperties& Props);

private:
  // The choices themselves, by the settings' modes.
  int ChooseTextStyle(const TQXRTFReader& Reader, const TQXRTFCharProperties& Props,
                      const TQXRTFRunKind& Kind);
  int ChooseParaStyle(const TQXRTFParaProperties& Props);
  // A new text style as the run asks for it, and a new paragraph style as the paragraph does.
  TFontInfo NewTextStyle(const TQXRTFReader& Reader, const TQXRTFCharProperties& Props,
                         const TQXRTFRunKind& Kind) const;
  TParaInfo NewParaStyle(const TQXRTFParaProperties& Props) const;
  int ClosestTextStyle(const TFontInfo& Wanted, const TQXRTFCharProperties& Props,
                       bool InLink) const;
  int ClosestParaStyle(const TQXRTFParaProperties& Props, const TParaInfo& Wanted) const;
  // The properties an equal style must share, as one string; empty for a paragraph style that
  // never matches (no wrap, read-only, protected, refusing returns).
  std::string TextKey(const TFontInfo& Style) const;
  std::string ParaKey(const TParaInfo& Style) const;
  // The first existing style of that key (for text, that the settings' comparer also matches
  // with Props); -1 when none.
  int FindText(const std::string& Key, const TQXRTFCharProperties& Props);
  int FindPara(const std::string& Key);

  const TQXRTFReaderProperties& FSettings;
  TQXStyle& FSheet;
  TQXRTFStyleAdded FAdded;
  // Keys of the existing styles, as far as they were looked at, and the styles of each key
  // (the first, for paragraph styles).
  std::vector<std::string> FTextKeys, FParaKeys;
  std::map<std::string, std::vector<int>> FTextByKey;
  std::map<std::string, int> FParaByKey;
  // The style each formatting already asked for got: a style once chosen stays the choice, as
  // styles are only ever appended during a read.
  std::unordered_map<TQXRTFRunRequest, int, TQXRTFRunRequestHash, TQXRTFRunRequestEqual> FTextByRun;
  std::unordered_map<TQXRTFParaProperties, int, TQXRTFParaRequestHash> FParaByRequest;
};

} // namespace quire
