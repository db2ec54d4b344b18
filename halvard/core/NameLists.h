#pragma once
// The name tables of the open image as the editor state holds them: decoded at open, edited by
// the naming windows, encoded back at save, and copied into the name lists the editors show.

#include "EditorState.h"

#include <QString>
#include <QStringList>

namespace halvard {

// The name at `position` of a name list, or "(unknown NNN)" with the position in decimal when
// the list has no such entry: a byte from the image may name an entry the list does not hold.
QString ListedName(const QStringList& names, int position);

// Decodes both tables at itemClassNamesOffset and spellHeroMonsterNamesOffset into the state.
// Returns false, leaving the state unchanged, when either table runs past the image.
bool DecodeNameTables(EditorState& state);

// Copies the decoded names into itemNames, classNames, heroNames and monsterNames, as many as
// each list holds.
void RefreshNameLists(EditorState& state);

// Encodes the spell, hero and monster table, then the item and class table, each only when it
// passes its size check. A table that passes but would run past the image's end (possible once
// the tables have been relocated) is not written at all; the returned texts name each such
// table, so that the user can be told.
QStringList EncodeNameTables(EditorState& state);

} // namespace halvard
