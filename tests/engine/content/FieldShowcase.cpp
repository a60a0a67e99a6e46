/*
 * Registers the fields of ShowcaseEntry and FieldShowcase with the content system, pairing the
 * name a content file uses with the member that holds the value. The names are plain strings, so
 * renaming a member does not change what the files must say.
 */
#include "tests/engine/content/FieldShowcase.h"

#include "engine/content/TypeBuilder.h"

namespace pftest {

// Serves both the array m_entries and the lone m_single.
PF_DEFINE_RECORD(ShowcaseEntry) {
  type.Field("label", &ShowcaseEntry::label);
  type.Field("count", &ShowcaseEntry::count);
  type.Field("target", &ShowcaseEntry::target);
}

// Test templates spell these names out in their JSON, as with m_spawn and m_count; change both
// together.
PF_DEFINE_COMPONENT(FieldShowcase) {
  type.Field("m_flag", &FieldShowcase::m_flag);
  type.Field("m_count", &FieldShowcase::m_count);
  type.Field("m_bigCount", &FieldShowcase::m_bigCount);
  type.Field("m_speed", &FieldShowcase::m_speed);
  type.Field("m_precise", &FieldShowcase::m_precise);
  type.Field("m_text", &FieldShowcase::m_text);
  type.Field("m_kind", &FieldShowcase::m_kind);
  type.Field("m_offset2", &FieldShowcase::m_offset2);
  type.Field("m_offset", &FieldShowcase::m_offset);
  type.Field("m_corners", &FieldShowcase::m_corners);
  type.Field("m_turn", &FieldShowcase::m_turn);
  type.Field("m_tint", &FieldShowcase::m_tint);
  type.Field("m_mask", &FieldShowcase::m_mask);
  type.Field("m_target", &FieldShowcase::m_target);
  type.Field("m_targetTransform", &FieldShowcase::m_targetTransform);
  type.Field("m_partner", &FieldShowcase::m_partner);
  type.Field("m_data", &FieldShowcase::m_data);
  type.Field("m_spawn", &FieldShowcase::m_spawn);
  type.Field("m_weights", &FieldShowcase::m_weights);
  type.Field("m_entries", &FieldShowcase::m_entries);
  type.Field("m_single", &FieldShowcase::m_single);
  type.Field("m_curve", &FieldShowcase::m_curve);
}

}  // namespace pftest
