#include "app/OpenWindowOption.h"

#include "engine/app/Engine.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "game/LevelManager.h"
#include "game/UILayer.h"
#include "game/ui/GameUIManager.h"
#include "helper_kit/ui/UILifeTime.h"

namespace pratfall {

namespace {

/// A window that is not one of the game UI manager's own: its template from the content.
helperkit::UIElement* OpenWindowOptionFromContent(game::GameUIManager& ui, const char* path) {
  engine::AssetDatabase* assets = engine::Engine::Get().Assets();
  const auto templ = assets != nullptr ? assets->Load<engine::Template>(path) : nullptr;
  if (templ == nullptr) {
    return nullptr;
  }
  return ui.ActivateUniqueUIElement(templ.get(), helperkit::UILifeTime::Permanent, true,
                                    static_cast<int>(game::UILayer::PopupWindow));
}

}  // namespace

const std::vector<OpenWindowOption::Row>& OpenWindowOption::Rows() {
  static const std::vector<Row> rows = {
      {"daily", [](game::GameUIManager& ui) { return ui.ShowDailyRewardWindow(); }},
      {"levels", [](game::GameUIManager& ui) { return ui.ShowLevelSelection(); }},
      {"widgets",
       [](game::GameUIManager& ui) { return OpenWindowOptionFromContent(ui, "ui/widget_gallery"); }},
  };
  return rows;
}

const OpenWindowOption::Row* OpenWindowOption::Find(std::string_view name) {
  for (const Row& row : Rows()) {
    if (name == row.name) {
      return &row;
    }
  }
  return nullptr;
}

std::string OpenWindowOption::ValidNames() {
  std::string names;
  for (const Row& row : Rows()) {
    names += (names.empty() ? "" : ", ") + std::string(row.name);
  }
  return names;
}

int64_t OpenWindowOption::RunUntilOpened(engine::Engine& engine, const Row& row, int64_t maxFrames) {
  int64_t frames = 0;
  while (!engine.QuitRequested() && (maxFrames <= 0 || frames < maxFrames)) {
    engine.RunFrame();
    ++frames;
    game::GameUIManager* ui = game::GameUIManager::Instance();
    if (ui == nullptr || ui->GetHud() == nullptr || game::LevelManager::Instance() == nullptr) {
      continue;
    }
    if (row.open(*ui) == nullptr) {
      engine::Log::Error(std::string("--open ") + row.name + ": this build has no such window");
    }
    break;
  }
  return frames;
}

}  // namespace pratfall
