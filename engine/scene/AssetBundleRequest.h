#pragma once

#include <memory>
#include <string>

#include "engine/scene/AssetBundle.h"

namespace engine {

/// A template being loaded from an open bundle in the background: done from the frame after it
/// was started; then Asset() is the template, or null with Error() set.
class AssetBundleRequest {
 public:
  static std::shared_ptr<AssetBundleRequest> Start(std::shared_ptr<AssetBundle> bundle,
                                                   std::string assetName);

  bool IsDone();
  const std::shared_ptr<Template>& Asset();
  const std::string& Error();

 private:
  AssetBundleRequest() = default;

  std::shared_ptr<AssetBundle> m_bundle;
  std::string m_assetName;
  int64_t m_startFrame = 0;
  bool m_finished = false;
  std::shared_ptr<Template> m_asset;
  std::string m_error;
};

}  // namespace engine
