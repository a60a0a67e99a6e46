/*
 * Answers questions about the running application, and takes its requests, through one
 * ApplicationState that the engine binds. Readers copy fields out of it, while the setter and the
 * quit request only write a field for the engine to act on. Bind must come before these calls; the
 * project lookup alone also works unbound.
 */
#include "engine/platform/Application.h"

#include <filesystem>

#include "engine/content/ProjectSettings.h"
#include "engine/core/BoundState.h"
#include "engine/platform/ApplicationState.h"
#include "engine/platform/IUrlOpener.h"

namespace engine {

namespace {
BoundState<ApplicationState> g_applicationState;
}  // namespace

void Application::Bind(ApplicationState* state) {
  g_applicationState.Bind(state);
}

ApplicationState& Application::State() {
  return g_applicationState.Get();
}

// Uses TryGet where State uses Get, so a missing binding leads to the fallback instead of an
// abort.
const ProjectSettings& Application::RunningProject() {
  const ApplicationState* state = g_applicationState.TryGet();
  return state != nullptr && state->project != nullptr ? *state->project : ProjectSettings::Current();
}

std::string Application::PersistentDataPath() {
  return State().dataDir;
}

// An unknown content root gives "" here, because joining onto an empty path would yield the
// relative path "StreamingAssets".
std::string Application::StreamingAssetsPath() {
  const std::string& content = State().contentDir;
  if (content.empty()) {
    return "";
  }
  return (std::filesystem::path(content) / "StreamingAssets").string();
}

int Application::TargetFrameRate() {
  return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
  State().targetFrameRate = fps;
}
void Application::Quit() {
  State().quitRequested = true;
}
bool Application::IsFocused() {
  return State().focused;
}
bool Application::IsHeadless() {
  return State().headless;
}

// The state holds only a yes or no, so ReachableViaCarrierDataNetwork is never returned.
NetworkReachability Application::InternetReachability() {
  return State().networkReachable ? NetworkReachability::ReachableViaLocalAreaNetwork
                                  : NetworkReachability::NotReachable;
}

bool Application::IsDebugBuild() {
  return State().developmentBuild;
}

std::string Application::Version() {
  return State().version;
}

bool Application::OpenURL(std::string_view url) {
  return State().urlOpener->Open(url);
}

}  // namespace engine
