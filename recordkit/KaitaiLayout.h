#pragma once
// The tables of a ROM as a Kaitai Struct description (a .ksy file, YAML), for hex editors and
// viewers that show a file's structure: every table a type, every record an instance of it
// placed where its bytes lie in the ROM it was made from, code lists as enums.
//
// The description reads the same values as the export: a value's `doc` is the export's column
// it equals (its "(raw)" column, or the number column itself where the field has no raw column),
// and a table's rows are its instances in the export's order, so that a parser made from the
// description can be checked against the CSV files cell by cell.

#include "Conversions.h"
#include "Field.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <map>
#include <optional>
#include <vector>

namespace recordkit {

class Context;
class FieldTable;

// One value of a record.
struct LayoutValue {
    QString id;     // its name: the snake case of its field's name
    QString column; // the export's column it equals; empty for one that has none
    // From the start of its entry (see LayoutTable::entries). A text place holds Latin-1
    // characters.
    Place place;
    int entry = 0;
    // The place as this many equal numbers in the order they lie (the raw text joins them with
    // spaces).
    int parts = 1;
    // The id of the value read before it, or of the table's count (LayoutTable::counts), that
    // says how many numbers (for a text, characters) this one has; its place's width is then
    // that of one number.
    QString countFrom;
    // Items of several numbers, each `place.width` bytes, read one after another under these
    // ids; an item's raw text joins them with `groupSeparator` ("12:5" for a level and a spell).
    QStringList group;
    QString groupSeparator = QStringLiteral(":");
    // The enum (a key of Layout::enums) its numbers name.
    QString enumName;
};

// Where a record's values are placed from: its own bytes, or a table apart that some of them
// lie in. The record type takes where each starts as its parameter `<id>_at`.
struct LayoutEntry {
    QString id;  // "record", "gold"
    QString doc; // "the record", "the entry of Gold"
};

struct LayoutRow {
    QString name;
    // Where each entry of the table starts for this record; none where the record has no such
    // entry, and then its values are not read.
    std::vector<std::optional<qint64>> entries;
    // The record's number of each of the table's counts.
    std::vector<qint64> counts = {};
};

struct LayoutTable {
    QString id;   // the root's instance: "items", "stat_blocks"
    QString file; // the export's file: "items.csv"; empty for a table the export does not write
    QString doc;
    // A table of a row per field: one record, whose values' columns are the rows' names.
    bool perField = false;
    // A row per record: its instance is rowPrefix + "_" + its number ("item_12").
    QString rowPrefix;
    struct Row {
        int number = 0;
        LayoutRow row;
    };
    std::vector<Row> rows;
    // The records' entries, by the index LayoutValue::entry and LayoutRow::entries give.
    std::vector<LayoutEntry> entries;
    // How many items a record's runs have where no byte of the record says so (the parameter
    // `<id>`), by the index LayoutRow::counts gives.
    std::vector<LayoutEntry> counts;
    std::vector<LayoutValue> values;
};

struct Layout {
    QString id;    // the description's id: "halvard_image"
    QString title; // "HalvardEdit's tables of demo.bin"
    std::vector<LayoutTable> tables;
    // Each enum's entries by its key: the list's name ("item types"), written in snake case.
    std::map<QString, std::vector<Entry>> enums;
    // The tables or columns the description leaves out, and why; written as comments at the
    // top. A column is named as its file and its quoted name: promotions.csv "Kind".
    QStringList leftOut;
    // Where the ROM's bytes begin in the file described: every place lies this much further on
    // behind a header the file keeps before them (a copier header).
    qint64 fileStart = 0;
};

// Kaitai's identifier for a text: lower case letters, digits and single underscores, starting
// with a letter ("Attribute 1 amount" is "attribute_1_amount", "HP max" "hp_max"); `fallback`
// where nothing of the text is left.
QString SnakeCase(const QString& text, const QString& fallback);

// The table's records as they lie in its bytes now. A field picked from a list (a drop-down:
// code, option, an icon; or a position in a list) names the list's entries, which are added to
// the layout's enums; so does an option shown only by its text, chosen by its place among the
// drop-down's choices.
void AddFieldTable(Layout& layout, const FieldTable& table, const Context& context);

// The description, the same bytes for the same layout.
QByteArray KaitaiText(const Layout& layout);

// The description's id and file for a ROM: its base name in snake case ("demo_image" and
// "demo_image.ksy" for "Demo Image.bin").
QString LayoutId(const QString& romPath);
QString LayoutFileName(const QString& romPath);

// Writes the description into `folder` (created when missing) as LayoutFileName(romPath),
// through desktop::ReplaceFiles; refuses, writing nothing, a file that would replace the ROM.
// Empty when written, else why.
QString WriteLayoutFile(const QString& folder, const QString& romPath, const Layout& layout);

} // namespace recordkit
