/*
 * Measures pieces of one item's text and finds how much of it fits a width, in lengths unscaled
 * from the canvas's units. Both questions take one of two paths: prefix extents, measured once for
 * the whole text and then subtracted, or platform calls for each piece when no such extents exist.
 * The prefix extents are filled at the first request inside const methods, so measuring changes
 * the run's state. From and Count must describe a piece within the text.
 */
#include "layout/QXTextRun.h"

#include <algorithm>
#include <limits>

#include "base/QXUnits.h"
#include "layout/QXLineBreak.h"

namespace quire {

namespace {

// Which characters that measurements may leave out a text holds, found in one pass that the
// compiler can vectorize: runs are built for every item the formatter places.
struct TInvisibleCharacters {
  bool SoftHyphens = false;
  bool ZeroWidths = false; // zero-width spaces or word joiners
};

TInvisibleCharacters FindInvisibleCharacters(std::u16string_view Text) {
  bool SoftHyphens = false, ZeroWidths = false;
  for (const char16_t c : Text) {
    SoftHyphens |= c == SoftHyphen;
    ZeroWidths |= c == ZeroWidthSpace || c == WordJoiner;
  }
  return {SoftHyphens, ZeroWidths};
}

} // namespace

TQXTextRun::TQXTextRun(TQXGraphicInterface& GI, const TQXFontInfoCacheItem& Font,
                       TQXMeasureScale Scale, std::u16string Text)
    : FGI(GI), FFont(Font), FScale(Scale), FUnicode(true), FTextW(std::move(Text)) {
  const TInvisibleCharacters Found = FindInvisibleCharacters(FTextW);
  // The platform is asked only when the text holds such characters, which saves other runs a
  // measuring call. This flag must be set before anything calls IsInvisible, which reads it.
  FZeroWidthCharsMeasured = Found.ZeroWidths && PlatformMeasuresZeroWidths();
  FHasInvisible = Found.SoftHyphens || FZeroWidthCharsMeasured;
}

bool TQXTextRun::PlatformMeasuresZeroWidths() const {
  TSize Size;
  // Both characters are measured in one call, so a width for either one makes the run leave out
  // both kinds.
  FGI.GetTextExtentPoint32_W(FFont.Canvas, u"\u200B\u2060", Size);
  return Size.cx > 0;
}

TQXTextRun::TQXTextRun(TQXGraphicInterface& GI, const TQXFontInfoCacheItem& Font,
                       TQXMeasureScale Scale, std::string Text)
    : FGI(GI), FFont(Font), FScale(Scale), FUnicode(false), FTextA(std::move(Text)) {}

int32_t TQXTextRun::Unscaled(int32_t v) const {
  return FScale.Unscale(TQXMeasuredLength(v)).Value();
}

TSize TQXTextRun::Unscaled(TSize Size) const {
  // At factor 1 the platform's size passes unchanged. Otherwise only the width is converted, and
  // the height comes from the font's metrics.
  return FScale.Factor() == 1 ? Size : TSize{Unscaled(Size.cx), FFont.TextMetric.Height};
}

bool TQXTextRun::HasExtents() const {
  if (!FExtentsAsked) {
    // Set before the attempt, so that a text that gets no extents is not tried again at each call;
    // FExtents then stays empty and callers use the platform.
    FExtentsAsked = true;
    if (FUnicode && !FHasInvisible && !FTextW.empty() && FGI.MeasuresAdditively()) {
      std::vector<int32_t> Dx(FTextW.size());
      int32_t Fit = 0;
      TSize Size;
      FGI.GetTextExtentExPoint_W(FFont.Canvas, FTextW, std::numeric_limits<int32_t>::max(), &Fit,
                                 Dx.data(), Size);
      // A saturated extent is no sum of advances any more.
      const auto AtLimit = [](int32_t v) {
        return v == std::numeric_limits<int32_t>::max() || v == std::numeric_limits<int32_t>::min();
      };
      if (std::none_of(Dx.begin(), Dx.end(), AtLimit)) {
        FExtents.reserve(Dx.size() + 1);
        // The leading 0 lets any piece be measured by one subtraction. Advances 5, 7 and 6 are
        // stored as 0, 5, 12, 18, so two characters from index 1 measure 18 - 5 = 13.
        FExtents.push_back(0);
        FExtents.insert(FExtents.end(), Dx.begin(), Dx.end());
        FExtentHeight = Size.cy;
      }
    }
  }
  return !FExtents.empty();
}

TSize TQXTextRun::Measure(int From, int Count) const {
  if (HasExtents())
    return Unscaled(
        TSize{Saturated(int64_t{FExtents[From + Count]} - FExtents[From]), FExtentHeight});
  TSize Size;
  if (!FUnicode) {
    FGI.GetTextExtentPoint32_A(FFont.Canvas, std::string_view(FTextA).substr(From, Count), Size);
    return Unscaled(Size);
  }
  std::u16string_view Piece = std::u16string_view(FTextW).substr(From, Count);
  if (!FHasInvisible || !HasInvisible(Piece)) {
    FGI.GetTextExtentPoint32_W(FFont.Canvas, Piece, Size);
    return Unscaled(Size);
  }
  // Characters without a width are taken out before the platform sees the piece, as it might count
  // them.
  std::u16string Visible;
  Visible.reserve(Piece.size());
  std::copy_if(Piece.begin(), Piece.end(), std::back_inserter(Visible),
               [this](char16_t c) { return !IsInvisible(c); });
  FGI.GetTextExtentPoint32_W(FFont.Canvas, Visible, Size);
  // A piece of invisible characters alone still needs the font's height. It is scaled up here
  // because Unscaled expects canvas units.
  if (Visible.empty())
    Size.cy = FScale.Scale(TQXDevicePixels(FFont.TextMetric.Height)).Value();
  return Unscaled(Size);
}

int32_t TQXTextRun::MeasureAsLineEnd(int From, int Count) const {
  const int32_t Width = Measure(From, Count).cx;
  // Measure leaves soft hyphens out, so the width of the visible hyphen is added just once.
  return Count > 0 && IsSoftHyphen(From + Count - 1) ? Width + HyphenWidth() : Width;
}

int TQXTextRun::FitExtent(int From, int Count, int32_t MaxExtent, int32_t& Width) const {
  if (HasExtents()) {
    // As the platform counts: the leading characters up to the first prefix beyond the extent.
    const int64_t Extent = FScale.Scale(TQXDevicePixels(MaxExtent)).Value();
    // With extents 0, 5, 12, 18 and a limit of 12, two characters fit from index 0, as the third
    // prefix, 18, is beyond it. Differences are taken in 64 bits so that they cannot overflow.
    int Fit = 0;
    while (Fit < Count && int64_t{FExtents[From + Fit + 1]} - FExtents[From] <= Extent)
      ++Fit;
    Width = Unscaled(Saturated(int64_t{FExtents[From + Fit]} - FExtents[From]));
    return Fit;
  }
  // Starting with a short window keeps the platform from measuring a long text for each line. An
  // empty piece gives a window of 0, and the loop ends after one pass.
  int Window = std::min(Count, CharactersFor(MaxExtent));
  std::vector<int32_t> Dx;
  int32_t Fit = 0;
  for (;;) {
    Dx.resize(Window);
    TSize Size;
    const TQXMeasuredLength Extent = FScale.Scale(TQXDevicePixels(MaxExtent));
    if (FUnicode)
      FGI.GetTextExtentExPoint_W(FFont.Canvas, std::u16string_view(FTextW).substr(From, Window),
                                 Extent.Value(), &Fit, Dx.data(), Size);
    else
      FGI.GetTextExtentExPoint_A(FFont.Canvas, std::string_view(FTextA).substr(From, Window),
                                 Extent.Value(), &Fit, Dx.data(), Size);
    // Fit becomes an index into Dx below, so a count outside the window must not get through.
    Fit = std::clamp(Fit, 0, Window);
    // Fewer characters than the window holds means the limit was reached inside it. A full window
    // proves nothing unless it is the whole piece, so it grows, for example from 28 to 56 to 100
    // for 100 characters.
    if (Fit < Window || Window == Count)
      break;
    Window = static_cast<int>(std::min<int64_t>(Count, 2 * int64_t{Window}));
  }
  // The platform's extents may count invisible characters: measure such a result again.
  const bool Invisible =
      FHasInvisible && HasInvisible(std::u16string_view(FTextW).substr(From, Fit));
  Width = Invisible ? Measure(From, Fit).cx : Fit > 0 ? Unscaled(Dx[Fit - 1]) : 0;
  return Fit;
}

int TQXTextRun::CharactersFor(int32_t Width) const {
  // Average advances are about half the font's height; twice that many characters and a few
  // more mostly cover the line in one measurement.
  const int64_t Height = std::max<int32_t>(1, FFont.TextMetric.Height);
  // A width of 300 at a height of 16 gives 4 * 300 / 16 + 8 = 83 characters. The sum is made in 64
  // bits and clamped, so a huge width cannot overflow int.
  return static_cast<int>(std::clamp<int64_t>(4 * int64_t{std::max(0, Width)} / Height + 8, 1,
                                              std::numeric_limits<int>::max()));
}

bool TQXTextRun::HasInvisible(std::u16string_view Piece) const {
  return std::any_of(Piece.begin(), Piece.end(), [this](char16_t c) { return IsInvisible(c); });
}

int TQXTextRun::TrailingSpaces(int From, int Count) const {
  int t = 0;
  while (t < Count && IsSpace(From + Count - 1 - t))
    ++t;
  return t;
}

int TQXTextRun::WithSpacesAfter(int From, int Count) const {
  while (From + Count < Length() && IsSpace(From + Count))
    ++Count;
  return Count;
}

void TQXTextRun::AddTo(TQXBreakContext& Context, int From, int Count) const {
  // What counts is the last character that is no space, and whether spaces follow it; only a
  // line holding nothing yet needs every character, to pass over what shows nothing alone.
  const int t = TrailingSpaces(From, Count);
  // For "ab" followed by two spaces, t is 2 and Last is the index of "b". A piece of spaces alone
  // puts Last before From and goes to the loop below.
  const int Last = From + Count - t - 1;
  if (Last >= From && (Context.Before != 0 || !ShowsNothingAlone(At(Last)))) {
    Context.Before = At(Last);
    Context.Spaces = t > 0;
    return;
  }
  for (int i = From; i < From + Count; ++i)
    Context.Add(At(i));
}

bool TQXTextRun::InsideCharacter(int i) const {
  // Both ends of the text count as boundaries, which also stops the loops of NextBoundary and
  // PrevBoundary. In 8-bit text every index is a boundary.
  if (!FUnicode || i <= 0 || i >= Length())
    return false;
  return GetLineBreakClass(FTextW[i]) == qxlbCombining;
}

int TQXTextRun::NextBoundary(int i) const {
  while (InsideCharacter(i))
    ++i;
  return i;
}

int TQXTextRun::PrevBoundary(int i) const {
  while (InsideCharacter(i))
    --i;
  return i;
}

} // namespace quire
