#pragma once

#include <string>
#include <type_traits>

#include "core/QXLabelItemInfo.h"
#include "styles/QXStyle.h"

namespace quire {

// A counter written in a number type: decimal, letters or roman numerals.
std::u16string SeqNumberText(int32_t Counter, TQXSeqType NumberType);
// The counter's text put in place of the first %s of FormatString; the text itself when
// FormatString is empty.
std::u16string FormatSeqText(const std::u16string& FormatString, const std::u16string& Number);

// A numbered caption: one of a series of items of one name (ignoring case), numbered in
// document order by the document's sequence list.
class TQXSeqItemInfo : public TQXLabelItemInfo {
public:
  // The series of a sequence created without a name.
  static constexpr char16_t DefaultSeqName[] = u"Sequence";

  TQXSeqItemInfo();
  TQXSeqItemInfo(const std::u16string& SeqName, TQXSeqType NumberType, int TextStyleNo,
                 int32_t StartFrom, bool Reset, const std::u16string& FormatString);

  TQXSeqType FNumberType = qxseqDecimal;
  int32_t FCachedIndexInList = -1; // in the document's sequence list
  int32_t Counter = 1;
  int32_t StartFrom = 1;
  bool Reset = false; // the series restarts here at StartFrom
  std::u16string SeqName;
  std::u16string FormatString;

  // Sets the counter and the text shown for it.
  void SetCounter(int32_t Value);
  // Shows Number in place of the counter, which keeps the item's place in its series (footnotes
  // numbered on each page); setting the counter shows it again. False when the text stays.
  bool ShowNumber(int32_t Number);
  bool InSeries(const std::u16string& Name) const;

  void Assign(const TCustomQXItemInfo& Source) override;
  // The vertical alignment in the header; series name, number type, reset and start value, the
  // label's lines but its text, the name, the format string, then extra properties.
  bool ReadQXFLine(std::string_view Line, TQXFReadContext& Context) override;

protected:
  int32_t RequiredQXFLines() const override { return 10; }

private:
  int32_t FShownNumber = 1; // the number the text shows
};

// The item as a sequence item when it is one (footnotes and endnotes are), else null; const
// when the item is.
template <typename TItem>
auto* AsSeqItem(TItem& Item) {
  using TSeq = std::conditional_t<std::is_const_v<TItem>, const TQXSeqItemInfo, TQXSeqItemInfo>;
  return Item.IsText() ? nullptr : dynamic_cast<TSeq*>(&Item);
}

} // namespace quire
