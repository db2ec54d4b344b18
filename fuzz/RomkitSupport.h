// What the patch targets share: a clean file made from the input and the comparison with the
// reference applier.
#pragma once

#include "FuzzSupport.h"
#include "ReferenceApplier.h"
#include "Romkit.h"

#include <optional>

namespace fuzz {

// A clean file of `size` bytes with some structure, so that SourceRead and copies can match.
inline Bytes CleanFile(std::size_t size) {
    Bytes file(size);
    for (std::size_t i = 0; i < size; ++i)
        file[i] = static_cast<std::uint8_t>(i * 7 / 3);
    return file;
}

// The library and the reference applier agree on whether a patch applies and on its result.
inline void RequireSameAsReference(const romkit::Result<Bytes>& applied,
                                   const std::optional<Bytes>& reference) {
    Require(applied.ok() == reference.has_value(), "the reference applier disagrees on refusal");
    if (applied.ok())
        Require(applied.value() == *reference, "the reference applier gives other bytes");
    else
        Require(!applied.error().empty(), "a refusal without a message");
}

} // namespace fuzz
