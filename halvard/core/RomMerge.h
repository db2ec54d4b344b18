#pragma once
// Two hacks of one image merged over the image both started from (recordkit/Merge.h): every
// field one side changed takes that side's value, a field both changed differently is a
// conflict. What THEIRS brings is read into MINE through the table import, names first, so that
// the other tables read them, and the bytes outside every field are written as they are.

#include "EditorState.h"
#include "TableImport.h"

#include <Merge.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace halvard {

// The merge of three opened images (their tables resolved, as the open dialog leaves them).
recordkit::Merge MergeImages(const EditorState& base, const EditorState& mine,
                             const EditorState& theirs);

// Writes THEIRS' changes into `mine`: its names and fields through the import, then the other
// bytes through WriteImage, all or nothing. The caller makes them one undo step.
ImportOutcome WriteMerge(EditorState& mine, const recordkit::MergeChanges& changes);

struct MergeOutcome {
    bool ok = false;
    QString message;
    QByteArray conflicts; // the conflicts as CSV when they kept the merge from being written
};

// --merge BASE MINE THEIRS OUT [--prefer mine|theirs]: opens the three images into copies of
// `lists` (a state holding the Data lists), which are only read, merges them and writes the
// result to OUT as "Save Rom" writes an image (through desktop::ReplaceFile). `prefer` is
// --prefer's word, empty without it. Nothing is written when any file cannot be opened, OUT is
// one of the inputs, a conflict is left unsettled or THEIRS' changes do not read back into MINE.
MergeOutcome MergeRomFiles(const EditorState& lists, const QStringList& files,
                           const QString& prefer);

} // namespace halvard
