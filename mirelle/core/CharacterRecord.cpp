/*
 * Supplies the fixed names and computes record positions from an index, which is not
 * range-checked.
 */
#include "CharacterRecord.h"

#include "RomLayout.h"

namespace mirelle {

QStringList CharacterNames() {
    return {"Tavish", "Quenna", "Dorrit", "Brannock", "Ilsen", "Korrin", "Wystan"};
}

qint64 CharacterRecordOffset(int character) {
    // With 80-byte records, character 2 starts 160 bytes into the table.
    return layout::kCharacterTable + layout::kCharacterRecordSize * character;
}

} // namespace mirelle
