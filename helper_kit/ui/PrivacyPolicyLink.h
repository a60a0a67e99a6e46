#pragma once

#include <string>

#include "engine/content/Reflect.h"

namespace helperkit {

/// One policy page the consent window links to: the label shown (the address when empty) and
/// the address opened.
struct PrivacyPolicyLink {
  PF_RECORD(PrivacyPolicyLink)

 public:
  std::string text;
  std::string url;
};

}  // namespace helperkit
