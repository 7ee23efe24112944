#pragma once

#include "core/QXNonTextItemInfo.h"

namespace quire {

// A tab: its width comes from the next tab stop, its height from its text style's font.
class TQXTabItemInfo : public TQXSimpleRectItemInfo {
public:
  TQXTabItemInfo() { StyleNo = qxsTab; }
  explicit TQXTabItemInfo(int TextStyleNo) : FTextStyleNo(TextStyleNo) { StyleNo = qxsTab; }

  int32_t FTextStyleNo = 0;
  std::u16string Leader;

  int GetAssociatedTextStyleNo() const override { return FTextStyleNo; }
  void SetAssociatedTextStyleNo(int v) override { FTextStyleNo = v; }
  void Assign(const TCustomQXItemInfo& Source) override;
  // The associated text style, by number or by quoted name.
  bool ReadQXFHeaderTail(TQXFHeaderParser& Tail, TQXFReadContext& Context) override;
};

} // namespace quire
