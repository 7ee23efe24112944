#pragma once

// The justified benchmark document: the prose of the formatting benchmark in justified
// paragraphs with tab stops, every other body paragraph a bold term and a tab before its text,
// a bulleted list of three items after every five body paragraphs, and a picture floating left
// or right at the start of every 24th paragraph (about every three pages of 48 lines).

#include <memory>
#include <string>

#include "FormatBenchDocument.h"

#include "base/QXGraphic.h"
#include "core/QXMarkerItemInfo.h"
#include "core/QXNonTextItemInfo.h"

namespace quire::bench {

inline constexpr int32_t TabStopsPx[] = {192, 384};
inline constexpr int32_t ListIndentPx = 24;
inline constexpr int PictureWidthPx = 160, PictureHeightPx = 120;

// Paragraphs of one cycle: five body paragraphs, then three list items.
inline constexpr int BodyParagraphs = 5, ListItems = 3;
inline constexpr int ParagraphsPerFloat = 24;

// A picture of a fixed size; formatting asks pictures nothing but their size.
class TBenchPicture final : public TQXGraphic {
public:
  std::string ClassName() const override { return "TPngImage"; }
  std::string Data() const override { return {}; }
  bool IsDecoded() const override { return true; }
  int Width() const override { return PictureWidthPx; }
  int Height() const override { return PictureHeightPx; }
  std::unique_ptr<TQXGraphic> Clone() const override { return std::make_unique<TBenchPicture>(); }
};

// The formatting benchmark's text styles; paragraph style 0 justified with left tab stops;
// list style 0 one level of bullets in the text font, the text indented by ListIndentPx.
inline void SetUpJustifiedSheet(TQXStyle& Sheet) {
  SetUpSheet(Sheet);
  TParaInfo& Para = Sheet.ParaStyles[0];
  Para.Alignment = qxaJustify;
  for (const int32_t Position : TabStopsPx)
    Para.Tabs.Add({qxtaLeft, Position, u""});
  Sheet.ListStyles.Clear();
  TQXListLevel Level;
  Level.LeftIndent = ListIndentPx;
  Level.FirstIndent = 0;
  Level.Font().Name = FontName;
  Level.Font().Size = 12;
  Sheet.ListStyles.Add().Levels.push_back(Level);
}

// Paragraphs of the justified document until Characters of text.
inline void FillJustified(TCustomQXData& Doc, size_t Characters) {
  TProse Prose;
  size_t Total = 0;
  const auto Text = [&](size_t Length, int StyleNo, int ParaNo) {
    const std::u16string Words = Prose.Words(Length);
    Total += Words.size();
    Doc.AddNL(Words, StyleNo, ParaNo);
  };
  for (int Paragraph = 0; Total < Characters; ++Paragraph) {
    const int InCycle = Paragraph % (BodyParagraphs + ListItems);
    if (InCycle >= BodyParagraphs) {
      Doc.AddItem(u"", std::make_unique<TQXMarkerItemInfo>(0, 0, 1, false));
      Text(150, 0, -1);
      Text(20, 2, -1);
      Text(80, 0, -1);
      continue;
    }
    int ParaNo = 0;
    if (Paragraph % ParagraphsPerFloat == 0) {
      const bool Left = Paragraph / ParagraphsPerFloat % 2 == 0;
      Doc.AddPictureEx("", std::make_unique<TBenchPicture>(), 0, Left ? qxvaLeft : qxvaRight);
      ParaNo = -1;
    }
    if (InCycle % 2 == 0) {
      Text(20, 1, ParaNo);
      Doc.AddTab(0, -1);
      Text(180, 0, -1);
      Text(20, 2, -1);
      Text(260, 0, -1);
    } else {
      Text(200, 0, ParaNo);
      Text(20, 1, -1);
      Text(150, 0, -1);
      Text(20, 2, -1);
      Text(110, 0, -1);
    }
  }
}

} // namespace quire::bench
