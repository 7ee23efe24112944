#pragma once

// The formatting benchmark's document as QTextDocument holds it: the same paragraphs and runs,
// in the benchmark's font without kerning or shaping, as the engine neither kerns nor shapes
// plain text.

#include <QFont>
#include <QTextCursor>
#include <QTextDocument>

#include "FormatBenchDocument.h"

namespace quire::bench {

inline QFont QtFont() {
  QFont Font(QString::fromStdU16String(FontName));
  Font.setPixelSize(16); // 12 pt at 96 pixels per inch
  Font.setKerning(false);
  Font.setStyleStrategy(QFont::PreferNoShaping);
  return Font;
}

// The same items as the engine's document, as blocks and character formats.
inline void FillQtDocument(QTextDocument& Qt, const TCustomQXData& Doc, const QFont& Font) {
  QTextCursor Cursor(&Qt);
  for (int i = 0; i < Doc.ItemCount(); ++i) {
    if (i > 0 && Doc.IsParaStart(i))
      Cursor.insertBlock();
    QTextCharFormat Format;
    QFont Styled = Font;
    Styled.setBold(Doc.GetItemStyle(i) == 1);
    Styled.setItalic(Doc.GetItemStyle(i) == 2);
    Format.setFont(Styled);
    Cursor.insertText(QString::fromStdU16String(Doc.GetItemTextW(i)), Format);
  }
}

} // namespace quire::bench
