#include "Levels.h"

#include "forms/FormHelpers.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include <vector>

namespace halvard {

namespace {

QGroupBox* FrameAround(QWidget* field, const QString& caption, QWidget* parent) {
    auto* frame = new QGroupBox(caption, parent);
    (new QVBoxLayout(frame))->addWidget(field);
    return frame;
}

} // namespace

Levels::Levels(EditorState& editorState, QWidget* parent) : EditorForm(parent), state(editorState) {
    setObjectName(QStringLiteral("Levels"));
    setWindowTitle(QStringLiteral("Levels"));

    QLineEdit* txtMaxLevel = addField("txtMaxLevel", {levels::kMaxLevel});
    QLineEdit* txtMaxLevelPro = addField("txtMaxLevelPro", {levels::kMaxLevelPromoted});
    QLineEdit* txtProLevel =
        addField("txtProLevel", {levels::kPromotionLevel, levels::kPromotionLevelCopy});

    // The promoted cap's field sits under the "Max Level" caption and the cap's field under
    // "Max Level Promoted", as the window has always been laid out.
    auto* column = new QVBoxLayout(this);
    column->addWidget(FrameAround(txtMaxLevelPro, QStringLiteral("Max Level"), this));
    column->addWidget(FrameAround(txtMaxLevel, QStringLiteral("Max Level Promoted"), this));
    column->addWidget(FrameAround(txtProLevel, QStringLiteral("Promotion Level"), this));

    // Load
    EnableTextFields(this, false);
    txtMaxLevel->setText(QString::number(state.image[levels::kMaxLevel]));
    txtMaxLevelPro->setText(QString::number(state.image[levels::kMaxLevelPromoted]));
    txtProLevel->setText(QString::number(state.image[levels::kPromotionLevel]));
    EnableTextFields(this, true);
}

QLineEdit* Levels::addField(const char* name, std::initializer_list<std::uint32_t> offsets) {
    auto* field = new QLineEdit(this);
    field->setObjectName(QLatin1String(name));
    field->setAlignment(Qt::AlignRight);
    const std::vector<std::uint32_t> targets(offsets);
    bindNumericField(field, {}, [this, targets](int value) {
        for (std::uint32_t offset : targets)
            state.image[offset] = static_cast<std::uint8_t>(value);
    });
    return field;
}

} // namespace halvard
