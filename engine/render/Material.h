#pragma once

#include <memory>
#include <string>

#include "engine/content/DataAsset.h"
#include "engine/math/Color.h"
#include "engine/render/MaterialShader.h"
#include "engine/render/Sprite.h"

namespace engine {

/// How a surface looks: a shader, a colour and an optional texture. Authored as a data asset
/// (`{"type": "Material", "m_name": "torso", "m_color": [1, 0.8, 0.6, 1], "m_texture": {"asset":
/// "sprites/skin.png"}, "m_shader": "Lit"}`) and shared by every renderer that lists it; a
/// renderer's GetMaterial() makes the renderer its own copy (an instance) so that changing it
/// leaves every other user alone. Changing a shared material changes it for all its users.
/// Main thread only.
class Material : public DataAsset {
  PF_DATA_ASSET(Material, DataAsset)

 public:
  Material() = default;

  /// The material's name; an authored material without one is named after its file.
  const std::string& GetName() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  const Color& GetColor() const { return m_color; }
  void SetColor(const Color& color) { m_color = color; }
  const std::shared_ptr<Sprite>& GetTexture() const { return m_texture; }
  void SetTexture(std::shared_ptr<Sprite> texture) { m_texture = std::move(texture); }
  MaterialShader GetShader() const { return m_shader; }
  void SetShader(MaterialShader shader) { m_shader = shader; }
  /// Sky materials: the colour at the horizon and below it.
  const Color& GetSkyHorizonColor() const { return m_skyHorizonColor; }
  const Color& GetSkyGroundColor() const { return m_skyGroundColor; }
  void SetSkyColors(const Color& top, const Color& horizon, const Color& ground);

  /// A copy of this material's settings named "<name> (Instance)", owned by the caller.
  std::shared_ptr<Material> CreateInstance() const;
  /// Whether this material was made by CreateInstance.
  bool IsInstance() const { return m_isInstance; }

 private:
  std::string m_name;
  Color m_color = Color::White();
  std::shared_ptr<Sprite> m_texture;
  MaterialShader m_shader = MaterialShader::Lit;
  Color m_skyHorizonColor = Color(0.86f, 0.92f, 0.98f, 1.0f);
  Color m_skyGroundColor = Color(0.45f, 0.47f, 0.5f, 1.0f);
  bool m_isInstance = false;
};

}  // namespace engine
