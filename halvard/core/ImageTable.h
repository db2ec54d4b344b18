#pragma once
// What every table of the image (the field tables, stat blocks, promotions, shops, names)
// shares: its rows are records numbered from 0, the first cell of a row its number; the cells
// are read against the open image; and a text is read back as the window that edits the value
// takes it.

#include "EditorState.h"
#include "FieldTables.h"

#include <Table.h>

#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

namespace halvard {

class ImageTable : public recordkit::Table {
public:
    // The cells show and read `state`. `shownBefore` is the state whose names the cells may still
    // show: a table file exported before its names were renamed reads back unchanged. Without it
    // that is `state` itself.
    explicit ImageTable(const EditorState& state, const EditorState* shownBefore = nullptr)
        : state(state), before(shownBefore ? *shownBefore : state) {}

    // How many record numbers the table has, whether each has a row or not: a file's row may
    // give any of them.
    virtual int recordCount() const = 0;
    // Whether the import reads the column back: not the record's number and name, nor a "(raw)"
    // column. `name` is the column's, as columns() gives it.
    virtual bool readBack(int column, const QString& name) const;
    // The row of record `number`; nothing when it has none. Row r is record r where every
    // record has a row.
    virtual std::optional<int> rowOfRecord(int number) const;
    // Why record `number` (below recordCount) has no row.
    virtual QString noRow(int number) const = 0;
    // planRecordRow (recordkit::Table) takes the row rowOfRecord gave for record `number`.

protected:
    // The plan for a cell of the row's number or name or a "(raw)" column, which only show what
    // the image holds: the text it holds changes nothing, any other is refused, worded as the
    // engine's field tables word it.
    recordkit::CellPlan shownOnly(int row, int column, const QString& text) const;

    const EditorState& state;
    const EditorState& before;
};

// Writes a plan's bytes into the image through WriteImage, in order. The caller makes them one
// undo step (StepRecording) where the user made them.
void StoreWrites(RomImage& image, const std::vector<recordkit::Write>& writes);

// The plan that refuses a text.
recordkit::CellPlan Refused(const QString& reason);
// The plan for a cell that only shows what the image holds: the text it holds is accepted with
// no writes, any other is refused for `reason`.
recordkit::CellPlan ShownOnly(const QString& holds, const QString& text, const QString& reason);
// A write of one byte.
recordkit::Write ByteWrite(std::uint32_t offset, std::uint8_t value);
// Where a cell's bytes lie: their first offset and the bytes as stored.
recordkit::CellPlace BytesPlace(const EditorState& state, const QString& column,
                                std::uint32_t offset, std::uint32_t length);

// A byte given as the field's window takes it (an entry of a list by its name or number, a typed
// number), read by fields::ValueFromText: `value` is the byte to store when it is not `stored`;
// nothing, with `refusal` empty, when it is, or when the text is the first of `shown` (the
// stored byte as the export writes it). The others (as an export before a renaming wrote it)
// keep the byte only where the text names no entry now, so that the names as they are after
// the renaming decide.
struct ByteText {
    std::optional<std::uint8_t> value;
    QString refusal;
};
ByteText ReadByte(const EditorState& state, const fields::Field& field, const QString& text,
                  std::uint8_t stored, const QStringList& shown);
// The plan for a byte read so: its refusal, or the new byte written at each of `offsets` (a byte
// the game keeps twice), or nothing to write.
recordkit::CellPlan BytePlan(const ByteText& byte, std::initializer_list<std::uint32_t> offsets);

// How a list cell is edited: a drop-down of the list's names.
recordkit::CellChoices ListChoices(const QStringList& names);
recordkit::CellChoices CodeChoices(const CodeList& codes);

} // namespace halvard
