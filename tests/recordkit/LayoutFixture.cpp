// Writes a made-up game's bytes, its one table's export and the table's Kaitai description into
// a folder, for the layout check (tests/layout/check-layout.js) to read with the real tools:
//
//   recordkit-layout-fixture DIR      writes DIR/fixture.bin, DIR/tables/beasts.csv,
//                                     DIR/tables/ghosts.csv and DIR/fixture.ksy
//
// The table holds every kind of place neither game has all of: a signed low-first word, signed
// bits, a byte kept twice, a text, a flags byte, a value of two numbers, a code whose list names
// one entry twice, a field kept apart that one record has none of, and a record that lies
// outside the bytes. A record's name holds quotes, a backslash and a control character, the
// title a line break. A second table has no record inside the bytes at all.

#include <ByteSource.h>
#include <FieldTable.h>
#include <KaitaiLayout.h>
#include <TableFiles.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <map>

namespace {

using namespace recordkit;

// The two bytes of "Pair" as their two numbers.
QString PairRaw(const Context&, const Field&, qint64 value) {
    return QStringLiteral("%1 %2").arg(value >> 8).arg(value & 0xFF);
}

class FixtureContext : public Context {
public:
    explicit FixtureContext(QByteArray bytes) : source(std::move(bytes)) {
        lists[QStringLiteral("colours")] = {{QStringLiteral("Red"), 1},
                                            {QStringLiteral("Green"), 2},
                                            {QStringLiteral("Green"), 7},
                                            {QStringLiteral("Blue"), 2}};
        lists[QStringLiteral("bits")] = {{QStringLiteral("Fast"), 0}, {QStringLiteral("Tall"), 1}};
        pair = *BuiltInConversion(QStringLiteral("number"));
        pair.raw = PairRaw;
        pair.rawParts = 2;
    }
    const ByteSource& bytes() const override { return source; }
    ByteSource& bytes() override { return source; }
    const std::vector<Entry>& entries(const QString& list) const override {
        static const std::vector<Entry> none;
        const auto found = lists.find(list);
        return found == lists.end() ? none : found->second;
    }
    const Conversion* conversion(const QString& name) const override {
        return name == QLatin1String("pair") ? &pair : nullptr;
    }

    MemorySource source;
    std::map<QString, std::vector<Entry>> lists;
    Conversion pair;
};

Field Make(const char* name, qint64 offset, int width, const char* conversion = "number",
           Columns columns = Columns::Value) {
    Field field;
    field.name = QLatin1String(name);
    field.place.offset = offset;
    field.place.width = width;
    field.conversion = QLatin1String(conversion);
    field.columns = columns;
    return field;
}

// Records of 12 bytes from offset 4; record 3, at 0x44, would end past the bytes. Record n's
// "Bonus" lies in a table of its own at 0x40 + n, which record 1 has no entry in.
FieldTableDeclaration Beasts() {
    FieldTableDeclaration table;
    table.name = QStringLiteral("beasts");
    table.numberColumn = QStringLiteral("Beast");
    table.recordSize = 12;
    table.count = [](const Context&) { return 4; };
    table.locate = [](const Context&, int n) -> std::optional<qint64> {
        return n == 3 ? 0x44 : 4 + 12 * n;
    };
    table.recordName = [](const Context&, int n) {
        return n == 1 ? QStringLiteral("Say \"hi\" \\ \x01 Ölm")
                      : QStringLiteral("Beast %1").arg(n);
    };
    Field colour = Make("Colour", 1, 1, "code", Columns::ValueAndRaw);
    colour.list = QStringLiteral("colours");
    Field drift = Make("Drift", 2, 2);
    drift.place.order = ByteOrder::LowFirst;
    drift.place.isSigned = true;
    Field mood = Make("Mood", 4, 1);
    mood.place.mask = 0x70;
    mood.place.isSigned = true;
    Field echo = Make("Echo", 5, 1);
    echo.place.twin = 11;
    Field tag = Make("Tag", 6, 3, "text");
    tag.place.isText = true;
    Field bits = Make("Traits", 9, 1, "flags", Columns::ValueAndRaw);
    bits.list = QStringLiteral("bits");
    Field pair = Make("Pair", 9, 2, "pair", Columns::Raw);
    Field bonus = Make("Bonus", 0, 1);
    bonus.apart = [](const Context&, int n) -> std::optional<qint64> {
        return n == 1 ? std::nullopt : std::optional<qint64>(0x40 + n);
    };
    table.fields = {Make("Level", 0, 1), colour, drift, mood, echo, tag, bits, pair, bonus};
    return table;
}

QByteArray FixtureBytes() {
    QByteArray bytes(0x48, '\0');
    const unsigned char records[3][12] = {
        {5, 2, 0xFE, 0xFF, 0x70, 9, 'A', 'x', ' ', 3, 0x80, 9},
        {250, 7, 0x34, 0x12, 0x3F, 1, 'B', 'c', 'd', 0, 0xFF, 1},
        {0, 3, 0x00, 0x80, 0x90, 200, 'C', ' ', ' ', 2, 0x01, 200},
    };
    for (int n = 0; n < 3; ++n) {
        for (int k = 0; k < 12; ++k)
            bytes[4 + 12 * n + k] = static_cast<char>(records[n][k]);
    }
    bytes[0x40] = 17;
    bytes[0x42] = static_cast<char>(0xAA);
    return bytes;
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        QTextStream(stderr) << "usage: recordkit-layout-fixture DIR\n";
        return 2;
    }
    const QDir folder(arguments[1]);
    FixtureContext context(FixtureBytes());
    const FieldTableDeclaration declaration = Beasts();
    const FieldTable table(declaration, context);
    Layout layout;
    layout.id = LayoutId(QStringLiteral("fixture.bin"));
    // A title as a file name may give it: a line break, quotes, a character beyond 16 bits.
    layout.title = QString::fromUtf8("A made-up game's \"beasts\"\nof \xF0\x9F\x90\x89");
    AddFieldTable(layout, table, context);
    FieldTableDeclaration ghostDeclaration = Beasts();
    ghostDeclaration.name = QStringLiteral("ghosts");
    ghostDeclaration.locate = [](const Context&, int) -> std::optional<qint64> { return 0x100; };
    const FieldTable ghosts(ghostDeclaration, context);
    AddFieldTable(layout, ghosts, context);

    QString error;
    if (!QDir().mkpath(folder.path()) ||
        !WriteBytes(folder.filePath(QStringLiteral("fixture.bin")), context.source.bytes()) ||
        tablefiles::WriteExportTables(folder.filePath(QStringLiteral("tables")),
                                      {{QStringLiteral("beasts.csv"), table.exportRows()},
                                       {QStringLiteral("ghosts.csv"), ghosts.exportRows()}},
                                      &error) != 2) {
        QTextStream(stderr) << "the fixture was not written: " << error << '\n';
        return 1;
    }
    error = WriteLayoutFile(folder.path(), QStringLiteral("fixture.bin"), layout);
    if (!error.isEmpty()) {
        QTextStream(stderr) << error << '\n';
        return 1;
    }
    return 0;
}
