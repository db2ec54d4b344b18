/*
 * Switches the program's message, dialog and browser handlers between two sets. The failing set is
 * installed before the first test and reports a test failure for whatever reaches it. A recorder's
 * constructor replaces it with handlers that note each request, except the credits one, and give
 * prepared answers; its destructor puts the failing set back. The handlers are shared by the whole
 * process, so recorders must not overlap: the first one destroyed would cut off the other.
 */
#include "UiSeams.h"

#include "forms/Seams.h"

#include <PatchDialogs.h>

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace mirelle::testing {

namespace {

// Covers the same handlers as the recorder's constructor. A handler replaced there but not here
// would keep pointing at a destroyed recorder. ADD_FAILURE does not stop the test, so the handlers
// that owe an answer return a refusal and the calling code carries on.
void InstallFailingHandlers() {
    SetMessageHandler([](QWidget*, QMessageBox::Icon, const QString&, const QString& text) {
        ADD_FAILURE() << "unexpected message: " << text.toStdString();
    });
    SetOpenFileHandler([](QWidget*, const QString&, int, const QString&) {
        ADD_FAILURE() << "unexpected open dialog";
        return QString();
    });
    SetWebPageHandler([](const QUrl& address) {
        ADD_FAILURE() << "unexpected web page: " << address.toString().toStdString();
    });
    SetFolderHandler([](QWidget*, const QString&) {
        ADD_FAILURE() << "unexpected folder dialog";
        return QString();
    });
    SetSaveFileHandler([](QWidget*, const QString&, int, const QString&) {
        ADD_FAILURE() << "unexpected save dialog";
        return QString();
    });
    desktop::SetConfirmPatchHandler([](const QString& patch, const romkit::PatchInfo&) {
        ADD_FAILURE() << "unexpected patch details: " << patch.toStdString();
        return false;
    });
    desktop::SetPatchCreditsHandler([]() -> std::optional<desktop::PatchCredits> {
        ADD_FAILURE() << "unexpected patch credits";
        return std::nullopt;
    });
    SetQuestionHandler([](QWidget*, const QString&, const QString& text) {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return false;
    });
    SetChoiceHandler([](QWidget*, const QString&, const QString& text, QMessageBox::StandardButtons,
                        QMessageBox::StandardButton) {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return QMessageBox::Cancel;
    });
}

class NoDialogsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { InstallFailingHandlers(); }
};

// GoogleTest owns the environment and deletes it.
[[maybe_unused]] ::testing::Environment* const noDialogs =
    ::testing::AddGlobalTestEnvironment(new NoDialogsEnvironment);

} // namespace

// The lambdas that record hold `this` and read the answers when called, so a test can change an
// answer between two requests.
SeamRecorder::SeamRecorder() {
    SetMessageHandler(
        [this](QWidget*, QMessageBox::Icon icon, const QString& title, const QString& text) {
            messages.append({icon, title, text});
        });
    SetOpenFileHandler(
        [this](QWidget*, const QString& filter, int initialFilter, const QString& title) {
            dialogs.append({filter, initialFilter, title});
            // With openAnswers {a, b} and nextPath c, successive dialogs get a, b, c, c: the list
            // is used up, nextPath stays.
            return openAnswers.isEmpty() ? nextPath : openAnswers.takeFirst();
        });
    SetSaveFileHandler(
        [this](QWidget*, const QString& filter, int initialFilter, const QString& title) {
            saveDialogs.append({filter, initialFilter, title});
            return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
        });
    desktop::SetConfirmPatchHandler([this](const QString& patch, const romkit::PatchInfo&) {
        patchDetails.append(patch);
        return true;
    });
    // An engaged optional counts as OK even with default fields; nullopt, as in the failing set,
    // is the refusal.
    desktop::SetPatchCreditsHandler(
        []() { return std::optional<desktop::PatchCredits>(desktop::PatchCredits{}); });
    SetQuestionHandler([this](QWidget*, const QString&, const QString& text) {
        questions.append(text);
        return answerYes;
    });
    SetChoiceHandler([this](QWidget*, const QString& title, const QString& text,
                            QMessageBox::StandardButtons buttons,
                            QMessageBox::StandardButton defaultButton) {
        choices.append({title, text, buttons, defaultButton});
        return nextChoice;
    });
    SetWebPageHandler([this](const QUrl& address) { pages.append(address); });
    SetFolderHandler([this](QWidget*, const QString& start) {
        folderStarts.append(start);
        return nextFolder;
    });
}

SeamRecorder::~SeamRecorder() {
    InstallFailingHandlers();
}

// Each entry in /proc/self/fd is a link to what the descriptor has open. On a system without that
// folder the list is empty and the answer is false.
bool IsOpenInThisProcess(const QString& path) {
    // The kernel's links name the file with symbolic links resolved, so the path has to be
    // resolved too before the two can be compared as text.
    const QString target = QFileInfo(path).canonicalFilePath();
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo& entry : descriptors.entryInfoList(QDir::System | QDir::NoDotAndDotDot)) {
        if (entry.symLinkTarget() == target)
            return true;
    }
    return false;
}

} // namespace mirelle::testing
