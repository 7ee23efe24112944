// The drawing list's invariants after formatting, checked on demand with the container's: tests
// run it after every full and partial format.
#include <algorithm>
#include <string>
#include <vector>

#include "base/QuireError.h"
#include "layout/QXFormattedData.h"

namespace quire {

namespace {

[[noreturn]] void Broken(int DrawItemNo, const std::string& What) {
  throw EQuireError("drawing item " + std::to_string(DrawItemNo) + ": " + What);
}

[[noreturn]] void BrokenItem(int ItemNo, const std::string& What) {
  throw EQuireError("item " + std::to_string(ItemNo) + ": " + What);
}

// Characters From..To-1 of a text item's storage text are all spaces.
bool AllSpaces(const TCustomQXItemInfo& Item, int From, int To) {
  const bool Unicode = Item.ItemOptions.Contains(qxioUnicode);
  for (int i = From; i < To; ++i)
    if (Unicode ? Item.ItemText[2 * i] != ' ' || Item.ItemText[2 * i + 1] != 0
                : Item.ItemText[i] != ' ')
      return false;
  return true;
}

// A line wraps before anything is shown from drawing item d on: up to the next line start only
// text drawing items of no characters (spaces dropped there) stand, if any.
bool WrapsBefore(const TCustomQXFormattedData& Doc, int d) {
  for (; d < Doc.DrawItems.Count() && !Doc.DrawItems[d].FromNewLine; ++d)
    if (!Doc.GetItem(Doc.DrawItems[d].ItemNo).IsText() || Doc.DrawItems[d].Length > 0)
      return false;
  return true;
}

// The drawing items First..End-1 of text item ItemNo cover its text in order; only spaces are
// left out, where the line wraps after them.
void CheckTextCover(const TCustomQXFormattedData& Doc, int ItemNo, int First, int End) {
  const TCustomQXItemInfo& Item = Doc.GetItem(ItemNo);
  const int Length = Doc.GetItemLength(ItemNo);
  int Covered = 0;
  for (int d = First; d < End; ++d) {
    const TQXDrawLineInfo& D = Doc.DrawItems[d];
    const int From = D.Offs - 1;
    if (From < Covered || D.Length < 0 || From + D.Length > Length)
      Broken(d, "offset " + std::to_string(D.Offs) + " and length " + std::to_string(D.Length) +
                    " overlap the text before or pass the item's end");
    if (From > Covered && (!AllSpaces(Item, Covered, From) || !WrapsBefore(Doc, d)))
      Broken(d, "leaves out text before it other than spaces where a line wraps");
    Covered = From + D.Length;
  }
  if (Covered < Length && (!AllSpaces(Item, Covered, Length) || !WrapsBefore(Doc, End)))
    Broken(End - 1, "leaves out text after it other than spaces where a line wraps");
}

// A line's top and bottom: above and below its drawing items by their extra space.
struct TLineExtent {
  int32_t Top, Bottom;
};

TLineExtent ExtentAt(const TQXDrawLineInfo& D) {
  return {D.BoxTop(), D.BoxBottom()};
}

// Each line's top is not above the top of the line before it, up to the first line that reaches
// the end of the 32-bit range: its positions and those after it saturate.
void CheckLinesGoDown(const std::vector<TLineExtent>& Lines) {
  for (size_t n = 1; n < Lines.size() && Lines[n].Bottom < MaxInt; ++n)
    if (Lines[n].Top < Lines[n - 1].Top)
      throw EQuireError("line " + std::to_string(n) + " is above the line before it");
}

// Each drawing item on its own: its size, and where lines and paragraphs start. Lines go down.
void CheckLines(const TCustomQXFormattedData& Doc) {
  std::vector<TLineExtent> Lines;
  for (int d = 0; d < Doc.DrawItems.Count(); ++d) {
    const TQXDrawLineInfo& D = Doc.DrawItems[d];
    const TCustomQXItemInfo& Item = Doc.GetItem(D.ItemNo);
    const bool FirstOfItem = d == 0 || Doc.DrawItems[d - 1].ItemNo != D.ItemNo;
    if (D.Width < 0 || D.Height < 0)
      Broken(d, "a negative size");
    if (D.FromNewPara != (FirstOfItem && Item.IsParaStart()))
      Broken(d, D.FromNewPara ? "starts a paragraph inside one"
                              : "does not start the paragraph its item starts");
    if (!D.FromNewLine && (d == 0 || (FirstOfItem && Item.IsFromNewLine())))
      Broken(d, "does not start the line its item starts");
    const TLineExtent Extent = ExtentAt(D);
    if (D.FromNewLine) {
      Lines.push_back(Extent);
      continue;
    }
    Lines.back().Top = std::min(Lines.back().Top, Extent.Top);
    Lines.back().Bottom = std::max(Lines.back().Bottom, Extent.Bottom);
  }
  CheckLinesGoDown(Lines);
}

} // namespace

void TCustomQXFormattedData::CheckInvariants() const {
  TCustomQXData::CheckInvariants();
  if (DrawItems.GapOpen())
    throw EQuireError("drawing items: a deletion gap is open");
  int Next = 0; // the first drawing item of the next item that has drawing items
  for (int i = 0; i < ItemCount(); ++i) {
    const TCustomQXItemInfo& Item = GetItem(i);
    int End = Next;
    while (End < DrawItems.Count() && DrawItems[End].ItemNo == i)
      ++End;
    const int Found = Item2FirstDrawItem(i);
    if (Found != (End == Next ? -1 : Next))
      BrokenItem(i, "first drawing item found at " + std::to_string(Found) + ", not " +
                        std::to_string(End == Next ? -1 : Next));
    if (End == Next) {
      // Hidden items have none, and the items not formatted yet.
      if (i <= LastItemFormatted && !IsItemHidden(Item))
        BrokenItem(i, "visible without drawing items");
      continue;
    }
    if (Item.IsText())
      CheckTextCover(*this, i, Next, End);
    else if (End - Next > 1 || DrawItems[Next].Offs != 0 || DrawItems[Next].Length != 0)
      Broken(Next, "a non-text item has one drawing item, without text");
    Next = End;
  }
  if (Next < DrawItems.Count())
    Broken(Next, "out of item order, or of no item");
  CheckLines(*this);
}

} // namespace quire
