#pragma once

namespace helperkit {

/// Elements with a weight each, for RandomArrayFunctions::PickRandomObject. `T` is what an
/// element hands out: usually a pointer, a Ref or an index.
template <typename T>
class IRandomArray {
 public:
  virtual ~IRandomArray() = default;

  /// Number of elements.
  virtual int GetLength() const = 0;
  /// Weight of element `i` (0 <= i < GetLength()); not normalised.
  virtual float GetChance(int i) const = 0;
  /// Element `i` (0 <= i < GetLength()).
  virtual T GetObject(int i) const = 0;
};

}  // namespace helperkit
