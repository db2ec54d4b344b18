#pragma once
// Two ROMs compared field by field, for seeing what a hack changes: every field of the field
// tables whose bytes differ, named by its table, record and field, with its value in each ROM;
// then the differing bytes that lie in no field, as runs of offsets.

#include "FieldTables.h"

#include <Compare.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace mirelle {

// Compares two ROMs as the editors see them (without a copier header).
recordkit::Differences CompareRoms(const QByteArray& a, const QByteArray& b);

// Marks the bytes of every field of the field tables, which lie where they lie in every ROM of
// the game.
void MarkFieldBytes(recordkit::FieldBytes& inField);

// The table's name in the compare: its export file's name without ".csv".
QString ComparedTableName(const RecordTable& table);
// The table of that name in the compare; none for a name no table has.
const RecordTable* ComparedTable(const QString& name);

// Compares the ROM files at `pathA` and `pathB`, which are only read, and gives the CSV text of
// recordkit::DifferenceRows. False, with `error` naming the file and the reason, when either cannot
// be read or is too short to be the game's ROM.
bool CompareRomFiles(const QString& pathA, const QString& pathB, QByteArray* csv, QString* error);

} // namespace mirelle
