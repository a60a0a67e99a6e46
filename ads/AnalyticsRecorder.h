#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ads/AnalyticsStore.h"
#include "ads/AnalyticsValue.h"

namespace ads {

/// The simulated analytics services' receiver: it writes each event into the local analytics
/// store in the data folder, and only while the player's analytics consent is given. The store is
/// opened on the first event of a run, which starts a new play session in it. When the consent is
/// withdrawn (or found missing on the first Update of a run) the store is closed and deleted with
/// its journal files, so nothing recorded without consent stays. A store that cannot be opened is
/// reported once ("analytics store unavailable: <reason>") and not tried again in the run. Main
/// thread only.
class AnalyticsRecorder {
 public:
  /// `dataDir` empty: nothing is ever stored. `hasConsent` and `now` (UTC Unix seconds) are
  /// asked each time they matter.
  AnalyticsRecorder(std::string dataDir, std::function<bool()> hasConsent, std::function<double()> now,
                    AnalyticsStore::Limits limits = {});

  /// Stores one event when the consent is given; otherwise drops it. Returns whether it was
  /// stored.
  bool Record(const std::string& name, const AnalyticsParameters& parameters);
  /// Once per frame: deletes the store when the consent is missing.
  void Update();

  /// The store's file ("" without a data folder).
  const std::string& Path() const { return m_path; }
  /// The play session of this run in the store (0 before the first stored event).
  int64_t Session() const { return m_session; }

 private:
  bool EnsureOpen();

  std::string m_path;
  std::function<bool()> m_hasConsent;
  std::function<double()> m_now;
  AnalyticsStore::Limits m_limits;
  std::unique_ptr<AnalyticsStore> m_store;
  int64_t m_session = 0;
  int m_appendsSinceTrim = 0;
  bool m_unavailable = false;
  bool m_checkedOnce = false;
  bool m_hadConsent = false;
};

}  // namespace ads
