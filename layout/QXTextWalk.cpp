/*
 * Walks over characters across the items that formatting split, and finds words with that walk.
 * The walk keeps a copy of the current item's text, which Load must renew whenever the item number
 * changes. Joined decides whether the text goes on in a neighbouring item, and WordFrom runs two
 * walks outwards from one position until a delimiter or the text's end.
 */
#include "layout/QXTextWalk.h"

#include "layout/QXFormattedData.h"

namespace quire {

bool IsWordSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\u00A0';
}

TQXTextWalk::TQXTextWalk(const TCustomQXFormattedData& Doc, TQXItemPosition At)
    : FDoc(Doc), FItemNo(At.ItemNo), FOffs(At.Offs) {
  Load();
}

void TQXTextWalk::Load() {
  // A non-text item or a number out of range loads as empty text, and Joined finds no neighbour
  // from there.
  FText = FItemNo >= 0 && FItemNo < FDoc.ItemCount() && FDoc.GetItem(FItemNo).IsText()
              ? FDoc.GetItemTextW(FItemNo)
              : std::u16string();
}

char16_t TQXTextWalk::Before() const {
  // Offsets are 1-based: in "abc" at offset 2, the character before is at index 0 and the one
  // after at index 1.
  if (FOffs > 1 && FOffs - 2 < static_cast<int>(FText.size()))
    return FText[FOffs - 2];
  if (FOffs > 1)
    return 0;
  const int Prev = Joined(FItemNo, -1);
  // Joined returns only items that have text, so back() has a character to read.
  return Prev < 0 ? 0 : FDoc.GetItemTextW(Prev).back();
}

char16_t TQXTextWalk::After() const {
  if (FOffs >= 1 && FOffs <= static_cast<int>(FText.size()))
    return FText[FOffs - 1];
  if (FOffs < 1)
    return 0;
  const int Next = Joined(FItemNo, 1);
  return Next < 0 ? 0 : FDoc.GetItemTextW(Next).front();
}

bool TQXTextWalk::Back() {
  if (FOffs <= 1) {
    const int Prev = Joined(FItemNo, -1);
    if (Prev < 0)
      return false;
    FItemNo = Prev;
    Load();
    // The end of the previous item is the same place as the start of this one; the decrement below
    // then makes the actual step. For a previous item "ab" the offset becomes 3, then 2.
    FOffs = static_cast<int>(FText.size()) + 1;
  }
  --FOffs;
  return true;
}

bool TQXTextWalk::Forward() {
  if (FOffs > static_cast<int>(FText.size())) {
    const int Next = Joined(FItemNo, 1);
    if (Next < 0)
      return false;
    FItemNo = Next;
    Load();
    FOffs = 1;
  }
  ++FOffs;
  return true;
}

int TQXTextWalk::Joined(int i, int Step) const {
  if (i < 0 || i >= FDoc.ItemCount() || !FDoc.GetItem(i).IsText())
    return -1;
  for (int j = i;;) {
    const int Crossed = Step < 0 ? j : j + 1; // the item whose start the walk crosses
    if (Crossed <= 0 || Crossed >= FDoc.ItemCount())
      return -1;
    const TCustomQXItemInfo& Start = FDoc.GetItem(Crossed);
    if (Start.IsParaStart() || Start.ItemOptions.Contains(qxioBR))
      return -1;
    // Empty items are stepped over, but each start crossed is still checked, so an empty item that
    // starts a paragraph ends the text.
    j += Step;
    const TCustomQXItemInfo& Item = FDoc.GetItem(j);
    if (!Item.IsText() || FDoc.IsItemHidden(Item))
      return -1;
    if (FDoc.GetItemLength(j) > 0)
      return j;
  }
}

namespace {

bool IsWordCharacter(const TCustomQXFormattedData& Doc, char16_t c) {
  return c != 0 && !Doc.IsWordDelimiter(c);
}

// The word from a position that has a word character after it (Forward) or before it.
TQXWordBounds WordFrom(const TCustomQXFormattedData& Doc, TQXItemPosition At) {
  TQXTextWalk Left(Doc, At), Right(Doc, At);
  // Before returns 0 at the text's start, which is no word character and ends the loop. A walk
  // with a delimiter beside it does not move.
  while (IsWordCharacter(Doc, Left.Before()) && Left.Back()) {
  }
  while (IsWordCharacter(Doc, Right.After()) && Right.Forward()) {
  }
  return {Left.Position(), Right.Position()};
}

} // namespace

std::optional<TQXWordBounds> WordAround(const TCustomQXFormattedData& Doc, TQXItemPosition At) {
  const TQXTextWalk Walk(Doc, At);
  if (!IsWordCharacter(Doc, Walk.Before()) || !IsWordCharacter(Doc, Walk.After()))
    return std::nullopt;
  return WordFrom(Doc, At);
}

std::optional<TQXWordBounds> WordAt(const TCustomQXFormattedData& Doc, TQXItemPosition At) {
  const TQXTextWalk Walk(Doc, At);
  if (!IsWordCharacter(Doc, Walk.Before()) && !IsWordCharacter(Doc, Walk.After()))
    return std::nullopt;
  return WordFrom(Doc, At);
}

} // namespace quire
