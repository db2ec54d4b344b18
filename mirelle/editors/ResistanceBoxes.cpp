#include "ResistanceBoxes.h"

#include "core/ItemResistance.h"
#include "forms/FrameControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>

namespace mirelle {

namespace {

constexpr int ElementValues[4] = {FireValue, WaterValue, ShadowValue, BoltValue};
// The element boxes each element handler clears, in the order it clears them.
constexpr int OtherElements[4][3] = {{1, 2, 3}, {0, 2, 3}, {1, 0, 3}, {1, 2, 0}};

} // namespace

ResistanceBoxes::ResistanceBoxes(QWidget* parent) : QWidget(parent) {
    const char* names[4] = {"FireCHK", "WaterCHK", "ShadowCHK", "BoltCHK"};
    const QString captions[4] = {tr("Resist Fire"), tr("Resist Water"), tr("Resist Shadow"),
                                 tr("Resist Lightning")};
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int e = 0; e < 4; ++e) {
        elements[e] = Named(new QCheckBox(captions[e], this), names[e]);
        grid->addWidget(elements[e], e / 2, e % 2);
    }
    fifty = Named(new QCheckBox(tr("50% Resistance"), this), "FiftyCHK");
    eighty = Named(new QCheckBox(tr("80% Resistance"), this), "EightyCHK");
    fifty->setEnabled(false);
    eighty->setEnabled(false);
    grid->addWidget(fifty, 2, 0);
    grid->addWidget(eighty, 2, 1);

    // The holder is never shown; its three-character limit is for typing only, so that code
    // can keep any value in it.
    holder = Named(new QLineEdit(QStringLiteral("0"), this), "ElementalResistanceTXT");
    LimitTyping(holder, 3);
    holder->hide();

    // On toggled, not stateChanged: when a nested handler sets the clicked box back, a mouse
    // click or the Space key emits no second stateChanged, and the holder would miss a step.
    for (int e = 0; e < 4; ++e)
        connect(elements[e], &QCheckBox::toggled, this, [this, e] { ElementClicked(e); });
    connect(fifty, &QCheckBox::toggled, this, [this] { AmountClicked(fifty, eighty, FiftyValue); });
    connect(eighty, &QCheckBox::toggled, this,
            [this] { AmountClicked(eighty, fifty, EightyValue); });
}

QList<QWidget*> ResistanceBoxes::ReadingOrder() const {
    return {elements[0], elements[1], elements[2], elements[3], fifty, eighty};
}

void ResistanceBoxes::Show(quint8 value) {
    holder->setText(QString::number(value));
    Display(ResistanceDisplay::Empty);
    // The first pass can leave 50% enabled when the previous item showed 80%; the second
    // leaves both amount boxes disabled.
    if (value == 0)
        Display(ResistanceDisplay::Empty);
    if (const auto display = DisplayForByte(value); display && value != 0)
        Display(*display);
}

void ResistanceBoxes::Display(ResistanceDisplay display) {
    // Each state change runs that box's handler; the holder is set last, so it always ends
    // with the procedure's value.
    const ResistanceLook& look = LookOf(display);
    for (int e = 0; e < 4; ++e) {
        elements[e]->setChecked(look.elements[e].checked);
        elements[e]->setEnabled(look.elements[e].enabled);
    }
    fifty->setEnabled(look.fifty.enabled);
    fifty->setChecked(look.fifty.checked);
    eighty->setEnabled(look.eighty.enabled);
    eighty->setChecked(look.eighty.checked);
    holder->setText(QString::number(look.holder));
}

QString ResistanceBoxes::HolderText() const {
    return holder->text();
}

bool ResistanceBoxes::LacksAmount() const {
    return HolderLacksAmount(holder->text());
}

void ResistanceBoxes::AddToHolder(int amount) {
    holder->setText(QString::number(holder->text().toInt() + amount));
}

void ResistanceBoxes::ElementClicked(int element) {
    QCheckBox* box = elements[element];
    if (box->checkState() == Qt::Checked) {
        for (int other : OtherElements[element]) {
            elements[other]->setChecked(false);
            elements[other]->setEnabled(false);
        }
        fifty->setEnabled(true);
        // Fire comes with 50% at once; the other elements leave the amount to the user.
        if (element == 0)
            fifty->setChecked(true);
        else
            eighty->setEnabled(true);
        AddToHolder(ElementValues[element]);
    } else if (box->checkState() == Qt::Unchecked) {
        for (int other : OtherElements[element]) {
            elements[other]->setChecked(false);
            elements[other]->setEnabled(true);
        }
        fifty->setEnabled(false);
        eighty->setEnabled(false);
        AddToHolder(-ElementValues[element]);
    }
}

void ResistanceBoxes::AmountClicked(QCheckBox* box, QCheckBox* other, int value) {
    if (box->checkState() == Qt::Checked) {
        other->setChecked(false);
        other->setEnabled(false);
        AddToHolder(value);
    } else if (box->checkState() == Qt::Unchecked) {
        other->setChecked(false);
        other->setEnabled(true);
        AddToHolder(-value);
    }
}

} // namespace mirelle
