#pragma once

#include <string>

#include "engine/scene/EngineSystem.h"

namespace pratfall {

/// Opens the `--open` window once, in the first frame the game is ready for it (after that
/// frame's updates, so it shows from the next frame on). Logs "window opened: NAME". Owned by
/// the engine as a system.
class OpenWindowAtStart final : public engine::EngineSystem {
 public:
  explicit OpenWindowAtStart(std::string name) : m_name(std::move(name)) {}

  void OnAfterUpdate() override;
  bool Done() const { return m_done; }

 private:
  std::string m_name;
  bool m_done = false;
};

}  // namespace pratfall
