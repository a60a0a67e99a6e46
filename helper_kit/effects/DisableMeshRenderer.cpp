/*
 * Switches off the mesh renderer, image and text once, in Start; each lookup may find nothing and
 * is then skipped, and nothing here switches them back on.
 */
#include "helper_kit/effects/DisableMeshRenderer.h"

#include "engine/content/TypeBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace helperkit {

PF_DEFINE_COMPONENT(DisableMeshRenderer) {}

void DisableMeshRenderer::Start() {
  if (engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>()) {
    renderer->SetEnabled(false);
  }
  if (engine::Image* image = GetComponent<engine::Image>()) {
    image->SetEnabled(false);
  }
  if (engine::Text* text = GetComponent<engine::Text>()) {
    text->SetEnabled(false);
  }
}

}  // namespace helperkit
