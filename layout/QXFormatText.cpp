// Placing text items: cutting a run into drawing items (fitting, break opportunities, words
// running across items) and adding each drawing item to the current line.
#include <algorithm>

#include "layout/QXFormattedData.h"
#include "layout/QXLineBreak.h"
#include "layout/QXTextRun.h"
#include "styles/QXDisplayText.h"
#include "styles/QXStyle.h"

namespace quire {

namespace {

std::u16string DecodeUTF16(const std::string& Bytes, size_t From, size_t Count) {
  std::u16string Text(Count, u'\0');
  for (size_t i = 0; i < Count; ++i) {
    const size_t b = 2 * (From + i);
    Text[i] = static_cast<char16_t>(static_cast<unsigned char>(Bytes[b]) |
                                    (static_cast<unsigned char>(Bytes[b + 1]) << 8));
  }
  return Text;
}

// Where the text glued to a character Prev ends in Next: the index of the first break
// opportunity (0: a break right before Next), -1 when Next is glued as a whole.
int GlueEnd(char16_t Prev, const TQXTextRun& Next) {
  if (IsBreakSpace(Prev))
    return 0;
  if (!Next.Unicode()) {
    for (int i = 0; i < Next.Length(); ++i)
      if (Next.IsSpace(i))
        return i;
    return -1;
  }
  const char16_t Seam[2] = {Prev, Next.At(0)};
  if (IsBreakBetween(std::u16string_view(Seam, 2), 1))
    return 0;
  for (int i = 1; i < Next.Length(); ++i)
    if (IsBreakBetween(Next.TextW(), i))
      return i;
  return -1;
}

// Characters a retry takes off the remaining text: its last character and the spaces ending it.
int RetryCut(const TQXTextRun& Run, int From, int Remaining) {
  int t = 1;
  while (t < Remaining && Run.IsSpace(From + Remaining - t))
    ++t;
  return t;
}

} // namespace

bool TCustomQXFormattedData::Wraps(const TQXFormatCursor& Cur, int ParaNo) const {
  return Cur.WordWrap && !GetQXStyle()->ParaStyles[ParaNo].Options.Contains(qxpaoNoWrap);
}

bool TCustomQXFormattedData::StartsLine(const TQXFormatCursor& Cur,
                                        const TCustomQXItemInfo& Item) const {
  return Item.IsFromNewLine() || Cur.LastWasFullWidth || Cur.LineStart < 0;
}

void TCustomQXFormattedData::SelectTextStyle(TQXFormatCursor& Cur, int StyleNo) {
  Cur.Font = &Cur.FontCache->GetItems(StyleNo);
  Cur.TextStyleNo = StyleNo;
}

void TCustomQXFormattedData::ApplyCharSpacing(const TQXFormatCursor& Cur, int StyleNo) const {
  const TQXStyle& Style = *GetQXStyle();
  const TFontInfo& Font = Style.TextStyles[StyleNo];
  if (Cur.sad.ppixScreen == Cur.sad.ppixDevice || Font.BiDiMode == qxbdRightToLeft)
    return;
  // Set for every style, so that a canvas shared between styles never keeps another's.
  Style.GraphicInterface->SetTextCharacterExtra(
      Cur.Font->Canvas, Style.GetAsDevicePixelsX(Font.CharSpacing, &Cur.sad));
}

std::unique_ptr<TQXTextRun> TCustomQXFormattedData::MakeRun(const TQXFormatCursor& Cur,
                                                            const TCustomQXItemInfo& Item,
                                                            int StyleNo) const {
  const TFontInfo& Font = GetQXStyle()->TextStyles[StyleNo];
  TQXGraphicInterface& GI = *GetQXStyle()->GraphicInterface;
  const TQXFontInfoCacheItem& Realized = Cur.FontCache->GetItems(StyleNo);
  const int Scale = Cur.HighResolution ? FormatScaleFactor : 1;
  if (Item.ItemOptions.Contains(qxioUnicode)) {
    std::u16string Text = DecodeUTF16(Item.ItemText, 0, Item.ItemText.size() / 2);
    return std::make_unique<TQXTextRun>(GI, Realized, Scale,
                                        DisplayTextW(std::move(Text), Font, {}));
  }
  return std::make_unique<TQXTextRun>(GI, Realized, Scale,
                                      DisplayTextA(Item.ItemText, Font, GetStyleCodePage(StyleNo)));
}

void TCustomQXFormattedData::PlaceText(TQXFormatCursor& Cur, int ItemNo) {
  TCustomQXItemInfo& Item = GetItem(ItemNo);
  const int StyleNo = GetActualStyle(Item);
  SelectTextStyle(Cur, StyleNo);
  ApplyCharSpacing(Cur, StyleNo);
  const bool Starts = StartsLine(Cur, Item);
  std::unique_ptr<TQXTextRun> Run = MakeRun(Cur, Item, StyleNo);
  const bool Jump = GetQXStyle()->TextStyles[StyleNo].Jump;
  if (Run->Length() == 0) {
    PlaceEmptyText(Cur, ItemNo, Starts);
    if (Jump)
      Item.JumpID = -3;
    return;
  }
  const int n = Run->Length();
  const bool Wrap = Wraps(Cur, Item.ParaNo);
  const TQXLineWrapMode Mode = GetQXStyle()->LineWrapMode;
  const bool Trim = Flags.Contains(qxflTrim);
  int From = 0;
  bool First = true, NeedLine = Starts, Retry = false;
  while (From < n) {
    if (NeedLine) {
      const bool Wrapped = !(First && Starts);
      StartLine(Cur, ItemNo, Wrapped);
      NeedLine = Retry = false;
      if (Trim && Wrapped && n - From > 1 && Run->IsSpace(From))
        ++From;
    }
    const int Remaining = n - From;
    int Limit = Remaining;
    if (Wrap && Cur.MaxLineLength >= 1)
      Limit = std::clamp(Cur.MaxLineLength - Cur.CharsOnLine, 0, Remaining);
    int k = 0;
    int32_t Width = -1; // of the first k characters, when measured
    if (!Wrap)
      k = Remaining;
    else if (Retry)
      k = std::min(Remaining - RetryCut(*Run, From, Remaining), Limit);
    else if (Limit > 0)
      k = FitChars(*Run, From, Limit, std::max(0, Cur.LineWidth - Cur.X),
                   AlwaysFitWithExtents || (Run->Unicode() && (Cur.HighResolution || Cur.Printing)),
                   Width);
    const int Fitted = k;
    const bool AfterMarker = First && Cur.LastVisibleItem >= 0 &&
                             GetItemStyle(Cur.LastVisibleItem) == qxsListMarker && !Starts;
    const bool Holds = !Cur.OnNewLine && !AfterMarker;
    if (k == 0) {
      if (Holds) {
        NeedLine = true;
        continue;
      }
      k = std::min(Run->NextBoundary(From + 1) - From, Remaining);
    }
    bool Drop = false;
    if (k < Remaining && Wrap && Mode != qxWrapAnywhere) {
      const int p = FindBreak(*Run, From, k, Retry);
      if (p > 0) {
        k = p;
        if (Trim && k > 1 && Run->IsSpace(From + k - 1)) {
          --k;
          Drop = true;
        }
      } else if (Trim && Run->IsSpace(From + k) &&
                 !(From + k == n - 1 && ItemNo + 1 < ItemCount() &&
                   GetItem(ItemNo + 1).IsFromNewLine())) {
        Drop = true;
      } else if (Holds && !(Mode == qxWrapNormal && First && !Starts &&
                            WordBeganEarlier(Cur, ItemNo, *Run))) {
        NeedLine = true;
        continue;
      } else if (Retry) {
        k = Remaining; // the glued word is longer than a line: it is cut in a later item
      }
    }
    if (k != Fitted || Width < 0)
      Width = Run->Measure(From, k).cx;
    if (Mode == qxWrapNormal && Wrap && k == Remaining && !Retry &&
        !GluedTextFits(Cur, ItemNo, Run->At(n - 1), Cur.LineWidth - Cur.X - Width,
                       Cur.CharsOnLine + k, Run->IsSoftHyphen(n - 1) ? Run->HyphenWidth() : 0)) {
      Retry = true;
      continue;
    }
    AddTextPiece(Cur, ItemNo, *Run, From, k, Width, First);
    From += k + (Drop ? 1 : 0);
    Cur.TrailingSpaceDropped = Drop;
    First = Retry = false;
    NeedLine = From < n;
  }
  if (Jump)
    Item.JumpID = nJmps++;
}

void TCustomQXFormattedData::PlaceEmptyText(TQXFormatCursor& Cur, int ItemNo, bool Starts) {
  if (Starts)
    StartLine(Cur, ItemNo, false);
  AddTextDrawItem(Cur, ItemNo, 1, 0, TSize{0, Cur.Font->EmptyLineHeight}, true);
}

int TCustomQXFormattedData::FitChars(const TQXTextRun& Run, int From, int Count, int32_t Width,
                                     bool Extents, int32_t& FitWidth) const {
  // The width without a final soft hyphen's, from a line-end width of n characters.
  auto Plain = [&](int n, int32_t LineEndWidth) {
    return n > 0 && Run.IsSoftHyphen(From + n - 1) ? LineEndWidth - Run.HyphenWidth()
                                                   : LineEndWidth;
  };
  int32_t WLo = 0;
  int Lo = Extents ? Run.FitExtent(From, Count, Width, WLo)
                   : FitByInterpolation(Run, From, Count, Width, WLo);
  if (Lo == Count) {
    FitWidth = Plain(Count, WLo);
    return Count;
  }
  if (Lo > 0 && Run.IsSoftHyphen(From + Lo)) {
    --Lo;
    WLo = -1;
  }
  const int Fit = AdjustFitToCharacter(Run, From, Lo, Count, Width);
  FitWidth = Fit == Lo && WLo >= 0 ? Plain(Lo, WLo) : -1;
  return Fit;
}

int TCustomQXFormattedData::FitByInterpolation(const TQXTextRun& Run, int From, int Count,
                                               int32_t Width, int32_t& FitWidth) const {
  const int32_t Whole = Run.MeasureAsLineEnd(From, Count);
  FitWidth = Whole;
  if (Whole >= 0 && Whole <= Width)
    return Count;
  // lo characters fit, hi do not; each probe interpolates between their widths.
  int Lo = 0, Hi = Count;
  int32_t WLo = 0, WHi = Whole;
  while (Lo + 1 < Hi) {
    if (WHi <= WLo)
      WHi = WLo + 1;
    int Probe = Lo + static_cast<int>(static_cast<int64_t>(Hi - Lo) * (Width - WLo) / (WHi - WLo));
    Probe = std::clamp(Probe, Lo + 1, Hi - 1);
    const int32_t WProbe = Run.MeasureAsLineEnd(From, Probe);
    if (WProbe == Width) {
      Lo = Hi = Probe;
      WLo = WProbe;
    } else if (WProbe > 0 && WProbe < Width) {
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

int TCustomQXFormattedData::AdjustFitToCharacter(const TQXTextRun& Run, int From, int Fit,
                                                 int Count, int32_t Width) const {
  if (!Run.InsideCharacter(From + Fit))
    return Fit;
  const int Next = Run.NextBoundary(From + Fit) - From;
  if (Next <= Count && Run.MeasureAsLineEnd(From, Next) <= Width)
    return Next;
  return Run.PrevBoundary(From + Fit) - From;
}

int TCustomQXFormattedData::FindBreak(const TQXTextRun& Run, int From, int Fit, bool Retry) const {
  const int n = Run.Length();
  int s = From + Fit; // the first character that does not fit
  if (!Run.Unicode()) {
    for (int j = std::min(s, n - 1); j >= From; --j)
      if (Run.IsSpace(j))
        return j - From + 1;
    return 0;
  }
  if (!Retry && s == n - 1 && Run.IsSpace(s))
    --s;
  if (Retry)
    while (s > From && Run.IsSpace(s - 1))
      --s;
  // Spaces are transparent: the class after the walk's start is that of the next non-space.
  int a = s;
  while (a < n && Run.IsSpace(a))
    ++a;
  bool AfterAny = a >= n; // only spaces follow: a break is allowed after anything
  TQXLineBreakClass After = AfterAny ? qxlbAlphabetic : GetLineBreakClass(Run.At(a));
  for (int j = s - 1; j >= From; --j) {
    if (Run.IsSpace(j))
      continue;
    const TQXLineBreakClass Before = GetLineBreakClass(Run.At(j));
    const TQXBreakPair Pair = GetBreakPair(Before, After);
    const bool SpaceAfter = j + 1 < n && Run.IsSpace(j + 1);
    if (AfterAny || Pair == qxbpAllowed || (Pair == qxbpAfterSpaceOnly && SpaceAfter)) {
      int p = j + 1;
      while (p <= s && p < n && Run.IsSpace(p))
        ++p;
      return p - From;
    }
    After = Before;
    AfterAny = false;
  }
  return 0;
}

bool TCustomQXFormattedData::GluedTextFits(TQXFormatCursor& Cur, int ItemNo, char16_t Prev,
                                           int32_t Free, int Chars, int32_t EndHyphen) {
  bool AtEnd = true, Fits = true;
  for (int j = ItemNo + 1; j < ItemCount() && Fits; ++j) {
    const TCustomQXItemInfo& Next = GetItem(j);
    if (IsItemHidden(Next))
      continue;
    if (Next.IsFromNewLine() || !Next.IsText())
      break;
    std::unique_ptr<TQXTextRun> NextRun = MakeRun(Cur, Next, GetActualStyle(Next));
    if (NextRun->Length() == 0)
      continue;
    const int End = GlueEnd(Prev, *NextRun);
    if (End == 0)
      break;
    AtEnd = false;
    const int Glued = End < 0 ? NextRun->Length() : End;
    Free -= NextRun->Measure(0, Glued).cx;
    Chars += Glued;
    Fits = Free >= 0 && (Cur.MaxLineLength < 1 || Chars <= Cur.MaxLineLength);
    if (End > 0)
      break;
    Prev = NextRun->At(NextRun->Length() - 1);
  }
  if (AtEnd)
    Fits = Free - EndHyphen >= 0;
  SelectTextStyle(Cur, Cur.TextStyleNo);
  return Fits && Free >= 0;
}

bool TCustomQXFormattedData::WordBeganEarlier(const TQXFormatCursor& Cur, int ItemNo,
                                              const TQXTextRun& Run) const {
  const int PrevNo = Cur.LastVisibleItem;
  if (PrevNo < 0 || PrevNo >= ItemNo || !GetItem(PrevNo).IsText())
    return false;
  const TCustomQXItemInfo& Prev = GetItem(PrevNo);
  std::unique_ptr<TQXTextRun> PrevRun = MakeRun(Cur, Prev, GetActualStyle(Prev));
  if (PrevRun->Length() == 0)
    return false;
  return GlueEnd(PrevRun->At(PrevRun->Length() - 1), Run) != 0;
}

void TCustomQXFormattedData::AddTextPiece(TQXFormatCursor& Cur, int ItemNo, const TQXTextRun& Run,
                                          int From, int Count, int32_t Width, bool FirstOfItem) {
  if (GetQXStyle()->ParaStyles[GetItemPara(ItemNo)].Alignment == qxaJustify) {
    AddJustifiedWords(Cur, ItemNo, Run, From, Count, FirstOfItem);
    return;
  }
  const TSize Size = Width < 0 ? Run.Measure(From, Count) : TSize{Width, Run.Height()};
  AddTextDrawItem(Cur, ItemNo, From + 1, Count, Size, FirstOfItem);
}

void TCustomQXFormattedData::AddJustifiedWords(TQXFormatCursor& Cur, int ItemNo,
                                               const TQXTextRun& Run, int From, int Count,
                                               bool FirstOfItem) {
  const int End = From + Count;
  for (int Start = From; Start < End;) {
    int Stop = Start + 1;
    while (Stop < End && !Run.IsSpace(Stop))
      ++Stop;
    AddTextDrawItem(Cur, ItemNo, Start + 1, Stop - Start, Run.Measure(Start, Stop - Start),
                    FirstOfItem && Start == From);
    Start = Stop;
  }
}

void TCustomQXFormattedData::AddTextDrawItem(TQXFormatCursor& Cur, int ItemNo, int Offs, int Count,
                                             TSize Size, bool FirstOfItem) {
  std::unique_ptr<TQXDrawLineInfo> D = NewDrawItem(Cur, ItemNo);
  const TQXTextMetric& TM = Cur.Font->TextMetric;
  const int32_t Ascent = TM.Ascent + Cur.Font->VerticalOffset;
  const int32_t Descent = TM.Descent - Cur.Font->VerticalOffset;
  D->Offs = Offs;
  D->Length = Count;
  if (Cur.OnNewLine) {
    D->FromNewLine = true;
    D->FromNewPara = Offs <= 1 && GetItem(ItemNo).IsParaStart();
    Cur.LineAscent = BeginLineAscent(Cur, Ascent);
    Cur.Baseline += Cur.PendingSpace + Cur.LineAscent;
    Cur.PendingSpace = Descent;
  } else {
    RaiseLine(Cur, Ascent);
    Cur.PendingSpace = std::max(Cur.PendingSpace, Descent);
  }
  ApplyExactDescent(Cur);
  D->Top = Cur.Baseline - Ascent;
  D->Left = Cur.LineLeft + Cur.X;
  D->SetSize(Size.cx, Size.cy);
  Cur.CharsOnLine += Count;
  Cur.X += Size.cx;
  InsertDrawItem(Cur, std::move(D), ItemNo, FirstOfItem);
}

} // namespace quire
