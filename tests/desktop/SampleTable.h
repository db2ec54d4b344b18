/*
 * Backs the grid's tests with a recordkit::Table that keeps no copy of its cells: they are read
 * from a ByteSource at each call. SampleBytes lays out the bytes, SampleTable shows them and plans
 * edits, and SampleStore carries a plan out. Planning changes nothing; it gives a refusal, a
 * write, or neither when the bytes already hold the value. The record layout is spelled out
 * separately in SampleBytes, row, place and plan, so a change to it has to be made in all four.
 */
#pragma once
// A small table of made-up records over bytes in memory, with one cell of every kind the grid
// edits: records of 8 bytes from offset 0x10, each a level (1 to 99), a kind (a list whose
// entries stand for codes 17, 34 and 51), marks (bits 0 to 2: a flags cell), a 4-character
// name, and the kind's stored code shown only, in a "(raw)" column.

#include <ByteSource.h>
#include <NumberText.h>
#include <Table.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>
#include <vector>

// A failed check shows texts as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace sample {

// What SampleBytes writes for one row. The numbers are not checked, and each is cut to one byte.
struct Record {
    const char* name;
    int level;
    int kind; // an entry of Kinds()
    // One bit for each entry of Marks(): 5 is Fire and Wind.
    int marks;
};

// The order matters: an entry's position decides its stored code through KindCode.
inline const QStringList& Kinds() {
    static const QStringList kinds{QStringLiteral("Blade"), QStringLiteral("Staff"),
                                   QStringLiteral("Ring")};
    return kinds;
}

// An entry's position is its bit number, so Ice is bit 1, with the value 2.
inline const QStringList& Marks() {
    static const QStringList marks{QStringLiteral("Fire"), QStringLiteral("Ice"),
                                   QStringLiteral("Wind")};
    return marks;
}

constexpr qint64 kFirstRecord = 0x10;
constexpr qint64 kRecordSize = 8;
constexpr int kNameLength = 4;

inline int KindCode(int kind) {
    return 17 * (kind + 1);
}

// The bytes of `records` after 16 bytes of something else, and 8 bytes of it behind them.
inline QByteArray SampleBytes(const std::vector<Record>& records) {
    QByteArray bytes(kFirstRecord, '\x5A');
    for (const Record& record : records) {
        bytes.append(static_cast<char>(record.level));
        bytes.append(static_cast<char>(KindCode(record.kind)));
        bytes.append(static_cast<char>(record.marks));
        // Cut or padded to exactly four bytes: "Sword" becomes "Swor", and "Ax" gets two spaces.
        bytes.append(QByteArray(record.name).leftJustified(kNameLength, ' ', true));
        // Level, kind, marks and name take 7 bytes; this one fills the record up to kRecordSize,
        // without which later records would start too early.
        bytes.append('\0');
    }
    bytes.append(QByteArray(8, '\x5A'));
    return bytes;
}

// The values index columns(), the list that row returns and the two arrays in place, so all of
// them keep this order.
enum Column { Number, Name, Level, Kind, KindRaw, MarksColumn };

class SampleTable : public recordkit::Table {
public:
    // Keeps a reference to `bytes`, which has to outlive the table. The number of records is taken
    // as given and not compared with the size of the source.
    SampleTable(QString name, recordkit::ByteSource& bytes, int records)
        : tableName(std::move(name)), bytes(bytes), records(records) {}

    QString name() const override { return tableName; }
    QStringList columns() const override {
        return {QStringLiteral("Number"), QStringLiteral("Name"),       QStringLiteral("Level"),
                QStringLiteral("Kind"),   QStringLiteral("Kind (raw)"), QStringLiteral("Marks")};
    }
    int rowCount() const override { return records; }
    recordkit::ByteSource& source() const { return bytes; }
    // Changes only how many rows are shown; the bytes stay as they are.
    void setRowCount(int count) { records = count; }

    QStringList row(int r) const override {
        const QByteArray raw = bytes.read(start(r), kRecordSize);
        // A code that belongs to no kind gives an empty text and so -1: the Kind cell stays blank
        // while the raw column still shows the number.
        const int kind = Kinds().indexOf(KindText(static_cast<quint8>(raw[1])));
        QStringList ticked;
        for (int bit = 0; bit < Marks().size(); ++bit) {
            if (raw[2] & (1 << bit))
                ticked.append(Marks()[bit]);
        }
        // The casts to quint8 keep bytes from 128 up positive where char is signed.
        return {QString::number(r),
                QString::fromLatin1(raw.mid(3, kNameLength)).trimmed(),
                QString::number(static_cast<quint8>(raw[0])),
                kind >= 0 ? Kinds()[kind] : QString(),
                QString::number(static_cast<quint8>(raw[1])),
                ticked.join(QStringLiteral("; "))};
    }

    // Number is not stored and so has no offset. Kind (raw) gives the field name and the byte of
    // Kind, since both show the same stored value. For example, Level in row 1 lies at 0x10 + 8 +
    // 0 = 0x18.
    recordkit::CellPlace place(int r, int column) const override {
        static const int offsets[] = {-1, 3, 0, 1, 1, 2};
        static const int widths[] = {0, kNameLength, 1, 1, 1, 1};
        const QString field = column == KindRaw ? QStringLiteral("Kind") : columns()[column];
        if (offsets[column] < 0)
            return {field, std::nullopt, {}};
        const qint64 at = start(r) + offsets[column];
        return {field, at, bytes.read(at, widths[column])};
    }

    recordkit::CellChoices choices(int, int column) const override {
        switch (column) {
        case Name:
            return {recordkit::CellEditor::Text, {}};
        case Level:
            return {recordkit::CellEditor::Number, {}};
        case Kind:
            return {recordkit::CellEditor::List, Kinds()};
        case MarksColumn:
            return {recordkit::CellEditor::Flags, Marks()};
        default:
            return {};
        }
    }

    // Checks `text` for one cell and returns the reason for a refusal or the bytes to write.
    recordkit::CellPlan plan(int r, int column, const QString& text) const override {
        const qint64 at = start(r);
        switch (column) {
        case Name: {
            if (text.size() > kNameLength)
                return {QStringLiteral("\"%1\" is longer than 4 characters").arg(text), {}};
            // Padding to the full width makes a shorter name wipe out the rest of a longer one.
            return writeIfChanged(at + 3, text.toLatin1().leftJustified(kNameLength, ' '));
        }
        case Level: {
            const auto level = recordkit::WholeNumberIn(text, 1, 99);
            if (!level)
                return {QStringLiteral("\"%1\" is not a number from 1 to 99").arg(text), {}};
            return writeIfChanged(at, QByteArray(1, static_cast<char>(*level)));
        }
        case Kind: {
            const int kind = Kinds().indexOf(text);
            if (kind < 0)
                return {QStringLiteral("\"%1\" is not a kind").arg(text), {}};
            return writeIfChanged(at + 1, QByteArray(1, static_cast<char>(KindCode(kind))));
        }
        case MarksColumn: {
            // Starts from zero, so marks missing from the text are cleared, and an empty text
            // clears them all. "Ice; Wind" gives 2 | 4 = 6; a mark named twice changes nothing.
            int marks = 0;
            for (const QString& mark : text.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
                if (!Marks().contains(mark))
                    return {QStringLiteral("\"%1\" is not a mark").arg(mark), {}};
                marks |= 1 << Marks().indexOf(mark);
            }
            return writeIfChanged(at + 2, QByteArray(1, static_cast<char>(marks)));
        }
        default:
            // Number and Kind (raw) accept the text they already show, with nothing to write, and
            // refuse any other.
            if (text == cell(r, column))
                return {};
            return {QStringLiteral("%1 is not written").arg(columns()[column]), {}};
        }
    }

private:
    static qint64 start(int r) { return kFirstRecord + kRecordSize * r; }
    // The way back from KindCode: 51 gives "Ring", 18 gives an empty text.
    static QString KindText(int code) {
        for (int kind = 0; kind < Kinds().size(); ++kind) {
            if (KindCode(kind) == code)
                return Kinds()[kind];
        }
        return {};
    }
    // Leaves out a write that would change nothing, so an edit to the same value gives a plan
    // without writes.
    recordkit::CellPlan writeIfChanged(qint64 at, const QByteArray& value) const {
        if (bytes.read(at, value.size()) == value)
            return {};
        return {{}, {{at, value}}};
    }

    QString tableName;
    recordkit::ByteSource& bytes;
    int records;
};

// Writes a cell's plan into the table's bytes, as a program's store does; counts the stores.
struct SampleStore {
    int stores = 0;

    // Returns the refusal, with nothing written and nothing counted, or an empty text once the
    // plan is carried out.
    QString operator()(recordkit::Table& table, int row, int column, const QString& text) {
        const recordkit::CellPlan plan = table.plan(row, column, text);
        if (!plan.accepted())
            return plan.refusal;
        // The cast is not checked at run time, so only a SampleTable may be passed in.
        for (const recordkit::Write& write : plan.writes)
            static_cast<SampleTable&>(table).source().write(write.offset, write.bytes);
        // An accepted plan counts once, however many writes it holds, even none.
        ++stores;
        return {};
    }
};

} // namespace sample
