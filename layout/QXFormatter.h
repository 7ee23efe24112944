#pragma once

#include <cstdint>
#include <memory>

#include "base/QXGeometry.h"
#include "layout/QXFormatCursor.h"
#include "layout/QXIndex.h"
#include "layout/QXLineFinisher.h"

namespace quire {

class TCustomQXFormattedData;
class TCustomQXItemInfo;
class TQXCanvas;
class TQXDrawLineInfo;
class TQXDrawLines;
class TQXTextRun;
struct TQXTabStop;

// Lays a document's items out into its drawing items: a whole format, a pass over the
// paragraphs an edit touched, and the change of one drawing item's width. A formatter serves
// one such operation: it owns the running state of its pass (the cursor) and writes the
// document's drawing items and sizes.
class TQXFormatter {
public:
  explicit TQXFormatter(TCustomQXFormattedData& Doc);
  TQXFormatter(const TQXFormatter&) = delete;
  TQXFormatter& operator=(const TQXFormatter&) = delete;

  // The document's Format_, FormatParas, FormatParasExact, ChangeDItemWidth and
  // RemeasureObject.
  bool Format(bool OnlyResized, bool ForceFormat, bool NoScroll, int depth, TQXCanvas* Canvas,
              bool OnlyTail, bool NoCaching, bool Reformatting, bool CallOnFormat,
              bool AbsRotation);
  void FormatParas(TQXDrawItemNo StartDrawItemNo, TQXDrawItemNo EndDrawItemNo, int ItemsInserted);
  void FormatParasExact(TQXDrawItemNo StartDrawItemNo, TQXDrawItemNo EndDrawItemNo,
                        int ItemsInserted);
  void ChangeDItemWidth(TQXDrawItemNo DItemNo, int32_t NewWidth);
  void RemeasureObject(TQXDrawItemNo DItemNo);

private:
  // --- Pass set-up and items (QXFormatter.cpp).
  // The width lines are laid out along: the area's height for vertical text.
  int32_t LineAreaWidth() const;
  void ComputeWidths(const TQXScreenAndDevice& sad, TQXCanvas* Canvas, TQXItemNo FirstItemNo);
  // Tells the document its size, exchanging width and height for vertical text.
  void ReportAreaSize();
  void BeginPass(TQXCanvas* Canvas, int32_t Baseline);
  void PlaceItems(TQXItemNo First, TQXItemNo Last);
  // Finishes the last line: a paragraph's last, unless the pass reached the end of a document
  // whose last paragraph goes on elsewhere.
  void EndPass(bool AtDocumentEnd);
  // Places First..Last and ends the pass; an exception from an item propagates after the
  // font cache, the partial-formatting state and the drawing items were reset. A partial pass
  // goes on over the following paragraphs while floats may reach them. Returns the last item
  // placed.
  TQXItemNo RunPass(TQXItemNo First, TQXItemNo Last);
  // The document's height for content ending at ContentBottom (the last paragraph's space after
  // included) and floats ending at FloatBottom.
  int32_t DocumentHeightFor(int64_t ContentBottom, int32_t FloatBottom) const;
  int32_t ParaSpaceAfter(int ParaNo, const TQXScreenAndDevice& sad) const;
  int32_t LastVisibleParaSpaceAfter() const;
  // The space above a paragraph of style ParaNo starting after the last visible item: that
  // item's paragraph's space after and its own space before, or none between two paragraphs
  // of one style with contextual spacing.
  int32_t SpaceAbovePara(int ParaNo) const;
  void RestoreScroll(TQXItemNo ScrollItemNo, int32_t ScrollDelta);

  // --- Text (QXFormatText.cpp).
  void PlaceText(TQXItemNo ItemNo);
  void SelectTextStyle(int StyleNo);
  // Measuring for another resolution than the style's: the style's character spacing goes on
  // the measuring canvas in device pixels.
  void ApplyCharSpacing(int StyleNo) const;
  std::unique_ptr<TQXTextRun> MakeRun(const TCustomQXItemInfo& Item, int StyleNo) const;
  void PlaceEmptyText(TQXItemNo ItemNo, bool StartsLine);
  // Also gives the width of the characters that fit, without the hyphen a final soft hyphen
  // shows at a line end. Extents: by one extent call instead of the interpolation search.
  int FitChars(const TQXTextRun& Run, int From, int Count, int32_t Width, bool Extents,
               int32_t& FitWidth) const;
  // The ordinary fitting path: the whole run, then interpolated probes; FitWidth is the width
  // of the result.
  int FitByInterpolation(const TQXTextRun& Run, int From, int Count, int32_t Width,
                         int32_t& FitWidth) const;
  int AdjustFitToCharacter(const TQXTextRun& Run, int From, int Fit, int Count,
                           int32_t Width) const;
  bool StartsLine(const TCustomQXItemInfo& Item) const;
  // Width: the piece's measured width, or -1 when it is still to be measured.
  void AddTextPiece(TQXItemNo ItemNo, const TQXTextRun& Run, int From, int Count, int32_t Width);
  // The line's break context and its final hyphen take in a piece placed on it.
  void TakeIn(const TQXTextRun& Run, int From, int Count);
  void AddJustifiedWords(TQXItemNo ItemNo, const TQXTextRun& Run, int From, int Count);
  void AddTextDrawItem(TQXItemNo ItemNo, int Offs, int Count, TSize Size);

  // --- Breaks across items (QXFormatBreaks.cpp).
  // The break in the first Fit characters from From, or the one right after them when it is a
  // space: the number of characters before it, 0 for a break right before From (the line may end
  // there), -1 when there is none (the text continues a word begun before it on the line, or
  // the line holds nothing). A break after a soft hyphen is one only where the hyphen it shows
  // fits in Width.
  int FindBreak(TQXItemNo ItemNo, const TQXTextRun& Run, int From, int Fit, int32_t Width);
  // The first character after item ItemNo on the line that is no space (0: none).
  char16_t FollowingChar(TQXItemNo ItemNo);
  // A cut after Count characters from From, moved before the soft hyphens ending them when the
  // hyphen the line end would show does not fit.
  int CutBeforeHyphens(const TQXTextRun& Run, int From, int Count) const;
  // What the text glued after a piece of Count characters from From, Width wide, starts with.
  TQXGlue GlueAfter(const TQXTextRun& Run, int From, int Count, int32_t Width) const;
  // Whether the text glued after item ItemNo (up to the next break opportunity it may end a line
  // at, across items) fits in the room Glue leaves.
  TQXGlueFit GluedTextFits(TQXItemNo ItemNo, TQXGlue Glue);
  TQXGlueFit WalkGlue(TQXItemNo ItemNo, TQXGlue& Glue);

  // --- Lines (QXFormatLines.cpp).
  // Run: the display text of item ItemNo when it is text, which the line's end may need.
  // What the line must hold beside floats: the word of Run from From, or ObjectWidth.
  void StartLine(TQXItemNo ItemNo, bool Wrap, const TQXTextRun* Run = nullptr, int From = 0,
                 int32_t ObjectWidth = 0);
  // At a wrap: the spaces ending the line stop counting in its width.
  void DropTrailingSpaces(TQXItemNo ItemNo, const TQXTextRun* Run);
  void ShowLineEndHyphen();
  // LastOfPara: the next line begins a paragraph.
  int32_t FinishLine(bool LastOfPara);
  void FinishPendingTab();
  // Fits the current line, at its top and within its bounds, between the floats: it gets the
  // band there and moves down while the band is narrower than MinWidth or a clear asks it to.
  void ShrinkAroundFloats(int32_t MinWidth);
  // The width of the word starting at From, which a line narrowed by floats must hold.
  int32_t FirstWordWidth(const TQXTextRun& Run, int From) const;
  // A tab placed at Left: its final width from the stop there; right and centre tabs wait for
  // the text after them.
  int32_t PlaceTab(TCustomQXItemInfo& Item, int32_t Left, TQXDrawItemNo TabDrawItemNo);
  void LineIndents(TQXItemNo ItemNo, bool FirstLineOfPara);
  void RaiseLine(int32_t Ascent);
  int32_t BeginLineAscent(int32_t Ascent) const;
  void ApplyExactDescent();
  void InsertDrawItem(std::unique_ptr<TQXDrawLineInfo> D);
  // After a non-text item's drawing item was inserted: its inner hyperlinks are numbered.
  void NumberInnerJumps(TCustomQXItemInfo& Item);
  // The standard drawing item for the item, or the item's own when the document allows it.
  std::unique_ptr<TQXDrawLineInfo> NewDrawItem(TQXItemNo ItemNo) const;

  // --- Non-text items (QXFormatObjects.cpp).
  void PlaceNonText(TQXItemNo ItemNo);
  void PlaceFullLine(TQXItemNo ItemNo);
  void PlaceInline(TQXItemNo ItemNo);
  TSize ObjectSize(const TCustomQXItemInfo& Item) const;
  int32_t ObjectShift(const TCustomQXItemInfo& Item, int32_t h) const;
  // The next tab stop after X for a tab item; a right or centre stop past the line's right edge
  // acts as a right stop at the edge.
  TQXTabStop NextTabStop(const TCustomQXItemInfo& Item, int32_t X) const;
  // The width a tab item needs at the cursor, for deciding whether it stays on the line.
  int32_t TabWidth(const TCustomQXItemInfo& Item) const;
  // PageSplit: the drawing item is one part of an object split over pages.
  bool InlineStays(TQXItemNo ItemNo, int32_t w, bool PageSplit);
  // A float with only floats before it on its line is placed at once, at the line's top, and
  // the line shrinks around it.
  void PlaceLineStartFloat(TQXDrawItemNo k);

  // --- Partial reformatting (QXFormatParas.cpp).
  void AdjustDrawItemsForFormatParas(TQXDrawItemNo& StartDrawItemNo,
                                     TQXDrawItemNo& EndDrawItemNo) const;
  // The bottom of the line of a drawing item, and the top of the line a drawing item starts:
  // over the line's drawing items, with their extra space below and above.
  int32_t LineBottom(TQXDrawItemNo DrawItemNo) const;
  int32_t LineTop(TQXDrawItemNo FirstDrawItemNo) const;
  // A partial pass takes the paragraph after the deletion gap into it while the floats placed
  // so far may reach it; Last becomes its last item.
  bool TakeNextParaIntoGap(TQXItemNo& Last);
  // Takes a justified line's growth by d from the justification space of its words, as far as
  // it goes (a shrink gives them space), keeping the line contiguous.
  void AbsorbInJustification(TQXDrawItemNo DItemNo, int32_t d);
  void UpdateDocumentHeight(const TQXScreenAndDevice& sad);

  TCustomQXFormattedData& FDoc;
  TQXDrawLines& FDrawItems;
  TQXFormatCursor FCur;
  TQXLineFinisher FFinisher{FDoc, FDrawItems, FCur};
  int FItemsInserted = 0; // by the edit a partial pass follows
};

} // namespace quire
