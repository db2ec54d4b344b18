#pragma once
// The shop editor: what each of the 31 stores sells, and a slot more or fewer for a store.

#include "core/EditorState.h"
#include "forms/EditorForm.h"
#include "forms/NamedControls.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

namespace halvard {

class Shops : public EditorForm {
    Q_OBJECT

public:
    explicit Shops(EditorState& state, QWidget* parent = nullptr);

    // The chosen store's slots are listed again.
    void showAgain() override;

private:
    void layOutControls();
    void fillLists();
    void selectStore(int store);
    void showStore();
    void addItem();
    void addSlot();
    void removeSlot();

    QComboBox* cboName = Named<QComboBox>(this, "cboName");
    QPushButton* cmdAddSlot = Named<QPushButton>(this, "cmdAddSlot", QStringLiteral("Add Slot"));
    QPushButton* cmdRemoveSlot =
        Named<QPushButton>(this, "cmdRemoveSlot", QStringLiteral("Remove Slot"));
    QListWidget* lstItems = Named<QListWidget>(this, "lstItems");
    QListWidget* lstInventory = Named<QListWidget>(this, "lstInventory");
    QPushButton* cmdAdd = Named<QPushButton>(this, "cmdAdd", QStringLiteral("Add >>"));
    // The store shown; none before one is chosen.
    int store = -1;
};

} // namespace halvard
