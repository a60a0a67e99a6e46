#pragma once

namespace engine {

class RectTransform;

/// Runs the layout pass of a UI subtree (see LayoutGroup): for widths and then heights, the
/// layout groups work out their sizes children first, then content size fitters and layout
/// groups place, parents first.
class LayoutRebuilder {
 public:
  LayoutRebuilder() = delete;

  /// Lays out the whole subtree at `root` now, changed or not.
  static void ForceRebuildLayoutImmediate(RectTransform& root);
  /// Lays out the subtree when a layout group in it changed since its last pass. Called by
  /// every canvas before it is drawn or hit-tested.
  static void RebuildIfNeeded(RectTransform& root);
};

}  // namespace engine
