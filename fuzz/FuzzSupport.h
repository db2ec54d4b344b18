// What the fuzz targets share: a clean file made from the input and the checks that stop the
// run on a finding.
#pragma once

#include "ReferenceApplier.h"
#include "Romkit.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

using Bytes = std::vector<std::uint8_t>;

inline void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "romkit fuzz finding: %s\n", what);
        std::abort();
    }
}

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
