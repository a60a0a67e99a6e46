#include "app/OpenWindowOption.h"

#include <memory>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/EngineSystem.h"
#include "game/LevelManager.h"
#include "game/ui/GameUIManager.h"

namespace pratfall {

namespace {

/// Waits for the first level and its UI, opens the window once, then does nothing.
class OpenWindowSystem final : public engine::EngineSystem {
 public:
  explicit OpenWindowSystem(const OpenWindowOption::Row& row) : m_row(row) {}

  void OnAfterUpdate() override {
    if (m_done || game::LevelManager::Instance() == nullptr) {
      return;
    }
    game::GameUIManager* ui = game::GameUIManager::Instance();
    if (ui == nullptr || ui->GetHud() == nullptr) {
      return;
    }
    m_done = true;
    if (m_row.open(*ui)) {
      engine::Log::Info(std::string("--open: ") + m_row.name + " opened");
    } else {
      engine::Log::Error(std::string("--open: ") + m_row.name + " could not be opened");
    }
  }

 private:
  const OpenWindowOption::Row& m_row;
  bool m_done = false;
};

}  // namespace

const std::vector<OpenWindowOption::Row>& OpenWindowOption::Rows() {
  static const std::vector<Row> kRows = {
      {"skins", [](game::GameUIManager& ui) { return ui.ShowSkinSelection(false) != nullptr; }},
      {"pushers", [](game::GameUIManager& ui) { return ui.ShowSkinSelection(true) != nullptr; }},
  };
  return kRows;
}

const OpenWindowOption::Row* OpenWindowOption::Find(std::string_view name) {
  for (const Row& row : Rows()) {
    if (name == row.name) {
      return &row;
    }
  }
  return nullptr;
}

std::string OpenWindowOption::Names() {
  std::string names;
  for (const Row& row : Rows()) {
    names += (names.empty() ? "" : ", ") + std::string(row.name);
  }
  return names;
}

void OpenWindowOption::Install(const std::string& name) {
  const Row* row = Find(name);
  if (row != nullptr) {
    engine::Engine::Get().AddSystem(std::make_unique<OpenWindowSystem>(*row));
  }
}

}  // namespace pratfall
