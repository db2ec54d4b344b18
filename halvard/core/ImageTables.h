#pragma once
// Every table the export writes, as recordkit::Table over the open image, in the export's order:
// items, spells, classes, monsters, stat blocks, start data, promotions, shops, level caps,
// specials, names. The export, the import and the table grid all take their tables from here.
//
// A cell's plan (recordkit::CellPlan) holds the bytes it writes; StoreWrites (ImageTable.h)
// writes them through WriteImage, inside the caller's StepRecording so that they are one undo
// step.

#include "ImageTable.h"

#include <memory>
#include <vector>

namespace halvard {

class ImageTables {
public:
    // The cells show and read `state`; `shownBefore` as for ImageTable.
    explicit ImageTables(const EditorState& state, const EditorState* shownBefore = nullptr);

    const std::vector<std::unique_ptr<ImageTable>>& all() const { return tables; }
    // The table of that name ("items", "stat-blocks"); none for a name no table has.
    const ImageTable* named(const QString& name) const;

private:
    std::vector<std::unique_ptr<ImageTable>> tables;
};

// The tables of the open image for the table grid.
ImageTables GridTables(EditorState& state);

} // namespace halvard
