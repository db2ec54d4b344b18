#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace mirelle {

enum class ResistanceDisplay;

// The resistance byte of the shown weapon or armor, edited through four element boxes ("Resist
// Fire", "Resist Water", "Resist Shadow", "Resist Lightning") and two amount boxes ("50%
// Resistance", "80% Resistance"). The boxes keep the byte in the hidden text box
// `ElementalResistanceTXT`, the holder, by adding and subtracting as they are ticked and
// unticked; the savers of weapons and armor write the holder.
//
// A box's handler runs whenever its state changes, by the user or by code, at once and to its
// end, also inside another handler: the boxes set each other, and the holder follows every step.
class ResistanceBoxes : public QWidget {
    Q_OBJECT
public:
    explicit ResistanceBoxes(QWidget* parent = nullptr);

    // Shows a stored resistance byte: the holder takes the byte, the boxes are cleared, and one
    // of the eight element-and-amount values is shown by its display.
    void Show(quint8 value);
    // One display procedure: sets every box's state and enabled flag in a fixed order (each
    // change runs that box's handler), then the holder.
    void Display(ResistanceDisplay display);

    // The element boxes row by row, then the amount boxes.
    QList<QWidget*> ReadingOrder() const;

    QString HolderText() const;
    // True while the holder names an element without its amount; nothing may be saved then.
    bool LacksAmount() const;

private:
    void ElementClicked(int element);
    void AmountClicked(QCheckBox* box, QCheckBox* other, int value);
    void AddToHolder(int amount);

    // Fire, water, shadow, lightning: the order of the element values.
    QCheckBox* elements[4] = {};
    QCheckBox* fifty = nullptr;
    QCheckBox* eighty = nullptr;
    QLineEdit* holder = nullptr;
};

} // namespace mirelle
