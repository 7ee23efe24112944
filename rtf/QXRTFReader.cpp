#include "rtf/QXRTFReader.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <istream>
#include <optional>

#include "base/QXHex.h"
#include "rtf/QXRTFFieldCommand.h"
#include "rtf/QXRTFInput.h"

namespace quire {

namespace {

// Longest keyword kept; longer ones are unknown, as no table keyword is that long.
constexpr size_t MaxKeywordLength = 32;
// Streams smaller than this report no progress.
constexpr uint64_t MinProgressSize = 20480;
constexpr size_t RefillsPerProgress = 500;

// Classes of the bytes of a keyword.
enum TQXKeywordByte : uint8_t { kbOther, kbLetter, kbDigit };

constexpr std::array<TQXKeywordByte, 256> KeywordBytes = [] {
  std::array<TQXKeywordByte, 256> Classes{};
  for (int c = 'a'; c <= 'z'; ++c)
    Classes[c] = Classes[c - 'a' + 'A'] = kbLetter;
  for (int c = '0'; c <= '9'; ++c)
    Classes[c] = kbDigit;
  return Classes;
}();

bool IsAsciiLetter(unsigned char c) {
  return KeywordBytes[c] == kbLetter;
}
bool IsDigit(unsigned char c) {
  return KeywordBytes[c] == kbDigit;
}

// A keyword found in the bytes after its backslash: its name (a view of those bytes), its
// parameter and how many bytes it takes with its delimiter.
struct TQXRTFScannedKeyword {
  std::string_view Name;
  int32_t Param = 0;
  bool HasParam = false;
  size_t Length = 0;
};

// Parameters are clamped to the 32-bit range, so that no digit run can overflow.
constexpr int64_t ParamLimit = int64_t{1} << 31;

int64_t AddDigit(int64_t Value, unsigned char Digit) {
  return std::min(ParamLimit, Value * 10 + (Digit - '0'));
}

int32_t ClampedParam(int64_t Value, bool Negative) {
  return static_cast<int32_t>(Negative ? -Value : std::min<int64_t>(Value, ParamLimit - 1));
}

// The keyword at the start of Bytes; nullopt when Bytes end before it does.
std::optional<TQXRTFScannedKeyword> ScanKeyword(std::string_view Bytes) {
  if (Bytes.empty())
    return std::nullopt;
  TQXRTFScannedKeyword Keyword;
  if (!IsAsciiLetter(static_cast<unsigned char>(Bytes[0]))) {
    Keyword.Name = Bytes.substr(0, 1);
    Keyword.Length = 1;
    return Keyword;
  }
  size_t At = 1;
  while (At < Bytes.size() && IsAsciiLetter(static_cast<unsigned char>(Bytes[At])))
    ++At;
  Keyword.Name = Bytes.substr(0, At);
  const bool Negative = At < Bytes.size() && Bytes[At] == '-';
  At += Negative;
  int64_t Value = 0;
  for (; At < Bytes.size() && IsDigit(static_cast<unsigned char>(Bytes[At])); ++At) {
    Keyword.HasParam = true;
    Value = AddDigit(Value, static_cast<unsigned char>(Bytes[At]));
  }
  if (At >= Bytes.size())
    return std::nullopt;
  Keyword.Param = ClampedParam(Value, Negative);
  Keyword.Length = At + (Bytes[At] == ' ');
  return Keyword;
}

// The keywords that count inside \upr.
bool IsUdOrBin(const TQXRTFsymbol& Symbol) {
  return (Symbol.Kind == rtf_kwd_Dest && Symbol.Code == rtf_id_Ud) ||
         (Symbol.Kind == rtf_kwd_Spec && Symbol.Code == rtf_is_Bin);
}

// The bytes from the stream's position to its end: at once when it can tell how many, then in
// blocks for what may follow.
std::string ReadRest(std::istream& Stream) {
  std::string Bytes;
  const std::istream::pos_type Start = Stream.tellg();
  if (Start != std::istream::pos_type(-1) && Stream.seekg(0, std::ios::end)) {
    const std::istream::pos_type End = Stream.tellg();
    Stream.seekg(Start);
    if (End > Start) {
      Bytes.resize(static_cast<size_t>(End - Start));
      Stream.read(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
      Bytes.resize(static_cast<size_t>(Stream.gcount()));
    }
  }
  std::array<char, 65536> Block;
  while (Stream.read(Block.data(), Block.size()) || Stream.gcount() > 0)
    Bytes.append(Block.data(), static_cast<size_t>(Stream.gcount()));
  return Bytes;
}

} // namespace

TQXRTFReader::TQXRTFReader() {
  SaveList.reserve(64);
  Clear();
}

TQXRTFReader::~TQXRTFReader() = default;

TQXRTFErrorCode TQXRTFReader::ReadFromFile(const std::string& FileName) {
  std::ifstream File(std::filesystem::path(FileName), std::ios::binary);
  if (!File)
    return rtf_ec_FileOpenError;
  return ReadFromStream(File);
}

TQXRTFErrorCode TQXRTFReader::ReadFromStream(std::istream& Stream) {
  // The stream is read whole first: the reader then works on bytes in memory, which it reports
  // text from without copying it.
  return ReadFromBytes(ReadRest(Stream));
}

TQXRTFErrorCode TQXRTFReader::ReadFromBytes(std::string_view Bytes) {
  // Progress is told by refills, so a read that reports it sees the bytes in blocks.
  TQXRTFInput Input(Bytes, OnProgress ? TQXRTFInput::BlockSize : Bytes.size());
  return Read(Input);
}

void TQXRTFReader::Clear() {
  Text.clear();
  TextW.clear();
  FStyleSheet.Clear();
  FFontTable.Clear();
  FColorTable.Clear();
  FListTable = {};
  FListOverrideTable.Clear();
  SaveList.assign(1, TQXRTFReaderState());
  cGroup = 0;
  FRTFState = &SaveList.back();
  fSkipDestIfUnk = false;
  PicHexStrt = FHexStrt = true;
  SkipNext = 0;
  FDocProps = {};
  FPicture.reset();
  FObject.reset();
  FMarkerProps.reset();
  FCodePage = FCharacterSetCodePage = 0;
  Position = rtf_ts_NewPara;
  FCurrentNestingLevel = 0;
  FHFRead = {};
  ShpPictInserted = ObjectInserted = FEndingCell = FShapeTextRead = false;
  FFields.clear();
  FDestText.Clear();
  FDestBytes.clear();
  FFontName.Clear();
  FFontNameEnded = false;
  FStyleEntryIndex = -1;
  FAborted = FHeaderless = false;
  FLastPercent = -1;
}

TQXRTFErrorCode TQXRTFReader::Read(TQXRTFInput& Input) {
  Clear();
  FInput = &Input;
  TQXRTFErrorCode Result = rtf_ec_OK;
  try {
    StartProgress();
    Result = Parse();
    if (Input.OnRefill)
      Fire(OnProgress, qxprtfprEnding, 100);
  } catch (...) {
    Result = FAborted ? rtf_ec_Aborted : rtf_ec_Exception;
  }
  FInput = nullptr;
  return Result;
}

void TQXRTFReader::StartProgress() {
  if (!OnProgress || FInput->Size() <= MinProgressSize)
    return;
  Fire(OnProgress, qxprtfprStarting, 0);
  FInput->OnRefill = [this](size_t Refills) {
    if (Refills % RefillsPerProgress == 0)
      ReportProgress();
  };
}

void TQXRTFReader::ReportProgress() {
  const int Percent = static_cast<int>(FInput->Position() * 100 / FInput->Size());
  if (Percent == FLastPercent)
    return;
  FLastPercent = Percent;
  Fire(OnProgress, qxprtfprRunning, Percent);
}

TQXRTFErrorCode TQXRTFReader::Parse() {
  unsigned char Byte = 0;
  while (FInput->Next(Byte)) {
    if (Byte == '\r' || Byte == '\n')
      continue;
    // Input that has content before its first group is a fragment: it is read to its end.
    if (GroupDepth() == 0 && Byte != '{' && Byte != ' ' && Byte != '\t')
      FHeaderless = true;
    TQXRTFErrorCode Error = rtf_ec_OK;
    if (Byte == '\\') {
      Error = ParseKeyword();
    } else if (Byte == '{') {
      Error = PushState();
      // A group mostly starts with a keyword: it is read at once.
      const std::string_view Rest = FInput->Rest();
      if (Error == rtf_ec_OK && !Rest.empty() && Rest[0] == '\\') {
        FInput->Skip(1);
        Error = ParseKeyword();
      }
    } else if (Byte == '}') {
      Error = PopState();
      if (Error == rtf_ec_OK && GroupDepth() == 0 && !FHeaderless)
        return FinishInput(true);
    } else {
      Error = ParseRaw(Byte);
    }
    if (Error != rtf_ec_OK) {
      // The text read before the failure is the document's too.
      FlushText();
      return Error;
    }
  }
  return FinishInput(GroupDepth() == 0);
}

TQXRTFErrorCode TQXRTFReader::FinishInput(bool Complete) {
  FlushText();
  CloseTables(0);
  if (!Complete)
    return rtf_ec_UnmatchedBrace;
  Fire(OnUpdateMarker);
  Fire(OnEndParsing);
  return rtf_ec_OK;
}

TQXRTFErrorCode TQXRTFReader::PushState() {
  SkipNext = 0;
  if (GroupDepth() >= MaxGroupDepth)
    return rtf_ec_StackOverflow;
  if (cGroup + 1 == SaveList.size())
    SaveList.push_back(SaveList[cGroup]);
  else
    SaveList[cGroup + 1] = SaveList[cGroup];
  FRTFState = &SaveList[++cGroup];
  FRTFState->ris = risNorm;
  if (FRTFState->rds != rdsStyleSheet)
    return rtf_ec_OK;
  // Every group directly in the style sheet is an entry, described from the defaults.
  TQXRTFStyleSheetEntry* Entry = FStyleSheet.Add();
  if (!Entry) {
    SkipDestination();
    return rtf_ec_OK;
  }
  FStyleEntryIndex = static_cast<int32_t>(FStyleSheet.Items().size()) - 1;
  FRTFState->FCharProps.Reset(FRTFState->DefFontIndex, FRTFState->FDefLanguage);
  FRTFState->FParaProps.Reset();
  StartCollecting(rdsStyleSheetEntry);
  return rtf_ec_OK;
}

TQXRTFErrorCode TQXRTFReader::ParseKeyword() {
  if (const auto Keyword = ScanKeyword(FInput->Rest())) {
    FInput->Skip(Keyword->Length);
    return DispatchKeyword(Keyword->Name, Keyword->Param, Keyword->HasParam);
  }
  return ParseKeywordAcrossBlocks();
}

// A keyword that reaches the end of the input's block, read byte by byte.
TQXRTFErrorCode TQXRTFReader::ParseKeywordAcrossBlocks() {
  unsigned char Byte = 0;
  if (!FInput->Next(Byte))
    return rtf_ec_EndOfFile;
  if (!IsAsciiLetter(Byte)) {
    const char Symbol = static_cast<char>(Byte);
    return DispatchKeyword(std::string_view(&Symbol, 1), 0, false);
  }
  std::array<char, MaxKeywordLength + 1> Name{};
  size_t Length = 0;
  bool More = true;
  for (; More && IsAsciiLetter(Byte); More = FInput->Next(Byte))
    if (Length < Name.size())
      Name[Length++] = static_cast<char>(Byte);
  const bool Negative = More && Byte == '-';
  if (Negative)
    More = FInput->Next(Byte);
  bool HasParam = false;
  int64_t Value = 0;
  for (; More && IsDigit(Byte); More = FInput->Next(Byte)) {
    HasParam = true;
    Value = AddDigit(Value, Byte);
  }
  if (More && Byte != ' ')
    FInput->Unread();
  return DispatchKeyword(std::string_view(Name.data(), Length), ClampedParam(Value, Negative),
                         HasParam);
}

TQXRTFErrorCode TQXRTFReader::TranslateKeyword(std::string_view Keyword, int32_t Param,
                                               bool HasParam, bool& DoDefault) {
  std::string Replacement;
  Fire(OnTranslateKeyword, Keyword, Param, HasParam, Replacement, DoDefault);
  return Replacement.empty() ? rtf_ec_OK : HandleChars(Replacement);
}

TQXRTFErrorCode TQXRTFReader::DispatchKeyword(std::string_view Keyword, int32_t Param,
                                              bool HasParam) {
  const TRTFrds Rds = FRTFState->rds;
  // A skipped group only needs its binary data passed over.
  if (Rds == rdsSkip)
    return Keyword == "bin" && HasParam ? ParseBinary(Param) : rtf_ec_OK;
  bool DoDefault = true;
  if (OnTranslateKeyword) {
    const TQXRTFErrorCode Error = TranslateKeyword(Keyword, Param, HasParam, DoDefault);
    if (Error != rtf_ec_OK || !DoDefault)
      return Error;
  }
  const bool SkipIfUnknown = std::exchange(fSkipDestIfUnk, false);
  const TQXRTFsymbol* Symbol = FindRTFKeyword(Keyword);
  if (!Symbol) {
    if (Rds == rdsNorm && OnCharKeyword) {
      FlushText();
      bool Claimed = false;
      Fire(OnCharKeyword, FRTFState->FCharProps, Keyword, Param, HasParam, Claimed);
      if (Claimed)
        return rtf_ec_OK;
    }
    if (SkipIfUnknown)
      SkipDestination();
    return rtf_ec_OK;
  }
  // Inside \upr only \ud and \bin count.
  if (Rds == rdsUpr && !IsUdOrBin(*Symbol))
    return rtf_ec_OK;
  const int32_t Value = (Symbol->PassDefault | !HasParam) ? Symbol->DefaultParam : Param;
  switch (Symbol->Kind) {
  case rtf_kwd_Char:
    if (SkipNext > 0) {
      --SkipNext;
      return rtf_ec_OK;
    }
    return HandleCharKeyword(static_cast<unsigned char>(Symbol->Code));
  case rtf_kwd_WideChar:
    if (SkipNext > 0) {
      --SkipNext;
      return rtf_ec_OK;
    }
    return HandleWideChar(static_cast<char16_t>(Symbol->DefaultParam),
                          static_cast<unsigned char>(Symbol->Code));
  case rtf_kwd_Dest:
    // A shape's result marked as one to ignore is left out, as an unknown destination is.
    if (SkipIfUnknown && Symbol->Code == rtf_id_ShapeResult) {
      SkipDestination();
      return rtf_ec_OK;
    }
    return ChangeDest(static_cast<TQXRTFDestCode>(Symbol->Code));
  case rtf_kwd_Prop:
    if (Rds == rdsNorm && (Symbol->Affect == rtf_af_CharProp || Symbol->Affect == rtf_af_BothProps))
      FlushText();
    return ApplyProperty(Symbol->Code, Value);
  case rtf_kwd_Spec:
    return ParseSpecial(Symbol->Code, HasParam ? Param : 0);
  }
  return rtf_ec_BadTable;
}

TQXRTFErrorCode TQXRTFReader::ParseSpecial(int Code, int32_t Param) {
  switch (Code) {
  case rtf_is_Bin:
    return ParseBinary(Param);
  case rtf_is_Hex:
    return ParseHexByte();
  case rtf_is_SkipDest:
    fSkipDestIfUnk = true;
    return rtf_ec_OK;
  case rtf_is_SectionEnd: {
    // The section's last paragraph ends first: it stays in the section.
    const TQXRTFErrorCode Code = HandleCharKeyword('\n');
    if (FRTFState->rds == rdsNorm)
      FSectionEnded = true;
    return Code;
  }
  default:
    return rtf_ec_BadTable;
  }
}

TQXRTFErrorCode TQXRTFReader::ParseRaw(unsigned char Byte) {
  switch (FRTFState->ris) {
  case risHex:
    return ParseHexDigit(Byte);
  case risNorm:
    return HandleRun(FInput->RunFromLast());
  }
  return rtf_ec_Assertion;
}

TQXRTFErrorCode TQXRTFReader::ParseHexByte() {
  // Both digits are mostly in the block already; otherwise they are read in risHex mode.
  const std::string_view Rest = FInput->Rest();
  const int High = Rest.size() >= 2 ? HexDigitValue(static_cast<unsigned char>(Rest[0])) : -1;
  const int Low = High >= 0 ? HexDigitValue(static_cast<unsigned char>(Rest[1])) : -1;
  if (Low < 0) {
    FRTFState->ris = risHex;
    FHexStrt = true;
    return rtf_ec_OK;
  }
  FInput->Skip(2);
  // The escape replaces a digit still waiting from an earlier one.
  return HandleHexByte(High * 16 + Low);
}

TQXRTFErrorCode TQXRTFReader::ParseHexDigit(unsigned char Byte) {
  const int Digit = HexDigitValue(Byte);
  if (Digit < 0)
    return rtf_ec_InvalidHex;
  if (FHexStrt) {
    FHexVal = Digit;
    FHexStrt = false;
    return rtf_ec_OK;
  }
  return HandleHexByte(FHexVal * 16 + Digit);
}

TQXRTFErrorCode TQXRTFReader::HandleHexByte(int Value) {
  FRTFState->ris = risNorm;
  FHexStrt = true;
  if (SkipNext > 0) { // a fallback of \u
    --SkipNext;
    return rtf_ec_OK;
  }
  const char Char = static_cast<char>(Value);
  return HandleChars(std::string_view(&Char, 1));
}

TQXRTFErrorCode TQXRTFReader::ParseBinary(int32_t Count) {
  std::string_view Bytes;
  // The read goes on after the data, or ends with the input when that ends first.
  for (; Count > 0; Count -= static_cast<int32_t>(Bytes.size())) {
    Bytes = FInput->Take(static_cast<size_t>(Count));
    if (Bytes.empty())
      break;
    const TRTFrds Rds = FRTFState->rds;
    if (Rds == rdsPict || Rds == rdsObjData) {
      AppendBinaryData(Bytes);
    } else if (Rds != rdsSkip) {
      if (const TQXRTFErrorCode Error = HandleChars(Bytes); Error != rtf_ec_OK)
        return Error;
    }
  }
  return rtf_ec_OK;
}

std::u16string TQXRTFReader::GetFieldCommandValue(std::u16string_view Instruction) {
  return FieldCommandValue(Instruction);
}

std::u16string TQXRTFReader::GetFieldCommandValueEx(std::u16string_view Instruction,
                                                    size_t& StartIndex, size_t& Len,
                                                    bool IgnorePrefixes) {
  return FieldCommandValueEx(Instruction, StartIndex, Len, IgnorePrefixes);
}

} // namespace quire
