#pragma once
// Stat block insertion: gives a character one more stat block, or takes its last one away.

#include "core/EditorState.h"
#include "forms/NamedControls.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <optional>

namespace halvard {

class UserStep;

class InsertStats : public QWidget {
    Q_OBJECT

public:
    explicit InsertStats(EditorState& state, QWidget* parent = nullptr);

private:
    // The character the user selected, while the stat-block index holds it.
    std::optional<unsigned> selectedCharacter() const;
    void showBlockCount();
    void addBlock();
    void removeBlock();
    void renumberStatWindows(UserStep& step, unsigned at, int delta);

    EditorState& state;
    QListWidget* lstBlocks = Named<QListWidget>(this, "lstBlocks");
    QLabel* Label1 = Named<QLabel>(this, "Label1", QStringLiteral("Stat Blocks:"));
    QLabel* Label2 = Named<QLabel>(
        this, "Label2",
        QStringLiteral(
            "Close any open character stats screen before adding or removing stat blocks."));
    QPushButton* cmdAdd = Named<QPushButton>(this, "cmdAdd", QStringLiteral("Add Slot"));
    QPushButton* cmdRemove = Named<QPushButton>(this, "cmdRemove", QStringLiteral("Remove Slot"));
};

// The "Expand Stat Table" command: there is one insertion window; it is opened beside `from`
// when it is not open, and shown and brought forward when it is.
InsertStats* OpenInsertStats(QWidget* from, EditorState& state, QPointer<InsertStats>& window);

} // namespace halvard
