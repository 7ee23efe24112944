#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "rtf/QXRTFFieldCommand.h"
#include "rtf/QXRTFListImport.h"
#include "rtf/QXRTFReader.h"
#include "rtf/QXRTFStyleChoice.h"

namespace quire {

class TCustomQXData;
class TCustomQXItemInfo;
class TQXRTFReaderProperties;

// Where a read puts items now: the document read into, after its content, a note or a header
// or footer, each with the choice of styles of its style sheet (shared by the parts on one
// sheet, so that what a formatting got is remembered across them), its lists, and its pending
// bookmark and page break.
struct TQXRTFPart {
  // Added tells the owner of each style the part's read appends.
  TQXRTFPart(TCustomQXData& Data, TQXRTFStyleChooser& Styles, TQXRTFStyleAdded Added);
  TCustomQXData& Data;
  TQXStyle& Sheet;
  TQXRTFStyleChooser& Styles;
  TQXRTFListImport Lists;
  int InsertPoint;
  // The first item of a paragraph whose formatting is not settled yet (-1: none).
  int ProvisionalPara = -1;
  bool PageBreak = false;
  std::u16string Bookmark;
};

// One read of RTF into a document: the reader's events become items, inserted after the
// document's content (or into the headers and footers the settings name), in the styles the
// chooser finds or adds.
class TQXRTFImport {
public:
  TQXRTFImport(TQXRTFReaderProperties& Settings, TCustomQXData& Data, bool InsertMode);

  TQXRTFErrorCode Read(std::string_view Bytes);

private:
  void Connect();
  // A run of 8-bit text (in the reader's text code page) or of UTF-16 text.
  void Text(std::string_view Bytes, std::u16string_view Wide, TQXRTFTextPosition Position);
  void Picture(TQXRTFPicture* RTFPicture, std::unique_ptr<TQXGraphic>& Graphic,
               TQXRTFTextPosition Position, const std::u16string& FileName, bool& Inserted);
  // The owner's own item for a picture, when it makes one (OnCustomImageItem).
  bool InsertCustomImage(const TQXRTFPicture* RTFPicture, std::unique_ptr<TQXGraphic>& Graphic,
                         bool Hypertext, TQXRTFTextPosition Position,
                         const std::u16string& FileName);
  // A SEQ field's caption: a sequence item of its series in the run's style.
  void Sequence(TQXRTFTextPosition Position, const std::u16string& Name, TQXRTFSeqType Type,
                bool Reset, int32_t StartFrom);
  void EndParsing();
  // The end of a list paragraph: its marker's level may take the paragraph's indents.
  void UpdateMarker();
  // A header or footer starts (into the container the settings give for Kind, when they give
  // one) or ends.
  void HeaderFooter(TQXRTFHeaderFooterType Kind, bool Starting, bool& Supported);
  // Keeps the current section's header and footer distances, those not kept yet; at the main
  // text's first text (FirstPage) the section is the first page's, and what it says then (a
  // \headery after its header, its title page) wins over what a header read before gave.
  void RememberBandPlaces(bool FirstPage);
  // A note's mark, its text starting (as a footnote), turning out an endnote, and ending.
  void Note(TQXRTFNoteEventType What, TQXRTFTextPosition Position);
  // A footnote at Position, marked by FormatString (its number when empty), in the note mark
  // style; its index in the current part.
  int InsertNote(TQXRTFTextPosition Position, const std::u16string& FormatString);
  // Reads into the document of the note at Index of the part outside notes.
  void EnterNote(int Index);
  // The text style of content reported now: a run's (Unicode: stored as UTF-16), a caption's
  // or a note mark's.
  int TextStyle(bool InLink, bool Unicode, bool NoteMark);
  // The hyperlink field the content being reported lies in, if any.
  std::optional<TQXRTFHyperlinkField> Hyperlink() const;
  // What the document's owner makes of a hyperlink for content of style StyleNo (a text style
  // or an object kind), which it may change, and the tag of the item (the target unless it
  // says otherwise).
  struct TQXLinkUse {
    int StyleNo;
    std::u16string Tag;
  };
  TQXLinkUse ReadHyperlink(const TQXRTFHyperlinkField& Link, int StyleNo) const;
  // The paragraph style of an item at Position: a new paragraph's chosen, else the one of the
  // paragraph it continues. A new list paragraph starts with its marker, which the item then
  // follows.
  int ParaStyleAt(TQXRTFTextPosition& Position, bool Provisional = false);
  // With Provisional, an item that would start a paragraph starts it unsettled: the next item,
  // or the note's end, settles it with the paragraph formatting then in force. StartParagraph
  // chooses a new paragraph's style, and its marker; SettleParagraph gives them to the
  // unsettled paragraph's items.
  int StartParagraph(TQXRTFTextPosition& Position);
  void SettleParagraph();
  // Inserts Item with its storage text as Position says: continuing the paragraph, on a new line
  // in it, or starting one (always at the document's start or after a full-width item); a
  // pending bookmark and page break go with it.
  void Insert(std::unique_ptr<TCustomQXItemInfo> Item, std::string Storage,
              TQXRTFTextPosition Position);
  // A part for Data, choosing styles with the chooser of its style sheet.
  std::unique_ptr<TQXRTFPart> NewPart(TCustomQXData& Data);
  TQXRTFStyleChooser& ChooserOf(TCustomQXData& Data);
  // Tells Data's owner of a style added to Data's sheet.
  static TQXRTFStyleAdded TellOwner(TCustomQXData& Data);

  TQXRTFReaderProperties& FSettings;
  bool FInsertMode;
  TQXRTFReader FReader;
  std::map<const TQXStyle*, std::unique_ptr<TQXRTFStyleChooser>> FChoosers;
  TQXRTFPart FMain;
  std::unique_ptr<TQXRTFPart> FHeaderFooter; // the one being read
  // Where the header and footer stand from the page's edges, in twips, as the first section
  // that said so gave it (with the main text or a header or footer in it): the section's state
  // is gone when the read ends.
  std::optional<int32_t> FHeaderYTw, FFooterYTw;
  // Whether the first section, the first page's, has a title page: known from the main text's
  // first text on.
  std::optional<bool> FTitlePage;
  TQXRTFPart* FCurrent = &FMain;
  // The note being read: where its item lies outside, and its document as a part. A mark read
  // before a note's text is the index of the note it made (-1: none).
  TQXRTFPart* FNoteOwner = nullptr;
  int FNoteIndex = -1, FPendingNote = -1;
  std::unique_ptr<TQXRTFPart> FNote;
};

} // namespace quire
