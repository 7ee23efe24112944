#pragma once

#include <functional>
#include <memory>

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

private:
  std::unique_ptr<TQXGraphic> FInvalidPicture;
  TQXDevicePixels DevicePixels(TQXStyleLength v, const TQXScreenAndDevice* sad,
                               bool Vertical) const;
};

} // namespace quire
