/*
 * Registers the fields of a sound record under the names its content uses.
 */
#include "helper_kit/SoundData.h"

#include "engine/content/TypeBuilder.h"

namespace helperkit {

PF_DEFINE_RECORD(SoundData) {
  type.Field("m_ID", &SoundData::m_ID);
  type.Field("m_clip", &SoundData::m_clip);
  type.Field("m_volume", &SoundData::m_volume);
}

}  // namespace helperkit
