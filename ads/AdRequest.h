#pragma once

namespace ads {

/// What goes with every load or show request to an ad network.
struct AdRequest {
  /// The player has not given advertising consent: the network must serve an advertisement that
  /// is not chosen from the player's data.
  bool nonPersonalised = true;
};

}  // namespace ads
