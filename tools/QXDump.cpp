/*
 * Turns a loaded document into a plain text listing that can be read or compared line by line.
 * DumpDocument gives one TDumper a string to append to, has it write the background and layout
 * first, then the document itself, which recurses into its sub-documents one indent deeper. Styles
 * take a detour: they are encoded into a property block and read back through a property reader,
 * so the listing shows what the encoder writes. The wrapper class at the end owns the document
 * with the colour, background and layout that a read fills, so a read has to come before a useful
 * dump.
 */
#include "tools/QXDump.h"

#include <charconv>
#include <cstdio>
#include <iterator>

#include "base/QXTextEncoding.h"
#include "core/QXBreakItemInfo.h"
#include "core/QXBulletItemInfo.h"
#include "core/QXControlItemInfo.h"
#include "core/QXData.h"
#include "core/QXGraphicItemInfo.h"
#include "core/QXLabelItemInfo.h"
#include "core/QXMarkerItemInfo.h"
#include "core/QXSeqItemInfo.h"
#include "core/QXTabItemInfo.h"
#include "qxf/QXFOptions.h"
#include "qxf/QXFPropertyStream.h"
#include "qxf/QXFStyleCollections.h"
#include "rtf/QXRTFReaderProperties.h"
#include "styles/QXStyle.h"

namespace quire {

namespace {

// Holds only a reference to the caller's string, so that string must outlive the dumper. Value and
// Properties call each other to follow nested collections, and both consume the reader they share,
// so their calls must follow the order of the stream.
class TDumper {
public:
  explicit TDumper(std::string& Out) : FOut(Out) {}

  void Document(const TCustomQXData& d, int Depth);
  void Frame(const TQXDumpFrame& f);

private:
  // The one place that appends to FOut. It adds two spaces per depth and the newline, so Text
  // should hold no newline of its own; document text gets here through Quoted, which escapes them.
  void Line(int Depth, const std::string& Text) {
    FOut += std::string(2 * Depth, ' ') + Text + "\n";
  }
  void Styles(const std::string& Title, const std::string& Block, int Depth);
  std::string Properties(TQXFPropertyReader& r);
  std::string Value(TQXFPropertyReader& r);
  void Parameters(const TQXDocParameters& p, int Depth);
  void Items(const TCustomQXData& d, int Depth);
  std::string Item(const TCustomQXData& d, int i);
  void Warnings(TQXFWarnings w, int Depth);

  std::string& FOut;
};

// Text with quotes, control characters and private-use characters (symbol-font text) escaped,
// so every item stays on one readable line.
std::string Quoted(std::u16string_view Text) {
  std::string Out = "\"";
  for (size_t i = 0; i < Text.size(); ++i) {
    char16_t c = Text[i];
    // Twelve bytes hold the longer of the two escapes, a backslash, a u and four hex digits, with
    // the terminating null.
    char Code[12];
    if (c == u'"' || c == u'\\') {
      Out += '\\';
      Out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      std::snprintf(Code, sizeof Code, "\\x%02X", static_cast<unsigned>(c));
      Out += Code;
    } else if (c >= 0xE000 && c < 0xF900) {
      std::snprintf(Code, sizeof Code, "\\u%04X", static_cast<unsigned>(c));
      Out += Code;
    } else {
      // A high surrogate is converted together with the unit after it, since UTF-8 encodes the two
      // as one code point: D83D DE00 becomes a single four-byte sequence. The index then moves one
      // further so the second unit is not converted again. A high surrogate that ends the text is
      // passed on alone.
      bool Pair = c >= 0xD800 && c < 0xDC00 && i + 1 < Text.size();
      Out += Utf16ToUtf8(Text.substr(i, Pair ? 2 : 1));
      i += Pair ? 1 : 0;
    }
  }
  return Out + "\"";
}

// Ten significant digits, with '.' whatever the process locale.
std::string Number(double v) {
  char Buffer[32];
  // The general format drops trailing zeros, so 21.0 gives 21 and 21.59 gives 21.59. Ten digits
  // with sign, point and exponent stay well under 32 characters, so the conversion cannot run out
  // of room.
  auto Written = std::to_chars(Buffer, Buffer + sizeof Buffer, v, std::chars_format::general, 10);
  // to_chars writes no terminating null, so the end pointer it returns sets the length.
  return std::string(Buffer, Written.ptr);
}

// Formats a single value that has already been read. Collections never come here from Value,
// because they have to be walked item by item on the reader.
std::string DumpValue(const TQXFValue& v) {
  switch (v.Type) {
  case vaFalse:
    return "False";
  case vaTrue:
    return "True";
  case vaNil:
    return "nil";
  case vaIdent:
    return v.Bytes;
  case vaSet: {
    std::string Out = "[";
    for (size_t i = 0; i < v.Members.size(); ++i)
      Out += (i ? ", " : "") + v.Members[i];
    return Out + "]";
  }
  // Only the size is shown, which keeps binary data from flooding the line; two blocks of equal
  // length therefore look the same in the listing.
  case vaBinary:
    return "<" + std::to_string(v.Bytes.size()) + " bytes>";
  default:
    // Types without a case are sorted by what they can yield: an integer first, then text, and a
    // question mark when the value is neither.
    if (v.IsInteger())
      return std::to_string(v.Integer);
    if (auto Text = v.Text())
      return Quoted(*Text);
    return "?";
  }
}

std::string TDumper::Value(TQXFPropertyReader& r) {
  // The type is peeked at first because a collection must be left on the reader for the loop
  // below, while any other value is read whole.
  if (r.PeekValueType() != vaCollection)
    return DumpValue(r.ReadValue());
  r.ExpectValueType(vaCollection);
  std::string Out = "(";
  // Two items with one property each come out as ({A=1}, {A=2}), and an empty collection as ().
  // Properties must read each item to its end before NextItem is asked for the next one.
  for (bool First = true; r.NextItem(); First = false)
    Out += (First ? "{" : ", {") + Properties(r) + "}";
  return Out + ")";
}

std::string TDumper::Properties(TQXFPropertyReader& r) {
  // Both strings are local to the call, so a nested collection, which re-enters this method
  // through Value, cannot overwrite the name or the separator state of the outer property.
  std::string Out, Name;
  while (r.NextProperty(Name))
    Out += (Out.empty() ? "" : " ") + Name + "=" + Value(r);
  return Out;
}

void TDumper::Styles(const std::string& Title, const std::string& Block, int Depth) {
  Line(Depth, Title);
  TQXFPropertyReader r(Block);
  r.ExpectValueType(vaCollection);
  // The number printed is the style's position in the block, counted from 0. A style with no
  // properties written still gets its line, so the numbering has no gaps.
  for (int i = 0; r.NextItem(); ++i)
    Line(Depth + 1, std::to_string(i) + " " + Properties(r));
}

void TDumper::Parameters(const TQXDocParameters& p, int Depth) {
  Line(Depth, "Document parameters");
  Line(Depth + 1, "Units=" + std::to_string(p.Units) +
                      " Orientation=" + std::to_string(p.Orientation) + " ZoomPercent=" +
                      std::to_string(p.ZoomPercent) + " ZoomMode=" + std::to_string(p.ZoomMode));
  // Measures go through Number and not std::to_string, which would print 21.59 as 21.590000 and
  // follow the process locale.
  Line(Depth + 1,
       "PageWidth=" + Number(p.PageWidth) + " PageHeight=" + Number(p.PageHeight) +
           " LeftMargin=" + Number(p.LeftMargin) + " RightMargin=" + Number(p.RightMargin) +
           " TopMargin=" + Number(p.TopMargin) + " BottomMargin=" + Number(p.BottomMargin) +
           " HeaderY=" + Number(p.HeaderY) + " FooterY=" + Number(p.FooterY));
  // The first operand has to be a std::string, as two character pointers cannot be added.
  Line(Depth + 1, std::string("MirrorMargins=") + (p.MirrorMargins ? "1" : "0") +
                      " FacingPages=" + (p.FacingPages ? "1" : "0") +
                      " TitlePage=" + (p.TitlePage ? "1" : "0") + " Author=" + Quoted(p.Author) +
                      " Title=" + Quoted(p.Title) + " Comments=" + Quoted(p.Comments));
}

std::string KindName(int32_t StyleNo) {
  switch (StyleNo) {
  case qxsBreak:
    return "break";
  case qxsPicture:
    return "picture";
  case qxsHotspot:
    return "hotspot";
  case qxsComponent:
    return "control";
  case qxsBullet:
    return "bullet";
  case qxsHotPicture:
    return "hot-picture";
  case qxsListMarker:
    return "marker";
  case qxsTab:
    return "tab";
  case qxsTable:
    return "table";
  case qxsLabel:
    return "label";
  case qxsSeqItem:
    return "sequence";
  case qxsFootnote:
    return "footnote";
  case qxsEndnote:
    return "endnote";
  case qxsNoteReference:
    return "note-reference";
  default:
    // A kind with no case keeps its number in the listing, so it can still be told from other
    // kinds.
    return "kind" + std::to_string(StyleNo);
  }
}

std::string Flags(TQXItemOptions o) {
  // Exactly one of S, B and P leads, and S wins when both options are set. P means neither is set.
  // An item with the line break and Unicode options gives BU.
  std::string Out = o.Contains(qxioSameAsPrev) ? "S" : o.Contains(qxioBR) ? "B" : "P";
  // The order of this table is the order of the letters in the output, so moving an entry changes
  // existing listings.
  const std::pair<TQXItemOption, char> Extra[] = {{qxioPageBreakBefore, 'F'},
                                                  {qxioUnicode, 'U'},
                                                  {qxioClearLeft, 'L'},
                                                  {qxioClearRight, 'R'},
                                                  {qxioGroupWithNext, 'G'}};
  for (auto [Option, Letter] : Extra)
    if (o.Contains(Option))
      Out += Letter;
  return Out;
}

std::string Hex(uint32_t v) {
  char Buffer[16];
  std::snprintf(Buffer, sizeof Buffer, "0x%08X", v);
  return Buffer;
}

// What a non-text item adds to its line.
std::string Details(const TCustomQXItemInfo& Item) {
  // The first cast that succeeds decides the text. A cast to a base class also succeeds for its
  // descendants, so a class must be tested before any base of it. An item of none of these classes
  // adds nothing.
  if (auto b = dynamic_cast<const TQXBreakItemInfo*>(&Item))
    return " width=" + std::to_string(b->LineWidth) + " style=" + std::to_string(b->Style) +
           " color=" + Hex(b->Color);
  if (auto t = dynamic_cast<const TQXTabItemInfo*>(&Item))
    return " textstyle=" + std::to_string(t->FTextStyleNo);
  if (auto m = dynamic_cast<const TQXMarkerItemInfo*>(&Item))
    return " list=" + std::to_string(m->ListNo) + " level=" + std::to_string(m->Level) +
           " start=" + std::to_string(m->StartFrom) + (m->Reset ? " reset" : "");
  // An item may have no picture object, so the pointer is checked before its class and size are
  // read.
  if (auto g = dynamic_cast<const TQXGraphicItemInfo*>(&Item))
    return g->Image ? " " + g->Image->ClassName() + " " + std::to_string(g->Image->Width()) + "x" +
                          std::to_string(g->Image->Height()) +
                          (g->Image->IsDecoded() ? "" : " undecoded")
                    : " no-picture";
  if (auto u = dynamic_cast<const TQXBulletItemInfo*>(&Item))
    return " image=" + std::to_string(u->ImageIndex);
  if (auto c = dynamic_cast<const TQXControlItemInfo*>(&Item))
    return c->Control() ? " " + c->Control()->ClassName() : " no-control";
  if (auto q = dynamic_cast<const TQXSeqItemInfo*>(&Item))
    return " textstyle=" + std::to_string(q->FTextStyleNo) + " series=" + Quoted(q->SeqName) +
           " counter=" + std::to_string(q->Counter) + " text=" + Quoted(q->DisplayText());
  if (auto l = dynamic_cast<const TQXLabelItemInfo*>(&Item))
    return " textstyle=" + std::to_string(l->FTextStyleNo) + " text=" + Quoted(l->DisplayText());
  return "";
}

std::string TDumper::Item(const TCustomQXData& d, int i) {
  const TCustomQXItemInfo& Item = d.GetItem(i);
  std::string Out = std::to_string(i) + " ";
  // A whole line reads, for example, 3 text style=0 para=1 PU "Hello" tag="x". Tag, hint and
  // checkpoint are added only when present.
  if (Item.IsText())
    Out += "text style=" +
           (Item.StyleNo == qxsDefStyle ? std::string("default") : std::to_string(Item.StyleNo));
  else
    Out += KindName(Item.StyleNo);
  Out += " para=" + std::to_string(Item.ParaNo) + " " + Flags(Item.ItemOptions) + " " +
         Quoted(d.GetItemTextW(i));
  if (!Item.IsText())
    Out += Details(Item);
  if (!Item.GetTag().empty())
    Out += " tag=" + Quoted(Item.GetTag());
  if (!Item.GetHint().empty())
    Out += " hint=" + Quoted(Item.GetHint());
  if (Item.Checkpoint)
    Out += " checkpoint=" + Quoted(Item.Checkpoint->Name);
  return Out;
}

void TDumper::Items(const TCustomQXData& d, int Depth) {
  Line(Depth, "Items");
  for (int i = 0; i < d.ItemCount(); ++i)
    Line(Depth + 1, Item(d, i));
  // The last checkpoint is listed here only when it belongs to no item, shown by a negative item
  // number; otherwise its item's line already has it.
  TQXCPInfo* Trailing = d.GetLastCheckpoint();
  if (Trailing && d.GetCheckpointItemNo(Trailing) < 0)
    Line(Depth + 1, "trailing checkpoint=" + Quoted(Trailing->Name));
}

void TDumper::Warnings(TQXFWarnings w, int Depth) {
  static const char* const Names[] = {
      "qxfwUnknownPicFmt",     "qxfwUnknownCtrls",           "qxfwConvUnknownStyles",
      "qxfwConvLargeImageIdx", "qxfwConvToUnicode",          "qxfwConvFromUnicode",
      "qxfwInvalidPicture",    "qxfwUnknownStyleProperties", "qxfwUnknownCtrlProperties",
      "qxfwConvUnits",         "qxfwMissingOwnerObjects"};
  // Names is indexed by the warning's numeric value. The assertion catches a change in the count
  // as long as this enumerator stays last, but not a reordering, which must be repeated in the
  // table by hand.
  static_assert(std::size(Names) == qxfwMissingOwnerObjects + 1);
  std::string Out;
  for (size_t i = 0; i < std::size(Names); ++i)
    if (w.Contains(static_cast<TQXFWarning>(i)))
      Out += (Out.empty() ? "" : " ") + std::string(Names[i]);
  Line(Depth, "Warnings" + std::string(Out.empty() ? "" : " ") + Out);
}

void TDumper::Frame(const TQXDumpFrame& f) {
  // The line appears when the style, picture or colour differs from the default. Without a
  // background pointer the colour is not shown either, so a default frame writes nothing.
  if (f.Background &&
      (f.Background->Style != bsNoBitmap || f.Background->Picture || f.Color != clNone))
    Line(0, "Background style=" + std::to_string(f.Background->Style) + " color=" + Hex(f.Color) +
                (f.Background->Picture ? " picture=" + f.Background->Picture->ClassName() + " " +
                                             std::to_string(f.Background->Picture->Width()) + "x" +
                                             std::to_string(f.Background->Picture->Height())
                                       : ""));
  if (f.Layout && f.Layout->Loaded) {
    const TQXLayoutInfo& l = *f.Layout;
    Line(0, "Layout margins=" + std::to_string(l.LeftMargin) + "," + std::to_string(l.TopMargin) +
                "," + std::to_string(l.RightMargin) + "," + std::to_string(l.BottomMargin) +
                " textwidth=" + std::to_string(l.MinTextWidth) + ".." +
                std::to_string(l.MaxTextWidth) + " bidi=" + std::to_string(l.BiDiMode));
  }
}

void TDumper::Document(const TCustomQXData& d, int Depth) {
  // A document without a style object just skips the three style sections.
  if (const TQXStyle* s = d.GetQXStyle()) {
    Styles("Text styles", EncodeTextStyles(s->TextStyles, true), Depth);
    Styles("Paragraph styles", EncodeParaStyles(s->ParaStyles, true), Depth);
    Styles("List styles", EncodeListStyles(s->ListStyles), Depth);
  }
  Parameters(d.DocParameters, Depth);
  for (const std::u16string& p : d.DocProperties)
    Line(Depth, "Property " + Quoted(p));
  Items(d, Depth);
  for (const auto& [Name, Sub] : d.SubDocuments()) {
    // Sub-documents without items are left out whole, including their parameters and warnings.
    if (Sub->ItemCount() == 0)
      continue;
    Line(Depth, "Sub-document " + Quoted(Name));
    Document(*Sub, Depth + 1);
  }
  Warnings(d.QXFWarnings, Depth);
}

} // namespace

std::string DumpDocument(const TCustomQXData& Document, const TQXDumpFrame& Frame) {
  std::string Out;
  TDumper Dumper(Out);
  Dumper.Frame(Frame);
  Dumper.Document(Document, 0);
  return Out;
}

} // namespace quire

namespace quire {

TQXDumpedDocument::TQXDumpedDocument() {
  // Set at construction so that the options are in place before Load reads anything.
  Document().QXFOptions = ProgramQXFOptions;
}

bool TQXDumpedDocument::Load(std::string_view Bytes) {
  return Document().LoadQXFFromBytes(Bytes, FColor, &FBackground, &FLayout);
}

TQXRTFErrorCode TQXDumpedDocument::LoadRTF(std::string_view Bytes, const std::string& BasePath) {
  // The colour, background and layout members are not passed on, so a later Dump shows them as
  // they were before this call.
  return FPages.LoadRTF(Bytes, BasePath);
}

std::string TQXDumpedDocument::Dump() {
  return DumpDocument(Document(), {FColor, &FBackground, &FLayout});
}

} // namespace quire
