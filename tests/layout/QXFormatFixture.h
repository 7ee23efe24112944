#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "base/QXTextEncoding.h"
#include "core/QXMarkerItemInfo.h"
#include "core/QXNonTextItemInfo.h"
#include "layout/QXPlainFormattedData.h"
#include "platform/QXHeadlessGraphicInterface.h"
#include "styles/QXStyle.h"
#include "tests/QXExpectedFile.h"
#include "tools/QXDumpLines.h"

namespace quire {

// A box of a fixed size in pixels, standing in for a picture.
class TQXTestBoxItemInfo : public TQXRectItemInfo {
public:
  TQXTestBoxItemInfo(int32_t Width, int32_t Height) : FWidth(Width), FHeight(Height) {
    StyleNo = qxsPicture;
  }
  TQXScreenPixels GetWidth(const TQXStyle&) const override { return TQXScreenPixels(FWidth); }
  TQXScreenPixels GetHeight(const TQXStyle&) const override { return TQXScreenPixels(FHeight); }

private:
  int32_t FWidth, FHeight;
};

// One line of a formatted document as a reader sees it: where it stands and what it shows.
struct TQXShownLine {
  int32_t Top, Left, Right;
  std::u16string Text;
  bool operator==(const TQXShownLine&) const = default;
};

inline std::ostream& operator<<(std::ostream& Out, const TQXShownLine& Line) {
  return Out << Line.Top << ' ' << Line.Left << ".." << Line.Right << " \""
             << Utf16ToUtf8(Line.Text) << '"';
}

inline std::vector<TQXShownLine> ShownLines(const TCustomQXFormattedData& Doc) {
  std::vector<TQXShownLine> Lines;
  for (int i = 0; i < Doc.DrawItems.Count(); ++i) {
    const TQXDrawLineInfo& D = Doc.DrawItems[i];
    if (D.FromNewLine)
      Lines.push_back({D.Top, D.Left, D.Left, u""});
    TQXShownLine& Line = Lines.back();
    Line.Right = std::max(Line.Right, D.Right());
    if (Doc.GetItem(D.ItemNo).IsText())
      Line.Text += Doc.GetItemTextW(D.ItemNo).substr(D.Offs - 1, D.Length);
  }
  return Lines;
}

// The last drawing item of an item.
inline int LastDrawItem(const TCustomQXFormattedData& Doc, int ItemNo) {
  int d = Doc.Item2FirstDrawItem(ItemNo);
  while (d + 1 < Doc.DrawItems.Count() && Doc.DrawItems[d + 1].ItemNo == ItemNo)
    ++d;
  return d;
}

// The plain document with its drawing items open to tests that set or break them by hand.
class TQXTestDocument : public TQXPlainFormattedData {
public:
  using TQXPlainFormattedData::TQXPlainFormattedData;
  // Drawing items a test changes by hand: all of them count as changed.
  TQXDrawLines& EditableDrawItems() {
    FLayoutChange = TQXLayoutChange::Whole();
    return FDrawItems;
  }
};

// A plain document on the deterministic interface: style 0 (Arial 10 pt) has em size 13,
// ascent 10, descent 3; letters are 7 pixels wide, "mwMW" 12, "iljtf.,;:'!|" 3, the space and
// punctuation 4, ideographs 13; style 1 is the same font in bold, one pixel wider per character.
class QXFormatTest : public ::testing::Test {
protected:
  QXFormatTest() {
    Sheet.GraphicInterface = GI;
    Doc.FormatCanvas = Canvas.get();
  }

  void AddBox(int32_t Width, int32_t Height, int ParaNo) {
    auto Box = std::make_unique<TQXTestBoxItemInfo>(Width, Height);
    Box->ParaNo = ParaNo; // -1 continues the paragraph
    Doc.AddItem(u"box", std::move(Box));
  }

  // Formats with lines of Width pixels, even where a word is wider; the document keeps its
  // invariants.
  std::string Lines(int32_t Width) {
    Doc.AreaWidth = Width;
    Doc.MaxTextWidth = Width;
    Doc.Format();
    Doc.CheckInvariants();
    return DumpLines(Doc);
  }

  // Expects a line listing to equal its expected file, named after the running test and the
  // case within it: tests/fixtures/lines/TEST.lines or TEST-CASE.lines.
  static void ExpectLinesFile(const std::string& Listing, const std::string& Case = "") {
    const std::string Test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    quiretest::ExpectMatchesFile(Listing, "tests/fixtures/lines/" + Test +
                                              (Case.empty() ? "" : "-" + Case) + ".lines");
  }

  std::shared_ptr<TQXHeadlessGraphicInterface> GI = std::make_shared<TQXHeadlessGraphicInterface>();
  TQXStyle Sheet;
  std::unique_ptr<TQXCanvas> Canvas = GI->CreateCanvas(96);
  TQXTestDocument Doc{&Sheet};
};

} // namespace quire
