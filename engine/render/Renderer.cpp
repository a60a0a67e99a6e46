/*
 * Keeps the process-wide list of enabled renderers and each renderer's two sets of materials. The
 * shared list is the authored one; asking for materials through the non-const getters copies it
 * into private instances, and drawing and name lookup use those from then on. Replacing shared
 * materials discards the instances, so the next such call copies afresh.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/scene/EnabledList.h"
#include "engine/scene/TemplateCheck.h"

namespace engine {

namespace {
EnabledList<Renderer>& RendererEnabledList() {
  static EnabledList<Renderer> renderers;
  return renderers;
}

std::string RendererLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}
}  // namespace

PF_DEFINE_COMPONENT(Renderer) {
  type.Field("m_materials", &Renderer::m_materials);
  type.Field("m_castShadows", &Renderer::m_castShadows);
  type.Field("m_receiveShadows", &Renderer::m_receiveShadows);
}

std::vector<Renderer*> Renderer::EnabledRenderers() {
  return RendererEnabledList().Items();
}

void Renderer::OnEnable() {
  RendererEnabledList().Add(this);
}

void Renderer::OnDisable() {
  RendererEnabledList().Remove(this);
}

const std::vector<std::shared_ptr<Material>>& Renderer::GetMaterials() {
  if (!m_instanced) {
    m_instances.clear();
    for (const auto& shared : m_materials) {
      // An empty slot stays as a null entry, so instance i always matches shared material i and
      // sub-mesh indices keep their meaning.
      m_instances.push_back(shared ? shared->CreateInstance() : nullptr);
    }
    m_instanced = true;
  }
  return m_instances;
}

Material* Renderer::GetMaterial() {
  const auto& materials = GetMaterials();
  return materials.empty() ? nullptr : materials.front().get();
}

const std::shared_ptr<Material>& Renderer::GetSharedMaterial() const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::shared_ptr<Material> kNone;
  return m_materials.empty() ? kNone : m_materials.front();
}

// Replaces only the first slot and keeps the others, but drops every instance, so a raw pointer
// obtained earlier from GetMaterial may dangle.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (m_materials.empty()) {
    m_materials.push_back(std::move(material));
  } else {
    m_materials.front() = std::move(material);
  }
  m_instanced = false;
  m_instances.clear();
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  m_materials = std::move(materials);
  m_instanced = false;
  m_instances.clear();
}

const std::vector<std::shared_ptr<Material>>& Renderer::DrawnMaterials() const {
  return m_instanced ? m_instances : m_materials;
}

const Material* Renderer::DrawnMaterial(size_t index) const {
  const auto& materials = DrawnMaterials();
  if (materials.empty()) {
    return nullptr;
  }
  // Clamps to the last slot: with 2 materials, index 5 gives min(5, 1) = 1. The empty case has to
  // return first, as size() - 1 would wrap around.
  return materials[std::min(index, materials.size() - 1)].get();
}

void Renderer::CheckContent(TemplateCheck& check) const {
  for (size_t i = 0; i < m_materials.size(); ++i) {
    if (!m_materials[i]) {
      check.Problem(*this, {{this, "m_materials", "/" + std::to_string(i)}},
                    "material slot " + std::to_string(i) + " is empty (null); every slot needs a material");
    }
  }
}

int Renderer::FindMaterialIndex(std::string_view prefix) const {
  const std::string wanted = RendererLower(prefix);
  const auto& materials = DrawnMaterials();
  for (size_t i = 0; i < materials.size(); ++i) {
    // rfind from position 0 can match only at the start, so "torso" finds "Torso (Instance)" and
    // the suffix of instances does no harm. An empty prefix matches the first slot that is not
    // null.
    if (materials[i] && RendererLower(materials[i]->GetName()).rfind(wanted, 0) == 0) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace engine
