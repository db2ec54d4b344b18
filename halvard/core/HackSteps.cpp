#include "HackSteps.h"

#include "OpenSave.h"
#include "PatchFiles.h"
#include "TableExport.h"
#include "TableImport.h"

#include <PatchFileHelpers.h>

#include <memory>
#include <optional>

namespace halvard {

namespace {

RomImage ToImage(const QByteArray& bytes) {
    return {bytes.begin(), bytes.end()};
}

QByteArray ToBytes(const RomImage& image) {
    return {reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(image.size())};
}

const QString kNotAnImage =
    QStringLiteral("the image is incompatible with this program: its tables cannot be found.");

} // namespace

desktop::HackSteps HackSteps(const EditorState& lists) {
    // The Data lists, shared by the steps; each opens the image it is given into a state of its
    // own, as the open dialog does.
    const auto data = std::make_shared<EditorState>(lists);
    const auto open = [data](const QByteArray& rom) {
        return StateForRawImage(*data, ToImage(rom), QString(), FileBytes());
    };
    desktop::HackSteps steps;
    steps.program = QStringLiteral("HalvardEdit");
    steps.readRom = [](const QString& path, const QString& what, QByteArray* rom, QString* error) {
        return desktop::ReadWholeFile(path, what, rom, error, rom::kLargestImageSize);
    };
    steps.importTables = [open](QByteArray& rom, const QString& folder) {
        std::optional<EditorState> state = open(rom);
        if (!state)
            return kNotAnImage;
        const ImportOutcome imported = ImportTables(*state, folder);
        if (!imported.ok)
            return imported.message;
        // As "Save Rom" writes it: the names the import changed encoded into their tables.
        rom = ToBytes(ImageToSave(*state));
        return QString();
    };
    steps.updateChecksum = [](QByteArray& rom) {
        RomImage image = ToImage(rom);
        if (!WriteCorrectChecksum(image, image))
            return QStringLiteral("The image is too short to hold its checksum.");
        rom = ToBytes(image);
        return QString();
    };
    steps.exportTables = [open](const QByteArray& rom, std::vector<desktop::FileToWrite>* files,
                                QString* error) {
        const std::optional<EditorState> state = open(rom);
        if (!state) {
            *error = QStringLiteral("The hacked ROM: ") + kNotAnImage;
            return false;
        }
        for (const tablefiles::ExportTable& table : ExportTables(*state))
            files->push_back({table.fileName, ExportTableText(table)});
        return true;
    };
    return steps;
}

} // namespace halvard
