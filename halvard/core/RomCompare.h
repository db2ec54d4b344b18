#pragma once
// Two images compared field by field, for seeing what a hack changes: every field whose stored
// value differs, named by its table, record and field, with its value in each image; then the
// differing bytes that lie in no field, as runs of offsets. The tables with a field table are
// compared by their stored values; stat blocks, promotions, shops and names by the texts that
// name each stored value (a spell of a block, an item of a store's slot, one a field). Stat
// blocks are matched by character and block within it and slots by store and slot
// (RecordIdentity.h), so that a block or slot only one image has is one row ("block added",
// "block removed", "slot added", "slot removed") and what only moved behind it is none.

#include "EditorState.h"
#include "FieldTables.h"

#include <Compare.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace halvard {

// Compares two opened images (their tables resolved, as the open dialog leaves them).
recordkit::Differences CompareImages(const EditorState& a, const EditorState& b);

// Which bytes lie in some field of any of the images, as the compare marks them, over the
// longest image; what follows the stat blocks counts as theirs where it only moved with them
// from the first image. The checksum word, which "Update Checksum" writes, counts as a field.
recordkit::FieldBytes FieldBytesOf(std::initializer_list<const EditorState*> states);

// The table's name in the compare: its export file's name without ".csv".
QString ComparedTableName(const fields::RecordTable& table);

// Opens the files at `pathA` and `pathB`, which are only read, as the open dialog does, each
// into a copy of `lists` (a state holding the Data lists), and gives the CSV text of
// recordkit::DifferenceRows. False, with `error` naming the file and the reason, when either cannot
// be opened (as the other commands without a window say it).
bool CompareRomFiles(const EditorState& lists, const QString& pathA, const QString& pathB,
                     QByteArray* csv, QString* error);

} // namespace halvard
