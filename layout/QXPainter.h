#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/QXGeometry.h"
#include "base/QXGraphicInterface.h"
#include "base/QXScreenAndDevice.h"
#include "styles/QXStyle.h"

namespace quire {

class TCustomQXFormattedData;
class TQXCPInfo;
class TQXDrawLineInfo;
class TQXFontInfoCache;
class TFontInfo;

// Whether the marks of special characters are drawn when printing too, and whether a space
// dropped at a line's end shows its mark there.
inline bool ShowSpecialCharactersWhenPrinting = false;
inline bool ShowTrailingSpaceMarks = false;

// What one PaintTo call draws. ClipRect is in client coordinates, empty for the whole document;
// the document point (x, y) is drawn at (x − (HOffs + ClipRect.Left + ExtraXOffs),
// y − (VOffs + ClipRect.Top + ExtraYOffs)). StrictTop and StrictBottom skip lines that start
// above the clip or end below it; items MinItemNo..MaxItemNo are drawn (-1: to the last).
struct TQXPaintRequest {
  TRect ClipRect;
  bool StrictTop = false, StrictBottom = false;
  bool PrintMode = false;
  bool UseWordPainters = false;       // the items' word marks (misspellings), when not printing
  TQXColorMode ColorMode = qxcmColor; // how colours print, in print mode
  int32_t ExtraXOffs = 0, ExtraYOffs = 0;
  int MinItemNo = 0, MaxItemNo = -1;
};

// Draws a formatted document's drawing items onto a canvas through the graphic interface:
// paragraph backgrounds, text backgrounds, then every drawing item in reading order, text in
// its style's colours with the underline, overline and hidden-text lines drawn by the engine.
// Only the lines that meet the clip are visited: the first is found by a binary search on the
// drawing items' tops.
class TQXPainter {
public:
  TQXPainter(TCustomQXFormattedData& Doc, TQXCanvas* Canvas, const TQXPaintRequest& Request);
  ~TQXPainter();
  TQXPainter(const TQXPainter&) = delete;
  TQXPainter& operator=(const TQXPainter&) = delete;

  void Paint();

private:
  // The drawing items to visit: from the line before the first visible one (its tall objects
  // may reach down into the clip) to the last line that starts above the clip's bottom.
  int FirstDrawItem() const;
  int LastDrawItem(int First) const;
  // Characters [From, To) of a drawing item; From == To for none. For a non-text item, 0..1
  // stands for the item.
  struct TQXCharacterPart {
    int From = 0, To = 0;
    bool Any() const { return To > From; }
  };
  // The characters of drawing item d the selection covers.
  TQXCharacterPart SelectedPart(int DrawItemNo) const;
  // The selection's band over the whole height of the line starting at First, from a pixel left
  // of its selected part to a pixel right of it.
  void PaintLineSelection(int First);
  // The document x range of a part of drawing item d.
  std::pair<int32_t, int32_t> PartSpan(int DrawItemNo, const TQXCharacterPart& Part) const;
  // The colour mode colours are drawn in: the request's when printing.
  TQXColorMode ColorMode() const { return FRequest.PrintMode ? FRequest.ColorMode : qxcmColor; }
  // The drawing state every piece of text starts from: the control's focus, special characters.
  TQXTextDrawState BaseState() const;

  void PaintParaBackgrounds(int First, int Last);
  void PaintTextBackgrounds(int First, int Last);
  // The marks of a page break before the drawing item's paragraph and of its item's checkpoint,
  // at the item's first drawing item.
  void PaintMarks(int DrawItemNo);
  bool ShowsCheckpoints() const;
  void PaintCheckpoint(const TQXCPInfo& Checkpoint, int32_t DocX, int32_t DocY, bool OfItem);
  void PaintDrawItem(int DrawItemNo);
  void PaintText(int DrawItemNo);
  void PaintTab(int DrawItemNo);
  // Whether the loop over the drawing items draws this one (the request's items and strictness).
  bool Draws(const TQXDrawLineInfo& D) const;
  // The word marks of the text drawing items First..End-1 that are drawn, over their text.
  void PaintWordMarks(int First, int End);
  // Text at Left, Top of the canvas, in the order it is shown: characters From..To of a text
  // drawing item as shown, and what the painter adds after them. When printing on a canvas
  // other than the formatting one, or with character spacing, each character stands where
  // the formatting canvas measured it, so that printed lines keep their formatted layout.
  void PaintString(int DrawItemNo, int From, int To, const std::u16string& Text, int32_t Left,
                   int32_t Top);
  // The advance of each character of Text, the shown characters From..To of a text drawing
  // item, as the formatting canvas measured them; what follows them is measured here.
  std::vector<int32_t> FormattedAdvances(int DrawItemNo, int From, int To,
                                         const std::u16string& Text) const;
  // A non-text item draws itself in its object's rectangle (a float's own, not its mark's).
  void PaintObject(const TQXDrawLineInfo& D, bool Selected);
  // Underline of the kind the style asks for, or the dotted mark of hidden text, from x to
  // Right at the font's underline height (hovered, with the hover effects); then the overline.
  void PaintLines(const TFontInfo& Style, int32_t X, int32_t Top, int32_t Right, TColor Color,
                  bool Hover);
  void PaintDashes(int32_t X, int32_t Right, int32_t Y, int32_t Thickness, TColor Color,
                   const int32_t* Pattern, int PatternLength);
  void PaintSpecialCharacters(const std::u16string& Text, int32_t X, int32_t Top);

  // Makes the text style's font the canvas's (without the font's own underline: the painter
  // draws every kind of it) and keeps its underline metrics.
  void SelectStyle(int StyleNo);
  // The drawing item's text as shown: its characters of the item's display text without the
  // characters that show nothing, and the hyphen of a line that ends at a soft hyphen.
  std::u16string ShownText(int DrawItemNo) const;
  // Count of its characters from From; ToEnd when they end the drawing item.
  std::u16string ShownText(int DrawItemNo, int From, int Count, bool ToEnd) const;
  // Characters From..To of a text drawing item over Span (document x), in State: colours and
  // background from the style sheet, which may draw the text itself.
  void PaintTextPiece(int DrawItemNo, int From, int To, std::pair<int32_t, int32_t> Span,
                      TQXTextDrawState State);
  bool ShowsSpecialCharacters() const;
  // A space right after the drawing item was dropped at its line's end (its mark may show).
  bool DroppedSpaceAfter(int DrawItemNo) const;

  TRect Shifted(const TRect& R) const;
  int32_t X(int32_t DocX) const { return DocX - FOriginX; }
  int32_t Y(int32_t DocY) const { return DocY - FOriginY; }

  TCustomQXFormattedData& FDoc;
  TQXCanvas* FCanvas;
  TQXPaintRequest FRequest;
  TQXGraphicInterface& FGI;
  bool FPrintsOnOtherCanvas;                // printing on a canvas other than the formatting canvas
  TQXScreenAndDevice FSad;                  // the resolutions of the formatting canvas
  std::unique_ptr<TQXFontInfoCache> FFonts; // for the script heights of sub- and superscripts
  TRect FDocClip;                           // the clip in document coordinates, or empty
  int32_t FOriginX = 0, FOriginY = 0;
  int FStyleNo = -1;
  // The selection, its earlier end first; no selection when FSelStartNo < 0.
  int FSelStartNo = -1, FSelStartOffs = 0, FSelEndNo = -1, FSelEndOffs = 0;
  int32_t FUnderlineY = 0, FUnderlineSize = 1;
};

} // namespace quire
