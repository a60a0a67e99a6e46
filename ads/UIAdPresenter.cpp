/*
 * Turns a show into a UIAdWindow built from a template and holds a reference to that one window.
 * Open first closes the previous window, then returns false if the UI manager, engine, assets,
 * template or window component is missing, and the caller can run the advertisement unseen.
 * SetSecondsLeft and Close pass nothing on once the window is gone.
 */
#include "ads/UIAdPresenter.h"

#include "engine/app/Engine.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "helper_kit/ui/UIManager.h"

namespace ads {

UIAdPresenter::~UIAdPresenter() {
  Close();
}

bool UIAdPresenter::Open(AdKind kind, const std::string& /*placement*/,
                         std::function<void()> onClosedByPlayer) {
  Close();
  helperkit::UIManager* manager = helperkit::UIManager::InstanceBase();
  engine::Engine* running = engine::Engine::TryGet();
  if (manager == nullptr || running == nullptr || running->Assets() == nullptr) {
    return false;
  }
  const char* path = kind == AdKind::Rewarded ? kRewardedTemplate : kInterstitialTemplate;
  if (!running->Assets()->Exists(path)) {
    engine::Log::Warning(std::string("advertisement window template missing: ") + path);
    return false;
  }
  std::shared_ptr<engine::Template> prefab = running->Assets()->Load<engine::Template>(path);
  auto* window = dynamic_cast<UIAdWindow*>(
      manager->AddUIElement(prefab.get(), helperkit::UILifeTime::Permanent, true, kAdLayer));
  if (window == nullptr) {
    return false;
  }
  // The house cards take turns, one advertisement after another.
  window->Show(kind, m_shown++, std::move(onClosedByPlayer));
  // Reached only for a window that opened, so a failed Open leaves m_shown alone and skips no
  // house card.
  m_window = window;
  return true;
}

void UIAdPresenter::SetSecondsLeft(int seconds) {
  if (UIAdWindow* window = m_window.Get()) {
    window->SetSecondsLeft(seconds);
  }
}

void UIAdPresenter::Close() {
  // The destructor also comes through here, possibly after the engine has gone; the window is then
  // left alone.
  if (engine::Engine::TryGet() == nullptr) {
    return;
  }
  if (UIAdWindow* window = m_window.Get()) {
    window->CloseQuietly();
  }
  m_window.Reset();
}

}  // namespace ads
