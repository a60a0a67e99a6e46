/*
 * Binds the members of an animator parameter to their content keys; each default has its own key,
 * whatever the parameter's type is.
 */
#include "engine/anim/AnimatorControllerParameter.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_RECORD(AnimatorControllerParameter) {
  type.Field("name", &AnimatorControllerParameter::name);
  type.Field("type", &AnimatorControllerParameter::type);
  type.Field("defaultFloat", &AnimatorControllerParameter::defaultFloat);
  type.Field("defaultInt", &AnimatorControllerParameter::defaultInt);
  type.Field("defaultBool", &AnimatorControllerParameter::defaultBool);
}

}  // namespace engine
