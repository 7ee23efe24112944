/*
 * Appends text, tabs, pictures and ready-made items to FItems, or inserts an item at an index.
 * Most routes build an item with the wanted ParaNo, let PrepareItem decide whether it continues
 * the line, breaks it or starts a paragraph, and end in StoreItem, which settles its checkpoint,
 * inserts it and registers it. PrepareItem judges by the last item of FItems, so an item must be
 * stored before the next is prepared. Text is encoded between the two steps, because its form
 * depends on the style the item ends up with.
 */
#include "core/QXData.h"

#include "base/QXTextEncoding.h"
#include "base/QuireError.h"
#include "core/QXBulletItemInfo.h"
#include "core/QXGraphicItemInfo.h"
#include "core/QXSeqItemInfo.h"
#include "core/QXTabItemInfo.h"
#include "core/QXTextItemInfo.h"
#include "styles/QXStyle.h"

namespace quire {

namespace {

// A tab becomes exactly Spaces blanks, whatever its column; with 0 it vanishes.
template <typename TChar>
std::basic_string<TChar> ReplaceTabs(std::basic_string_view<TChar> s, int Spaces) {
  std::basic_string<TChar> Out;
  Out.reserve(s.size());
  for (TChar c : s)
    if (c == TChar('\t'))
      Out.append(Spaces, TChar(' '));
    else
      Out.push_back(c);
  return Out;
}

bool IsListMarker(const TCustomQXItemInfo& Item) {
  return Item.StyleNo == qxsListMarker;
}

} // namespace

// A ParaNo of -1 asks to continue the last item's line. It is replaced here by that item's
// paragraph style, or by 0 when there is no line to continue.
void TCustomQXData::PrepareItem(TCustomQXItemInfo& Item) {
  // Full-width items and list markers always start a paragraph.
  const bool OwnParagraph = Item.IsFullWidth() || IsListMarker(Item);
  if (Item.ParaNo == -1 && !FItems.empty() && !FItems.back()->IsFullWidth() && !OwnParagraph) {
    Item.SetSameAsPrev(true);
    Item.ParaNo = FItems.back()->ParaNo;
    return;
  }
  // Reached when the new item will not join the marker's line. The -1 puts the empty text on that
  // line.
  if (!FItems.empty() && IsListMarker(*FItems.back()))
    AddNL(u"", 0, -1); // a marker never stands alone in its paragraph
  Item.ItemOptions.Exclude(qxioSameAsPrev);
  // A line break needs a line of a paragraph to break: not at the start, not after a
  // full-width item, which is a paragraph of its own.
  const bool LineBreak = !OwnParagraph && !FItems.empty() && !FItems.back()->IsFullWidth() &&
                         (Item.ItemOptions.Contains(qxioBR) || !FAllowNewPara);
  if (LineBreak) {
    Item.SetBR(true);
    Item.ParaNo = FItems.back()->ParaNo; // a line break stays in its paragraph's style
  } else {
    Item.ItemOptions.Exclude(qxioBR);
  }
  if (Item.ParaNo == -1)
    Item.ParaNo = 0;
}

void TCustomQXData::StoreItem(int ItemNo, std::string Text,
                              std::unique_ptr<TCustomQXItemInfo> Item) {
  // A checkpoint the item carries becomes the pending one, unless one is pending already, which
  // wins; the pending checkpoint then goes to this item.
  if (Item->Checkpoint && !FNotAddedCP) {
    FNotAddedCP = std::move(Item->Checkpoint);
    // A pending checkpoint is already part of FCPCount, so only one arriving with the item is
    // counted; handing the pending one over leaves the count alone.
    ++FCPCount;
  }
  Item->Checkpoint.reset();
  if (FNotAddedCP) {
    Item->Checkpoint = std::move(FNotAddedCP);
    LinkCheckpoint(Item->Checkpoint, *Item, ItemNo);
  }
  Item->Inserting(this, Text, false);
  Item->ItemText = std::move(Text);
  FItems.insert(FItems.begin() + ItemNo, std::move(Item));
  // Item is empty after the move. Registration must follow the insertion: RegisterMarker reads
  // FItems[ItemNo] and searches backwards from it.
  TCustomQXItemInfo& Stored = *FItems[ItemNo];
  Stored.Inserted(this, ItemNo);
  if (TQXSeqItemInfo* Seq = AsSeqItem(Stored))
    FSeqList.Add(*this, ItemNo, *Seq);
  RegisterMarker(ItemNo);
}

std::unique_ptr<TCustomQXItemInfo> TCustomQXData::NewTextItem(int StyleNo, int ParaNo,
                                                              const std::u16string& Tag) const {
  auto Item = std::make_unique<TQXTextItemInfo>();
  Item->StyleNo = StyleNo < 0 ? qxsDefStyle : StyleNo;
  Item->ParaNo = ParaNo;
  Item->SetTag(Tag);
  return Item;
}

// MakeStorage is a callback because the bytes cannot be made earlier: PrepareItem may change
// ParaNo, and only then is the actual style looked up and qxioUnicode set for the converter to
// read.
template <typename TMakeStorage>
void TCustomQXData::AddTextItem(std::unique_ptr<TCustomQXItemInfo> Item, TMakeStorage MakeStorage) {
  PrepareItem(*Item);
  const TQXStyle* Style = GetQXStyle();
  Item->ItemOptions.Set(qxioUnicode, !Style || Style->TextStyles[GetActualStyle(*Item)].Unicode);
  // This is a statement of its own because, inside the StoreItem call, Item could be moved away
  // before MakeStorage reads it.
  std::string Storage = MakeStorage(*Item);
  StoreItem(std::move(Storage), std::move(Item));
}

void TCustomQXData::AddNLTag(const std::u16string& s, int StyleNo, int ParaNo,
                             const std::u16string& Tag) {
  std::u16string Text = ReplaceTabs<char16_t>(s, SpacesInTab());
  AddTextItem(NewTextItem(StyleNo, ParaNo, Tag),
              [&](const TCustomQXItemInfo& Item) { return ToStorage(Text, Item); });
}

void TCustomQXData::AddNLATag(const std::string& s, int StyleNo, int ParaNo,
                              const std::u16string& Tag) {
  std::string Text = ReplaceTabs<char>(s, SpacesInTab());
  AddTextItem(NewTextItem(StyleNo, ParaNo, Tag),
              [&](const TCustomQXItemInfo& Item) { return AnsiToStorage(Text, Item); });
}

void TCustomQXData::AddNLRTag(const std::string& s, int StyleNo, int ParaNo,
                              const std::u16string& Tag) {
  AddTextItem(NewTextItem(StyleNo, ParaNo, Tag), [&](const TCustomQXItemInfo& Item) {
    // In UTF-16 a tab is two bytes, and the byte 09 also occurs inside other characters, such as
    // 09 01 for U+0109, so the text is decoded before tabs are replaced and encoded again
    // afterwards.
    if (Item.ItemOptions.Contains(qxioUnicode))
      return Utf16ToLEBytes(ReplaceTabs<char16_t>(LEBytesToUtf16(s), SpacesInTab()));
    return ReplaceTabs<char>(s, SpacesInTab());
  });
}

void TCustomQXData::AddFmt(std::u16string_view Format, const std::vector<TQXFormatArg>& Args,
                           int StyleNo, int ParaNo) {
  AddNLTag(QXFormat(Format, Args), StyleNo, ParaNo, u"");
}

// Stores one line as a run of items. With SpacesInTab() at 0, "a\tb" and ParaNo 2 give text "a"
// with ParaNo 2, then a tab and text "b", both with -1, which PrepareItem turns into continuing
// the line.
template <typename TChar>
void TCustomQXData::AddLinePiece(std::basic_string_view<TChar> Piece, int StyleNo, int ParaNo,
                                 bool LineBreak, bool PageBreak, const std::u16string& Tag) {
  // The first item of the piece carries the line's flags; the rest continue its line.
  bool First = true;
  auto Start = [&](TCustomQXItemInfo& Item) {
    Item.ParaNo = First ? ParaNo : -1;
    Item.ItemOptions.Set(qxioBR, First && LineBreak);
    // A line break outranks a page break, as an item may not carry both; so a form feed in
    // AsLineBreaks text acts as a plain line break.
    Item.ItemOptions.Set(qxioPageBreakBefore, First && PageBreak && !LineBreak);
    First = false;
  };
  auto AddSegment = [&](std::basic_string_view<TChar> Segment) {
    auto Item = NewTextItem(StyleNo, ParaNo, Tag);
    Start(*Item);
    std::basic_string<TChar> Text(Segment);
    AddTextItem(std::move(Item), [&](const TCustomQXItemInfo& i) {
      if constexpr (sizeof(TChar) == 1)
        return AnsiToStorage(Text, i);
      else
        return ToStorage(Text, i);
    });
  };
  const int Spaces = SpacesInTab();
  if (Spaces > 0) {
    std::basic_string<TChar> Text = ReplaceTabs<TChar>(Piece, Spaces);
    AddSegment(Text);
    return;
  }
  size_t Pos = 0;
  while (true) {
    size_t Tab = Piece.find(TChar('\t'), Pos);
    std::basic_string_view<TChar> Segment = Piece.substr(Pos, Tab - Pos);
    // Empty text is stored only for a piece with nothing in it, so that a blank line still gets an
    // item; "\ta" gives just the tab and "a".
    if (!Segment.empty() || (First && Tab == Piece.npos))
      AddSegment(Segment);
    if (Tab == Piece.npos)
      return;
    auto TabItem = std::make_unique<TQXTabItemInfo>(StyleNo < 0 ? 0 : StyleNo);
    TabItem->SetTag(Tag);
    Start(*TabItem);
    PrepareItem(*TabItem);
    StoreItem("", std::move(TabItem));
    Pos = Tab + 1;
  }
}

// Stores the piece before each separator and the one after the last, even if empty: "a\n" gives
// "a" and an empty line, and an empty s gives one empty item.
template <typename TChar>
void TCustomQXData::AddLines(std::basic_string_view<TChar> s, int StyleNo, int FirstParaNo,
                             int OtherParaNo, const std::u16string& Tag, bool AsLineBreaks) {
  TQXProgress Progress(*this, OnProgress, s.size() * sizeof(TChar));
  // find_first_of takes this as a null-terminated set: the 0 ends it and is not a separator
  // itself.
  const TChar Separators[] = {TChar('\r'), TChar('\n'), TChar('\f'), TChar(0)};
  size_t Pos = 0;
  bool First = true, PageBreak = false;
  while (true) {
    size_t End = s.find_first_of(Separators, Pos);
    int ParaNo = First || AsLineBreaks ? FirstParaNo : OtherParaNo;
    // Left at -1, the piece would continue the previous line in PrepareItem and the break would be
    // lost.
    if (!First && ParaNo < 0) // a new paragraph keeps the current paragraph's style
      ParaNo = FItems.empty() ? 0 : FItems.back()->ParaNo;
    AddLinePiece(s.substr(Pos, End - Pos), StyleNo, ParaNo, AsLineBreaks && !First, PageBreak, Tag);
    if (End == s.npos)
      break;
    // The flag belongs to the next piece: in "a\r\nb\fc", CR LF is passed as a pair and "c" gets
    // the page break.
    PageBreak = s[End] == TChar('\f');
    Pos = End + 1;
    // CR LF and LF CR make one break.
    if (!PageBreak && Pos < s.size() && (s[Pos] == TChar('\r') || s[Pos] == TChar('\n')) &&
        s[Pos] != s[End])
      ++Pos;
    First = false;
    Progress.Update(Pos * sizeof(TChar));
  }
}

void TCustomQXData::AddTextNLW(const std::u16string& s, int StyleNo, int FirstParaNo,
                               int OtherParaNo) {
  AddLines<char16_t>(s, StyleNo, FirstParaNo, OtherParaNo, u"", false);
}

void TCustomQXData::AddTextNLA(const std::string& s, int StyleNo, int FirstParaNo,
                               int OtherParaNo) {
  AddLines<char>(s, StyleNo, FirstParaNo, OtherParaNo, u"", false);
}

void TCustomQXData::AddTextNLR(const std::string& s, int StyleNo, int FirstParaNo, int OtherParaNo,
                               const std::u16string& Tag) {
  // Raw text is in the storage form of the style: UTF-16 bytes for a Unicode style.
  const TQXStyle* Style = GetQXStyle();
  // FirstParaNo may be -1, which is no paragraph style, so 0 stands in for the lookup. The form is
  // chosen once, for the whole text.
  int Actual = GetActualStyleEx(StyleNo < 0 ? qxsDefStyle : StyleNo, std::max(FirstParaNo, 0));
  if (!Style || Style->TextStyles[Actual].Unicode)
    AddLines<char16_t>(LEBytesToUtf16(s), StyleNo, FirstParaNo, OtherParaNo, Tag, false);
  else
    AddLines<char>(s, StyleNo, FirstParaNo, OtherParaNo, Tag, false);
}

void TCustomQXData::AddTextBlockNLA(const std::string& s, int StyleNo, int ParaNo,
                                    const std::u16string& Tag) {
  AddLines<char>(s, StyleNo, ParaNo, ParaNo, Tag, true);
}

void TCustomQXData::AddTab(int TextStyleNo, int ParaNo) {
  AddNonText("", std::make_unique<TQXTabItemInfo>(TextStyleNo), ParaNo, u"");
}

void TCustomQXData::AddBreakExTag(int32_t Width, TQXBreakStyle Style, TColor Color,
                                  const std::u16string& Tag) {
  AddNonText("", std::make_unique<TQXBreakItemInfo>(Color, Style, Width), 0, Tag);
}

void TCustomQXData::AddPictureExTag(const std::string& Name, std::unique_ptr<TQXGraphic> Graphic,
                                    int ParaNo, TQXVAlign VAlign, const std::u16string& Tag) {
  AddNonText(Name, std::make_unique<TQXGraphicItemInfo>(std::move(Graphic), VAlign), ParaNo, Tag);
}

void TCustomQXData::AddHotPictureTag(const std::string& Name, std::unique_ptr<TQXGraphic> Graphic,
                                     int ParaNo, TQXVAlign VAlign, const std::u16string& Tag) {
  AddNonText(Name, std::make_unique<TQXHotGraphicItemInfo>(std::move(Graphic), VAlign), ParaNo,
             Tag);
}

void TCustomQXData::AddBulletExTag(const std::string& Name, int ImageIndex, TQXImageList* ImageList,
                                   int ParaNo, const std::u16string& Tag) {
  AddNonText(Name, std::make_unique<TQXBulletItemInfo>(qxvaBaseline, ImageList, ImageIndex), ParaNo,
             Tag);
}

void TCustomQXData::AddHotspotExTag(const std::string& Name, int ImageIndex, int HotImageIndex,
                                    TQXImageList* ImageList, int ParaNo,
                                    const std::u16string& Tag) {
  AddNonText(
      Name,
      std::make_unique<TQXHotspotItemInfo>(qxvaBaseline, ImageList, ImageIndex, HotImageIndex),
      ParaNo, Tag);
}

void TCustomQXData::AddNonText(const std::string& Name, std::unique_ptr<TCustomQXItemInfo> Item,
                               int ParaNo, const std::u16string& Tag) {
  // ParaNo must be set before AddItemR, whose call to PrepareItem reads it.
  Item->ParaNo = ParaNo;
  Item->SetTag(Tag);
  AddItemR(Name, std::move(Item), true);
}

void TCustomQXData::AddItem(const std::u16string& Text, std::unique_ptr<TCustomQXItemInfo> Item) {
  PrepareItem(*Item);
  std::string Storage =
      Item->IsText() ? ToStorage(Text, *Item) : UnicodeToAnsi(Text, ItemCodePage(*Item));
  StoreItem(std::move(Storage), std::move(Item));
}

void TCustomQXData::AddItemR(const std::string& Text, std::unique_ptr<TCustomQXItemInfo> Item,
                             bool AdjustPara) {
  if (AdjustPara)
    PrepareItem(*Item);
  StoreItem(Text, std::move(Item));
}

void TCustomQXData::AddItemAsIsR(const std::string& Text, std::unique_ptr<TCustomQXItemInfo> Item) {
  StoreItem(Text, std::move(Item));
}

// An Index equal to ItemCount() appends. Paragraph flags are not adjusted, so the caller keeps the
// neighbours valid: SetListMarkerInfo makes the old head continue the line before it inserts the
// marker.
void TCustomQXData::InsertItemAsIsR(int Index, std::string Text,
                                    std::unique_ptr<TCustomQXItemInfo> Item) {
  if (Index < 0 || Index > ItemCount())
    throw EQuireError("Item index is out of bounds");
  StoreItem(Index, std::move(Text), std::move(Item));
}

} // namespace quire
