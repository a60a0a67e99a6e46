#pragma once

#include <memory>
#include <string>

#include "engine/scene/AssetBundle.h"

namespace engine {

/// A bundle being opened in the background: done from the frame after it was started; then
/// Bundle() is the bundle, or null with Error() set when it could not be opened.
class AssetBundleCreateRequest {
 public:
  /// Starts opening `folder` with `content` as the main content (which must outlive the request).
  static std::shared_ptr<AssetBundleCreateRequest> Start(std::string folder, AssetDatabase& content);

  bool IsDone();
  const std::shared_ptr<AssetBundle>& Bundle();
  const std::string& Error();

 private:
  AssetBundleCreateRequest() = default;
  void Finish();

  std::string m_folder;
  AssetDatabase* m_content = nullptr;
  int64_t m_startFrame = 0;
  bool m_finished = false;
  std::shared_ptr<AssetBundle> m_bundle;
  std::string m_error;
};

}  // namespace engine
