#pragma once
// What the main window's File menu tests share: the fixture image open in the main window, the
// file dialogs answered in turn, and the program run as a script runs it.

#include "forms/FileDialogs.h"
#include "ui/MainWindow.h"

#include "EditorTestSupport.h"
#include "MessageRecorder.h"
#include "RunProgram.h"

#include <PatchDialogs.h>

#include <QAction>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace halvard::testing_support {

// HalvardEdit as built, run with `arguments` without a window.
inline testing_common::ProgramRun RunHalvardEdit(const QStringList& arguments) {
    return testing_common::RunProgram(QStringLiteral(HALVARDEDIT_PROGRAM), arguments);
}

using fixture::ReadFile;

// Answers the file dialogs in turn (none left: cancelled) and records what they asked. The patch
// dialogs between them are answered too: the details of a patch with OK (recorded in
// `patchDetails`), the credits of a new BPS patch with OK and every field empty.
struct FileAnswers {
    FileAnswers() {
        SetFileDialogHandler([this](const FileDialogRequest& request) {
            requests.append(request);
            return answers.isEmpty() ? QString() : answers.takeFirst();
        });
        desktop::SetConfirmPatchHandler([this](const QString& patch, const romkit::PatchInfo&) {
            patchDetails.append(patch);
            return true;
        });
        desktop::SetPatchCreditsHandler(
            [] { return std::optional<desktop::PatchCredits>(desktop::PatchCredits{}); });
    }
    ~FileAnswers() {
        SetFileDialogHandler({});
        desktop::SetConfirmPatchHandler({});
        desktop::SetPatchCreditsHandler({});
    }
    FileAnswers(const FileAnswers&) = delete;
    FileAnswers& operator=(const FileAnswers&) = delete;

    QList<FileDialogRequest> requests;
    QStringList answers;
    QStringList patchDetails;
};

// The main window with game.bin, the fixture image as `clean` holds it, open.
class OpenImageWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        clean = fixture::BuildImage();
        gamePath = dir.filePath("game.bin");
        ASSERT_TRUE(fixture::WriteImageFile(clean, gamePath));
        window = std::make_unique<MainWindow>(state);
        window->show();
        ASSERT_TRUE(window->openRom(gamePath));
    }
    // Chooses the menu item `name`, which must be there and enabled.
    void Trigger(const char* name) {
        QAction* action = window->findChild<QAction*>(QLatin1String(name));
        ASSERT_NE(action, nullptr) << name;
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
    }

    QTemporaryDir dir;
    EditorState state = fixture::MakeState();
    RomImage clean;
    QString gamePath;
    std::unique_ptr<MainWindow> window;
    FileAnswers files;
    MessageRecorder messages;
};

} // namespace halvard::testing_support
