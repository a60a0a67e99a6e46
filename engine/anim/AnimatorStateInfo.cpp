/*
 * Answers name and tag queries by hashing the given text and comparing it with the stored hashes.
 */
#include "engine/anim/AnimatorStateInfo.h"

#include <string>

#include "engine/anim/Animator.h"

namespace engine {

bool AnimatorStateInfo::IsName(std::string_view name) const {
  // An empty info matches no name.
  if (nameHash == 0 && fullPathHash == 0) {
    return false;
  }
  const int32_t hash = Animator::StringToHash(name);
  return hash == shortNameHash || hash == fullPathHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const {
  return Animator::StringToHash(tag) == tagHash;
}

}  // namespace engine
