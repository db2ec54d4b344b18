// HalvardEdit's Data-file parser on any text. A text is refused only for a quote, and with a
// message; the fields of an accepted one, written out again (quoted, unless a field holds a quote
// and so came unquoted), split into the same fields.
#include "FuzzSupport.h"

#include "core/DataFiles.h"

namespace {

QString JoinFields(const QStringList& fields) {
    QString text;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            text += i % 3 == 0 ? QStringLiteral("\r\n") : QStringLiteral(", ");
        const QString& field = fields[i];
        text += field.contains(u'"') ? field : u'"' + field + u'"';
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Data files are read as Latin-1, one character per byte.
    const QString text =
        QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString error;
    const auto fields = halvard::SplitDataFields(text, &error);
    if (!fields) {
        fuzz::Require(!error.isEmpty(), "a text was refused without a message");
        fuzz::Require(text.contains(u'"'), "a text without quotes was refused");
        return 0;
    }
    QString againError;
    const auto again = halvard::SplitDataFields(JoinFields(*fields), &againError);
    fuzz::Require(again.has_value(), "fields written out again were refused");
    fuzz::Require(*again == *fields, "fields written out again split otherwise");
    return 0;
}
