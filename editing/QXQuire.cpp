/*
 * Runs a scrolling window onto one document that it owns: mouse input goes in to the document, and
 * the document's events come back out through the view's own handlers, many of them posted through
 * the host. FFormattedWidth ties the parts together: -1 means not formatted, and Resize,
 * SetBiDiMode and ChangeStyles format only when it is 0 or more. Loading clears and reads but does
 * not format, so Format has to follow, with a style assigned. The last pointer position is shared
 * as well: scrolling and the auto-scroll timer replay it to the document.
 */
#include "editing/QXQuire.h"

#include <algorithm>

#include "base/QXGraphicInterface.h"
#include "base/QXTextEncoding.h"
#include "base/QXUnits.h"
#include "core/QXGraphicItemInfo.h"
#include "core/QXLayoutInfo.h"
#include "core/QXPlainText.h"
#include "layout/QXPainter.h"
#include "layout/QXTextWalk.h"
#include "rtf/QXRTFReaderProperties.h"
#include "styles/QXStyle.h"

namespace quire {

// White space is skipped only after the brace: "{ \rtf1" passes, while a blank before the brace or
// any other text between the two fails. An empty input or a lone brace gives false.
bool LooksLikeRTF(std::string_view Bytes) {
  if (!Bytes.starts_with('{'))
    return false;
  const size_t Keyword = Bytes.find_first_not_of(" \t\r\n", 1);
  return Keyword != std::string_view::npos && Bytes.substr(Keyword).starts_with("\\rtf");
}

TCustomQuire::TCustomQuire(TQXHost* Host)
    : TCustomQuire(Host, [](TCustomQuire& View) { return std::make_unique<TQuireQXData>(View); }) {}

// MakeDocument runs while FDocument is still being initialised, so it may keep the reference to
// the view but must not reach for the view's document through it.
TCustomQuire::TCustomQuire(
    TQXHost* Host, const std::function<std::unique_ptr<TQuireQXData>(TCustomQuire&)>& MakeDocument)
    : TQXScroller(Host), FDocument(MakeDocument(*this)) {
  TQuireQXData& Doc = *FDocument;
  Doc.Host = Host;
  Doc.Flags = ViewDocFlags;
  Doc.Background = &Background;
  ForwardDocumentEvents();
  // Starting margins only; LoadQXF replaces them when the loaded bytes carry a layout.
  Doc.LeftMargin = Doc.RightMargin = Doc.TopMargin = Doc.BottomMargin = 5;
  Doc.AreaWidth = Doc.AreaHeight = 0;
}

TCustomQuire::~TCustomQuire() = default;

// Without a host the event is dropped, not run at once. Events capture this, which is why FAlive
// goes to the host along with them.
void TCustomQuire::Defer(std::function<void()> Event) {
  if (!Host())
    return;
  Host()->PostWhileAlive(FAlive, std::move(Event));
}

// Args are taken by value and copied into the closure, so a handler that runs later sees the
// values of the moment the event was raised, even if the document's own strings have changed
// since.
template <class TEvent, class... TArgs>
void TCustomQuire::RaiseLater(TEvent TCustomQuire::*Event, TArgs... Args) {
  // Only an event that has a handler is posted, and it is not called once the handler is gone.
  if (this->*Event)
    Defer([=, this] {
      if (this->*Event)
        (this->*Event)(*this, Args...);
    });
}

// Jumps, clicks and button events go through RaiseLater. The last three, pointer move, selection
// and cursor, call their handler directly; OnGetItemCursor has to, because the handler answers
// through the Cursor reference, which the document reads when the call returns.
void TCustomQuire::ForwardDocumentEvents() {
  TQuireQXData& Doc = *FDocument;
  Doc.OnJump = [this](TCustomQXFormattedData&, int Id) { RaiseLater(&TCustomQuire::OnJump, Id); };
  Doc.OnQXDblClick = [this](TCustomQXFormattedData&, const std::u16string& Word, int StyleNo) {
    RaiseLater(&TCustomQuire::OnQXDblClick, Word, StyleNo);
  };
  Doc.OnQXRightClick = [this](TCustomQXFormattedData&, const std::u16string& Word, int StyleNo,
                              int32_t X, int32_t Y) {
    RaiseLater(&TCustomQuire::OnQXRightClick, Word, StyleNo, X, Y);
  };
  Doc.OnQXMouseDown = [this](TCustomQXFormattedData&, TQXMouseButton Button, TQXShiftState Shift,
                             int ItemNo, int32_t X, int32_t Y) {
    RaiseLater(&TCustomQuire::OnQXMouseDown, Button, Shift, ItemNo, X, Y);
  };
  Doc.OnQXMouseUp = [this](TCustomQXFormattedData&, TQXMouseButton Button, TQXShiftState Shift,
                           int ItemNo, int32_t X, int32_t Y) {
    RaiseLater(&TCustomQuire::OnQXMouseUp, Button, Shift, ItemNo, X, Y);
  };
  Doc.OnQXMouseMove = [this](TCustomQXFormattedData&, int Id) {
    if (OnQXMouseMove)
      OnQXMouseMove(*this, Id);
  };
  Doc.OnSelect = [this](TCustomQXFormattedData&) {
    if (OnSelect)
      OnSelect(*this);
  };
  Doc.OnGetItemCursor = [this](TCustomQXFormattedData&, int ItemNo, int& Cursor) {
    if (OnGetItemCursor)
      OnGetItemCursor(*this, ItemNo, Cursor);
  };
}

void TCustomQuire::Format() {
  FormatForced(false, false, false);
}

// Differs from Format in passing OnlyResized and Reformatting, so an editing document keeps its
// caret at the same item position instead of returning it to the start.
void TCustomQuire::Reformat() {
  FormatForced(true, false, true);
}

void TCustomQuire::FormatTail() {
  FormatForced(false, true, false);
}

namespace {

// The view that shows Document, if one does.
TCustomQuire* ViewShowing(TCustomQXData& Document) {
  // Null for a document of another class or one without a view; ExtraViews skips those, while
  // ClearAll clears them directly.
  const auto* Shown = dynamic_cast<const TQuireQXData*>(&Document);
  return Shown ? Shown->View() : nullptr;
}

} // namespace

std::vector<TCustomQuire*> TCustomQuire::ExtraViews() const {
  std::vector<TCustomQuire*> Views;
  for (const auto& [Name, Document] : FDocument->SubDocuments())
    if (TCustomQuire* View = ViewShowing(*Document))
      Views.push_back(View);
  return Views;
}

void TCustomQuire::FormatAll() {
  for (TCustomQuire* View : ExtraViews())
    View->Format();
  Format();
}

void TCustomQuire::ReformatAll() {
  for (TCustomQuire* View : ExtraViews())
    View->Reformat();
  Reformat();
}

// Without a style nothing happens and FFormattedWidth keeps its value, so a view that was never
// formatted still counts as unformatted.
void TCustomQuire::FormatForced(bool OnlyResized, bool OnlyTail, bool Reformatting) {
  if (!FStyle)
    return;
  FDocument->Format_(OnlyResized, true, false, 0, FormatCanvas(), OnlyTail, true, Reformatting,
                     true, false);
  Formatted();
  // The focused item may have lost its drawing item, its hyperlink or its place in the list since
  // the last format. This comes after Format_ because IsFocusable looks at drawing items.
  if (!IsFocusable(FFocusedItemNo))
    FFocusedItemNo = -1;
  if (FDocument->Options.Contains(qxoFormatInvalidate) && Host())
    Host()->InvalidateRect(nullptr);
}

// The selection is dropped and the handler told before the lines are laid out again. A view not
// yet formatted only stores the mode, which its first Format then uses.
void TCustomQuire::SetBiDiMode(TQXBiDiMode Mode) {
  if (Mode == FDocument->BiDiMode)
    return;
  FDocument->BiDiMode = Mode;
  FDocument->Deselect();
  if (OnBiDiModeChange)
    OnBiDiModeChange(*this);
  if (FFormattedWidth >= 0)
    Format();
}

void TCustomQuire::Resize(int32_t Width, int32_t Height) {
  SetClientSize(Width, Height);
  // Stored before the test below, so an unformatted view has its size ready for the first Format,
  // and a change of height alone still reaches the document.
  FDocument->AreaWidth = ClientWidth();
  FDocument->AreaHeight = ClientHeight();
  // Lines wrap anew only in another width; a formatted document only.
  if (!FStyle || FFormattedWidth < 0 || FDocument->GetWidth() == FFormattedWidth)
    return;
  FDocument->Format_(true, false, false, 0, FormatCanvas(), false, false, false, true, false);
  Formatted();
}

// Has to follow each Format_ call: Resize compares with the width recorded here, and a page editor
// paginates on the new layout.
void TCustomQuire::Formatted() {
  FFormattedWidth = FDocument->GetWidth();
  if (PageQuireInterface)
    PageQuireInterface->Paginate();
}

// A page editor's canvas takes precedence over the document's own, so the text is measured as the
// pages need it.
TQXCanvas* TCustomQuire::FormatCanvas() const {
  return PageQuireInterface ? PageQuireInterface->GetFormatCanvas() : FDocument->FormatCanvas;
}

// A subdocument shown in a view is cleared through that view, because clearing the document alone
// would leave the view's formatted width, focused item and last reported checkpoint behind.
void TCustomQuire::ClearAll() {
  for (const auto& [Name, Document] : FDocument->SubDocuments()) {
    if (TCustomQuire* View = ViewShowing(*Document))
      View->Clear();
    else
      Document->Clear();
  }
  Clear();
}

void TCustomQuire::Clear() {
  FDocument->ClearTemporal();
  FDocument->Clear();
  FFormattedWidth = -1;
  FFocusedItemNo = -1;
  // Empty means that nothing was reported yet, which differs from a reported null. Kept, the old
  // pointer could equal the address of a new checkpoint and suppress its report.
  FLastReported.reset();
  if (Host())
    Host()->InvalidateRect(nullptr);
}

// The old content is gone even when reading fails. Margins, text width limits and direction change
// only when the bytes carried a layout; otherwise the document keeps its present ones.
bool TCustomQuire::LoadQXF(std::string_view Bytes) {
  Clear();
  TQXLayoutInfo Layout;
  // Starts as the present colour, so that colour stays if the reader does not set another.
  TColor Color = FDocument->Color;
  const bool Read = FDocument->LoadQXFFromBytes(Bytes, Color, &Background, &Layout);
  FDocument->Color = Color;
  if (Layout.Loaded) {
    TQuireQXData& Doc = *FDocument;
    Doc.LeftMargin = Layout.LeftMargin;
    Doc.RightMargin = Layout.RightMargin;
    Doc.TopMargin = Layout.TopMargin;
    Doc.BottomMargin = Layout.BottomMargin;
    Doc.MinTextWidth = Layout.MinTextWidth;
    Doc.MaxTextWidth = Layout.MaxTextWidth;
    Doc.BiDiMode = Layout.BiDiMode;
  }
  return Read;
}

TQXRTFErrorCode TCustomQuire::LoadRTF(std::string_view Bytes) {
  Clear();
  return RTFReadProperties().ReadFromBytes(Bytes, *FDocument, false);
}

// The result and Code have to be read together. For RTF the result is true whatever happened and
// Code tells the outcome; for other bytes Code stays rtf_ec_OK and the result tells it.
bool TCustomQuire::LoadFromBytes(std::string_view Bytes, TQXRTFErrorCode& Code) {
  Code = rtf_ec_OK;
  if (!LooksLikeRTF(Bytes))
    return LoadQXF(Bytes);
  Code = LoadRTF(Bytes);
  return true;
}

TQXRTFReaderProperties& TCustomQuire::RTFReadProperties() {
  if (!FRTFReadProperties)
    FRTFReadProperties = std::make_unique<TQXRTFReaderProperties>();
  return *FRTFReadProperties;
}

namespace {

// How fast the pointer At pixels from the window's edge (negative: before it, beyond Size:
// after it) scrolls the window while selecting.
int32_t AutoScrollDelta(int32_t At, int32_t Size) {
  if (At < -20)
    return -10;
  if (At < 0)
    return -1;
  if (int64_t{At} > int64_t{Size} + 20)
    return 10;
  return At > Size ? 1 : 0;
}

} // namespace

void TCustomQuire::MouseDown(TQXMouseButton Button, TQXShiftState Shift, int32_t X, int32_t Y) {
  // The third press of a triple click selects the paragraph and nothing more.
  if (Button == mbLeft && FDblClickTime && Host() &&
      Host()->TickCount() - *FDblClickTime <= static_cast<uint64_t>(Host()->DoubleClickTime())) {
    // Forgotten at once, so a fourth press is an ordinary one again. The return below also holds
    // when the options forbid the selection: the document never sees this press.
    FDblClickTime.reset();
    const TQXOptions Options = FDocument->Options;
    if (Options.Contains(qxoAllowSelection) && Options.Contains(qxoDblClickSelectsWord))
      FDocument->TripleClick();
    return;
  }
  FDblClickTime.reset();
  FDocument->MouseDown(Button, Shift, X, Y);
  // The timer runs for as long as the button is down, but Timer does nothing until MouseMove finds
  // the pointer outside the window. MouseUp stops it and zeroes both speeds.
  if (Button == mbLeft && Host())
    Host()->SetTimer(AutoScrollTimer, AutoScrollInterval);
}

// Position and shift state are kept for PostPointerMove, and the speeds for Timer, since neither
// of those receives a pointer position of its own.
void TCustomQuire::MouseMove(TQXShiftState Shift, int32_t X, int32_t Y) {
  FLastShift = Shift;
  FLastX = X;
  FLastY = Y;
  VScrollDelta = AutoScrollDelta(Y, ClientHeight());
  HScrollDelta = AutoScrollDelta(X, ClientWidth());
  FDocument->MouseMove(Shift, X, Y);
}

void TCustomQuire::MouseUp(TQXMouseButton Button, TQXShiftState Shift, int32_t X, int32_t Y) {
  if (Button == mbLeft) {
    if (Host())
      Host()->KillTimer(AutoScrollTimer);
    VScrollDelta = HScrollDelta = 0;
  }
  FDocument->MouseUp(Button, Shift, X, Y);
}

void TCustomQuire::DblClick(int32_t X, int32_t Y) {
  FDocument->DblClick(X, Y);
  // Start of the span in which MouseDown takes the next left press as the third of a triple click.
  // Without a host there is no clock, and so no triple click.
  if (Host())
    FDblClickTime = Host()->TickCount();
}

void TCustomQuire::Timer(int Id) {
  if (Id != AutoScrollTimer || (VScrollDelta == 0 && HScrollDelta == 0))
    return;
  if (VScrollDelta != 0)
    SetVPos(VPos() + VScrollDelta);
  if (HScrollDelta != 0)
    SetHPos(HPos() + HScrollDelta);
  // The selection follows the pointer into what scrolled in.
  PostPointerMove(true);
}

// The text moved under a pointer that may be standing still, so the document gets a pointer move
// to notice what is below it now.
void TCustomQuire::VScrolled() {
  PostPointerMove(false);
  if (OnCheckpointVisible && CPEventKind != cpeNone)
    ReportCheckpoint();
}

void TCustomQuire::HScrolled() {
  PostPointerMove(false);
}

// Always is for the timer, which works while the pointer is outside the window; plain scrolling
// replays only a position inside it. The closure reads the FLast fields when it runs, so it uses
// the newest position, not the one at posting time.
void TCustomQuire::PostPointerMove(bool Always) {
  const bool Over = FLastX >= 0 && FLastY >= 0 && FLastX < ClientWidth() && FLastY < ClientHeight();
  if (Always || Over)
    Defer([this] { FDocument->MouseMove(FLastShift, FLastX, FLastY); });
}

// Example with a window from 100 to 400. Checkpoints at 50 and 250 report the one at 250 in both
// modes. Checkpoints at 50 and 500 report the one at 50 for cpeAsSectionStart, as the section
// being read, and null otherwise, as none is in sight. A checkpoint exactly at the bottom counts
// as visible.
void TCustomQuire::ReportCheckpoint() {
  const TQuireQXData& Doc = *FDocument;
  const int64_t Top = Doc.GetVOffs(), Bottom = Top + ClientHeight();
  // The first checkpoint that raises events at or below the window's top, and the one before
  // it; the search ends at a checkpoint whose item is not formatted.
  TQXCPInfo *Below = nullptr, *Before = nullptr, *EndOfDocument = nullptr;
  int32_t BelowY = 0;
  for (TQXCPInfo* CP = Doc.GetFirstCheckpoint(); CP; CP = Doc.GetNextCheckpoint(CP)) {
    if (!CP->RaiseEvent)
      continue;
    // A checkpoint without an item stands at the end of the document. It has no line of its own,
    // so it counts as visible once the document's height fits above the window's bottom.
    if (!CP->ItemInfo) {
      EndOfDocument = CP;
      break;
    }
    const int DrawItemNo = Doc.Item2FirstDrawItem(CP->ItemNo);
    if (DrawItemNo < 0)
      break;
    const int32_t Y = Doc.DrawItems[DrawItemNo].Top;
    if (Y >= Top) {
      Below = CP;
      BelowY = Y;
      break;
    }
    Before = CP;
  }
  const bool EndShows = EndOfDocument && Doc.DocumentHeight <= Bottom;
  if (CPEventKind == cpeAsSectionStart) {
    // In this mode, when no branch applies, nothing is reported and the last report stands.
    if (Below)
      Report(BelowY > Bottom ? Before : Below);
    else if (EndShows)
      Report(EndOfDocument);
    else if (Before)
      Report(Before);
    return;
  }
  if (Below)
    Report(BelowY > Bottom ? nullptr : Below);
  else
    Report(EndShows ? EndOfDocument : nullptr);
}

// Raises the event only on a change, so scrolling within one section stays silent.
// OnCheckpointVisible is called untested: the caller must have checked it, as VScrolled does.
void TCustomQuire::Report(TQXCPInfo* Checkpoint) {
  if (FLastReported == Checkpoint)
    return;
  FLastReported = Checkpoint;
  OnCheckpointVisible(*this, Checkpoint);
}

void TCustomQuire::SelectAll() {
  FDocument->SelectAll();
  if (Host())
    Host()->InvalidateRect(nullptr);
}

std::u16string TCustomQuire::GetSelTextW() {
  if (!FDocument->SelectionExists())
    return {};
  int First = 0, FirstOffs = 0, Last = 0, LastOffs = 0;
  FDocument->GetSelectionBounds(First, FirstOffs, Last, LastOffs, true);
  return PlainText(*FDocument, First, FirstOffs, Last, LastOffs);
}

std::string TCustomQuire::GetSelText() {
  return UnicodeToAnsi(GetSelTextW(), SystemCodePage);
}

// Only a selection of exactly one item, from offset 0 to 1, can give a picture; text beside it or
// a second item gives null. The item keeps ownership of the image, so the pointer must not outlive
// it.
const TQXGraphic* TCustomQuire::GetSelectedImage() {
  if (!FDocument->SelectionExists())
    return nullptr;
  int First = 0, FirstOffs = 0, Last = 0, LastOffs = 0;
  FDocument->GetSelectionBounds(First, FirstOffs, Last, LastOffs, true);
  if (First != Last || FirstOffs != 0 || LastOffs != 1)
    return nullptr;
  const auto* Picture = dynamic_cast<const TQXGraphicItemInfo*>(&FDocument->GetItem(First));
  return Picture ? Picture->Image.get() : nullptr;
}

std::optional<TQXWordBounds> TCustomQuire::WordBoundsAt(int32_t X, int32_t Y) {
  int ItemNo = -1, Offs = -1;
  if (!FDocument->GetItemAt(X, Y, ItemNo, Offs))
    return std::nullopt;
  return WordAt(*FDocument, {ItemNo, Offs});
}

std::u16string TCustomQuire::GetWordAt(int32_t X, int32_t Y) {
  const std::optional<TQXWordBounds> Word = WordBoundsAt(X, Y);
  return Word ? PlainText(*FDocument, Word->From.ItemNo, Word->From.Offs, Word->To.ItemNo,
                          Word->To.Offs)
              : std::u16string();
}

bool TCustomQuire::SelectWordAt(int32_t X, int32_t Y) {
  const std::optional<TQXWordBounds> Word = WordBoundsAt(X, Y);
  if (!Word)
    return false;
  FDocument->SetSelectionBounds(Word->From.ItemNo, Word->From.Offs, Word->To.ItemNo, Word->To.Offs);
  if (Host())
    Host()->InvalidateRect(nullptr);
  return true;
}

bool TCustomQuire::SearchText(std::u16string_view Text, TQXSearchOptions Options) {
  TQuireQXData& Doc = *FDocument;
  const bool Down = Options.Contains(qxsoDown);
  // Without a selection the search covers the whole document: down from the first item, up from
  // the position just past the last one.
  TQXItemPosition From{Down ? 0 : Doc.ItemCount(), 0};
  if (Doc.SelectionExists()) {
    TQXWordBounds Selected;
    Doc.GetSelectionBounds(Selected.From.ItemNo, Selected.From.Offs, Selected.To.ItemNo,
                           Selected.To.Offs, true);
    // Continues from the far side of the selection. As a match becomes the selection, repeating
    // the call moves on to the next match instead of finding the same one.
    From = Down ? Selected.To : Selected.From;
  }
  const std::optional<TQXWordBounds> Found = FindText(Doc, Text, From, Options);
  if (!Found)
    return false;
  Doc.SetSelectionBounds(Found->From.ItemNo, Found->From.Offs, Found->To.ItemNo, Found->To.Offs);
  int32_t Left = 0, Top = 0;
  // Without coordinates for the item, the match is still selected and the result still true; only
  // the scrolling is left out.
  if (Doc.GetItemCoords(Found->From.ItemNo, Left, Top)) {
    const TQXDrawLineInfo& D = Doc.DrawItems[Doc.Item2FirstDrawItem(Found->From.ItemNo)];
    Doc.ShowRectangle({Left, D.BoxTop(), Left + 1, D.BoxBottom()});
  }
  if (Host())
    Host()->InvalidateRect(nullptr);
  return true;
}

void TCustomQuire::CopyDef() {
  const TQXOptions Options = FDocument->Options;
  if (!Host() || !FDocument->SelectionExists() ||
      !(Options.Contains(qxoAutoCopyText) || Options.Contains(qxoAutoCopyUnicodeText)))
    return;
  // The handler runs before the text is read, so a selection it changes is what gets copied.
  if (OnCopy)
    OnCopy(*this);
  Host()->SetClipboardText(GetSelTextW());
}

// Without a style a message is painted instead; with a style but no graphic interface, nothing is.
// The transform and mode are restored before the focus and OnPaint, which therefore draw in window
// coordinates and over the text.
void TCustomQuire::Paint(TQXCanvas* Canvas, const TRect& Clip) {
  if (Clip.IsEmpty())
    return;
  if (!FStyle) {
    PaintNoStyle(Canvas, Clip);
    return;
  }
  if (!FStyle->GraphicInterface)
    return;
  TQXGraphicInterface& GI = *FStyle->GraphicInterface;
  FDocument->DrawBackground(Canvas, Clip);
  // The lines are drawn with the clip's corner as their origin.
  const bool WasAdvanced = GI.SetGraphicsMode(Canvas, true);
  TQXXForm Saved;
  GI.GetWorldTransform(Canvas, Saved);
  GI.ModifyWorldTransform(
      Canvas, TQXXForm::Translation(static_cast<float>(Clip.Left), static_cast<float>(Clip.Top)));
  TQXPaintRequest Request;
  Request.ClipRect = Clip;
  FDocument->PaintTo(Canvas, Request);
  GI.SetWorldTransform(Canvas, Saved);
  GI.SetGraphicsMode(Canvas, WasAdvanced);
  PaintFocus(Canvas);
  if (OnPaint)
    OnPaint(*this, Canvas, false);
}

void TCustomQuire::PaintNoStyle(TQXCanvas* Canvas, const TRect& Clip) {
  const std::shared_ptr<TQXGraphicInterface> GI = DefaultGraphicInterface();
  if (!GI)
    return;
  GI->FillColorRect(Canvas, Clip, FDocument->Color != clNone ? FDocument->Color : clWindow);
  TQXLogFont Font;
  // Eight points in pixels: at 96 per inch, 8 * 96 / 72 rounds to 11. The minus sign asks for
  // character height rather than cell height.
  Font.Height = -MulDiv(8, Canvas->FontPixelsPerInch, 72);
  Font.FaceName = u"Arial";
  GI->SetLogFont(Canvas, Font);
  Canvas->TextColor = clWindowText;
  Canvas->TransparentBack = true;
  TQXTextMetric Metric;
  GI->GetTextMetrics(Canvas, Metric);
  const int32_t LineHeight = std::max(Metric.Height, 1), Width = std::max(ClientWidth(), 1);
  // Each paragraph of the message in as many lines as the window's width needs.
  int32_t Y = 0;
  for (const std::u16string& Paragraph :
       {std::u16string(u"Style is not defined"),
        u"Create a TQXStyle object and assign it to " + Name + u".Style"}) {
    std::u16string Line;
    size_t At = 0;
    // Takes one word a turn. For "ab cd" At is 0, then 3, then 6, which is past the length of 5
    // and ends the loop.
    while (At <= Paragraph.size()) {
      const size_t Space = std::min(Paragraph.find(u' ', At), Paragraph.size());
      const std::u16string Word = Paragraph.substr(At, Space - At);
      const std::u16string Longer = Line.empty() ? Word : Line + u' ' + Word;
      TSize Size;
      GI->GetTextExtentPoint32_W(Canvas, Longer, Size);
      // The test for an empty line lets a word wider than the window stand on a line of its own,
      // cut off, rather than put a blank line before it.
      if (Size.cx > Width && !Line.empty()) {
        GI->TextOut_W(Canvas, 0, Y, Line);
        Y += LineHeight;
        Line = Word;
      } else {
        Line = Longer;
      }
      At = Space + 1;
    }
    GI->TextOut_W(Canvas, 0, Y, Line);
    Y += LineHeight;
  }
}

// True means the key was used up, which holds for the copy keys even when CopyDef finds nothing to
// copy. Ctrl with Alt is no command, since AltGr arrives as that pair on Windows.
bool TCustomQuire::KeyDown(int Key, TQXShiftState Shift) {
  const bool Command = Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt);
  if (Command && (Key == qxkC || Key == qxkInsert)) {
    CopyDef();
    return true;
  }
  if (Command && Key == qxkA) {
    SelectAll();
    return true;
  }
  if (Key == qxkTab)
    return TabKey(Shift);
  if (Key == qxkReturn)
    return ExecuteFocused();
  return KeyScroll(Key);
}

// An item without a drawing item, as before formatting, cannot take the focus; otherwise
// hyperlinks and components can.
bool TCustomQuire::IsFocusable(int ItemNo) const {
  const TQuireQXData& Doc = *FDocument;
  if (ItemNo < 0 || ItemNo >= Doc.ItemCount())
    return false;
  const int DrawItemNo = Doc.Item2FirstDrawItem(ItemNo);
  return DrawItemNo >= 0 &&
         (Doc.IsJumpDrawItem(DrawItemNo) || Doc.GetItem(ItemNo).StyleNo == qxsComponent);
}

bool TCustomQuire::TabKey(TQXShiftState Shift) {
  const bool Navigates =
      Shift.Contains(ssCtrl) ? TabNavigation == qxtnCtrlTab : TabNavigation == qxtnTab;
  if (!Navigates || Shift.Contains(ssAlt))
    return false;
  const int Step = Shift.Contains(ssShift) ? -1 : 1;
  const int Count = FDocument->ItemCount();
  // Goes on from the focused item or, without one, from the end the direction starts at: of 5
  // items, Shift+Tab begins at item 4.
  int i = FFocusedItemNo >= 0 ? FFocusedItemNo + Step : (Step > 0 ? 0 : Count - 1);
  for (; i >= 0 && i < Count; i += Step)
    if (IsFocusable(i)) {
      SetFocusedItem(i);
      return true;
    }
  // No further item in this direction: the focus is dropped and the key reported as unused, so
  // that it can leave the view.
  SetFocusedItem(-1);
  return false;
}

void TCustomQuire::FocusEntered(bool Backward) {
  // The navigation key, pressed from before the first item (or after the last).
  TQXShiftState Shift;
  if (Backward)
    Shift.Include(ssShift);
  // TabKey ignores a press without Ctrl in this mode, so the simulated key needs it too.
  if (TabNavigation == qxtnCtrlTab)
    Shift.Include(ssCtrl);
  FFocusedItemNo = -1;
  TabKey(Shift);
}

// A focused component is no hyperlink and gives false, leaving Return unused.
bool TCustomQuire::ExecuteFocused() {
  if (FFocusedItemNo < 0 ||
      !FDocument->IsJumpDrawItem(FDocument->Item2FirstDrawItem(FFocusedItemNo)))
    return false;
  // JumpID counts within the document and FirstJumpNo shifts it to the number handlers get: 100
  // and 3 give 103.
  RaiseLater(&TCustomQuire::OnJump,
             FDocument->FirstJumpNo + FDocument->GetItem(FFocusedItemNo).JumpID);
  return true;
}

// ItemNo must be -1 or a formatted item, because its first drawing item is used as an index
// unchecked; TabKey asks IsFocusable first.
void TCustomQuire::SetFocusedItem(int ItemNo) {
  if (ItemNo == FFocusedItemNo)
    return;
  FFocusedItemNo = ItemNo;
  TQuireQXData& Doc = *FDocument;
  if (ItemNo >= 0) {
    const TQXDrawLineInfo& D = Doc.DrawItems[Doc.Item2FirstDrawItem(ItemNo)];
    Doc.ShowRectangle({D.Left, D.BoxTop(), D.Right(), D.BoxBottom()});
  }
  if (Host())
    Host()->InvalidateRect(nullptr);
}

void TCustomQuire::PaintFocus(TQXCanvas* Canvas) {
  TQuireQXData& Doc = *FDocument;
  if (FFocusedItemNo < 0 || !Doc.Focused)
    return;
  const int Last = Doc.Item2LastDrawItem(FFocusedItemNo);
  // An item wrapped over several lines has a drawing item for each piece, and each gets its own
  // rectangle. The test for d below 0 covers an unformatted item.
  for (int d = Doc.Item2FirstDrawItem(FFocusedItemNo); d >= 0 && d <= Last; ++d) {
    const TQXDrawLineInfo& D = Doc.DrawItems[d];
    const TPoint At = DocumentToClient({D.Left, D.Top});
    FStyle->GraphicInterface->DrawFocusRect(Canvas, {At.X, At.Y, Saturated(int64_t{At.X} + D.Width),
                                                     Saturated(int64_t{At.Y} + D.Height)});
  }
}

// With a window 500 high and a document of 300, 200 are free: centring gives 100, bottom alignment
// 200. A document as high as the window or higher gets 0.
int32_t TCustomQuire::ExtraVOffset() const {
  const int64_t Free = int64_t{ClientHeight()} - FDocument->DocumentHeight;
  if (Free <= 0 || VAlign == tlTop)
    return 0;
  return Saturated(VAlign == tlCenter ? Free / 2 : Free);
}

// Added in 64 bits and then clamped, so a point far down a long document stops at the limit
// instead of wrapping round to a negative value.
TPoint TCustomQuire::ClientToDocument(TPoint P) const {
  return {Saturated(int64_t{P.X} + FDocument->GetHOffs()),
          Saturated(int64_t{P.Y} + FDocument->GetVOffs())};
}

TPoint TCustomQuire::DocumentToClient(TPoint P) const {
  return {Saturated(int64_t{P.X} - FDocument->GetHOffs()),
          Saturated(int64_t{P.Y} - FDocument->GetVOffs())};
}

bool TCustomQuire::GetItemClientCoords(int ItemNo, int32_t& Left, int32_t& Top) const {
  if (!FDocument->GetItemCoords(ItemNo, Left, Top))
    return false;
  const TPoint P = DocumentToClient({Left, Top});
  Left = P.X;
  Top = P.Y;
  return true;
}

// In document coordinates, not the window's. Empty for a number out of range as well as for a
// checkpoint whose place is not known.
std::optional<int32_t> TCustomQuire::GetCheckpointY(int No) const {
  if (No < 0 || No >= FDocument->CPCount())
    return std::nullopt;
  const std::optional<TPoint> At = FDocument->GetCheckpointXY(*FDocument->GetCheckpointByNo(No));
  return At ? std::optional<int32_t>(At->Y) : std::nullopt;
}

std::optional<int32_t> TCustomQuire::GetJumpPointY(int Id) const {
  int32_t Left = 0, Top = 0;
  const int ItemNo = FDocument->GetJumpItemNo(Id);
  return ItemNo >= 0 && FDocument->GetItemCoords(ItemNo, Left, Top) ? std::optional<int32_t>(Top)
                                                                    : std::nullopt;
}

// The formatted state has to be read before it is reset. Temporary data goes before Change runs,
// because it was built on the old styles, and a view that was not formatted before stays so.
void TCustomQuire::ChangeStyles(const std::function<void()>& Change) {
  const bool Formatted = FFormattedWidth >= 0;
  FDocument->ClearTemporal();
  FFormattedWidth = -1;
  Change();
  if (Formatted)
    Format();
}

void TCustomQuire::DeleteUnusedStyles(bool TextStyles, bool ParaStyles, bool ListStyles) {
  ChangeStyles([&] { FDocument->DeleteUnusedStyles(TextStyles, ParaStyles, ListStyles); });
}

void TCustomQuire::DeleteMarkedStyles(const TQXStylesInUse& InUse) {
  ChangeStyles([&] { FDocument->DeleteMarkedStyles(InUse); });
}

void TCustomQuire::ConvertDocToTwips() {
  ChangeStyles([this] { FDocument->ConvertDocToTwips(); });
}

void TCustomQuire::ConvertDocToPixels() {
  ChangeStyles([this] { FDocument->ConvertDocToPixels(); });
}

bool TCustomQuire::SaveQXF(std::string&) {
  return false;
}

bool TCustomQuire::SaveRTF(std::string&) {
  return false;
}

bool TCustomQuire::SaveHTML(std::string&) {
  return false;
}

bool TCustomQuire::SaveDocX(std::string&) {
  return false;
}

bool TCustomQuire::CopyRTF() {
  return false;
}

bool TCustomQuire::CopyImage() {
  return false;
}

bool TCustomQuire::StartAnimation() {
  return false;
}

bool TCustomQuire::StopAnimation() {
  return false;
}

bool TCustomQuire::ResetAnimation() {
  return false;
}

bool TCustomQuire::StartLiveSpelling() {
  return false;
}

bool TCustomQuire::StyleTemplatesChange() {
  return false;
}

} // namespace quire
