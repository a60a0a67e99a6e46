#include "engine/anim/Animator.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_COMPONENT(Animator) {}

}  // namespace engine
