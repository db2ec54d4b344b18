#pragma once
// The promotion table: which class promotes to which, the special promotion items, and how
// many of the 17 pairs count as basic.

#include "core/EditorState.h"
#include "core/Promotions.h"
#include "forms/EditorForm.h"
#include "forms/NamedControls.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <optional>

namespace halvard {

class Promotions : public EditorForm {
    Q_OBJECT

public:
    explicit Promotions(EditorState& state, QWidget* parent = nullptr);

    void showAgain() override;

private:
    void layOutControls();
    void readTable();
    // The pair the user selected in List; -1 when none is.
    int selectedPair() const;
    // The table as the image holds it now, when it has pair `pair`.
    std::optional<promotion::PromotionTable> tableWithPair(int pair) const;
    void showPair(int pair);
    void storePair();
    void storeSpecialItem(int index);
    void reallocate();

    QListWidget* List = Named<QListWidget>(this, "List");
    QComboBox* cboClass = Named<QComboBox>(this, "cboClass");
    QComboBox* cboPromotion = Named<QComboBox>(this, "cboPromotion");
    QComboBox* cboSpecial = Named<QComboBox>(this, "cboSpecial");
    QGroupBox* specialFrame = nullptr;
    QLineEdit* ClassNumber = Named<QLineEdit>(this, "ClassNumber");
    QPushButton* cmdReallocate =
        Named<QPushButton>(this, "cmdReallocate", QStringLiteral("Reallocate"));
};

} // namespace halvard
