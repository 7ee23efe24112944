// Placing text items: cutting a run into drawing items (fitting, break opportunities, words
// running across items) and adding each drawing item to the current line.
#include <algorithm>

#include "base/QXTextEncoding.h"
#include "layout/QXFormattedData.h"
#include "layout/QXFormatter.h"
#include "layout/QXLineBreak.h"
#include "layout/QXStyleFont.h"
#include "layout/QXTextRun.h"
#include "styles/QXDisplayText.h"
#include "styles/QXStyle.h"

namespace quire {

namespace {

// Characters a retry takes off the remaining text: its last character and the spaces ending it.
int RetryCut(const TQXTextRun& Run, int From, int Remaining) {
  int t = 1;
  while (t < Remaining && Run.IsSpace(From + Remaining - t))
    ++t;
  return t;
}

} // namespace

bool TQXFormatter::StartsLine(const TCustomQXItemInfo& Item) const {
  return Item.IsFromNewLine() || FCur.LastWasFullWidth || FCur.LineStart < 0;
}

void TQXFormatter::SelectTextStyle(int StyleNo) {
  FCur.Font = &FCur.FontCache->GetItems(StyleNo);
  FCur.TextStyleNo = StyleNo;
}

void TQXFormatter::ApplyCharSpacing(int StyleNo) const {
  const TQXStyle& Style = *FDoc.GetQXStyle();
  if (FCur.sad.ppixScreen == FCur.sad.ppixDevice)
    return;
  // Set for every style, so that a canvas shared between styles never keeps another's.
  Style.GraphicInterface->SetTextCharacterExtra(
      FCur.Font->Canvas, MeasuredCharSpacing(Style, Style.TextStyles[StyleNo], FCur.sad));
}

std::unique_ptr<TQXTextRun> TQXFormatter::MakeRun(const TCustomQXItemInfo& Item,
                                                  int StyleNo) const {
  const TFontInfo& Font = FDoc.GetQXStyle()->TextStyles[StyleNo];
  TQXGraphicInterface& GI = *FDoc.GetQXStyle()->GraphicInterface;
  const TQXFontInfoCacheItem& Realized = FCur.FontCache->GetItems(StyleNo);
  const TQXMeasureScale Scale = MeasureScaleOf(FCur.HighResolution);
  if (Item.ItemOptions.Contains(qxioUnicode)) {
    std::u16string Text = LEBytesToUtf16(Item.ItemText);
    return std::make_unique<TQXTextRun>(GI, Realized, Scale,
                                        DisplayTextW(std::move(Text), Font, {}));
  }
  return std::make_unique<TQXTextRun>(
      GI, Realized, Scale, DisplayTextA(Item.ItemText, Font, FDoc.GetStyleCodePage(StyleNo)));
}

void TQXFormatter::PlaceText(TQXItemNo ItemNo) {
  TCustomQXItemInfo& Item = FDoc.GetItem(ItemNo);
  const int StyleNo = FDoc.GetActualStyle(Item);
  SelectTextStyle(StyleNo);
  ApplyCharSpacing(StyleNo);
  const bool Starts = StartsLine(Item);
  std::unique_ptr<TQXTextRun> Run = MakeRun(Item, StyleNo);
  const bool Jump = FDoc.GetQXStyle()->TextStyles[StyleNo].Jump;
  if (Run->Length() == 0) {
    PlaceEmptyText(ItemNo, Starts);
    if (Jump)
      Item.JumpID = -3;
    return;
  }
  const int n = Run->Length();
  const bool Wrap = FDoc.Wraps(Item.ParaNo);
  const TQXLineWrapMode Mode = FDoc.GetQXStyle()->LineWrapMode;
  const bool Trim = FDoc.Flags.Contains(qxflTrim);
  int From = 0;
  bool First = true, NeedLine = Starts, Retry = false;
  TQXGlueFit Glue = qxgfFits; // why a retry came: what did not fit after the item
  while (From < n) {
    if (NeedLine) {
      const bool Wrapped = !(First && Starts);
      StartLine(ItemNo, Wrapped, Run.get(), From);
      NeedLine = Retry = false;
      // Trimmed, spaces starting a wrapped line go too; the item keeps a drawing item.
      if (Trim && Wrapped)
        while (From < n && Run->IsSpace(From) && (!First || n - From > 1))
          ++From;
      if (From == n)
        break;
    }
    const int Remaining = n - From;
    int Limit = Remaining;
    if (Wrap && FCur.MaxLineLength >= 1)
      Limit = std::clamp(FCur.MaxLineLength - FCur.CharsOnLine, 0, Remaining);
    int k = 0;
    int32_t Width = -1; // of the first k characters, when measured
    if (!Wrap)
      k = Remaining;
    else if (Retry)
      k = std::clamp(Remaining - RetryCut(*Run, From, Remaining), 0, Limit);
    else if (Limit > 0)
      k = FitChars(*Run, From, Limit, Saturated(int64_t{FCur.LineWidth} - FCur.X),
                   AlwaysFitWithExtents ||
                       (Run->Unicode() && (FCur.HighResolution || FCur.Printing)),
                   Width);
    const int Fitted = k;
    const bool AfterMarker = First && FCur.LastVisibleItem >= 0 &&
                             FDoc.GetItemStyle(FCur.LastVisibleItem) == qxsListMarker && !Starts;
    const bool Holds = !FCur.OnNewLine && !AfterMarker;
    if (k < Remaining && Wrap && Mode != qxWrapAnywhere) {
      const int p = FindBreak(ItemNo, *Run, From, k, Saturated(int64_t{FCur.LineWidth} - FCur.X));
      if (p > 0) {
        k = p;
      } else if (Retry && Glue == qxgfGluedTooWide && (p < 0 || !Holds)) {
        k = Remaining; // the glued word is longer than a line: a later item cuts it
      } else if (Holds &&
                 (p == 0 || Mode != qxWrapNormal || (k == 0 && !Retry && !Run->IsSpace(From)))) {
        NeedLine = true;
        continue;
      } else {
        // The word is cut where it stops fitting: it is longer than a line, or, under the normal
        // wrap mode, it began earlier on the line (p < 0), and spaces right after the cut stay.
        k = CutBeforeHyphens(*Run, From, Retry ? Remaining : k);
        if (k == 0 && !Holds)
          k = Run->CharacterLength(From);
      }
      k = Run->WithSpacesAfter(From, k);
    }
    if (k == 0) {
      if (Holds) {
        NeedLine = true;
        continue;
      }
      k = Run->CharacterLength(From);
    }
    // Trimmed, the spaces ending a wrapped line belong to no drawing item.
    const int Drop = Trim && k < Remaining ? Run->TrailingSpaces(From, k) : 0;
    k -= Drop;
    if (k != Fitted || Width < 0)
      Width = Run->Measure(From, k).cx;
    if (Mode == qxWrapNormal && Wrap && k == Remaining && !Retry) {
      Glue = GluedTextFits(ItemNo, GlueAfter(*Run, From, k, Width));
      if (Glue != qxgfFits) {
        Retry = true;
        continue;
      }
    }
    AddTextPiece(ItemNo, *Run, From, k, Width);
    if (Drop > 0) {
      FCur.Break.Add(u' ');
      FCur.EndHyphen = 0;
    }
    From += k + Drop;
    First = Retry = false;
    NeedLine = From < n;
  }
  if (Jump)
    Item.JumpID = FDoc.nJmps++;
}

void TQXFormatter::PlaceEmptyText(TQXItemNo ItemNo, bool Starts) {
  if (Starts)
    StartLine(ItemNo, false);
  AddTextDrawItem(ItemNo, 1, 0, TSize{0, FCur.Font->EmptyLineHeight});
}

int TQXFormatter::FitChars(const TQXTextRun& Run, int From, int Count, int32_t Width, bool Extents,
                           int32_t& FitWidth) const {
  // Spaces hanging past the line's end leave no room, not even for zero-width characters.
  if (Width < 0) {
    FitWidth = 0;
    return 0;
  }
  int32_t WLo = 0;
  int Lo = Extents ? Run.FitExtent(From, Count, Width, WLo)
                   : FitByInterpolation(Run, From, Count, Width, WLo);
  if (Lo == Count) {
    FitWidth = WLo;
    return Count;
  }
  const int Fit = AdjustFitToCharacter(Run, From, Lo, Count, Width);
  FitWidth = Fit == Lo ? WLo : -1;
  return Fit;
}

int TQXFormatter::FitByInterpolation(const TQXTextRun& Run, int From, int Count, int32_t Width,
                                     int32_t& FitWidth) const {
  // Widths without the hyphen a soft hyphen shows at a line end never shrink as characters are
  // added, so the search finds the most characters that fit, zero-width ones included. It looks
  // at no more of the run than the line holds: a window from about a line's worth of characters
  // doubles while it fits, so that a long run costs in proportion to its lines.
  int Lo = 0, Hi = std::min(Count, Run.CharactersFor(Width));
  int32_t WLo = 0, WHi = Run.Measure(From, Hi).cx;
  while (WHi <= Width && Hi < Count) {
    Lo = Hi;
    WLo = WHi;
    Hi = static_cast<int>(std::min<int64_t>(Count, 2 * int64_t{Hi}));
    WHi = Run.Measure(From, Hi).cx;
  }
  if (WHi <= Width) {
    FitWidth = WHi;
    return Hi;
  }
  // lo characters fit, hi do not; each probe interpolates between their widths.
  while (Lo + 1 < Hi) {
    if (WHi <= WLo)
      WHi = WLo + 1;
    int Probe = Lo + static_cast<int>(static_cast<int64_t>(Hi - Lo) * (Width - WLo) / (WHi - WLo));
    Probe = std::clamp(Probe, Lo + 1, Hi - 1);
    const int32_t WProbe = Run.Measure(From, Probe).cx;
    if (WProbe <= Width) {
      Lo = Probe;
      WLo = WProbe;
    } else {
      Hi = Probe;
      WHi = WProbe;
    }
  }
  FitWidth = WLo;
  return Lo;
}

int TQXFormatter::AdjustFitToCharacter(const TQXTextRun& Run, int From, int Fit, int Count,
                                       int32_t Width) const {
  if (!Run.InsideCharacter(From + Fit))
    return Fit;
  const int Next = Run.NextBoundary(From + Fit) - From;
  if (Next <= Count && Run.MeasureAsLineEnd(From, Next) <= Width)
    return Next;
  return Run.PrevBoundary(From + Fit) - From;
}

void TQXFormatter::AddTextPiece(TQXItemNo ItemNo, const TQXTextRun& Run, int From, int Count,
                                int32_t Width) {
  // A justified piece is cut into words; an empty one (its spaces trimmed at a line end) is one
  // empty drawing item, as under any alignment, so that its item keeps its first drawing item.
  if (Count > 0 &&
      FDoc.GetQXStyle()->ParaStyles[FDoc.GetItemPara(ItemNo)].Alignment == qxaJustify) {
    AddJustifiedWords(ItemNo, Run, From, Count);
    TakeIn(Run, From, Count);
    return;
  }
  const TSize Size = Width < 0 ? Run.Measure(From, Count) : TSize{Width, Run.Height()};
  AddTextDrawItem(ItemNo, From + 1, Count, Size);
  TakeIn(Run, From, Count);
}

void TQXFormatter::TakeIn(const TQXTextRun& Run, int From, int Count) {
  Run.AddTo(FCur.Break, From, Count);
  if (Count > 0)
    FCur.EndHyphen = Run.IsSoftHyphen(From + Count - 1) ? Run.HyphenWidth() : 0;
}

void TQXFormatter::AddJustifiedWords(TQXItemNo ItemNo, const TQXTextRun& Run, int From, int Count) {
  const int End = From + Count;
  for (int Start = From; Start < End;) {
    int Stop = Start + 1;
    while (Stop < End && !Run.IsSpace(Stop))
      ++Stop;
    AddTextDrawItem(ItemNo, Start + 1, Stop - Start, Run.Measure(Start, Stop - Start));
    Start = Stop;
  }
}

void TQXFormatter::AddTextDrawItem(TQXItemNo ItemNo, int Offs, int Count, TSize Size) {
  std::unique_ptr<TQXDrawLineInfo> D = NewDrawItem(ItemNo);
  const TQXTextMetric& TM = FCur.Font->TextMetric;
  const int32_t Ascent = Saturated(int64_t{TM.Ascent} + FCur.Font->VerticalOffset);
  const int32_t Descent = Saturated(int64_t{TM.Descent} - FCur.Font->VerticalOffset);
  D->Offs = Offs;
  D->Length = Count;
  if (FCur.OnNewLine) {
    D->FromNewLine = true;
    D->FromNewPara = Offs <= 1 && FDoc.GetItem(ItemNo).IsParaStart();
    FCur.LineAscent = BeginLineAscent(Ascent);
    FCur.Baseline = Saturated(int64_t{FCur.Baseline} + FCur.PendingSpace + FCur.LineAscent);
    FCur.PendingSpace = Descent;
  } else {
    RaiseLine(Ascent);
    FCur.PendingSpace = std::max(FCur.PendingSpace, Descent);
  }
  ApplyExactDescent();
  D->Top = Saturated(int64_t{FCur.Baseline} - Ascent);
  D->Left = Saturated(int64_t{FCur.LineLeft} + FCur.X);
  D->SetSize(Size.cx, Size.cy);
  FCur.CharsOnLine += Count;
  FCur.X = Saturated(int64_t{FCur.X} + Size.cx);
  InsertDrawItem(std::move(D));
}

} // namespace quire
