#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/QXUnits.h"
#include "layout/QXDrawItemPool.h"

namespace quire {

class TCustomQXItemInfo;
class TParaInfo;

// One piece of an item on one line: a rectangle in document coordinates showing a non-text item
// or Length characters of a text item from the 1-based offset Offs.
class TQXDrawLineInfo {
public:
  TQXDrawLineInfo() = default;
  TQXDrawLineInfo(const TQXDrawLineInfo&) = delete;
  TQXDrawLineInfo& operator=(const TQXDrawLineInfo&) = delete;
  virtual ~TQXDrawLineInfo() = default;
  // Every class of drawing item lives in the pool's slots.
  static void* operator new(std::size_t Size) { return TQXDrawItemPool::Allocate(Size); }
  static void operator delete(void* p, std::size_t Size) noexcept {
    TQXDrawItemPool::Release(p, Size);
  }

  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  int32_t ItemNo = 0;
  int32_t Offs = 0;   // 0 for non-text items, 1 for an empty text item
  int32_t Length = 0; // 0 for non-text items and empty text
  bool FromNewLine = false;
  bool FromNewPara = false;
  bool FloatingAboveUsed = false; // laid out around floats: partial reformatting includes it

  // The base class stores none of the three extra values: it reads 0 and ignores writes.
  virtual int32_t GetSpaceAtLeft() const { return 0; }
  virtual void SetSpaceAtLeft(int32_t) {}
  virtual int32_t GetExtraSpaceAbove() const { return 0; }
  virtual void SetExtraSpaceAbove(int32_t) {}
  virtual int32_t GetExtraSpaceBelow() const { return 0; }
  virtual void SetExtraSpaceBelow(int32_t) {}
  // The rectangle of the object shown: the drawing item's own except for floats.
  virtual int32_t ObjectHeight() const { return Height; }
  virtual int32_t ObjectLeft() const { return Left; }
  virtual int32_t ObjectTop() const { return Top; }
  virtual int32_t ObjectWidth() const { return Width; }
  virtual void SetData(int32_t ALeft, int32_t ATop, int32_t AItemNo, bool AFromNewLine);
  virtual void SetSize(int32_t AWidth, int32_t AHeight);
  // Page splitting: the base class cannot be split.
  virtual void InitSplit() {}
  virtual bool CanSplitFirst(int32_t) const { return false; }
  virtual bool SplitAt(int32_t) { return false; }

  // Whether it is a TQXFloatingDrawLineInfo; asked of every drawing item when lines move, where
  // a cast would cost more than the move.
  bool IsFloating() const { return FFloating; }

  int32_t Right() const { return Saturated(int64_t{Left} + Width); }
  int32_t Bottom() const { return Saturated(int64_t{Top} + Height); }
  // Where the line's box reaches above and below the drawing item, by its extra space.
  int32_t BoxTop() const { return Saturated(int64_t{Top} - GetExtraSpaceAbove()); }
  int32_t BoxBottom() const { return Saturated(int64_t{Bottom()} + GetExtraSpaceBelow()); }

protected:
  bool FFloating = false;
};

// Drawing items of justified paragraphs and list markers.
class TQXJustifyDrawLineInfo : public TQXDrawLineInfo {
public:
  int32_t GetSpaceAtLeft() const override { return FSpaceAtLeft; }
  void SetSpaceAtLeft(int32_t v) override { FSpaceAtLeft = v; }

private:
  int32_t FSpaceAtLeft = 0; // the part of Width that is justification space at the left
};

// Drawing items of paragraphs with percentage spacing other than 100 or a space-between.
class TQXSimpleLineHeightDrawLineInfo : public TQXJustifyDrawLineInfo {
public:
  int32_t GetExtraSpaceBelow() const override { return FExtraSpaceBelow; }
  void SetExtraSpaceBelow(int32_t v) override { FExtraSpaceBelow = v; }

private:
  int32_t FExtraSpaceBelow = 0;
};

// Drawing items of paragraphs with at-least or exact line height.
class TQXComplexLineHeightDrawLineInfo : public TQXSimpleLineHeightDrawLineInfo {
public:
  int32_t GetExtraSpaceAbove() const override { return FExtraSpaceAbove; }
  void SetExtraSpaceAbove(int32_t v) override { FExtraSpaceAbove = v; }

private:
  int32_t FExtraSpaceAbove = 0;
};

enum TQXFloatType : uint8_t { qxdifLeft, qxdifRight };

// A floating object: a mark of width 0 on its line, as high as the line's drawing items (at
// least a few pixels), and the float's own rectangle. Like the line height classes it keeps
// how far the line's box reaches beyond the mark, above and below.
class TQXFloatingDrawLineInfo : public TQXDrawLineInfo {
public:
  TQXFloatingDrawLineInfo() { FFloating = true; }
  int32_t GetExtraSpaceAbove() const override { return FExtraSpaceAbove; }
  void SetExtraSpaceAbove(int32_t v) override { FExtraSpaceAbove = v; }
  int32_t GetExtraSpaceBelow() const override { return FExtraSpaceBelow; }
  void SetExtraSpaceBelow(int32_t v) override { FExtraSpaceBelow = v; }

  int32_t FloatLeft = 0, FloatTop = 0, FloatWidth = 0, FloatHeight = 0;
  TQXFloatType FloatType = qxdifLeft;

  int32_t FloatRight() const { return Saturated(int64_t{FloatLeft} + FloatWidth); }
  int32_t FloatBottom() const { return Saturated(int64_t{FloatTop} + FloatHeight); }
  int32_t ObjectHeight() const override { return FloatHeight; }
  int32_t ObjectLeft() const override { return FloatLeft; }
  int32_t ObjectTop() const override { return FloatTop; }
  int32_t ObjectWidth() const override { return FloatWidth; }

private:
  int32_t FExtraSpaceAbove = 0, FExtraSpaceBelow = 0;
};

// One page's part of a picture or table split over pages by the printable-document classes.
struct TQXMultiDrawItemPart {
  int32_t ImageTop = 0, ImageHeight = 0;
};

class TQXMultiDrawItemInfo : public TQXDrawLineInfo {
public:
  std::vector<TQXMultiDrawItemPart> PartsList;
};

// Creates an empty drawing item of one class.
using TQXDrawLineInfoClass = std::unique_ptr<TQXDrawLineInfo> (*)();

template <typename T>
std::unique_ptr<TQXDrawLineInfo> NewDrawLineInfo() {
  return std::make_unique<T>();
}

// A drawing item of class Class with its rectangle, item and line flag.
std::unique_ptr<TQXDrawLineInfo> CreateEx(TQXDrawLineInfoClass Class, int32_t ALeft, int32_t ATop,
                                          int32_t AWidth, int32_t AHeight, int32_t AItemNo,
                                          bool AFromNewLine);

// The class for a new drawing item of Item in paragraph style Para: floats, then at-least and
// exact line heights, then 100 % / zero space-between (justified or marker: with SpaceAtLeft),
// then the other spacings.
TQXDrawLineInfoClass GetStandardDrawLineInfoClass(const TCustomQXItemInfo& Item,
                                                  const TParaInfo& Para);

} // namespace quire
