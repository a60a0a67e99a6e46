#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ads {

/// How the simulated ad networks behave: the share of loads that find an advertisement (fill),
/// the share of shows that fail, the share of shown advertisements the simulated player closes
/// before the end, and how long a load takes. Authored in the SDK's settings; `--ad-sim`
/// replaces them for a run.
struct AdSimParameters {
  /// 0 to 1: a load finds an advertisement with this chance; otherwise it fails with "no fill".
  float fill = 1.0f;
  /// 0 to 1: a show fails with this chance (half of the failures carry no message).
  float fail = 0.0f;
  /// 0 to 1: a shown advertisement is closed early with this chance, at a random moment.
  float earlyClose = 0.0f;
  /// Real seconds a load takes, 0 to 60.
  float latency = 1.0f;

  /// Parses "fill=0.8,fail=0.1,early-close=0.2,latency=0.5" (any subset, any order; the others
  /// keep their defaults). On a bad text returns nothing and says why in `error`.
  static std::optional<AdSimParameters> Parse(std::string_view text, std::string& error);
  /// The parameters held to their ranges; `warning` names what was out of range (empty when
  /// nothing was).
  AdSimParameters Clamped(std::string& warning) const;
};

}  // namespace ads
