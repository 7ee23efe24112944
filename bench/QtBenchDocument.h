#pragma once

// The formatting benchmarks' documents as QTextDocument holds them: the same paragraphs and
// runs, in the benchmark's font without kerning or shaping, as the engine neither kerns nor
// shapes plain text; paragraph alignment and tab stops as block formats, tabs as tab
// characters, list paragraphs as items of bulleted lists indented as the list level indents,
// and floating pictures as images floating left or right.

#include <QFont>
#include <QImage>
#include <QList>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

#include "FormatBenchDocument.h"

#include "core/QXGraphicItemInfo.h"
#include "core/QXItemKinds.h"
#include "platform/QXQtCanvas.h"
#include "platform/QXQtGraphicInterface.h"

namespace quire::bench {

// The left-aligned benchmark document of Characters, formatted on the Qt interface at 96 pixels
// per inch, TextWidthPx wide.
class TQtFormattedDocument {
public:
  explicit TQtFormattedDocument(size_t Characters) {
    Sheet.GraphicInterface = std::make_shared<TQXQtGraphicInterface>();
    SetUpSheet(Sheet);
    Doc.FormatCanvas = Canvas.get();
    Doc.AreaWidth = TextWidthPx;
    Fill(Doc, Characters);
    Doc.Format();
  }

  TQXStyle Sheet;
  std::unique_ptr<TQXCanvas> Canvas = CreateMeasuringCanvas(96);
  TQXPlainFormattedData Doc{&Sheet};
};

inline QFont QtFont() {
  QFont Font(QString::fromStdU16String(FontName));
  Font.setPixelSize(16); // 12 pt at 96 pixels per inch
  Font.setKerning(false);
  Font.setStyleStrategy(QFont::PreferNoShaping);
  return Font;
}

inline QTextCharFormat QtCharFormat(int TextStyleNo, const QFont& Font) {
  QTextCharFormat Format;
  QFont Styled = Font;
  Styled.setBold(TextStyleNo == 1);
  Styled.setItalic(TextStyleNo == 2);
  Format.setFont(Styled);
  return Format;
}

inline QTextBlockFormat QtBlockFormat(const TQXStyle& Sheet, int ParaNo) {
  const TParaInfo& Para = Sheet.ParaStyles[ParaNo];
  QTextBlockFormat Format;
  static constexpr Qt::Alignment Alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter,
                                                 Qt::AlignJustify};
  Format.setAlignment(Alignments[Para.Alignment]);
  QList<QTextOption::Tab> Tabs;
  for (const TQXTabInfo& Tab : Para.Tabs) {
    static constexpr QTextOption::TabType Types[] = {QTextOption::LeftTab, QTextOption::RightTab,
                                                     QTextOption::CenterTab};
    Tabs.append(QTextOption::Tab(Sheet.GetAsPixels(Tab.Position).Value(), Types[Tab.Align]));
  }
  Format.setTabPositions(Tabs);
  return Format;
}

// The list of the benchmark's list paragraphs: bullets, the text indented by the level's left
// indent (QTextDocument indents lists by multiples of the document's indent width).
inline QTextListFormat QtListFormat(QTextDocument& Qt, const TQXStyle& Sheet) {
  Qt.setIndentWidth(Sheet.GetAsPixels(Sheet.ListStyles[0].Levels[0].LeftIndent).Value());
  QTextListFormat Format;
  Format.setStyle(QTextListFormat::ListDisc);
  Format.setIndent(1);
  return Format;
}

// A floating picture as large as the item with its spacing, its image registered as a document
// resource.
inline void InsertQtPicture(QTextCursor& Cursor, const TQXStyle& Sheet,
                            const TQXGraphicItemInfo& Picture) {
  const QUrl Name(QStringLiteral("bench-picture"));
  const int Width = Picture.GetWidth(Sheet).Value(), Height = Picture.GetHeight(Sheet).Value();
  QTextDocument& Qt = *Cursor.document();
  if (Qt.resource(QTextDocument::ImageResource, Name).isNull())
    Qt.addResource(QTextDocument::ImageResource, Name, QImage(Width, Height, QImage::Format_RGB32));
  QTextImageFormat Format;
  Format.setName(Name.toString());
  Format.setWidth(Width);
  Format.setHeight(Height);
  Cursor.insertImage(Format, Picture.VAlign == qxvaLeft ? QTextFrameFormat::FloatLeft
                                                        : QTextFrameFormat::FloatRight);
}

// The same items as the engine's document, as blocks, lists and character formats.
inline void FillQtDocument(QTextDocument& Qt, const TCustomQXData& Doc, const QFont& Font) {
  const TQXStyle& Sheet = *Doc.GetQXStyle();
  QTextCursor Cursor(&Qt);
  QTextList* List = nullptr; // of the paragraphs just before
  for (int i = 0; i < Doc.ItemCount(); ++i) {
    const TCustomQXItemInfo& Item = Doc.GetItem(i);
    if (Doc.IsParaStart(i)) {
      const QTextBlockFormat Block = QtBlockFormat(Sheet, Item.ParaNo);
      if (i > 0)
        Cursor.insertBlock(Block);
      else
        Cursor.setBlockFormat(Block);
      if (Item.StyleNo != qxsListMarker)
        List = nullptr;
      else if (List)
        List->add(Cursor.block());
      else
        List = Cursor.createList(QtListFormat(Qt, Sheet));
    }
    if (Item.IsText())
      Cursor.insertText(QString::fromStdU16String(Doc.GetItemTextW(i)),
                        QtCharFormat(Item.StyleNo, Font));
    else if (Item.StyleNo == qxsTab)
      Cursor.insertText(QStringLiteral("\t"), QtCharFormat(Item.GetAssociatedTextStyleNo(), Font));
    else if (const auto* Picture = dynamic_cast<const TQXGraphicItemInfo*>(&Item))
      InsertQtPicture(Cursor, Sheet, *Picture);
  }
}

} // namespace quire::bench
