/*
 * Turns a range of a document's items into Unicode text. The range function walks the items, adds
 * line ends and works out which offsets of each item are wanted; the helpers turn one item, marker
 * or bullet character into what it shows. The whole-document function calls it with offsets that
 * take in everything.
 */
#include "core/QXPlainText.h"

#include <algorithm>

#include "core/QXData.h"
#include "core/QXItemKinds.h"
#include "core/QXLabelItemInfo.h"
#include "core/QXMarkerItemInfo.h"
#include "core/QXMarkerList.h"
#include "styles/QXStyle.h"

namespace quire {

namespace {

// What a symbol or Wingdings bullet character shows, as Unicode; other characters as they are.
char16_t ShownBullet(char16_t c, const std::u16string& Face) {
  // The face name must match exactly; a symbol character other than this one passes on to the next
  // test and returns unchanged.
  if (c == u'\u00B7' && Face == u"Symbol")
    return u'\u2022';
  if (Face != u"Wingdings")
    return c;
  switch (c) {
  case u'\u00A7':
    return u'\u25AA';
  case u'\u00D8':
    return u'\u27A2';
  case u'\u00FC':
    return u'\u2714';
  case u'v':
    return u'\u2756';
  case u'q':
    return u'\u2751';
  case u'n':
    return u'\u25A0';
  default:
    return c;
  }
}

std::u16string MarkerText(const TQXMarkerItemInfo& Marker, const TQXStyle* Sheet) {
  const TQXListLevel* Level = TQXMarkerList::GetLevelInfo(Marker, Sheet);
  if (!Level)
    return Marker.DisplayString;
  // This format string is already Unicode, so it skips the translation by font that ordinary
  // bullets need.
  if (Level->ListType == qxlstUnicodeBullet)
    return Level->FormatStringW;
  if (Level->ListType != qxlstBullet)
    return Marker.DisplayString;
  std::u16string Shown = Level->FormatString;
  for (char16_t& c : Shown)
    c = ShownBullet(c, Level->GetFont().Name);
  return Shown;
}

// What item ItemNo shows from offset From to offset To.
std::u16string ItemText(const TCustomQXData& Data, int ItemNo, int From, int To) {
  const TCustomQXItemInfo& Item = Data.GetItem(ItemNo);
  if (Item.IsText()) {
    const std::u16string Text = Data.GetItemTextW(ItemNo);
    // Text offsets count from 1, string positions from 0: in "abcd", offsets 2 to 4 give positions
    // 1 to 3, "bc". Clamping lets offset 0 stand for the start and cuts offsets past the end.
    const size_t Start =
        static_cast<size_t>(std::clamp(From - 1, 0, static_cast<int>(Text.size())));
    const size_t End = static_cast<size_t>(std::clamp(To - 1, 0, static_cast<int>(Text.size())));
    return End > Start ? Text.substr(Start, End - Start) : std::u16string();
  }
  // An object shows only when the range begins before it and ends after it.
  if (From >= 1 || To <= 0)
    return {};
  if (Item.StyleNo == qxsTab)
    return u"\t";
  if (const auto* Marker = dynamic_cast<const TQXMarkerItemInfo*>(&Item))
    return MarkerText(*Marker, Data.GetQXStyle()) + u'\t';
  if (const auto* Label = dynamic_cast<const TQXLabelItemInfo*>(&Item))
    return Label->DisplayText();
  return {};
}

} // namespace

std::u16string PlainText(const TCustomQXData& Data, int First, int FirstOffs, int Last,
                         int LastOffs) {
  std::u16string Text;
  First = std::max(First, 0);
  Last = std::min(Last, Data.ItemCount() - 1);
  for (int i = First; i <= Last; ++i) {
    const TCustomQXItemInfo& Item = Data.GetItem(i);
    // The first item adds no line end even if it starts a paragraph, because nothing precedes it
    // in the range.
    if (i > First && (Item.IsParaStart() || Item.ItemOptions.Contains(qxioBR)))
      Text += u'\n';
    const int From = i == First ? FirstOffs : 0;
    // The end of a text of 3 characters is offset 4, so text needs one more than its length.
    const int To = i == Last ? LastOffs : Data.GetItemLength(i) + (Item.IsText() ? 1 : 0);
    Text += ItemText(Data, i, From, To);
  }
  return Text;
}

std::u16string PlainText(const TCustomQXData& Data) {
  if (Data.ItemCount() == 0)
    return {};
  const int Last = Data.ItemCount() - 1;
  return PlainText(Data, 0, 0, Last, Data.GetItemLength(Last) + 1) + u'\n';
}

} // namespace quire
