// What the import targets share: a folder in memory that holds the table files of one input, and
// the input split into table files that take the place of files of an export.
#pragma once

#include "FuzzSupport.h"

#include <TableFiles.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <set>
#include <span>
#include <utility>
#include <vector>

namespace fuzz {

using TableTexts = std::vector<std::pair<QString, QByteArray>>; // file name, bytes

// The files an export writes, as bytes.
inline TableTexts Texts(const std::vector<tablefiles::ExportTable>& tables) {
    TableTexts texts;
    for (const tablefiles::ExportTable& table : tables)
        texts.emplace_back(table.fileName, tablefiles::ExportTableText(table));
    return texts;
}

// A folder under /dev/shm where there is one (no disk behind it), made once and reused.
class TableFolder {
public:
    TableFolder()
        : dir_((QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                          : QDir::tempPath()) +
               QStringLiteral("/fuzz-tables-XXXXXX")) {
        Require(dir_.isValid(), "no folder for the table files can be made");
    }

    QString Path() const { return dir_.path(); }

    // Makes the folder hold exactly `files`.
    void Hold(const TableTexts& files) {
        std::set<QString> now;
        for (const auto& [name, bytes] : files) {
            QFile file(dir_.filePath(name));
            Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                        file.write(bytes) == bytes.size(),
                    "a table file cannot be written");
            now.insert(name);
        }
        for (const QString& name : held_) {
            if (!now.contains(name))
                Require(QFile::remove(dir_.filePath(name)), "a table file cannot be removed");
        }
        held_ = std::move(now);
    }

private:
    QTemporaryDir dir_;
    std::set<QString> held_;
};

// The files of `texts` that `files` names too.
inline TableTexts SameFiles(const TableTexts& texts, const TableTexts& files) {
    TableTexts same;
    for (const auto& text : texts) {
        if (std::ranges::any_of(files, [&text](const auto& f) { return f.first == text.first; }))
            same.push_back(text);
    }
    return same;
}

// The table files of an input. Byte 0: its low five bits pick the file of the export that the
// rest replaces (counted round the export's files); bit 7 puts the export's file `beside` next to
// it unless a piece replaces that one. The rest is split at NUL bytes: each further piece replaces
// the next file. (The whole export beside every input would make a run too slow.)
inline TableTexts SplitInput(std::span<const std::uint8_t> input, const TableTexts& exported,
                             const QString& beside = QString()) {
    TableTexts files;
    if (input.empty() || exported.empty())
        return files;
    const std::size_t first = (input[0] & 0x1F) % exported.size();
    std::vector<QByteArray> pieces{QByteArray()};
    for (std::size_t i = 1; i < input.size(); ++i) {
        if (input[i] == 0 && pieces.size() < exported.size())
            pieces.emplace_back();
        else
            pieces.back().append(static_cast<char>(input[i]));
    }
    std::vector<bool> replaced(exported.size());
    for (std::size_t n = 0; n < pieces.size(); ++n) {
        const std::size_t at = (first + n) % exported.size();
        replaced[at] = true;
        files.emplace_back(exported[at].first, pieces[n]);
    }
    if (input[0] & 0x80) {
        for (std::size_t at = 0; at < exported.size(); ++at) {
            if (!replaced[at] && exported[at].first == beside)
                files.push_back(exported[at]);
        }
    }
    return files;
}

// For a table file, which bytes of the file its fields name (true there).
using NamedBytes = std::vector<std::pair<QString, std::vector<bool>>>;

// True when `after` differs from `before` only at bytes that one of the tables of `files` names.
// Whole blocks are compared first: a byte loop over megabytes is slow under the sanitizers.
inline bool OnlyNamedChanged(std::span<const std::uint8_t> before,
                             std::span<const std::uint8_t> after, const NamedBytes& named,
                             const TableTexts& files) {
    if (before.size() != after.size())
        return false;
    constexpr std::size_t kBlock = 4096;
    for (std::size_t block = 0; block < before.size(); block += kBlock) {
        const std::size_t end = std::min(before.size(), block + kBlock);
        if (std::memcmp(before.data() + block, after.data() + block, end - block) == 0)
            continue;
        for (std::size_t at = block; at < end; ++at) {
            if (before[at] != after[at] && std::ranges::none_of(named, [&](const auto& table) {
                    return std::ranges::any_of(
                               files, [&](const auto& f) { return f.first == table.first; }) &&
                           at < table.second.size() && table.second[at];
                }))
                return false;
        }
    }
    return true;
}

// "... Nothing was written." on its own last line.
inline bool SaysNothingWritten(const QString& message) {
    return message.endsWith(QStringLiteral("\nNothing was written."));
}

} // namespace fuzz
