/*
 * Passes queries and requests to the running engine, fetched through Engine::Get() on each call,
 * so nothing is cached here.
 */
#include "engine/platform/Application.h"

#include <filesystem>

#include "engine/app/Engine.h"
#include "engine/platform/IUrlOpener.h"

namespace engine {

std::string Application::PersistentDataPath() {
  return Engine::Get().Config().dataDir;
}

std::string Application::StreamingAssetsPath() {
  const std::string& content = Engine::Get().Config().contentDir;
  // Without this test an empty content folder would give the relative path "StreamingAssets",
  // which resolves against the working directory.
  if (content.empty()) {
    return "";
  }
  return (std::filesystem::path(content) / "StreamingAssets").string();
}

int Application::TargetFrameRate() {
  return Engine::Get().GetTargetFrameRate();
}
void Application::SetTargetFrameRate(int fps) {
  Engine::Get().SetTargetFrameRate(fps);
}
void Application::Quit() {
  Engine::Get().RequestQuit();
}
bool Application::IsFocused() {
  return Engine::Get().IsFocused();
}
bool Application::IsHeadless() {
  return Engine::Get().IsHeadless();
}

NetworkReachability Application::InternetReachability() {
  // Yields two of the three enum values: a reachable network is reported as local area, never as
  // carrier data.
  return Engine::Get().IsNetworkReachable() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                            : NetworkReachability::NotReachable;
}

bool Application::OpenURL(std::string_view url) {
  return Engine::Get().UrlOpener().Open(url);
}

}  // namespace engine
