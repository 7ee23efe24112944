#include "tools/QXDumpLines.h"

#include <sstream>

#include "core/QXTextEncoding.h"

namespace quire {

namespace {

std::string Flags(const TQXDrawLineInfo& D) {
  std::string s;
  s += D.FromNewLine ? 'L' : '-';
  s += D.FromNewPara ? 'P' : '-';
  s += D.FloatingAboveUsed ? 'F' : '-';
  return s;
}

std::string ShownText(const TCustomQXFormattedData& Document, const TQXDrawLineInfo& D) {
  const TCustomQXItemInfo& Item = Document.GetItem(D.ItemNo);
  if (!Item.IsText())
    return {};
  if (!Item.ItemOptions.Contains(qxioUnicode))
    return " \"" + Item.ItemText.substr(D.Offs - 1, D.Length) + "\"";
  const std::u16string Text = Document.GetItemTextW(D.ItemNo);
  return " \"" + Utf16ToUtf8(std::u16string_view(Text).substr(D.Offs - 1, D.Length)) + "\"";
}

} // namespace

std::string DumpLines(const TCustomQXFormattedData& Document) {
  std::ostringstream Out;
  for (int i = 0; i < Document.DrawItems.Count(); ++i) {
    const TQXDrawLineInfo& D = Document.DrawItems[i];
    Out << i << " item=" << D.ItemNo << " offs=" << D.Offs << " len=" << D.Length
        << " rect=" << D.Left << ',' << D.Top << ',' << D.Right() << ',' << D.Bottom() << ' '
        << Flags(D) << ShownText(Document, D) << '\n';
  }
  return Out.str();
}

} // namespace quire
