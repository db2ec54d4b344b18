#include "Item.h"

#include "ItemRecord.h"
#include "NamingWindow.h"
#include "forms/FormHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace halvard {

namespace {

QComboBox* NamedList(const char* name, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    return list;
}

QPushButton* NamedButton(const char* name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// Fills a list from a code list, each entry carrying its code, with nothing selected and no
// handler run.
void FillCodeList(QComboBox* list, const CodeList& codes) {
    const QSignalBlocker blocker(list);
    for (const CodeEntry& entry : codes)
        AddCodeEntry(list, entry.name, entry.code);
    list->setCurrentIndex(-1);
}

} // namespace

Item::Item(EditorState& editorState, QWidget* parent)
    : EditorForm(parent), state(editorState), cboName(NamedList("cboName", this)),
      cboNameSorted(NamedList("cboNameSorted", this)),
      cmdSortName(NamedButton("cmdSortName", QStringLiteral("Sort by Name"), this)),
      cmdSortIndex(NamedButton("cmdSortIndex", QStringLiteral("Sort by Index"), this)),
      cmdRename(NamedButton("cmdRename", QStringLiteral("Rename"), this)),
      cboAttributeCode1(NamedList("cboAttributeCode1", this)),
      cboAttributeCode2(NamedList("cboAttributeCode2", this)), cboType(NamedList("cboType", this)),
      cboSpell(NamedList("cboSpell", this)), txtAttribute1(addField("txtAttribute1", 3)),
      txtAttribute2(addField("txtAttribute2", 3)), txtMinRange(addField("txtMinRange", 1)),
      txtMaxRange(addField("txtMaxRange", 1)), txtValue(addField("txtValue", 5)) {
    setObjectName(QStringLiteral("Item"));
    setWindowTitle(QStringLiteral("Items"));
    buildControls();

    // Load
    EnableTextFields(this, false);
    fillLists();
    bindFields();

    for (QComboBox* names : {cboName, cboNameSorted}) {
        connect(names, &QComboBox::currentIndexChanged, this, [this, names](int index) {
            if (index < 0)
                return;
            EnableTextFields(this, true);
            showItem(CodeAt(names, index));
        });
    }
    connect(cmdSortName, &QPushButton::clicked, this, [this] { sortByName(true); });
    connect(cmdSortIndex, &QPushButton::clicked, this, [this] { sortByName(false); });
    connect(cmdRename, &QPushButton::clicked, this, &Item::rename);
    connect(cboType, &QComboBox::currentIndexChanged, this,
            [this] { storeCode(cboType, item::kType); });
    connect(cboSpell, &QComboBox::currentIndexChanged, this,
            [this] { storeCode(cboSpell, item::kSpell); });
    connect(cboAttributeCode1, &QComboBox::currentIndexChanged, this,
            [this] { storeCode(cboAttributeCode1, item::kAttributeCode1); });
    connect(cboAttributeCode2, &QComboBox::currentIndexChanged, this,
            [this] { storeCode(cboAttributeCode2, item::kAttributeCode2); });
    for (QCheckBox* box : chkClass)
        connect(box, &QCheckBox::toggled, this, &Item::storeEquipFlags);
}

QLineEdit* Item::addField(const char* name, int maxLength) {
    auto* field = new QLineEdit(this);
    field->setObjectName(QLatin1String(name));
    // A byte shown in a one-character field must not be cut, so only typing is limited.
    limitTypedLength(field, maxLength);
    return field;
}

void Item::buildControls() {
    cboNameSorted->hide();
    auto* select = new QGroupBox(QStringLiteral("Select"), this);
    auto* selectLayout = new QGridLayout(select);
    selectLayout->addWidget(cboName, 0, 0, 1, 3);
    selectLayout->addWidget(cboNameSorted, 1, 0, 1, 3);
    selectLayout->addWidget(cmdSortName, 2, 0);
    selectLayout->addWidget(cmdSortIndex, 2, 1);
    selectLayout->addWidget(cmdRename, 2, 2);

    auto* fields = new QGridLayout;
    const auto addRow = [&](const char* labelName, const QString& caption, QWidget* control,
                            QWidget* second = nullptr) {
        const int row = fields->rowCount();
        auto* label = new QLabel(caption, this);
        label->setObjectName(QLatin1String(labelName));
        fields->addWidget(label, row, 0);
        fields->addWidget(control, row, 1);
        if (second)
            fields->addWidget(second, row, 2);
        return label;
    };
    const auto clickable = [&](QLabel* label, std::uint32_t field) {
        captionFields.insert(label, field);
        label->installEventFilter(this);
    };
    clickable(addRow("lblType", QStringLiteral("Type"), cboType), item::kType);
    clickable(addRow("lblSpell", QStringLiteral("Spell"), cboSpell), item::kSpell);
    clickable(
        addRow("lblAttribute1", QStringLiteral("Attribute 1"), cboAttributeCode1, txtAttribute1),
        item::kAttributeCode1);
    clickable(
        addRow("lblAttribute2", QStringLiteral("Attribute 2"), cboAttributeCode2, txtAttribute2),
        item::kAttributeCode2);
    addRow("lblMinRange", QStringLiteral("Min Range"), txtMinRange);
    addRow("lblMaxRange", QStringLiteral("Max Range"), txtMaxRange);
    addRow("lblValue", QStringLiteral("Value (GP)"), txtValue);

    auto* classes = new QGroupBox(QStringLiteral("Equipable Class"), this);
    auto* classLayout = new QGridLayout(classes);
    for (int k = 0; k < item::kClassCount; ++k) {
        auto* box = new QCheckBox(classes);
        box->setObjectName(QStringLiteral("chkClass_%1").arg(k));
        classLayout->addWidget(box, k / 4, k % 4);
        chkClass.append(box);
    }

    auto* column = new QVBoxLayout(this);
    column->addWidget(select);
    column->addLayout(fields);
    column->addWidget(classes);
}

void Item::fillLists() {
    const ReferenceLists& lists = state.lists;
    for (int k = 0; k < item::kClassCount && k < lists.classNames.size(); ++k)
        chkClass[k]->setText(lists.classNames[k]);

    const QSignalBlocker blockName(cboName);
    const QSignalBlocker blockSorted(cboNameSorted);
    const auto itemCount = static_cast<int>(std::min<std::size_t>(
        static_cast<std::size_t>(lists.itemNames.size()), state.itemOffsets.size()));
    for (int i = 0; i < itemCount; ++i)
        AddCodeEntry(cboName, lists.itemNames[i], i);
    std::vector<int> sorted(static_cast<std::size_t>(itemCount));
    std::iota(sorted.begin(), sorted.end(), 0);
    std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) {
        return lists.itemNames[a].compare(lists.itemNames[b], Qt::CaseInsensitive) < 0;
    });
    for (int i : sorted)
        AddCodeEntry(cboNameSorted, lists.itemNames[i], i);
    cboName->setCurrentIndex(-1);
    cboNameSorted->setCurrentIndex(-1);

    FillCodeList(cboAttributeCode1, lists.attributeCodes);
    FillCodeList(cboAttributeCode2, lists.attributeCodes);
    FillCodeList(cboType, lists.itemTypeCodes);
    FillCodeList(cboSpell, lists.spellCodes);
}

void Item::bindFields() {
    const auto storeByte = [this](std::uint32_t field) {
        return [this, field](int value) {
            if (recordShown())
                state.image[*record + field] = static_cast<std::uint8_t>(value);
        };
    };
    bindNumericField(txtAttribute1, {}, storeByte(item::kAttribute1));
    bindNumericField(txtAttribute2, {}, storeByte(item::kAttribute2));
    NumericRule range;
    range.maxValue = item::kMaxRangeValue;
    range.overMaxMessage = QStringLiteral("Invalid input");
    bindNumericField(txtMinRange, range, storeByte(item::kMinRange));
    bindNumericField(txtMaxRange, range, storeByte(item::kMaxRange));
    NumericRule word;
    word.wordWidth = true;
    bindNumericField(txtValue, word, [this](int value) {
        if (recordShown())
            item::WriteValue(state.image, *record, value);
    });
}

void Item::showItem(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= state.itemOffsets.size() ||
        !item::RecordFits(state.image, state.itemOffsets[static_cast<std::size_t>(index)]))
        return;
    const Filling filling(*this);
    const std::uint32_t r = state.itemOffsets[static_cast<std::size_t>(index)];
    record = r;
    const RomImage& image = state.image;
    SelectByCode(cboType, image[r + item::kType]);
    SelectByCode(cboSpell, image[r + item::kSpell]);
    txtValue->setText(QString::number(item::ReadValue(image, r)));
    txtMinRange->setText(QString::number(image[r + item::kMinRange]));
    txtMaxRange->setText(QString::number(image[r + item::kMaxRange]));
    SelectByCode(cboAttributeCode1, image[r + item::kAttributeCode1]);
    SelectByCode(cboAttributeCode2, image[r + item::kAttributeCode2]);
    txtAttribute1->setText(QString::number(image[r + item::kAttribute1]));
    txtAttribute2->setText(QString::number(image[r + item::kAttribute2]));
    const item::EquipClasses classes =
        item::DecodeEquipFlags(item::ReadEquipBytes(image, r), state.lists.equipFlags);
    for (int k = 0; k < item::kClassCount; ++k)
        chkClass[k]->setChecked(classes[static_cast<std::size_t>(k)]);
}

bool Item::recordShown() const {
    // Another file may have been opened since the record was shown; never write past its end.
    return record && item::RecordFits(state.image, *record);
}

void Item::storeCode(QComboBox* list, std::uint32_t field) {
    if (filling() || !recordShown() || list->currentIndex() < 0)
        return;
    state.image[*record + field] = static_cast<std::uint8_t>(CodeAt(list, list->currentIndex()));
}

void Item::storeEquipFlags() {
    if (filling() || !recordShown())
        return;
    item::EquipClasses classes{};
    for (int k = 0; k < item::kClassCount; ++k)
        classes[static_cast<std::size_t>(k)] = chkClass[k]->isChecked();
    item::WriteEquipBytes(state.image, *record,
                          item::EncodeEquipFlags(classes, state.lists.equipFlags));
}

void Item::showByteInCaption(std::uint32_t field) {
    if (recordShown())
        setWindowTitle(QStringLiteral("Items - %1").arg(state.image[*record + field]));
}

void Item::sortByName(bool byName) {
    cboNameSorted->setVisible(byName);
    cboName->setVisible(!byName);
    cmdRename->setEnabled(!byName);
}

void Item::rename() {
    const int index = cboName->currentIndex();
    OpenNamingWindow<NameItemClass>(this, state, index >= 0 ? CodeAt(cboName, index) : -1);
}

bool Item::eventFilter(QObject* watched, QEvent* event) {
    auto* label = qobject_cast<QLabel*>(watched);
    if (label && event->type() == QEvent::MouseButtonRelease && captionFields.contains(label))
        showByteInCaption(captionFields.value(label));
    return EditorForm::eventFilter(watched, event);
}

} // namespace halvard
