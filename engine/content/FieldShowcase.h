#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/content/DataAsset.h"
#include "engine/content/EnumTraits.h"
#include "engine/content/Template.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"

namespace engine {

/// A kind of showcase, to show how enumerations are written (by member name).
enum class ShowcaseKind : int32_t { Plain = 0, Fancy = 1, Silly = 2 };
PF_ENUM(ShowcaseKind, Plain, Fancy, Silly)

/// A nested record, to show records and arrays of records.
struct ShowcaseEntry {
  PF_RECORD(ShowcaseEntry)

 public:
  std::string label;
  int count = 0;
  Ref<GameObject> target;
};

/// A component with one field of every kind content can hold. It does nothing at run time; the
/// sample template "samples/field_showcase" and docs/content.md use it to show the format, and
/// the content tests load, copy and write it back.
class FieldShowcase : public Component {
  PF_COMPONENT(FieldShowcase, Component)

 public:
  bool m_flag = false;
  int m_count = 0;
  int64_t m_bigCount = 0;
  float m_speed = 0.0f;
  double m_precise = 0.0;
  std::string m_text;
  ShowcaseKind m_kind = ShowcaseKind::Plain;
  Vector2 m_offset2;
  Vector3 m_offset;
  Vector4 m_corners;
  Quaternion m_turn = Quaternion::Identity();
  Color m_tint = Color(1.0f, 1.0f, 1.0f, 1.0f);
  LayerMask m_mask;
  Ref<GameObject> m_target;
  Ref<Transform> m_targetTransform;
  Ref<FieldShowcase> m_partner;
  std::shared_ptr<DataAsset> m_data;
  std::shared_ptr<Template> m_spawn;
  std::vector<float> m_weights;
  std::vector<ShowcaseEntry> m_entries;
  ShowcaseEntry m_single;
  AnimationCurve m_curve;
};

}  // namespace engine
