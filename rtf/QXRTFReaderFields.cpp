/*
 * Turns a finished field instruction into document content. When the instruction group ends, its
 * collected text becomes the field code, and the keyword in it selects a handler that offers a
 * picture, reports a sequence number, or writes symbol or button text. The text handlers borrow
 * the reader state: they switch it to the destination around the field, flush, and put it back.
 * Handlers that produced output mark the field as inserted, while a picture reported as invalid
 * waits in the field until EndField.
 */
#include <algorithm>

#include "base/QXTextEncoding.h"
#include "base/QXUnits.h"
#include "rtf/QXRTFFieldCommand.h"
#include "rtf/QXRTFLinkedPicture.h"
#include "rtf/QXRTFReader.h"
#include "styles/QXFontInfo.h"

namespace quire {

// Gives the field whose instruction is still being read. Once the current field's own instruction
// is done, its result belongs to the instruction it is nested in, if there is one; otherwise the
// result is null.
TQXRTFField* TQXRTFReader::InstructionField() const {
  TQXRTFField* Field = FRTFState->FField;
  if (!Field || !Field->FInstructionDone)
    return Field;
  return Field->FEnclosingInstruction;
}

void TQXRTFReader::EndFieldInstruction() {
  // The result of a field nested in an instruction also ends in the instruction's destination;
  // only the group that \fldinst opened ends the instruction.
  TQXRTFField* Field = FRTFState->FField;
  if (!Field || Field->FInstructionDone)
    return;
  Field->FFieldCode = Field->FInstruction.Text(GetCurrentCodePage());
  Field->FInstruction.Clear();
  Field->FInstructionDone = true;
  // A field nested in an instruction only gives its result to the instruction.
  if (Field->FEnclosingRds == rdsFldInst)
    return;
  // Code is a view into FFieldCode, so that string must stay unchanged while the handlers run.
  const std::u16string_view Code = Field->FFieldCode;
  const TQXRTFFieldInstruction Instruction = SplitFieldInstruction(Code);
  if ((Instruction.Keyword == u"INCLUDEPICTURE" || Instruction.Keyword == u"IMPORT") &&
      OnNewPicture)
    IncludePicture(*Field, Code);
  else if (Instruction.Keyword == u"SYMBOL")
    InsertSymbol(*Field, Instruction.Arguments);
  else if (Instruction.Keyword == u"SEQ" && OnNewSeq)
    InsertSeq(*Field, Code, Instruction.Arguments);
  else if (Instruction.Keyword == u"GOTOBUTTON" || Instruction.Keyword == u"MACROBUTTON")
    InsertButtonText(*Field, ButtonFieldText(Instruction.Arguments));
  else if (Instruction.Keyword == u"EQ")
    InsertButtonText(*Field, EquationFieldText(Instruction.Arguments));
}

// Ends a button's name with a space so that text collected next does not run into it. "MACROBUTTON
// Run" gains a space; "MACROBUTTON Run " and "MACROBUTTON Run Click" stay as they are.
void TQXRTFReader::SeparateButtonText(TQXRTFField* Button) {
  if (!Button)
    return;
  TQXRTFTextCollector& Instruction = Button->FInstruction;
  const std::u16string& Text = Instruction.Text(GetCurrentCodePage());
  const TQXRTFFieldInstruction Split = SplitFieldInstruction(Text);
  if (Split.Keyword != u"GOTOBUTTON" && Split.Keyword != u"MACROBUTTON")
    return;
  // Only the name stands there, with nothing after it.
  const std::u16string_view Name = Split.Arguments.substr(
      std::min(Split.Arguments.find_first_not_of(u" "), Split.Arguments.size()));
  if (!Name.empty() && Name.find(u' ') == std::u16string_view::npos && Text.back() != u' ')
    Instruction.AppendBytes(" ");
}

// Main text takes UTF-16 units directly if a Unicode handler is set, and collecting destinations
// gather them. Otherwise the text is converted to ANSI and handled like characters read from the
// file.
void TQXRTFReader::AppendFieldText(std::u16string_view Text) {
  if (FRTFState->rds == rdsNorm && OnNewUnicodeText) {
    for (const char16_t Char : Text)
      AppendUnicodeText(Char);
  } else if (IsCollectingDestination()) {
    for (const char16_t Char : Text)
      AppendCollectedUnicode(Char);
  } else {
    HandleChars(UnicodeToAnsi(Text));
  }
}

void TQXRTFReader::InsertButtonText(TQXRTFField& Field, std::u16string_view Text) {
  // A button that shows nothing of its own shows its result.
  if (Text.empty())
    return;
  TQXRTFReaderState& State = *FRTFState;
  const TRTFrds SavedRds = State.rds;
  State.rds = Field.FEnclosingRds;
  AppendFieldText(Text);
  // Flush before the destination is restored, or the text would go out under the instruction's
  // destination.
  FlushText();
  State.rds = SavedRds;
  Field.FFieldInserted = true;
}

void TQXRTFReader::IncludePicture(TQXRTFField& Field, std::u16string_view Instruction) {
  size_t Start = 0, Length = 0;
  const std::u16string Name =
      UndoubleBackslashes(FieldCommandValueEx(Instruction, Start, Length, true));
  if (Name.empty())
    return;
  std::unique_ptr<TQXGraphic> Placeholder;
  std::unique_ptr<TQXGraphic> Graphic = ImportPicture(Name, Placeholder);
  if (!Graphic) {
    // The name as written is tried first, so a file really called "a%20b.png" is found before "a
    // b.png".
    const std::u16string Decoded = PercentDecode(Name);
    if (Decoded != Name)
      Graphic = ImportPicture(Decoded, Placeholder);
  }
  if (Graphic) {
    Field.FFieldInserted = OfferPicture(nullptr, Graphic, Name);
    return;
  }
  // The placeholder does not count as inserted; it is kept under the undecoded name for EndField.
  if (Placeholder) {
    Field.FInvalidFieldPicture = std::move(Placeholder);
    Field.FInvalidFieldFileName = Name;
  }
}

std::unique_ptr<TQXGraphic> TQXRTFReader::ImportPicture(const std::u16string& Name,
                                                        std::unique_ptr<TQXGraphic>& Placeholder) {
  const auto Path = LinkedPicturePath(Name, BasePath);
  if (!Path)
    return nullptr;
  // The handler goes first. A graphic it marks invalid becomes the placeholder and ends the
  // attempt; only when it gives neither a graphic nor that mark is the file loaded from the path.
  if (OnImportPicture) {
    std::unique_ptr<TQXGraphic> Graphic;
    bool Invalid = false;
    Fire(OnImportPicture, Utf8ToUtf16(Path->string()), Graphic, Invalid);
    if (Invalid) {
      Placeholder = std::move(Graphic);
      return nullptr;
    }
    if (Graphic)
      return Graphic;
  }
  return LoadLinkedPicture(*Path);
}

void TQXRTFReader::InsertSymbol(TQXRTFField& Field, std::u16string_view Arguments) {
  const auto Symbol = ParseSymbolField(Arguments);
  if (!Symbol)
    return;
  TQXRTFReaderState& State = *FRTFState;
  const TQXRTFCharProperties Saved = State.FCharProps;
  const TRTFrds SavedRds = State.rds;
  if (Symbol->FontName)
    State.FCharProps.FFontName = *Symbol->FontName;
  // Sizes are kept in half points: 10.5 pt becomes 21, and 0 is raised to 1.
  if (Symbol->SizePt)
    State.FCharProps.FSizeDouble =
        std::clamp(RoundHalfEven(*Symbol->SizePt * 2), 1, MaxFontSizeDouble);
  State.rds = Field.FEnclosingRds;
  const auto Char = static_cast<char16_t>(Symbol->Code);
  if (!Symbol->Unicode) {
    const char Byte = static_cast<char>(Symbol->Code);
    HandleChars(std::string_view(&Byte, 1));
  } else {
    AppendFieldText(std::u16string_view(&Char, 1));
  }
  // The symbol must be flushed while its font and size are still set, since both are restored
  // next.
  FlushText();
  State.FCharProps.FSizeDouble = Saved.FSizeDouble;
  State.FCharProps.FFontName = Saved.FFontName;
  State.rds = SavedRds;
  Field.FFieldInserted = true;
}

void TQXRTFReader::InsertSeq(TQXRTFField& Field, std::u16string_view Instruction,
                             std::u16string_view Arguments) {
  const TQXRTFSeqField Seq = ParseSeqField(Instruction, Arguments);
  // Text read before the field has to be reported ahead of the sequence number.
  FlushText();
  BeforeReport();
  Fire(OnNewSeq, Position, Seq.Name, Seq.NumberingType, Seq.Reset, Seq.StartFrom);
  Position = rtf_ts_ContinuePara;
  Field.FFieldInserted = true;
}

void TQXRTFReader::EndField(TQXRTFField& Field) {
  if (Field.FInvalidFieldPicture && !Field.FFieldPictureIncluded)
    OfferPicture(nullptr, Field.FInvalidFieldPicture, Field.FInvalidFieldFileName);
}

} // namespace quire
