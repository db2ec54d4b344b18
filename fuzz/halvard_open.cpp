// HalvardEdit's open of a raw image from bytes in memory: the fixture image, cut, padded or
// edited as the input says. A refused open leaves the open state as it was; an accepted one
// holds the image as given (but for the repair of pointer slots 30 and 31), shows the names of its
// tables, and writing the unedited tables back (as a save does) changes no byte but their
// separators and the pointers to them.
#include "HalvardSupport.h"

#include "core/NameLists.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::ImageRecipe recipe = fuzz::MakeImage({data, size});
    halvard::EditorState& state = fuzz::OpenedFixture();
    static const halvard::EditorState before = state;

    std::optional<halvard::EditorState> next = fuzz::OpenImage(state, recipe.image);
    fuzz::Require(fuzz::SameState(state, before), "an open changed the state it started from");
    if (!next) {
        fuzz::Require(recipe.edited, "the fixture image was refused");
        return 0;
    }
    // The open repairs an unedited pointer table by zeroing slots 30 and 31, and changes nothing
    // else.
    std::vector<std::size_t> repaired;
    for (const std::uint32_t slot : {30u, 31u}) {
        for (std::uint32_t b = 1; b <= 3; ++b)
            repaired.push_back(halvard::rom::kStatBlockPointerTable + 4 * slot + b);
    }
    fuzz::Require(next->romPath == fuzz::kFuzzImagePath && !next->unconvertedSmd,
                  "an open did not make the image the open raw one");
    fuzz::Require(next->lists.itemNames.size() == before.lists.itemNames.size() &&
                      next->lists.itemNames.value(0) == next->itemClassNames.names.value(0),
                  "the item list does not show the image's names");

    std::vector<std::size_t> mayChange = repaired;
    fuzz::AddRewrittenBytes(next->itemClassNames, next->itemClassNamesOffset,
                            halvard::ItemClassNameLayout(), mayChange);
    fuzz::AddRewrittenBytes(next->spellHeroMonsterNames, next->spellHeroMonsterNamesOffset,
                            halvard::SpellHeroMonsterNameLayout(), mayChange);
    // The bytes the encode may rewrite, as the open left them. The whole comparison after the
    // encode then shows that the open changed nothing else but the repaired slots, and these
    // bytes that it changed none of them.
    std::vector<std::uint8_t> opened;
    for (const std::size_t offset : mayChange)
        opened.push_back(offset < next->image.size() ? next->image[offset] : 0);
    halvard::EncodeNameTables(*next);
    fuzz::Require(fuzz::SameExceptAt(recipe.image, next->image, mayChange),
                  "writing the unedited name tables back changed other bytes");
    for (std::size_t i = repaired.size(); i < mayChange.size(); ++i) {
        if (mayChange[i] < recipe.image.size())
            fuzz::Require(opened[i] == recipe.image[mayChange[i]],
                          "an open changed the image's bytes");
    }
    if (!recipe.edited)
        fuzz::Require(next->image == recipe.image,
                      "writing the fixture's unedited name tables back changed it");
    fuzz::GiveBack(next->image);
    return 0;
}
