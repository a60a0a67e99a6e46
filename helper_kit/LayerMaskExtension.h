#pragma once

#include "engine/content/LayerMask.h"

namespace helperkit {

/// Layer-mask tests.
class LayerMaskExtension {
 public:
  LayerMaskExtension() = delete;

  /// Whether bit `layer` (taken modulo 32, so -1 is layer 31) of `mask` is set.
  static constexpr bool ContainsLayer(engine::LayerMask mask, int layer) { return mask.Contains(layer); }
};

}  // namespace helperkit
