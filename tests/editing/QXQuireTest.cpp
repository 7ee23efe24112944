// The document view: formatting on demand and on a width change, the document's geometry from
// the window and its scroll bars, a short document's placement, and loading.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/QXTextEncoding.h"
#include "core/QXGraphicItemInfo.h"
#include "core/QXNoteItemInfo.h"
#include "editing/QXQuire.h"
#include "platform/QXHeadlessGraphicInterface.h"
#include "platform/QXHeadlessHost.h"
#include "platform/QXHeadlessPictures.h"
#include "platform/QXHeadlessPlatform.h"
#include "styles/QXStyle.h"

namespace quire {

namespace {

// A view of 200 × 100 pixels on the deterministic interface (letters 7 pixels wide, lines 13
// high), over twenty paragraphs of "word word word".
class QXQuireTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { InstallHeadlessPlatform(); }

  QXQuireTest() {
    Sheet.GraphicInterface = GI;
    View.SetFormatCanvas(Canvas.get());
    View.SetStyle(&Sheet);
    View.Resize(200, 100);
    for (int i = 0; i < 20; ++i)
      View.Document().AddNL(u"word word word", 0, 0);
  }

  int Lines() const {
    int Count = 0;
    const TQuireQXData& Doc = View.Document();
    for (int i = 0; i < Doc.DrawItems.Count(); ++i)
      Count += Doc.DrawItems[i].FromNewLine ? 1 : 0;
    return Count;
  }

  std::shared_ptr<TQXHeadlessGraphicInterface> GI = std::make_shared<TQXHeadlessGraphicInterface>();
  TQXStyle Sheet;
  std::unique_ptr<TQXCanvas> Canvas = GI->CreateCanvas(96);
  TQXHeadlessHost Host;
  TCustomQuire View{&Host};
};

TEST_F(QXQuireTest, FormattingSetsTheScrollBars) {
  View.Format();
  const TQuireQXData& Doc = View.Document();
  EXPECT_EQ(Lines(), 20);
  // Twenty lines of 13 pixels between margins of 5: 270 pixels, 27 units of 10.
  EXPECT_EQ(Doc.DocumentHeight, 270);
  EXPECT_EQ(View.YSize(), 27);
  EXPECT_EQ(Host.Bars[qxsbVertical], (TQXHeadlessHost::TScrollBar{26, 10, 0, true}));
  EXPECT_FALSE(Host.Invalidated.empty()); // repainted after formatting
  // The document scrolls by the view's units.
  View.SetVPos(7);
  EXPECT_EQ(Doc.GetVOffs(), 70);
  View.Document().ScrollTo(135, true);
  EXPECT_EQ(View.VPos(), 13);
  // Painting draws the lines in the window, then tells the owner.
  int Painted = 0;
  View.OnPaint = [&Painted](TCustomQuire&, TQXCanvas*, bool Prepaint) {
    EXPECT_FALSE(Prepaint);
    ++Painted;
  };
  std::unique_ptr<TQXCanvas> Window = GI->CreateCanvas(96);
  View.Paint(Window.get(), {0, 0, 200, 100});
  EXPECT_EQ(Painted, 1);
  int Texts = 0;
  for (const std::string& Line : GI->TakeDrawLog(Window.get()))
    Texts += Line.starts_with("text") ? 1 : 0;
  EXPECT_GT(Texts, 0);
}

TEST_F(QXQuireTest, OnlyAWidthChangeReformats) {
  View.Format();
  // A longer first paragraph shows only once the lines are made again.
  View.Document().SetItemTextW(0, u"word word word word word");
  View.Resize(200, 300);
  EXPECT_EQ(Lines(), 20);
  EXPECT_EQ(View.YSize(), 27);
  // "word word word" is 98 pixels: in 60 pixels each paragraph takes three lines, the longer
  // first one five.
  View.Resize(70, 300);
  EXPECT_EQ(Lines(), 62);
  View.Document().CheckInvariants();
}

TEST_F(QXQuireTest, TheEntryPointsFormatWhatTheySay) {
  // Nothing before a style sheet is given: the window says one is needed.
  TCustomQuire Bare;
  Bare.Resize(120, 100);
  Bare.Name = u"Viewer";
  Bare.Document().AddNL(u"text", 0, 0);
  Bare.Format();
  EXPECT_EQ(Bare.Document().DrawItems.Count(), 0);
  std::unique_ptr<TQXCanvas> Window = GI->CreateCanvas(96);
  const std::shared_ptr<TQXGraphicInterface> Installed = DefaultGraphicInterface();
  SetDefaultGraphicInterface(GI);
  Bare.Paint(Window.get(), {0, 0, 120, 100});
  SetDefaultGraphicInterface(Installed);
  std::string Shown;
  for (const std::string& Line : GI->TakeDrawLog(Window.get()))
    if (Line.starts_with("text"))
      Shown += Line.substr(Line.find('"')) + " ";
  EXPECT_NE(Shown.find("Style is not defined"), std::string::npos) << Shown;
  EXPECT_NE(Shown.find("Viewer.Style"), std::string::npos) << Shown;
  // Reformatting keeps the selection; formatting drops it.
  View.Format();
  TQuireQXData& Doc = View.Document();
  Doc.SetSelectionBounds(0, 1, 0, 5);
  View.Reformat();
  EXPECT_TRUE(Doc.SelectionExists());
  View.Format();
  EXPECT_FALSE(Doc.SelectionExists());
  // The tail: the items added after the formatted ones, then the view is at the document's end.
  Doc.AddNL(u"more", 0, 0);
  View.FormatTail();
  EXPECT_EQ(Lines(), 21);
  EXPECT_EQ(View.VPos(), View.YSize() - 10);
  Doc.CheckInvariants();
}

// The selection's text is the document's as a reader sees it; copying puts it on the clipboard
// when the options copy text.
TEST_F(QXQuireTest, TheSelectionsTextIsCopied) {
  View.Format();
  TQuireQXData& Doc = View.Document();
  EXPECT_EQ(View.GetSelTextW(), u"");
  Doc.SetSelectionBounds(0, 6, 1, 5);
  EXPECT_EQ(View.GetSelTextW(), u"word word\nword");
  int Copies = 0;
  View.OnCopy = [&Copies](TCustomQuire&) { ++Copies; };
  View.CopyDef();
  EXPECT_EQ(Host.Clipboard, u"word word\nword");
  EXPECT_EQ(Copies, 1);
  View.SelectAll();
  EXPECT_EQ(View.GetSelTextW().size(), 20 * 15 - 1u);
  EXPECT_EQ(View.GetSelText().size(), 20 * 15 - 1u);
  // The word at a point: the second "word" of the second line.
  EXPECT_TRUE(View.SelectWordAt(50, 20));
  EXPECT_EQ(View.GetSelTextW(), u"word");
  EXPECT_FALSE(View.SelectWordAt(150, 2000));
  EXPECT_EQ(View.GetSelTextW(), u"word");
  // Without a text format in the options nothing is copied.
  Doc.Options.Exclude(qxoAutoCopyText);
  Doc.Options.Exclude(qxoAutoCopyUnicodeText);
  View.CopyDef();
  EXPECT_EQ(Copies, 1);
  EXPECT_EQ(Host.Clipboard, u"word word\nword");
}

// Dragging beyond the window scrolls it while the left button is held: a unit each time the
// timer goes off within 20 pixels of the edge, ten beyond them; the selection follows.
TEST_F(QXQuireTest, DraggingBeyondTheWindowScrollsIt) {
  View.Format();
  const TQXShiftState Left{ssLeft};
  View.MouseDown(mbLeft, Left, 10, 10);
  EXPECT_EQ(Host.Timers, (std::map<int, int>{{TCustomQuire::AutoScrollTimer, 100}}));
  View.MouseMove(Left, 10, 125);
  EXPECT_EQ(View.VScrollDelta, 10);
  View.Timer(TCustomQuire::AutoScrollTimer);
  EXPECT_EQ(View.VPos(), 10);
  // The selection follows the pointer after the scroll, from the host's queue.
  EXPECT_EQ(Host.Posted.size(), 1u);
  Host.RunPosted();
  View.MouseMove(Left, 10, 105);
  View.Timer(TCustomQuire::AutoScrollTimer);
  EXPECT_EQ(View.VPos(), 11);
  View.MouseMove(Left, -30, 50);
  EXPECT_EQ(View.HScrollDelta, -10);
  EXPECT_EQ(View.VScrollDelta, 0);
  View.MouseUp(mbLeft, {}, 10, 105);
  EXPECT_TRUE(Host.Timers.empty());
  EXPECT_EQ(View.HScrollDelta, 0);
  EXPECT_TRUE(View.Document().SelectionExists());
  View.Timer(TCustomQuire::AutoScrollTimer);
  EXPECT_EQ(View.VPos(), 11);
  // Scrolled under a pointer over the window, the hover follows it; not under one beyond it.
  Host.RunPosted();
  View.MouseMove({}, 50, 50);
  View.SetVPos(3);
  EXPECT_EQ(Host.Posted.size(), 1u);
  View.MouseMove({}, 50, 150);
  View.SetVPos(4);
  EXPECT_EQ(Host.Posted.size(), 1u);
  Host.RunPosted();
}

// A press within the double-click time after a double click selects the paragraph.
TEST_F(QXQuireTest, ThreeClicksSelectTheParagraph) {
  View.Format();
  Host.Now = 1000;
  View.MouseDown(mbLeft, {ssLeft}, 50, 10);
  View.MouseUp(mbLeft, {}, 50, 10);
  View.DblClick(50, 10);
  EXPECT_EQ(View.GetSelTextW(), u"word");
  View.MouseUp(mbLeft, {}, 50, 10);
  Host.Now = 1400;
  View.MouseDown(mbLeft, {ssLeft}, 50, 10);
  View.MouseUp(mbLeft, {}, 50, 10);
  EXPECT_EQ(View.GetSelTextW(), u"word word word");
  // Later, a press is a press again.
  View.DblClick(50, 10);
  Host.Now = 2000;
  View.MouseDown(mbLeft, {ssLeft}, 50, 10);
  View.MouseUp(mbLeft, {}, 50, 10);
  EXPECT_EQ(View.GetSelTextW(), u"");
}

// After scrolling, the checkpoints that raise events are reported: the one that starts the
// section the window shows, or the one in sight; each once while it stays the one.
TEST_F(QXQuireTest, ScrollingReportsCheckpoints) {
  for (const TQXCPEventKind Kind : {cpeAsSectionStart, cpeWhenVisible}) {
    SCOPED_TRACE(Kind);
    TCustomQuire Marked(&Host);
    Marked.SetFormatCanvas(Canvas.get());
    Marked.SetStyle(&Sheet);
    Marked.Resize(200, 100);
    // Paragraph i's top is 5 + 13 i: checkpoints at 5 and 135 pixels, and one at the end.
    for (int i = 0; i < 20; ++i) {
      if (i % 10 == 0)
        Marked.Document().AddNamedCheckpointExTag(u"cp" + Utf8ToUtf16(std::to_string(i)), true,
                                                  u"");
      Marked.Document().AddNL(u"word word word", 0, 0);
    }
    Marked.Document().AddNamedCheckpointExTag(u"end", true, u"");
    Marked.Format();
    Marked.CPEventKind = Kind;
    std::vector<std::u16string> Reported;
    Marked.OnCheckpointVisible = [&Reported](TCustomQuire&, TQXCPInfo* CP) {
      Reported.push_back(CP ? CP->Name : u"none");
    };
    // Windows from 10, 40, 140 and 170 pixels down, 100 high; the document is 270 high.
    for (const int32_t VPos : {1, 4, 14, 17})
      Marked.SetVPos(VPos);
    if (Kind == cpeAsSectionStart)
      EXPECT_EQ(Reported, (std::vector<std::u16string>{u"cp0", u"cp10", u"end"}));
    else
      EXPECT_EQ(Reported, (std::vector<std::u16string>{u"none", u"cp10", u"none", u"end"}));
  }
}

// A click on a hyperlink is reported from the host's queue, after the click; not at all once
// the view is gone.
TEST_F(QXQuireTest, HyperlinkClicksAreReportedAfterTheClick) {
  TFontInfo& Link = Sheet.TextStyles.Add();
  Link.Jump = true;
  for (const bool Destroyed : {false, true}) {
    auto Linked = std::make_unique<TCustomQuire>(&Host);
    Linked->SetFormatCanvas(Canvas.get());
    Linked->SetStyle(&Sheet);
    Linked->Resize(200, 100);
    Linked->Document().AddNL(u"link", Sheet.TextStyles.Count() - 1, 0);
    Linked->Document().FirstJumpNo = 7;
    Linked->Format();
    std::vector<int> Jumps;
    Linked->OnJump = [&Jumps](TCustomQuire&, int Id) { Jumps.push_back(Id); };
    Linked->MouseDown(mbLeft, {ssLeft}, 10, 10);
    Linked->MouseUp(mbLeft, {}, 10, 10);
    EXPECT_TRUE(Jumps.empty());
    ASSERT_EQ(Host.Posted.size(), 1u);
    if (Destroyed)
      Linked.reset();
    Host.RunPosted();
    EXPECT_EQ(Jumps, Destroyed ? std::vector<int>{} : std::vector<int>{7});
  }
}

TEST_F(QXQuireTest, AShortDocumentStandsByItsPlacement) {
  TCustomQuire Short(&Host);
  Short.SetFormatCanvas(Canvas.get());
  Short.SetStyle(&Sheet);
  Short.Resize(200, 100);
  Short.Document().AddNL(u"one line", 0, 0); // 23 pixels with its margins
  Short.Format();
  EXPECT_EQ(Short.Document().GetVOffs(), 0);
  Short.VAlign = tlCenter;
  EXPECT_EQ(Short.Document().GetVOffs(), -38);
  Short.VAlign = tlBottom;
  EXPECT_EQ(Short.Document().GetVOffs(), -77);
}

TEST_F(QXQuireTest, LoadingClearsTheDocumentAndLeavesItUnformatted) {
  View.Format();
  EXPECT_EQ(View.LoadRTF(R"({\rtf1 one\par two\par})"), rtf_ec_OK);
  EXPECT_EQ(View.Document().ItemCount(), 2);
  EXPECT_EQ(View.Document().DrawItems.Count(), 0);
  View.Format();
  EXPECT_EQ(Lines(), 2);
  EXPECT_FALSE(View.LoadQXF("not a document"));
  EXPECT_EQ(View.Document().ItemCount(), 0);
  // Told by the content: RTF after spaces, else QXF.
  TQXRTFErrorCode Code = rtf_ec_Exception;
  EXPECT_TRUE(View.LoadFromBytes(R"({ \rtf1 text\par})", Code));
  EXPECT_EQ(Code, rtf_ec_OK);
  EXPECT_EQ(View.Document().ItemCount(), 1);
  EXPECT_TRUE(View.LoadFromBytes(R"({\rtf1 cut {\b short)", Code));
  EXPECT_EQ(Code, rtf_ec_UnmatchedBrace);
  EXPECT_FALSE(View.LoadFromBytes("plain text", Code));
  View.Clear();
  EXPECT_EQ(View.Document().ItemCount(), 0);
  View.Document().CheckInvariants();
}

// The document's pointer events come from the view: the clicks from the host's queue after
// the input, the selection at once.
TEST_F(QXQuireTest, PointerEventsComeFromTheView) {
  View.Format();
  std::vector<std::string> Events;
  const auto Note = [this, &Events](TCustomQuire& Sender, const std::string& Event) {
    EXPECT_EQ(&Sender, &View);
    Events.push_back(Event);
  };
  const auto Button = [&Note](const std::string& Kind) {
    return [&Note, Kind](TCustomQuire& Sender, TQXMouseButton Button, TQXShiftState, int ItemNo,
                         int32_t X, int32_t Y) {
      Note(Sender, Kind + " " + std::to_string(Button) + " item " + std::to_string(ItemNo) +
                       " at " + std::to_string(X) + "," + std::to_string(Y));
    };
  };
  View.OnQXMouseDown = Button("down");
  View.OnQXMouseUp = Button("up");
  View.OnQXDblClick = [&Note](TCustomQuire& Sender, const std::u16string& Word, int StyleNo) {
    Note(Sender, "double " + Utf16ToUtf8(Word) + " " + std::to_string(StyleNo));
  };
  View.OnQXRightClick = [&Note](TCustomQuire& Sender, const std::u16string& Word, int, int32_t X,
                                int32_t Y) {
    Note(Sender,
         "right " + Utf16ToUtf8(Word) + " at " + std::to_string(X) + "," + std::to_string(Y));
  };
  View.OnSelect = [&Note](TCustomQuire& Sender) { Note(Sender, "select"); };
  View.MouseDown(mbLeft, {ssLeft}, 50, 10);
  View.MouseMove({ssLeft}, 90, 23);
  View.MouseUp(mbLeft, {}, 90, 23);
  View.DblClick(50, 10);
  View.MouseUp(mbLeft, {}, 50, 10);
  View.MouseDown(mbRight, {ssRight}, 100, 23);
  View.MouseUp(mbRight, {}, 100, 23);
  // The drag's selection and the double click's word, at once.
  EXPECT_EQ(Events, (std::vector<std::string>{"select", "select"}));
  Events.clear();
  Host.RunPosted();
  EXPECT_EQ(Events, (std::vector<std::string>{"down 0 item 0 at 50,10", "up 0 item 1 at 90,23",
                                              "double word 0", "up 0 item 0 at 50,10",
                                              "down 1 item 1 at 100,23", "up 1 item 1 at 100,23",
                                              "right word at 100,23"}));
}

// Finding text selects it and scrolls it into the window; from there the search goes on.
TEST_F(QXQuireTest, SearchingSelectsAndShowsWhatItFinds) {
  TQuireQXData& Doc = View.Document();
  Doc.AddNL(u"a Need", 0, 0);
  Doc.AddNL(u"le here", 0, -1);
  View.Format();
  EXPECT_TRUE(View.SearchText(u"needle", {qxsoDown}));
  EXPECT_EQ(View.GetSelTextW(), u"Needle");
  EXPECT_LE(Doc.GetFirstItemVisible(), 20);
  EXPECT_GE(Doc.GetLastItemVisible(), 21);
  EXPECT_FALSE(View.SearchText(u"needle", {qxsoDown}));
  EXPECT_EQ(View.GetSelTextW(), u"Needle");
  // Back from the selection's start: the last word before it, in its case only if asked.
  EXPECT_FALSE(View.SearchText(u"WORD", {qxsoMatchCase}));
  EXPECT_TRUE(View.SearchText(u"WORD", {}));
  int First = 0, FirstOffs = 0, Last = 0, LastOffs = 0;
  Doc.GetSelectionBounds(First, FirstOffs, Last, LastOffs, true);
  EXPECT_EQ((std::vector<int>{First, FirstOffs, Last, LastOffs}),
            (std::vector<int>{19, 11, 19, 15}));
  // Whole words only: "wor" is part of one.
  View.Document().Deselect();
  EXPECT_FALSE(View.SearchText(u"wor", {qxsoDown, qxsoWholeWord}));
  EXPECT_TRUE(View.SearchText(u"wor", {qxsoDown}));
  EXPECT_EQ(View.VPos(), 0); // the document's start was in sight already
}

// Client and document points differ by the scroll offsets and a short document's place; the
// places of items, checkpoints and hyperlinks are the document's.
TEST_F(QXQuireTest, CoordinatesFollowTheScrollPosition) {
  TFontInfo& Link = Sheet.TextStyles.Add();
  Link.Jump = true;
  TQuireQXData& Doc = View.Document();
  Doc.AddNamedCheckpointExTag(u"cp", false, u"");
  Doc.AddNL(u"link", Sheet.TextStyles.Count() - 1, 0); // item 20, at 5 + 13 × 20
  Doc.FirstJumpNo = 3;
  View.Format();
  View.SetVPos(7);
  EXPECT_EQ(View.ClientToDocument({1, 2}), (TPoint{1, 72}));
  EXPECT_EQ(View.DocumentToClient({1, 72}), (TPoint{1, 2}));
  int32_t Left = 0, Top = 0;
  ASSERT_TRUE(View.GetItemClientCoords(3, Left, Top));
  EXPECT_EQ((TPoint{Left, Top}), (TPoint{5, 44 - 70}));
  EXPECT_EQ(View.GetCheckpointY(0), 265);
  EXPECT_EQ(View.GetCheckpointY(1), std::nullopt);
  EXPECT_EQ(View.GetJumpPointY(3), 265);
  EXPECT_EQ(View.GetJumpPointY(4), std::nullopt);
  EXPECT_EQ(Doc.GetLineNo(3, 1), 4);
  // The window shows 70 to 170: paragraphs 5 (70 to 83) to 12 (161 to 174).
  EXPECT_EQ(Doc.GetFirstItemVisible(), 5);
  EXPECT_EQ(Doc.GetLastItemVisible(), 12);
  // The word at a point ends at the view's delimiters.
  Doc.AddNL(u"a-b c", 0, 0);
  View.Format();
  View.SetVPos(0);
  View.ScrollTo(Doc.DocumentHeight);
  const TPoint Word =
      View.DocumentToClient({5 + 7, Doc.DrawItems[Doc.DrawItems.Count() - 1].Top + 2});
  EXPECT_EQ(View.GetWordAt(Word.X, Word.Y), u"a");
  View.Document().Delimiters = u" ";
  EXPECT_EQ(View.GetWordAt(Word.X, Word.Y), u"a-b");
}

// A change of direction removes the selection, tells the window and formats again (which
// repaints).
TEST_F(QXQuireTest, ADirectionChangeFormatsAgain) {
  View.Format();
  View.SelectAll();
  int Told = 0;
  View.OnBiDiModeChange = [&Told](TCustomQuire&) { ++Told; };
  Host.Invalidated.clear();
  View.SetBiDiMode(qxbdRightToLeft);
  EXPECT_EQ(Told, 1);
  EXPECT_FALSE(View.Document().SelectionExists());
  EXPECT_FALSE(Host.Invalidated.empty());
  View.SetBiDiMode(qxbdRightToLeft);
  EXPECT_EQ(Told, 1);
}

// A note reference outside a note shows the view's text for it.
TEST_F(QXQuireTest, NoteReferencesShowTheViewsText) {
  auto Reference = std::make_unique<TQXNoteReferenceItemInfo>(0);
  Reference->ParaNo = -1;
  const TQXNoteReferenceItemInfo& Shown = *Reference;
  View.Document().AddItem(u"", std::move(Reference));
  EXPECT_EQ(Shown.DisplayText(), u"?");
  View.NoteText = u"12";
  EXPECT_EQ(Shown.DisplayText(), u"12");
}

// Tab moves the keyboard focus through the hyperlinks in document order and then lets it
// leave the window; Enter follows the focused one; the focused one is framed.
TEST_F(QXQuireTest, TabMovesTheFocusThroughTheHyperlinks) {
  TFontInfo& Link = Sheet.TextStyles.Add();
  Link.Jump = true;
  const int LinkStyle = Sheet.TextStyles.Count() - 1;
  TQuireQXData& Doc = View.Document();
  Doc.AddNL(u"see ", 0, 0);         // item 20
  Doc.AddNL(u"one", LinkStyle, -1); // 21
  Doc.AddNL(u" and ", 0, -1);
  Doc.AddNL(u"two", LinkStyle, -1); // 23
  View.Format();
  std::vector<int> Focused;
  for (const TQXShiftState Shift : {TQXShiftState{}, TQXShiftState{}, TQXShiftState{},
                                    TQXShiftState{ssShift}, TQXShiftState{ssCtrl}}) {
    const bool Moved = View.TabKey(Shift);
    Focused.push_back(Moved ? View.GetFocusedItem() : -1);
  }
  // The third Tab leaves the window; Shift+Tab comes back to the last; Ctrl+Tab is not the key.
  EXPECT_EQ(Focused, (std::vector<int>{21, 23, -1, 23, -1}));
  EXPECT_EQ(View.GetFocusedItem(), 23);
  // Scrolled to it, in whole units, so that all of it shows.
  const TQXDrawLineInfo& Shown = Doc.DrawItems[Doc.Item2FirstDrawItem(23)];
  EXPECT_GT(View.VPos(), 0);
  EXPECT_GE(View.DocumentToClient({0, Shown.BoxTop()}).Y, 0);
  EXPECT_LE(View.DocumentToClient({0, Shown.BoxBottom()}).Y, View.ClientHeight());
  std::vector<int> Jumps;
  View.OnJump = [&Jumps](TCustomQuire&, int Id) { Jumps.push_back(Id); };
  EXPECT_TRUE(View.ExecuteFocused());
  Host.RunPosted();
  EXPECT_EQ(Jumps, std::vector<int>{1}); // the second hyperlink
  // Framed while the window has the focus.
  View.Document().Focused = true;
  std::unique_ptr<TQXCanvas> Window = GI->CreateCanvas(96);
  View.Paint(Window.get(), {0, 0, 200, 100});
  int Frames = 0;
  for (const std::string& Line : GI->TakeDrawLog(Window.get()))
    Frames += Line.starts_with("polyline") ? 1 : 0;
  EXPECT_EQ(Frames, 1);
  // Entering the window by Tab focuses the first one, by Shift+Tab the last; never without
  // tab navigation.
  View.FocusEntered(false);
  EXPECT_EQ(View.GetFocusedItem(), 21);
  View.FocusEntered(true);
  EXPECT_EQ(View.GetFocusedItem(), 23);
  View.TabNavigation = qxtnNone;
  EXPECT_FALSE(View.TabKey({}));
  View.Clear();
  EXPECT_EQ(View.GetFocusedItem(), -1);
  EXPECT_FALSE(View.ExecuteFocused());
}

// Deleting unused styles and converting units leave the view formatted as before.
TEST_F(QXQuireTest, StyleMaintenanceFormatsAgain) {
  const int Standard = Sheet.TextStyles.Count();
  for (const char16_t* Name : {u"unused", u"used"}) {
    TFontInfo& Style = Sheet.TextStyles.Add();
    Style.StyleName = Name;
    Style.Standard = false;
    Style.SizeDouble = 30;
  }
  View.Document().AddNL(u"big", Sheet.TextStyles.Count() - 1, 0);
  View.Format();
  const int32_t Height = View.Document().DocumentHeight;
  View.DeleteUnusedStyles(true, true, true);
  ASSERT_EQ(Sheet.TextStyles.Count(), Standard + 1);
  EXPECT_EQ(Sheet.TextStyles[View.Document().GetItemStyle(20)].StyleName, u"used");
  EXPECT_EQ(View.Document().DocumentHeight, Height);
  View.ConvertDocToTwips();
  EXPECT_EQ(Sheet.Units, qxstuTwips);
  EXPECT_EQ(View.Document().DocumentHeight, Height);
  View.Document().CheckInvariants();
}

// The view's keys: copying, selecting everything, scrolling; what it does not take it leaves.
TEST_F(QXQuireTest, TheViewsKeys) {
  View.Format();
  EXPECT_TRUE(View.KeyDown(qxkA, {ssCtrl}));
  EXPECT_TRUE(View.Document().SelectionExists());
  EXPECT_TRUE(View.KeyDown(qxkInsert, {ssCtrl}));
  EXPECT_EQ(Host.Clipboard.size(), 20 * 15 - 1u);
  Host.Clipboard.clear();
  EXPECT_FALSE(View.KeyDown(qxkC, {ssCtrl, ssAlt}));
  EXPECT_FALSE(View.KeyDown(qxkC, {}));
  EXPECT_TRUE(Host.Clipboard.empty());
  EXPECT_TRUE(View.KeyDown(qxkPageDown, {}));
  EXPECT_EQ(View.VPos(), 10);
  EXPECT_TRUE(View.KeyDown(qxkEnd, {}));
  EXPECT_EQ(View.VPos(), 17);
  EXPECT_FALSE(View.KeyDown(qxkReturn, {})); // nothing focused
  View.KeyboardScroll = false;
  EXPECT_FALSE(View.KeyDown(qxkHome, {}));
  EXPECT_EQ(View.VPos(), 17);
}

// The documents registered in a view's document are formatted and cleared with it, through
// their views when views show them.
TEST_F(QXQuireTest, ExtraDocumentsAreFormattedAndClearedWithTheView) {
  TCustomQuire Header(&Host);
  Header.SetFormatCanvas(Canvas.get());
  Header.SetStyle(&Sheet);
  Header.Resize(200, 100);
  Header.Document().AddNL(u"header", 0, 0);
  TCustomQXData Plain(&Sheet);
  Plain.AddNL(u"plain", 0, 0);
  View.Document().RegisterSubDocument(u"header", &Header.Document());
  View.Document().RegisterSubDocument(u"plain", &Plain);
  View.FormatAll();
  EXPECT_GT(Header.Document().DrawItems.Count(), 0);
  EXPECT_GT(View.Document().DrawItems.Count(), 0);
  Header.Document().AddNL(u"more", 0, 0);
  View.ReformatAll();
  EXPECT_EQ(Header.Document().DrawItems.Count(), 2);
  View.ClearAll();
  EXPECT_EQ(Header.Document().ItemCount(), 0);
  EXPECT_EQ(Header.Document().DrawItems.Count(), 0);
  EXPECT_EQ(Plain.ItemCount(), 0);
  EXPECT_EQ(View.Document().ItemCount(), 0);
  View.Document().RegisterSubDocument(u"header", nullptr); // they go before the view
  View.Document().RegisterSubDocument(u"plain", nullptr);
}

// The selected picture: only when the selection is one picture, whole.
TEST_F(QXQuireTest, TheSelectedImageIsASinglePictureSelectedWhole) {
  auto Picture = std::make_unique<TQXGraphicItemInfo>(
      std::make_unique<TQXPicture>("TBitmap", "", TQXPictureSize{20, 10}), qxvaBaseline);
  const TQXGraphic* Image = Picture->Image.get();
  Picture->ParaNo = -1;
  TQuireQXData& Doc = View.Document();
  Doc.AddItem(u"picture", std::move(Picture)); // item 20
  View.Format();
  EXPECT_EQ(View.GetSelectedImage(), nullptr);
  Doc.SetSelectionBounds(20, 0, 20, 1);
  EXPECT_EQ(View.GetSelectedImage(), Image);
  Doc.SetSelectionBounds(19, 10, 20, 1);
  EXPECT_EQ(View.GetSelectedImage(), nullptr);
}

} // namespace

} // namespace quire
