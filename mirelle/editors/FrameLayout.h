#pragma once

namespace mirelle {

// The width of the record list along the left side of each editor frame.
inline constexpr int kRecordListWidth = 200;

} // namespace mirelle
