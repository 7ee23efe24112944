#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <iosfwd>
#include <map>

#include "base/QXGraphic.h"
#include "base/QXProgress.h"
#include "base/QXSet.h"
#include "core/QXBackground.h"
#include "core/QXBreakItemInfo.h"
#include "core/QXDocParameters.h"
#include "core/QXDocRotation.h"
#include "core/QXFormat.h"
#include "core/QXItemInfo.h"
#include "core/QXLayoutInfo.h"
#include "core/QXNonTextItemInfo.h"
#include "core/QXOwnerEvents.h"
#include "core/QXSeqList.h"

namespace quire {

class TQXStyle;
class TFontInfo;
class TQXMarkerItemInfo;
class TQXMarkerList;
class TQXStylesInUse;
class TQXStyleRenumbering;

// The QXF reader's settings, whose members qxf/QXFOptions.h declares (and checks these sets
// against).
enum TQXFOption : uint8_t;
enum TQXFWarning : uint8_t;
enum TQXFReaderStyleMode : uint8_t;
using TQXFOptions = TQXSet<TQXFOption, 18>;
using TQXFWarnings = TQXSet<TQXFWarning, 11>;

using TQXItemList = std::vector<std::unique_ptr<TCustomQXItemInfo>>;
using TQXItemSpan = std::span<const std::unique_ptr<TCustomQXItemInfo>>;

// A document: a flat, ordered list of items over a style sheet. Paragraphs are marked by flags on
// the items that begin them; checkpoints form a chain in document order.
class TCustomQXData {
public:
  explicit TCustomQXData(TQXStyle* Style = nullptr);
  TCustomQXData(const TCustomQXData&) = delete;
  TCustomQXData& operator=(const TCustomQXData&) = delete;
  virtual ~TCustomQXData();

  virtual TQXStyle* GetQXStyle() const { return FStyle; }
  void SetQXStyle(TQXStyle* Style) { FStyle = Style; }

  // The document this one lies in (a table cell's lies in its table's document), null for a
  // root document; and the outermost one.
  virtual TCustomQXData* GetParentData() const { return nullptr; }
  const TCustomQXData* GetRootData() const;
  TCustomQXData& GetAbsoluteRootData();
  // The rotation the document is laid out under, and the one of all documents it lies in
  // together.
  virtual TQXDocRotation GetRotation() const { return qxrotNone; }
  TQXDocRotation GetAbsoluteRotation() const;

  // Reported while long texts are added or read (over 1,000,000 bytes).
  TQXProgressEvent OnProgress;

  // QXF reading settings and the warnings of the last read. A new document has the reader's
  // default settings.
  TQXFOptions QXFOptions;
  TQXFWarnings QXFWarnings;
  TQXFReaderStyleMode QXFTextStylesReadMode;
  TQXFReaderStyleMode QXFParaStylesReadMode;
  // What reads ask the owner for; a document inside another asks its parent's when its own
  // event is unassigned.
  TQXFOwnerEvents QXFOwnerEvents;
  const TQXFOwnerEvents& GetQXFOwnerEvents() const;

  // What a note reference shows in this document when it lies in no note: nothing, unless the
  // view showing the document says.
  virtual std::u16string GetNoteText() const { return {}; }

  // The sequence items in document order, numbered by series.
  const TQXSeqList& SeqList() const { return FSeqList; }

  // Document-level data of a root document: free-form properties and page parameters.
  std::vector<std::u16string> DocProperties;
  TQXDocParameters DocParameters;

  // Documents owned elsewhere (header, footer, ...) that files carry inside this one, by name.
  void RegisterSubDocument(const std::u16string& Name, TCustomQXData* Document);
  TCustomQXData* GetSubDocument(const std::u16string& Name) const;
  const std::map<std::u16string, TCustomQXData*>& SubDocuments() const { return FSubDocuments; }

  int32_t FFirstJumpNo = 0;
  // List and level of the first paragraph when it continues a list of a preceding container.
  int32_t FFirstParaListNo = -1;
  int32_t FFirstParaLevel = -1;

  // --- Adding. Each appends at the end; ParaNo -1 continues the current paragraph.
  void AddNL(const std::u16string& s, int StyleNo, int ParaNo) {
    AddNLTag(s, StyleNo, ParaNo, u"");
  }
  void AddNLTag(const std::u16string& s, int StyleNo, int ParaNo, const std::u16string& Tag);
  void AddNLWTag(const std::u16string& s, int StyleNo, int ParaNo, const std::u16string& Tag) {
    AddNLTag(s, StyleNo, ParaNo, Tag);
  }
  // From 8-bit text in the style's code page.
  void AddNLATag(const std::string& s, int StyleNo, int ParaNo, const std::u16string& Tag);
  // From storage bytes, taken as they are.
  void AddNLR(const std::string& s, int StyleNo, int ParaNo) { AddNLRTag(s, StyleNo, ParaNo, u""); }
  void AddNLRTag(const std::string& s, int StyleNo, int ParaNo, const std::u16string& Tag);
  void AddFmt(std::u16string_view Format, const std::vector<TQXFormatArg>& Args, int StyleNo,
              int ParaNo);

  // Multi-line text: cut at CR, LF, CR LF, LF CR and form feed; the first piece goes into
  // FirstParaNo, later pieces start paragraphs in OtherParaNo.
  void AddTextNL(const std::u16string& s, int StyleNo, int FirstParaNo, int OtherParaNo) {
    AddTextNLW(s, StyleNo, FirstParaNo, OtherParaNo);
  }
  void AddTextNLW(const std::u16string& s, int StyleNo, int FirstParaNo, int OtherParaNo);
  void AddTextNLA(const std::string& s, int StyleNo, int FirstParaNo, int OtherParaNo);
  void AddTextNLR(const std::string& s, int StyleNo, int FirstParaNo, int OtherParaNo,
                  const std::u16string& Tag);
  // All pieces in one paragraph, as line breaks.
  void AddTextBlockNLA(const std::string& s, int StyleNo, int ParaNo, const std::u16string& Tag);

  void AddTab(int TextStyleNo, int ParaNo);
  void AddBreakEx(int32_t Width, TQXBreakStyle Style, TColor Color) {
    AddBreakExTag(Width, Style, Color, u"");
  }
  void AddBreakExTag(int32_t Width, TQXBreakStyle Style, TColor Color, const std::u16string& Tag);
  void AddBreak() { AddBreakEx(1, qxbsLine, clNone); }
  void AddPictureEx(const std::string& Name, std::unique_ptr<TQXGraphic> Graphic, int ParaNo,
                    TQXVAlign VAlign) {
    AddPictureExTag(Name, std::move(Graphic), ParaNo, VAlign, u"");
  }
  void AddPictureExTag(const std::string& Name, std::unique_ptr<TQXGraphic> Graphic, int ParaNo,
                       TQXVAlign VAlign, const std::u16string& Tag);
  void AddHotPicture(const std::string& Name, std::unique_ptr<TQXGraphic> Graphic, int ParaNo,
                     TQXVAlign VAlign) {
    AddHotPictureTag(Name, std::move(Graphic), ParaNo, VAlign, u"");
  }
  void AddHotPictureTag(const std::string& Name, std::unique_ptr<TQXGraphic> Graphic, int ParaNo,
                        TQXVAlign VAlign, const std::u16string& Tag);
  void AddBulletEx(const std::string& Name, int ImageIndex, TQXImageList* ImageList, int ParaNo) {
    AddBulletExTag(Name, ImageIndex, ImageList, ParaNo, u"");
  }
  void AddBulletExTag(const std::string& Name, int ImageIndex, TQXImageList* ImageList, int ParaNo,
                      const std::u16string& Tag);
  void AddHotspotEx(const std::string& Name, int ImageIndex, int HotImageIndex,
                    TQXImageList* ImageList, int ParaNo) {
    AddHotspotExTag(Name, ImageIndex, HotImageIndex, ImageList, ParaNo, u"");
  }
  void AddHotspotExTag(const std::string& Name, int ImageIndex, int HotImageIndex,
                       TQXImageList* ImageList, int ParaNo, const std::u16string& Tag);

  // A prepared item with UTF-16 text, stored by the item's qxioUnicode flag.
  void AddItem(const std::u16string& Text, std::unique_ptr<TCustomQXItemInfo> Item);
  // A prepared item with raw storage text; paragraph flags adjusted when AdjustPara.
  void AddItemR(const std::string& Text, std::unique_ptr<TCustomQXItemInfo> Item, bool AdjustPara);
  // A prepared item stored exactly as it is.
  void AddItemAsIsR(const std::string& Text, std::unique_ptr<TCustomQXItemInfo> Item);
  // A prepared item inserted before item Index exactly as it is.
  void InsertItemAsIsR(int Index, std::string Text, std::unique_ptr<TCustomQXItemInfo> Item);

  // Creates the pending checkpoint (attached to the next item added) and returns its index;
  // when one is pending already, returns its index and creates nothing.
  int AddNamedCheckpointExTag(const std::u16string& Name, bool RaiseEvent,
                              const std::u16string& Tag);
  TQXCPInfo* GetPendingCheckpoint() const { return FNotAddedCP.get(); }
  // Detaches the pending checkpoint (null when there is none); it no longer counts.
  std::unique_ptr<TQXCPInfo> TakePendingCheckpoint();
  // Makes CP the pending checkpoint again, unless another one is pending by now.
  void RestorePendingCheckpoint(std::unique_ptr<TQXCPInfo> CP);

  // While false, an item that would start a paragraph starts a line break instead (except the
  // first item and full-width items).
  void SetAddParagraphMode(bool AllowNewPara) { FAllowNewPara = AllowNewPara; }

  // --- QXF. Readers return false on failure and keep the items read before it; Color receives
  // the background colour when backgrounds are loaded.
  bool LoadQXF(const std::string& FileName, TColor& Color, TQXBackground* Background,
               TQXLayoutInfo* Layout);
  bool LoadQXFFromStream(std::istream& Stream, TColor& Color, TQXBackground* Background,
                         TQXLayoutInfo* Layout);
  // Inserts before item Index; AllowReplaceStyles makes it a full load of styles and settings.
  bool InsertQXFFromStream(std::istream& Stream, int Index, TColor& Color,
                           TQXBackground* Background, TQXLayoutInfo* Layout,
                           bool AllowReplaceStyles);
  // Appends; ParaNo -1 lets the first item continue the last paragraph.
  bool AppendQXFFromStream(std::istream& Stream, int ParaNo, TColor& Color,
                           TQXBackground* Background);
  // The same on bytes already in memory.
  bool LoadQXFFromBytes(std::string_view Bytes, TColor& Color, TQXBackground* Background,
                        TQXLayoutInfo* Layout);

  // --- Reading and changing.
  int ItemCount() const { return static_cast<int>(FItems.size()); }
  // The item at i; an index out of bounds throws.
  const TCustomQXItemInfo& GetItem(int i) const { return *FItems[CheckedItemNo(i)]; }
  TCustomQXItemInfo& GetItem(int i) { return *FItems[CheckedItemNo(i)]; }
  int GetItemStyle(int i) const { return GetItem(i).StyleNo; }
  int GetItemPara(int i) const { return GetItem(i).ParaNo; }
  TQXItemOptions GetItemOptions(int i) const { return GetItem(i).ItemOptions; }
  bool IsParaStart(int i) const { return GetItem(i).IsParaStart(); }
  bool IsFromNewLine(int i) const { return GetItem(i).IsFromNewLine(); }

  std::u16string GetItemText(int i) const { return GetItemTextW(i); }
  std::u16string GetItemTextW(int i) const;
  // The text of an item of this document, or of one about to be inserted into it.
  std::u16string GetItemTextW(const TCustomQXItemInfo& Item) const { return FromStorage(Item); }
  std::string GetItemTextA(int i) const;
  std::string GetItemTextExA(int i, int CodePage) const;
  const std::string& GetItemTextR(int i) const { return GetItem(i).ItemText; }
  void SetItemTextR(int i, const std::string& s) { GetItem(i).ItemText = s; }
  void SetItemText(int i, const std::u16string& s) { SetItemTextW(i, s); }
  void SetItemTextW(int i, const std::u16string& s);
  void SetItemTextA(int i, const std::string& s);
  const std::u16string& GetItemTag(int i) const { return GetItem(i).GetTag(); }
  void SetItemTag(int i, const std::u16string& Tag) { GetItem(i).SetTag(Tag); }
  // Length in caret positions: 1 for a non-text item, else the number of characters.
  int GetItemLength(int i) const;

  int GetItemCodePage(int i) const;
  int GetStyleCodePage(int StyleNo) const;
  // The text style number an item's text is in: qxsDefStyle resolves to the paragraph's.
  int GetActualStyle(const TCustomQXItemInfo& Item) const;
  int GetActualStyleEx(int StyleNo, int ParaNo) const;

  TQXVAlign GetItemVAlign(int i) const;
  void SetItemVAlign(int i, TQXVAlign VAlign);
  bool GetPageBreaksBeforeItems(int i) const {
    return GetItemOptions(i).Contains(qxioPageBreakBefore);
  }
  void SetPageBreaksBeforeItems(int i, bool On) { GetItem(i).SetPageBreakBefore(On); }
  bool GetClearLeft(int i) const { return GetItemOptions(i).Contains(qxioClearLeft); }
  void SetClearLeft(int i, bool On) { GetItem(i).SetClearLeft(On); }
  bool GetClearRight(int i) const { return GetItemOptions(i).Contains(qxioClearRight); }
  void SetClearRight(int i, bool On) { GetItem(i).SetClearRight(On); }

  // --- Checkpoints, in document order; the pending one counts last.
  int CPCount() const { return FCPCount; }
  TQXCPInfo* GetFirstCheckpoint() const { return FFirstCP ? FFirstCP : FNotAddedCP.get(); }
  TQXCPInfo* GetLastCheckpoint() const { return FNotAddedCP ? FNotAddedCP.get() : FLastCP; }
  TQXCPInfo* GetNextCheckpoint(TQXCPInfo* CP) const;
  TQXCPInfo* GetPrevCheckpoint(TQXCPInfo* CP) const;
  TQXCPInfo* GetItemCheckpoint(int ItemNo) const { return GetItem(ItemNo).Checkpoint.get(); }
  // The index of the checkpoint's item; -1 for the pending checkpoint.
  int GetCheckpointItemNo(TQXCPInfo* CP) const;
  int GetCheckpointNo(TQXCPInfo* CP) const;
  TQXCPInfo* GetCheckpointByNo(int No) const;
  TQXCPInfo* FindCheckpointByName(const std::u16string& Name) const;
  TQXCPInfo* FindCheckpointByTag(const std::u16string& Tag) const;
  // Removes and frees the checkpoint of item ItemNo; false when it has none.
  bool RemoveCheckpoint(int ItemNo);
  // Attaches a new checkpoint to an item that has none.
  TQXCPInfo& SetCheckpointInfo(int ItemNo, const std::u16string& Name, bool RaiseEvent,
                               const std::u16string& Tag);

  // --- List markers. The root document keeps one marker list for itself and the documents
  // inside it, created on first need and gone with its last marker.
  TQXMarkerList* GetMarkers(bool AllowCreate);
  // The markers of an earlier part of the document, restored from a file; null when none.
  TQXMarkerList* GetPrevMarkers();
  // Makes the paragraph of item AItemNo (a new paragraph at the end when AItemNo is no item's
  // index, in AParaNo or else the last paragraph's style) a list paragraph: its marker takes
  // the list, level, start value and whether numbering restarts there. Returns the marker's
  // index, -1 for a paragraph that begins with a full-width item.
  int SetListMarkerInfo(int AItemNo, int AListNo, int AListLevel, int AStartFrom, int AParaNo,
                        bool AUseStartFrom);
  // Removes the marker of the paragraph of item ItemNo, if it has one.
  void RemoveListMarker(int ItemNo);
  // The marker of the paragraph of item ItemNo: its index (-1 when none), list, level, start
  // value and restart flag.
  int GetListMarkerInfo(int ItemNo, int& ListNo, int& ListLevel, int& StartFrom,
                        bool& UseStartFrom) const;
  // Recomputes the counters from the marker at ItemNo, registering it first when it is not yet
  // in the marker list (creating the list only when AllowCreateList).
  void RecalcMarker(int ItemNo, bool AllowCreateList);

  // --- Deleting and whole-document operations.
  void DeleteItems(int First, int Count);
  // Joins each text item of First..Last to the text item before it when it continues that
  // item's line in the same style and storage, with the same tag and hint and no checkpoint of
  // its own: the same text in fewer items.
  void MassSimpleConcate(int First, int Last);
  // Whether Item, stored after Prev, would be joined to it by MassSimpleConcate.
  static bool JoinsPrevious(const TCustomQXItemInfo& Prev, const TCustomQXItemInfo& Item);
  void Clear();
  // The items of the paragraphs (or, for sections, the lines) that First..Last touch.
  void ExpandToPara(int First, int Last, int& ParaStart, int& ParaEnd) const;
  void ExpandToParaSection(int First, int Last, int& SectionStart, int& SectionEnd) const;
  void SetParagraphStyleToAll(int ParaNo);
  // Appends copies of Source's items (with their checkpoints).
  void AppendFrom(const TCustomQXData& Source);
  // Moves all of Source's items here, leaving it empty.
  void DrainFrom(TCustomQXData& Source);
  // Restores the paragraph invariants at item i after items were joined there: the first item
  // and the items beside a full-width one start paragraphs, and the items of one paragraph
  // have one paragraph style.
  void FixSeam(int i);

  // --- Styles in use and units (QXDataStyles.cpp). The whole-document forms act on a root
  // document together with its registered sub-documents over the same sheet (the operations
  // over several documents of one sheet are in QXSharedSheet.h); without a sheet they do
  // nothing. Drawing items and font caches of a laid-out document name the old style numbers
  // and sizes: the owner clears them (as it does around Clear) and formats again.
  // Marks the styles the items use, those of the documents inside them (notes' documents), the
  // list the first paragraph continues and the lists of the earlier part's markers.
  void MarkStylesInUse(TQXStylesInUse& InUse) const;
  // Renumbers the same references after the sheet's styles were renumbered; once per
  // renumbering, which DeleteMarkedStyles does.
  void UpdateStyles(const TQXStyleRenumbering& Renumbering);
  // Deletes from the sheet the styles InUse leaves unmarked and renumbers what refers to styles.
  void DeleteMarkedStyles(const TQXStylesInUse& InUse);
  // Marks the styles in use and deletes the unused ones of the kinds asked for.
  void DeleteUnusedStyles(bool TextStyles, bool ParaStyles, bool ListStyles);
  // Converts the sheet and the items' lengths to Units; nothing when the sheet is in Units.
  void ConvertDocToUnits(TQXStyleUnits Units);
  void ConvertDocToTwips() { ConvertDocToUnits(qxstuTwips); }
  void ConvertDocToPixels() { ConvertDocToUnits(qxstuPixels); }
  // Converts the lengths of the items, and of the documents inside them, from From to To; the
  // sheet is left as it is.
  void ConvertItemsToUnits(TQXStyleUnits From, TQXStyleUnits To);

  // Throws EQuireError naming the first broken invariant: an item's own flags, where paragraphs
  // start and the paragraph style their items share, the checkpoint chain and count.
  virtual void CheckInvariants() const;

protected:
  TQXItemList FItems;

private:
  int CheckedItemNo(int i) const {
    if (i < 0 || i >= ItemCount())
      ThrowItemIndex();
    return i;
  }
  [[noreturn]] static void ThrowItemIndex();
  void SetDefaultQXFSettings();
  // Paragraph adjustment of an item about to be appended.
  void PrepareItem(TCustomQXItemInfo& Item);
  // Checkpoints, Inserting, storing at Index and Inserted.
  void StoreItem(int Index, std::string Text, std::unique_ptr<TCustomQXItemInfo> Item);
  void StoreItem(std::string Text, std::unique_ptr<TCustomQXItemInfo> Item) {
    StoreItem(ItemCount(), std::move(Text), std::move(Item));
  }
  // Adjusts the paragraph, sets the Unicode flag from the actual style, stores the item with
  // the text MakeStorage gives for it.
  template <typename TMakeStorage>
  void AddTextItem(std::unique_ptr<TCustomQXItemInfo> Item, TMakeStorage MakeStorage);
  std::unique_ptr<TCustomQXItemInfo> NewTextItem(int StyleNo, int ParaNo,
                                                 const std::u16string& Tag) const;
  void AddNonText(const std::string& Name, std::unique_ptr<TCustomQXItemInfo> Item, int ParaNo,
                  const std::u16string& Tag);
  template <typename TChar>
  void AddLines(std::basic_string_view<TChar> s, int StyleNo, int FirstParaNo, int OtherParaNo,
                const std::u16string& Tag, bool AsLineBreaks);
  template <typename TChar>
  void AddLinePiece(std::basic_string_view<TChar> Piece, int StyleNo, int ParaNo, bool LineBreak,
                    bool PageBreak, const std::u16string& Tag);
  int ItemCodePage(const TCustomQXItemInfo& Item) const;
  // Storage form of UTF-16 text, or of 8-bit text in the item's code page, by its Unicode flag.
  std::string ToStorage(const std::u16string& Text, const TCustomQXItemInfo& Item) const;
  std::string AnsiToStorage(const std::string& Bytes, const TCustomQXItemInfo& Item) const;
  std::u16string FromStorage(const TCustomQXItemInfo& Item) const;
  bool IsSymbolItem(const TCustomQXItemInfo& Item) const;
  int SpacesInTab() const;

  void LinkCheckpoint(std::unique_ptr<TQXCPInfo>& Slot, TCustomQXItemInfo& Item, int ItemNo);
  void UnlinkCheckpoint(TQXCPInfo& CP);
  void CheckCheckpoint(TQXCPInfo* CP) const;
  // The checkpoint after CP in document order, the pending one last.
  TQXCPInfo* NextInOrder(TQXCPInfo* CP) const;
  TQXCPInfo* FindCheckpoint(const std::function<bool(const TQXCPInfo&)>& Matches) const;
  // Takes leaving items out of the sequence and marker lists and out of the checkpoint chain.
  // What follows them is renumbered once however many go; not when the whole document goes.
  void ReleaseItems(TQXItemSpan Items, bool Renumber);
  // Puts the marker at ItemNo into the marker list after the nearest earlier marker.
  void RegisterMarker(int ItemNo);
  void UnregisterMarkers(TQXItemSpan Items, bool Recalc);
  // The markers among Items and in the documents of the notes among them.
  static void CollectMarkers(TQXItemSpan Items, std::vector<TQXMarkerItemInfo*>& Markers);
  std::unique_ptr<TCustomQXItemInfo> CopyItem(const TCustomQXItemInfo& Item) const;

  TQXStyle* FStyle;
  bool FAllowNewPara = true;
  TQXCPInfo* FFirstCP = nullptr;
  TQXCPInfo* FLastCP = nullptr;
  std::unique_ptr<TQXCPInfo> FNotAddedCP;
  int FCPCount = 0;
  std::map<std::u16string, TCustomQXData*> FSubDocuments;
  TQXSeqList FSeqList;
  std::unique_ptr<TQXMarkerList> FMarkers; // of a root document
};

} // namespace quire
