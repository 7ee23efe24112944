#pragma once

#include <string>
#include <string_view>

#include "base/QXColor.h"
#include "core/QXBackground.h"
#include "core/QXData.h"
#include "core/QXLayoutInfo.h"
#include "layout/QXPlainFormattedData.h"
#include "pages/QXPQuireEdit.h"
#include "rtf/QXRTFTypes.h"
#include "styles/QXStyle.h"

namespace quire {

// What a read gives besides the document itself.
struct TQXDumpFrame {
  TColor Color = clNone;
  const TQXBackground* Background = nullptr;
  const TQXLayoutInfo* Layout = nullptr;
};

// A stable, readable listing of a document as UTF-8 text: its style sheet (each style's
// properties that differ from their defaults), its document parameters, background and layout,
// one line per item, its sub-documents that have items indented, and the warnings of the read
// that filled it.
std::string DumpDocument(const TCustomQXData& Document, const TQXDumpFrame& Frame = {});

// A document read as the program reads it: into a page editor (with its own style sheet, a
// header and a footer) with the program's options, a background and a layout.
class TQXDumpedDocument {
public:
  TQXDumpedDocument();
  TQXDumpedDocument(const TQXDumpedDocument&) = delete;
  TQXDumpedDocument& operator=(const TQXDumpedDocument&) = delete;

  // Reads QXF bytes; false when they are not a valid QXF document.
  bool Load(std::string_view Bytes);
  // Reads RTF bytes as the program does (the page editor's import settings), linked pictures
  // found from BasePath; what was read stays when the read ends early.
  TQXRTFErrorCode LoadRTF(std::string_view Bytes, const std::string& BasePath);
  std::string Dump();

  // The main document, for formatting it, and the page editor it is read into.
  TQXPlainFormattedData& Document() { return FPages.QuireEdit().Document(); }
  TQXStyle& Sheet() { return FPages.Style(); }
  TPQuireEdit& Pages() { return FPages; }
  // The document's background colour and picture as read.
  TColor Color() const { return FColor; }
  const TQXBackground& Background() const { return FBackground; }

private:
  TPQuireEdit FPages;
  TColor FColor = clNone;
  TQXBackground FBackground;
  TQXLayoutInfo FLayout;
};

} // namespace quire
