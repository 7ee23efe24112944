#pragma once

#include <cstdint>

#include "rtf/QXRTFCharProperties.h"
#include "styles/QXFontInfo.h"

namespace quire {

// What an owner adds to the choice of text styles for RTF runs, for properties of its own
// styles that RTF character formatting decides.
class TQXRTFStyleComparer {
public:
  virtual ~TQXRTFStyleComparer() = default;
  // An extra condition for Style to be the equal style of a run of Props.
  virtual bool AreMatched(const TFontInfo& Style, const TQXRTFCharProperties& Props) const = 0;
  // Added to Style's score in the closest-style search.
  virtual int64_t SimilarityValue(const TFontInfo& Style,
                                  const TQXRTFCharProperties& Props) const = 0;
  // Copies the extra properties of Props into a new style.
  virtual void AssignFromRTF(TFontInfo& Style, const TQXRTFCharProperties& Props) const = 0;
};

} // namespace quire
