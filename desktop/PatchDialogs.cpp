/*
 * Asks the user about patches: whether to apply one after seeing its details, and which credits a
 * new BPS patch should carry. ConfirmPatch and AskPatchCredits first look for an installed handler
 * and let it answer in place of the dialog; without one they run the dialog modally.
 * AskPatchMetadata stands on top, deciding from the patch's path whether to ask at all and turning
 * the credits into metadata bytes. The handlers are shared by the whole program and stay until
 * they are replaced.
 */
#include "PatchDialogs.h"

#include "PatchFileHelpers.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace desktop {

namespace {

// A static inside the function is created at the first call, so a handler can be set even while
// other static objects are still being built. The reference lets Replace write to it.
ConfirmPatchHandler& confirmHandler() {
    static ConfirmPatchHandler handler;
    return handler;
}

PatchCreditsHandler& creditsHandler() {
    static PatchCreditsHandler handler;
    return handler;
}

// Returns the handler that was there before, so a caller can put it back later by setting it
// again.
template <class Handler> Handler Replace(Handler& slot, Handler handler) {
    Handler before = std::move(slot);
    slot = std::move(handler);
    return before;
}

QPlainTextEdit* TextBox(const char* name, QWidget* parent) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    // Tab moves on, as in every other field; the box is for a few lines.
    box->setTabChangesFocus(true);
    // Room for five lines and 12 pixels more: at a line spacing of 16 pixels the box is 92 high.
    box->setFixedHeight(box->fontMetrics().lineSpacing() * 5 + 12);
    return box;
}

// OK (the default, so Enter presses it) and Cancel at the right; Escape rejects any QDialog.
QPushButton* AddButtons(QDialog* dialog, QVBoxLayout* layout) {
    // The OK button is returned so that the caller can give it the focus. Both buttons only end
    // the dialog with a result; nothing is stored here.
    auto* ok = new QPushButton(QStringLiteral("&OK"), dialog);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), dialog);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    return ok;
}

QLabel* Caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

PatchDetailsDialog::PatchDetailsDialog(const QString& patchPath, const romkit::PatchInfo& info,
                                       QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("PatchDetails"));
    setWindowTitle(QStringLiteral("Apply Patch"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Caption(QStringLiteral("The patch %1:").arg(QuotedPath(patchPath)), this));
    auto* rows = new QFormLayout;
    // Has to match the key PatchDetailLines writes. That line is skipped because its text is
    // indented and says "none" when empty; the box further down shows the metadata as the patch
    // holds it.
    const QString metadataKey = QStringLiteral("Metadata");
    for (const QString& line : PatchDetailLines(info)) {
        // Splits at the first ": ", so a later one stays in the value. In "Source size: 524288
        // bytes" it is found at 11: the key is the 11 characters before it and the value starts at
        // 13.
        const qsizetype colon = line.indexOf(QLatin1String(": "));
        const QString key = line.left(colon);
        if (key == metadataKey)
            continue;
        auto* value = new QLabel(line.mid(colon + 2), this);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        rows->addRow(key + u':', value);
    }
    layout->addLayout(rows);
    // The other formats carry no metadata, so they get no box, while a BPS patch with empty
    // metadata gets one with the placeholder.
    if (info.format == romkit::PatchFormat::Bps) {
        QPlainTextEdit* metadata = TextBox("txtMetadata", this);
        metadata->setReadOnly(true);
        metadata->setPlaceholderText(QStringLiteral("The patch carries no metadata."));
        metadata->setPlainText(
            QString::fromUtf8(info.metadata.data(), static_cast<qsizetype>(info.metadata.size())));
        auto* label = new QLabel(QStringLiteral("Metadata:"), this);
        label->setBuddy(metadata);
        layout->addWidget(label);
        layout->addWidget(metadata);
    }
    layout->addWidget(Caption(QStringLiteral("Apply it? Next you choose the clean ROM and the file "
                                             "to write; nothing is written before."),
                              this));
    // Nothing here is typed: the keys go to OK, so Enter applies at once.
    AddButtons(this, layout)->setFocus();
    setMinimumWidth(440);
}

PatchCreditsDialog::PatchCreditsDialog(QWidget* parent)
    : QDialog(parent), title(new QLineEdit(this)), author(new QLineEdit(this)),
      description(TextBox("txtDescription", this)) {
    setObjectName(QStringLiteral("PatchCredits"));
    setWindowTitle(QStringLiteral("Create Patch"));
    title->setObjectName(QStringLiteral("txtTitle"));
    author->setObjectName(QStringLiteral("txtAuthor"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Caption(QStringLiteral("A BPS patch can carry its title, author and "
                                             "description, which patch tools show before they "
                                             "apply it. Leave them empty for none."),
                              this));
    // The ampersands make each label's letter a shortcut to its field, as QFormLayout makes the
    // field the label's buddy.
    auto* rows = new QFormLayout;
    rows->addRow(QStringLiteral("&Title:"), title);
    rows->addRow(QStringLiteral("&Author:"), author);
    rows->addRow(QStringLiteral("&Description:"), description);
    layout->addLayout(rows);
    AddButtons(this, layout);
    // Typing starts in the title. Enter there presses OK, the default button, while in the
    // description box it starts a new line.
    title->setFocus();
    setMinimumWidth(440);
}

// The fields are returned as typed; PatchMetadata does the trimming.
PatchCredits PatchCreditsDialog::credits() const {
    return {title->text(), author->text(), description->toPlainText()};
}

bool ConfirmPatch(QWidget* parent, const QString& patchPath, const romkit::PatchInfo& info) {
    // An installed handler decides alone: no dialog is made, and `parent` is not used.
    if (confirmHandler())
        return confirmHandler()(patchPath, info);
    PatchDetailsDialog dialog(patchPath, info, parent);
    return dialog.exec() == QDialog::Accepted;
}

ConfirmPatchHandler SetConfirmPatchHandler(ConfirmPatchHandler handler) {
    return Replace(confirmHandler(), std::move(handler));
}

std::optional<PatchCredits> AskPatchCredits(QWidget* parent) {
    if (creditsHandler())
        return creditsHandler()();
    PatchCreditsDialog dialog(parent);
    // No value means the user cancelled. That differs from credits with empty fields, which is
    // what OK gives when nothing was typed.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.credits();
}

PatchCreditsHandler SetPatchCreditsHandler(PatchCreditsHandler handler) {
    return Replace(creditsHandler(), std::move(handler));
}

// There are three outcomes. No value means cancelled, so the caller should stop; empty bytes mean
// a patch without metadata, either because the format is not BPS or because the fields were left
// empty; otherwise the bytes are the XML. Test for a value first, not for emptiness.
std::optional<QByteArray> AskPatchMetadata(QWidget* parent, const QString& patchPath) {
    // Settled before asking, so the user sees no credits dialog for a format that could not store
    // them.
    if (PatchFormatForPath(patchPath) != romkit::PatchFormat::Bps)
        return QByteArray();
    const std::optional<PatchCredits> credits = AskPatchCredits(parent);
    if (!credits)
        return std::nullopt;
    return PatchMetadata(*credits);
}

} // namespace desktop
