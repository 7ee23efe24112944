#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/QXGeometry.h"
#include "base/QXLengths.h"
#include "base/QXSet.h"
#include "base/QXUnits.h"
#include "core/QXCheckpoint.h"
#include "core/QXExtraProperties.h"
#include "core/QXItemKinds.h"
#include "core/QXWordPainter.h"

namespace quire {

class TCustomQXData;
class TQXStyle;
class TQXStylesInUse;
class TQXStyleRenumbering;
class TQXCanvas;
class TQXDrawLineInfo;
struct TQXScreenAndDevice;
class TQXFHeaderParser;
struct TQXFReadContext;

// Where an item draws itself: the rectangle of its drawing item on the canvas (the part of its
// width that is justification or alignment space at the left included), and whether the
// selection covers it.
struct TQXItemPaint {
  TQXCanvas* Canvas = nullptr;
  TRect Rect;
  int32_t SpaceAtLeft = 0;
  bool Selected = false;
  // The character height the item's associated text style is drawn at when it is a sub- or
  // superscript style (0: its own size), in the canvas's pixels.
  int32_t ScriptHeight = 0;
};

// Paragraph and line flags of an item, in bit order.
enum TQXItemOption : uint8_t {
  qxioSameAsPrev,      // continues the previous item's line
  qxioPageBreakBefore, // a forced page break before this paragraph
  qxioBR,              // starts a new line inside the current paragraph
  qxioUnicode,         // the text is stored as UTF-16
  qxioClearLeft,       // the line starts below floating objects on the left
  qxioClearRight,
  qxioGroupWithNext
};
using TQXItemOptions = TQXSet<TQXItemOption, 7>;

enum TQXItemStateFlag : uint8_t { qxisSpellChecked };

// The side through which the caret arrives at an item that takes it inside itself.
enum TQXEnterDirection : uint8_t { qxedLeft, qxedRight, qxedTop, qxedBottom };
using TQXItemState = TQXSet<TQXItemStateFlag, 1>;

enum TQXItemBoolProperty : uint8_t {
  qxbpIgnorePara,
  qxbpFullWidth,
  qxbpValid,
  qxbpRequiresQXFLines,
  qxbpDrawingChangesFont,
  qxbpCanSaveUnicode,
  qxbpAlwaysInText,
  qxbpImmediateControlOwner,
  qxbpResizable,
  qxbpResizeHandlesOutside,
  qxbpHasSubQXData,
  qxbpClickSelect,
  qxbpNoHTML_P,
  qxbpSwitchToAssStyleNo,
  qxbpFloating,
  qxbpKeepWithPrior,
  qxbpDocXInRun
};

enum TQXItemBoolPropertyEx : uint8_t {
  qxbpDisplayActiveState,
  qxbpPrintToBMP,
  qxbpPrintToBMPIfNoMetafiles,
  qxbpJump,
  qxbpAllowsFocus,
  qxbpHotColdJump,
  qxbpXORFocus,
  qxbpActualPrintSize
};

// One item of a document: a run of text in one text style, or one non-text object.
class TCustomQXItemInfo {
public:
  TCustomQXItemInfo() = default;
  TCustomQXItemInfo(const TCustomQXItemInfo&) = delete;
  TCustomQXItemInfo& operator=(const TCustomQXItemInfo&) = delete;
  virtual ~TCustomQXItemInfo() = default;

  std::string ItemText; // storage form: UTF-16LE or 8-bit text; a non-text item's name
  int32_t StyleNo = 0;
  int32_t ParaNo = 0;
  int32_t JumpID = 0;
  TQXItemOptions ItemOptions; // raw; the setters below keep the flags consistent
  TQXItemState ItemState;
  std::unique_ptr<TQXWordPaintList> WordPaintList; // marks over words of the drawn text
  std::unique_ptr<TQXCPInfo> Checkpoint;           // linked into the container's chain

  // The host's tag and the hint shown over the item; empty unless set.
  const std::u16string& GetTag() const;
  void SetTag(const std::u16string& Value);
  const std::u16string& GetHint() const;
  void SetHint(const std::u16string& Value);

  // The text style a non-text item measures its height with; -1 none.
  virtual int GetAssociatedTextStyleNo() const { return -1; }
  virtual void SetAssociatedTextStyleNo(int) {}
  virtual bool GetBoolValue(TQXItemBoolProperty Prop) const;
  virtual bool GetBoolValueEx(TQXItemBoolPropertyEx Prop, TQXStyle& Style) const;
  // Called before the item is stored in Container, with its storage text, and after.
  virtual void Inserting(TCustomQXData* Container, std::string& Text, bool Safe);
  virtual void Inserted(TCustomQXData* Container, int ItemNo);
  // Copies StyleNo (between items of the same class), ParaNo, ItemOptions and Hint; kinds add
  // their own fields.
  virtual void Assign(const TCustomQXItemInfo& Source);
  // Converts the item's own lengths between style-sheet units.
  virtual void ConvertToDifferentUnits(TQXStyleUnits From, TQXStyleUnits To);
  // Marks the styles the item uses: its text style when it is text, its paragraph style and its
  // associated text style. Kinds that refer to more styles (a list, documents of their own) add
  // them.
  virtual void MarkStylesInUse(TQXStylesInUse& InUse) const;
  // Renumbers the same references after the sheet's styles were renumbered. A style number that
  // has no style any more becomes 0: an item needs a text and a paragraph style; the paragraph's
  // default text style and no associated style (-1) stay as they are.
  virtual void UpdateStyles(const TQXStyleRenumbering& Renumbering);

  // Reading the item's QXF record: the header fields after the common ones, then each data line
  // in turn (a false result fails the load). The base reads every line as an extra property.
  virtual bool ReadQXFHeaderTail(TQXFHeaderParser& Tail, TQXFReadContext& Context);
  virtual bool ReadQXFLine(std::string_view Line, TQXFReadContext& Context);

  // Extra properties by id; false for a property this kind does not have.
  virtual bool SetExtraIntProperty(TQXExtraItemProperty Prop, int32_t Value);
  virtual bool SetExtraStrProperty(TQXExtraItemStrProperty Prop, const std::u16string& Value);
  virtual bool SetExtraCustomProperty(std::string_view Name, const std::u16string& Value);
  // The property's value; false (Value untouched) for a property this kind does not have.
  virtual bool GetExtraIntProperty(TQXExtraItemProperty Prop, int32_t& Value) const;
  virtual bool GetExtraStrProperty(TQXExtraItemStrProperty Prop, std::u16string& Value) const;

  bool IsText() const { return StyleNo >= 0; }
  bool IsFullWidth() const { return GetBoolValue(qxbpFullWidth); }
  // Starts a paragraph: neither continues a line nor breaks one.
  bool IsParaStart() const;
  // Starts a line: a paragraph start or a line break.
  bool IsFromNewLine() const { return !ItemOptions.Contains(qxioSameAsPrev); }

  // Flag setters that keep the invariants: the first three exclude each other; a full-width
  // item never breaks a line inside a paragraph; only an item starting a line clears floats.
  void SetSameAsPrev(bool On);
  void SetBR(bool On);
  void SetPageBreakBefore(bool On);
  void SetClearLeft(bool On);
  void SetClearRight(bool On);
  // Copies the five paragraph and line flags of Source through the setters.
  void AssignParaProperties(const TCustomQXItemInfo& Source);

  // --- Layout. Sizes are pixels at the style resolution; the formatter converts them to the
  // device. The base item has no size.
  virtual TQXScreenPixels GetWidth(const TQXStyle& Style) const;
  virtual TQXScreenPixels GetHeight(const TQXStyle& Style) const;
  // The size on the target device of sad (when printing): the pixel size scaled to its
  // resolution, rounded; the pixel size itself without a device.
  virtual TQXDevicePixels GetWidthEx(const TQXStyle& Style, const TQXScreenAndDevice* sad) const;
  virtual TQXDevicePixels GetHeightEx(const TQXStyle& Style, const TQXScreenAndDevice* sad) const;
  // A drawing item of the item's own class for a document that allows them (tables split over
  // pages when printing); null: the formatter's standard one.
  virtual std::unique_ptr<TQXDrawLineInfo>
  CreatePrintingDrawItem(const TQXStyle& Style, const TQXScreenAndDevice& sad) const;
  // Lays the item out for a line DocWidth device pixels wide, shown by DItem; returns the descent
  // below the baseline, and may set HShift, an x offset of the drawing item.
  virtual TQXScreenPixels OnDocWidthChange(TQXDevicePixels DocWidth, TQXDrawLineInfo& DItem,
                                           const TQXStyle& Style, const TQXScreenAndDevice& sad,
                                           TQXDevicePixels& HShift);
  // The narrowest width the item can be laid out in, device pixels: its width.
  virtual TQXDevicePixels GetMinWidth(const TQXScreenAndDevice& sad, TQXCanvas* Canvas,
                                      const TCustomQXData& Data) const;
  // Draws the item through the style sheet's graphic interface (nothing by default); true when
  // it changed the canvas's font, which the painter then sets again for the next text.
  virtual bool Paint(const TQXItemPaint& At, const TQXStyle& Style) const;
  // The item is skipped by formatting (hidden), or shown again.
  virtual void Hiding() {}
  virtual void Unhiding() {}
  // Numbers the hyperlinks inside the item (items with documents of their own) from
  // StartJumpNo on, advancing it.
  virtual void BuildJumps(int32_t& StartJumpNo) { (void)StartJumpNo; }
  // Takes the caret inside the item (into a table's cell), arriving through From; Coord is the
  // caret's x from the item's left edge when it comes from above or below, else 0. False here:
  // the caret passes the item.
  virtual bool EnterItem(TQXEnterDirection From, int32_t Coord) {
    (void)From, (void)Coord;
    return false;
  }
  // For an item holding documents of its own (a table's cells): the one under the point (X, Y),
  // taken from the item's top-left corner, and the point made relative to that document's;
  // with Closest, the nearest one when the point lies in none. None here.
  virtual TCustomQXData* GetSubQXDataAt(int32_t& X, int32_t& Y, bool Closest) const {
    (void)X, (void)Y, (void)Closest;
    return nullptr;
  }

protected:
  // A "name=value" line: the value goes to the integer, string or custom property of that name.
  void ReadExtraPropertyLine(std::string_view Line, const TQXFReadContext& Context);

private:
  // Set on few items: kept apart, so that an item without them stays small.
  struct TQXItemStrings {
    std::u16string Tag, Hint;
  };
  std::unique_ptr<TQXItemStrings> FStrings;
  // Where Value goes: none when it is empty and nothing else was set.
  TQXItemStrings* StringsFor(const std::u16string& Value);
};

} // namespace quire
