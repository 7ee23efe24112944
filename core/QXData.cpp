/*
 * Converts item text between its storage bytes and UTF-16, and deletes, joins, copies and moves
 * whole items. ItemText holds UTF-16 little-endian bytes when the item has qxioUnicode and 8-bit
 * bytes otherwise, so the text methods choose their conversion by that flag. The sequence list,
 * marker list and checkpoint chain refer to items without owning them, so items are taken out of
 * these before they are destroyed or handed over. After a deletion or an append, FixSeam repairs
 * the paragraph flags and styles where two runs of items meet.
 */
#include "core/QXData.h"

#include <algorithm>
#include <type_traits>

#include "base/QXTextEncoding.h"
#include "base/QuireError.h"
#include "core/QXItemRegistry.h"
#include "core/QXMarkerList.h"
#include "core/QXSeqItemInfo.h"
#include "core/QXTextItemInfo.h"
#include "styles/QXStyle.h"

namespace quire {

// The two style read modes have no initializers in the class, so they would be indeterminate
// without this call.
TCustomQXData::TCustomQXData(TQXStyle* Style) : FStyle(Style) {
  SetDefaultQXFSettings();
}

// Defined here because the header only declares TQXMarkerList, and the unique_ptr to it needs the
// complete type to delete it.
TCustomQXData::~TCustomQXData() = default;

void TCustomQXData::ThrowItemIndex() {
  throw EQuireError("Item index is out of bounds");
}

int TCustomQXData::GetActualStyleEx(int StyleNo, int ParaNo) const {
  return ActualTextStyleNo(StyleNo, ParaNo, GetQXStyle());
}

int TCustomQXData::GetActualStyle(const TCustomQXItemInfo& Item) const {
  return GetActualStyleEx(Item.StyleNo, Item.ParaNo);
}

// StyleNo is used directly as an index into TextStyles, so it must be resolved through
// GetActualStyle first.
int TCustomQXData::GetStyleCodePage(int StyleNo) const {
  const TQXStyle* Style = GetQXStyle();
  if (!Style)
    return SystemCodePage;
  return CharsetToCodePage(Style->TextStyles[StyleNo].Charset, Style->DefCodePage);
}

int TCustomQXData::GetItemCodePage(int i) const {
  return ItemCodePage(GetItem(i));
}

int TCustomQXData::ItemCodePage(const TCustomQXItemInfo& Item) const {
  if (Item.IsText())
    return GetStyleCodePage(GetActualStyle(Item));
  // A non-text item has no text style to take a charset from, so the sheet's default code page is
  // passed on, or 0 without a sheet.
  const TQXStyle* Style = GetQXStyle();
  return CharsetToCodePage(1, Style ? Style->DefCodePage : 0);
}

bool TCustomQXData::IsSymbolItem(const TCustomQXItemInfo& Item) const {
  const TQXStyle* Style = GetQXStyle();
  // The test for Style comes before the lookup, so without a sheet no item counts as a symbol
  // item.
  return Item.IsText() && Style && Style->TextStyles[GetActualStyle(Item)].Charset == 2;
}

int TCustomQXData::SpacesInTab() const {
  const TQXStyle* Style = GetQXStyle();
  return Style ? Style->SpacesInTab : 8;
}

// The item's flag, style and paragraph must be set before this is called, since they choose the
// encoding. The Unicode flag is tested first, so a symbol item with that flag is stored as plain
// UTF-16.
std::string TCustomQXData::ToStorage(const std::u16string& Text,
                                     const TCustomQXItemInfo& Item) const {
  if (Item.ItemOptions.Contains(qxioUnicode))
    return Utf16ToLEBytes(Text);
  if (IsSymbolItem(Item))
    return UnicodeToSymbol(Text);
  return UnicodeToAnsi(Text, ItemCodePage(Item));
}

std::u16string TCustomQXData::FromStorage(const TCustomQXItemInfo& Item) const {
  if (Item.ItemOptions.Contains(qxioUnicode))
    return LEBytesToUtf16(Item.ItemText);
  if (IsSymbolItem(Item))
    return SymbolToUnicode(Item.ItemText);
  return AnsiToUnicode(Item.ItemText, ItemCodePage(Item));
}

std::string TCustomQXData::AnsiToStorage(const std::string& Bytes,
                                         const TCustomQXItemInfo& Item) const {
  // Bytes for an 8-bit item are taken as they are, on the understanding that they are already in
  // the item's code page.
  if (!Item.ItemOptions.Contains(qxioUnicode))
    return Bytes;
  return Utf16ToLEBytes(IsSymbolItem(Item) ? SymbolToUnicode(Bytes)
                                           : AnsiToUnicode(Bytes, ItemCodePage(Item)));
}

TCustomQXData& TCustomQXData::GetAbsoluteRootData() {
  TCustomQXData* Root = this;
  while (TCustomQXData* Parent = Root->GetParentData())
    Root = Parent;
  return *Root;
}

const TCustomQXData* TCustomQXData::GetRootData() const {
  const TCustomQXData* Root = this;
  while (const TCustomQXData* Parent = Root->GetParentData())
    Root = Parent;
  return Root;
}

TQXDocRotation TCustomQXData::GetAbsoluteRotation() const {
  const TCustomQXData* Parent = GetParentData();
  // Recurses up to the root and combines from the outermost document inwards.
  return Parent ? CombinedRotation(Parent->GetAbsoluteRotation(), GetRotation()) : GetRotation();
}

std::u16string TCustomQXData::GetItemTextW(int i) const {
  return FromStorage(GetItem(i));
}

std::string TCustomQXData::GetItemTextA(int i) const {
  const TCustomQXItemInfo& Item = GetItem(i);
  if (!Item.ItemOptions.Contains(qxioUnicode))
    return Item.ItemText;
  std::u16string Text = LEBytesToUtf16(Item.ItemText);
  return IsSymbolItem(Item) ? UnicodeToSymbol(Text) : UnicodeToAnsi(Text, ItemCodePage(Item));
}

std::string TCustomQXData::GetItemTextExA(int i, int CodePage) const {
  const TCustomQXItemInfo& Item = GetItem(i);
  // Stored bytes already in the requested code page are returned unchanged; other text goes
  // through UTF-16.
  if (!Item.ItemOptions.Contains(qxioUnicode) && CodePage == ItemCodePage(Item))
    return Item.ItemText;
  return UnicodeToAnsi(FromStorage(Item), CodePage);
}

// The item keeps its Unicode flag, so the new text is converted to the storage form the item
// already has.
void TCustomQXData::SetItemTextW(int i, const std::u16string& s) {
  TCustomQXItemInfo& Item = GetItem(i);
  Item.ItemText = ToStorage(s, Item);
}

void TCustomQXData::SetItemTextA(int i, const std::string& s) {
  TCustomQXItemInfo& Item = GetItem(i);
  Item.ItemText = AnsiToStorage(s, Item);
}

int TCustomQXData::GetItemLength(int i) const {
  const TCustomQXItemInfo& Item = GetItem(i);
  if (!Item.IsText())
    return 1;
  // UTF-16 storage takes two bytes a unit, so 6 bytes count as 3, and a surrogate pair counts as
  // 2.
  size_t Bytes = Item.ItemText.size();
  return static_cast<int>(Item.ItemOptions.Contains(qxioUnicode) ? Bytes / 2 : Bytes);
}

namespace {

// The item as a rectangle item, as const as it is.
template <typename TItem>
auto& RectItem(TItem& Item) {
  using TRect = std::conditional_t<std::is_const_v<TItem>, const TQXRectItemInfo, TQXRectItemInfo>;
  // The cast gives null for an item that is not a rectangle item, and the callers then throw
  // instead of touching a missing VAlign.
  auto* Rect = dynamic_cast<TRect*>(&Item);
  if (!Rect)
    throw EQuireError("Can't get or set this kind of information for this item");
  return *Rect;
}

} // namespace

TQXVAlign TCustomQXData::GetItemVAlign(int i) const {
  return RectItem(GetItem(i)).VAlign;
}

void TCustomQXData::SetItemVAlign(int i, TQXVAlign VAlign) {
  RectItem(GetItem(i)).VAlign = VAlign;
}

const TQXFOwnerEvents& TCustomQXData::GetQXFOwnerEvents() const {
  const TQXFOwnerEvents& Own = QXFOwnerEvents;
  // The events are taken as one set: a single assigned event makes the document use its own set
  // whole, and the parent's is used when none of them is assigned.
  const bool Assigned = Own.OnQXFPictureNeeded || Own.OnQXFControlNeeded ||
                        Own.OnQXFImageListNeeded || Own.OnControlAction || Own.OnReadHyperlink ||
                        Own.OnAddStyle;
  const TCustomQXData* Parent = GetParentData();
  return Assigned || !Parent ? Own : Parent->GetQXFOwnerEvents();
}

// Must run while the items are still alive, before they are erased. With Renumber false the whole
// sequence list is emptied, so that form fits only when all of the document's items leave.
void TCustomQXData::ReleaseItems(TQXItemSpan Items, bool Renumber) {
  if (Renumber) {
    // Gathered first and removed in one call, so that the numbering is redone once for the whole
    // batch.
    std::vector<TQXSeqItemInfo*> Sequences;
    for (const auto& Item : Items)
      if (TQXSeqItemInfo* Seq = AsSeqItem(*Item))
        Sequences.push_back(Seq);
    FSeqList.Remove(Sequences);
  } else {
    FSeqList.Clear();
  }
  UnregisterMarkers(Items, Renumber);
  for (const auto& Item : Items)
    if (Item->Checkpoint) {
      // The neighbours in the chain hold raw pointers to this checkpoint, so it is unlinked before
      // it is freed.
      UnlinkCheckpoint(*Item->Checkpoint);
      Item->Checkpoint.reset();
    }
}

void TCustomQXData::DeleteItems(int First, int Count) {
  if (First < 0)
    throw EQuireError("Item index is out of bounds");
  if (First >= ItemCount() || Count <= 0)
    return;
  // Count is limited before it is added, so a huge value cannot overflow: with 10 items, First 8
  // and Count INT_MAX, End is 8 + 2 = 10.
  int End = First + std::min(Count, ItemCount() - First);
  ReleaseItems(TQXItemSpan(FItems).subspan(First, End - First), true);
  FItems.erase(FItems.begin() + First, FItems.begin() + End);
  // The item now at First has a new neighbour before it.
  FixSeam(First);
}

// Only Item's own break flags and checkpoint matter. Prev may itself start a paragraph or carry a
// checkpoint, since it stays where it is.
bool TCustomQXData::JoinsPrevious(const TCustomQXItemInfo& Prev, const TCustomQXItemInfo& Item) {
  const TQXItemOptions& o = Item.ItemOptions;
  return Prev.IsText() && Item.IsText() && Prev.StyleNo == Item.StyleNo &&
         Prev.ItemOptions.Contains(qxioUnicode) == o.Contains(qxioUnicode) &&
         o.Contains(qxioSameAsPrev) && !o.Contains(qxioBR) && !o.Contains(qxioPageBreakBefore) &&
         !Item.Checkpoint && Prev.GetTag() == Item.GetTag() && Prev.GetHint() == Item.GetHint();
}

void TCustomQXData::MassSimpleConcate(int First, int Last) {
  First = std::max(First, 0);
  Last = std::min(Last, ItemCount() - 1);
  if (Last <= First)
    return;
  // Compacts the range in place: Kept is the item the next one may join.
  int Kept = First;
  for (int i = First + 1; i <= Last; ++i) {
    // While nothing has joined yet, Kept + 1 equals i and the item is moved onto itself, which
    // leaves a unique_ptr intact. With A, B, C where only B joins, A takes B's text and C moves to
    // the second slot.
    if (JoinsPrevious(*FItems[Kept], *FItems[i]))
      FItems[Kept]->ItemText += FItems[i]->ItemText;
    else
      FItems[++Kept] = std::move(FItems[i]);
  }
  // The slots after Kept hold joined items or emptied pointers. A joined item has no checkpoint,
  // so the chain needs no change.
  FItems.erase(FItems.begin() + Kept + 1, FItems.begin() + Last + 1);
}

// Registered sub-documents, DocParameters and the style sheet pointer stay as they are.
void TCustomQXData::Clear() {
  ReleaseItems(FItems, false);
  FMarkers.reset(); // a root document's previous markers go with its content
  FItems.clear();
  FNotAddedCP.reset();
  FFirstCP = FLastCP = nullptr;
  FCPCount = 0;
  FFirstParaListNo = FFirstParaLevel = -1;
  DocProperties.clear();
}

// A null Document removes the name. The map keeps a plain pointer, so the owner has to unregister
// a document before destroying it.
void TCustomQXData::RegisterSubDocument(const std::u16string& Name, TCustomQXData* Document) {
  if (Document)
    FSubDocuments[Name] = Document;
  else
    FSubDocuments.erase(Name);
}

TCustomQXData* TCustomQXData::GetSubDocument(const std::u16string& Name) const {
  auto Found = FSubDocuments.find(Name);
  return Found == FSubDocuments.end() ? nullptr : Found->second;
}

void TCustomQXData::FixSeam(int i) {
  // After the tail is deleted, i equals ItemCount() and there is no seam.
  if (i >= ItemCount())
    return;
  TCustomQXItemInfo& Item = *FItems[i];
  // With items in paragraph styles 1, 2, 2, deleting the middle one that started the second
  // paragraph leaves the last one continuing the first, so the loop below changes its style from 2
  // to 1.
  bool MustStartPara = i == 0 || Item.IsFullWidth() || FItems[i - 1]->IsFullWidth();
  if (MustStartPara)
    Item.ItemOptions = Item.ItemOptions - TQXItemOptions{qxioSameAsPrev, qxioBR};
  // Items that joined the paragraph before the seam take its style, so that the paragraph
  // keeps the style of its first item.
  if (Item.IsParaStart())
    return;
  // Item 0 has been made a paragraph start above and has returned by now, so i - 1 is a valid
  // index.
  const int32_t ParaNo = FItems[i - 1]->ParaNo;
  for (int j = i; j < ItemCount() && !FItems[j]->IsParaStart(); ++j)
    FItems[j]->ParaNo = ParaNo;
}

void TCustomQXData::ExpandToPara(int First, int Last, int& ParaStart, int& ParaEnd) const {
  // Called only for the bounds check, which throws before the loops index FItems directly. First
  // must not be greater than Last, and both results are inclusive.
  GetItem(First);
  GetItem(Last);
  ParaStart = First;
  while (ParaStart > 0 && !FItems[ParaStart]->IsParaStart())
    --ParaStart;
  ParaEnd = Last;
  while (ParaEnd + 1 < ItemCount() && !FItems[ParaEnd + 1]->IsParaStart())
    ++ParaEnd;
}

void TCustomQXData::ExpandToParaSection(int First, int Last, int& SectionStart,
                                        int& SectionEnd) const {
  GetItem(First);
  GetItem(Last);
  SectionStart = First;
  // Stops at line breaks as well as paragraph starts, so a paragraph with breaks holds several
  // sections.
  while (SectionStart > 0 && !FItems[SectionStart]->IsFromNewLine())
    --SectionStart;
  SectionEnd = Last;
  while (SectionEnd + 1 < ItemCount() && !FItems[SectionEnd + 1]->IsFromNewLine())
    ++SectionEnd;
}

void TCustomQXData::SetParagraphStyleToAll(int ParaNo) {
  for (auto& Item : FItems)
    Item->ParaNo = ParaNo;
}

std::unique_ptr<TCustomQXItemInfo> TCustomQXData::CopyItem(const TCustomQXItemInfo& Item) const {
  auto Copy = CreateItemForStyleNo(Item.StyleNo);
  if (!Copy)
    throw EQuireError("Can't copy an item of an unregistered kind");
  Copy->Assign(Item);
  Copy->SetTag(Item.GetTag());
  if (Item.Checkpoint) {
    // The links, ItemInfo and ItemNo are left at their defaults, because they describe the
    // source's chain and not the place the copy will take.
    Copy->Checkpoint = std::make_unique<TQXCPInfo>();
    Copy->Checkpoint->Name = Item.Checkpoint->Name;
    Copy->Checkpoint->RaiseEvent = Item.Checkpoint->RaiseEvent;
    Copy->Checkpoint->Persistent = Item.Checkpoint->Persistent;
    Copy->Checkpoint->Tag = Item.Checkpoint->Tag;
  }
  return Copy;
}

// Source must be a different document, since appending to the list being iterated would invalidate
// the loop.
void TCustomQXData::AppendFrom(const TCustomQXData& Source) {
  int First = ItemCount();
  for (const auto& Item : Source.FItems)
    StoreItem(Item->ItemText, CopyItem(*Item));
  FixSeam(First);
}

void TCustomQXData::DrainFrom(TCustomQXData& Source) {
  int First = ItemCount();
  TQXItemList Moved = std::move(Source.FItems);
  Source.FItems.clear();
  // Registered again here when stored.
  Source.FSeqList.Clear();
  // Documents under one root share a marker list, so the old entries must go before the items are
  // stored again. No recount is needed as all of Source's items leave.
  Source.UnregisterMarkers(Moved, false);
  for (auto& Item : Moved) {
    // The checkpoint moves with its item: out of the source's chain, into this one.
    if (Item->Checkpoint)
      Source.UnlinkCheckpoint(*Item->Checkpoint);
    // The text is taken out in a statement of its own, because the order in which call arguments
    // are evaluated is unspecified and Item could already be empty.
    std::string Text = std::move(Item->ItemText);
    StoreItem(std::move(Text), std::move(Item));
  }
  // A pending checkpoint is in no chain, so both counts are adjusted by hand. If one is pending
  // here already, Source keeps its own.
  if (Source.FNotAddedCP && !FNotAddedCP) {
    FNotAddedCP = std::move(Source.FNotAddedCP);
    --Source.FCPCount;
    ++FCPCount;
  }
  FixSeam(First);
}

} // namespace quire
