#pragma once

#include <memory>
#include <typeinfo>

#include "core/QXItemInfo.h"

namespace quire {

using TQXItemFactory = std::unique_ptr<TCustomQXItemInfo> (*)();

// Registers an item class for a kind code below -9 in the process-wide registry. A code taken
// by another class raises EQuireError; registering the same pair again does nothing.
void RegisterItemClass(int32_t StyleNo, const std::type_info& Class, TQXItemFactory Factory);

template <typename T>
void RegisterItemClass(int32_t StyleNo) {
  RegisterItemClass(StyleNo, typeid(T), [] { return std::unique_ptr<TCustomQXItemInfo>(new T()); });
}

// A new item for a StyleNo: a text item for 0 and above, a built-in kind, or a registered one;
// nullptr for a negative code no class is known for.
std::unique_ptr<TCustomQXItemInfo> CreateItemForStyleNo(int32_t StyleNo);

} // namespace quire
