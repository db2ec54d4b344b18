// HalvardEdit's stat-block moves on an image made from the input (see HalvardSupport.h), opened
// as a user would: the input's remaining bytes are up to four moves, each a byte with the move in
// its low two bits and the block or character in the others. A move that is refused leaves the
// image and the state exactly as they were; one that is done keeps the image's size and leaves
// offsets that resolving the image again gives.
#include "HalvardSupport.h"

#include "core/StatBlockMoves.h"
#include "core/TableOffsets.h"

namespace {

halvard::MoveResult Move(halvard::EditorState& state, std::uint8_t code) {
    const unsigned index = code >> 2;
    switch (code & 3) {
    case 0:
        return halvard::AddSpellSlot(state, index);
    case 1:
        return halvard::RemoveSpellSlot(state, index);
    case 2:
        return halvard::AddStatBlock(state, index);
    default:
        return halvard::RemoveStatBlock(state, index);
    }
}

// Resolves the image of `state` in a state of its own (the image is lent, not copied) and
// compares the offsets.
bool OffsetsResolveAgain(halvard::EditorState& state) {
    halvard::RomImage image = std::move(state.image);
    halvard::EditorState resolved = state;
    resolved.image = std::move(image);
    const bool same = halvard::ResolveTableOffsets(resolved) && fuzz::SameOffsets(resolved, state);
    state.image = std::move(resolved.image);
    return same;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::ImageRecipe recipe = fuzz::MakeImage({data, size});
    auto state = fuzz::OpenImage(fuzz::OpenedFixture(), recipe.image);
    if (!state)
        return 0;
    // The state before each move, kept in one place so that its image buffer is reused.
    static halvard::EditorState before;
    for (std::size_t m = 0; m < std::min<std::size_t>(recipe.rest.size(), 4); ++m) {
        fuzz::CopyState(*state, before);
        const halvard::MoveResult result = Move(*state, recipe.rest[m]);
        if (!result.moved) {
            fuzz::Require(fuzz::SameState(*state, before), "a refused move changed something");
            continue;
        }
        fuzz::Require(result.message.isEmpty(), "a move was done and reported as refused");
        fuzz::Require(state->image.size() == before.image.size(),
                      "a move changed the image's size");
        fuzz::Require(OffsetsResolveAgain(*state),
                      "the offsets after a move are not those of the moved image");
    }
    fuzz::GiveBack(state->image);
    return 0;
}
