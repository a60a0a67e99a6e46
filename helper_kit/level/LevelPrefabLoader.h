#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/EnumTraits.h"
#include "engine/scene/AssetBundleCreateRequest.h"
#include "engine/scene/AssetBundleRequest.h"

namespace helperkit {

/// Loads level templates shipped as bundles under the streaming-assets folder ("Android"
/// sub-folder) instead of the level list: StartLoad per level index, Update once a frame, then
/// poll IsLoadingFinished and take GetLoadedLevel. A bundle that cannot be opened, or lacks its
/// level, ends in the Failed state (logged) instead of waiting forever.
class LevelPrefabLoader {
 public:
  enum class State : int32_t { NotLoaded = 0, Creating = 1, Loading = 2, Loaded = 3, Failed = 4 };

  /// `levelPathFormat` holds one placeholder "{0}" (or "{0:00}" for two digits) for the level
  /// index plus `levelIndexOffsetInPath`; the result is a bundle folder below
  /// StreamingAssets/Android.
  LevelPrefabLoader(std::string levelPathFormat, int levelIndexOffsetInPath);

  /// Starts loading level `levelIndex` (a second call, or a negative index, does nothing).
  void StartLoad(int levelIndex);
  /// Advances every load by at most one step.
  void Update();
  /// Whether level `levelIndex` was requested and has loaded; false for any other index.
  bool IsLoadingFinished(int levelIndex) const;
  /// The loaded template, or null (not requested, not yet loaded, failed, or out of range).
  std::shared_ptr<engine::Template> GetLoadedLevel(int levelIndex) const;
  /// The state of level `levelIndex` (NotLoaded for indices never requested).
  State GetState(int levelIndex) const;
  /// Number of entries in the list (requested indices and the empty ones below them).
  size_t EntryCount() const { return m_levels.size(); }

  /// "Level_{0:00}" with index + 1: the asset name of a level inside its bundle.
  static std::string AssetNameFor(int levelIndex);

 private:
  struct LevelData {
    State m_state = State::NotLoaded;
    std::shared_ptr<engine::AssetBundleCreateRequest> m_createRequest;
    std::shared_ptr<engine::AssetBundle> m_assetBundle;
    std::shared_ptr<engine::AssetBundleRequest> m_loadRequest;
    std::shared_ptr<engine::Template> m_prefab;
  };
  std::string FormatPath(int value) const;

  std::vector<std::optional<LevelData>> m_levels;
  std::string m_levelPathFormat;
  int m_levelIndexOffsetInPath;
};

PF_ENUM(LevelPrefabLoader::State, NotLoaded, Creating, Loading, Loaded, Failed)

}  // namespace helperkit
