#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/QXMouseInput.h"
#include "core/QXBackground.h"
#include "core/QXCheckpoint.h"
#include "editing/QXPageQuireInterface.h"
#include "editing/QXQuireQXData.h"
#include "editing/QXScroller.h"
#include "layout/QXTextSearch.h"
#include "rtf/QXRTFTypes.h"

namespace quire {

class TCustomQuire;
class TQXRTFReaderProperties;

// Whether Bytes are RTF: "{", spaces allowed, then "\rtf". Documents are told by their content,
// not by their file names.
bool LooksLikeRTF(std::string_view Bytes);

// When the view reports checkpoints while it scrolls: never, the one whose section the window
// shows, or the one that came into sight.
enum TQXCPEventKind : uint8_t { cpeNone, cpeAsSectionStart, cpeWhenVisible };

// Which key moves the keyboard focus between the hyperlinks and controls of a view: none, Tab,
// Ctrl+Tab (with Shift, backward).
enum TQXTabNavigationType : uint8_t { qxtnNone, qxtnTab, qxtnCtrlTab };

// Where a document shorter than its window stands: at the top, in the middle, at the bottom.
enum TQXViewVAlign : uint8_t { tlTop, tlCenter, tlBottom };

// A scrolling window that shows one document over a style sheet it does not own: it formats
// the document on demand and when its width changes, and scrolls it. The document's settings
// (margins, options, colour, direction) are the view's; a new view has margins of 5 pixels.
class TCustomQuire : public TQXScroller {
public:
  explicit TCustomQuire(TQXHost* Host = nullptr);
  ~TCustomQuire() override;

protected:
  // A view whose document MakeDocument makes for it (an editor's is an editing document).
  TCustomQuire(TQXHost* Host,
               const std::function<std::unique_ptr<TQuireQXData>(TCustomQuire&)>& MakeDocument);

public:
  // The style sheet; without one nothing is formatted.
  TQXStyle* Style() const { return FStyle; }
  void SetStyle(TQXStyle* Style) { FStyle = Style; }
  // The canvas documents are measured on: the page editor's when one hosts the view, else the
  // view's own (the platform's).
  TQXCanvas* FormatCanvas() const;
  void SetFormatCanvas(TQXCanvas* Canvas) { FDocument->FormatCanvas = Canvas; }

  TQuireQXData& Document() { return *FDocument; }
  const TQuireQXData& Document() const { return *FDocument; }

  // The page editor hosting the view, which paginates after each format; none by default.
  IQXPageQuireInterface* PageQuireInterface = nullptr;

  TQXViewVAlign VAlign = tlTop;
  // The document's direction. A change removes the selection, tells the window (whose
  // vertical bar stands on the left for right-to-left) and formats a formatted document again.
  TQXBiDiMode BiDiMode() const { return FDocument->BiDiMode; }
  void SetBiDiMode(TQXBiDiMode Mode);
  std::function<void(TCustomQuire& Sender)> OnBiDiModeChange;
  // What note references show in this view, which shows no note they could number.
  std::u16string NoteText = u"?";

  // What the pointer did. The clicks are raised from the host's queue after the input that
  // made them, so that a handler may change or clear the document: a hyperlink was clicked
  // (its number: the document's FirstJumpNo and up); a word was double-clicked (clicked, with
  // qxoSingleClick) or right-clicked, in the text style of its start (-1: an object), at a
  // client point; a button went down or up over an item (-1: none).
  std::function<void(TCustomQuire& Sender, int Id)> OnJump;
  std::function<void(TCustomQuire& Sender, const std::u16string& Word, int StyleNo)> OnQXDblClick;
  std::function<void(TCustomQuire& Sender, const std::u16string& Word, int StyleNo, int32_t X,
                     int32_t Y)>
      OnQXRightClick;
  std::function<void(TCustomQuire&Sender, TQXMouseButton Button, TQXShiftState Shift, int ItemNo,
                     int32_t X, int32_t Y)>
      OnQXMouseDown, OnQXMouseUp;
  // Raised at once: the hyperlink under the pointer changed (-1: none); the mouse made a
  // selection; the pointer is over item ItemNo, which is no hyperlink, and may take a shape.
  std::function<void(TCustomQuire& Sender, int Id)> OnQXMouseMove;
  std::function<void(TCustomQuire& Sender)> OnSelect;
  std::function<void(TCustomQuire& Sender, int ItemNo, int& Cursor)> OnGetItemCursor;
  TQXCPEventKind CPEventKind = cpeNone;
  // After scrolling, with CPEventKind: the checkpoint (of those that raise events) reached;
  // null for none.
  std::function<void(TCustomQuire& Sender, TQXCPInfo* Checkpoint)> OnCheckpointVisible;

  // Formatting (each on the formatting canvas, nothing without a style sheet): the whole
  // document; again for a width change keeping the selection; only the items added after the
  // formatted ones. With qxoFormatInvalidate the window is repainted after each.
  void Format();
  void Reformat();
  void FormatTail();
  // The same, first for each document registered in this one (a page's header and footer,
  // QXF's sub-documents) that a view shows, then for this one.
  void FormatAll();
  void ReformatAll();
  // The window's client area is now Width × Height pixels: the document is reformatted when
  // the width its lines wrap in changed.
  void Resize(int32_t Width, int32_t Height);

  // Empties the document: unformatted, nothing reported of it, repainted. ClearAll empties the
  // documents registered in it too (through their views when views show them).
  void Clear();
  void ClearAll();
  // Read into the document, which is cleared first, not formatted (Format follows). Colour and
  // background are the view's; false (or the RTF read's code) when the read failed, what was
  // read staying.
  bool LoadQXF(std::string_view Bytes);
  TQXRTFErrorCode LoadRTF(std::string_view Bytes);
  // RTF or QXF as the content says; false for bytes that are neither an RTF nor a valid QXF
  // document. Code: the RTF read's code (rtf_ec_OK for QXF).
  bool LoadFromBytes(std::string_view Bytes, TQXRTFErrorCode& Code);
  // The RTF import's settings, made on first use.
  TQXRTFReaderProperties& RTFReadProperties();

  // Pointer input in client coordinates, passed to the document (hover, clicks, selecting):
  // pressing the left button starts the auto-scroll timer, which scrolls while the pointer is
  // dragged beyond the window, faster more than 20 pixels beyond it; releasing stops it. A
  // press within the double-click time after a double click is a triple click, which selects
  // the paragraph.
  void MouseDown(TQXMouseButton Button, TQXShiftState Shift, int32_t X, int32_t Y);
  void MouseMove(TQXShiftState Shift, int32_t X, int32_t Y);
  void MouseUp(TQXMouseButton Button, TQXShiftState Shift, int32_t X, int32_t Y);
  void DblClick(int32_t X, int32_t Y);
  // A timer the view set went off.
  void Timer(int Id);
  static constexpr int AutoScrollTimer = 1;
  static constexpr int AutoScrollInterval = 100; // milliseconds
  // The auto-scroll's speed: units down and pixels right each time the timer goes off.
  int32_t VScrollDelta = 0, HScrollDelta = 0;

  // The selection: all of the document, and its text as PlainText gives it (empty without a
  // selection).
  void SelectAll();
  std::u16string GetSelTextW();
  // The same in the system's code page.
  std::string GetSelText();
  // The picture selected when the selection is one picture item, whole; none otherwise.
  const TQXGraphic* GetSelectedImage();
  // Selects the word at a client point (the one the point lies in, else the one it touches);
  // false, the selection left as it was, when there is none.
  bool SelectWordAt(int32_t X, int32_t Y);
  // Finds Text from the selection (forward from its end with qxsoDown, else backward from its
  // start; without a selection from the document's start or end), selects it and scrolls it
  // into view; false, nothing changed, when it is not found.
  bool SearchText(std::u16string_view Text, TQXSearchOptions Options);
  // Copies the selection's text to the clipboard, when the options copy text and something is
  // selected; OnCopy is raised first.
  void CopyDef();
  std::function<void(TCustomQuire& Sender)> OnCopy;

  // A key went down: Ctrl+C and Ctrl+Insert copy, Ctrl+A selects everything, Ctrl+Tab
  // navigates as TabNavigation says, Enter follows the focused item, and the scrolling keys
  // scroll. False for a key the view does not take, which the window may use.
  virtual bool KeyDown(int Key, TQXShiftState Shift);

  // Keyboard focus among the items that take it (hyperlinks and controls, in document order).
  TQXTabNavigationType TabNavigation = qxtnTab;
  // The item that has it (-1: none).
  int GetFocusedItem() const { return FFocusedItemNo; }
  // The navigation key (Tab, with Ctrl as TabNavigation says): the focus moves to the next such
  // item, or the previous one with Shift, which scrolls into view. False, nothing changed, when
  // the key does not navigate or no item is left that way: the window's focus moves on then.
  bool TabKey(TQXShiftState Shift);
  // Enter: a focused hyperlink is followed (OnJump); false when nothing is focused that acts.
  bool ExecuteFocused();
  // The window got the focus by the navigation key: the first item that takes it has it, or
  // the last one, Backward.
  void FocusEntered(bool Backward);

  // The view's name, which messages about it show.
  std::u16string Name = u"Quire1";
  // Paints the client rectangle Clip of the window on Canvas (whose origin is the window's):
  // the document's background, then its lines, then OnPaint (Prepaint false). Without a style
  // sheet, a message says that one is needed (on the installed graphic interface).
  void Paint(TQXCanvas* Canvas, const TRect& Clip);
  std::function<void(TCustomQuire& Sender, TQXCanvas* Canvas, bool Prepaint)> OnPaint;

  // The document's offsets in the window: a short document stands by VAlign.
  int32_t ExtraVOffset() const;
  // Client points and document points differ by the scroll offsets and a short document's
  // place.
  TPoint ClientToDocument(TPoint P) const;
  TPoint DocumentToClient(TPoint P) const;
  // Where item ItemNo's first drawing item starts in the window; false when it is not laid out.
  bool GetItemClientCoords(int ItemNo, int32_t& Left, int32_t& Top) const;
  // The word at a client point as SelectWordAt takes it; empty when there is none.
  std::u16string GetWordAt(int32_t X, int32_t Y);
  // The document's y of checkpoint No (0 for the first) and of hyperlink Id; nothing for one
  // that does not exist or is not laid out.
  std::optional<int32_t> GetCheckpointY(int No) const;
  std::optional<int32_t> GetJumpPointY(int Id) const;

  // Style maintenance of the document over the view's style sheet: the unused styles of the
  // kinds asked for deleted (or those a record of the styles in use leaves unmarked), lengths
  // converted to twips or pixels. The document is formatted again when it was formatted.
  void DeleteUnusedStyles(bool TextStyles, bool ParaStyles, bool ListStyles);
  void MarkStylesInUse(TQXStylesInUse& InUse) const { FDocument->MarkStylesInUse(InUse); }
  void DeleteMarkedStyles(const TQXStylesInUse& InUse);
  void ConvertDocToTwips();
  void ConvertDocToPixels();

  // Not supported yet: writing QXF, RTF, HTML and DOCX, copying those formats or a picture,
  // animated pictures, live spelling and style templates. Each returns false and changes
  // nothing.
  bool SaveQXF(std::string& Bytes);
  bool SaveRTF(std::string& Bytes);
  bool SaveHTML(std::string& Bytes);
  bool SaveDocX(std::string& Bytes);
  bool CopyRTF();
  bool CopyImage();
  bool StartAnimation();
  bool StopAnimation();
  bool ResetAnimation();
  bool StartLiveSpelling();
  bool StyleTemplatesChange();

  TQXBackground Background;

protected:
  // After scrolling: the hover follows the pointer (and, vertically, the checkpoint events).
  void VScrolled() override;
  void HScrolled() override;

private:
  // The entry points' format: forced, without caching, raising the format event; then the
  // window repaints with qxoFormatInvalidate.
  void FormatForced(bool OnlyResized, bool OnlyTail, bool Reformatting);
  // The views of the documents registered in this one.
  std::vector<TCustomQuire*> ExtraViews() const;
  // After the document was formatted: the width it wraps in, and the hosting page editor told.
  void Formatted();
  // What a view without a style sheet shows in Clip: on the window's colour, word-wrapped in
  // an 8-point sans-serif font, that a style sheet is needed.
  void PaintNoStyle(TQXCanvas* Canvas, const TRect& Clip);
  // Runs Change, which renumbers or resizes the document's styles, on the document without its
  // drawing items, and formats it again when it was formatted.
  void ChangeStyles(const std::function<void()>& Change);
  // Whether item ItemNo takes the keyboard focus: a laid out hyperlink, or a control.
  bool IsFocusable(int ItemNo) const;
  // Gives the focus to item ItemNo (-1: none), showing it and repainting.
  void SetFocusedItem(int ItemNo);
  // Frames the focused item's drawing items on Canvas (the window's).
  void PaintFocus(TQXCanvas* Canvas);
  // Runs Event from the host's queue, unless the view is gone by then.
  void Defer(std::function<void()> Event);
  // Posts a call of the view's Event with Args.
  template <class TEvent, class... TArgs>
  void RaiseLater(TEvent TCustomQuire::*Event, TArgs... Args);
  // Raises the document's pointer events as the view's.
  void ForwardDocumentEvents();
  // The bounds of the word at a client point.
  std::optional<TQXWordBounds> WordBoundsAt(int32_t X, int32_t Y);
  // A mouse move at the pointer's last place, posted; only while it is over the window, unless
  // Always.
  void PostPointerMove(bool Always);
  // The checkpoint events after a vertical scroll.
  void ReportCheckpoint();
  void Report(TQXCPInfo* Checkpoint);

  TQXStyle* FStyle = nullptr;
  std::unique_ptr<TQuireQXData> FDocument;
  std::unique_ptr<TQXRTFReaderProperties> FRTFReadProperties;
  int32_t FFormattedWidth = -1; // the wrapping width of the last format
  int FFocusedItemNo = -1;
  // The pointer as last seen, for the moves the auto-scroll makes; when the last double click
  // was (none: no triple click to wait for).
  TQXShiftState FLastShift;
  int32_t FLastX = 0, FLastY = 0;
  std::optional<uint64_t> FDblClickTime;
  // The checkpoint reported last (null: none), once one was.
  std::optional<TQXCPInfo*> FLastReported;
  // Shared with the messages the view posts, which do nothing once the view is gone.
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

// The view as a program places it in a window; the editor builds on TCustomQuire instead.
class TQuire final : public TCustomQuire {
public:
  using TCustomQuire::TCustomQuire;
};

} // namespace quire
