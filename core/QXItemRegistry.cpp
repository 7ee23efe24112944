/*
 * Turns a StyleNo into a new, empty item. Codes of 0 and above become text items, a fixed switch
 * covers the built-in kinds, and a process-wide map of factories serves the remaining negative
 * codes. The map starts with the label, sequence and note kinds, and registration adds to it, so a
 * kind must be registered before an item of it is requested.
 */
#include "core/QXItemRegistry.h"

#include <map>
#include <typeindex>

#include "base/QuireError.h"
#include "core/QXBreakItemInfo.h"
#include "core/QXBulletItemInfo.h"
#include "core/QXControlItemInfo.h"
#include "core/QXGraphicItemInfo.h"
#include "core/QXLabelItemInfo.h"
#include "core/QXMarkerItemInfo.h"
#include "core/QXNoteItemInfo.h"
#include "core/QXSeqItemInfo.h"
#include "core/QXTabItemInfo.h"
#include "core/QXTextItemInfo.h"

namespace quire {

namespace {

struct TRegisteredClass {
  std::type_index Class;
  TQXItemFactory Factory;
};

template <typename T>
std::pair<const int32_t, TRegisteredClass> Entry(int32_t StyleNo) {
  return {StyleNo,
          TRegisteredClass{typeid(T), [] { return std::unique_ptr<TCustomQXItemInfo>(new T()); }}};
}

// The kinds beyond the built-in ones that the engine registers itself.
std::map<int32_t, TRegisteredClass>& Registry() {
  // Built on the first call, so registering from another file's static initializer already finds
  // the map filled.
  static std::map<int32_t, TRegisteredClass> r{
      Entry<TQXLabelItemInfo>(qxsLabel), Entry<TQXSeqItemInfo>(qxsSeqItem),
      Entry<TQXFootnoteItemInfo>(qxsFootnote), Entry<TQXEndnoteItemInfo>(qxsEndnote),
      Entry<TQXNoteReferenceItemInfo>(qxsNoteReference)};
  return r;
}

std::unique_ptr<TCustomQXItemInfo> CreateBuiltIn(int32_t StyleNo) {
  switch (StyleNo) {
  case qxsBreak:
    return std::make_unique<TQXBreakItemInfo>();
  case qxsPicture:
    return std::make_unique<TQXGraphicItemInfo>();
  case qxsComponent:
    return std::make_unique<TQXControlItemInfo>();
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
  // Codes from -9 up are refused outright, which keeps the record codes -2, -7, -8 and -9 without
  // a class: creating an item for them gives nullptr.
  if (StyleNo >= -9 || (Found != Registry().end() && Found->second.Class != std::type_index(Class)))
    throw EQuireError("Can't register Quire item type - this StyleNo is already registered");
  // When the same pair is registered again, emplace leaves the existing entry and its first
  // factory in place.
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
  // Set after construction because one class may be registered under several codes, while its
  // constructor can know only one.
  Item->StyleNo = StyleNo;
  return Item;
}

} // namespace quire
