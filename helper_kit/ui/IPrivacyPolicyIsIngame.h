#pragma once

namespace helperkit {

/// Tells the consent banner whether the game is in play. The banner keeps one but does not ask
/// it; the game passes none.
class IPrivacyPolicyIsIngame {
 public:
  virtual ~IPrivacyPolicyIsIngame() = default;

  virtual bool IsIngame() const = 0;
};

}  // namespace helperkit
