#include "CharacterRecord.h"

#include "RomFile.h"
#include "RomLayout.h"

namespace mirelle {

QStringList CharacterNames() {
    return {"Tavish", "Quenna", "Dorrit", "Brannock", "Ilsen", "Korrin", "Wystan"};
}

namespace {

// Offsets inside a record.
constexpr qint64 kPortrait = 0x00;
constexpr qint64 kUnknown1 = 0x01;
constexpr qint64 kUnknown2 = 0x02;
constexpr qint64 kHpMin = 0x03;
constexpr qint64 kHpMax = 0x05;
constexpr qint64 kMpMin = 0x07;
constexpr qint64 kMpMax = 0x09;
constexpr qint64 kPower = 0x0B; // then stamina, speed, magic, hit, evade, magic defense, level
constexpr qint64 kExperience = 0x13;
constexpr qint64 kUnknown3 = 0x17;
constexpr qint64 kHelmet = 0x27; // then armor, weapon, accessory
constexpr qint64 kExperienceToLevel = 0x2B;
// The tech points to the next level: read and written here, the field the game shows.
constexpr qint64 kTechToLevel = 0x2D;
constexpr qint64 kUnknown4 = 0x32;
constexpr qint64 kUnknown5 = 0x33;
constexpr qint64 kUnknown6 = 0x35;

} // namespace

qint64 CharacterRecordOffset(int character) {
    return layout::kCharacterTable + layout::kCharacterRecordSize * character;
}

CharacterFields ReadCharacter(RomFile& rom, int character) {
    const qint64 base = CharacterRecordOffset(character);
    CharacterFields f;
    f.portrait = rom.ReadByte(base + kPortrait);
    f.unknown1 = rom.ReadByte(base + kUnknown1);
    f.unknown2 = rom.ReadByte(base + kUnknown2);
    f.hpMin = rom.ReadWord(base + kHpMin);
    f.hpMax = rom.ReadWord(base + kHpMax);
    f.mpMin = rom.ReadWord(base + kMpMin);
    f.mpMax = rom.ReadWord(base + kMpMax);
    f.power = rom.ReadByte(base + kPower);
    f.stamina = rom.ReadByte(base + kPower + 1);
    f.speed = rom.ReadByte(base + kPower + 2);
    f.magic = rom.ReadByte(base + kPower + 3);
    f.hit = rom.ReadByte(base + kPower + 4);
    f.evade = rom.ReadByte(base + kPower + 5);
    f.magicDefense = rom.ReadByte(base + kPower + 6);
    f.level = rom.ReadByte(base + kPower + 7);
    f.experience = rom.ReadWord(base + kExperience);
    f.unknown3 = rom.ReadWord(base + kUnknown3);
    f.helmet = rom.ReadByte(base + kHelmet);
    f.armor = rom.ReadByte(base + kHelmet + 1);
    f.weapon = rom.ReadByte(base + kHelmet + 2);
    f.accessory = rom.ReadByte(base + kHelmet + 3);
    f.experienceToLevel = rom.ReadWord(base + kExperienceToLevel);
    f.techToLevel = rom.ReadWord(base + kTechToLevel);
    f.unknown4 = rom.ReadByte(base + kUnknown4);
    f.unknown5 = rom.ReadLong(base + kUnknown5);
    f.unknown6 = rom.ReadByte(base + kUnknown6);
    return f;
}

void WriteCharacter(RomFile& rom, int character, const CharacterFields& f) {
    const qint64 base = CharacterRecordOffset(character);
    rom.WriteByte(base + kPortrait, f.portrait);
    rom.WriteWord(base + kHpMin, f.hpMin);
    rom.WriteWord(base + kHpMax, f.hpMax);
    rom.WriteWord(base + kMpMin, f.mpMin);
    rom.WriteWord(base + kMpMax, f.mpMax);
    const quint8 stats[] = {f.power, f.stamina, f.speed,        f.magic,
                            f.hit,   f.evade,   f.magicDefense, f.level};
    for (int n = 0; n < 8; ++n)
        rom.WriteByte(base + kPower + n, stats[n]);
    rom.WriteWord(base + kExperience, f.experience);
    const quint8 equipment[] = {f.helmet, f.armor, f.weapon, f.accessory};
    for (int n = 0; n < 4; ++n)
        rom.WriteByte(base + kHelmet + n, equipment[n]);
    rom.WriteWord(base + kExperienceToLevel, f.experienceToLevel);
    rom.WriteWord(base + kTechToLevel, f.techToLevel);
}

} // namespace mirelle
