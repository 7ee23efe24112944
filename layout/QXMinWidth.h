#pragma once

#include <cstdint>

namespace quire {

class TCustomQXFormattedData;
class TCustomQXItemInfo;
class TQXCanvas;
struct TQXScreenAndDevice;

// Minimal widths of a document's content, device pixels: the narrowest it can be laid out in.
// A line section is the items between forced line starts. All but the first three need the
// font cache of a pass; those make one of their own outside a pass.
class TQXMinWidth {
public:
  explicit TQXMinWidth(TCustomQXFormattedData& Doc) : FDoc(Doc) {}

  // Of the document from FirstItemNo on.
  int32_t DocWidthPlus(int FirstItemNo, const TQXScreenAndDevice* sad, TQXCanvas* Canvas);
  // Of the line section that begins with FirstItemNo.
  int32_t LineWidth(int FirstItemNo, const TQXScreenAndDevice* sad, TQXCanvas* Canvas);
  // Of the document once Item is inserted at InsertItemNo: that section's indents plus the
  // item's own minimal width.
  int32_t WidthAfterInsert(const TCustomQXItemInfo& Item, int InsertItemNo);

  // Of the line sections First..Last, and of one section.
  int32_t SectionsWidth(int First, int Last, const TQXScreenAndDevice* sad, TQXCanvas* Canvas);
  int32_t SectionWidth(int First, int Last, const TQXScreenAndDevice* sad, TQXCanvas* Canvas);
  // Of the section starting at First when empty: its indents (a list paragraph's include its
  // marker).
  int32_t EmptySectionWidth(int First, const TQXScreenAndDevice* sad) const;
  // Of a section that wraps, of one item in it, and of a section that does not wrap.
  int32_t ItemsWidthPlusWrap(int First, int Last, const TQXScreenAndDevice* sad, TQXCanvas* Canvas);
  int32_t ItemWidthWrap(int ItemNo, const TQXScreenAndDevice* sad, TQXCanvas* Canvas);
  int32_t ItemsWidthNoWrap(int First, int Last, const TQXScreenAndDevice* sad, TQXCanvas* Canvas);

private:
  // The first item of the line section holding ItemNo, and the last one.
  int SectionFirstItem(int ItemNo) const;
  int SectionLastItem(int ItemNo) const;
  // The indents of a line section of a paragraph that is no list, starting with Item.
  int32_t ParaIndentWidth(const TCustomQXItemInfo& Item, const TQXScreenAndDevice* sad) const;
  // The minimal width of one item in a wrapping section (not counting a marker before it).
  int32_t MinItemWidthWrap(const TCustomQXItemInfo& Item, const TQXScreenAndDevice* sad,
                           TQXCanvas* Canvas) const;
  int32_t WidestWord(const TCustomQXItemInfo& Item, TQXCanvas* Canvas) const;
  // Runs Calculate with the pass's font cache, or with one of its own outside a pass.
  template <typename TCalculate>
  int32_t WithFontCache(TQXCanvas* Canvas, TCalculate Calculate);

  TCustomQXFormattedData& FDoc;
};

} // namespace quire
