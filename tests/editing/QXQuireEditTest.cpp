// The read-only editor control: the movement keys move its caret through the view, extending
// the selection with Shift and scrolling the caret into the window.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "editing/QXQuireEdit.h"
#include "platform/QXHeadlessGraphicInterface.h"
#include "platform/QXHeadlessHost.h"
#include "platform/QXHeadlessPlatform.h"
#include "styles/QXStyle.h"

namespace quire {
namespace {

// An editor of 200 × 100 pixels over twenty paragraphs of "word word word" (13 pixels a line).
class QXQuireEditTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { InstallHeadlessPlatform(); }

  QXQuireEditTest() {
    Sheet.GraphicInterface = GI;
    Editor.SetFormatCanvas(Canvas.get());
    Editor.SetStyle(&Sheet);
    Editor.Resize(200, 100);
    for (int i = 0; i < 20; ++i)
      Editor.Document().AddNL(u"word word word", 0, 0);
    Editor.Format();
  }

  struct TPos {
    int ItemNo, Offs;
    bool operator==(const TPos&) const = default;
  };
  TPos Caret() const {
    return {Editor.EditData().GetCurItemNo(), Editor.EditData().GetOffsetInCurItem()};
  }

  std::shared_ptr<TQXHeadlessGraphicInterface> GI = std::make_shared<TQXHeadlessGraphicInterface>();
  TQXStyle Sheet;
  std::unique_ptr<TQXCanvas> Canvas = GI->CreateCanvas(96);
  TQXHeadlessHost Host;
  TQuireEdit Editor{&Host};
};

TEST_F(QXQuireEditTest, MovementKeysMoveTheCaret) {
  EXPECT_TRUE(Editor.ReadOnly());
  EXPECT_EQ(Caret(), (TPos{0, 1}));
  std::vector<TQXCaretDirection> Out;
  Editor.OnCaretGetOut = [&Out](TCustomQuireEdit&, TQXCaretDirection D) { Out.push_back(D); };
  const struct {
    TQXKey Key;
    TQXShiftState Shift;
    TPos Caret;
    bool Selected;
  } Cases[] = {
      {qxkRight, {}, {0, 2}, false},
      {qxkRight, {ssCtrl}, {0, 6}, false}, // by word
      {qxkEnd, {ssShift}, {0, 15}, true},  // the selection extends from the caret
      {qxkDown, {}, {1, 15}, false},       // a plain movement drops it
      {qxkLeft, {}, {1, 14}, false},
      {qxkUp, {ssShift}, {0, 14}, true},
      {qxkHome, {}, {0, 1}, false},
      {qxkLeft, {}, {0, 1}, false},        // out at the start
      {qxkPageDown, {}, {5, 1}, false},    // three quarters of the window down
      {qxkEnd, {ssCtrl}, {19, 15}, false}, // out at the end
      {qxkHome, {ssCtrl, ssShift}, {0, 1}, true},
  };
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.Key);
    EXPECT_TRUE(Editor.KeyDown(c.Key, c.Shift));
    EXPECT_EQ(Caret(), c.Caret);
    EXPECT_EQ(Editor.Document().SelectionExists(), c.Selected);
  }
  EXPECT_EQ(Out, (std::vector<TQXCaretDirection>{qxdLeft, qxdBottom, qxdTop}));
  // The view's keys still work; the keyboard does not scroll without the caret.
  EXPECT_TRUE(Editor.KeyDown(qxkC, {ssCtrl}));
  EXPECT_EQ(Host.Clipboard.size(), 20 * 15 - 1u);
  EXPECT_FALSE(Editor.KeyDown(qxkInsert, {}));
}

// The caret is scrolled into the window as it moves.
TEST_F(QXQuireEditTest, TheCaretStaysInTheWindow) {
  for (int i = 0; i < 12; ++i)
    Editor.KeyDown(qxkDown, {});
  EXPECT_EQ(Caret(), (TPos{12, 1}));
  const TQuireQXData& Doc = Editor.Document();
  const TQXDrawLineInfo& Line = Doc.DrawItems[Doc.Item2FirstDrawItem(12)];
  EXPECT_GT(Editor.VPos(), 0);
  EXPECT_GE(Editor.DocumentToClient({0, Line.BoxTop()}).Y, 0);
  EXPECT_LE(Editor.DocumentToClient({0, Line.BoxBottom()}).Y, Editor.ClientHeight());
  // A document without a style sheet takes no movement.
  TQuireEdit Bare(&Host);
  EXPECT_FALSE(Bare.KeyDown(qxkDown, {}));
}

} // namespace
} // namespace quire
