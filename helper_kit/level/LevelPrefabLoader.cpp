/*
 * Turns a level index into a bundle folder and takes each requested level through two polled
 * steps: open the bundle, then load one asset from it. StartLoad fills the slot of that index in
 * m_levels and starts the first step; Update watches the requests and starts the second, so a load
 * stands still unless Update keeps being called. The getters only read the slots. A filled slot is
 * not emptied again, which makes Failed as final as Loaded.
 */
#include "helper_kit/level/LevelPrefabLoader.h"

#include <filesystem>

#include "engine/app/Engine.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/text/NumberFormat.h"

namespace helperkit {

LevelPrefabLoader::LevelPrefabLoader(std::string levelPathFormat, int levelIndexOffsetInPath)
    : m_levelPathFormat(std::move(levelPathFormat)), m_levelIndexOffsetInPath(levelIndexOffsetInPath) {
  m_levels.reserve(100);
}

// Index 0 gives "Level_01". The path offset plays no part here, and widening to 64 bits first
// keeps the + 1 from overflowing at the largest int.
std::string LevelPrefabLoader::AssetNameFor(int levelIndex) {
  return "Level_" + engine::NumberFormat::FormatD(static_cast<int64_t>(levelIndex) + 1, 2);
}

// Replaces every occurrence of the three placeholder spellings: "lv{0:00}" with value 7 becomes
// "lv07", while "lv{0}" becomes "lv7".
std::string LevelPrefabLoader::FormatPath(int value) const {
  std::string out = m_levelPathFormat;
  for (const auto& [placeholder, text] :
       {std::pair<std::string, std::string>{"{0:00}", engine::NumberFormat::FormatD(value, 2)},
        std::pair<std::string, std::string>{"{0:D2}", engine::NumberFormat::FormatD(value, 2)},
        std::pair<std::string, std::string>{"{0}", std::to_string(value)}}) {
    for (size_t at = out.find(placeholder); at != std::string::npos; at = out.find(placeholder, at)) {
      out.replace(at, placeholder.size(), text);
      at += text.size();
    }
  }
  return out;
}

void LevelPrefabLoader::StartLoad(int levelIndex) {
  if (levelIndex < 0) {
    return;
  }
  auto index = static_cast<size_t>(levelIndex);
  // Slots are addressed by level index, so asking for level 5 first makes six slots and leaves 0
  // to 4 empty.
  if (index >= m_levels.size()) {
    m_levels.resize(index + 1);
  }
  if (m_levels[index].has_value()) {
    return;
  }
  LevelData& data = m_levels[index].emplace();
  data.m_state = State::Creating;
  engine::AssetDatabase* content = engine::Engine::Get().Assets();
  std::string relative = FormatPath(levelIndex + m_levelIndexOffsetInPath);
  std::string normalized;
  std::string error;
  // The null test comes first because the later line still needs `content`; in that case `error`
  // stays empty and the log uses its own text.
  if (content == nullptr || !engine::AssetDatabase::NormalizePath(relative, normalized, error)) {
    // The bundle path must stay inside the streaming-assets folder.
    engine::Log::Error("level bundle " + relative +
                       " cannot be opened: " + (content == nullptr ? std::string("no content") : error));
    data.m_state = State::Failed;
    return;
  }
  std::string folder =
      (std::filesystem::path(engine::Application::StreamingAssetsPath()) / "Android" / normalized).string();
  data.m_createRequest = engine::AssetBundleCreateRequest::Start(folder, *content);
}

void LevelPrefabLoader::Update() {
  for (size_t i = 0; i < m_levels.size(); ++i) {
    if (!m_levels[i].has_value()) {
      continue;
    }
    LevelData& data = *m_levels[i];
    // One branch runs per slot and call, so a level that moves from Creating to Loading is first
    // asked for its asset on the next Update.
    if (data.m_state == State::Loading) {
      if (data.m_loadRequest->IsDone()) {
        data.m_prefab = data.m_loadRequest->Asset();
        if (data.m_prefab) {
          data.m_state = State::Loaded;
        } else {
          engine::Log::Error("level bundle asset cannot be loaded: " + data.m_loadRequest->Error());
          data.m_state = State::Failed;
        }
      }
    } else if (data.m_state == State::Creating) {
      if (data.m_createRequest->IsDone()) {
        data.m_assetBundle = data.m_createRequest->Bundle();
        if (!data.m_assetBundle) {
          engine::Log::Error("level bundle cannot be opened: " + data.m_createRequest->Error());
          data.m_state = State::Failed;
          continue;
        }
        data.m_loadRequest =
            engine::AssetBundleRequest::Start(data.m_assetBundle, AssetNameFor(static_cast<int>(i)));
        data.m_state = State::Loading;
      }
    }
  }
}

LevelPrefabLoader::State LevelPrefabLoader::GetState(int levelIndex) const {
  // The range tests must precede the slot access, which would otherwise read outside the vector.
  if (levelIndex < 0 || static_cast<size_t>(levelIndex) >= m_levels.size() ||
      !m_levels[static_cast<size_t>(levelIndex)].has_value()) {
    return State::NotLoaded;
  }
  return m_levels[static_cast<size_t>(levelIndex)]->m_state;
}

bool LevelPrefabLoader::IsLoadingFinished(int levelIndex) const {
  return GetState(levelIndex) == State::Loaded;
}

std::shared_ptr<engine::Template> LevelPrefabLoader::GetLoadedLevel(int levelIndex) const {
  // This test also rules out bad indices, so the access below needs no check of its own. Creating
  // and Failed slots hold a null template.
  if (GetState(levelIndex) == State::NotLoaded) {
    return nullptr;
  }
  return m_levels[static_cast<size_t>(levelIndex)]->m_prefab;
}

}  // namespace helperkit
