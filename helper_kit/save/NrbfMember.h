#pragma once

#include <cstddef>
#include <string>

#include "helper_kit/save/NrbfError.h"
#include "helper_kit/save/NrbfTypeInfo.h"
#include "helper_kit/save/NrbfValue.h"

namespace helperkit {

/// One member of a class object: its serialized field name, declared type and value.
struct NrbfMember {
  std::string name;
  NrbfTypeInfo type;
  NrbfValue value;
  /// Where the value starts in the stream it was read from; NrbfError::kNoOffset when built in memory.
  std::size_t offset = NrbfError::kNoOffset;
};

}  // namespace helperkit
