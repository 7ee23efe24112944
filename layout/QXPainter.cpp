/*
 * Draws a formatted document onto a canvas for one paint request, back to front: paragraph
 * backgrounds, text backgrounds, floats from earlier lines, then each drawing item after its
 * line's selection band and its marks, and word marks on top. The constructor fixes the origin and
 * the clip in document coordinates; Paint settles the selection and one range of drawing items
 * that the passes share. Geometry stays in document coordinates until X, Y or Shifted converts it.
 * Text goes from PaintText through PaintTextPiece to PaintString and PaintLines, which need
 * SelectStyle to have set the font and the underline measures first.
 */
#include "layout/QXPainter.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "core/QXItemKinds.h"
#include "core/QXTabItemInfo.h"
#include "layout/QXFloatingDrawItems.h"
#include "layout/QXFontInfoCache.h"
#include "layout/QXFormattedData.h"
#include "layout/QXHitTester.h"
#include "layout/QXLineReorder.h"
#include "layout/QXStyleFont.h"
#include "layout/QXTextRun.h"
#include "styles/QXDisplayText.h"
#include "styles/QXStyle.h"

namespace quire {

namespace {

// Characters that take no room and show nothing: drawn, a font might show a box for them.
bool ShowsNothing(char16_t c) {
  return c == SoftHyphen || c == ZeroWidthSpace || c == WordJoiner;
}

int32_t Round(double v) {
  return static_cast<int32_t>(std::lround(v));
}

} // namespace

TQXPainter::TQXPainter(TCustomQXFormattedData& Doc, TQXCanvas* Canvas,
                       const TQXPaintRequest& Request)
    : FDoc(Doc), FCanvas(Canvas), FRequest(Request), FGI(*Doc.GetQXStyle()->GraphicInterface),
      FPrintsOnOtherCanvas(Request.PrintMode && Doc.GetFormatCanvasEx() &&
                           Doc.GetFormatCanvasEx() != Canvas),
      FFonts(std::make_unique<TQXFontInfoCacheFast>(&Doc, *Doc.GetQXStyle(), Canvas, Canvas,
                                                    Doc.Flags.Contains(qxflCanUseCustomPPI))) {
  // Style lengths are resolved for the canvas the document was formatted on, if it has one, rather
  // than for the canvas painted on.
  FSad.Fill(FGI, Doc.GetFormatCanvasEx() ? Doc.GetFormatCanvasEx() : Canvas);
  const TRect& Clip = Request.ClipRect;
  // The clip's corner is part of the origin: scrolled by 100 with a clip starting at 20, FOriginX
  // is 120 before the extra offset.
  FOriginX = Saturated(int64_t{Doc.GetHOffs()} + Clip.Left + Request.ExtraXOffs);
  FOriginY = Saturated(int64_t{Doc.GetVOffs()} + Clip.Top + Request.ExtraYOffs);
  // With an empty clip FDocClip is not set, and the methods below take an empty FDocClip as no
  // limit.
  if (!Clip.IsEmpty())
    FDocClip = {Saturated(int64_t{Clip.Left} + Doc.GetHOffs()),
                Saturated(int64_t{Clip.Top} + Doc.GetVOffs()),
                Saturated(int64_t{Clip.Right} + Doc.GetHOffs()),
                Saturated(int64_t{Clip.Bottom} + Doc.GetVOffs())};
}

TQXPainter::~TQXPainter() = default;

void TQXPainter::Paint() {
  if (FDoc.DrawItems.Count() == 0)
    return;
  // Text is drawn over backgrounds painted earlier, so the canvas must not fill behind it.
  FCanvas->Brush.Style = qxbsClear;
  FCanvas->TransparentBack = true;
  if (!FRequest.PrintMode && FDoc.SelectionExists()) {
    FDoc.GetSelBounds(FSelStartNo, FSelEndNo, FSelStartOffs, FSelEndOffs, true);
    // Bounds that reach past the drawing items cannot be used as indexes. A start of -1 turns the
    // selection off for this paint, as SelectedPart tests for it.
    if (FSelEndNo >= FDoc.DrawItems.Count())
      FSelStartNo = FSelEndNo = -1;
  }
  const bool LineSelection = FSelStartNo >= 0 && FDoc.GetQXStyle()->SelectionStyle == qxssLines;
  const int First = FirstDrawItem();
  const int End = LastDrawItem(First);
  PaintParaBackgrounds(First, End);
  // The simple kind is left to PaintTextPiece, which fills behind each piece as it draws it.
  if (FDoc.GetQXStyle()->TextBackgroundKind != qxtbkSimple)
    PaintTextBackgrounds(First, End);
  // Floats placed by earlier lines may reach down into the clip: drawn first, text covers them.
  if (First > 0 && !FDocClip.IsEmpty()) {
    TQXFloatingDrawItems Floats;
    Floats.FillFloatingCrossingY(FDocClip.Top, First - 1, FDoc.DrawItems);
    for (int i = 0; i < Floats.Count(); ++i)
      if (Floats[i].ItemNo >= FRequest.MinItemNo)
        PaintObject(Floats[i], false);
  }
  for (int d = First; d < End; ++d) {
    const TQXDrawLineInfo& D = FDoc.DrawItems[d];
    if (!Draws(D))
      continue;
    // The band goes down before the line's items so that they stand on it. The range may begin
    // inside a line, hence the test for First and the search for the line's start.
    if (LineSelection && (D.FromNewLine || d == First))
      PaintLineSelection(FDoc.DrawItems.LineStart(d));
    PaintMarks(d);
    PaintDrawItem(d);
  }
  // A pass of its own after all items, so that no later item's background covers a mark.
  if (!FRequest.PrintMode && FRequest.UseWordPainters)
    PaintWordMarks(First, End);
  // The checkpoint after the last item stands at the document's end.
  if (ShowsCheckpoints() && End == FDoc.DrawItems.Count())
    if (const TQXCPInfo* Checkpoint = FDoc.GetPendingCheckpoint())
      PaintCheckpoint(*Checkpoint, FDoc.DrawItems[End - 1].Right(),
                      FDoc.DrawItems.LineBottom(FDoc.DrawItems.LineStart(End - 1)), false);
  FDoc.AfterPaint(FCanvas, {-FOriginX, -FOriginY}, FRequest.StrictTop, FRequest.StrictBottom, First,
                  End);
}

// With StrictBottom an item is drawn whole or not at all: at a clip bottom of 500, one that ends
// at 501 is left out.
bool TQXPainter::Draws(const TQXDrawLineInfo& D) const {
  return D.ItemNo >= FRequest.MinItemNo &&
         !(FRequest.StrictBottom && !FDocClip.IsEmpty() && D.Bottom() > FDocClip.Bottom);
}

void TQXPainter::PaintWordMarks(int First, int End) {
  const TQXStyle& Sheet = *FDoc.GetQXStyle();
  for (int d = First; d < End; ++d) {
    const TQXDrawLineInfo& D = FDoc.DrawItems[d];
    const TCustomQXItemInfo& Item = FDoc.GetItem(D.ItemNo);
    if (!Item.WordPaintList || !Item.IsText() || !Draws(D))
      continue;
    // A word may be split between lines, and each drawing item marks its share. A word at offset 8
    // with 5 characters covers {3, 6} of a drawing item holding offsets 5 to 10, and {0, 2} of the
    // next one, which starts at 11.
    for (const std::unique_ptr<TQXWordPainter>& Word : *Item.WordPaintList) {
      // The word's characters in this drawing item.
      const TQXCharacterPart Part{std::max(Word->StartOffs, D.Offs) - D.Offs,
                                  std::min(Word->StartOffs + Word->Length, D.Offs + D.Length) -
                                      D.Offs};
      if (!Part.Any())
        continue;
      const auto [Left, Right] = PartSpan(d, Part);
      Word->Paint(FCanvas, Shifted({Left, D.Top, Right, D.Bottom()}), Sheet);
    }
  }
}

int TQXPainter::FirstDrawItem() const {
  if (FDocClip.IsEmpty())
    return 0;
  int First = TQXHitTester(FDoc).GetFirstVisible(FDocClip.Top);
  // A line that starts above the clip is skipped whole, one line at a time. If none is left, the
  // result equals the item count and nothing is drawn.
  if (FRequest.StrictTop) {
    const TQXDrawLines& Items = FDoc.DrawItems;
    while (First < Items.Count() && Items.LineTop(First) < FDocClip.Top)
      First = Items.LineEnd(First);
  }
  return First;
}

// Returns the index after the last drawing item to paint. A negative MaxItemNo sets no limit.
int TQXPainter::LastDrawItem(int First) const {
  const TQXDrawLines& Items = FDoc.DrawItems;
  const int MaxItemNo = FRequest.MaxItemNo < 0 ? FDoc.ItemCount() - 1 : FRequest.MaxItemNo;
  int End = First;
  for (; End < Items.Count() && Items[End].ItemNo <= MaxItemNo; ++End)
    if (Items[End].FromNewLine && End > First && !FDocClip.IsEmpty() &&
        FDoc.DrawItems.LineTop(End) >= FDocClip.Bottom)
      break;
  return End;
}

TRect TQXPainter::Shifted(const TRect& R) const {
  return {X(R.Left), Y(R.Top), X(R.Right), Y(R.Bottom)};
}

void TQXPainter::PaintParaBackgrounds(int First, int End) {
  const TQXStyle& Sheet = *FDoc.GetQXStyle();
  const TQXDrawLines& Items = FDoc.DrawItems;
  const auto Px = [&](TQXStyleLength v) { return Sheet.GetAsPixels(v).Value(); };
  const auto Around = [&](const TRect& R, const TQXRect& By) {
    return TRect{R.Left - Px(By.Left), R.Top - Px(By.Top), R.Right + Px(By.Right),
                 R.Bottom + Px(By.Bottom)};
  };
  // The items from p up to q belong to one paragraph; q is the next paragraph's first drawing item
  // or the end of the range.
  for (int p = First; p < End;) {
    int q = p + 1;
    while (q < End && !Items[q].FromNewPara)
      ++q;
    const int ParaNo = FDoc.GetItemPara(Items[p].ItemNo);
    const TParaInfo& Para = Sheet.ParaStyles[ParaNo];
    if (Para.Background.Color != clNone || Para.Border.Style != qxbNone || Sheet.OnDrawParaBack) {
      // The paragraph's text box: its indents, widened to every drawing item.
      TRect R;
      // Only a hanging first indent moves the left edge: with margin 10 and left indent 40, a
      // first indent of -15 gives 35, while +15 leaves 50.
      R.Left = FDoc.GetLeftMargin() + Px(Para.LeftIndent) + std::min(0, Px(Para.FirstIndent));
      R.Right = FDoc.GetLeftMargin() + FDoc.DocumentWidth - Px(Para.RightIndent);
      // The extremes start reversed so that the first item sets both. There is one at least, as q
      // is greater than p.
      R.Top = MaxInt;
      R.Bottom = -MaxInt;
      for (int d = p; d < q; ++d) {
        const TQXDrawLineInfo& D = Items[d];
        R.Right = std::max(R.Right, D.Right());
        R.Top = std::min(R.Top, D.BoxTop());
        R.Bottom = std::max(R.Bottom, D.BoxBottom());
      }
      // Background and border each widen the same text box by offsets of their own, and the border
      // is drawn second so that it lies on top.
      FDoc.GetQXStyle()->DrawParaBack(
          FCanvas, ParaNo, Shifted(Around(R, Para.Background.BorderOffsets)), ColorMode());
      Para.Border.Draw(FGI, FCanvas, Shifted(Around(R, Para.Border.BorderOffsets)),
                       Px(Para.Border.Width), Px(Para.Border.InternalWidth));
    }
    p = q;
  }
}

void TQXPainter::PaintTextBackgrounds(int First, int End) {
  const TQXStyle& Sheet = *FDoc.GetQXStyle();
  const TQXDrawLines& Items = FDoc.DrawItems;
  const bool Lines = Sheet.TextBackgroundKind == qxtbkLines;
  int32_t Top = 0, Bottom = 0;
  for (int d = First; d < End;) {
    // The line's top and bottom are looked up once for each line. The range may start in the
    // middle of one, so the line's start is searched for.
    if (Items[d].FromNewLine || d == First) {
      const int Start = FDoc.DrawItems.LineStart(d);
      Top = FDoc.DrawItems.LineTop(Start);
      Bottom = FDoc.DrawItems.LineBottom(Start);
    }
    const TCustomQXItemInfo& Item = FDoc.GetItem(Items[d].ItemNo);
    const int StyleNo = Item.IsText() ? FDoc.GetActualStyle(Item) : -1;
    // The run of text drawing items of this style on this line.
    int e = d + 1;
    // Neighbours of the same style share one rectangle. An item that is not text has style -1
    // here, forms a run of its own and gets no background.
    while (StyleNo >= 0 && e < End && !Items[e].FromNewLine &&
           FDoc.GetItem(Items[e].ItemNo).IsText() &&
           FDoc.GetActualStyle(FDoc.GetItem(Items[e].ItemNo)) == StyleNo)
      ++e;
    const TColor Back = StyleNo >= 0 ? Sheet.TextStyles[StyleNo].BackColor : clNone;
    if (StyleNo >= 0 && (Back != clNone || Sheet.OnDrawTextBack)) {
      // The run's height is its first item's, or the whole line's for qxtbkLines. Left and right
      // are gathered over the run, so the order in which its items stand on the line does not
      // matter.
      TRect R{MaxInt, Lines ? Top : Items[d].Top, -MaxInt, Lines ? Bottom : Items[d].Bottom()};
      for (int k = d; k < e; ++k) {
        R.Left = std::min(R.Left, Items[k].Left);
        R.Right = std::max(R.Right, Items[k].Right());
      }
      FDoc.GetQXStyle()->DrawTextBack(FCanvas, StyleNo, Shifted(R), BaseState(), ColorMode());
    }
    d = e;
  }
}

// Gives the selected characters as a range from 0, the end excluded. In text of 8 characters a
// selection from offset 3 to offset 6 gives {2, 5}. Items between the two ends are selected whole,
// items outside not at all.
TQXPainter::TQXCharacterPart TQXPainter::SelectedPart(int DrawItemNo) const {
  if (FSelStartNo < 0 || DrawItemNo < FSelStartNo || DrawItemNo > FSelEndNo)
    return {};
  const TQXDrawLineInfo& D = FDoc.DrawItems[DrawItemNo];
  const bool Text = FDoc.GetItem(D.ItemNo).IsText();
  // Offsets count from 1 before the first character of text, from 0 before a non-text item.
  const int Before = Text ? 1 : 0, Size = Text ? D.Length : 1;
  const int From = DrawItemNo == FSelStartNo ? FSelStartOffs - Before : 0;
  const int To = DrawItemNo == FSelEndNo ? FSelEndOffs - Before : Size;
  // Offsets outside this drawing item are cut to its size.
  return {std::clamp(From, 0, Size), std::clamp(To, 0, Size)};
}

std::pair<int32_t, int32_t> TQXPainter::PartSpan(int DrawItemNo,
                                                 const TQXCharacterPart& Part) const {
  const TQXDrawLineInfo& D = FDoc.DrawItems[DrawItemNo];
  const bool Whole = Part.From == 0 && Part.To == (FDoc.GetItem(D.ItemNo).IsText() ? D.Length : 1);
  // A whole item takes its full box, justification space included, and needs no measuring.
  if (Whole)
    return {D.Left, D.Right()};
  const std::vector<int32_t> At = TQXHitTester(FDoc).Boundaries(DrawItemNo);
  // An index past the last boundary takes the last one, so a part longer than the measured text
  // stays inside it.
  const auto X = [&At](int k) { return At[std::min<size_t>(k, At.size() - 1)]; };
  // Right to left, the part's first boundary is its right end.
  const int32_t From = X(Part.From), To = X(Part.To);
  return {std::min(From, To), std::max(From, To)};
}

TQXTextDrawState TQXPainter::BaseState() const {
  TQXTextDrawState State;
  if (FDoc.IsControlFocused())
    State.Include(qxtsControlFocused);
  if (ShowsSpecialCharacters())
    State.Include(qxtsSpecialCharacters);
  return State;
}

void TQXPainter::PaintLineSelection(int First) {
  // The limits start crossed. If no item of the line has a selected part they stay so, and nothing
  // is filled.
  int64_t Left = MaxInt, Right = -int64_t{MaxInt};
  const TQXDrawLines& Items = FDoc.DrawItems;
  for (int d = First, End = Items.LineEnd(First); d < End; ++d)
    if (const TQXCharacterPart Part = SelectedPart(d); Part.Any()) {
      const auto [From, To] = PartSpan(d, Part);
      Left = std::min<int64_t>(Left, From);
      Right = std::max<int64_t>(Right, To);
    }
  if (Left > Right)
    return;
  // One band covers the line's full height and the gaps between items, a pixel wider on each side:
  // parts at 40..90 and 120..150 give 39..151.
  const TRect Band{Saturated(Left - 1), FDoc.DrawItems.LineTop(First), Saturated(Right + 1),
                   FDoc.DrawItems.LineBottom(First)};
  FGI.FillColorRect(FCanvas, Shifted(Band),
                    FDoc.GetQXStyle()->SelectionColor(FDoc.IsControlFocused()));
}

bool TQXPainter::ShowsCheckpoints() const {
  return !FRequest.PrintMode && FDoc.GetShowCheckpoints();
}

void TQXPainter::PaintCheckpoint(const TQXCPInfo& Checkpoint, int32_t DocX, int32_t DocY,
                                 bool OfItem) {
  const int32_t AreaLeft = FDoc.GetLeftMargin();
  const int32_t AreaRight = Saturated(int64_t{AreaLeft} + FDoc.DocumentWidth);
  FDoc.GetQXStyle()->DrawCheckpoint(FCanvas, X(DocX), Y(DocY), X(AreaLeft), X(AreaRight), OfItem,
                                    Checkpoint.RaiseEvent);
}

void TQXPainter::PaintMarks(int DrawItemNo) {
  const TQXDrawLineInfo& D = FDoc.DrawItems[DrawItemNo];
  // An item wrapped over several lines has several drawing items; its marks belong to the first
  // only.
  const bool FirstOfItem = DrawItemNo == 0 || FDoc.DrawItems[DrawItemNo - 1].ItemNo != D.ItemNo;
  if (!FirstOfItem)
    return;
  const TCustomQXItemInfo& Item = FDoc.GetItem(D.ItemNo);
  if (FDoc.GetShowPageBreaks() && Item.ItemOptions.Contains(qxioPageBreakBefore)) {
    const int32_t Left = FDoc.GetLeftMargin();
    // The line goes one pixel above the top of the text line that holds the item.
    FDoc.GetQXStyle()->DrawPageBreak(
        FCanvas, X(Left), X(Saturated(int64_t{Left} + FDoc.DocumentWidth)),
        Y(FDoc.DrawItems.LineTop(FDoc.DrawItems.LineStart(DrawItemNo)) - 1));
  }
  if (ShowsCheckpoints() && Item.Checkpoint)
    PaintCheckpoint(*Item.Checkpoint, D.Left, D.Top, true);
}

void TQXPainter::PaintDrawItem(int DrawItemNo) {
  const TQXDrawLineInfo& D = FDoc.DrawItems[DrawItemNo];
  const TCustomQXItemInfo& Item = FDoc.GetItem(D.ItemNo);
  if (Item.IsText())
    PaintText(DrawItemNo);
  else if (Item.StyleNo == qxsTab)
    PaintTab(DrawItemNo);
  else
    PaintObject(D, SelectedPart(DrawItemNo).Any());
}

void TQXPainter::PaintObject(const TQXDrawLineInfo& D, bool Selected) {
  const TRect R{D.ObjectLeft(), D.ObjectTop(), Saturated(int64_t{D.ObjectLeft()} + D.ObjectWidth()),
                Saturated(int64_t{D.ObjectTop()} + D.ObjectHeight())};
  // An item that sets a font of its own leaves it on the canvas: the next text sets its own.
  const TCustomQXItemInfo& Item = FDoc.GetItem(D.ItemNo);
  // The item may have no text style or a number outside the list. The script height passed on is
  // then 0, as for a style without one.
  const int StyleNo = Item.GetAssociatedTextStyleNo();
  const int32_t Script = StyleNo >= 0 && StyleNo < FDoc.GetQXStyle()->TextStyles.Count()
                             ? FFonts->GetItems(StyleNo).ExtraFontInfo.ScriptHeight
                             : 0;
  if (Item.Paint({FCanvas, Shifted(R), D.GetSpaceAtLeft(), Selected, Script}, *FDoc.GetQXStyle()))
    FStyleNo = -1;
  if (FDoc.OnDrawHyperlink && Item.GetBoolValueEx(qxbpJump, *FDoc.GetQXStyle()))
    FDoc.OnDrawHyperlink(FDoc, D.ItemNo, Shifted(R));
}

void TQXPainter::SelectStyle(int StyleNo) {
  // FStyleNo names the style whose font is on the canvas, so a run of pieces in one style sets it
  // up once. Code that changes the canvas font must set it to -1.
  if (StyleNo == FStyleNo)
    return;
  FStyleNo = StyleNo;
  const TQXStyle& Sheet = *FDoc.GetQXStyle();
  const TFontInfo& Style = Sheet.TextStyles[StyleNo];
  const uint8_t Quality = FDoc.Flags.Contains(qxflCanUseCustomPPI) ? Sheet.FontQuality : 0;
  TQXLogFont Font = StyleLogFont(Style, FCanvas->FontPixelsPerInch, Quality);
  // A negative font height asks for the height of the characters, not of the whole cell. It
  // replaces the style's own height when the script height is not 0.
  if (const int32_t Script = FFonts->GetItems(StyleNo).ExtraFontInfo.ScriptHeight; Script != 0)
    Font.Height = -Script;
  // PaintLines draws the underline itself, so the font must not add a second one.
  Font.Underline = false;
  FDoc.GetQXStyle()->ApplyStyle(FCanvas, StyleNo, Font);
  ApplyStyleDirection(FGI, FCanvas, Style.BiDiMode);
  TQXTextMetric Metric;
  FGI.GetTextMetrics(FCanvas, Metric);
  TQXOutlineTextMetric Outline;
  if (FGI.GetOutlineTextMetrics(FCanvas, &Outline) != 0) {
    FUnderlineSize = std::max(1, Outline.UnderscoreSize);
    // The outline position is measured up from the baseline, and half the thickness is added
    // because PaintDashes centres on the given y. Ascent 16, position -2 and size 2 give 19, a
    // line from 18 to 20.
    FUnderlineY = Metric.Ascent - Outline.UnderscorePosition + FUnderlineSize / 2;
  } else {
    // Fonts without outline metrics get a line of a twentieth of the height at the bottom of the
    // cell: height 40 gives size 2 centred at 39.
    FUnderlineSize = std::max(1, Round(std::abs(Metric.Height) / 20.0));
    FUnderlineY = Metric.Height - FUnderlineSize / 2;
  }
}

std::u16string TQXPainter::ShownText(int DrawItemNo) const {
  const TQXDrawLineInfo& D = FDoc.DrawItems[DrawItemNo];
  return ShownText(DrawItemNo, 0, D.Length, true);
}

std::u16string TQXPainter::ShownText(int DrawItemNo, int From, int Count, bool ToEnd) const {
  const TQXDrawLineInfo& D = FDoc.DrawItems[DrawItemNo];
  const TCustomQXItemInfo& Item = FDoc.GetItem(D.ItemNo);
  const TFontInfo& Style = FDoc.GetQXStyle()->TextStyles[FDoc.GetActualStyle(Item)];
  // Only this drawing item's characters are decoded: a long item is drawn a line at a time.
  std::u16string Text = FDoc.DrawItemChars(FDoc.DrawItems[DrawItemNo], From, Count);
  // Noted before the characters that show nothing are erased, the soft hyphen among them.
  const bool EndsAtSoftHyphen = ToEnd && !Text.empty() && Text.back() == SoftHyphen;
  Text = DisplayTextW(std::move(Text), Style, {});
  std::erase_if(Text, ShowsNothing);
  const TQXDrawLines& Items = FDoc.DrawItems;
  // A line broken at a soft hyphen shows a hyphen there.
  if (EndsAtSoftHyphen && DrawItemNo + 1 < Items.Count() && Items[DrawItemNo + 1].FromNewLine &&
      !Items[DrawItemNo + 1].FromNewPara)
    Text += u'-';
  return Text;
}

// Looks at the one character after the drawing item's own. A space there, at the end of a line,
// was left out of the item and can still be shown as a mark.
bool TQXPainter::DroppedSpaceAfter(int DrawItemNo) const {
  if (!ShowTrailingSpaceMarks)
    return false;
  const TQXDrawLines& Items = FDoc.DrawItems;
  const bool LineEnds = DrawItemNo + 1 >= Items.Count() || Items[DrawItemNo + 1].FromNewLine;
  return LineEnds && FDoc.DrawItemChars(Items[DrawItemNo], Items[DrawItemNo].Length, 1) == u" ";
}

bool TQXPainter::ShowsSpecialCharacters() const {
  return FDoc.GetShowSpecialCharacters() &&
         (!FRequest.PrintMode || ShowSpecialCharactersWhenPrinting);
}

void TQXPainter::PaintText(int DrawItemNo) {
  const TQXDrawLineInfo& D = FDoc.DrawItems[DrawItemNo];
  const int StyleNo = FDoc.GetActualStyle(FDoc.GetItem(D.ItemNo));
  SelectStyle(StyleNo);
  const TQXCharacterPart Part = SelectedPart(DrawItemNo);
  // Without the length test an empty drawing item, whose part is {0, 0}, would count as wholly
  // selected.
  const bool Whole = Part.From == 0 && Part.To == D.Length && D.Length > 0;
  // Wholly selected text is drawn once, selected; partly selected text is drawn unselected,
  // then its selected characters again over it where they stand.
  TQXTextDrawState State = BaseState();
  if (Whole)
    State.Include(qxtsSelected);
  // Only the drawing items between the two remembered numbers are drawn in the hover state.
  if (!FRequest.PrintMode && FDoc.State.Contains(qxstDrawHover) &&
      DrawItemNo >= FDoc.LastJumpDIMovedAboveFirst && DrawItemNo <= FDoc.LastJumpDIMovedAboveLast)
    State.Include(qxtsHover);
  PaintTextPiece(DrawItemNo, 0, D.Length, {D.Left, D.Right()}, State);
  if (Part.Any() && !Whole) {
    State.Include(qxtsSelected);
    PaintTextPiece(DrawItemNo, Part.From, Part.To, PartSpan(DrawItemNo, Part), State);
  }
}

void TQXPainter::PaintTextPiece(int DrawItemNo, int From, int To, std::pair<int32_t, int32_t> Span,
                                TQXTextDrawState State) {
  const TQXDrawLineInfo& D = FDoc.DrawItems[DrawItemNo];
  TQXStyle& Sheet = *FDoc.GetQXStyle();
  const int StyleNo = FDoc.GetActualStyle(FDoc.GetItem(D.ItemNo));
  const TFontInfo& Style = Sheet.TextStyles[StyleNo];
  const bool Selected = State.Contains(qxtsSelected);
  // This also sets the brush, and the brush style then tells whether there is a background to
  // fill.
  Sheet.ApplyStyleColor(FCanvas, StyleNo, State, ColorMode());
  // The background behind the piece (the whole drawing item: its justification space too):
  // the selection's over items, or the simple kind of text background, which the earlier pass
  // left out. Selected over lines, the band lies there already.
  const bool Fill =
      Selected ? Sheet.SelectionStyle == qxssItems : Sheet.TextBackgroundKind == qxtbkSimple;
  if (Fill && FCanvas->Brush.Style == qxbsSolid)
    FGI.FillColorRect(FCanvas, Shifted({Span.first, D.Top, Span.second, D.Bottom()}),
                      FCanvas->Brush.Color);
  // The fill is done, so the brush is cleared again; otherwise the text output could fill behind
  // the characters a second time.
  FCanvas->Brush.Style = qxbsClear;
  FCanvas->TransparentBack = true;
  const bool Whole = From == 0 && To == D.Length;
  const std::u16string Text = ShownText(DrawItemNo, From, To - From, To == D.Length);
  // A whole item starts after its justification space: with Left 100 and 6 pixels of space, the
  // fill starts at 100 and the text at 106. A part starts at its measured boundary.
  const int32_t Left = Whole ? Saturated(int64_t{D.Left} + D.GetSpaceAtLeft()) : Span.first;
  const TQXStyleText Args{
      FCanvas,           Text, StyleNo, X(Span.first), Y(D.Top), Span.second - Span.first, D.Height,
      Left - Span.first, State};
  // When this returns false, the piece ends here: text, underline and special character marks are
  // all left out.
  if (!Sheet.DrawStyleText(Args))
    return;
  if (!Text.empty())
    PaintString(DrawItemNo, From, To, Text, X(Left), Y(D.Top));
  // The underline runs under the justification space too, so that it stays continuous.
  PaintLines(Style, X(Span.first), Y(D.Top), X(Span.second), FCanvas->TextColor,
             State.Contains(qxtsHover));
  // Marks are drawn only with the whole item. A dropped space is appended to the text just for
  // this, so that its mark stands after the last character.
  if (Whole && State.Contains(qxtsSpecialCharacters))
    PaintSpecialCharacters(DroppedSpaceAfter(DrawItemNo) ? Text + u' ' : Text, X(Left), Y(D.Top));
}

// Takes the advances from the boundaries the item was laid out with, one for each character of
// Text. Chars still holds the characters that show nothing, so its indexes match the boundaries,
// while Text lacks them.
std::vector<int32_t> TQXPainter::FormattedAdvances(int DrawItemNo, int From, int To,
                                                   const std::u16string& Text) const {
  const TQXDrawLineInfo& D = FDoc.DrawItems[DrawItemNo];
  const std::vector<int32_t> At = TQXHitTester(FDoc).Boundaries(DrawItemNo);
  const auto Boundary = [&At](size_t k) { return At[std::min(k, At.size() - 1)]; };
  const TFontInfo& Style = FDoc.GetQXStyle()->TextStyles[FStyleNo];
  const std::u16string Chars = DisplayTextW(FDoc.DrawItemChars(D, From, To - From), Style, {});
  // A character that shows nothing lends its width (if any) to the one before it.
  std::vector<int32_t> Dx;
  // With boundaries 0, 10, 13, 23 and a soft hyphen in the middle, the two shown characters get 13
  // and 10, and the total stays 23.
  for (size_t i = 0; i < Chars.size(); ++i) {
    const int32_t Advance = Boundary(From + i + 1) - Boundary(From + i);
    if (!ShowsNothing(Chars[i]))
      Dx.push_back(Advance);
    else if (!Dx.empty())
      Dx.back() += Advance;
  }
  Dx.resize(std::min(Dx.size(), Text.size()));
  // A hyphen that ShownText added at the line's end has no boundary of its own, so its width is
  // measured on the canvas.
  while (Dx.size() < Text.size())
    Dx.push_back(FGI.TextWidth(FCanvas, Text.substr(Dx.size(), 1)));
  return Dx;
}

void TQXPainter::PaintString(int DrawItemNo, int From, int To, const std::u16string& Text,
                             int32_t Left, int32_t Top) {
  const TQXStyle& Sheet = *FDoc.GetQXStyle();
  const bool RightToLeft = HasRightToLeftText(Text);
  // On another canvas than the formatting one, or with extra character spacing, the font's own
  // advances would not match the layout. Each character is then placed by the formatted widths.
  if (!RightToLeft &&
      (FPrintsOnOtherCanvas || MeasuredCharSpacing(Sheet, Sheet.TextStyles[FStyleNo], FSad) != 0)) {
    const std::vector<int32_t> Dx = FormattedAdvances(DrawItemNo, From, To, Text);
    FGI.ExtTextOut_W(FCanvas, Left, Top, 0, nullptr, Text, Dx.data());
    return;
  }
  // Right-to-left text goes out in the order it is shown, each character at the advance the
  // text was measured with.
  TQXCharacterPlacement Placed;
  // The placed string must be as long as the text, or the text goes out plainly below.
  if (RightToLeft && FGI.GetCharacterPlacement_W(FCanvas, Text, Placed, false) > 0 &&
      Placed.OutString.size() == Text.size()) {
    std::vector<int32_t> Dx(Text.size());
    int32_t Fit = 0;
    TSize Size;
    FGI.GetTextExtentExPoint_W(FCanvas, Placed.OutString, MaxInt, &Fit, Dx.data(), Size);
    // Turns running extents into single advances, {10, 25, 33} into {10, 15, 8}. It works from the
    // end so that the extent before is still a running one. Text is not empty here, so size() - 1
    // does not wrap.
    for (size_t k = Dx.size() - 1; k > 0; --k)
      Dx[k] -= Dx[k - 1];
    FGI.ExtTextOut_W(FCanvas, Left, Top, 0, nullptr, Placed.OutString, Dx.data());
    return;
  }
  FGI.TextOut_W(FCanvas, Left, Top, Text);
}

void TQXPainter::PaintLines(const TFontInfo& Style, int32_t Left, int32_t Top, int32_t Right,
                            TColor Color, bool Hover) {
  const int32_t y = Top + FUnderlineY, t = FUnderlineSize;
  const int Ppi = FCanvas->FontPixelsPerInch;
  if (Style.Options.Contains(qxteoHidden)) {
    // Hidden text gets one-pixel dots, two pixels apart from start to start, in place of any
    // underline of its style.
    const int32_t Dots[] = {1, 2};
    PaintDashes(Left, Right, y, 1, Color, Dots, 2);
  } else if (Style.Style.Contains(fsUnderline) ||
             (Hover && Style.HoverEffects.Contains(qxheUnderline))) {
    // The hover colour comes first if the style has one, then the style's underline colour, then
    // the colour of the text.
    const TColor LineColor = Hover && Style.HoverUnderlineColor != clNone
                                 ? Style.HoverUnderlineColor
                             : Style.UnderlineColor == clNone ? Color
                                                              : Style.UnderlineColor;
    // Pattern lengths are given for 96 pixels per inch and scaled, at least 2: a base of 12
    // becomes 18 at 144, which makes dashes of 12 with gaps of 6.
    const auto P = [Ppi](int Base) { return std::max(2, Round(Base * Ppi / 96.0)); };
    const auto Dashes = [&](int32_t Thickness, std::initializer_list<int32_t> Pattern) {
      PaintDashes(Left, Right, y, Thickness, LineColor, Pattern.begin(),
                  static_cast<int>(Pattern.size()));
    };
    const auto Solid = [&](int32_t Thickness) {
      PaintDashes(Left, Right, y, Thickness, LineColor, nullptr, 0);
    };
    const int32_t Thick = 2 * t;
    switch (Style.UnderlineType) {
    case qxutNormal:
      Solid(t);
      break;
    case qxutThick:
      Solid(Thick);
      break;
    case qxutDouble: {
      // Two lines of half the thickness, their centres t apart: with t = 4 they run from y - 5 to
      // y - 3 and from y - 1 to y + 1.
      const int32_t Half = std::max(1, Round(t / 2.0));
      PaintDashes(Left, Right, y - t, Half, LineColor, nullptr, 0);
      PaintDashes(Left, Right, y, Half, LineColor, nullptr, 0);
      break;
    }
    case qxutDotted:
    case qxutThickDotted: {
      // At 96 pixels per inch p is 4: dots 2 long, 4 from start to start.
      const int32_t p = P(4);
      Dashes(Style.UnderlineType == qxutDotted ? t : Thick, {Round(p / 2.0), p});
      break;
    }
    case qxutDashed:
    case qxutThickDashed:
    case qxutLongDashed:
    case qxutThickLongDashed: {
      const bool Long =
          Style.UnderlineType == qxutLongDashed || Style.UnderlineType == qxutThickLongDashed;
      const int32_t p = P(Long ? 24 : 12);
      const bool Thin = Style.UnderlineType == qxutDashed || Style.UnderlineType == qxutLongDashed;
      Dashes(Thin ? t : Thick, {Round(2 * p / 3.0), p});
      break;
    }
    case qxutDashDotted:
    case qxutThickDashDotted: {
      // At 96 pixels per inch this gives {8, 10, 2, 4}: a dash of 8, a dot of 2 starting at 10,
      // and the pattern again at 14.
      const int32_t p = P(14);
      Dashes(Style.UnderlineType == qxutDashDotted ? t : Thick,
             {Round(4 * p / 7.0), Round(5 * p / 7.0), Round(p / 7.0), Round(2 * p / 7.0)});
      break;
    }
    case qxutDashDotDotted:
    case qxutThickDashDotDotted: {
      // At 96 pixels per inch this gives {6, 8, 2, 4, 2, 4}: a dash and two dots, repeating every
      // 16.
      const int32_t p = P(16);
      Dashes(Style.UnderlineType == qxutDashDotDotted ? t : Thick,
             {Round(3 * p / 8.0), Round(p / 2.0), Round(p / 8.0), Round(p / 4.0), Round(p / 8.0),
              Round(p / 4.0)});
      break;
    }
    }
  }
  // Independent of the underline, so both may show. It takes the text's colour and the underline's
  // thickness, centred on the top edge.
  if (Style.StyleEx.Contains(qxfsOverline))
    PaintDashes(Left, Right, Top, t, Color, nullptr, 0);
}

// Pattern: pairs of a dash's length and the distance from its start to the next dash's; none
// for one solid line. Each dash is a filled rectangle Thickness high centred on Y, cut at Right.
void TQXPainter::PaintDashes(int32_t Left, int32_t Right, int32_t Y, int32_t Thickness,
                             TColor Color, const int32_t* Pattern, int PatternLength) {
  const int32_t Top = Y - Thickness / 2;
  if (PatternLength == 0) {
    if (Right > Left)
      FGI.FillColorRect(FCanvas, {Left, Top, Right, Top + Thickness}, Color);
    return;
  }
  int32_t Advance = 0;
  for (int i = 1; i < PatternLength; i += 2)
    Advance += Pattern[i];
  // A pattern that does not move forward would keep the loop below from ending.
  if (Advance <= 0)
    return;
  // The position is kept in 64 bits so that the last step past Right cannot overflow. From 0 to 20
  // the pattern {12, 18} gives dashes 0..12 and 18..20.
  for (int64_t x = Left; x < Right;)
    for (int i = 0; i + 1 < PatternLength && x < Right; i += 2) {
      const int32_t DashRight = Saturated(std::min<int64_t>(Right, x + Pattern[i]));
      if (DashRight > x)
        FGI.FillColorRect(FCanvas, {static_cast<int32_t>(x), Top, DashRight, Top + Thickness},
                          Color);
      x += Pattern[i + 1];
    }
}

void TQXPainter::PaintSpecialCharacters(const std::u16string& Text, int32_t Left, int32_t Top) {
  const TColor Marks = FDoc.GetQXStyle()->SpecialCharactersColor;
  // The colour stays on the canvas afterwards; the next text piece or tab sets its own. Without a
  // marks colour the text's is used.
  if (Marks != clNone)
    FCanvas->TextColor = Marks;
  std::vector<int32_t> Extents(Text.size());
  int32_t Fit = 0;
  TSize Size;
  FGI.GetTextExtentExPoint_W(FCanvas, Text, MaxInt, &Fit, Extents.data(), Size);
  for (size_t i = 0; i < Text.size(); ++i) {
    // A space shows as a middle dot and a no-break space as a degree sign; other characters get no
    // mark.
    const char16_t Mark = Text[i] == u' ' ? u'\u00B7' : Text[i] == 0x00A0 ? u'\u00B0' : 0;
    if (Mark == 0)
      continue;
    // A space from 30 to 36 with a mark 2 wide puts the mark at 32.
    const int32_t Start = i == 0 ? 0 : Extents[i - 1];
    TSize MarkSize;
    FGI.GetTextExtentPoint32_W(FCanvas, std::u16string(1, Mark), MarkSize);
    // The mark stands in the middle of the character it marks.
    const int32_t x = Left + Start + (Extents[i] - Start - MarkSize.cx) / 2;
    FGI.TextOut_W(FCanvas, x, Top, std::u16string(1, Mark));
  }
}

void TQXPainter::PaintTab(int DrawItemNo) {
  const TQXDrawLineInfo& D = FDoc.DrawItems[DrawItemNo];
  const auto& Tab = static_cast<const TQXTabItemInfo&>(FDoc.GetItem(D.ItemNo));
  const TQXStyle& Sheet = *FDoc.GetQXStyle();
  const int StyleNo = Tab.GetAssociatedTextStyleNo();
  // A tab without a leader, or without a valid text style to draw it in, stays blank.
  if (Tab.Leader.empty() || StyleNo < 0 || StyleNo >= Sheet.TextStyles.Count())
    return;
  // The style's font must be on the canvas before the leader is measured.
  SelectStyle(StyleNo);
  TSize One;
  FGI.GetTextExtentPoint32_W(FCanvas, Tab.Leader, One);
  // Guards the division below against a leader that takes no width.
  if (One.cx <= 0)
    return;
  // As many whole leaders as fit, ending at the tab's right edge.
  const int Count = D.Width / One.cx;
  std::u16string Leaders;
  for (int i = 0; i < Count; ++i)
    Leaders += Tab.Leader;
  FDoc.GetQXStyle()->ApplyStyleTextColor(FCanvas, StyleNo, BaseState());
  // A tab 50 wide with a leader of 8 gets 6 leaders. They start 48 before its right edge, and the
  // 2 pixels left over stay blank on the left.
  FGI.TextOut_W(FCanvas, X(D.Right() - Count * One.cx), Y(D.Top), Leaders);
}

} // namespace quire
