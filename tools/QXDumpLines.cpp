#include "tools/QXDumpLines.h"

#include <typeinfo>

#include "base/QXTextEncoding.h"
#include "core/QXMarkerItemInfo.h"
#include "core/QXTabItemInfo.h"
#include "tools/QXClassicStream.h"

namespace quire {

namespace {

std::string Flags(const TQXDrawLineInfo& D) {
  std::string s;
  s += D.FromNewLine ? 'L' : '-';
  s += D.FromNewPara ? 'P' : '-';
  s += D.FloatingAboveUsed ? 'F' : '-';
  return s;
}

// The drawing item's class, after a space, unless it is the plain one; "other" for a class the
// listing does not know.
const char* ClassTag(const TQXDrawLineInfo& D) {
  struct TTag {
    const std::type_info& Class;
    const char* Tag;
  };
  static const TTag Tags[] = {
      {typeid(TQXDrawLineInfo), ""},
      {typeid(TQXJustifyDrawLineInfo), " justify"},
      {typeid(TQXSimpleLineHeightDrawLineInfo), " simple-lh"},
      {typeid(TQXComplexLineHeightDrawLineInfo), " complex-lh"},
      {typeid(TQXFloatingDrawLineInfo), " float"},
      {typeid(TQXMultiDrawItemInfo), " multi"},
  };
  for (const TTag& t : Tags)
    if (typeid(D) == t.Class)
      return t.Tag;
  return " other";
}

// What the formatter decides of a drawing item besides its rectangle, where it is not the
// default: the justification space at its left, the extra space above and below its line, a
// tab's leader, a float's side, and
// the object's own rectangle (left, top, right, bottom) where it is not the drawing item's.
std::string Extras(const TCustomQXFormattedData& Document, const TQXDrawLineInfo& D) {
  TQXClassicStream Out;
  if (D.GetSpaceAtLeft() != 0)
    Out << " sal=" << D.GetSpaceAtLeft();
  if (D.GetExtraSpaceAbove() != 0)
    Out << " above=" << D.GetExtraSpaceAbove();
  if (D.GetExtraSpaceBelow() != 0)
    Out << " below=" << D.GetExtraSpaceBelow();
  if (const auto* Tab = dynamic_cast<const TQXTabItemInfo*>(&Document.GetItem(D.ItemNo));
      Tab && !Tab->Leader.empty())
    Out << " leader=\"" << Utf16ToUtf8(Tab->Leader) << '"';
  if (const auto* Float = dynamic_cast<const TQXFloatingDrawLineInfo*>(&D))
    Out << " type=" << (Float->FloatType == qxdifRight ? "right" : "left");
  if (D.ObjectLeft() != D.Left || D.ObjectTop() != D.Top || D.ObjectWidth() != D.Width ||
      D.ObjectHeight() != D.Height)
    Out << " obj=" << D.ObjectLeft() << ',' << D.ObjectTop() << ','
        << Saturated(int64_t{D.ObjectLeft()} + D.ObjectWidth()) << ','
        << Saturated(int64_t{D.ObjectTop()} + D.ObjectHeight());
  return Out.str();
}

// The text a drawing item shows, and a list marker's display text where it has one. Text is the
// item's own, decoded once for all its drawing items.
std::string ShownText(const TCustomQXFormattedData& Document, const TQXDrawLineInfo& D,
                      const std::u16string& Text) {
  const TCustomQXItemInfo& Item = Document.GetItem(D.ItemNo);
  if (const auto* Marker = dynamic_cast<const TQXMarkerItemInfo*>(&Item))
    return Marker->DisplayString.empty() ? std::string()
                                         : " marker=\"" + Utf16ToUtf8(Marker->DisplayString) + "\"";
  if (!Item.IsText())
    return {};
  if (!Item.ItemOptions.Contains(qxioUnicode)) {
    // Offsets of 8-bit text count bytes; the bytes shown are decoded in the item's code page.
    const std::string Bytes = Item.ItemText.substr(D.Offs - 1, D.Length);
    return " \"" + Utf16ToUtf8(AnsiToUnicode(Bytes, Document.GetItemCodePage(D.ItemNo))) + "\"";
  }
  return " \"" + Utf16ToUtf8(std::u16string_view(Text).substr(D.Offs - 1, D.Length)) + "\"";
}

} // namespace

std::string DumpLines(const TCustomQXFormattedData& Document) {
  TQXClassicStream Out;
  std::u16string Text;
  for (int i = 0; i < Document.DrawItems.Count(); ++i) {
    const TQXDrawLineInfo& D = Document.DrawItems[i];
    if (i == 0 || D.ItemNo != Document.DrawItems[i - 1].ItemNo)
      Text = Document.GetItem(D.ItemNo).IsText() ? Document.GetItemTextW(D.ItemNo) : u"";
    Out << i << " item=" << D.ItemNo << " offs=" << D.Offs << " len=" << D.Length
        << " rect=" << D.Left << ',' << D.Top << ',' << D.Right() << ',' << D.Bottom() << ' '
        << Flags(D) << ClassTag(D) << Extras(Document, D) << ShownText(Document, D, Text) << '\n';
  }
  return Out.str();
}

} // namespace quire
