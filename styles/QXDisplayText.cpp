/*
 * Turns stored text into the form that is measured and drawn. DisplayTextW applies capitals,
 * replaces hyphen characters and then, if asked, drops invisible ones and moves the selection
 * offsets along; DisplayTextA applies capitals only.
 */
#include "styles/QXDisplayText.h"

#include "base/QXTextEncoding.h"

namespace quire {

namespace {

constexpr char16_t SoftHyphen = 0x00AD;
constexpr char16_t NotSign = 0x00AC;
constexpr char16_t NonBreakingHyphen = 0x2011;
constexpr char16_t ZeroWidthSpace = 0x200B;
constexpr char16_t WordJoiner = 0x2060;

// Each replacement is one character for one, so caret offsets stay valid. A soft hyphen at the
// very end of a piece that ends its line becomes '-', whatever ShowSoftHyphens says.
void ShowHyphens(std::u16string& Text, const TQXDisplayTextOptions& Options) {
  for (size_t i = 0; i < Text.size(); ++i) {
    char16_t& c = Text[i];
    if (c == NonBreakingHyphen)
      c = u'-';
    else if (c == SoftHyphen && Options.EndsLine && i + 1 == Text.size())
      c = u'-';
    else if (c == SoftHyphen && Options.ShowSoftHyphens)
      c = NotSign;
  }
}

bool IsRemoved(char16_t c, const TQXDisplayTextOptions& Options) {
  return c == SoftHyphen ||
         (!Options.CanRenderZeroWidth && (c == ZeroWidthSpace || c == WordJoiner));
}

void RemoveInvisible(std::u16string& Text, const TQXDisplayTextOptions& Options, int* SelStart,
                     int* SelEnd) {
  std::u16string Kept;
  Kept.reserve(Text.size());
  int StartShift = 0, EndShift = 0;
  for (size_t i = 0; i < Text.size(); ++i) {
    if (!IsRemoved(Text[i], Options)) {
      Kept.push_back(Text[i]);
      continue;
    }
    // Caret offset i + 1 stands before the removed character; offsets after it move back.
    int Offset = static_cast<int>(i) + 1;
    // The offsets are compared unshifted and corrected after the loop. With a soft hyphen between
    // 'a' and 'b', Offset is 2: a caret at 3 moves to 2, one at 2 stays.
    StartShift += SelStart && *SelStart > Offset;
    EndShift += SelEnd && *SelEnd > Offset;
  }
  if (SelStart)
    *SelStart -= StartShift;
  if (SelEnd)
    *SelEnd -= EndShift;
  Text = std::move(Kept);
}

} // namespace

std::u16string DisplayTextW(std::u16string Text, const TCustomQXFontInfo& Style,
                            const TQXDisplayTextOptions& Options, int* SelStart, int* SelEnd) {
  if (Style.StyleEx.Contains(qxfsAllCaps))
    Text = TextEncoding().UpperCase(Text);
  // This has to come before RemoveInvisible, which would otherwise drop the soft hyphen that must
  // show as '-' at a line's end.
  ShowHyphens(Text, Options);
  if (Options.RemoveInvisible)
    RemoveInvisible(Text, Options, SelStart, SelEnd);
  return Text;
}

std::string DisplayTextA(std::string Text, const TCustomQXFontInfo& Style, int CodePage) {
  return Style.StyleEx.Contains(qxfsAllCaps) ? UpperCaseAnsi(Text, CodePage) : Text;
}

} // namespace quire
