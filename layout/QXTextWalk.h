#pragma once

#include <optional>
#include <string>

namespace quire {

class TCustomQXFormattedData;

// A position in item terms: a text item's offsets run from 1 to its length + 1, a non-text
// item's are 0 and 1.
struct TQXItemPosition {
  int ItemNo = -1, Offs = 0;
  bool operator==(const TQXItemPosition&) const = default;
  auto operator<=>(const TQXItemPosition&) const = default;
};

// The characters a word movement steps over as spaces.
bool IsWordSpace(char16_t c);

// A walk over the characters of the text items around an item position, as one text even
// where formatting splits it into runs: the text ends at a non-text item, a hidden item, a
// paragraph start or a line break.
class TQXTextWalk {
public:
  TQXTextWalk(const TCustomQXFormattedData& Doc, TQXItemPosition At);

  TQXItemPosition Position() const { return {FItemNo, FOffs}; }
  // The characters before and after the position; 0 at the text's ends.
  char16_t Before() const;
  char16_t After() const;
  // One character back or forward; false at the text's end.
  bool Back();
  bool Forward();

private:
  void Load();
  // The nearest non-empty text item before (Step -1) or after (1) item i that continues its
  // text; -1 when the text ends first.
  int Joined(int i, int Step) const;

  const TCustomQXFormattedData& FDoc;
  int FItemNo, FOffs;
  std::u16string FText;
};

// A word in item positions: from its first character's position to the one after its last.
struct TQXWordBounds {
  TQXItemPosition From, To;
  bool operator==(const TQXWordBounds&) const = default;
};

// The word a position lies inside: a word character on both sides of it; the word runs to the
// nearest delimiters (a tab or one of the view's delimiters) or the text's ends. None when the
// position is not inside a word.
std::optional<TQXWordBounds> WordAround(const TCustomQXFormattedData& Doc, TQXItemPosition At);
// The word a click at a position means: the one it lies inside, else the one it touches (the
// word after it first); none between two delimiters.
std::optional<TQXWordBounds> WordAt(const TCustomQXFormattedData& Doc, TQXItemPosition At);

} // namespace quire
