#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/render/Texture.h"

namespace engine {

/// A picture that cameras draw into (a camera's `m_targetTexture`) and raw images show. Its
/// pixels live with the renderer; reading them back (Texture2D::ReadPixels while it is the active
/// target) asks the renderer for them. Without a real renderer (headless runs, tests) it keeps a
/// picture in memory that nothing draws into, so it reads as transparent black unless code wrote
/// to it with SetMemoryPixels. Made in code and shared by pointer; main thread only.
class RenderTexture final : public Texture {
 public:
  /// `depth` is the depth buffer's bits (0, 16 or 24; anything else counts as 24).
  RenderTexture(int width, int height, int depth = 24);

  int Depth() const { return m_depth; }

  /// The render texture that pixel reads use, or null for the screen.
  static std::shared_ptr<RenderTexture> GetActive();
  /// Makes `texture` (null: the screen) the target that pixel reads use.
  static void SetActive(std::shared_ptr<RenderTexture> texture);

  /// Reads the active target's pixels (rows from the bottom) with its size, from the running
  /// engine's renderer, or from the in-memory picture when nothing renders.
  static void ReadActive(std::vector<Color32>& pixels, int& width, int& height);

  /// The in-memory picture (see the class comment).
  const std::vector<Color32>& MemoryPixels() const { return m_memory; }
  /// Replaces the in-memory picture; a list of the wrong length is ignored.
  void SetMemoryPixels(const std::vector<Color32>& pixels);

 private:
  int m_depth = 24;
  std::vector<Color32> m_memory;
};

}  // namespace engine
