/*
 * Loads a template on demand: Start stores the bundle, name and frame, and the first query in a
 * later frame runs LoadTemplate inside that call.
 */
#include "engine/scene/AssetBundleRequest.h"

#include "engine/scene/Template.h"
#include "engine/time/Time.h"

namespace engine {

std::shared_ptr<AssetBundleRequest> AssetBundleRequest::Start(std::shared_ptr<AssetBundle> bundle,
                                                              std::string assetName) {
  std::shared_ptr<AssetBundleRequest> request(new AssetBundleRequest());
  // Shared ownership keeps the bundle alive until the request is gone.
  request->m_bundle = std::move(bundle);
  request->m_assetName = std::move(assetName);
  request->m_startFrame = Time::FrameCount();
  return request;
}

bool AssetBundleRequest::IsDone() {
  if (!m_finished && Time::FrameCount() > m_startFrame) {
    // Marks success and failure alike, so the load runs once.
    m_finished = true;
    if (m_bundle) {
      m_asset = m_bundle->LoadTemplate(m_assetName, m_error);
    } else {
      m_error = "no bundle";
    }
  }
  return m_finished;
}

const std::shared_ptr<Template>& AssetBundleRequest::Asset() {
  IsDone();
  return m_asset;
}

const std::string& AssetBundleRequest::Error() {
  IsDone();
  return m_error;
}

}  // namespace engine
