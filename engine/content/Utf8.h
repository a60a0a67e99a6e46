#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

/// Length in bytes (1 to 4) of the well-formed UTF-8 sequence that starts at `text[pos]`, or 0 when
/// the bytes there are no UTF-8 (a stray continuation byte, a sequence cut short, an overlong form,
/// a surrogate or a code point beyond U+10FFFF). `pos` must be inside `text`.
size_t Utf8SequenceLength(std::string_view text, size_t pos);

}  // namespace engine
