#include "core/QXItemRegistry.h"

#include <map>
#include <typeindex>

#include "base/QuireError.h"
#include "core/QXBreakItemInfo.h"
#include "core/QXBulletItemInfo.h"
#include "core/QXGraphicItemInfo.h"
#include "core/QXMarkerItemInfo.h"
#include "core/QXTabItemInfo.h"
#include "core/QXTextItemInfo.h"

namespace quire {

namespace {

struct TRegisteredClass {
  std::type_index Class;
  TQXItemFactory Factory;
};

std::map<int32_t, TRegisteredClass>& Registry() {
  static std::map<int32_t, TRegisteredClass> r;
  return r;
}

std::unique_ptr<TCustomQXItemInfo> CreateBuiltIn(int32_t StyleNo) {
  switch (StyleNo) {
  case qxsBreak:
    return std::make_unique<TQXBreakItemInfo>();
  case qxsPicture:
    return std::make_unique<TQXGraphicItemInfo>();
  case qxsHotspot:
    return std::make_unique<TQXHotspotItemInfo>();
  case qxsBullet:
    return std::make_unique<TQXBulletItemInfo>();
  case qxsHotPicture:
    return std::make_unique<TQXHotGraphicItemInfo>();
  case qxsListMarker:
    return std::make_unique<TQXMarkerItemInfo>();
  case qxsTab:
    return std::make_unique<TQXTabItemInfo>();
  default:
    return nullptr;
  }
}

} // namespace

void RegisterItemClass(int32_t StyleNo, const std::type_info& Class, TQXItemFactory Factory) {
  auto Found = Registry().find(StyleNo);
  if (StyleNo >= -9 || (Found != Registry().end() && Found->second.Class != std::type_index(Class)))
    throw EQuireError("Can't register Quire item type - this StyleNo is already registered");
  Registry().emplace(StyleNo, TRegisteredClass{std::type_index(Class), Factory});
}

std::unique_ptr<TCustomQXItemInfo> CreateItemForStyleNo(int32_t StyleNo) {
  if (StyleNo >= 0) {
    auto Text = std::make_unique<TQXTextItemInfo>();
    Text->StyleNo = StyleNo;
    return Text;
  }
  if (auto Item = CreateBuiltIn(StyleNo))
    return Item;
  auto Found = Registry().find(StyleNo);
  if (Found == Registry().end())
    return nullptr;
  auto Item = Found->second.Factory();
  Item->StyleNo = StyleNo;
  return Item;
}

} // namespace quire
