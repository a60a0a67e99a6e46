#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

/// What an Animator's layer plays: a state's name hashes (Animator::StringToHash of its name,
/// and of "Base Layer." and its name), its normalised time (1 per clip length played; past 1
/// for a clip that does not loop, counting loops for one that does), its clip length in seconds
/// (1 for a state without a clip), speed and whether it loops. An empty info (all 0) means
/// nothing plays: no controller, no states, or an animator that has not run.
struct AnimatorStateInfo {
  int32_t nameHash = 0;
  int32_t shortNameHash = 0;
  int32_t fullPathHash = 0;
  int32_t tagHash = 0;
  float normalizedTime = 0.0f;
  float length = 0.0f;
  float speed = 0.0f;
  bool loop = false;

  /// Whether the state is called `name` (its own name or "Base Layer.<name>").
  bool IsName(std::string_view name) const;
  bool IsTag(std::string_view tag) const;
};

}  // namespace engine
