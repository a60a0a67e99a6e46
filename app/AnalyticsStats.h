#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>

namespace ads {
class AnalyticsStore;
}

namespace pratfall {

/// `pratfall stats [--data-dir D] [--json]`: what the local analytics store holds, as a designer
/// asks it: play sessions; per level the starts, completions, fails and retries (a start that
/// follows a fail of the same level in the same session); rewarded advertisements by placement
/// (clicked, rewarded, closed); skin unlocks by route. It only reads the store, so a store copied
/// from another machine works. Exit codes: 0 with a report (an empty store reports zeros), 1 when
/// the store is missing or unreadable (the reason on standard error, or in the JSON report).
class AnalyticsStats {
 public:
  struct Level {
    int64_t starts = 0;
    int64_t completions = 0;
    int64_t fails = 0;
    int64_t retries = 0;
  };
  struct Rewarded {
    int64_t clicked = 0;
    int64_t rewarded = 0;
    int64_t closed = 0;
  };
  struct Counts {
    int64_t events = 0;
    int64_t sessions = 0;
    std::map<int, Level> levels;
    std::map<std::string, Rewarded> rewardedByPlacement;
    std::map<std::string, int64_t> skinUnlocksByRoute;
  };

  /// The store's file in `dataDir` (the default data folder when empty).
  static std::string StoreFile(const std::string& dataDir);
  /// Counts what `store` holds; false with the reason in `error` when it cannot be read.
  static bool Count(const ads::AnalyticsStore& store, Counts& counts, std::string& error);
  /// The whole command.
  static int Run(const std::string& dataDir, bool json, std::ostream& out, std::ostream& err);
};

}  // namespace pratfall
