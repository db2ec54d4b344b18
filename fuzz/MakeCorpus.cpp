// Writes the seed corpus of every fuzz target from the test fixtures: fuzz_make_corpus FOLDER
// (fuzz/make-corpus.sh runs it on fuzz/corpus). Seeds are small: slices of the fixture images,
// patches between slices, and edits of the HalvardEdit image in the form its targets read (see
// HalvardSupport.h). Files are named seed-*; other files in the folders (found cases) are kept.
#include "FixtureImage.h"
#include "ReferenceApplier.h"
#include "Romkit.h"
#include "SfcRomBuilder.h"
#include "SmdDump.h"
#include "core/NameTables.h"
#include "core/OpenSave.h"
#include "core/SmdConversion.h"
// Both programs have a core/TableExport.h and core/TableImport.h: named from here, each is its
// own.
#include "../halvard/core/TableExport.h"
#include "../halvard/core/TableImport.h"
#include "../mirelle/core/OpenRom.h"
#include "../mirelle/core/RomFile.h"
#include "../mirelle/core/TableExport.h"
#include "../mirelle/core/TableImport.h"

#include <Csv.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

QDir corpus;
bool failed = false;

void Write(const char* target, const char* name, const Bytes& bytes) {
    corpus.mkpath(QLatin1String(target));
    QFile file(corpus.filePath(
        QStringLiteral("%1/seed-%2").arg(QLatin1String(target), QLatin1String(name))));
    const auto size = static_cast<qint64>(bytes.size());
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        failed = true;
    }
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes joined;
    for (const Bytes& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

Bytes Slice(const Bytes& bytes, std::size_t offset, std::size_t length) {
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                 bytes.begin() + static_cast<std::ptrdiff_t>(offset + length));
}

Bytes FromQt(const QByteArray& bytes) {
    return Bytes(bytes.begin(), bytes.end());
}

Bytes Patch(romkit::PatchFormat format, const Bytes& source, const Bytes& target) {
    auto patch = romkit::CreatePatch(format, source, target);
    if (!patch.ok()) {
        std::fprintf(stderr, "the writer refused a seed: %s\n", patch.error().c_str());
        failed = true;
        return {};
    }
    return patch.value();
}

// The clean file the patch targets make from their first byte (see RomkitSupport.h).
Bytes CleanFile(std::size_t size) {
    Bytes file(size);
    for (std::size_t i = 0; i < size; ++i)
        file[i] = static_cast<std::uint8_t>(i * 7 / 3);
    return file;
}

void WritePatchSeeds(const Bytes& halvard, const Bytes& mirelle) {
    using romkit::PatchFormat;
    const Bytes clean = CleanFile(200);
    Bytes edited = clean;
    std::copy_n(mirelle.begin() + 0xC0B5E, 40, edited.begin() + 30);
    Bytes grown = edited;
    const Bytes names = Slice(halvard, halvard::fixture::kClassNames, 60);
    grown.insert(grown.end(), names.begin(), names.end());

    Write("ips_apply", "edited", Join({{200}, Patch(PatchFormat::Ips, clean, edited)}));
    const Bytes grownIps = Patch(PatchFormat::Ips, clean, grown);
    Write("ips_apply", "grown", Join({{200}, grownIps}));
    Write("ips_apply", "truncated", Join({{200}, Slice(grownIps, 0, grownIps.size() / 2)}));
    // One run-length record: 0x30 bytes of 0xEE at offset 0x10, then the end marker.
    Write("ips_apply", "run-length",
          {200, 'P', 'A', 'T', 'C', 'H', 0, 0, 0x10, 0, 0, 0, 0x30, 0xEE, 'E', 'O', 'F'});

    Write("bps_apply", "edited", Join({{0, 200}, Patch(PatchFormat::Bps, clean, edited)}));
    const Bytes grownBps = Patch(PatchFormat::Bps, clean, grown);
    Write("bps_apply", "grown", Join({{0, 200}, grownBps}));
    // Bit 0 of the first byte has the source and patch checksums set right before applying.
    Write("bps_apply", "resealed", Join({{1, 200}, Slice(grownBps, 0, grownBps.size() - 4)}));

    // The library writes no UPS; the tests' own writer makes the seeds.
    Write("ups_apply", "edited", Join({{0, 200}, reference::CreateUps(clean, edited)}));
    const Bytes grownUps = reference::CreateUps(clean, grown);
    Write("ups_apply", "grown", Join({{0, 200}, grownUps}));
    Write("ups_apply", "resealed", Join({{1, 200}, Slice(grownUps, 0, grownUps.size() - 4)}));

    // Two bytes give the clean file's length; the rest is the clean file and a mask that gives
    // the edited one (see round_trip.cpp).
    Bytes mask(names.size() + 20, 0);
    for (std::size_t i = 5; i < mask.size(); i += 9)
        mask[i] = static_cast<std::uint8_t>(i);
    Write("round_trip", "names", Join({{static_cast<std::uint8_t>(names.size()), 0}, names, mask}));

    // The place (low three bits) and metadata length (bits 3 to 6), the metadata, two bytes of
    // the clean end's length, the clean end and the mask (see patch_create.cpp).
    auto placed = [](std::uint8_t place, const std::string& metadata, const Bytes& clean,
                     const Bytes& mask) {
        return Join({{static_cast<std::uint8_t>(place | metadata.size() << 3)},
                     Bytes(metadata.begin(), metadata.end()),
                     {static_cast<std::uint8_t>(clean.size()),
                      static_cast<std::uint8_t>(clean.size() >> 8)},
                     clean,
                     mask});
    };
    Write("patch_create", "names", placed(0, "<m/>", names, mask));
    // An edited file shorter than the clean one: the IPS patch ends with the length to cut to.
    Write("patch_create", "cut", placed(0, "", names, Bytes(mask.begin(), mask.begin() + 30)));
    // Behind 16 MiB: an edited file longer than 16 MiB, and one cut to 16 MiB.
    Write("patch_create", "past-limit", placed(7, "", Bytes(0x80, 0x22), Bytes(0x10, 3)));
    Write("patch_create", "limit-cut", placed(7, "", Bytes(0x20, 0x22), {}));
}

void WriteHalvardSeeds(const Bytes& image) {
    // Image recipes: the first byte's bit 7 sets the length (in 64-byte steps) from the next
    // two bytes; its low bits count the edits (3-byte offset, count, bytes).
    const Bytes fixture{0};
    const std::uint32_t minimumSteps = (halvard::rom::kMinimumImageSize + 63) / 64;
    struct Recipe {
        const char* name;
        Bytes bytes;
    };
    const Recipe recipes[] = {
        {"fixture", fixture},
        {"short", {0x80, 0x01, 0x00}},
        {"minimum",
         {0x80, static_cast<std::uint8_t>(minimumSteps >> 8),
          static_cast<std::uint8_t>(minimumSteps)}},
        {"under-minimum",
         {0x80, static_cast<std::uint8_t>((minimumSteps - 1) >> 8),
          static_cast<std::uint8_t>(minimumSteps - 1)}},
        {"long", {0x80, 0x84, 0x00}},
        // The item and class names pointer aimed near the image's end.
        {"names-late", {0x01, 0x01, 0x00, 0x85, 3, 0x1F, 0xFF, 0xF0}},
        // Slot 30 of the stat-block pointer table as an unedited image has it.
        {"slot-30", {0x01, 0x1E, 0xE2, 0xE9, 3, 0x1E, 0xE7, 0xBE}},
        // The trailing tables marked as relocated.
        {"relocated", {0x01, 0x1E, 0xE0, 0x15, 3, 0x1C, 0x00, 0x00}},
    };
    for (const Recipe& recipe : recipes)
        Write("halvard_open", recipe.name, recipe.bytes);
    // Moves: a byte each, the move in the low two bits, the block or character above.
    Write("halvard_moves", "spell-slots",
          Join({fixture, {0 << 2 | 0, 0 << 2 | 1, 5 << 2 | 0, 58 << 2 | 1}}));
    Write("halvard_moves", "blocks",
          Join({fixture, {0 << 2 | 2, 0 << 2 | 3, 29 << 2 | 2, 3 << 2 | 3}}));
    Write("halvard_moves", "relocated",
          {0x01, 0x1E, 0xE0, 0x15, 3, 0x1C, 0x00, 0x00, 1 << 2 | 0, 2 << 2 | 2});

    halvard::EditorState state = halvard::fixture::MakeState();
    const auto opened = halvard::StateForRawImage(state, image, QStringLiteral("fixture.bin"), {});
    if (!opened) {
        std::fprintf(stderr, "the fixture image does not open\n");
        failed = true;
        return;
    }
    // A table's bytes behind the layout (byte 0) and start (byte 1) the target reads.
    auto tableBytes = [&image](const halvard::NameTable& table, std::uint32_t offset,
                               bool separator) {
        return Slice(image, offset,
                     static_cast<std::size_t>(halvard::NameTableSize(table)) + separator);
    };
    const Bytes itemClass = tableBytes(opened->itemClassNames, opened->itemClassNamesOffset, true);
    const Bytes spellHeroMonster =
        tableBytes(opened->spellHeroMonsterNames, opened->spellHeroMonsterNamesOffset, false);
    Write("halvard_names", "item-class", Join({{0, 0x10}, itemClass}));
    Write("halvard_names", "item-class-over-pointer", Join({{0, 0x08}, itemClass}));
    Write("halvard_names", "spell-hero-monster", Join({{1, 0x10}, spellHeroMonster}));
    Write("halvard_names", "cut", Join({{1, 0x10}, Slice(spellHeroMonster, 0, 300)}));

    const QDir data(halvard::fixture::ShippedDataFolder());
    for (const char* name :
         {"AttributeCodes.txt", "ItemCodes.txt", "ItemEquipCodes.txt", "ItemOffsets.txt",
          "ItemTypeCodes.txt", "MonsterCodes.txt", "MoveCodes.txt", "PersonCodes.txt",
          "SpellCodes.txt", "SpellTypes.txt", "StatGrowthCodes.txt", "Stores.txt"}) {
        QFile file(data.filePath(QLatin1String(name)));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
            failed = true;
            continue;
        }
        Write("halvard_data", name, FromQt(file.readAll()));
    }
    const std::string quoted = "\"a, b\", 7\r\n  \"c\" ,8\n\n9,\"\"\rx\"y, \t z \t\n";
    Write("halvard_data", "quoted", Bytes(quoted.begin(), quoted.end()));

    const Bytes dump = halvard::fixture::MakeSmdDump(image);
    Write("halvard_smd", "first-block", Slice(dump, 0, halvard::smd::kHeaderSize + 0x4000));
    Write("halvard_smd", "header", Slice(dump, 0, 0x300));
}

void WriteMirelleSeeds(const Bytes& rom) {
    namespace sfc = mirelle::fixtures;
    constexpr std::size_t kTables = 0xC0000;
    // The kind (0 character, 1 item, 2 enemy), the record and the change, then the file from the
    // tables on, cut behind the record's last byte (its name is the farthest).
    auto record = [&rom](std::uint8_t kind, std::uint8_t index, std::uint8_t seed,
                         std::size_t end) {
        return Join({{kind, index, seed}, Slice(rom, kTables, end - kTables)});
    };
    Write("mirelle_records", "character",
          record(0, 3, 0x5A, static_cast<std::size_t>(sfc::CharacterOffset(4))));
    for (const int item : {10, 100, 150, 200}) {
        Write("mirelle_records", ("item-" + std::to_string(item)).c_str(),
              record(1, static_cast<std::uint8_t>(item), static_cast<std::uint8_t>(item),
                     static_cast<std::size_t>(sfc::ItemNameOffset(item) + sfc::kNameLength)));
    }
    Write("mirelle_records", "enemy",
          record(2, 7, 0x11, static_cast<std::size_t>(sfc::EnemyNameOffset(7) + sfc::kNameLength)));
    // The whole table area: the file is as long as the editors need.
    Write("mirelle_records", "last-enemy",
          record(2, 250, 0x22, static_cast<std::size_t>(sfc::EnemyNameOffset(250) + 2)));

    // Size choice and shift, the 32 header bytes, then a header to write.
    const Bytes header = Slice(rom, static_cast<std::size_t>(sfc::kHeaderNameOffset), 32);
    const Bytes change{0x03, 0x01, 0x02, 'N', 'E', 'W', ' ', 'N', 'A', 'M', 'E'};
    Write("mirelle_header", "shortest", Join({{0, 0}, header}));
    Write("mirelle_header", "one-short", Join({{0, 0xFF}, header}));
    Write("mirelle_header", "plain", Join({{1, 0}, header, change}));
    Write("mirelle_header", "copier", Join({{2, 0}, header, change}));
    Write("mirelle_header", "header-end", Join({{3, 0xE0}, header, change}));
    Write("mirelle_header", "header-cut", Join({{3, 0xD0}, header, change}));

    Write("mirelle_text", "item-names",
          Join({{5},
                Slice(rom, static_cast<std::size_t>(sfc::ItemNameOffset(0)),
                      sfc::kItemCount * sfc::kNameLength)}));
    Write("mirelle_text", "enemy-names",
          Join({{9},
                Slice(rom, static_cast<std::size_t>(sfc::EnemyNameOffset(0)),
                      sfc::kEnemyCount * sfc::kNameLength)}));
}

// The import targets' seeds (see TableSupport.h): each file of the export cut to its first
// rows and its last (an import's time grows with its rows), each once with a cell that the
// import takes (the first record's value of a column set to another record's, the first such
// change that `changes` finds to change something) and once more with that cell beside a wrong
// one, the first once with the file named `beside`
// next to it, and two files at once.
void WriteImportSeeds(const char* target, std::vector<tablefiles::ExportTable> tables,
                      const QString& beside,
                      const std::function<bool(const QString& folder)>& changes) {
    for (tablefiles::ExportTable& table : tables) {
        if (table.rows.size() > 5)
            table.rows.erase(table.rows.begin() + 4, table.rows.end() - 1);
    }
    auto text = [](const tablefiles::ExportTable& table) {
        return FromQt(tablefiles::ExportTableText(table));
    };
    auto takenChange = [&changes](const tablefiles::ExportTable& table) {
        const QStringList& columns = table.rows.front();
        for (qsizetype column = 2; table.rows.size() > 2 && column < columns.size(); ++column) {
            for (std::size_t other = 2; other < table.rows.size(); ++other) {
                tablefiles::ExportTable changed = table;
                QStringList& first = changed.rows[1];
                if (columns[column].endsWith(QStringLiteral("(raw)")) || column >= first.size() ||
                    column >= changed.rows[other].size() ||
                    first[column] == changed.rows[other][column])
                    continue;
                first[column] = changed.rows[other][column];
                const QTemporaryDir folder;
                QString error;
                if (tablefiles::WriteExportTables(folder.path(), {changed}, &error) == 1 &&
                    changes(folder.path()))
                    return std::optional(changed);
            }
        }
        return std::optional<tablefiles::ExportTable>();
    };
    for (std::size_t n = 0; n < tables.size(); ++n) {
        const std::string name = tables[n].fileName.toStdString();
        const Bytes selector{static_cast<std::uint8_t>(n)};
        Write(target, name.c_str(), Join({selector, text(tables[n])}));
        if (auto changed = takenChange(tables[n])) {
            Write(target, ("changed-" + name).c_str(), Join({selector, text(*changed)}));
            // The same change refused for a wrong record number on the last line.
            changed->rows.back()[0] = QStringLiteral("x");
            Write(target, ("refused-" + name).c_str(), Join({selector, text(*changed)}));
        }
    }
    if (!beside.isEmpty())
        Write(target, "beside", Join({{0x80}, text(tables[0])}));
    const std::size_t last = tables.size() - 1;
    Write(target, "two-files",
          Join({{static_cast<std::uint8_t>(last)}, text(tables[last]), {0}, text(tables[0])}));
}

void WriteTableSeeds(const Bytes& halvard, const Bytes& mirelle) {
    auto text = [](std::uint8_t columns, const std::string& csv) {
        return Join({{columns}, Bytes(csv.begin(), csv.end())});
    };
    // Byte 0 picks the columns: 3 is all four of "Number", "Name", "Value", "Value (raw)".
    Write("table_csv", "rows",
          text(3, "Number,Name,Value,Value (raw)\r\n0,Herb,10,0x0A\r\n1,\"Rope, long\",3,3\r\n"));
    Write("table_csv", "quoted-lines",
          text(1, "\xEF\xBB\xBFNumber,Name\n2,\"two\nlines \"\"quoted\"\"\"\n\n3,x"));
    Write("table_csv", "wrong-rows",
          text(3, "Number,Name,Value,Value (raw)\r\n1,a,b\r\n1,a,b,c,d\r\n1,a,b,c\r\n1,a,b,c\r\n"
                  "x,a,b,c\r\n,,,\r\n"));
    Write("table_csv", "not-csv", text(0, "Number\r\n1\r2\r\n\"3\"x\r\n4\"\r\n\"5"));
    Write("table_csv", "wrong-first-line", text(2, "Number,Value,Name\r\n1,2,3\r\n"));
    Write("table_csv", "empty", {0});

    halvard::EditorState state = halvard::fixture::MakeState();
    const auto opened =
        halvard::StateForRawImage(state, halvard, QStringLiteral("fixture.bin"), {});
    if (!opened) {
        std::fprintf(stderr, "the fixture image does not open\n");
        failed = true;
        return;
    }
    WriteImportSeeds("halvard_import", halvard::ExportTables(*opened), halvard::kNamesFileName,
                     [&opened](const QString& folder) {
                         halvard::EditorState imported = *opened;
                         const halvard::ImportOutcome outcome =
                             halvard::ImportTables(imported, folder);
                         return outcome.ok && outcome.changed;
                     });
    mirelle::RomFile rom;
    rom.OpenBytes(QByteArray(reinterpret_cast<const char*>(mirelle.data()),
                             static_cast<qsizetype>(mirelle.size())));
    const QTemporaryDir scratch;
    WriteImportSeeds(
        "mirelle_import", mirelle::ExportTables(rom), QString(), [&](const QString& folder) {
            QFile file(scratch.filePath(QStringLiteral("demo.sfc")));
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                file.write(reinterpret_cast<const char*>(mirelle.data()),
                           static_cast<qint64>(mirelle.size())) !=
                    static_cast<qint64>(mirelle.size()))
                return false;
            file.close();
            mirelle::RomFile written;
            if (!mirelle::OpenRomFile(written, file.fileName()).ok())
                return false;
            const mirelle::ImportOutcome outcome = mirelle::ImportTables(written, folder);
            return outcome.ok && !outcome.message.contains(u"nothing changed");
        });
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_make_corpus FOLDER\n");
        return 2;
    }
    corpus = QDir(QString::fromLocal8Bit(argv[1]));
    const Bytes halvard = halvard::fixture::BuildImage();
    const Bytes mirelle = FromQt(mirelle::fixtures::BuildSfcRom());
    WritePatchSeeds(halvard, mirelle);
    WriteHalvardSeeds(halvard);
    WriteMirelleSeeds(mirelle);
    WriteTableSeeds(halvard, mirelle);
    return failed ? 1 : 0;
}
