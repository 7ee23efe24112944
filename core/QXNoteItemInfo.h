#pragma once

#include <memory>

#include "core/QXNoteData.h"
#include "core/QXSeqItemInfo.h"

namespace quire {

// A footnote or endnote: a numbered mark in the text that owns the note's own document.
class TCustomQXNoteItemInfo : public TQXSeqItemInfo {
public:
  TCustomQXNoteItemInfo() = default;
  // A note with an empty document of its own.
  TCustomQXNoteItemInfo(const std::u16string& SeqName, TQXSeqType NumberType, int TextStyleNo,
                        int32_t StartFrom, bool Reset);

  std::unique_ptr<TQXNoteData> FDocument;

  // A note without its document (one whose record the reader cannot read) is invalid; it
  // needs no data lines of its record.
  bool GetBoolValue(TQXItemBoolProperty Prop) const override;
  // A copy gets a copy of the document.
  void Assign(const TCustomQXItemInfo& Source) override;
  // The note's document goes with the note: its items' lengths and styles too.
  void ConvertToDifferentUnits(TQXStyleUnits From, TQXStyleUnits To) override;
  void MarkStylesInUse(TQXStylesInUse& InUse) const override;
  void UpdateStyles(const TQXStyleRenumbering& Renumbering) override;
  // Files do not carry notes yet: the record is skipped whole.
  bool ReadQXFHeaderTail(TQXFHeaderParser& Tail, TQXFReadContext& Context) override;
};

class TQXFootnoteItemInfo : public TCustomQXNoteItemInfo {
public:
  static constexpr char16_t FootnoteSeqName[] = u"@footnote@";

  TQXFootnoteItemInfo();
  TQXFootnoteItemInfo(TQXSeqType NumberType, int TextStyleNo, int32_t StartFrom, bool Reset);
};

class TQXEndnoteItemInfo : public TCustomQXNoteItemInfo {
public:
  static constexpr char16_t EndnoteSeqName[] = u"@endnote@";

  TQXEndnoteItemInfo();
  TQXEndnoteItemInfo(TQXSeqType NumberType, int TextStyleNo, int32_t StartFrom, bool Reset);
};

// Inside a note's document: shows the number of the note that contains it.
class TQXNoteReferenceItemInfo : public TQXLabelItemInfo {
public:
  TQXNoteReferenceItemInfo() { StyleNo = qxsNoteReference; }
  explicit TQXNoteReferenceItemInfo(int TextStyleNo);

  // The containing note's text; outside a note, what its document shows for references.
  std::u16string DisplayText() const override;
};

} // namespace quire
