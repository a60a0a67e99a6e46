#include "engine/ui/Button.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_COMPONENT(Button) {}

}  // namespace engine
