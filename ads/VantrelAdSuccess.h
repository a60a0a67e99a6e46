#pragma once

#include <string>

namespace ads {

/// A shown interstitial, as the SDK reports it: the network that served it and the placement.
struct VantrelAdSuccess {
  std::string adSource;
  std::string adName;
};

}  // namespace ads
