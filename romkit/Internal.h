// Helpers the patch readers and writers share; not part of the library's interface.
#pragma once

#include "Romkit.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace romkit::detail {

// "0x454F46" style, at least `digits` hex digits.
std::string Hex(std::uint64_t value, int digits);

bool StartsWith(ByteSpan bytes, std::string_view magic);

inline void AppendText(Bytes& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

} // namespace romkit::detail
