/*
 * Gives the tests a complete small game to run the engine on: a context that answers from memory
 * and a table declaration to go with it. A test builds a GameContext from its own bytes, takes
 * Monsters() as it is or adds fields to it, and makes a FieldTable of the two. The table then
 * finds records through the declaration's functions and asks the context for list entries and for
 * conversions by name. Functions are inline because several test files include them.
 */
#pragma once
// A made-up game for the engine's tests: records of 4 bytes from offset 2, a list of colours,
// one conversion of the game's own, and bytes held in memory.

#include <ByteSource.h>
#include <FieldTable.h>

#include <QHash>

#include <map>

namespace recordkit_test {

using namespace recordkit;

// Writes "!" and the value: a conversion the game registers.
inline QString LoudText(const Context&, const Field&, qint64 value) {
    return QStringLiteral("!%1").arg(value);
}

// Takes off the "!" and leaves the rest to the built-in number conversion, so "!12" is read as
// "12" and a text that one refuses is refused here too.
inline CellValue LoudFromText(const Context& context, const Field& field, const QString& text,
                              const Stored& stored) {
    if (!text.startsWith(u'!'))
        return Refused(QStringLiteral("\"%1\" does not start with \"!\"").arg(text));
    return BuiltInConversion(QStringLiteral("number"))
        ->fromText(context, field, text.mid(1), stored);
}

class GameContext : public Context {
public:
    explicit GameContext(QByteArray bytes) : source(std::move(bytes)) {
        // Green stands for both 2 and 7, so the name alone does not tell which number is stored.
        // Other numbers, such as 9, have no name.
        lists[QStringLiteral("colours")] = {{QStringLiteral("Red"), 1},
                                            {QStringLiteral("Green"), 2},
                                            {QStringLiteral("Blue"), 4},
                                            {QStringLiteral("Green"), 7}};
        lists[QStringLiteral("bits")] = {{QStringLiteral("Fast"), 0},
                                         {QStringLiteral("Tall"), 1},
                                         {QStringLiteral("Odd"), 2},
                                         {QStringLiteral("Odd"), 3}};
    }
    const ByteSource& bytes() const override { return source; }
    ByteSource& bytes() override { return source; }
    const std::vector<Entry>& entries(const QString& list) const override {
        // The result is a reference, so an unknown list needs an empty vector that outlives the
        // call.
        static const std::vector<Entry> none;
        const auto found = lists.find(list);
        return found == lists.end() ? none : found->second;
    }
    const Conversion* conversion(const QString& name) const override {
        // Static, because callers get a pointer to it; other names give null.
        static const Conversion loud{LoudText, LoudFromText, NumberAccepts, CellEditor::Number};
        return name == QLatin1String("loud") ? &loud : nullptr;
    }
    // Supplies the words a refusal ends with, as in "Pink" is not a colour.
    QString entryText(const QString& list) const override {
        return list == QLatin1String("colours") ? QStringLiteral("a colour")
                                                : Context::entryText(list);
    }

    const QByteArray& data() const { return source.bytes(); }

    MemorySource source;
    std::map<QString, std::vector<Entry>> lists;
};

// The offset counts from the record's start, and what is not set here keeps Field's defaults.
inline Field NumberField(const QString& name, qint64 offset, int width = 1) {
    Field field;
    field.name = name;
    field.place.offset = offset;
    field.place.width = width;
    return field;
}

inline Field ListField(const QString& name, qint64 offset, const QString& conversion,
                       const QString& list, Columns columns = Columns::ValueAndRaw) {
    Field field = NumberField(name, offset);
    field.conversion = conversion;
    field.list = list;
    field.columns = columns;
    return field;
}

// Records of 4 bytes from offset 2: a level, a colour (value and raw), a word kept for show
// (raw only), and as many as the bytes hold of the three the count gives.
inline FieldTableDeclaration Monsters() {
    FieldTableDeclaration table;
    table.name = QStringLiteral("monsters");
    table.numberColumn = QStringLiteral("Monster");
    table.recordSize = 4;
    // Three records need 2 + 3 * 4 = 14 bytes; with fewer, the table has fewer rows.
    table.count = [](const Context&) { return 3; };
    table.locate = [](const Context&, int number) -> std::optional<qint64> {
        return 2 + 4 * qint64{number};
    };
    table.recordName = [](const Context&, int number) {
        return QStringLiteral("Monster %1").arg(number);
    };
    Field level = NumberField(QStringLiteral("Level"), 0);
    // Narrower than the byte, which could hold 255, so that a test can have 100 refused.
    level.accepts.maximum = 99;
    Field shown = NumberField(QStringLiteral("Seen"), 2, 2);
    shown.columns = Columns::Raw;
    shown.written = false;
    // The order here is the order of the columns in the file, after the number and the name.
    table.fields = {
        level,
        ListField(QStringLiteral("Colour"), 1, QStringLiteral("code"), QStringLiteral("colours")),
        shown};
    return table;
}

} // namespace recordkit_test
