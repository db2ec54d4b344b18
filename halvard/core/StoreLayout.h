#pragma once
// The layout of the 31 stores: back to back from the store table offset of Data/Stores.txt,
// each a count byte followed by that many item codes.

#include "EditorState.h"

namespace halvard {

constexpr int kStoreCount = 31;

// Reads the offsets and slot counts of the 31 stores starting at `tableOffset`. Returns false,
// leaving `layout` unchanged, when a store's count byte or slots would lie outside the image.
bool ReadStoreLayout(const RomImage& image, std::uint32_t tableOffset, StoreLayout& layout);

} // namespace halvard
