#include "helper_kit/SoundTable.h"

#include "engine/content/TypeBuilder.h"

namespace helperkit {

PF_DEFINE_DATA_ASSET(SoundTable) {
  type.Field("m_dataArray", &SoundTable::m_dataArray);
}

const SoundData* SoundTable::GetById(std::string_view id) const {
  // By the strings themselves: two different identifiers may share a hash code.
  for (const SoundData& data : m_dataArray) {
    if (data.m_ID == id) {
      return &data;
    }
  }
  return nullptr;
}

}  // namespace helperkit
