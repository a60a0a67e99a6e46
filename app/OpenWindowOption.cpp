/*
 * Keeps the windows in one constant table and answers questions about names from it. Open looks
 * the name up, checks that the game is ready and only then calls the row's function, so a new
 * window needs just a new row.
 */
#include "app/OpenWindowOption.h"

#include <algorithm>
#include <array>

#include "engine/app/Engine.h"
#include "engine/content/AssetDatabase.h"
#include "engine/scene/Template.h"
#include "game/LevelManager.h"
#include "game/UILayer.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/UICheats.h"
#include "helper_kit/ui/UILifeTime.h"

namespace pratfall {

namespace {

struct OpenWindowRow {
  std::string_view name;
  bool developmentTools;
  // A plain function pointer, so the rows' lambdas cannot capture; each fetches the objects it
  // needs when called.
  bool (*open)();
};

/// A window that is not one of the game UI manager's own: its template from the content.
bool OpenWindowFromContent(const char* path) {
  game::GameUIManager* ui = game::GameUIManager::Instance();
  engine::AssetDatabase* assets = engine::Engine::Get().Assets();
  const auto templ = assets != nullptr ? assets->Load<engine::Template>(path) : nullptr;
  // The manager and the template are both checked before the call that uses them.
  return ui != nullptr && templ != nullptr &&
         ui->ActivateUniqueUIElement(templ.get(), helperkit::UILifeTime::Permanent, true,
                                     static_cast<int>(game::UILayer::PopupWindow)) != nullptr;
}

// The size must match the rows: one too many fails to compile, one too few leaves a last row with
// an empty name and a null function.
constexpr std::array<OpenWindowRow, 7> kOpenWindowRows = {{
    {"settings", false,
     [] {
       game::GameUIManager* ui = game::GameUIManager::Instance();
       return ui != nullptr && ui->ShowSettings() != nullptr;
     }},
    {"cheats", true,
     [] {
       game::UICheats* cheats = game::UICheats::Find();
       if (cheats != nullptr) {
         cheats->Open();
       }
       // Finding the panel counts as success, as no result is taken from its Open.
       return cheats != nullptr;
     }},
    {"daily", false,
     [] {
       game::GameUIManager* ui = game::GameUIManager::Instance();
       return ui != nullptr && ui->ShowDailyRewardWindow() != nullptr;
     }},
    {"levels", false,
     [] {
       game::GameUIManager* ui = game::GameUIManager::Instance();
       return ui != nullptr && ui->ShowLevelSelection() != nullptr;
     }},
    {"widgets", false, [] { return OpenWindowFromContent("ui/widget_gallery"); }},
    {"skins", false,
     [] {
       game::GameUIManager* ui = game::GameUIManager::Instance();
       // Shares its call with "pushers" below; only the flag differs.
       return ui != nullptr && ui->ShowSkinSelection(false) != nullptr;
     }},
    {"pushers", false,
     [] {
       game::GameUIManager* ui = game::GameUIManager::Instance();
       return ui != nullptr && ui->ShowSkinSelection(true) != nullptr;
     }},
}};

// The result points into the static table, so it stays valid for the whole run; null means no such
// name.
const OpenWindowRow* OpenWindowFind(std::string_view name) {
  const auto* row = std::find_if(kOpenWindowRows.begin(), kOpenWindowRows.end(),
                                 [name](const OpenWindowRow& r) { return r.name == name; });
  return row != kOpenWindowRows.end() ? row : nullptr;
}

}  // namespace

std::vector<std::string_view> OpenWindowOption::Names() {
  std::vector<std::string_view> names;
  for (const OpenWindowRow& row : kOpenWindowRows) {
    names.push_back(row.name);
  }
  return names;
}

bool OpenWindowOption::IsKnown(std::string_view name) {
  return OpenWindowFind(name) != nullptr;
}

std::string OpenWindowOption::NameList() {
  std::string list;
  for (const OpenWindowRow& row : kOpenWindowRows) {
    // The separator goes before each name but the first: "settings", then "settings|cheats".
    list += list.empty() ? "" : "|";
    list += row.name;
  }
  return list;
}

// An unknown name also gives false, so this does not tell whether the name exists; IsKnown does.
bool OpenWindowOption::NeedsDevelopmentTools(std::string_view name) {
  const OpenWindowRow* row = OpenWindowFind(name);
  return row != nullptr && row->developmentTools;
}

bool OpenWindowOption::IsGameReady() {
  const game::GameUIManager* ui = game::GameUIManager::Instance();
  return ui != nullptr && ui->GetHud() != nullptr && game::LevelManager::Instance() != nullptr;
}

bool OpenWindowOption::Open(std::string_view name) {
  const OpenWindowRow* row = OpenWindowFind(name);
  // An unknown name and a game that is not ready both give false, so a caller that keeps retrying
  // should check IsKnown first.
  return row != nullptr && IsGameReady() && row->open();
}

}  // namespace pratfall
