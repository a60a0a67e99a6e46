#pragma once

namespace helperkit {

/// The consent prompt's store of the player's answers: the two consents and whether the prompt was
/// seen. The game's save manager implements it over the save record. The setters change the record
/// in memory only; Save writes it. Main thread only.
class IPrivacyPolicySaveData {
 public:
  virtual ~IPrivacyPolicySaveData() = default;

  virtual bool HasUserConsentAdvertising() const = 0;
  virtual bool HasUserConsentAnalytics() const = 0;
  virtual void SetHasUserConsentAdvertising(bool on) = 0;
  virtual void SetHasUserConsentAnalytics(bool on) = 0;
  virtual bool HasSeenPrivacyPolicy() const = 0;
  virtual void SetHasSeenPrivacyPolicy(bool on) = 0;
  /// Writes the record to disk.
  virtual void Save() = 0;
};

}  // namespace helperkit
