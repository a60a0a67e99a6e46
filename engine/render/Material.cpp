/*
 * Describes a material's stored fields and makes renamed copies that can be changed apart from the
 * original.
 */
#include "engine/render/Material.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_DATA_ASSET(Material) {
  type.Field("m_name", &Material::m_name);
  type.Field("m_color", &Material::m_color);
  type.Field("m_texture", &Material::m_texture);
  type.Field("m_shader", &Material::m_shader);
  type.Field("m_skyHorizonColor", &Material::m_skyHorizonColor);
  type.Field("m_skyGroundColor", &Material::m_skyGroundColor);
}

// The top colour shares storage with the surface colour, so SetColor on a sky material changes the
// top of its gradient.
void Material::SetSkyColors(const Color& top, const Color& horizon, const Color& ground) {
  m_color = top;
  m_skyHorizonColor = horizon;
  m_skyGroundColor = ground;
}

// Fields are copied one by one, so a new setting must be added here or instances keep its default.
// The texture is shared, not duplicated. Copying an instance appends the suffix a second time.
std::shared_ptr<Material> Material::CreateInstance() const {
  auto copy = std::make_shared<Material>();
  std::string name = m_name;
  if (name.empty()) {
    // Authored materials without a name go by their file name ("materials/torso" -> "torso").
    const std::string& path = GetAssetPath();
    size_t slash = path.rfind('/');
    name = slash == std::string::npos ? path : path.substr(slash + 1);
  }
  copy->m_name = name + " (Instance)";
  copy->m_color = m_color;
  copy->m_texture = m_texture;
  copy->m_shader = m_shader;
  copy->m_skyHorizonColor = m_skyHorizonColor;
  copy->m_skyGroundColor = m_skyGroundColor;
  copy->m_isInstance = true;
  return copy;
}

}  // namespace engine
