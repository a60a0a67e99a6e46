#pragma once

#include <string>

namespace ads {

/// An advertisement that failed, as the SDK reports it: what went wrong, the network and the
/// placement.
struct VantrelAdError {
  std::string message;
  std::string adSource;
  std::string adName;
};

}  // namespace ads
