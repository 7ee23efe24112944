/*
 * Keeps a numbered item's counter and the text shown for it in step. The constructors and the copy
 * set the counter last, because the text is built from the number type and format string, which
 * must be in place by then. A number shown in place of the counter changes the text alone.
 */
#include "core/QXSeqItemInfo.h"

#include "base/QXNumberNotation.h"
#include "base/QXStrings.h"

namespace quire {

std::u16string SeqNumberText(int32_t Counter, TQXSeqType NumberType) {
  switch (NumberType) {
  case qxseqLowerAlpha:
  case qxseqUpperAlpha:
    return AlphaNumber(Counter, NumberType == qxseqLowerAlpha);
  case qxseqLowerRoman:
  case qxseqUpperRoman:
    return RomanNumber(Counter, NumberType == qxseqLowerRoman);
  default:
    return DecimalNumber(Counter);
  }
}

std::u16string FormatSeqText(const std::u16string& FormatString, const std::u16string& Number) {
  if (FormatString.empty())
    return Number;
  std::u16string Out = FormatString;
  // Only the first placeholder is filled: "Fig. %s" with "3" gives "Fig. 3". A format without one
  // is shown as it stands, with no number.
  const size_t Placeholder = Out.find(u"%s");
  if (Placeholder != std::u16string::npos)
    Out.replace(Placeholder, 2, Number);
  return Out;
}

TQXSeqItemInfo::TQXSeqItemInfo() : SeqName(DefaultSeqName) {
  StyleNo = qxsSeqItem;
  SetCounter(1);
}

TQXSeqItemInfo::TQXSeqItemInfo(const std::u16string& ASeqName, TQXSeqType NumberType,
                               int TextStyleNo, int32_t AStartFrom, bool AReset,
                               const std::u16string& AFormatString)
    : FNumberType(NumberType), StartFrom(AStartFrom), Reset(AReset),
      SeqName(ASeqName.empty() ? DefaultSeqName : ASeqName), FormatString(AFormatString) {
  StyleNo = qxsSeqItem;
  FTextStyleNo = TextStyleNo;
  // StartFrom counts only with Reset; otherwise the item shows 1 until its list numbers it.
  SetCounter(Reset ? StartFrom : 1);
}

void TQXSeqItemInfo::SetCounter(int32_t Value) {
  Counter = FShownNumber = Value;
  SetText(FormatSeqText(FormatString, SeqNumberText(Counter, FNumberType)));
}

// Pagination asks this of every footnote each time: the text is made only when it changes.
bool TQXSeqItemInfo::ShowNumber(int32_t Number) {
  if (Number == FShownNumber)
    return false;
  FShownNumber = Number;
  const std::u16string Text = FormatSeqText(FormatString, SeqNumberText(Number, FNumberType));
  // Two numbers can give one text, as when the format has no placeholder. The number is already
  // recorded, so asking for it again ends at the first test.
  if (Text == FText)
    return false;
  SetText(Text);
  return true;
}

bool TQXSeqItemInfo::InSeries(const std::u16string& Name) const {
  return SameText(SeqName, Name);
}

void TQXSeqItemInfo::Assign(const TCustomQXItemInfo& Source) {
  TQXLabelItemInfo::Assign(Source);
  if (auto s = dynamic_cast<const TQXSeqItemInfo*>(&Source)) {
    FNumberType = s->FNumberType;
    StartFrom = s->StartFrom;
    Reset = s->Reset;
    SeqName = s->SeqName;
    FormatString = s->FormatString;
    // Takes the source's counter, not a number shown in its place, and rebuilds the text from the
    // fields just copied.
    SetCounter(s->Counter);
  }
}

} // namespace quire
