/*
 * Declares the item window, whose controls are created by the member initialisers and afterwards
 * laid out, bound and filled by the constructor. A control added here therefore also needs a place
 * in layOutControls and, if it edits the record, a line in bindFields.
 */
#pragma once
// The item editor: one 16-byte item record at a time, every accepted change written into the
// image at once.

#include "core/EditorState.h"
#include "core/ItemRecord.h"
#include "forms/EditorForm.h"
#include "forms/NamedControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>

namespace halvard {

class Item : public EditorForm {
    Q_OBJECT

public:
    explicit Item(EditorState& state, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOutControls();
    void bindFields();
    void fillLists();
    void showByteInCaption(ByteField field);
    void sortByName(bool byName);
    void rename();

    // The initialisers run after the EditorForm base is built and before the constructor body, so
    // layOutControls can count on every control being there.
    QComboBox* cboName = Named<QComboBox>(this, "cboName");
    QComboBox* cboNameSorted = Named<QComboBox>(this, "cboNameSorted");
    QPushButton* cmdSortName =
        Named<QPushButton>(this, "cmdSortName", QStringLiteral("Sort by Name"));
    QPushButton* cmdSortIndex =
        Named<QPushButton>(this, "cmdSortIndex", QStringLiteral("Sort by Index"));
    QPushButton* cmdRename = Named<QPushButton>(this, "cmdRename", QStringLiteral("Rename"));
    QComboBox* cboAttributeCode1 = Named<QComboBox>(this, "cboAttributeCode1");
    QComboBox* cboAttributeCode2 = Named<QComboBox>(this, "cboAttributeCode2");
    // The second argument matches the digits the largest value needs: 255 for an amount byte, 3
    // for a range, 65535 for the two-byte value.
    QLineEdit* txtAttribute1 = textField("txtAttribute1", 3);
    QLineEdit* txtAttribute2 = textField("txtAttribute2", 3);
    QLineEdit* txtMinRange = textField("txtMinRange", 1);
    QLineEdit* txtMaxRange = textField("txtMaxRange", 1);
    QLineEdit* txtValue = textField("txtValue", 5);
    QComboBox* cboType = Named<QComboBox>(this, "cboType");
    QComboBox* cboSpell = Named<QComboBox>(this, "cboSpell");
    QList<QCheckBox*> chkClass = NamedArray<QCheckBox>(this, "chkClass", item::kClassCount);
    // Caption labels that show their field's byte in the window caption when clicked.
    QHash<QLabel*, ByteField> captionFields;
};

} // namespace halvard
