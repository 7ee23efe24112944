/*
 * Turns the events of an RTF reader into items of a rich text document. The constructor hooks the
 * handlers to FReader, Read runs the parse, and text, pictures, sequences and notes get their
 * paragraph style from ParaStyleAt and go in through Insert. FCurrent is the part being filled
 * (the main document, a header or footer, or a note), with its own insert place, pending bookmark
 * and pending page break; the header and note handlers switch it. ParaStyleAt may itself insert a
 * list marker and change the position, so it has to run before the item's own Insert, which takes
 * the changed position. Document settings are written when parsing ends, unless the RTF is
 * inserted into existing content.
 */
#include "rtf/QXRTFImport.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/QXStrings.h"
#include "base/QXTextEncoding.h"
#include "core/QXData.h"
#include "core/QXGraphicItemInfo.h"
#include "core/QXItemKinds.h"
#include "core/QXMarkerItemInfo.h"
#include "core/QXNoteItemInfo.h"
#include "core/QXSeqItemInfo.h"
#include "core/QXTabItemInfo.h"
#include "core/QXTextItemInfo.h"
#include "rtf/QXRTFReaderProperties.h"
#include "styles/QXStyle.h"

namespace quire {

// Items are added after those the document already has, so a document that is to be replaced must
// be cleared before its part is made.
TQXRTFPart::TQXRTFPart(TCustomQXData& Data, TQXRTFStyleChooser& Styles, TQXRTFStyleAdded Added)
    : Data(Data), Sheet(*Data.GetQXStyle()), Styles(Styles), Lists(Sheet, std::move(Added)),
      InsertPoint(Data.ItemCount()) {}

// ChooserOf runs while FMain is being initialized and uses FSettings and FChoosers, so both must
// be constructed before FMain. A document that already has items counts as insert mode even when
// the caller did not ask for it, which keeps its page settings and its headers and footers as they
// are.
TQXRTFImport::TQXRTFImport(TQXRTFReaderProperties& Settings, TCustomQXData& Data, bool InsertMode)
    : FSettings(Settings), FInsertMode(InsertMode || Data.ItemCount() > 0),
      FMain(Data, ChooserOf(Data), TellOwner(Data)) {
  FReader.PixelsPerInch = StylePPI();
  FReader.ConvertHighlight = Settings.ConvertHighlight;
  FReader.BasePath = Settings.BasePath;
  FReader.ExtractMetafileBitmaps = Settings.ExtractMetafileBitmaps;
  FReader.TabAsSeparateChar = FMain.Sheet.SpacesInTab == 0;
  Connect();
}

// Handlers are set only for what the settings want read; the others stay empty. They capture this,
// so the importer must stay at its address while the reader can call them.
void TQXRTFImport::Connect() {
  FReader.OnNewText = [this](TQXRTFReader&, std::string_view Bytes, TQXRTFTextPosition P) {
    Text(Bytes, {}, P);
  };
  if (FSettings.UnicodeMode != qxruNoUnicode)
    FReader.OnNewUnicodeText = [this](TQXRTFReader&, std::u16string_view Wide,
                                      TQXRTFTextPosition P) { Text({}, Wide, P); };
  if (!FSettings.IgnorePictures)
    FReader.OnNewPicture = [this](TQXRTFReader&, TQXRTFPicture* RTFPicture,
                                  std::unique_ptr<TQXGraphic>& Graphic, TQXRTFTextPosition P,
                                  const std::u16string& FileName, bool& Inserted) {
      Picture(RTFPicture, Graphic, P, FileName, Inserted);
    };
  if (!FSettings.IgnoreSequences)
    FReader.OnNewSeq = [this](TQXRTFReader&, TQXRTFTextPosition P, const std::u16string& Name,
                              TQXRTFSeqType Type, bool Reset,
                              int32_t StartFrom) { Sequence(P, Name, Type, Reset, StartFrom); };
  FReader.OnRequiredPageBreak = [this](TQXRTFReader&) { FCurrent->PageBreak = true; };
  if (!FSettings.IgnoreBookmarks)
    FReader.OnBookmarkStart = [this](TQXRTFReader&, const std::u16string& Name) {
      FCurrent->Bookmark = Name;
    };
  if (!FSettings.IgnoreNotes)
    FReader.OnNote = [this](TQXRTFReader&, TQXRTFNoteEventType What, TQXRTFTextPosition P) {
      Note(What, P);
    };
  if (!FInsertMode && FSettings.HasHeadersOrFooters())
    FReader.OnHeaderFooter = [this](TQXRTFReader&, TQXRTFHeaderFooterType Kind, bool Starting,
                                    bool& Supported) { HeaderFooter(Kind, Starting, Supported); };
  FReader.OnEndParsing = [this](TQXRTFReader&) { EndParsing(); };
  // The progress stage is cast from the reader's enumeration to the document's, which is right
  // only while their values agree.
  static_assert(qxprtfprStarting == int{qxpgStarting} && qxprtfprEnding == int{qxpgEnding});
  if (FMain.Data.OnProgress)
    FReader.OnProgress = [this](TQXRTFReader&, TQXRTFProgressStage Stage, int Percent) {
      FMain.Data.OnProgress(FMain.Data, static_cast<TQXProgressStage>(Stage), Percent);
    };
  if (FSettings.ParaStyleMode == qxrsAddIfNeeded)
    FReader.OnUpdateMarker = [this](TQXRTFReader&) { UpdateMarker(); };
}

// The reader's code is returned after the last marker is updated, whether or not the parse
// succeeded. OnUpdateMarker being set stands for the styles mode in which list markers exist at
// all.
TQXRTFErrorCode TQXRTFImport::Read(std::string_view Bytes) {
  const TQXRTFErrorCode Code = FReader.ReadFromBytes(Bytes);
  // The last paragraph may end with the document instead of \par.
  if (FReader.OnUpdateMarker)
    UpdateMarker();
  return Code;
}

// Runs when a paragraph's formatting is complete, since a list level can depend on properties read
// after the marker went in. It finds the marker by going back from the insert place to the item
// that starts the paragraph; a paragraph that starts with anything else has no marker and is left
// alone.
void TQXRTFImport::UpdateMarker() {
  const TQXRTFPart& Part = *FCurrent;
  FReader.FinalizeParaProps();
  const TQXRTFParaProperties& Para = *FReader.RTFState().FParaProps;
  if (Para.FListOverrideIndex < 0 || Part.InsertPoint == 0)
    return;
  int First = Part.InsertPoint - 1;
  while (First > 0 && !Part.Data.GetItem(First).IsParaStart())
    --First;
  const auto* Marker = dynamic_cast<const TQXMarkerItemInfo*>(&Part.Data.GetItem(First));
  if (!Marker)
    return;
  const TCustomQXItemInfo* Text =
      First + 1 < Part.InsertPoint ? &Part.Data.GetItem(First + 1) : nullptr;
  // The text style goes along only when a text item follows the marker and its style number lies
  // in the sheet; otherwise UpdateLevel gets nullptr.
  const bool HasText = Text && Text->IsText() && Text->StyleNo < Part.Sheet.TextStyles.Count();
  FCurrent->Lists.UpdateLevel(FReader, Para, *Marker,
                              HasText ? &Part.Sheet.TextStyles[Text->StyleNo] : nullptr);
}

// Gives the paragraph style for the item about to be inserted and corrects Position to where that
// item really stands. Call it once for an item, just before Insert: at a new paragraph it may put
// in a list marker, after which Position is rtf_ts_ContinuePara.
int TQXRTFImport::ParaStyleAt(TQXRTFTextPosition& Position, bool Provisional) {
  if (FSettings.LineBreaksAsParagraphs && Position == rtf_ts_NewLine)
    Position = rtf_ts_NewPara;
  TQXRTFPart& Part = *FCurrent;
  // A paragraph left open by a note's mark is settled as soon as another item comes, before
  // anything below looks at the items or the insert place.
  if (Part.ProvisionalPara >= 0)
    SettleParagraph();
  // The document's start, and the place after a full-width item, start a paragraph.
  if (Part.InsertPoint == 0 || Part.Data.GetItem(Part.InsertPoint - 1).IsFullWidth())
    Position = rtf_ts_NewPara;
  // An item that continues a paragraph, or starts a new line in it, takes the style of the item
  // before. There is one, because an insert place of 0 was made a new paragraph above.
  if (Position != rtf_ts_NewPara)
    return Part.Data.GetItemPara(Part.InsertPoint - 1);
  if (Provisional) {
    // Remembers the index the coming item will have. The 0 returned is only a placeholder, which
    // SettleParagraph replaces with the real style.
    Part.ProvisionalPara = Part.InsertPoint;
    return 0;
  }
  return StartParagraph(Position);
}

// Chooses the style of a new paragraph and inserts its list marker, if it has one. A list table
// reference goes before old-style numbering, and a paragraph with neither ends the old-style
// numbering.
int TQXRTFImport::StartParagraph(TQXRTFTextPosition& Position) {
  TQXRTFPart& Part = *FCurrent;
  const TQXRTFParaProperties& Para = *FReader.RTFState().FParaProps;
  const int ParaNo = Part.Styles.ParaStyle(Para);
  // Lists come in only where styles are found or added: from the list table, or from old-style
  // numbering.
  if (FSettings.ParaStyleMode == qxrsAddIfNeeded) {
    TQXRTFMarkerChoice Choice;
    if (Para.FListOverrideIndex >= 0)
      Choice = Part.Lists.Marker(FReader, Para.FListOverrideIndex, Para.FListLevel);
    else if (Para.FMarkerProps && Para.FMarkerProps->FLevel > 0)
      Choice = Part.Lists.OldStyleMarker(FReader, Para);
    else
      Part.Lists.EndOldStyleNumbering();
    // A ListNo below 0 means no marker. Otherwise the marker is the item that starts the
    // paragraph, and the caller's item must continue it instead of starting another.
    if (Choice.ListNo >= 0) {
      auto Marker = std::make_unique<TQXMarkerItemInfo>(Choice.ListNo, Choice.Level,
                                                        Choice.StartFrom, Choice.Reset);
      Marker->ParaNo = ParaNo;
      Insert(std::move(Marker), "", rtf_ts_NewPara);
      Position = rtf_ts_ContinuePara;
    }
  }
  return ParaNo;
}

// Gives a provisional paragraph its real style and marker. With Start 5 and End 6, a marker goes
// in at 5 and moves the old item to 6, where it is made to continue the paragraph; the insert
// place becomes 7, and items 5 and 6 get the style. Without a marker the insert place returns to 6
// and only item 5 is changed.
void TQXRTFImport::SettleParagraph() {
  TQXRTFPart& Part = *FCurrent;
  // The provisional mark is cleared and the end saved first, because the insert place is moved
  // back below and StartParagraph may advance it.
  const int Start = std::exchange(Part.ProvisionalPara, -1), End = Part.InsertPoint;
  // A marker goes in before the paragraph's items, which then continue it.
  Part.InsertPoint = Start;
  FReader.FinalizeParaProps();
  TQXRTFTextPosition Position = rtf_ts_NewPara;
  const int ParaNo = StartParagraph(Position);
  const int Added = Part.InsertPoint - Start;
  if (Added > 0)
    Part.Data.GetItem(Part.InsertPoint).SetSameAsPrev(true);
  Part.InsertPoint = End + Added;
  for (int i = Start; i < Part.InsertPoint; ++i)
    Part.Data.GetItem(i).ParaNo = ParaNo;
}

// The one way items enter the current part. It applies the position, the hidden state and any
// pending bookmark and page break, then either joins the text to the item before or inserts it and
// moves the insert place on.
void TQXRTFImport::Insert(std::unique_ptr<TCustomQXItemInfo> Item, std::string Storage,
                          TQXRTFTextPosition Position) {
  if (Position == rtf_ts_ContinuePara)
    Item->SetSameAsPrev(true);
  else if (Position == rtf_ts_NewLine)
    Item->SetBR(true);
  if (!Item->IsText())
    if (auto* NonText = dynamic_cast<TQXNonTextItemInfo*>(Item.get()))
      NonText->Hidden = FReader.RTFState().FCharProps.FHidden;
  TQXRTFPart& Part = *FCurrent;
  // Kept in a variable because the name is cleared here, while the joining below still has to
  // know: text after a bookmark must not join the text before it, or the bookmark's place would be
  // lost.
  const bool Marked = !Part.Bookmark.empty();
  if (Marked) {
    Part.Data.AddNamedCheckpointExTag(Part.Bookmark, false, u"");
    Part.Bookmark.clear();
  }
  // A page break waits in the part until an item comes to carry it. In a list paragraph that is
  // the marker, which is inserted first.
  if (Part.PageBreak) {
    Item->SetPageBreakBefore(true);
    Part.PageBreak = false;
  }
  // Text that continues the text before in its style joins it, as MassSimpleConcate would:
  // most runs come apart only in the RTF's groups.
  if (!Marked && Part.InsertPoint > 0) {
    TCustomQXItemInfo& Prev = Part.Data.GetItem(Part.InsertPoint - 1);
    if (TCustomQXData::JoinsPrevious(Prev, *Item)) {
      Prev.ItemText += Storage;
      return;
    }
  }
  Part.Data.InsertItemAsIsR(Part.InsertPoint++, std::move(Storage), std::move(Item));
}

// Keeps the header and footer distances for EndParsing. Values from the first page's section
// replace earlier ones; other calls only fill what is still empty, and distances of 0 or less are
// ignored. If a header event gave 720 and the first text's section says 1000, 1000 stays, and a
// later header with 500 does not change it.
void TQXRTFImport::RememberBandPlaces(bool FirstPage) {
  const TQXRTFSectProperties& Section = FReader.RTFState().FSectProps;
  if ((FirstPage || !FHeaderYTw) && Section.FHeaderYTw > 0)
    FHeaderYTw = Section.FHeaderYTw;
  if ((FirstPage || !FFooterYTw) && Section.FFooterYTw > 0)
    FFooterYTw = Section.FFooterYTw;
  if (FirstPage)
    FTitlePage = Section.FHasTitlePage;
}

void TQXRTFImport::Text(std::string_view Bytes, std::u16string_view Wide,
                        TQXRTFTextPosition Position) {
  // The first text of the main document fixes the first page's section. This sets FTitlePage, so
  // it happens once, and it comes before the test for hidden text, which therefore counts too.
  if (FCurrent == &FMain && !FTitlePage)
    RememberBandPlaces(true);
  const TQXRTFCharProperties& Props = FReader.RTFState().FCharProps;
  if (FSettings.SkipHiddenText && Props.FHidden)
    return;
  // The text goes as UTF-16 or as 8-bit text in its code page, stored as the item stores it.
  bool Unicode = FSettings.UnicodeMode == qxruOnlyUnicode;
  const bool FromWide = Bytes.empty() && !Wide.empty();
  std::string Storage;
  if (FromWide) {
    std::string Text8;
    if (FSettings.UnicodeMode == qxruMixed) {
      const int CodePage = FReader.GetCurrentCodePage();
      Text8 = UnicodeToAnsi(Wide, CodePage);
      // Mixed mode keeps 8-bit text only if it survives the way to the code page and back. A
      // Cyrillic letter in a Western code page comes back as something else, so that run is stored
      // as UTF-16.
      Unicode = AnsiToUnicode(Text8, CodePage) != Wide;
    } else if (!Unicode) {
      Text8 = FReader.UnicodeToAnsi(Wide);
    }
    Storage = Unicode ? Utf16ToLEBytes(Wide) : std::move(Text8);
  } else {
    Storage = Unicode ? AnsiToLEBytes(Bytes, FReader.GetTextCodePage()) : std::string(Bytes);
  }
  const int ParaNo = ParaStyleAt(Position);
  const std::optional<TQXRTFHyperlinkField> Link = Hyperlink();
  const TQXStyle& Sheet = FCurrent->Sheet;
  const int StyleNo = TextStyle(Link.has_value(), Unicode, false);
  // A tab alone is a tab item, as high as its run's text.
  if ((FromWide ? Wide == u"\t" : Bytes == "\t") && Sheet.SpacesInTab == 0) {
    auto Tab = std::make_unique<TQXTabItemInfo>(StyleNo);
    Tab->ParaNo = ParaNo;
    Insert(std::move(Tab), "", Position);
    return;
  }
  auto Item = std::make_unique<TQXTextItemInfo>();
  Item->StyleNo = StyleNo;
  // The owner may give a link's text another text style of the same kind of storage.
  if (Link) {
    const TQXLinkUse Use = ReadHyperlink(*Link, StyleNo);
    // A style number outside the sheet, or one whose Unicode setting differs, is not taken:
    // Storage is already encoded for the first style and would be read wrongly under the other.
    if (Use.StyleNo >= 0 && Use.StyleNo < Sheet.TextStyles.Count() &&
        Sheet.TextStyles[Use.StyleNo].Unicode == Unicode)
      Item->StyleNo = Use.StyleNo;
    Item->SetTag(Use.Tag);
    Item->SetHint(Link->Hint);
  }
  Item->ParaNo = ParaNo;
  Item->ItemOptions.Set(qxioUnicode, Unicode);
  Insert(std::move(Item), std::move(Storage), Position);
}

// Inserted tells the reader whether the picture was taken. It stays as it came when the picture is
// hidden and skipped, or when there is nothing to show for it.
void TQXRTFImport::Picture(TQXRTFPicture* RTFPicture, std::unique_ptr<TQXGraphic>& Graphic,
                           TQXRTFTextPosition Position, const std::u16string& FileName,
                           bool& Inserted) {
  if (FSettings.SkipHiddenText && FReader.RTFState().FCharProps.FHidden)
    return;
  if (!Graphic) {
    // A shape's picture that cannot be loaded leaves its plain alternative to be read.
    if (RTFPicture && RTFPicture->FShpPict)
      return;
    // Without pictures on the platform there is not even the invalid one: nothing is shown.
    const TQXGraphic* Invalid = FCurrent->Sheet.GetInvalidPicture();
    if (!Invalid)
      return;
    Graphic = Invalid->Clone();
  }
  const bool Metafile = Graphic->ClassName() == "TMetafile";
  const int32_t ScaleX = RTFPicture ? RTFPicture->FPicScaleX : 100;
  const int32_t ScaleY = RTFPicture ? RTFPicture->FPicScaleY : 100;
  const int32_t GoalW = RTFPicture ? RTFPicture->SuggestedWidthTw : 0;
  const int32_t GoalH = RTFPicture ? RTFPicture->SuggestedHeightTw : 0;
  const int Ppi = StylePPI();
  const int32_t NaturalW = Graphic->Width(), NaturalH = Graphic->Height();
  const int32_t W = GoalW > 0 ? TwipsToPixels(GoalW, Ppi) : NaturalW;
  const int32_t H = GoalH > 0 ? TwipsToPixels(GoalH, Ppi) : NaturalH;
  // A linked picture is a hot one unless the owner wants a plain picture.
  const std::optional<TQXRTFHyperlinkField> Link = Hyperlink();
  // The owner's own item comes first. Only when it declines does this method ask for a paragraph
  // style, as InsertCustomImage does so itself for an item it inserts.
  if (InsertCustomImage(RTFPicture, Graphic, Link.has_value(), Position, FileName)) {
    Inserted = true;
    return;
  }
  const TQXLinkUse Use = Link ? ReadHyperlink(*Link, qxsHotPicture) : TQXLinkUse{qxsPicture, {}};
  std::unique_ptr<TQXGraphicItemInfo> Item;
  if (Use.StyleNo == qxsHotPicture)
    Item = std::make_unique<TQXHotGraphicItemInfo>(std::move(Graphic), qxvaBaseline);
  else
    Item = std::make_unique<TQXGraphicItemInfo>(std::move(Graphic), qxvaBaseline);
  if (Link) {
    Item->SetTag(Use.Tag);
    Item->SetHint(Link->Hint);
  }
  Inserted = true;
  // A metafile or a scaled picture gets its size; another only a size other than its own.
  if (Metafile || ScaleX != 100 || ScaleY != 100 || W != NaturalW || H != NaturalH) {
    // Within the lengths an object may have, however large the scale.
    const auto Scaled = [&](int32_t Pixels, int32_t Scale) {
      // At 96 pixels per inch a goal width of 1440 twips is 96 pixels; a scale of 50 makes it 48
      // pixels, which is 720 twips, and that is turned into the sheet's units.
      const int32_t Twips = PixelsToTwips(Saturated(std::llround(Pixels * (Scale / 100.0))), Ppi);
      return ObjectLength(FCurrent->Sheet.TwipsToUnits(Twips).Value());
    };
    Item->ImageWidth = Scaled(W, ScaleX);
    Item->ImageHeight = Scaled(H, ScaleY);
  }
  if (FSettings.StoreImagesFileNames && !FileName.empty())
    Item->SetExtraStrProperty(qxespImageFileName, FileName);
  Item->ParaNo = ParaStyleAt(Position);
  Insert(std::move(Item), "", Position);
}

int TQXRTFImport::TextStyle(bool InLink, bool Unicode, bool NoteMark) {
  const TQXRTFReaderState& State = FReader.RTFState();
  return FCurrent->Styles.TextStyle(FReader, State.FCharProps,
                                    {InLink, Unicode, NoteMark, State.FParaProps->FBiDiMode});
}

// Goes from the innermost open field outwards, so a field inside a link's text still finds the
// link, and of nested links the nearest counts.
std::optional<TQXRTFHyperlinkField> TQXRTFImport::Hyperlink() const {
  for (const TQXRTFField* Field = FReader.RTFState().FField; Field; Field = Field->FParent) {
    const TQXRTFFieldInstruction Instruction = SplitFieldInstruction(Field->FFieldCode);
    if (Instruction.Keyword == u"HYPERLINK")
      return ParseHyperlinkField(Instruction.Arguments, Utf8ToUtf16(FSettings.BasePath),
                                 FSettings.BasePathLinks);
  }
  return std::nullopt;
}

// Without a handler the link keeps the given style and has its target as tag; a handler may change
// both. Callers check the style number before using it.
TQXRTFImport::TQXLinkUse TQXRTFImport::ReadHyperlink(const TQXRTFHyperlinkField& Link,
                                                     int StyleNo) const {
  TQXLinkUse Use{StyleNo, Link.Target};
  std::u16string Name;
  if (const auto& Event = FCurrent->Data.GetQXFOwnerEvents().OnReadHyperlink)
    Event(FCurrent->Data, Link.Target, Link.Extras, qxlfRTF, Use.StyleNo, Use.Tag, Name);
  return Use;
}

// False means that nothing was inserted and Picture goes on with Graphic. The handler gets Graphic
// by reference, so one that returns no item must leave it usable.
bool TQXRTFImport::InsertCustomImage(const TQXRTFPicture* RTFPicture,
                                     std::unique_ptr<TQXGraphic>& Graphic, bool Hypertext,
                                     TQXRTFTextPosition Position, const std::u16string& FileName) {
  if (!FSettings.OnCustomImageItem)
    return false;
  std::u16string Name;
  std::unique_ptr<TCustomQXItemInfo> Item = FSettings.OnCustomImageItem(
      FSettings, FCurrent->Data, Graphic, Hypertext, RTFPicture, FileName, Name);
  if (!Item)
    return false;
  Item->ParaNo = ParaStyleAt(Position);
  Insert(std::move(Item), "", Position);
  // The name is set after Insert, when the item has its index, just before the insert place.
  if (!Name.empty())
    FCurrent->Data.SetItemTextW(FCurrent->InsertPoint - 1, Name);
  return true;
}

void TQXRTFImport::Sequence(TQXRTFTextPosition Position, const std::u16string& Name,
                            TQXRTFSeqType Type, bool Reset, int32_t StartFrom) {
  if (FSettings.SkipHiddenText && FReader.RTFState().FCharProps.FHidden)
    return;
  // The series of notes are the engine's own.
  const bool NoteSeries = SameText(Name, TQXFootnoteItemInfo::FootnoteSeqName) ||
                          SameText(Name, TQXEndnoteItemInfo::EndnoteSeqName);
  const std::optional<TQXRTFHyperlinkField> Link = Hyperlink();
  const int StyleNo = TextStyle(Link.has_value(), FSettings.UnicodeMode != qxruNoUnicode, false);
  auto Item = std::make_unique<TQXSeqItemInfo>(NoteSeries ? u"_" + Name : Name,
                                               static_cast<TQXSeqType>(Type), StyleNo, StartFrom,
                                               Reset, u"");
  if (Link) {
    const TQXLinkUse Use = ReadHyperlink(*Link, StyleNo);
    if (Use.StyleNo >= 0 && Use.StyleNo < FCurrent->Sheet.TextStyles.Count())
      Item->SetAssociatedTextStyleNo(Use.StyleNo);
    Item->SetTag(Use.Tag);
    Item->SetHint(Link->Hint);
  }
  Item->ParaNo = ParaStyleAt(Position);
  Insert(std::move(Item), "", Position);
}

// Writes the document's page settings, view and properties, only for a whole document and when the
// settings ask for them. Header and footer distances that were never found leave the present
// values; the title page flag falls back to the last section when no text fixed it.
void TQXRTFImport::EndParsing() {
  if (FInsertMode || !FSettings.ReadDocParameters)
    return;
  TQXDocParameters& P = FMain.Data.GetAbsoluteRootData().DocParameters;
  const TQXRTFDocProperties& Doc = FReader.DocProps();
  const auto Units = [&P](int32_t Twips) { return TwipsToUnits(Twips, P.Units); };
  P.PageWidth = Units(Doc.FPaperWidthTw);
  P.PageHeight = Units(Doc.FPaperHeightTw);
  P.LeftMargin = Units(Doc.FLeftMarginTw);
  P.RightMargin = Units(Doc.FRightMarginTw);
  P.TopMargin = Units(Doc.FTopMarginTw);
  P.BottomMargin = Units(Doc.FBottomMarginTw);
  P.ZoomPercent = Doc.FViewScale;
  P.ZoomMode = Doc.FZoomKind == rtf_zk_FullPage  ? qxzmFullPage
               : Doc.FZoomKind == rtf_zk_BestFit ? qxzmPageWidth
                                                 : qxzmCustom;
  P.FacingPages = Doc.FFacingPages;
  P.MirrorMargins = Doc.FMirrorMargins;
  P.Orientation = Doc.FLandscape ? qxpoLandscape : qxpoPortrait;
  P.Author = Doc.FAuthor;
  P.Title = Doc.FTitle;
  P.Comments = Doc.FComments;
  const TQXRTFSectProperties& Section = FReader.RTFState().FSectProps;
  if (FHeaderYTw)
    P.HeaderY = Units(*FHeaderYTw);
  if (FFooterYTw)
    P.FooterY = Units(*FFooterYTw);
  P.TitlePage = FTitlePage.value_or(Section.FHasTitlePage);
  if (!FSettings.IgnoreNotes)
    FMain.Sheet.FootnotePageReset = Doc.FFootnotePageRestart;
}

// Sends what follows to the header's or footer's document until the end event returns to the main
// one. Without a document for this kind Supported is left alone and FCurrent does not change.
void TQXRTFImport::HeaderFooter(TQXRTFHeaderFooterType Kind, bool Starting, bool& Supported) {
  if (!Starting) {
    FCurrent = &FMain;
    FHeaderFooter.reset();
    return;
  }
  TCustomQXData* Target = FSettings.GetHFQXData(Kind);
  if (!Target)
    return;
  // Cleared before the part is made, because the part takes its insert place from the item count.
  Target->Clear();
  FHeaderFooter = NewPart(*Target);
  FCurrent = FHeaderFooter.get();
  Supported = true;
  // Where the normal header and footer stand from the page's edge, in millimetres.
  const TQXRTFSectProperties& Section = FReader.RTFState().FSectProps;
  const auto Millimetres = [](int32_t Twips) {
    // An inch is 1440 twips or 25.4 mm, hence 127/7200: 720 twips are 12.7 mm, rounded to 13.
    return static_cast<int32_t>(std::lround(Twips * 127.0 / 7200));
  };
  RememberBandPlaces(false);
  if (Kind == rtf_hf_Header)
    FSettings.HeaderYMM = Millimetres(Section.FHeaderYTw);
  else if (Kind == rtf_hf_Footer)
    FSettings.FooterYMM = Millimetres(Section.FFooterYTw);
}

std::unique_ptr<TQXRTFPart> TQXRTFImport::NewPart(TCustomQXData& Data) {
  return std::make_unique<TQXRTFPart>(Data, ChooserOf(Data), TellOwner(Data));
}

// One chooser serves every part with the same style sheet, so the main text, notes and headers
// share their style choices. The reference stays good as the map grows, since the map holds only a
// pointer to the chooser.
TQXRTFStyleChooser& TQXRTFImport::ChooserOf(TCustomQXData& Data) {
  TQXStyle& Sheet = *Data.GetQXStyle();
  std::unique_ptr<TQXRTFStyleChooser>& Chooser = FChoosers[&Sheet];
  if (!Chooser)
    Chooser = std::make_unique<TQXRTFStyleChooser>(FSettings, Sheet, TellOwner(Data));
  return *Chooser;
}

// The document is captured by reference and must outlive the function. The event is looked up at
// each call, so a handler set later is still told.
TQXRTFStyleAdded TQXRTFImport::TellOwner(TCustomQXData& Data) {
  return [&Data](const TCustomQXInfo& Style) {
    if (const auto& Event = Data.GetQXFOwnerEvents().OnAddStyle)
      Event(Data, Style);
  };
}

// Starts every note as a footnote; an endnote event replaces it later. The index returned is that
// of the new note.
int TQXRTFImport::InsertNote(TQXRTFTextPosition Position, const std::u16string& FormatString) {
  const int StyleNo = TextStyle(false, FSettings.UnicodeMode != qxruNoUnicode, true);
  auto Note = std::make_unique<TQXFootnoteItemInfo>(qxseqDecimal, StyleNo, 1, false);
  Note->FormatString = FormatString;
  Note->ParaNo = ParaStyleAt(Position);
  Insert(std::move(Note), "", Position);
  return FCurrent->InsertPoint - 1;
}

// Makes the note's own document the current part and remembers where to return. The item at Index
// must be a note, or the cast throws. Items now go into the note's document, so FNoteIndex keeps
// pointing at the note outside.
void TQXRTFImport::EnterNote(int Index) {
  auto& Note = dynamic_cast<TCustomQXNoteItemInfo&>(FCurrent->Data.GetItem(Index));
  FNoteOwner = FCurrent;
  FNoteIndex = Index;
  FNote = NewPart(*Note.FDocument);
  FCurrent = FNote.get();
}

// The usual order is mark, start, perhaps endnote, text, end. The mark outside a note inserts the
// note and leaves its index in FPendingNote, which the start event takes and resets to -1.
void TQXRTFImport::Note(TQXRTFNoteEventType What, TQXRTFTextPosition Position) {
  switch (What) {
  case rtf_ne_Character:
    // In a note's text the mark shows the note's number; outside, it is the note.
    if (FNote) {
      auto Reference = std::make_unique<TQXNoteReferenceItemInfo>(
          TextStyle(false, FSettings.UnicodeMode != qxruNoUnicode, true));
      // A note's text often starts with its mark before the note's paragraph formatting
      // comes: the mark alone does not settle the paragraph's formatting.
      Reference->ParaNo = ParaStyleAt(Position, true);
      Insert(std::move(Reference), "", Position);
    } else {
      FPendingNote = InsertNote(Position, u"");
    }
    break;
  case rtf_ne_Start: {
    if (FNote)
      break;
    int Index = std::exchange(FPendingNote, -1);
    if (Index < 0) {
      // Without a mark, the last character of the text before is the note's mark.
      std::u16string Mark;
      TQXRTFPart& Part = *FCurrent;
      const int Last = Part.InsertPoint - 1;
      // With "word1" before a note that has no mark, the text becomes "word" and "1" becomes the
      // note's format string. With no text before, the string is empty.
      if (Last >= 0 && Part.Data.GetItem(Last).IsText() && Part.Data.GetItemLength(Last) > 0) {
        std::u16string Text = Part.Data.GetItemTextW(Last);
        Mark = Text.substr(Text.size() - 1);
        Text.pop_back();
        Part.Data.SetItemTextW(Last, Text);
      }
      Index = InsertNote(rtf_ts_ContinuePara, Mark);
    }
    EnterNote(Index);
    break;
  }
  case rtf_ne_EndNote: {
    if (!FNote || !FNoteOwner)
      break;
    // The footnote becomes an endnote with the same mark, style and tag.
    TCustomQXData& Outside = FNoteOwner->Data;
    const auto& Foot = dynamic_cast<const TCustomQXNoteItemInfo&>(Outside.GetItem(FNoteIndex));
    auto End = std::make_unique<TQXEndnoteItemInfo>(
        Foot.FNumberType, Foot.GetAssociatedTextStyleNo(), Foot.StartFrom, Foot.Reset);
    End->FormatString = Foot.FormatString;
    End->AssignParaProperties(Foot);
    End->ParaNo = Foot.ParaNo;
    End->SetTag(Foot.GetTag());
    // In after the footnote, which then goes: the paragraph around them stays as it was.
    Outside.InsertItemAsIsR(FNoteIndex + 1, "", std::move(End));
    Outside.DeleteItems(FNoteIndex, 1);
    // Back to the outer part first: EnterNote records FCurrent as the owner, which would otherwise
    // be the part of the deleted footnote. The endnote has moved down to the same index.
    FCurrent = FNoteOwner;
    EnterNote(FNoteIndex);
    break;
  }
  case rtf_ne_End:
    if (FNote) {
      // A note holding nothing after its mark still has an unsettled paragraph. It must be settled
      // while FCurrent is the note's part, as SettleParagraph works on that one.
      if (FNote->ProvisionalPara >= 0)
        SettleParagraph();
      FCurrent = FNoteOwner;
      FNote.reset();
      FNoteOwner = nullptr;
      FNoteIndex = -1;
    }
    break;
  }
}

} // namespace quire
