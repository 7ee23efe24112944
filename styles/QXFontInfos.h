#pragma once

#include "styles/QXFontInfo.h"
#include "styles/QXStyleCollection.h"

namespace quire {

// The text styles of a style sheet.
class TFontInfos : public TQXFontOrParaCollection<TFontInfo, TQXFontInfoProperties> {
public:
  using TQXFontOrParaCollection::TQXFontOrParaCollection;

  // Appends a text style with the face, point size, colours, style set and character set.
  TFontInfo& AddFont(const std::u16string& Name, int32_t Size, TColor Color, TColor BackColor,
                     TFontStyles Style);
  TFontInfo& AddFontEx(const std::u16string& Name, int32_t Size, TColor Color, TColor BackColor,
                       TFontStyles Style, uint8_t Charset);

  // Each finds a style equal to BaseStyle in everything but the named attributes, which have the
  // given values: BaseStyle first, then the others in index order; -1 when none.
  int FindStyleWithFont(int BaseStyle, const std::u16string& Name, int32_t SizeDouble,
                        TFontStyles Style, uint8_t Charset, TColor Color) const;
  int FindStyleWithFontSize(int BaseStyle, int32_t Size) const;
  int FindStyleWithColor(int BaseStyle, TColor Color, TColor BackColor) const;
  int FindStyleWithFontName(int BaseStyle, const std::u16string& FontName) const;
  int FindStyleWithCharset(int BaseStyle, uint8_t Charset) const;
  // The style flags named in Mask take their values from Value.
  int FindStyleWithFontStyle(int BaseStyle, TFontStyles Value, TFontStyles Mask) const;

protected:
  std::unique_ptr<TFontInfo> NewStyle() const override;
  std::unique_ptr<TFontInfo> NewSubstitute() const override;
  std::vector<int> MapCandidates(const TFontInfo& Incoming) const override;
};

} // namespace quire
