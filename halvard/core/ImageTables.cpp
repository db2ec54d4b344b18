/*
 * Builds the tables once, in the constructor, and the order of the calls there is the order in
 * which all() yields them. The tables are owned here but refer to the state they were given, so
 * that state must outlive them.
 */
#include "ImageTables.h"

#include "NamesTable.h"
#include "PromotionsTable.h"
#include "RecordFieldsTable.h"
#include "ShopsTable.h"
#include "StatBlocksTable.h"

namespace halvard {

ImageTables::ImageTables(const EditorState& state, const EditorState* shownBefore) {
    const auto addFields = [&](const fields::RecordTable& table) {
        tables.push_back(std::make_unique<RecordFieldsTable>(table, state, shownBefore));
    };
    addFields(fields::Items());
    addFields(fields::Spells());
    addFields(fields::Classes());
    addFields(fields::Monsters());
    tables.push_back(std::make_unique<StatBlocksTable>(state, shownBefore));
    addFields(fields::StartData());
    tables.push_back(std::make_unique<PromotionsTable>(state, shownBefore));
    tables.push_back(std::make_unique<ShopsTable>(state, shownBefore));
    addFields(fields::LevelCaps());
    addFields(fields::Specials());
    tables.push_back(std::make_unique<NamesTable>(state, shownBefore));
}

// The pointer stays owned by this object and must not be used after it is gone.
const ImageTable* ImageTables::named(const QString& name) const {
    for (const auto& table : tables) {
        if (table->name() == name)
            return table.get();
    }
    return nullptr;
}

// No earlier state is passed, so the cells know only the names as they are now.
ImageTables GridTables(EditorState& state) {
    return ImageTables(state);
}

} // namespace halvard
