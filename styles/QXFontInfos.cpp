/*
 * Adds text styles to a style sheet's collection and finds existing ones by attribute. Each search
 * hands FindVariant a small edit that turns the base style into the wanted one, and returns an
 * index or -1. The overrides at the end supply the shared collection code with new styles, a
 * substitute style and the candidates for mapping an incoming style.
 */
#include "styles/QXFontInfos.h"

namespace quire {

TFontInfo& TFontInfos::AddFont(const std::u16string& Name, int32_t Size, TColor Color,
                               TColor BackColor, TFontStyles Style) {
  TFontInfo& f = Add();
  f.FontName = Name;
  f.SetSize(Size);
  f.Color = Color;
  f.BackColor = BackColor;
  f.Style = Style;
  return f;
}

TFontInfo& TFontInfos::AddFontEx(const std::u16string& Name, int32_t Size, TColor Color,
                                 TColor BackColor, TFontStyles Style, uint8_t Charset) {
  TFontInfo& f = AddFont(Name, Size, Color, BackColor, Style);
  f.Charset = Charset;
  return f;
}

// SizeDouble is in half-points, while FindStyleWithFontSize takes whole points: 10 points is 20
// here.
int TFontInfos::FindStyleWithFont(int BaseStyle, const std::u16string& Name, int32_t SizeDouble,
                                  TFontStyles Style, uint8_t Charset, TColor Color) const {
  return FindVariant(BaseStyle, [&](TFontInfo& f) {
    f.FontName = Name;
    f.SizeDouble = SizeDouble;
    f.Style = Style;
    f.Charset = Charset;
    f.Color = Color;
  });
}

int TFontInfos::FindStyleWithFontSize(int BaseStyle, int32_t Size) const {
  return FindVariant(BaseStyle, [&](TFontInfo& f) { f.SetSize(Size); });
}

int TFontInfos::FindStyleWithColor(int BaseStyle, TColor Color, TColor BackColor) const {
  return FindVariant(BaseStyle, [&](TFontInfo& f) {
    f.Color = Color;
    f.BackColor = BackColor;
  });
}

int TFontInfos::FindStyleWithFontName(int BaseStyle, const std::u16string& FontName) const {
  return FindVariant(BaseStyle, [&](TFontInfo& f) { f.FontName = FontName; });
}

int TFontInfos::FindStyleWithCharset(int BaseStyle, uint8_t Charset) const {
  return FindVariant(BaseStyle, [&](TFontInfo& f) { f.Charset = Charset; });
}

int TFontInfos::FindStyleWithFontStyle(int BaseStyle, TFontStyles Value, TFontStyles Mask) const {
  // Flags outside Mask keep the base style's state. With bold and italic set, Mask bold and
  // underline, and Value underline, the result is italic and underline.
  return FindVariant(BaseStyle, [&](TFontInfo& f) { f.Style = (f.Style - Mask) | (Value & Mask); });
}

std::unique_ptr<TFontInfo> TFontInfos::NewStyle() const {
  return std::make_unique<TFontInfo>(SheetDefaultUnicodeStyles(FOwner));
}

// Starts from style 0, or from a new style when the collection is empty, and changes only the
// colours.
std::unique_ptr<TFontInfo> TFontInfos::NewSubstitute() const {
  auto s = Count() > 0 ? std::make_unique<TFontInfo>(*FItems[0]) : NewStyle();
  s->Color = clWhite;
  s->BackColor = clRed;
  return s;
}

std::vector<int> TFontInfos::MapCandidates(const TFontInfo& Incoming) const {
  // Prefer styles of the same link kind and storage; widen step by step when there are none.
  auto Where = [&](auto Keep) {
    std::vector<int> Found;
    for (int i = 0; i < Count(); ++i)
      if (Keep(*FItems[i]))
        Found.push_back(i);
    return Found;
  };
  // The tests run from strictest to loosest, and a shared link kind outranks shared storage. The
  // unary plus turns each lambda into a function pointer, giving the braced list a single element
  // type.
  for (auto Keep : {+[](const TFontInfo&f, const TFontInfo&v) {
                      return f.Jump == v.Jump && f.Unicode == v.Unicode;
                    },
                    +[](const TFontInfo&f, const TFontInfo&v) { return f.Jump == v.Jump; },
                    +[](const TFontInfo&f, const TFontInfo&v) { return f.Unicode == v.Unicode; }}) {
    std::vector<int> Found = Where([&](const TFontInfo& f) { return Keep(f, Incoming); });
    if (!Found.empty())
      return Found;
  }
  return AllIndexes();
}

} // namespace quire
