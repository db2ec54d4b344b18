#pragma once
// The two naming windows: a list of a name table's entries, the selected name as text and as
// one character code per line, and the table's size against the space the game gives it.

#include "core/EditorState.h"
#include "forms/EditorForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace halvard {

class NamingWindow : public EditorForm {
    Q_OBJECT

public:
    // Selects entry `index` as if the user had picked it (the editors' "Rename" buttons).
    void selectEntry(int index);
    // The names as the table now holds them (after a table import renamed some), in the list and
    // in the name shown.
    void showAgain() override;

protected:
    struct Kind {
        const char* objectName;
        const char* caption;
        const NameTableLayout& layout;
        // Whether the size labels are hidden once the tables have been relocated.
        bool hideSizeLabelsWhenRelocated;
    };
    NamingWindow(EditorState& state, NameTable& table, const Kind& kind, QWidget* parent);

    // Closing hands the edited names to the lists the editors opened afterwards show.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void showEntry(int index);
    void onNameEdited();
    void onCodesEdited();
    void storeName(const QByteArray& name);

    NameTable& table;
    const NameTableLayout& layout;
    QComboBox* cboName;
    QLineEdit* txtName;
    QPlainTextEdit* txtNameData;
    QLabel* lblSize;
    QLabel* lblMax;
};

class NameItemClass : public NamingWindow {
    Q_OBJECT
public:
    explicit NameItemClass(EditorState& state, QWidget* parent = nullptr);
};

class NameSpellHeroMonster : public NamingWindow {
    Q_OBJECT
public:
    explicit NameSpellHeroMonster(EditorState& state, QWidget* parent = nullptr);
};

} // namespace halvard
