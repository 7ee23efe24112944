#pragma once

// The faces that show the characters a font's own face lacks, found once for each character
// and font request: every size of a font shares the answers.

#include <QFont>
#include <QRawFont>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace quire {

// Whether Raw is a face of an installed font: where Qt has none for a character or a writing
// system, it gives a box-drawing font of its own, without a family (QRawFont::familyName
// crashes on it).
bool IsInstalledFace(const QRawFont& Raw);

class TQXQtFallbackFaces {
public:
  // A character is looked for with Qt's font merging for Request, then in Next, the default
  // face's fallbacks (Qt merges no other face into a symbol face). The default face's own
  // fallbacks, without Next, end with every installed face in turn: Qt's merging leaves out
  // the faces whose support for a script it does not see (Noto Sans Thaana).
  TQXQtFallbackFaces(QFont Request, TQXQtFallbackFaces* Next);

  // A face with a glyph for C, as an index for Face; none when no installed face has one.
  std::optional<uint16_t> Find(char32_t C);
  // The same among the default face's fallbacks only.
  std::optional<uint16_t> FindInDefaultFace(char32_t C);
  // The face at the pixel size of the lookups.
  const QRawFont& Face(uint16_t Index) const { return FFaces[Index]; }
  // The face whose missing glyph a font with the Primary face shows: none for Primary itself,
  // unless its missing glyph is blank and the default face's is not.
  std::optional<uint16_t> MissingGlyphFace(const QRawFont& Primary);

private:
  std::optional<uint16_t> Lookup(char32_t C);
  std::optional<uint16_t> MergedFace(char32_t C);
  std::optional<uint16_t> InstalledFace(char32_t C);
  uint16_t Add(const QRawFont& Raw);
  const QFont& DefaultRequest() const { return FNext ? FNext->FRequest : FRequest; }

  QFont FRequest;
  TQXQtFallbackFaces* FNext;
  std::vector<QRawFont> FFaces;
  std::unordered_map<char32_t, std::optional<uint16_t>> FFound;
  std::optional<std::vector<QRawFont>> FInstalled; // loaded on first use
};

} // namespace quire
