// Reading QXF into a document: its default settings, and the entry points over files, streams
// and bytes.

#include <fstream>
#include <iterator>
#include <new>
#include <sstream>

#include "base/QuireError.h"
#include "core/QXData.h"
#include "qxf/QXFReader.h"

namespace quire {

namespace {

std::string ReadAll(std::istream& Stream) {
  std::ostringstream Bytes;
  Bytes << Stream.rdbuf();
  return Bytes.str();
}

// Corrupt data (EQuireError) and running out of memory end a read with false. Any other
// exception (a failed invariant, an index out of range) is a fault of the engine, not of the
// file: debug builds let it through, so that tests show it instead of a corrupt file; release
// builds end the read with false like any other failure rather than take the program down.
bool ReadGuarded(TCustomQXData& Data, std::string_view Bytes, const TQXFReadTarget& Target) {
  try {
    TQXFReader Reader(Data, Target);
    return Reader.Read(Bytes);
  } catch (const EQuireError&) {
    return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
#ifdef NDEBUG
  catch (const std::exception&) {
    return false;
  }
#endif
}

} // namespace

void TCustomQXData::SetDefaultQXFSettings() {
  QXFOptions = DefaultQXFOptions;
  QXFTextStylesReadMode = QXFParaStylesReadMode = qxf_sInsertMerge;
}

bool TCustomQXData::LoadQXF(const std::string& FileName, TColor& Color, TQXBackground* Background,
                            TQXLayoutInfo* Layout) {
  std::ifstream File(FileName, std::ios::binary);
  return File && LoadQXFFromStream(File, Color, Background, Layout);
}

bool TCustomQXData::LoadQXFFromStream(std::istream& Stream, TColor& Color,
                                      TQXBackground* Background, TQXLayoutInfo* Layout) {
  return LoadQXFFromBytes(ReadAll(Stream), Color, Background, Layout);
}

bool TCustomQXData::LoadQXFFromBytes(std::string_view Bytes, TColor& Color,
                                     TQXBackground* Background, TQXLayoutInfo* Layout) {
  Clear();
  return ReadGuarded(*this, Bytes, {0, true, false, -1, &Color, Background, Layout});
}

bool TCustomQXData::InsertQXFFromStream(std::istream& Stream, int Index, TColor& Color,
                                        TQXBackground* Background, TQXLayoutInfo* Layout,
                                        bool AllowReplaceStyles) {
  if (Index < 0 || Index > ItemCount())
    return false;
  return ReadGuarded(*this, ReadAll(Stream),
                     {Index, AllowReplaceStyles, false, -1, &Color, Background, Layout});
}

bool TCustomQXData::AppendQXFFromStream(std::istream& Stream, int ParaNo, TColor& Color,
                                        TQXBackground* Background) {
  return ReadGuarded(*this, ReadAll(Stream),
                     {ItemCount(), false, true, ParaNo, &Color, Background, nullptr});
}

} // namespace quire
