#pragma once

#include <functional>
#include <optional>

#include "helper_kit/IRandomArray.h"

namespace helperkit {

/// Weighted random picking. Draws from the global random source (main thread only).
class RandomArrayFunctions {
 public:
  RandomArrayFunctions() = delete;

  /// Picks one element by weight; nullopt for none.
  /// - No elements: none.
  /// - With `allowNullResult`, each element in order gets one draw in [0, 1]; the first draw at
  ///   most that element's chance lets the weighted pick happen; when no draw succeeds the
  ///   result is none.
  /// - Weighted pick: r in [0, total of the chances]; the first element whose cumulative
  ///   interval [sum before it, sum before it + its chance] holds r, else the last element.
  template <typename T>
  static std::optional<T> PickRandomObject(const IRandomArray<T>& array, bool allowNullResult) {
    const int index = PickRandomIndex(
        array.GetLength(), [&array](int i) { return array.GetChance(i); }, allowNullResult);
    if (index < 0) {
      return std::nullopt;
    }
    return array.GetObject(index);
  }

  /// The same pick over `length` elements whose weights `chanceOf` gives: the element's index,
  /// or -1 for none.
  static int PickRandomIndex(int length, const std::function<float(int)>& chanceOf, bool allowNullResult);
};

}  // namespace helperkit
