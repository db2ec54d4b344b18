#include "HackFolder.h"

#include "PatchFileHelpers.h"

#include <Romkit.h>

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace desktop {

namespace {

using romkit::Bytes;

romkit::ByteSpan Span(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

QByteArray ToByteArray(const Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

// The step and its reason, once followed by "Nothing was written.".
QString StepFailed(const QString& step, const QString& reason) {
    const QString text = step + QStringLiteral(": ") + reason;
    return text.endsWith(QStringLiteral("Nothing was written.")) ? text : NothingWritten(text);
}

bool IsPatchName(const QString& name) {
    return name.endsWith(QStringLiteral(".ips"), Qt::CaseInsensitive) ||
           name.endsWith(QStringLiteral(".bps"), Qt::CaseInsensitive);
}

// The patch files of the folder in name order: the same order on every system and in every
// locale, so that "01-" comes before "02-" wherever the hack is built.
QStringList PatchNames(const QString& folder) {
    QStringList names;
    const QDir patches(QDir(folder).filePath(QString::fromLatin1(kHackPatchesFolder)));
    for (const QString& name : patches.entryList(QDir::Files | QDir::Hidden, QDir::NoSort)) {
        if (IsPatchName(name))
            names.append(name);
    }
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b) < 0; });
    return names;
}

// Applies one patch of the folder to `rom`; empty when done.
QString ApplyFolderPatch(Bytes& rom, const QString& path) {
    QByteArray patch;
    QString error;
    if (!ReadWholeFile(path, QStringLiteral("The patch"), &patch, &error))
        return error;
    romkit::Result<Bytes> patched = romkit::ApplyPatch(rom, Span(patch));
    if (!patched.ok())
        return QString::fromStdString(patched.error());
    rom = std::move(patched).value();
    return {};
}

// The tables imported and the checksum updated: what a build does after its patches.
QString RebuildTables(Bytes& rom, const QString& tables, const HackSteps& steps) {
    if (const QString refused = steps.importTables(rom, tables); !refused.isEmpty())
        return StepFailed(QString::fromLatin1(kHackTablesFolder), refused);
    if (const QString refused = steps.updateChecksum(rom); !refused.isEmpty())
        return StepFailed(QStringLiteral("checksum"), refused);
    return {};
}

QString TablesFolder(const QString& folder) {
    return QDir(folder).filePath(QString::fromLatin1(kHackTablesFolder));
}

// ---- Taking a hack apart

// At most this many builds look for the bytes the rest patch must hold. A hack converges in two
// or three; one that still differs after this many never will.
constexpr int kRestRounds = 8;

// Sets in `rest` HACKED's bytes where the build from it differs from HACKED: first only those the
// build left as they were in `rest` (code, graphics: no table writes them), so that bytes the
// build derives (the checksum, a cell's bytes) stay out of the patch while they come out right by
// themselves; only when there are none, those the build wrote wrongly. False when nothing is left
// to set.
bool SetMissingBytes(Bytes& rest, const Bytes& built, const Bytes& hacked) {
    std::vector<std::size_t> written; // where the build wrote a byte HACKED does not hold
    bool set = false;
    for (auto at = std::mismatch(built.begin(), built.end(), hacked.begin());
         at.first != built.end(); at = std::mismatch(at.first + 1, built.end(), at.second + 1)) {
        const auto offset = static_cast<std::size_t>(at.first - built.begin());
        if (rest[offset] == hacked[offset])
            continue;
        if (built[offset] == rest[offset]) {
            rest[offset] = hacked[offset];
            set = true;
        } else {
            written.push_back(offset);
        }
    }
    if (set)
        return true;
    for (const std::size_t offset : written)
        rest[offset] = hacked[offset];
    return !written.empty();
}

// The ROM the rest patch makes of the clean one: the clean ROM with exactly the bytes set that a
// build from it gets wrong, taken from HACKED. Found by building, setting the bytes that differ
// and building again, until the build gives HACKED. A ROM of another size takes HACKED's size, and
// the bytes past the clean ROM's end are HACKED's.
struct RestTarget {
    Bytes rom;
    QString error;
};
RestTarget FindRestTarget(const Bytes& clean, const Bytes& hacked, const QString& tables,
                          const HackSteps& steps) {
    Bytes rest = hacked;
    std::copy_n(clean.begin(), std::min(clean.size(), hacked.size()), rest.begin());
    for (int round = 0; round < kRestRounds; ++round) {
        Bytes built = rest;
        if (const QString refused = RebuildTables(built, tables, steps); !refused.isEmpty())
            return {{}, refused};
        if (built == hacked)
            return {rest, {}};
        // The import and the checksum keep a ROM's size.
        if (built.size() != hacked.size() || !SetMissingBytes(rest, built, hacked))
            break;
    }
    return {{},
            NothingWritten(QStringLiteral("Building the tables of the hacked ROM never gives it "
                                          "back: the import or the checksum update changes "
                                          "bytes that no patch before them can set. Is the "
                                          "hacked ROM's checksum up to date?"))};
}

std::size_t DifferingBytes(const Bytes& a, const Bytes& b) {
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t count = std::max(a.size(), b.size()) - common;
    for (std::size_t at = 0; at < common; ++at)
        count += a[at] != b[at] ? 1 : 0;
    return count;
}

QString BuildCommand(const QString& program, const QString& folder) {
    return QStringLiteral("%1 --build-hack CLEAN \"%2\" OUT").arg(program, folder);
}

QByteArray ReadmeText(const HackSteps& steps, const QString& folder, bool hasRest) {
    QString text =
        QStringLiteral("This folder is a hack for %1, kept as files.\n\n"
                       "tables/   the hack's tables as CSV files (%1 --export-tables); edit them "
                       "in any spreadsheet or text editor.\n")
            .arg(steps.program);
    if (hasRest)
        text += QStringLiteral("patches/  patches applied to the clean ROM before the tables, in "
                               "name order; rest.bps holds the bytes no table describes.\n");
    text += QStringLiteral("\nTo build the hacked ROM OUT from the clean ROM CLEAN:\n\n    %1\n\n"
                           "A failing step leaves OUT as it was.\n")
                .arg(BuildCommand(steps.program, QFileInfo(folder).fileName()));
    QByteArray bytes = text.toUtf8();
    bytes.replace("\n", "\r\n");
    return bytes;
}

// Why the hack folder may not be written at `folder`: only a new or empty folder is, so that no
// file of another hack is mixed in or left behind.
QString NotANewFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.exists())
        return {};
    if (!info.isDir())
        return QStringLiteral("%1 is not a folder.").arg(QuotedPath(folder));
    if (!QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                              QDir::System))
        return QStringLiteral("%1 is not empty: the hack is written into a new or empty folder.")
            .arg(QuotedPath(folder));
    return {};
}

} // namespace

BuiltHack BuildHack(Bytes clean, const QString& folder, const HackSteps& steps) {
    Bytes rom = std::move(clean);
    if (!QFileInfo(folder).isDir())
        return {{},
                NothingWritten(
                    QStringLiteral("The hack folder %1 is not a folder.").arg(QuotedPath(folder)))};
    const QDir patches(QDir(folder).filePath(QString::fromLatin1(kHackPatchesFolder)));
    for (const QString& name : PatchNames(folder)) {
        if (const QString refused = ApplyFolderPatch(rom, patches.filePath(name));
            !refused.isEmpty())
            return {{}, StepFailed(QString::fromLatin1(kHackPatchesFolder) + u'/' + name, refused)};
    }
    if (const QString refused = RebuildTables(rom, TablesFolder(folder), steps); !refused.isEmpty())
        return {{}, refused};
    return {rom, {}};
}

HackOutcome BuildHackFile(const QString& cleanPath, const QString& folder, const QString& outPath,
                          const HackSteps& steps) {
    const QString replacesInput = OutputReplacesInput(
        QStringLiteral("The built ROM"), outPath, {{QStringLiteral("the clean ROM"), cleanPath}});
    if (!replacesInput.isEmpty())
        return {false, NothingWritten(replacesInput)};
    Bytes clean;
    QString error;
    if (!steps.readRom(cleanPath, QStringLiteral("The clean ROM"), &clean, &error))
        return {false, NothingWritten(error)};
    const BuiltHack built = BuildHack(std::move(clean), folder, steps);
    if (!built.error.isEmpty())
        return {false, built.error};
    const QByteArrayView bytes(built.rom.data(), static_cast<qsizetype>(built.rom.size()));
    if (!ReplaceFile(outPath, bytes, &error))
        return {false, error};
    const qsizetype patchCount = PatchNames(folder).size();
    return {true, QStringLiteral("%1 was built from %2 with %3 patch%4 and the tables of %5.")
                      .arg(QuotedPath(outPath), QuotedPath(cleanPath))
                      .arg(patchCount)
                      .arg(patchCount == 1 ? QString() : QStringLiteral("es"),
                           QuotedPath(TablesFolder(folder)))};
}

HackOutcome ExportHackFolder(const QString& cleanPath, const QString& hackedPath,
                             const QString& folder, const HackSteps& steps) {
    if (const QString refused = NotANewFolder(folder); !refused.isEmpty())
        return {false, NothingWritten(refused)};
    Bytes clean;
    Bytes hacked;
    QString error;
    if (!steps.readRom(cleanPath, QStringLiteral("The clean ROM"), &clean, &error) ||
        !steps.readRom(hackedPath, QStringLiteral("The hacked ROM"), &hacked, &error))
        return {false, NothingWritten(error)};
    std::vector<FileToWrite> tables;
    if (!steps.exportTables(hacked, &tables, &error))
        return {false, NothingWritten(error)};

    // The tables are written first, where the builds that find the rest patch read them; the
    // folder was new or empty, so a failure from here on takes it back to that.
    const bool folderIsNew = !QFileInfo::exists(folder);
    const auto fail = [&](const QString& reason) {
        QDir(folder).removeRecursively();
        if (!folderIsNew)
            QDir().mkpath(folder);
        return HackOutcome{false, reason};
    };
    if (!ReplaceFiles(TablesFolder(folder), tables, &error))
        return fail(error);
    const RestTarget rest = FindRestTarget(clean, hacked, TablesFolder(folder), steps);
    if (!rest.error.isEmpty())
        return fail(rest.error);

    const bool hasRest = rest.rom != clean;
    if (hasRest) {
        // Nothing moves between the clean ROM and the rest patch's target, so the linear patch is
        // as small as a searching one and made at once.
        const romkit::Result<Bytes> patch =
            romkit::VerifyPatch(clean, rest.rom, romkit::CreateLinearBps(clean, rest.rom));
        if (!patch.ok())
            return fail(NothingWritten(QString::fromStdString(patch.error())));
        if (!ReplaceFiles(QDir(folder).filePath(QString::fromLatin1(kHackPatchesFolder)),
                          {{QString::fromLatin1(kRestPatchName), ToByteArray(patch.value())}},
                          &error))
            return fail(error);
    }
    if (!ReplaceFiles(folder, {{QStringLiteral("README.txt"), ReadmeText(steps, folder, hasRest)}},
                      &error))
        return fail(error);
    const QString restText =
        hasRest ? QStringLiteral("patches/%1 with the %2 bytes the tables do not rebuild")
                      .arg(QString::fromLatin1(kRestPatchName))
                      .arg(DifferingBytes(clean, rest.rom))
                : QStringLiteral("no patch: the tables rebuild every byte");
    return {true, QStringLiteral("The hack folder %1 was written: %2 table files and %3. Build it "
                                 "with: %4")
                      .arg(QuotedPath(folder))
                      .arg(tables.size())
                      .arg(restText, BuildCommand(steps.program, folder))};
}

} // namespace desktop
