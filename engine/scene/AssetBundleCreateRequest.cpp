/*
 * Start only records the folder and the frame; the first IsDone, Bundle or Error call in a later
 * frame opens the bundle right there, and that caller waits for it.
 */
#include "engine/scene/AssetBundleCreateRequest.h"

#include "engine/time/Time.h"

namespace engine {

std::shared_ptr<AssetBundleCreateRequest> AssetBundleCreateRequest::Start(std::string folder,
                                                                          AssetDatabase& content) {
  std::shared_ptr<AssetBundleCreateRequest> request(new AssetBundleCreateRequest());
  request->m_folder = std::move(folder);
  request->m_content = &content;
  request->m_startFrame = Time::FrameCount();
  return request;
}

bool AssetBundleCreateRequest::IsDone() {
  if (!m_finished && Time::FrameCount() > m_startFrame) {
    Finish();
  }
  return m_finished;
}

void AssetBundleCreateRequest::Finish() {
  // Set before opening, so a failed attempt is final and later calls return the same result.
  m_finished = true;
  m_bundle = AssetBundle::Open(m_folder, *m_content, m_error);
}

const std::shared_ptr<AssetBundle>& AssetBundleCreateRequest::Bundle() {
  IsDone();
  return m_bundle;
}

const std::string& AssetBundleCreateRequest::Error() {
  IsDone();
  return m_error;
}

}  // namespace engine
