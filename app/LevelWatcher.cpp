/*
 * Swaps a level's template for a freshly read one just before the game loads that level. The
 * loading event leads to a check that compares the newest write time around the level's file with
 * the time remembered for its path. A newer version is loaded through its own content database and
 * reaches the level loader only when it has no problems. Problems are remembered per path, so
 * loading an unchanged broken level again brings its banner back without another read.
 */
#include "app/LevelWatcher.h"

#include <system_error>
#include <utility>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "helper_kit/EventManager.h"
#include "helper_kit/events/LoadingScenePrefabEvent.h"
#include "helper_kit/level/ScenePrefabManager.h"

namespace pratfall {

namespace {

/// More lines than this would run off the banner; the log keeps them all.
constexpr size_t kBannerLines = 3;

/// The newest write time of `file` and of every file in its folder and below: a level's pieces
/// and materials live beside it, and a change to one of them changes the level too.
std::filesystem::file_time_type LevelWatcherNewestWrite(const std::filesystem::path& file,
                                                        std::error_code& ec) {
  std::filesystem::file_time_type newest = std::filesystem::last_write_time(file, ec);
  if (ec) {
    return newest;
  }
  // Errors of the walk stay out of `ec`, which tells the caller only whether the level file itself
  // could be read. A folder that cannot be listed further just ends the search with the newest
  // time found so far.
  std::error_code walk;
  for (auto it = std::filesystem::recursive_directory_iterator(file.parent_path(), walk);
       !walk && it != std::filesystem::recursive_directory_iterator(); it.increment(walk)) {
    std::error_code one;
    if (it->is_regular_file(one)) {
      const std::filesystem::file_time_type written = it->last_write_time(one);
      // With a level written at 10:00 and a material beside it at 10:05, the result is 10:05. A
      // file whose time cannot be read is passed over.
      if (!one && written > newest) {
        newest = written;
      }
    }
  }
  return newest;
}

}  // namespace

LevelWatcher::LevelWatcher(std::shared_ptr<engine::AssetDatabase> assets, LoaderFinder findLoader)
    : m_assets(std::move(assets)),
      m_findLoader(findLoader ? std::move(findLoader)
                              : LoaderFinder(&game::GameManager::GetScenePrefabManager)),
      m_startTime(std::filesystem::file_time_type::clock::now()) {
  // The registration is made with `this`, so the destructor has to take it back.
  helperkit::EventManager::AddListener(this, helperkit::LoadingScenePrefabEvent::ID);
  engine::Log::Info("watching the level files of " + m_assets->Root());
}

LevelWatcher::~LevelWatcher() {
  helperkit::EventManager::RemoveListener(this, helperkit::LoadingScenePrefabEvent::ID);
}

void LevelWatcher::OnEvent(const helperkit::BaseEvent& baseEvent) {
  if (baseEvent.id != helperkit::LoadingScenePrefabEvent::ID) {
    return;
  }
  // The id check above is what makes this cast valid.
  const auto& loading = static_cast<const helperkit::LoadingScenePrefabEvent&>(baseEvent);
  // Before the old level goes, so this very load already makes the new version.
  if (loading.newSceneLoaded || loading.newSceneIndex < 0) {
    // Refresh tests only the upper bound, so a negative index has to stop here, before it is cast
    // to size_t.
    return;
  }
  if (helperkit::ScenePrefabManager* loader = m_findLoader()) {
    Refresh(*loader, loading.newSceneIndex);
  }
}

void LevelWatcher::Refresh(helperkit::ScenePrefabManager& loader, int index) {
  if (index >= loader.SceneCount() || !loader.ScenePrefabs()[static_cast<size_t>(index)]) {
    return;
  }
  const std::string path = loader.ScenePrefabs()[static_cast<size_t>(index)]->GetAssetPath();
  if (path.empty()) {
    return;  // made in code, there is no file to watch
  }
  std::error_code ec;
  const std::filesystem::file_time_type written = LevelWatcherNewestWrite(m_assets->FileFor(path), ec);
  auto readAt = m_readAt.find(path);
  // A level not read again yet is measured against the watcher's start. Started at 10:00, a file
  // saved at 9:50 is left alone; one saved at 10:05 is read, and 10:05 becomes the time to beat.
  const std::filesystem::file_time_type lastRead = readAt != m_readAt.end() ? readAt->second : m_startTime;
  if (ec) {
    // A file saved by replacing it is briefly missing; the last good version plays meanwhile.
    m_problems[path] = {m_assets->DisplayFor(path) + ": /: cannot read the file (" + ec.message() + ")"};
  } else if (written > lastRead) {
    // Noted before the result is known, so a broken version is read once and not on every retry.
    m_readAt[path] = written;
    auto content = std::make_shared<engine::AssetDatabase>(m_assets->Root(), *m_assets);
    std::shared_ptr<engine::Template> level = content->Load<engine::Template>(path);
    std::vector<std::string> problems = content->Errors();
    // A load can report no errors and still give nothing usable; counting that as a problem keeps
    // an empty template out of the loader.
    if (problems.empty() && (!level || level->Root() == nullptr)) {
      problems.push_back(m_assets->DisplayFor(path) + ": /: not a level template");
    }
    if (problems.empty()) {
      loader.SetScenePrefab(index, std::move(level));
      m_reloadedContent.push_back(std::move(content));
      ++m_reloadCount;
      engine::Log::Info("level reloaded: " + m_assets->DisplayFor(path));
    } else {
      for (const std::string& line : problems) {
        engine::Log::Warning(line);
      }
      engine::Log::Warning("level not reloaded: " + m_assets->DisplayFor(path) + " has " +
                           std::to_string(problems.size()) +
                           " error(s); the last good version keeps playing");
    }
    // A good version stores an empty list, which clears the problems of the broken one before it.
    m_problems[path] = std::move(problems);
  }
  // Reached for unchanged files too: a level without problems hides a banner left by another
  // level.
  auto problems = m_problems.find(path);
  ShowProblems(problems != m_problems.end() ? problems->second : std::vector<std::string>{});
}

void LevelWatcher::ShowProblems(const std::vector<std::string>& problems) {
  engine::GameObject* banner = m_banner.Get();
  if (problems.empty()) {
    if (banner != nullptr) {
      banner->SetActive(false);
    }
    return;
  }
  if (banner == nullptr) {
    std::shared_ptr<engine::Template> shape = m_assets->Load<engine::Template>("ui/reload_banner");
    if (!shape || shape->Root() == nullptr) {
      return;  // the log has the problems
    }
    banner = engine::Instantiate(*shape);
    // The banner has to outlast scene loads, since later calls reuse it and only switch it on or
    // off.
    engine::DontDestroyOnLoad(banner);
    m_banner = engine::Ref<engine::GameObject>(banner);
  }
  std::string text = "The level has errors; the last good version keeps playing.";
  for (size_t i = 0; i < problems.size() && i < kBannerLines; ++i) {
    text += "\n" + problems[i];
  }
  // Five problems give three lines and "... and 2 more (see the log)".
  if (problems.size() > kBannerLines) {
    text += "\n... and " + std::to_string(problems.size() - kBannerLines) + " more (see the log)";
  }
  engine::Transform* message = banner->GetTransform().Find("Banner/Message");
  if (engine::Text* label =
          message != nullptr ? message->GetGameObject().GetComponent<engine::Text>() : nullptr) {
    label->SetText(std::move(text));
  }
  banner->SetActive(true);
}

// Hiding the banner leaves the old text in its label, so the active flag is tested before the
// label is read.
std::string LevelWatcher::BannerText() const {
  engine::GameObject* banner = m_banner.Get();
  if (banner == nullptr || !banner->IsActiveSelf()) {
    return "";
  }
  engine::Transform* message = banner->GetTransform().Find("Banner/Message");
  engine::Text* label = message != nullptr ? message->GetGameObject().GetComponent<engine::Text>() : nullptr;
  return label != nullptr ? label->GetText() : "";
}

}  // namespace pratfall
