#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/content/DataAsset.h"
#include "engine/content/EnumTraits.h"
#include "engine/content/LayerMask.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace pftest {

/// A kind of showcase, to show how enumerations are written (by member name).
enum class ShowcaseKind : int32_t { Plain = 0, Fancy = 1, Silly = 2 };
PF_ENUM(ShowcaseKind, Plain, Fancy, Silly)

/// A nested record, to show records and arrays of records.
struct ShowcaseEntry {
  PF_RECORD(ShowcaseEntry)

 public:
  std::string label;
  int count = 0;
  engine::Ref<engine::GameObject> target;
};

/// A component with one field of every kind content can hold. It does nothing; the content tests
/// load its sample template "samples/field_showcase" (in the test content beside this file),
/// copy it and write it back.
class FieldShowcase : public engine::Component {
  PF_COMPONENT(FieldShowcase, engine::Component)

 public:
  bool m_flag = false;
  int m_count = 0;
  int64_t m_bigCount = 0;
  float m_speed = 0.0f;
  double m_precise = 0.0;
  std::string m_text;
  ShowcaseKind m_kind = ShowcaseKind::Plain;
  engine::Vector2 m_offset2;
  engine::Vector3 m_offset;
  engine::Vector4 m_corners;
  engine::Quaternion m_turn = engine::Quaternion::Identity();
  engine::Color m_tint = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
  engine::LayerMask m_mask;
  engine::Ref<engine::GameObject> m_target;
  engine::Ref<engine::Transform> m_targetTransform;
  engine::Ref<FieldShowcase> m_partner;
  std::shared_ptr<engine::DataAsset> m_data;
  std::shared_ptr<engine::Template> m_spawn;
  std::vector<float> m_weights;
  std::vector<ShowcaseEntry> m_entries;
  ShowcaseEntry m_single;
  engine::AnimationCurve m_curve;
};

}  // namespace pftest
