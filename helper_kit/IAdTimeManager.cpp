/*
 * Implements the pacing that does nothing; Null() builds it on the first call and shares that one
 * object.
 */
#include "helper_kit/IAdTimeManager.h"

namespace helperkit {

namespace {

class NullAdTimeManager final : public IAdTimeManager {
 public:
  void Create(int /*rewardedAdId*/) override {}
  void ShowReviewPromptIfAllowed() override {}
};

}  // namespace

IAdTimeManager& IAdTimeManager::Null() {
  static NullAdTimeManager pacing;
  return pacing;
}

}  // namespace helperkit
