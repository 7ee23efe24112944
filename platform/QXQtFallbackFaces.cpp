#include "platform/QXQtFallbackFaces.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QPainterPath>
#include <QTextLayout>

#include <utility>

namespace quire {

namespace {

bool HasGlyph(const QRawFont& Raw, char32_t C) {
  const QList<quint32> Glyphs = Raw.glyphIndexesForString(QString::fromUcs4(&C, 1));
  return Glyphs.size() == 1 && Glyphs.front() != 0;
}

bool HasVisibleMissingGlyph(const QRawFont& Raw) {
  return !Raw.pathForGlyph(0).isEmpty();
}

// East Asian punctuation and fullwidth forms: alone, of no script, Qt may merge them from any
// face that has them (a Mongolian or Yi face), whose narrow advances crowd Japanese and
// Chinese text; after a kana they come from the face that shows the kana.
bool IsEastAsianPunctuation(char32_t C) {
  return (C >= 0x3000 && C <= 0x303F) || (C >= 0xFF00 && C <= 0xFFEF) || C == 0x30FB || C == 0x30FC;
}

} // namespace

// Qt's box-drawing font claims every character, even a noncharacter.
bool IsInstalledFace(const QRawFont& Raw) {
  return Raw.isValid() && !HasGlyph(Raw, 0xFFFF);
}

TQXQtFallbackFaces::TQXQtFallbackFaces(QFont Request, TQXQtFallbackFaces* Next)
    : FRequest(std::move(Request)), FNext(Next) {}

std::optional<uint16_t> TQXQtFallbackFaces::Find(char32_t C) {
  const auto [It, IsNew] = FFound.try_emplace(C);
  if (IsNew)
    It->second = Lookup(C);
  return It->second;
}

std::optional<uint16_t> TQXQtFallbackFaces::FindInDefaultFace(char32_t C) {
  if (!FNext)
    return Find(C);
  const std::optional<uint16_t> Face = FNext->Find(C);
  return Face ? std::optional(Add(FNext->Face(*Face))) : std::nullopt;
}

std::optional<uint16_t> TQXQtFallbackFaces::Lookup(char32_t C) {
  if (const std::optional<uint16_t> Face = MergedFace(C))
    return Face;
  return FNext ? FindInDefaultFace(C) : InstalledFace(C);
}

// The face of the first glyph run with a real glyph for C: shaping may put a dotted circle
// before a lone combining mark, in another face.
std::optional<uint16_t> TQXQtFallbackFaces::MergedFace(char32_t C) {
  const QString Alone = QString::fromUcs4(&C, 1);
  QTextLayout Layout(IsEastAsianPunctuation(C) ? QStringLiteral(u"\u3042") + Alone : Alone,
                     FRequest);
  Layout.beginLayout();
  Layout.createLine();
  Layout.endLayout();
  for (const QGlyphRun& Run : Layout.glyphRuns())
    if (const QRawFont Raw = Run.rawFont(); IsInstalledFace(Raw) && HasGlyph(Raw, C))
      return Add(Raw);
  return std::nullopt;
}

// Every installed family in the request's weight and slant, in the font database's order. Qt
// merges any face it has into text of no particular script (punctuation, symbols), but into a
// script's letters only the faces it sees supporting the script: the others are tried here.
std::optional<uint16_t> TQXQtFallbackFaces::InstalledFace(char32_t C) {
  if (QChar::script(C) <= QChar::Script_Common)
    return std::nullopt;
  if (!FInstalled) {
    FInstalled.emplace();
    for (const QString& Family : QFontDatabase::families()) {
      QFont Font = FRequest;
      Font.setFamily(Family);
      if (QRawFont Raw = QRawFont::fromFont(Font); IsInstalledFace(Raw))
        FInstalled->push_back(std::move(Raw));
    }
  }
  for (const QRawFont& Raw : *FInstalled)
    if (Raw.supportsCharacter(C))
      return Add(Raw);
  return std::nullopt;
}

uint16_t TQXQtFallbackFaces::Add(const QRawFont& Raw) {
  for (size_t I = 0; I < FFaces.size(); ++I)
    if (FFaces[I].familyName() == Raw.familyName() && FFaces[I].styleName() == Raw.styleName())
      return static_cast<uint16_t>(I);
  FFaces.push_back(Raw);
  return static_cast<uint16_t>(FFaces.size() - 1);
}

std::optional<uint16_t> TQXQtFallbackFaces::MissingGlyphFace(const QRawFont& Primary) {
  if (HasVisibleMissingGlyph(Primary))
    return std::nullopt;
  const QRawFont Default = QRawFont::fromFont(DefaultRequest());
  if (IsInstalledFace(Default) && HasVisibleMissingGlyph(Default))
    return Add(Default);
  return std::nullopt;
}

} // namespace quire
