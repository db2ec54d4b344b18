/*
 * Converts the SMD dump at state.romPath into the file named in Text1. The constructor reads the
 * dump once and keeps either its bytes or the error text; each press of Save runs convert, which
 * passes the conversion to the `replace` callback and then reports the outcome. Later saves do not
 * read the dump from disk again.
 */
#include "SmdConverter.h"

#include "core/SmdConversion.h"
#include "forms/Messages.h"
#include "forms/NamedControls.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace halvard {

SmdConverter::SmdConverter(const EditorState& state, ReplaceImage replaceImage, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      replace(std::move(replaceImage)), text1(Named<QLineEdit>(this, "Text1")),
      cmdSave(Named<QPushButton>(this, "cmdSave", QStringLiteral("Save"))),
      cmdCancel(Named<QPushButton>(this, "cmdCancel", QStringLiteral("Cancel"))) {
    setObjectName(QStringLiteral("SmdConverter"));
    setWindowTitle(QStringLiteral("SMD -> BIN Converter"));
    // With no autoDefault button, Enter in Text1 does not start a conversion.
    cmdSave->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    text1->setMinimumWidth(420);

    connect(cmdSave, &QPushButton::clicked, this, &SmdConverter::convert);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // A failed read is not reported here: the dialog still opens, and convert refuses once it
    // finds readError set.
    if (auto read = ReadSmdDump(state.romPath, &readError))
        dump = std::move(*read);
    text1->setText(ConvertedImagePath(state.romPath));
}

// The dialog stays open after a conversion, whatever its outcome.
void SmdConverter::convert() {
    if (!readError.isEmpty()) {
        ShowMessage(QStringLiteral("The dump could not be read; nothing was converted.\n") +
                        readError,
                    QMessageBox::Critical);
        return;
    }
    // The callback returns only a bool, so the lambda leaves the full result here for the messages
    // below. It returns true for Converted alone, so no other outcome makes `next` the open image.
    ConversionResult result;
    replace([this, &result](EditorState& next) {
        result = ConvertSmdDump(next, dump, text1->text());
        return result.outcome == ConversionOutcome::Converted;
    });
    switch (result.outcome) {
    case ConversionOutcome::Converted:
        ShowMessage(message::kSaved);
        return;
    case ConversionOutcome::Incompatible:
        ShowMessage(message::kIncompatible, QMessageBox::Warning);
        return;
    case ConversionOutcome::WriteFailed:
        ShowMessage(QStringLiteral("The converted image could not be written; nothing was "
                                   "changed.\n") +
                        result.error,
                    QMessageBox::Critical);
        return;
    }
}

} // namespace halvard
