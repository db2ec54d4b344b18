/*
 * Reads patch files, describes them as text, builds or checks the metadata for a BPS patch and
 * applies a list of patches in memory. File access goes through ReadWholeFile and the patch
 * formats through romkit; errors from both are passed on as text for the user. PatchDetailLines
 * gives the lines that PatchDetailsDialog splits again into key and value, so the two must agree
 * on the ": " between them.
 */
#include "PatchDetails.h"

#include "PatchFileHelpers.h"

#include <QStringDecoder>
#include <QXmlStreamWriter>

#include <algorithm>
#include <utility>

namespace desktop {

namespace {

// QByteArray holds plain char, so its pointer is recast to the unsigned bytes romkit takes.
romkit::ByteSpan Span(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

QString SizeInBytes(std::uint64_t size) {
    return QStringLiteral("%1 bytes").arg(size);
}

QString Crc(std::uint32_t crc) {
    return QString::fromStdString(romkit::Crc32Text(crc));
}

QString MetadataText(const std::string& metadata) {
    if (metadata.empty())
        return QStringLiteral("none");
    // Trimming comes before the indent, so a line break at the end leaves no blank indented line:
    // "A\r\nB\r\n" gives "A", then "B" on a second line behind two spaces.
    QString text = QString::fromUtf8(metadata.data(), static_cast<qsizetype>(metadata.size()));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text.trimmed().replace(u'\n', QLatin1String("\n  "));
}

} // namespace

romkit::Result<romkit::PatchInfo> ReadPatchFileInfo(const QString& path) {
    QByteArray bytes;
    QString error;
    if (!ReadWholeFile(path, QStringLiteral("The patch"), &bytes, &error))
        return romkit::Result<romkit::PatchInfo>::Failure(error.toStdString());
    return romkit::ReadPatchInfo(Span(bytes));
}

QStringList PatchDetailLines(const romkit::PatchInfo& info) {
    QStringList lines{QStringLiteral("Format: ") + PatchFormatName(info.format)};
    // An IPS patch stores no file sizes or checksums, so the lines below are left out for it.
    if (info.format == romkit::PatchFormat::Ips) {
        lines << QStringLiteral("Records: %1").arg(info.records);
        if (info.truncatedTo)
            lines << QStringLiteral("Cuts the file to: ") + SizeInBytes(*info.truncatedTo);
        return lines;
    }
    lines << QStringLiteral("Source size: ") + SizeInBytes(info.sourceSize)
          << QStringLiteral("Source CRC32: ") + Crc(info.sourceCrc)
          << QStringLiteral("Target size: ") + SizeInBytes(info.targetSize)
          << QStringLiteral("Target CRC32: ") + Crc(info.targetCrc)
          << QStringLiteral("Patch CRC32: ") + Crc(info.patchCrc);
    // UPS shares the sizes and checksums above but has no metadata field.
    if (info.format == romkit::PatchFormat::Bps)
        lines << QStringLiteral("Metadata: ") + MetadataText(info.metadata);
    return lines;
}

QByteArray PatchMetadata(const PatchCredits& credits) {
    // Trimmed here, so a field of nothing but spaces counts as empty in both tests below.
    const std::pair<const char*, QString> fields[] = {
        {"title", credits.title.trimmed()},
        {"author", credits.author.trimmed()},
        {"description", credits.description.trimmed()}};
    // Without this early return, empty credits would still give an XML document with a bare
    // `patch` element.
    if (std::all_of(std::begin(fields), std::end(fields),
                    [](const auto& field) { return field.second.isEmpty(); }))
        return {};
    QByteArray xml;
    // The writer escapes what XML reserves, so a title "R&D" is stored as "R&amp;D" and needs no
    // care here.
    QXmlStreamWriter writer(&xml);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("patch"));
    for (const auto& [name, text] : fields) {
        if (!text.isEmpty())
            writer.writeTextElement(QString::fromLatin1(name), text);
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    return xml;
}

bool ReadMetadataFile(const QString& path, QByteArray* bytes, QString* error) {
    // 1 MiB, handed to ReadWholeFile as the limit for this file.
    constexpr qint64 kLargestMetadata = 1024 * 1024;
    const QString what = QStringLiteral("The metadata file");
    if (!ReadWholeFile(path, what, bytes, error, kLargestMetadata))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The text itself is not used, but its type matters: decode() only returns a proxy, and the
    // conversion to QString does the decoding that sets the error flag. The caller's bytes stay as
    // they were read.
    [[maybe_unused]] const QString text = utf8.decode(*bytes);
    if (!utf8.hasError())
        return true;
    *error = QStringLiteral("%1 %2 is not UTF-8 text.").arg(what, QuotedPath(path));
    return false;
}

QString OutputReplacesPatch(const QString& outputPath, const QStringList& patchPaths) {
    // The patches are compared one by one, and the message for the first that the output would
    // replace is returned.
    for (const QString& patch : patchPaths) {
        const QString replaces = OutputReplacesInput(QStringLiteral("The patched ROM"), outputPath,
                                                     {{QStringLiteral("the patch"), patch}});
        if (!replaces.isEmpty())
            return replaces;
    }
    return {};
}

// `rom` is taken by value and replaced after each patch, so it holds the result so far. With no
// patches it comes back unchanged.
romkit::Result<romkit::Bytes> ApplyPatchFiles(const QStringList& patchPaths, romkit::Bytes rom,
                                              qint64 largest) {
    for (qsizetype i = 0; i < patchPaths.size(); ++i) {
        const auto refuse = [&](const QString& reason) {
            // A single patch needs no place; the second of three gives "Patch 2 of 3," and its
            // path before the reason. The path is filled in last, so that a "%1" inside a file
            // name is not taken for a placeholder.
            const QString place = patchPaths.size() == 1 ? QString()
                                                         : QStringLiteral("Patch %1 of %2, %3: ")
                                                               .arg(i + 1)
                                                               .arg(patchPaths.size())
                                                               .arg(QuotedPath(patchPaths[i]));
            return romkit::Result<romkit::Bytes>::Failure((place + reason).toStdString());
        };
        QByteArray patch;
        QString error;
        if (!ReadWholeFile(patchPaths[i], QStringLiteral("The patch"), &patch, &error))
            return refuse(error);
        romkit::Result<romkit::Bytes> patched = romkit::ApplyPatch(rom, Span(patch));
        if (!patched.ok())
            return refuse(QString::fromStdString(patched.error()));
        // Checked after each patch, so a result that is too large on the way is refused even if a
        // later patch would shrink it. Exactly `largest` bytes are still allowed.
        if (static_cast<qint64>(patched.value().size()) > largest)
            return refuse(QStringLiteral("The patched ROM would have %1 bytes, more than the %2 "
                                         "of the largest ROM of the game.")
                              .arg(patched.value().size())
                              .arg(SizeText(largest)));
        rom = std::move(patched).value();
    }
    return romkit::Result<romkit::Bytes>::Success(std::move(rom));
}

} // namespace desktop
