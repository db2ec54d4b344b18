/*
 * Derives from a stat-block table file how many blocks and spell pairs the image should have, then
 * brings the state there one move at a time. BlocksListed, MisplacedRows and PairsListed only
 * read; GiveListedBlocks and GiveListedPairs change the state through the moves of
 * StatBlockMoves.h. Blocks have to be settled before pairs, because pairs are addressed by block
 * number in the whole area, and that number shifts when an earlier character gains or loses a
 * block. Moves made before a refusal stay in the state.
 */
#include "StatBlockLayout.h"

#include "RecordIdentity.h"
#include "StatBlockMoves.h"
#include "StatBlockRecord.h"
#include "StatBlocks.h"
#include "StatBlocksTable.h"

#include <TableFileReader.h>

namespace halvard {

namespace {

constexpr int kBlockColumn = 0;
constexpr int kNameColumn = 1;

// The block's number within its character, from the end of its name: "Aldric 2" is 2.
std::optional<int> NumberInCharacter(const QString& name) {
    // The last space counts, so a hero name may itself contain spaces; a name without one has no
    // number.
    const qsizetype space = name.lastIndexOf(u' ');
    return space < 0 ? std::nullopt : tablefiles::PlainNumber(name.mid(space + 1));
}

QString CellError(std::size_t line, const char* column, const QString& reason) {
    // Column and reason go in with one arg call, so a percent sign and digit inside the reason is
    // not taken for a placeholder.
    return QStringLiteral("%1:%2: %3: %4")
        .arg(kStatBlocksFileName)
        .arg(line)
        .arg(QLatin1String(column), reason);
}

QString BlockError(std::size_t line, const QString& reason) {
    return CellError(line, "Block", reason);
}

// The file's rows below its first line; none where that line does not name the export's
// columns (the import says why).
std::vector<tablefiles::TableRow> FileRows(const QByteArray& file) {
    QStringList unread;
    tablefiles::TableFileReader reader(kStatBlocksFileName, StatBlockColumns(), unread);
    std::vector<tablefiles::TableRow> rows = reader.Rows(file);
    // One message in `unread` discards every row, so callers treat such a file like one without
    // rows.
    return unread.isEmpty() ? rows : std::vector<tablefiles::TableRow>();
}

} // namespace

std::optional<ListedBlocks> BlocksListed(const QByteArray& file, const EditorState& state) {
    const std::vector<tablefiles::TableRow> rows = FileRows(file);
    if (rows.empty())
        return std::nullopt;
    ListedBlocks listed;
    // Names numbered 1, 2, 1 give perCharacter {2, 1}. Numbers 1, 3 give nothing, and so does a
    // first row numbered 2, as no character has been started yet.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const QStringList& cells = rows[r].cells;
        const auto block = tablefiles::PlainNumber(cells.value(kBlockColumn));
        const auto inCharacter = NumberInCharacter(cells.value(kNameColumn));
        // Block has to equal the row's index, which exposes a row left out, repeated or out of
        // order.
        if (!block || *block != static_cast<int>(r) || !inCharacter)
            return std::nullopt;
        if (*inCharacter == 1) {
            listed.perCharacter.push_back(1);
            listed.lines.push_back(rows[r].line);
        } else if (!listed.perCharacter.empty() && *inCharacter == listed.perCharacter.back() + 1) {
            ++listed.perCharacter.back();
            // Moves on with each row, so that a later error points at the character's last row.
            listed.lines.back() = rows[r].line;
        } else {
            return std::nullopt;
        }
    }
    if (listed.perCharacter.size() != state.characterBlockEnds.size())
        return std::nullopt;
    return listed;
}

QStringList MisplacedRows(const QByteArray& file, const EditorState& state) {
    const std::vector<StatBlockIdentity> identities = StatBlockIdentities(state);
    QStringList errors;
    for (const tablefiles::TableRow& row : FileRows(file)) {
        const auto block = tablefiles::PlainNumber(row.cells.value(kBlockColumn));
        const QString& name = row.cells.value(kNameColumn);
        const auto inCharacter = NumberInCharacter(name);
        if (!block || !inCharacter || *block >= static_cast<int>(identities.size()))
            continue; // the import says what is wrong with its number, if anything
        // The identity counts blocks from 0, names count from 1. Only this number is compared, so
        // a row with a different hero name passes here.
        const unsigned inImage = identities[static_cast<std::size_t>(*block)].block + 1;
        if (static_cast<unsigned>(*inCharacter) == inImage)
            continue;
        errors.append(CellError(
            row.line, "Name",
            QStringLiteral("%1 is block %2 of its character, but block %3 of the image is block %4 "
                           "of its character: the file's blocks lie otherwise (a file that lists "
                           "every block gives each character its blocks)")
                .arg(tablefiles::Quoted(name))
                .arg(*inCharacter)
                .arg(*block)
                .arg(inImage)));
    }
    return errors;
}

Regrouped GiveListedBlocks(EditorState& state, const ListedBlocks& listed) {
    Regrouped done;
    for (std::size_t c = 0; c < listed.perCharacter.size(); ++c) {
        const int wanted = listed.perCharacter[c];
        const auto character = static_cast<unsigned>(c);
        // Tested before this character's first move; characters handled earlier keep their
        // changes.
        if (wanted > kMaximumBlocksPerCharacter) {
            done.errors.append(BlockError(listed.lines[c],
                                          QStringLiteral("the file gives character %1 %2 blocks; a "
                                                         "character has at most %3")
                                              .arg(c)
                                              .arg(wanted)
                                              .arg(kMaximumBlocksPerCharacter)));
            return done;
        }
        // The count is read from the state again after each move, which adds or removes one block.
        // Going from 1 block to 3 takes two passes and raises `added` by 2.
        while (CharacterBlockCount(state, character) != wanted) {
            const bool add = CharacterBlockCount(state, character) < wanted;
            const MoveResult move =
                add ? AddStatBlock(state, character) : RemoveStatBlock(state, character);
            // A move may be refused without a message, so the error then gets a text of its own.
            if (!move.moved) {
                done.errors.append(BlockError(
                    listed.lines[c],
                    move.message.isEmpty()
                        ? QStringLiteral("character %1's blocks cannot be %2").arg(c).arg(wanted)
                        : move.message));
                return done;
            }
            ++(add ? done.added : done.removed);
        }
    }
    return done;
}

std::vector<ListedPairs> PairsListed(const QByteArray& file, const EditorState& state) {
    const qsizetype spellsColumn = StatBlockColumns().indexOf(QStringLiteral("Spells"));
    std::vector<ListedPairs> listed;
    for (const tablefiles::TableRow& row : FileRows(file)) {
        const auto block = tablefiles::PlainNumber(row.cells.value(kBlockColumn));
        if (!block || *block >= state.statBlockCount)
            continue;
        const QString& spells = row.cells.value(spellsColumn);
        // Counts separators: two of them mean three pairs. An empty cell needs its own case, as it
        // would otherwise count as one pair.
        const auto pairs = spells.isEmpty() ? 0 : spells.count(QStringLiteral("; ")) + 1;
        listed.push_back({static_cast<unsigned>(*block), static_cast<int>(pairs), row.line});
    }
    return listed;
}

namespace {

// The pairs block `n` has now; nothing where it does not lie inside the image.
std::optional<int> PairCount(const EditorState& state, unsigned n) {
    const auto at = statblock::LocateStatBlock(state, n);
    if (!at)
        return std::nullopt;
    // The pairs fill the space between the fixed part and the terminator. With 16 fixed bytes and
    // 2 per pair, a terminator 22 bytes behind the block's start means 3 pairs.
    return static_cast<int>((at->terminator - at->block - statblock::kFixedSize) /
                            statblock::kPairSize);
}

QString SpellsError(std::size_t line, const QString& reason) {
    return CellError(line, "Spells", reason);
}

} // namespace

Regrouped GiveListedPairs(EditorState& state, const std::vector<ListedPairs>& listed) {
    Regrouped done;
    // Rows are applied in file order, so if two name the same block, the later one decides its
    // count. Pair moves leave block numbers as they are, so the remaining rows still fit.
    for (const ListedPairs& row : listed) {
        if (row.pairs > kMostListedPairs) {
            done.errors.append(SpellsError(
                row.line, QStringLiteral("the cell lists %1 spells; a block takes at most %2")
                              .arg(row.pairs)
                              .arg(kMostListedPairs)));
            return done;
        }
        // Each pass locates the block afresh, since a move shifts its terminator. The loop also
        // ends, without an error, when the block cannot be located.
        for (auto pairs = PairCount(state, row.block); pairs && *pairs != row.pairs;
             pairs = PairCount(state, row.block)) {
            const bool add = *pairs < row.pairs;
            const MoveResult move =
                add ? AddSpellSlot(state, row.block) : RemoveSpellSlot(state, row.block);
            if (!move.moved) {
                done.errors.append(
                    SpellsError(row.line, move.message.isEmpty()
                                              ? QStringLiteral("block %1's spells cannot be %2")
                                                    .arg(row.block)
                                                    .arg(row.pairs)
                                              : move.message));
                return done;
            }
            ++(add ? done.added : done.removed);
        }
    }
    return done;
}

} // namespace halvard
