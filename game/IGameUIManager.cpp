/*
 * Supplies a do-nothing UI manager: its Init ignores all arguments, and one shared object, built
 * on the first Null() call, serves every caller.
 */
#include "game/IGameUIManager.h"

namespace game {

namespace {

class NullGameUIManager final : public IGameUIManager {
 public:
  void Init(helperkit::IPrivacyPolicySaveData* /*privacyPolicySaveData*/,
            helperkit::IPrivacyPolicyIsIngame* /*privacyPolicyIsIngame*/, int /*messageBoxLayer*/,
            int /*popupWindowLayer*/, int /*blackBackgroundLayer*/, int /*debugUILayer*/,
            int /*privacyPolicyLayer*/) override {}
};

}  // namespace

IGameUIManager& IGameUIManager::Null() {
  static NullGameUIManager ui;
  return ui;
}

}  // namespace game
