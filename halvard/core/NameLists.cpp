#include "NameLists.h"

#include <algorithm>

namespace halvard {

namespace {

// Overwrites list entry i with table entry first + i for every entry both have. The list
// shares the table's texts. The new list is made whole from the table's entries and the list's
// own rest, rather than by writing into the list one entry at a time: the list is shared with
// the state it was copied from, and writing into it would first copy every entry.
void CopyNames(QStringList& list, const NameTable& table, int first, int count) {
    const auto n = std::min<qsizetype>({list.size(), count, table.names.size() - first});
    if (n <= 0)
        return;
    QStringList names = table.names.mid(first, n);
    names += list.sliced(n);
    list = std::move(names);
}

} // namespace

QString ListedName(const QStringList& names, int position) {
    if (position >= 0 && position < names.size())
        return names[position];
    return QStringLiteral("(unknown %1)").arg(position);
}

bool DecodeNameTables(EditorState& state) {
    auto itemClass =
        DecodeNameTable(state.image, state.itemClassNamesOffset, ItemClassNameLayout());
    auto spellHeroMonster = DecodeNameTable(state.image, state.spellHeroMonsterNamesOffset,
                                            SpellHeroMonsterNameLayout());
    // Both results are tested before either is moved in, so a new table cannot end up beside an
    // old one.
    if (!itemClass || !spellHeroMonster)
        return false;
    state.itemClassNames = std::move(*itemClass);
    state.spellHeroMonsterNames = std::move(*spellHeroMonster);
    return true;
}

void RefreshNameLists(EditorState& state) {
    ReferenceLists& lists = state.lists;
    CopyNames(lists.itemNames, state.itemClassNames, 0, kItemNameCount);
    CopyNames(lists.classNames, state.itemClassNames, kFirstClassEntry, kClassNameCount);
    CopyNames(lists.heroNames, state.spellHeroMonsterNames, kFirstHeroEntry, kHeroNameCount);
    CopyNames(lists.monsterNames, state.spellHeroMonsterNames, kFirstMonsterEntry,
              kMonsterNameCount);
}

QStringList EncodeNameTables(EditorState& state) {
    struct Table {
        // References avoid copying the tables; the layouts are function statics and outlive this
        // array.
        const NameTable& names;
        std::uint32_t offset;
        const NameTableLayout& layout;
        const char* description;
    };
    const Table tables[] = {
        {state.spellHeroMonsterNames, state.spellHeroMonsterNamesOffset,
         SpellHeroMonsterNameLayout(), "spell, hero and monster names"},
        {state.itemClassNames, state.itemClassNamesOffset, ItemClassNameLayout(),
         "item and class names"},
    };
    QStringList notSaved;
    for (const Table& table : tables) {
        if (!PassesSizeCheck(table.names, table.layout, state.tablesRelocated))
            continue; // the naming window's warning is the only notice
        // A refused table does not stop the loop, so the other one still gets its turn.
        if (!EncodeNameTable(state.image, table.offset, table.names, table.layout))
            notSaved.append(QString::fromLatin1(table.description));
    }
    return notSaved;
}

} // namespace halvard
