#pragma once

#include "styles/QXParaInfo.h"
#include "styles/QXStyleCollection.h"

namespace quire {

// The paragraph styles of a style sheet.
class TParaInfos : public TQXFontOrParaCollection<TParaInfo, TQXParaInfoProperties> {
public:
  using TQXFontOrParaCollection::TQXFontOrParaCollection;

  int FindStyleWithAlignment(int BaseStyle, TQXAlignment Alignment) const;

protected:
  std::unique_ptr<TParaInfo> NewSubstitute() const override;
};

} // namespace quire
