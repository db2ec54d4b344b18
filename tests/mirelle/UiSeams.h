#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QUrl>

// Records what the window would show or start instead of showing or starting it. While one
// lives, messages, the open and folder dialogs and web pages go to it; without one, the test
// executable fails any test that would show a message box or a dialog, or open a browser.
namespace mirelle::testing {

struct RecordedMessage {
    QMessageBox::Icon icon;
    QString title;
    QString text;
};

struct RecordedChoice {
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton; // what Enter presses
};

struct RecordedDialog {
    QString filter;
    int initialFilter;
    QString title;
};

class SeamRecorder {
public:
    SeamRecorder();
    ~SeamRecorder();
    SeamRecorder(const SeamRecorder&) = delete;
    SeamRecorder& operator=(const SeamRecorder&) = delete;

    QList<RecordedMessage> messages;
    QList<RecordedDialog> dialogs;
    QList<QUrl> pages;
    // What the open dialog answers next (empty: the user cancelled).
    QString nextPath;
    // The folders the folder dialog started in, and what it answers (empty: cancelled).
    QStringList folderStarts;
    QString nextFolder;
    // Answers taken in turn before nextPath, for commands that ask for several files.
    QStringList openAnswers;
    // The save dialog: what it was shown and what it answers in turn (none left: cancelled).
    QList<RecordedDialog> saveDialogs;
    QStringList saveAnswers;
    // The patches whose details were shown (each answered OK); the credits dialog answers OK
    // with every field empty.
    QStringList patchDetails;
    // The yes/no questions asked, and the answer to all of them.
    QStringList questions;
    bool answerYes = false;
    // The questions with other buttons (apply, discard, cancel), and the answer to all of them.
    QList<RecordedChoice> choices;
    QMessageBox::StandardButton nextChoice = QMessageBox::Cancel;
};

// True when this process holds a descriptor open on the file at `path`.
bool IsOpenInThisProcess(const QString& path);

} // namespace mirelle::testing
