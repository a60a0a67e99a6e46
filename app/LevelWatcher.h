#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/EngineSystem.h"
#include "helper_kit/IEventListener.h"

namespace engine {
class AssetDatabase;
class GameObject;
}  // namespace engine

namespace helperkit {
class ScenePrefabManager;
}

namespace pratfall {

/// Live reload for level authors (`pratfall --watch`). Whenever a level is loaded (a restart with
/// R, a retry, the next level), its file is read again if it or a file in its folder (its pieces
/// and materials) was written since it was last read: the level and every piece and asset it
/// uses come fresh from the content folder, through a content database of their own over the
/// same folder. A version with content errors is not used: the last good one is made again, and
/// a banner at the top of the screen lists the problems (file and JSON path) for as long as that
/// level's file stays broken. Owned by the engine as a system; the content databases of
/// reloaded levels stay alive with it, since the levels made from them hold on to their assets.
class LevelWatcher final : public engine::EngineSystem, public helperkit::IEventListener {
 public:
  using LoaderFinder = std::function<helperkit::ScenePrefabManager*()>;

  /// Watches the level files under `assets`' folder; `findLoader` gives the level loader of the
  /// running scene (the game's one unless a test says otherwise), null when there is none.
  explicit LevelWatcher(std::shared_ptr<engine::AssetDatabase> assets, LoaderFinder findLoader = {});
  ~LevelWatcher() override;
  LevelWatcher(const LevelWatcher&) = delete;
  LevelWatcher& operator=(const LevelWatcher&) = delete;

  void OnEvent(const helperkit::BaseEvent& baseEvent) override;

  /// How many times a changed level file was read again and taken into play.
  int ReloadCount() const { return m_reloadCount; }
  /// The banner's text: empty while the level being played has no problems.
  std::string BannerText() const;

 private:
  /// Reads the file of level `index` again if it changed, and puts a good version in its place.
  void Refresh(helperkit::ScenePrefabManager& loader, int index);
  void ShowProblems(const std::vector<std::string>& problems);

  std::shared_ptr<engine::AssetDatabase> m_assets;
  LoaderFinder m_findLoader;
  std::filesystem::file_time_type m_startTime;
  /// Per level's content path: the newest write time of its files when it was last read.
  std::unordered_map<std::string, std::filesystem::file_time_type> m_readAt;
  /// Per level's content path: the problems of its file's last version, empty when it was good.
  std::unordered_map<std::string, std::vector<std::string>> m_problems;
  std::vector<std::shared_ptr<engine::AssetDatabase>> m_reloadedContent;
  engine::Ref<engine::GameObject> m_banner;
  int m_reloadCount = 0;
};

}  // namespace pratfall
