#pragma once
// The item editor: one 16-byte item record at a time, every accepted change written into the
// image at once.

#include "core/EditorState.h"
#include "forms/EditorForm.h"

#include <QList>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace halvard {

class Item : public EditorForm {
    Q_OBJECT

public:
    explicit Item(EditorState& state, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void fillLists();
    QLineEdit* addField(const char* name, int maxLength);
    void bindFields();
    void showItem(int index);
    bool recordShown() const;
    void storeCode(QComboBox* list, std::uint32_t field);
    void storeEquipFlags();
    void showByteInCaption(std::uint32_t field);
    void sortByName(bool byName);
    void rename();

    EditorState& state;
    // The record shown; nothing until an item is selected.
    std::optional<std::uint32_t> record;

    QComboBox* cboName;
    QComboBox* cboNameSorted;
    QPushButton* cmdSortName;
    QPushButton* cmdSortIndex;
    QPushButton* cmdRename;
    QComboBox* cboAttributeCode1;
    QComboBox* cboAttributeCode2;
    QComboBox* cboType;
    QComboBox* cboSpell;
    QLineEdit* txtAttribute1;
    QLineEdit* txtAttribute2;
    QLineEdit* txtMinRange;
    QLineEdit* txtMaxRange;
    QLineEdit* txtValue;
    QList<QCheckBox*> chkClass;
    // Caption labels that show their field's byte in the window caption when clicked.
    QHash<QLabel*, std::uint32_t> captionFields;
};

} // namespace halvard
