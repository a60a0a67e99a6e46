#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace helperkit {

/// Holds an identifier for its scene object, set in authored content (`m_UUID`).
class UUID : public engine::Component {
  PF_COMPONENT(UUID, engine::Component)

 public:
  /// The authored identifier.
  const std::string& ID() const { return m_UUID; }
  /// Does nothing: identifiers are assigned in authored content only.
  void SetID() {}

 private:
  std::string m_UUID;
};

}  // namespace helperkit
