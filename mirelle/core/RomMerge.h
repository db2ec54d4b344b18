#pragma once
// Two hacks of one ROM merged over the ROM both started from (recordkit/Merge.h): every field
// one side changed takes that side's value, a field both changed differently is a conflict.
// Each cell THEIRS brings is planned on MINE by its table, as the table import and the grid plan
// a cell, and the bytes outside every field are written as they are. Only the records THEIRS
// changed are read as text, and of those only the fields whose bytes it changed.

#include <ImportPlan.h>
#include <Merge.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace mirelle {

class RomFile;

// The merge of three ROMs as the editors see them (without a copier header).
recordkit::Merge MergeRoms(const QByteArray& base, const QByteArray& mine,
                           const QByteArray& theirs);

// The writes that bring THEIRS' changes into MINE, read through `mine` (a file or bytes in
// memory): the plans of the cells taken, then the bytes outside every field. Its errors, and no
// writes, when a cell does not read back into MINE.
recordkit::ImportPlan PlanMerge(RomFile& mine, const recordkit::MergeChanges& changes);

// What a refused plan of the merge says.
QString MergeRefusal(const recordkit::ImportPlan& plan);

struct MergeOutcome {
    bool ok = false;
    QString message;
    QByteArray conflicts; // the conflicts as CSV when they kept the merge from being written
};

// --merge BASE MINE THEIRS OUT [--prefer mine|theirs]: the three files are only read; the
// merged bytes are written to OUT, a new file (through desktop::ReplaceFile), never into MINE.
// `prefer` is --prefer's word, empty without it. Nothing is written when any file cannot be
// read, OUT is one of the inputs, a conflict is left unsettled or THEIRS' changes do not read
// back into MINE.
MergeOutcome MergeRomFiles(const QStringList& files, const QString& prefer);

} // namespace mirelle
