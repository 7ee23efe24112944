#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "base/QXGraphic.h"
#include "base/QXGraphicInterface.h"
#include "base/QXLengths.h"
#include "styles/QXFontInfos.h"
#include "styles/QXListInfos.h"
#include "styles/QXParaInfos.h"

namespace quire {

struct TQXScreenAndDevice;

enum TQXSelectionMode : uint8_t { qxsmChar, qxsmWord, qxsmParagraph };
enum TQXSelectionStyle : uint8_t { qxssItems, qxssLines };
enum TQXTextBackgroundKind : uint8_t { qxtbkSimple, qxtbkItems, qxtbkLines };
enum TQXFieldHighlightType : uint8_t { qxfhNever, qxfhCurrent, qxfhAlways };
enum TQXLineWrapMode : uint8_t { qxWrapAnywhere, qxWrapSimple, qxWrapNormal };
enum TQXSeqType : uint8_t {
  qxseqDecimal,
  qxseqLowerAlpha,
  qxseqUpperAlpha,
  qxseqLowerRoman,
  qxseqUpperRoman
};
enum TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };

// The next tab stop after a position (GetNextTab).
struct TQXTabStop {
  TQXTabAlign Align = qxtaLeft;
  std::u16string Leader;
  int32_t Position = 0;
  bool operator==(const TQXTabStop&) const = default;
};

// The style sheet: the numbered text, paragraph and list styles that items refer to, and the
// sheet-wide settings. Several documents may share one.
// How a piece of text is being drawn (bit order as the set's).
enum TQXTextDrawStateFlag : uint8_t {
  qxtsSelected,
  qxtsHover,
  qxtsItemStart,
  qxtsItemEnd,
  qxtsDrawItemStart,
  qxtsDrawItemEnd,
  qxtsControlFocused,
  qxtsSpecialCharacters,
  qxtstControlDisabled
};
using TQXTextDrawState = TQXSet<TQXTextDrawStateFlag, 9>;

// One text drawing item as the painter is about to draw it, for OnDrawStyleText: the text as
// shown, the style, where it goes on the canvas (Left is where the justification space at its
// left starts) and its state.
struct TQXStyleText {
  TQXCanvas* Canvas = nullptr;
  std::u16string_view Text;
  int StyleNo = 0;
  int32_t Left = 0, Top = 0, Width = 0, Height = 0, SpaceAtLeft = 0;
  TQXTextDrawState State;
};

class TQXStyle {
public:
  TQXStyle();
  TQXStyle(const TQXStyle&) = delete;
  TQXStyle& operator=(const TQXStyle&) = delete;

  TFontInfos TextStyles{this};
  TParaInfos ParaStyles{this};
  TQXListInfos ListStyles{this};

  int32_t SpacesInTab = 0; // 0: a typed or added tab character becomes a tab item
  TQXStyleLength DefTabWidth = 48;
  int16_t JumpCursor = crJump;
  int16_t LineSelectCursor = crLineSelect;
  bool FullRedraw = false;
  bool UseSound = true;
  TColor Color = clWindow;
  TColor HoverColor = clNone;
  TColor CurrentItemColor = clNone;
  TColor SelColor = clHighlight;
  TColor SelTextColor = clHighlightText;
  TColor InactiveSelColor = clHighlight;
  TColor InactiveSelTextColor = clHighlightText;
  TColor CheckpointColor = 0x008000;
  TColor CheckpointEvColor = 0x00FF00;
  TColor PageBreakColor = clBtnShadow;
  TColor SoftPageBreakColor = clBtnFace;
  TColor LiveSpellingColor = 0x0000FF;
  TColor FloatingLineColor = 0xBDA28A;
  TColor SpecialCharactersColor = clNone;
  TColor GridColor = clBtnFace;
  TColor GridReadOnlyColor = clBtnFace;
  TPenStyle GridStyle = psDot;
  TPenStyle GridReadOnlyStyle = psClear;
  TQXSelectionMode SelectionMode = qxsmWord;
  TQXSelectionStyle SelectionStyle = qxssItems;
  TQXTextBackgroundKind TextBackgroundKind = qxtbkItems;
  TColor FieldHighlightColor = clBtnFace;
  TQXFieldHighlightType FieldHighlightType = qxfhCurrent;
  TColor DisabledFontColor = clNone;
  TQXSeqType FootnoteNumbering = qxseqDecimal;
  TQXSeqType EndnoteNumbering = qxseqLowerRoman;
  bool FootnotePageReset = true;
  TQXLineWrapMode LineWrapMode = qxWrapNormal;
  int32_t DefUnicodeStyle = -1;
  int32_t DefCodePage = 0; // 0: the system's 8-bit code page
  TQXStyleUnits Units = qxstuPixels;
  uint8_t FontQuality = 0;          // passed to the host's font creation unchanged
  bool DefaultUnicodeStyles = true; // new text styles store Unicode text; not stored in files
  // Shown in place of a picture that cannot be decoded; created on first use (null when the
  // platform has no pictures).
  const TQXGraphic* GetInvalidPicture();
  TQXStyle* MainQXStyle = nullptr;
  // Every measurement and drawing with this sheet goes through it.
  std::shared_ptr<TQXGraphicInterface> GraphicInterface = DefaultGraphicInterface();

  // The host may change the answer of StyleHoverSensitive.
  std::function<void(TQXStyle& Sender, int StyleNo, bool& Sensitive)> OnStyleHoverSensitive;
  // Drawing events: each may draw in the engine's place and clear DoDefault. OnApplyStyle may
  // set the canvas's font itself; OnAfterApplyStyle follows either way.
  std::function<void(TQXStyle& Sender, TQXCanvas* Canvas, int StyleNo, bool& DoDefault)>
      OnApplyStyle;
  std::function<void(TQXStyle& Sender, TQXCanvas* Canvas, int StyleNo)> OnAfterApplyStyle;
  std::function<void(TQXStyle& Sender, const TQXStyleText& Text, bool& DoDefault)> OnDrawStyleText;
  std::function<void(TQXStyle& Sender, TQXCanvas* Canvas, int StyleNo, TQXTextDrawState State,
                     bool& DoDefault)>
      OnApplyStyleColor;
  std::function<void(TQXStyle& Sender, TQXCanvas* Canvas, int StyleNo, const TRect& R,
                     TQXTextDrawState State, bool& DoDefault)>
      OnDrawTextBack;
  std::function<void(TQXStyle& Sender, TQXCanvas* Canvas, int ParaNo, const TRect& R,
                     bool& DoDefault)>
      OnDrawParaBack;
  std::function<void(TQXStyle& Sender, TQXCanvas* Canvas, int32_t X, int32_t Y, bool OfItem,
                     bool RaisesEvent, bool& DoDefault)>
      OnDrawCheckpoint;
  std::function<void(TQXStyle& Sender, TQXCanvas* Canvas, int32_t X1, int32_t X2, int32_t Y,
                     bool& DoDefault)>
      OnDrawPageBreak;

  // Lengths of this sheet's unit in pixels at the style resolution or in twips, and back.
  TQXScreenPixels GetAsPixels(TQXStyleLength v) const;
  int32_t GetAsTwips(TQXStyleLength v) const;
  TQXStyleLength PixelsToUnits(TQXScreenPixels Pixels) const;
  TQXStyleLength TwipsToUnits(int32_t Twips) const;
  TQXStyleLength GetAsDifferentUnits(TQXStyleLength v, TQXStyleUnits NewUnits) const;
  // A length in the target device's pixels; without a device description, pixels at the style
  // resolution.
  TQXDevicePixels GetAsDevicePixelsX(TQXStyleLength v, const TQXScreenAndDevice* sad) const;
  TQXDevicePixels GetAsDevicePixelsY(TQXStyleLength v, const TQXScreenAndDevice* sad) const;

  // Converts every length of the sheet to NewUnits, then sets Units.
  void ConvertToDifferentUnits(TQXStyleUnits NewUnits);

  // The tab stop after X in paragraph ParaNo; X and the indents are device pixels of the
  // paragraph, tab positions are measured from the device description's left margin.
  TQXTabStop GetNextTab(int ParaNo, int32_t X, int32_t RightIndent, int32_t LeftIndent,
                        TQXBiDiMode DefBiDiMode, const TQXScreenAndDevice* sad) const;

  void ResetTextStyles();
  void ResetParaStyles();

  TColor GetHoverColor(int StyleNo) const;
  bool StyleHoverSensitive(int StyleNo);

  // Drawing hooks of the painter (QXStyleDrawing.cpp); each raises its event first. Text of a
  // style: true when the engine is to draw it (the event did not). The colours of a style in a
  // drawing state go on the canvas: the text colour, and a solid brush of the background colour
  // or a clear one for none.
  bool DrawStyleText(const TQXStyleText& Text);
  // The selection's background while the control has the focus or not.
  TColor SelectionColor(bool Focused) const { return Focused ? SelColor : InactiveSelColor; }
  // Makes Font (the one the painter made for text style StyleNo) the canvas's.
  void ApplyStyle(TQXCanvas* Canvas, int StyleNo, const TQXLogFont& Font);
  // Printing transforms the colours by Mode.
  void ApplyStyleColor(TQXCanvas* Canvas, int StyleNo, TQXTextDrawState State,
                       TQXColorMode Mode = qxcmColor);
  void ApplyStyleTextColor(TQXCanvas* Canvas, int StyleNo, TQXTextDrawState State) const;
  void ApplyStyleBackColor(TQXCanvas* Canvas, int StyleNo, TQXTextDrawState State) const;
  void DrawTextBack(TQXCanvas* Canvas, int StyleNo, const TRect& R, TQXTextDrawState State,
                    TQXColorMode Mode = qxcmColor);
  void DrawParaBack(TQXCanvas* Canvas, int ParaNo, const TRect& R, TQXColorMode Mode = qxcmColor);
  // A checkpoint's mark: a circle of radius 2 at X, Y when it belongs to an item, and a dotted
  // line across the area at Y, in the colour of checkpoints that raise events or of the others.
  void DrawCheckpoint(TQXCanvas* Canvas, int32_t X, int32_t Y, int32_t AreaLeft, int32_t AreaRight,
                      bool OfItem, bool RaisesEvent);
  // The mark of a page break before a paragraph: a dashed line from X1 to X2 at Y.
  void DrawPageBreak(TQXCanvas* Canvas, int32_t X1, int32_t X2, int32_t Y);

private:
  std::unique_ptr<TQXGraphic> FInvalidPicture;
  TQXDevicePixels DevicePixels(TQXStyleLength v, const TQXScreenAndDevice* sad,
                               bool Vertical) const;
};

} // namespace quire
