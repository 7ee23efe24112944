// The pointer over a formatted document on the deterministic interface: hyperlinks
// highlighted, reported and clicked, the pointer's shape and the repainting asked of the host.
#include "QXFormatFixture.h"
#include "platform/QXHeadlessHost.h"

using namespace quire;

namespace {

class QXPointerTest : public QXFormatTest {
protected:
  QXPointerTest() {
    TFontInfo& Link = Sheet.TextStyles.Add();
    Link.Jump = true;
    Link.Color = 0xFF0000;
    Link.HoverColor = clRed;
    Link.HoverEffects.Include(qxheUnderline);
    Doc.AddNL(u"see ", 0, 0);
    Doc.AddNL(u"a linked text", Sheet.TextStyles.Count() - 1, -1); // wraps after "a linked"
    Doc.AddNL(u" plain", 0, -1);
    Doc.Flags = ViewDocFlags;
    Doc.Host = &Host;
    Doc.FirstJumpNo = 10;
    Doc.OnQXMouseMove = [this](TCustomQXFormattedData&, int Id) { Moves.push_back(Id); };
    Doc.OnJump = [this](TCustomQXFormattedData&, int Id) { Jumps.push_back(Id); };
    Lines(90);
  }

  TQXHeadlessHost Host;
  std::vector<int> Moves, Jumps;
};

// A hyperlink broken over two lines is highlighted whole from either part, reported once, and
// repainted part by part; the pointer becomes the hand there and the default elsewhere.
TEST_F(QXPointerTest, AHyperlinkUnderThePointerIsHighlightedWhole) {
  const int First = Doc.Item2FirstDrawItem(1), Last = Doc.Item2LastDrawItem(1);
  ASSERT_GT(Last, First); // on two lines
  const TQXDrawLineInfo& Second = Doc.DrawItems[Last];
  Doc.MouseMove({}, Second.Left + 2, Second.Top + 2);
  Doc.MouseMove({}, Second.Left + 4, Second.Top + 2); // the same hyperlink: nothing new
  EXPECT_EQ(Moves, std::vector<int>{10});
  EXPECT_TRUE(Doc.State.Contains(qxstDrawHover));
  EXPECT_EQ(Doc.LastJumpDIMovedAboveFirst, First);
  EXPECT_EQ(Doc.LastJumpDIMovedAboveLast, Last);
  ASSERT_EQ(Host.Invalidated.size(), static_cast<size_t>(Last - First + 1));
  const TQXDrawLineInfo& D = Doc.DrawItems[First];
  EXPECT_EQ(Host.Invalidated[0], (TRect{D.Left - 5, D.Top - 5, D.Right() + 5, D.Bottom() + 5}));
  EXPECT_EQ(Host.Cursors.back(), crJump);
  // Both parts are drawn in the hover colour, underlined.
  std::unique_ptr<TQXCanvas> Paint = GI->CreateCanvas(96);
  Doc.PaintTo(Paint.get(), {});
  int Hovered = 0, Underlines = 0;
  for (const std::string& Line : GI->TakeDrawLog(Paint.get())) {
    Hovered += Line.starts_with("text") && Line.find("color=#FF0000") != std::string::npos;
    Underlines += Line.starts_with("fill") && Line.find("#FF0000") != std::string::npos;
  }
  EXPECT_EQ(Hovered, Last - First + 1);
  EXPECT_EQ(Underlines, Last - First + 1);
  // Over plain text the highlight goes, the report says none and the pointer is the default.
  const TQXDrawLineInfo& Plain = Doc.DrawItems[Doc.Item2LastDrawItem(2)];
  Doc.MouseMove({}, Plain.Right() - 2, Plain.Top + 2);
  EXPECT_EQ(Moves, (std::vector<int>{10, -1}));
  EXPECT_FALSE(Doc.State.Contains(qxstDrawHover));
  EXPECT_EQ(Host.Cursors.back(), crDefault);
  Doc.MouseMove({}, Second.Left + 2, Second.Top + 2);
  Doc.MouseLeave();
  EXPECT_EQ(Moves, (std::vector<int>{10, -1, 10, -1}));
}

// A click is a press and a release over the same hyperlink drawing item.
TEST_F(QXPointerTest, AClickOnAHyperlinkJumps) {
  const TQXDrawLineInfo& Link = Doc.DrawItems[Doc.Item2FirstDrawItem(1)];
  Doc.MouseDown(mbLeft, {}, Link.Left + 2, Link.Top + 2);
  Doc.MouseUp(mbLeft, {}, Link.Left + 3, Link.Top + 2);
  EXPECT_EQ(Jumps, std::vector<int>{10});
  Doc.MouseDown(mbLeft, {}, Link.Left + 2, Link.Top + 2);
  Doc.MouseUp(mbLeft, {}, Link.Left + 2, Link.Top + 200); // released elsewhere
  EXPECT_EQ(Jumps, std::vector<int>{10});
  int ItemNo = 0, Offs = 0;
  EXPECT_TRUE(Doc.GetItemAt(Link.Left + 1, Link.Top + 2, ItemNo, Offs));
  EXPECT_EQ(ItemNo, 1);
  EXPECT_EQ(Offs, 1);
  EXPECT_FALSE(Doc.GetItemAt(500, 500, ItemNo, Offs));
}

// An item holding a document of its own in its right half, as a table holds its cells.
class TQXTestCellItemInfo : public TQXTestBoxItemInfo {
public:
  explicit TQXTestCellItemInfo(TQXTestDocument& Inner)
      : TQXTestBoxItemInfo(80, 40), FInner(Inner) {}
  bool GetBoolValue(TQXItemBoolProperty Prop) const override {
    return Prop == qxbpHasSubQXData || TQXTestBoxItemInfo::GetBoolValue(Prop);
  }
  TCustomQXData* GetSubQXDataAt(int32_t& X, int32_t&, bool Closest) const override {
    if (X < 40 && !Closest)
      return nullptr;
    X -= 40;
    return &FInner;
  }

private:
  TQXTestDocument& FInner;
};

// The item under a point is looked for in the innermost document: in an item's own document
// where the point lies in one (or the nearest, when asked), else the owning item itself.
TEST(QXGetItemAtExTest, ThePointIsLookedForInTheInnermostDocument) {
  auto GI = std::make_shared<TQXHeadlessGraphicInterface>();
  TQXStyle Sheet;
  Sheet.GraphicInterface = GI;
  std::unique_ptr<TQXCanvas> Canvas = GI->CreateCanvas(96);
  TQXTestDocument Inner(&Sheet), Doc(&Sheet);
  for (TQXTestDocument* D : {&Inner, &Doc}) {
    D->FormatCanvas = Canvas.get();
    D->AreaWidth = D->MaxTextWidth = D == &Inner ? 40 : 300;
  }
  Inner.AddNL(u"in", 0, 0);
  Inner.Format();
  Doc.AddNL(u"out ", 0, 0);
  Doc.AddItem(u"cell", std::make_unique<TQXTestCellItemInfo>(Inner));
  Doc.Format();
  Doc.VOffs = 5;
  const TQXDrawLineInfo& Cell = Doc.DrawItems[1];
  const TQXDrawLineInfo& In = Inner.DrawItems[0];
  struct TCase {
    int32_t X, Y;
    bool Closest, Strict, CoordRelativeToControl;
    TCustomQXFormattedData* QXData;
    int ItemNo, Offs;
    bool InOwner;
  };
  const int32_t InnerX = Cell.Left + 40 + In.Left, InnerY = Cell.Top + In.Top - 5;
  for (const TCase& Case : {
           TCase{2, Doc.DrawItems[0].Top - 5 + 2, false, true, true, &Doc, 0, 1, false},
           TCase{InnerX + 2, InnerY + 2, false, true, true, &Inner, 0, 2, false},
           TCase{InnerX + 2, InnerY + 7, false, true, false, &Inner, 0, 2, false},
           TCase{Cell.Left + 10, InnerY + 2, false, true, true, &Doc, 1, 0, true},
           TCase{Cell.Left + 10, InnerY + 2, true, false, true, &Inner, 0, 1, false},
           TCase{InnerX + 8, InnerY + 30, false, true, true, &Doc, 1, 1, true},
       }) {
    SCOPED_TRACE(std::to_string(Case.X) + "," + std::to_string(Case.Y));
    TCustomQXFormattedData* QXData = nullptr;
    int ItemNo = -2, Offs = -2;
    bool InOwner = false;
    EXPECT_TRUE(Doc.GetItemAtEx(Case.X, Case.Y, QXData, ItemNo, Offs, Case.Strict, Case.Closest,
                                InOwner, false, Case.CoordRelativeToControl));
    EXPECT_EQ(QXData, Case.QXData);
    EXPECT_EQ(ItemNo, Case.ItemNo);
    EXPECT_EQ(Offs, Case.Offs);
    EXPECT_EQ(InOwner, Case.InOwner);
  }
}

} // namespace
