#pragma once

#include <cstdint>
#include <string>

namespace quire {

enum TQXBiDiMode : uint8_t { qxbdUnspecified, qxbdLeftToRight, qxbdRightToLeft };

// Engine-wide switch: equal styles must also have identical names.
inline bool CompareStyleNames = false;
// Engine-wide switch: styles appended by a merge are marked not standard.
inline bool MarkMergedStylesNonStandard = true;

// Fields shared by text, paragraph and list styles.
class TCustomQXInfo {
public:
  int32_t BaseStyleNo = -1; // the style this one derives from in the same collection
  std::u16string StyleName;
  bool Standard = true; // false for styles created by find-or-add and merging

protected:
  bool NamesMatch(const TCustomQXInfo& Value) const {
    return !CompareStyleNames || StyleName == Value.StyleName;
  }
};

class TCustomFontOrParaQXInfo : public TCustomQXInfo {
public:
  int32_t StyleTemplateId = -1; // -1: no style template
};

} // namespace quire
