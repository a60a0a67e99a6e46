/*
 * Holds the project's layers, tags, collision matrix, quality levels and physics defaults, and
 * answers lookups on them. The constructor sets usable defaults, the reflected field lists let a
 * content file replace them, and Finish then checks the result and derives the collision masks
 * from the ignored pairs. Until Finish has run, the masks say that all layers meet. One
 * process-wide pointer holds the settings that Current returns.
 */
#include "engine/content/ProjectSettings.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

namespace {

// The position in this list is the layer index, so "Water" is 4 and "UI" is 5; inserting an entry
// would shift the later ones.
constexpr std::string_view kBuiltInLayers[] = {"Default", "TransparentFX", "Ignore Raycast",
                                               "",        "Water",         "UI"};
constexpr std::string_view kBuiltInTags[] = {"Untagged",   "Respawn", "Finish",        "EditorOnly",
                                             "MainCamera", "Player",  "GameController"};

std::shared_ptr<const ProjectSettings>& CurrentProjectSettings() {
  // Created on first use and never destroyed, so it can be reached while other static objects are
  // being set up or torn down.
  static std::shared_ptr<const ProjectSettings>* current = new std::shared_ptr<const ProjectSettings>();
  return *current;
}

}  // namespace

PF_DEFINE_RECORD(LayerPair) {
  type.Field("layerA", &LayerPair::layerA);
  type.Field("layerB", &LayerPair::layerB);
}

// m_collisionMasks is left out because Finish computes it. Finish also spells some of these keys
// in its error paths, so a rename here has to be made there too.
PF_DEFINE_DATA_ASSET(ProjectSettings) {
  type.Field("layers", &ProjectSettings::m_layers);
  type.Field("tags", &ProjectSettings::m_tags);
  type.Field("ignoredCollisions", &ProjectSettings::m_ignoredCollisions);
  type.Field("scenes", &ProjectSettings::m_scenes);
  type.Field("qualityLevels", &ProjectSettings::m_qualityLevels);
  type.Field("defaultQualityLevel", &ProjectSettings::m_defaultQualityLevel);
  type.Field("fixedTimestep", &ProjectSettings::m_fixedTimestep);
  type.Field("gravity", &ProjectSettings::m_gravity);
}

ProjectSettings::ProjectSettings() {
  for (std::string_view name : kBuiltInLayers) {
    m_layers.emplace_back(name);
  }
  m_qualityLevels = {"Low", "Medium", "High"};
  // Index of "High". Finish rejects it when the list ends up with fewer than three levels.
  m_defaultQualityLevel = 2;
  m_collisionMasks.fill(0xFFFFFFFFu);
}

// An empty name gives -1 at once, so it can't match an unnamed slot. If two layers share a name,
// the lower index wins.
int ProjectSettings::NameToLayer(std::string_view name) const {
  if (name.empty()) {
    return -1;
  }
  for (size_t i = 0; i < m_layers.size() && i < kLayerCount; ++i) {
    if (m_layers[i] == name) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// The view points into m_layers, so it must not outlive these settings.
std::string_view ProjectSettings::LayerToName(int index) const {
  if (index < 0 || index >= static_cast<int>(m_layers.size())) {
    return {};
  }
  return m_layers[static_cast<size_t>(index)];
}

bool ProjectSettings::IsTagDefined(std::string_view tag) const {
  for (std::string_view builtIn : kBuiltInTags) {
    if (builtIn == tag) {
      return true;
    }
  }
  for (const std::string& t : m_tags) {
    if (t == tag) {
      return true;
    }
  }
  return false;
}

bool ProjectSettings::LayersCollide(int a, int b) const {
  // The range check has to come before the shift, since shifting a 32-bit value by 32 or more is
  // undefined.
  if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) {
    return false;
  }
  return (m_collisionMasks[static_cast<size_t>(a)] >> b) & 1u;
}

uint32_t ProjectSettings::CollisionMaskOf(int layer) const {
  if (layer < 0 || layer >= kLayerCount) {
    return 0;
  }
  return m_collisionMasks[static_cast<size_t>(layer)];
}

void ProjectSettings::Finish(const std::string& file, std::vector<std::string>& errors) {
  if (m_layers.size() > kLayerCount) {
    errors.push_back(file + ": /layers: at most 32 layers");
    m_layers.resize(kLayerCount);
  }
  for (size_t i = 0; i < m_layers.size(); ++i) {
    // Compares with earlier entries only, so a pair is reported once, at its later index. Unnamed
    // slots may repeat.
    for (size_t j = 0; j < i; ++j) {
      if (!m_layers[i].empty() && m_layers[i] == m_layers[j]) {
        errors.push_back(file + ": /layers/" + std::to_string(i) + ": layer name \"" + m_layers[i] +
                         "\" is used twice");
      }
    }
  }
  // Starting again from full masks keeps pairs of an earlier call from lingering.
  m_collisionMasks.fill(0xFFFFFFFFu);
  for (size_t i = 0; i < m_ignoredCollisions.size(); ++i) {
    const LayerPair& pair = m_ignoredCollisions[i];
    int a = NameToLayer(pair.layerA);
    int b = NameToLayer(pair.layerB);
    std::string where = file + ": /ignoredCollisions/" + std::to_string(i) + ": ";
    if (a < 0) {
      errors.push_back(where + "unknown layer \"" + pair.layerA + "\"");
    }
    if (b < 0) {
      errors.push_back(where + "unknown layer \"" + pair.layerB + "\"");
    }
    if (a >= 0 && b >= 0) {
      // Both directions are cleared so that the order of the layers doesn't matter. For layers 4
      // and 5, mask 4 becomes 0xFFFFFFDF and mask 5 becomes 0xFFFFFFEF.
      m_collisionMasks[static_cast<size_t>(a)] &= ~(1u << b);
      m_collisionMasks[static_cast<size_t>(b)] &= ~(1u << a);
    }
  }
  if (m_fixedTimestep <= 0.0f) {
    errors.push_back(file + ": /fixedTimestep: must be above 0");
    m_fixedTimestep = 0.02f;
  }
  if (m_qualityLevels.empty()) {
    errors.push_back(file + ": /qualityLevels: at least one quality level is needed");
    m_qualityLevels = {"Default"};
  }
  // Checked after the list has its fallback, so index 0 is valid by now.
  if (m_defaultQualityLevel < 0 || m_defaultQualityLevel >= static_cast<int>(m_qualityLevels.size())) {
    errors.push_back(file + ": /defaultQualityLevel: not one of the quality levels");
    m_defaultQualityLevel = 0;
  }
}

// Builds the defaults on first use, and again after SetCurrent was given null. The reference is
// good only while those settings stay alive, so don't keep it across SetCurrent.
const ProjectSettings& ProjectSettings::Current() {
  auto& current = CurrentProjectSettings();
  if (!current) {
    current = std::make_shared<ProjectSettings>();
  }
  return *current;
}

void ProjectSettings::SetCurrent(std::shared_ptr<const ProjectSettings> settings) {
  CurrentProjectSettings() = std::move(settings);
}

}  // namespace engine
