/*
 * Loads the editor's reference lists from text files and keeps the default folder in a one-line
 * file. List text is split into one flat run of fields, in which a line end separates like a
 * comma; records are then cut from that run by counting fields, not lines. Numbers are converted
 * and checked at the same step. The lists are gathered in a local object and handed over after the
 * last file has passed, so a failed load leaves the caller's lists as they were. Failures come
 * back as an empty or false result with a message for the user.
 */
#include "DataFiles.h"

#include <FileWriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace halvard {

namespace {

enum class FieldKind { Text, Number, Byte };

// The number stays 0 for a Text field; for the other kinds ConvertField fills it in and the text
// keeps its spelling.
struct Field {
    QString text;
    std::uint32_t number = 0;
};
using Record = std::vector<Field>;

bool IsLineEnd(QChar c) {
    return c == u'\r' || c == u'\n';
}

QString Describe(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Callers may pass a null pointer when they do not want the message.
void SetError(QString* error, const QString& message) {
    if (error)
        *error = message;
}

// Names are one byte per character, like the name tables of the image, so the files are read
// as Latin-1.
std::optional<QString> ReadTextFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SetError(error, QStringLiteral("The data file %1 cannot be read: %2.")
                            .arg(Describe(path), file.errorString()));
        return std::nullopt;
    }
    return QString::fromLatin1(file.readAll());
}

// Checks one field against its kind. Numbers are whole decimal numbers that fit a 24-bit ROM
// offset; bytes lie in 0 to 255.
bool ConvertField(Field& field, FieldKind kind, QString* problem) {
    if (kind == FieldKind::Text)
        return true;
    bool ok = false;
    // An empty field, such as a doubled comma leaves, fails here, and so does a number too large
    // for 64 bits; both are reported as not a whole number.
    const qlonglong value = field.text.trimmed().toLongLong(&ok, 10);
    if (!ok) {
        *problem = QStringLiteral("\"%1\" is not a whole number").arg(field.text);
        return false;
    }
    const qlonglong limit = kind == FieldKind::Byte ? 255 : 0xFFFFFF;
    // This check makes the later narrowing lossless: 16777215 passes as a Number, 16777216 does
    // not, and a Byte ends at 255.
    if (value < 0 || value > limit) {
        *problem = QStringLiteral("%1 lies outside 0 to %2").arg(value).arg(limit);
        return false;
    }
    field.number = static_cast<std::uint32_t>(value);
    return true;
}

// Reads a list file whose records all have the given field kinds, and checks the record count.
std::optional<std::vector<Record>> ReadRecords(const QString& path,
                                               const std::vector<FieldKind>& kinds,
                                               int minimumRecords, int maximumRecords,
                                               QString* error) {
    const std::optional<QString> text = ReadTextFile(path, error);
    if (!text)
        return std::nullopt;
    QString splitError;
    const std::optional<QStringList> fields = SplitDataFields(*text, &splitError);
    if (!fields) {
        SetError(
            error,
            QStringLiteral("The data file %1 is malformed: %2.").arg(Describe(path), splitError));
        return std::nullopt;
    }

    const auto width = static_cast<qsizetype>(kinds.size());
    // Rounded up so that the message can name the unfinished record: 7 fields at a width of 3 give
    // (7 + 2) / 3 = 3, the record that lacks two fields. Without a remainder the result is the
    // exact count.
    const qsizetype recordCount = (fields->size() + width - 1) / width;
    if (fields->size() % width != 0) {
        SetError(error, QStringLiteral("The data file %1, record %2: the file ends inside the "
                                       "record (a record has %3 fields).")
                            .arg(Describe(path))
                            .arg(recordCount)
                            .arg(width));
        return std::nullopt;
    }
    // An empty file has 0 records and no remainder, so it gets as far as this check and is refused
    // whenever the minimum is at least 1.
    if (recordCount < minimumRecords || recordCount > maximumRecords) {
        const QString wanted =
            minimumRecords == maximumRecords
                ? QString::number(minimumRecords)
                : QStringLiteral("%1 to %2").arg(minimumRecords).arg(maximumRecords);
        SetError(error, QStringLiteral("The data file %1 holds %2 records; it needs %3.")
                            .arg(Describe(path))
                            .arg(recordCount)
                            .arg(wanted));
        return std::nullopt;
    }

    std::vector<Record> records(static_cast<std::size_t>(recordCount));
    for (qsizetype r = 0; r < recordCount; ++r) {
        Record& record = records[static_cast<std::size_t>(r)];
        for (qsizetype f = 0; f < width; ++f) {
            // Record r starts at field r * width: at a width of 3, record index 1 takes fields 3
            // to 5. The message counts records and fields from 1.
            Field field{fields->at(r * width + f)};
            QString problem;
            if (!ConvertField(field, kinds[static_cast<std::size_t>(f)], &problem)) {
                SetError(error, QStringLiteral("The data file %1, record %2, field %3: %4.")
                                    .arg(Describe(path))
                                    .arg(r + 1)
                                    .arg(f + 1)
                                    .arg(problem));
                return std::nullopt;
            }
            record.push_back(std::move(field));
        }
    }
    return records;
}

// A list of "code, name" or "name, code" records.
std::optional<CodeList> ReadCodeList(const QString& path, bool nameFirst, int minimumRecords,
                                     int maximumRecords, QString* error) {
    // The kinds must stand in the file's field order, and the indexes picked in the loop below
    // must agree with them; otherwise a name would be converted as a number.
    const std::vector<FieldKind> kinds = nameFirst ? std::vector{FieldKind::Text, FieldKind::Byte}
                                                   : std::vector{FieldKind::Byte, FieldKind::Text};
    const auto records = ReadRecords(path, kinds, minimumRecords, maximumRecords, error);
    if (!records)
        return std::nullopt;
    CodeList list;
    for (const Record& record : *records) {
        const Field& code = record[nameFirst ? 1 : 0];
        const Field& name = record[nameFirst ? 0 : 1];
        // The Byte kind has already limited the number to 255, so the cast loses nothing.
        // Duplicate codes are kept, in file order.
        list.push_back({static_cast<std::uint8_t>(code.number), name.text});
    }
    return list;
}

// Keeps the list's order, so a name has the same index as its entry.
QStringList NamesOf(const CodeList& list) {
    QStringList names;
    for (const CodeEntry& entry : list)
        names.push_back(entry.name);
    return names;
}

} // namespace

// Each pass skips blanks, takes one quoted or bare field and then the single separator behind it.
// The text "a,,b" gives "a", an empty field and "b"; "1,2" and "3" on two lines give three fields,
// with no trace of where the line ended.
std::optional<QStringList> SplitDataFields(const QString& text, QString* error) {
    QStringList fields;
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool fieldPending = false; // a comma was read, so another field follows even if empty
    while (true) {
        while (i < n && (text[i] == u' ' || text[i] == u'\t'))
            ++i;
        if (i >= n)
            break;
        // After a comma a line end is not a blank line but closes an empty field: "1," followed by
        // a line with "2" gives "1", "" and "2". Skipping it would shift the fields of the records
        // behind it.
        if (IsLineEnd(text[i]) && !fieldPending) { // a blank line
            ++i;
            continue;
        }
        fieldPending = false;
        if (text[i] == u'"') {
            // The next quote closes the field, and commas and line ends before it belong to the
            // text. There is no escape for a quote: in "a""b" the field ends after a, and the
            // second pair is refused as text behind the closing quote.
            const qsizetype close = text.indexOf(u'"', i + 1);
            if (close < 0) {
                // The field is not in the list yet, hence the + 1; the message further down comes
                // after the push and needs none.
                SetError(error, QStringLiteral("a quoted field is never closed (field %1)")
                                    .arg(fields.size() + 1));
                return std::nullopt;
            }
            fields.push_back(text.mid(i + 1, close - i - 1));
            i = close + 1;
            while (i < n && (text[i] == u' ' || text[i] == u'\t'))
                ++i;
            if (i < n && text[i] != u',' && !IsLineEnd(text[i])) {
                SetError(error, QStringLiteral("text follows the closing quote of field %1")
                                    .arg(fields.size()));
                return std::nullopt;
            }
        } else {
            // A quote in the middle of a bare field is an ordinary character. Blanks before the
            // field were skipped above, and those behind it are cut off below; quoting is the way
            // to keep them.
            qsizetype end = i;
            while (end < n && text[end] != u',' && !IsLineEnd(text[end]))
                ++end;
            QString field = text.mid(i, end - i);
            while (!field.isEmpty() && (field.back() == u' ' || field.back() == u'\t'))
                field.chop(1);
            fields.push_back(field);
            i = end;
        }
        if (i < n && text[i] == u',') {
            ++i;
            fieldPending = true;
        } else if (i < n) { // a line end: \r\n, \n or \r
            if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            ++i;
        }
    }
    // The text ended right after a comma, or after blanks behind one, so the last field is empty:
    // "1," gives two fields.
    if (fieldPending)
        fields.push_back(QString());
    return fields;
}

// Reads the files one after another and stops at the first that fails, so the message names one
// problem. The order of the reads decides which one that is.
bool LoadReferenceLists(const QString& dataFolder, ReferenceLists& lists, QString* error) {
    using datafile::kMaximumRecords;
    const QDir folder(dataFolder);
    auto path = [&folder](const char* name) { return folder.filePath(QLatin1String(name)); };
    ReferenceLists loaded;

    const auto equip =
        ReadRecords(path("ItemEquipCodes.txt"), {FieldKind::Byte, FieldKind::Byte, FieldKind::Text},
                    datafile::kClassCount, datafile::kClassCount, error);
    if (!equip)
        return false;
    for (std::size_t r = 0; r < equip->size(); ++r) {
        const Record& record = (*equip)[r];
        // The Byte kind lets 0 to 255 through, so the narrower range of this field, counted from
        // 1, is checked here.
        if (record[1].number < 1 || record[1].number > 4) {
            SetError(error, QStringLiteral("The data file %1, record %2, field 2: the byte "
                                           "position %3 lies outside 1 to 4.")
                                .arg(Describe(path("ItemEquipCodes.txt")))
                                .arg(r + 1)
                                .arg(record[1].number));
            return false;
        }
        // Both lists grow by one per record, so the same index in equipFlags and classNames means
        // the same class.
        loaded.equipFlags.push_back({static_cast<std::uint8_t>(record[0].number),
                                     static_cast<std::uint8_t>(record[1].number)});
        loaded.classNames.push_back(record[2].text);
    }

    // The third field, the name's offset, is read and not used.
    const auto items = ReadRecords(path("ItemOffsets.txt"),
                                   {FieldKind::Text, FieldKind::Number, FieldKind::Number},
                                   datafile::kItemCount, datafile::kItemCount, error);
    if (!items)
        return false;
    for (const Record& record : *items) {
        // As with the classes, a name and its record offset share an index.
        loaded.itemNames.push_back(record[0].text);
        loaded.itemRecordOffsets.push_back(record[1].number);
    }

    // One row per code list: the file, its field order, the record counts it may have and the
    // member of ReferenceLists it fills. A list of the same shape needs just another row.
    struct ListFile {
        const char* name;
        bool nameFirst;
        int minimumRecords;
        int maximumRecords;
        CodeList ReferenceLists::*list;
    };
    const ListFile listFiles[] = {
        {"AttributeCodes.txt", false, 1, kMaximumRecords, &ReferenceLists::attributeCodes},
        {"ItemTypeCodes.txt", true, 1, kMaximumRecords, &ReferenceLists::itemTypeCodes},
        {"SpellCodes.txt", false, 1, kMaximumRecords, &ReferenceLists::spellCodes},
        {"ItemCodes.txt", false, datafile::kMinimumItemCodes, kMaximumRecords,
         &ReferenceLists::itemCodes},
        {"PersonCodes.txt", true, datafile::kHeroCount, datafile::kHeroCount,
         &ReferenceLists::personCodes},
        {"StatGrowthCodes.txt", false, 1, kMaximumRecords, &ReferenceLists::statGrowthCodes},
    };
    for (const ListFile& file : listFiles) {
        auto list = ReadCodeList(path(file.name), file.nameFirst, file.minimumRecords,
                                 file.maximumRecords, error);
        if (!list)
            return false;
        loaded.*file.list = std::move(*list);
    }
    // Must follow the loop above, which fills personCodes; before it the names would be empty.
    loaded.heroNames = NamesOf(loaded.personCodes);

    // With one field per record, a comma inside an unquoted name makes two records, which the
    // exact count then refuses.
    const auto monsters = ReadRecords(path("MonsterCodes.txt"), {FieldKind::Text},
                                      datafile::kMonsterCount, datafile::kMonsterCount, error);
    if (!monsters)
        return false;
    for (const Record& record : *monsters)
        loaded.monsterNames.push_back(record[0].text);

    const ListFile laterFiles[] = {
        {"SpellTypes.txt", false, 1, kMaximumRecords, &ReferenceLists::spellTypes},
        {"MoveCodes.txt", false, 1, kMaximumRecords, &ReferenceLists::moveCodes},
    };
    for (const ListFile& file : laterFiles) {
        auto list = ReadCodeList(path(file.name), file.nameFirst, file.minimumRecords,
                                 file.maximumRecords, error);
        if (!list)
            return false;
        loaded.*file.list = std::move(*list);
    }

    // Stores.txt: the store table offset, a number that is not used, then the 31 store names.
    const QString storesPath = path("Stores.txt");
    const std::optional<QString> storesText = ReadTextFile(storesPath, error);
    if (!storesText)
        return false;
    QString splitError;
    const std::optional<QStringList> storeFields = SplitDataFields(*storesText, &splitError);
    if (!storeFields) {
        SetError(error, QStringLiteral("The data file %1 is malformed: %2.")
                            .arg(Describe(storesPath), splitError));
        return false;
    }
    // The size is signed, so an empty file gives 0 - 2 = -2 and is refused, with the message
    // showing 0 instead. Passing this check also means that the two numbers read below exist.
    const qsizetype storeNameCount = storeFields->size() - 2;
    if (storeNameCount != datafile::kStoreCount) {
        SetError(error, QStringLiteral("The data file %1 holds %2 store names; it needs exactly "
                                       "%3 after the two numbers.")
                            .arg(Describe(storesPath))
                            .arg(std::max<qsizetype>(storeNameCount, 0))
                            .arg(datafile::kStoreCount));
        return false;
    }
    // Both numbers must convert, though the second one's value is dropped: text in its place still
    // fails the load.
    for (int f = 0; f < 2; ++f) {
        Field field{storeFields->at(f)};
        QString problem;
        if (!ConvertField(field, FieldKind::Number, &problem)) {
            SetError(error, QStringLiteral("The data file %1, field %2: %3.")
                                .arg(Describe(storesPath))
                                .arg(f + 1)
                                .arg(problem));
            return false;
        }
        if (f == 0)
            loaded.storeTableOffset = field.number;
    }
    loaded.storeNames = storeFields->mid(2);

    lists = std::move(loaded);
    return true;
}

// The first entry wins when a code occurs twice. A code without an entry still gives a text to
// show: 200 becomes "(unknown 200)".
QString CodeName(const CodeList& codes, std::uint8_t code) {
    const auto entry = std::find_if(codes.begin(), codes.end(),
                                    [code](const CodeEntry& e) { return e.code == code; });
    if (entry == codes.end())
        return QStringLiteral("(unknown %1)").arg(code);
    return entry->name;
}

namespace {
const QString kDefaultPathFileName = QStringLiteral("Defaultpath.txt");

// A folder that does not exist counts as not writable, which sends the write to the user's folder.
bool IsWritableFolder(const QString& folder) {
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}
} // namespace

// The user's file hides the one in the data folder. When neither exists the data folder's path
// comes back all the same, and opening it fails in ReadDefaultPath.
QString DefaultPathFileToRead(const DefaultPathFiles& files) {
    const QString user = QDir(files.userFolder).filePath(kDefaultPathFileName);
    return QFileInfo::exists(user) ? user : QDir(files.dataFolder).filePath(kDefaultPathFileName);
}

// Once the user's file exists it is written even if the data folder is writable. Since reading
// prefers that file, a write to the data folder would never be seen.
QString DefaultPathFileToWrite(const DefaultPathFiles& files, bool dataFolderWritable) {
    const QString user = QDir(files.userFolder).filePath(kDefaultPathFileName);
    return QFileInfo::exists(user) || !dataFolderWritable
               ? user
               : QDir(files.dataFolder).filePath(kDefaultPathFileName);
}

QString ReadDefaultPath(const DefaultPathFiles& files) {
    QFile file(DefaultPathFileToRead(files));
    // A missing file is no error: the caller gets an empty text, the same as for an empty first
    // line.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QString line = QString::fromLocal8Bit(file.readLine());
    // Only line ends are removed, since blanks at the end may be part of the folder's name.
    while (line.endsWith(u'\n') || line.endsWith(u'\r'))
        line.chop(1);
    return line;
}

// The target is chosen anew on each call, so a data folder that has become read-only is noticed.
bool WriteDefaultPath(const DefaultPathFiles& files, const QString& folder, QString* error) {
    const QString path = DefaultPathFileToWrite(files, IsWritableFolder(files.dataFolder));
    // The user's data folder does not exist before the first write; when it cannot be made,
    // opening the file below fails and names the reason.
    QDir().mkpath(QFileInfo(path).path());
    QString reason;
    // The encoding has to match the fromLocal8Bit call in ReadDefaultPath, which also strips the
    // line end added here.
    if (!desktop::ReplaceFile(path, (folder + u'\n').toLocal8Bit(), &reason)) {
        SetError(error,
                 QStringLiteral("The default folder could not be written to %1.").arg(reason));
        return false;
    }
    return true;
}

} // namespace halvard
