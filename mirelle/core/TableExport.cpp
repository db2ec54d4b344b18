#include "TableExport.h"

#include "CharacterRecord.h"
#include "CopierHeader.h"
#include "EnemyRecord.h"
#include "ItemEntryTexts.h"
#include "ItemRecords.h"
#include "ItemResistance.h"
#include "OpenRom.h"
#include "RomFile.h"
#include "RomHeader.h"
#include "RomLayout.h"

#include <Csv.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <functional>
#include <string>

namespace mirelle {

namespace {

QString Number(qint64 value) {
    return QString::number(value);
}

// A list entry by position; empty where the list has none, as an unselected list shows.
QString Entry(const QStringList& entries, int n) {
    return entries.value(n);
}

QString ResistanceText(quint8 value) {
    static const char* const kDisplays[] = {"None",       "Fire 50%",  "Fire 80%",
                                            "Water 50%",  "Water 80%", "Shadow 50%",
                                            "Shadow 80%", "Bolt 50%",  "Bolt 80%"};
    const std::optional<ResistanceDisplay> display = DisplayForByte(value);
    return QString::fromLatin1(display ? kDisplays[static_cast<int>(*display)] : kDisplays[0]);
}

// One column of an item table: its heading and the text of one item's fields.
struct ItemColumn {
    QString heading;
    std::function<QString(const ItemFields&)> text;
};

std::vector<ItemColumn> ItemColumns(ItemKind kind) {
    const ItemKindFields& has = FieldsOfKind(kind);
    const QStringList icons = IconEntries();
    std::vector<ItemColumn> columns{
        {"Icon", [icons](const ItemFields& f) { return Entry(icons, IconEntryForCode(f.icon)); }},
        {"Icon (raw)", [](const ItemFields& f) { return Number(f.icon); }},
        {"Flags", [](const ItemFields& f) { return BitNames(SecondaryFlagEntries(), f.flags); }},
        {"Flags (raw)", [](const ItemFields& f) { return Number(f.flags); }},
    };
    const auto add = [&columns](const char* heading, auto text) {
        columns.push_back({QString::fromLatin1(heading), text});
    };
    const auto addStatus = [&add] {
        add("Status", [](const ItemFields& f) { return StatusText(f.status); });
        add("Status (raw)", [](const ItemFields& f) { return Number(f.status); });
        add("Inflicts status (raw)", [](const ItemFields& f) { return Number(f.inflict); });
    };
    if (has.weaponStats) {
        add("Attack", [](const ItemFields& f) { return Number(f.attack); });
        add("Unknown", [](const ItemFields& f) { return Number(f.unknown); });
        add("Critical", [](const ItemFields& f) { return Number(f.critical); });
        addStatus();
    }
    if (has.armorStats) {
        add("Defense", [](const ItemFields& f) { return Number(f.defense); });
        addStatus();
    }
    if (has.accessoryStats) {
        add("Effects 1",
            [](const ItemFields& f) { return BitNames(Effects1Entries(), f.effects1); });
        add("Effects 1 (raw)", [](const ItemFields& f) { return Number(f.effects1); });
        add("Effects 2",
            [](const ItemFields& f) { return BitNames(Effects2Entries(), f.effects2); });
        add("Effects 2 (raw)", [](const ItemFields& f) { return Number(f.effects2); });
        add("Effect value", [](const ItemFields& f) { return Number(f.effectValue); });
    }
    if (has.price)
        add("Price", [](const ItemFields& f) { return Number(f.price); });
    if (has.equip) {
        add("Equip", [](const ItemFields& f) { return BitNames(EquipEntries(), f.equip); });
        add("Equip (raw)", [](const ItemFields& f) { return Number(f.equip); });
    }
    if (has.statBoost) {
        add("Stat boost",
            [](const ItemFields& f) { return Entry(StatBoostEntries(), f.statBoost); });
        add("Stat boost (raw)", [](const ItemFields& f) { return Number(f.statBoost); });
    }
    if (has.resistance) {
        add("Resistance", [](const ItemFields& f) { return ResistanceText(f.resistance); });
        add("Resistance (raw)", [](const ItemFields& f) { return Number(f.resistance); });
    }
    return columns;
}

ExportTable Items(RomFile& rom, const QStringList& names, ItemKind kind, const QString& fileName) {
    const std::vector<ItemColumn> columns = ItemColumns(kind);
    QStringList heading{"Item", "Name"};
    for (const ItemColumn& column : columns)
        heading.append(column.heading);
    ExportTable table{fileName, {heading}};
    for (int i = 0; i < layout::kItemCount; ++i) {
        if (ItemKindOf(i) != kind)
            continue;
        const ItemFields fields = ReadItem(rom, i, kind);
        QStringList row{Number(i), names[i]};
        for (const ItemColumn& column : columns)
            row.append(column.text(fields));
        table.rows.push_back(row);
    }
    return table;
}

ExportTable Characters(RomFile& rom, const QStringList& itemNames) {
    ExportTable table{QStringLiteral("characters.csv"),
                      {{"Character",
                        "Name",
                        "Portrait",
                        "Portrait (raw)",
                        "HP",
                        "HP max",
                        "MP",
                        "MP max",
                        "Power",
                        "Stamina",
                        "Speed",
                        "Magic",
                        "Hit",
                        "Evade",
                        "Magic defense",
                        "Level",
                        "Experience",
                        "Helmet",
                        "Helmet (raw)",
                        "Armor",
                        "Armor (raw)",
                        "Weapon",
                        "Weapon (raw)",
                        "Accessory",
                        "Accessory (raw)",
                        "Experience to next level",
                        "Tech to next level",
                        "Unknown 1",
                        "Unknown 2",
                        "Unknown 3",
                        "Unknown 4",
                        "Unknown 5",
                        "Unknown 6"}}};
    const QStringList characters = CharacterNames();
    for (int c = 0; c < layout::kCharacterCount; ++c) {
        const CharacterFields f = ReadCharacter(rom, c);
        // HP and MP are shown signed.
        const auto signedWord = [](quint16 word) { return Number(static_cast<qint16>(word)); };
        table.rows.push_back({Number(c),
                              characters[c],
                              Entry(characters, f.portrait),
                              Number(f.portrait),
                              signedWord(f.hpMin),
                              signedWord(f.hpMax),
                              signedWord(f.mpMin),
                              signedWord(f.mpMax),
                              Number(f.power),
                              Number(f.stamina),
                              Number(f.speed),
                              Number(f.magic),
                              Number(f.hit),
                              Number(f.evade),
                              Number(f.magicDefense),
                              Number(f.level),
                              Number(f.experience),
                              Entry(itemNames, f.helmet),
                              Number(f.helmet),
                              Entry(itemNames, f.armor),
                              Number(f.armor),
                              Entry(itemNames, f.weapon),
                              Number(f.weapon),
                              Entry(itemNames, f.accessory),
                              Number(f.accessory),
                              Number(f.experienceToLevel),
                              Number(f.techToLevel),
                              Number(f.unknown1),
                              Number(f.unknown2),
                              Number(f.unknown3),
                              Number(f.unknown4),
                              Number(f.unknown5),
                              Number(f.unknown6)});
    }
    return table;
}

ExportTable Enemies(RomFile& rom, const QStringList& itemNames) {
    ExportTable table{QStringLiteral("enemies.csv"),
                      {{"Enemy",
                        "Name",
                        "HP",
                        "Level",
                        "Speed",
                        "Magic",
                        "Attack",
                        "Defense",
                        "Bolt defense",
                        "Fire defense",
                        "Water defense",
                        "Dark defense",
                        "Evade",
                        "Experience",
                        "Gil",
                        "Item dropped",
                        "Item dropped (raw)",
                        "Item charmed",
                        "Item charmed (raw)",
                        "Tech",
                        "Unknown 3"}}};
    for (int e = 0; e < layout::kEnemyCount; ++e) {
        const EnemyFields f = ReadEnemy(rom, e);
        table.rows.push_back({Number(e),
                              ReadEnemyName(rom, e),
                              Number(f.hp),
                              Number(f.level),
                              Number(f.speed),
                              Number(f.magic),
                              Number(f.attack),
                              Number(f.defense),
                              Number(f.boltDefense),
                              Number(f.fireDefense),
                              Number(f.waterDefense),
                              Number(f.darkDefense),
                              Number(f.evade),
                              Number(f.experience),
                              Number(f.gil),
                              Entry(itemNames, f.itemDropped),
                              Number(f.itemDropped),
                              Entry(itemNames, f.itemCharmed),
                              Number(f.itemCharmed),
                              Number(f.tech),
                              Number(f.unknown3)});
    }
    return table;
}

ExportTable Header(RomFile& rom) {
    const HeaderFields f = ReadHeader(rom);
    return {QStringLiteral("header.csv"),
            {{"Field", "Name", "Value", "Value (raw)"},
             {"0", "Internal name", QString::fromLatin1(f.name), QString::fromLatin1(f.name)},
             {"1", "SRAM size", Entry(SramSizeEntries(), f.sramSize), Number(f.sramSize)},
             {"2", "ROM format", Entry(RegionEntries(), f.region), Number(f.region)},
             {"3", "ROM version", QStringLiteral("1.") + Number(f.version), Number(f.version)},
             {"4", "Checksum", ChecksumText(f.checksumComplement, f.checksum),
              Number(f.checksumComplement) + QLatin1Char(' ') + Number(f.checksum)}}};
}

} // namespace

std::vector<ExportTable> ExportTables(RomFile& rom) {
    QStringList itemNames;
    for (int i = 0; i < layout::kItemCount; ++i)
        itemNames.append(ReadItemName(rom, i));
    return {Items(rom, itemNames, ItemKind::Weapon, QStringLiteral("items-weapons.csv")),
            Items(rom, itemNames, ItemKind::Armor, QStringLiteral("items-armor.csv")),
            Items(rom, itemNames, ItemKind::Accessory, QStringLiteral("items-accessories.csv")),
            Items(rom, itemNames, ItemKind::NormalItem, QStringLiteral("items-normal.csv")),
            Characters(rom, itemNames),
            Enemies(rom, itemNames),
            Header(rom)};
}

int ExportRomFileTables(const QString& romPath, const QString& folder, QString* error) {
    QByteArray bytes;
    if (!ReadRomBytes(romPath, bytes, error))
        return 0;
    // The readers work on an open file; a copy keeps the user's file untouched (and lets a
    // read-only file be exported).
    const QTemporaryDir scratch;
    const QString copyPath = scratch.filePath(QStringLiteral("rom.sfc"));
    QFile copy(copyPath);
    if (!scratch.isValid() || !copy.open(QIODevice::WriteOnly) ||
        copy.write(bytes) != bytes.size()) {
        *error = QStringLiteral("A temporary copy of the ROM could not be written: %1")
                     .arg(scratch.isValid() ? copy.errorString() : scratch.errorString());
        return 0;
    }
    copy.close();
    RomFile rom;
    const OpenResult opened = OpenRomFile(rom, copyPath);
    if (!opened.ok()) {
        *error = QStringLiteral("%1 could not be opened: %2")
                     .arg(QDir::toNativeSeparators(romPath), opened.reason);
        return 0;
    }
    return WriteExportTables(folder, ExportTables(rom), error);
}

} // namespace mirelle
