/*
 * Converts whole style collections to and from property-stream blocks. Two templates do the work
 * for text, paragraph and list styles alike; each public function only pairs its collection with
 * the property table of the same item type, which TQXFTableOf lets the compiler check.
 */
#include "qxf/QXFStyleCollections.h"

#include <functional>
#include <string>
#include <vector>

#include "qxf/QXFListStyleTable.h"
#include "qxf/QXFParaStyleTable.h"
#include "qxf/QXFPropertyTable.h"
#include "qxf/QXFTextStyleTable.h"

namespace quire {

namespace {

template <typename TItem, typename TStyles>
std::string Encode(const TStyles& Styles, const TQXFTableOf<TItem>& Table,
                   TQXFWriteOptions Options) {
  std::string Block;
  TQXFPropertyWriter Stream(Block);
  TQXFStyleWriter w{Stream, Options};
  // References avoid copying the styles, and WriteItems turns each back into a const TItem&. They
  // are valid only while Styles is unchanged.
  std::vector<std::reference_wrapper<const TItem>> Items;
  for (int i = 0; i < Styles.Count(); ++i)
    Items.push_back(Styles[i]);
  WriteItems<TItem>(Items, Table.Properties, w);
  return Block;
}

// The styles are read into a collection of the same sheet, so that a malformed block leaves
// Into as it was.
template <typename TItem, typename TStyles>
void Decode(std::string_view Block, const TQXFTableOf<TItem>& Table, TStyles& Into,
            TQXFWarnings& Warnings) {
  TQXFPropertyReader Stream(Block);
  TQXFStyleReader r{Stream, Warnings};
  TStyles Read(Into.Owner());
  // Each item in the block adds one style to Read, which is filled in place. An exception from
  // here skips TakeFrom, so Into changes only after the whole collection was read.
  ReadItems(Table.Properties, r, [&Read]() -> TItem& { return Read.Add(); });
  Into.TakeFrom(Read);
}

} // namespace

std::string EncodeTextStyles(const TFontInfos& Styles, bool SaveStyleTemplates) {
  return Encode(Styles, TextStyleProperties(), {SaveStyleTemplates});
}

std::string EncodeParaStyles(const TParaInfos& Styles, bool SaveStyleTemplates) {
  return Encode(Styles, ParaStyleProperties(), {SaveStyleTemplates});
}

// The empty options leave SaveStyleTemplates false.
std::string EncodeListStyles(const TQXListInfos& Styles) {
  return Encode(Styles, ListStyleProperties(), {});
}

void DecodeTextStyles(std::string_view Block, TFontInfos& Into, TQXFWarnings& Warnings) {
  Decode(Block, TextStyleProperties(), Into, Warnings);
}

void DecodeParaStyles(std::string_view Block, TParaInfos& Into, TQXFWarnings& Warnings) {
  Decode(Block, ParaStyleProperties(), Into, Warnings);
}

void DecodeListStyles(std::string_view Block, TQXListInfos& Into, TQXFWarnings& Warnings) {
  Decode(Block, ListStyleProperties(), Into, Warnings);
}

} // namespace quire
