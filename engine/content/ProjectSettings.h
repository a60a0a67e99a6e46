#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Two layers whose colliders do not meet (one entry of the collision matrix).
struct LayerPair {
  PF_RECORD(LayerPair)

 public:
  std::string layerA;
  std::string layerB;
};

/// Project-wide settings from `content/project.json`: layer names, tags, the collision matrix,
/// the scenes in build order, quality levels and physics defaults. Loaded before any other
/// content, because layer names and tags are checked while content is read.
class ProjectSettings : public DataAsset {
  PF_DATA_ASSET(ProjectSettings, DataAsset)

 public:
  static constexpr int kLayerCount = 32;

  ProjectSettings();

  /// Layer index of `name`, or -1 when no layer has that name.
  int NameToLayer(std::string_view name) const;
  /// Name of layer `index`; empty for an unnamed or out-of-range layer.
  std::string_view LayerToName(int index) const;
  /// Whether `tag` is a built-in or declared tag.
  bool IsTagDefined(std::string_view tag) const;
  /// Whether colliders on layers `a` and `b` (0-31) meet.
  bool LayersCollide(int a, int b) const;
  /// Bit i set when layer i meets `layer` (built from the matrix after loading).
  uint32_t CollisionMaskOf(int layer) const;

  const std::vector<std::string>& Scenes() const { return m_scenes; }
  const std::vector<std::string>& QualityLevels() const { return m_qualityLevels; }
  int DefaultQualityLevel() const { return m_defaultQualityLevel; }
  float FixedTimestep() const { return m_fixedTimestep; }
  Vector3 Gravity() const { return m_gravity; }

  /// Checks names against each other (unknown layers in the matrix, duplicate layer names) and
  /// builds the lookup tables; problems are appended to `errors` with `file` as prefix.
  void Finish(const std::string& file, std::vector<std::string>& errors);

  /// The settings in effect for the process: the last ones a content database loaded, else
  /// built-in defaults (layer 0 "Default", the built-in tags).
  static const ProjectSettings& Current();
  static void SetCurrent(std::shared_ptr<const ProjectSettings> settings);

 private:
  std::vector<std::string> m_layers;
  std::vector<std::string> m_tags;
  std::vector<LayerPair> m_ignoredCollisions;
  std::vector<std::string> m_scenes;
  std::vector<std::string> m_qualityLevels;
  int m_defaultQualityLevel = 0;
  float m_fixedTimestep = 0.02f;
  Vector3 m_gravity = Vector3(0.0f, -9.81f, 0.0f);

  std::array<uint32_t, kLayerCount> m_collisionMasks{};
};

}  // namespace engine
