/*
 * Picks an index with a probability proportional to its weight, after an optional round of draws
 * that can end without a pick. `chanceOf` is called repeatedly for an element, so its answers must
 * not change during one pick.
 */
#include "helper_kit/RandomArrayFunctions.h"

#include "engine/core/Random.h"

namespace helperkit {

int RandomArrayFunctions::PickRandomIndex(int length, const std::function<float(int)>& chanceOf,
                                          bool allowNullResult) {
  if (length <= 0) {
    return -1;
  }
  engine::Random& random = engine::Random::Global();
  if (allowNullResult) {
    bool anyDrawSucceeded = false;
    for (int i = 0; i < length; ++i) {
      if (random.Value() <= chanceOf(i)) {
        anyDrawSucceeded = true;
        break;
      }
    }
    if (!anyDrawSucceeded) {
      return -1;
    }
  }
  float total = 0.0f;
  for (int i = 0; i < length; ++i) {
    total += chanceOf(i);
  }
  const float r = random.Range(0.0f, total);
  float before = 0.0f;
  for (int i = 0; i < length; ++i) {
    const float chance = chanceOf(i);
    // With chances 1, 3 and 1, r = 2.5 misses [0, 1] but lies in [1, 4], giving index 1.
    if (r >= before && r <= before + chance) {
      return i;
    }
    before += chance;
  }
  return length - 1;
}

}  // namespace helperkit
