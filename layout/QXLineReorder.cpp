#include "layout/QXLineReorder.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <string>
#include <vector>

#include "layout/QXFormattedData.h"
#include "styles/QXStyle.h"

namespace quire {

namespace {

// The reading direction a drawing item starts and ends with.
struct TQXEnds {
  TQXBiDiMode Start, End;
};

// A strong direction of a character, else Base.
TQXBiDiMode CharDirection(char16_t c, TQXBiDiMode Base) {
  switch (u_charDirection(c)) {
  case U_LEFT_TO_RIGHT:
    return qxbdLeftToRight;
  case U_RIGHT_TO_LEFT:
  case U_RIGHT_TO_LEFT_ARABIC:
    return qxbdRightToLeft;
  default:
    return Base;
  }
}

bool IsStrong(char16_t c) {
  return CharDirection(c, qxbdUnspecified) != qxbdUnspecified;
}

// Text takes its style's direction, else the paragraph's; its first and last strong characters
// (spaces, digits and punctuation are not) decide its ends.
TQXEnds EndsOf(const TCustomQXFormattedData& Doc, const TQXDrawLines& DrawItems, int i,
               TQXBiDiMode ParaDir) {
  const TCustomQXItemInfo& Item = Doc.GetItem(DrawItems[i].ItemNo);
  if (!Item.IsText())
    return {ParaDir, ParaDir};
  const TQXBiDiMode StyleDir = Doc.GetQXStyle()->TextStyles[Doc.GetActualStyle(Item)].BiDiMode;
  const TQXBiDiMode Base = StyleDir != qxbdUnspecified ? StyleDir : ParaDir;
  const std::u16string Text = Doc.DrawItemChars(DrawItems[i], 0, DrawItems[i].Length);
  const auto First = std::find_if(Text.begin(), Text.end(), IsStrong);
  if (First == Text.end())
    return {Base, Base};
  const auto Last = std::find_if(Text.rbegin(), Text.rend(), IsStrong);
  return {CharDirection(*First, Base), CharDirection(*Last, Base)};
}

} // namespace

bool HasRightToLeftText(std::u16string_view Text) {
  return std::any_of(Text.begin(), Text.end(), [](char16_t c) {
    return CharDirection(c, qxbdUnspecified) == qxbdRightToLeft;
  });
}

void ReorderLine(const TCustomQXFormattedData& Doc, TQXDrawLines& DrawItems, int First, int Last,
                 TQXBiDiMode ParaDir) {
  // Visual order, left to right, as drawing item indices. An item continuing the direction the
  // previous one ends with keeps it; any other takes the paragraph's.
  std::vector<int> Visual;
  Visual.reserve(Last - First + 1);
  size_t At = 0;
  TQXBiDiMode PrevEnd = ParaDir;
  for (int i = First; i <= Last; ++i) {
    const TQXEnds Ends = EndsOf(Doc, DrawItems, i, ParaDir);
    const TQXBiDiMode Dir = Ends.Start == PrevEnd ? PrevEnd : ParaDir;
    PrevEnd = Ends.End;
    // A run against the paragraph's direction grows at its own end: left of the run in a
    // left-to-right paragraph, right of it in a right-to-left one.
    if (Dir == qxbdLeftToRight) {
      if (ParaDir == qxbdLeftToRight) {
        At = Visual.size();
        Visual.push_back(i);
      } else {
        At = std::min(At + 1, Visual.size());
        Visual.insert(Visual.begin() + static_cast<std::ptrdiff_t>(At), i);
      }
    } else if (ParaDir == qxbdRightToLeft) {
      At = 0;
      Visual.insert(Visual.begin(), i);
    } else {
      Visual.insert(Visual.begin() + static_cast<std::ptrdiff_t>(At), i);
    }
  }
  // Each keeps the gap to its logical predecessor, from the line's left end.
  std::vector<int32_t> Gap(Last - First + 1, 0);
  for (int i = First + 1; i <= Last; ++i)
    Gap[i - First] = Saturated(int64_t{DrawItems[i].Left} - DrawItems[i - 1].Right());
  int64_t X = DrawItems[First].Left;
  for (int i : Visual) {
    DrawItems[i].Left = Saturated(X);
    X += int64_t{DrawItems[i].Width} + Gap[i - First];
  }
}

} // namespace quire
