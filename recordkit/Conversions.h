#pragma once
// How a stored value reads as text and how a text is read back, picked by the name a field
// declares. The common ones are built in; each game adds its own through its Context.
//
// Built in:
//   "number"   decimal (signed where the place is), read by the typed-number rule
//   "code"     the text of the first entry of the field's list with the value as its code
//   "position" entry `value` of the field's list
//   "flags"    bit n is entry n of the field's list; the set bits' texts joined by "; "
//   "option"   one of the list's entries, by its position; refused when not one of them
//   "text"     the characters of a text place

#include "Table.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

namespace recordkit {

class Context;
struct Field;

// An entry of a list and the code it stands for.
struct Entry {
    QString text;
    qint64 code = 0;
};

// A value read back from a text: the value to store, or why the text is refused
// ("\"300\" is not a number from 0 to 255").
struct CellValue {
    qint64 value = 0;
    QString refusal;
    QString text; // a text place's new characters
};

// What a text is read against: the record it goes into and the value its field holds now (a
// flags cell naming one of several bits that bear one name keeps their stored state).
struct Stored {
    int number = 0;
    qint64 value = 0;
};

struct Conversion {
    // The value as the cell shows it.
    QString (*text)(const Context& context, const Field& field, qint64 value);
    // A cell's text back to a value, as the field's window takes what is typed or picked.
    CellValue (*fromText)(const Context& context, const Field& field, const QString& text,
                          const Stored& stored);
    // What the field takes, for its tooltip: "0 to 255", "a spell"; "shown only" for a field
    // that is not written.
    QString (*accepts)(const Context& context, const Field& field);
    // How the grid edits it, and the entries a list or flags editor offers.
    CellEditor editor = CellEditor::Number;
    QStringList (*choices)(const Context& context, const Field& field) = nullptr;
    // The stored number under "<name> (raw)"; none: the value in decimal (a text place's
    // characters).
    QString (*raw)(const Context& context, const Field& field, qint64 value) = nullptr;
    // How many numbers that raw text gives: the place's bytes as this many equal parts in the
    // order they lie, joined by spaces ("3 0 32 1" for four bytes).
    int rawParts = 1;
};

// A built-in conversion by its name; none for a name not built in.
const Conversion* BuiltInConversion(const QString& name);

CellValue Refused(const QString& reason);

// The values a number field takes, as its place holds them less what its Accepts keep back.
qint64 LowestValue(const Field& field);
qint64 HighestValue(const Field& field);

// "0 to 255", or "shown only" for a field that is not written.
QString NumberAccepts(const Context& context, const Field& field);

} // namespace recordkit
