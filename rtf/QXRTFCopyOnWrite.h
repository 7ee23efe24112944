#pragma once

#include <cstddef>
#include <utility>

namespace quire {

// A value shared between group states until one of them changes it, so that opening a group
// copies a pointer instead of the paragraph's formatting or the row's cells. The count is not
// atomic: states belong to one read on one thread.
template <typename T>
class TQXRTFCopyOnWrite {
public:
  TQXRTFCopyOnWrite() : FNode(new TNode()) {}
  explicit TQXRTFCopyOnWrite(const T& Value) : FNode(new TNode{Value, 1}) {}
  TQXRTFCopyOnWrite(const TQXRTFCopyOnWrite& Other) : FNode(Other.FNode) { ++FNode->Refs; }
  TQXRTFCopyOnWrite(TQXRTFCopyOnWrite&& Other) noexcept
      : FNode(std::exchange(Other.FNode, nullptr)) {}
  TQXRTFCopyOnWrite& operator=(const TQXRTFCopyOnWrite& Other) {
    if (FNode != Other.FNode) {
      ++Other.FNode->Refs;
      Release();
      FNode = Other.FNode;
    }
    return *this;
  }
  TQXRTFCopyOnWrite& operator=(TQXRTFCopyOnWrite&& Other) noexcept {
    std::swap(FNode, Other.FNode);
    return *this;
  }
  ~TQXRTFCopyOnWrite() { Release(); }

  const T& operator*() const { return FNode->Value; }
  const T* operator->() const { return &FNode->Value; }
  T& Mutable() {
    if (FNode->Refs > 1) {
      TNode* Copy = new TNode{FNode->Value, 1};
      Release();
      FNode = Copy;
    }
    return FNode->Value;
  }
  // Value in place of the current one, without copying the current one first.
  void Assign(const T& Value) {
    if (FNode->Refs > 1)
      *this = TQXRTFCopyOnWrite(Value);
    else
      FNode->Value = Value;
  }
  void Reset() { Assign(T()); }

private:
  struct TNode {
    T Value;
    size_t Refs = 1;
  };
  void Release() {
    if (FNode && --FNode->Refs == 0)
      delete FNode;
  }

  TNode* FNode; // null only once moved from
};

} // namespace quire
