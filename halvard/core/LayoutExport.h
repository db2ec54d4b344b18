#pragma once
// The image's tables as a Kaitai Struct description (recordkit/KaitaiLayout.h) for hex editors:
// the field tables as the engine declares them, and by hand what only HalvardEdit knows of the
// irregular ones: the stat blocks' fixed bytes and sprite slots, the promotion pairs, the
// stores' slots and the two length-prefixed name tables, each where it lies in the image now.

#include "EditorState.h"

#include <KaitaiLayout.h>

#include <QString>

namespace halvard {

// The description of the open image, named after `romPath`.
recordkit::Layout ImageLayout(const EditorState& state, const QString& romPath);

// The export without a window: opens `romPath` into `state` as the open dialog does and writes
// its description into `folder`. Empty when written, else why (the file does not open as an
// image, or the description cannot be written).
QString ExportRomFileLayout(EditorState& state, const QString& romPath, const QString& folder);

} // namespace halvard
