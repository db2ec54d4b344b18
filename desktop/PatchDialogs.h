#pragma once
// The two dialogs both programs show around a patch: the details of a chosen patch before it is
// applied ("Apply Patch"), and the credits a BPS patch carries ("Create Patch"). Each has OK
// (Enter, Alt+O) and Cancel (Escape, Alt+C). Both are asked for through one function, so that a
// test can answer in place of the modal dialog, as it answers the file dialogs; without a
// handler the real dialog is shown.

#include "PatchDetails.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLineEdit;
class QPlainTextEdit;

namespace desktop {

// "Apply Patch": the file's name, a row for each detail (PatchDetailLines) and, for BPS, the
// metadata in a read-only box (txtMetadata). OK is cmdOK, Cancel cmdCancel.
class PatchDetailsDialog : public QDialog {
public:
    PatchDetailsDialog(const QString& patchPath, const romkit::PatchInfo& info,
                       QWidget* parent = nullptr);
};

// "Create Patch": title (txtTitle), author (txtAuthor) and description (txtDescription) for a BPS
// patch, stored as its metadata by PatchMetadata. OK is cmdOK, Cancel cmdCancel.
class PatchCreditsDialog : public QDialog {
public:
    explicit PatchCreditsDialog(QWidget* parent = nullptr);
    PatchCredits credits() const;

private:
    QLineEdit* title;
    QLineEdit* author;
    QPlainTextEdit* description;
};

// True when the user chose OK in the details of the patch at `patchPath`.
bool ConfirmPatch(QWidget* parent, const QString& patchPath, const romkit::PatchInfo& info);
using ConfirmPatchHandler =
    std::function<bool(const QString& patchPath, const romkit::PatchInfo& info)>;
// Installs `handler` (an empty one restores the dialog) and returns the one before.
ConfirmPatchHandler SetConfirmPatchHandler(ConfirmPatchHandler handler);

// The credits the user gave; nothing when the user cancelled.
std::optional<PatchCredits> AskPatchCredits(QWidget* parent);
using PatchCreditsHandler = std::function<std::optional<PatchCredits>()>;
PatchCreditsHandler SetPatchCreditsHandler(PatchCreditsHandler handler);

// The metadata a new patch at `patchPath` carries: for BPS the credits asked for (nothing when the
// user cancelled), for a patch without metadata none.
std::optional<QByteArray> AskPatchMetadata(QWidget* parent, const QString& patchPath);

} // namespace desktop
