#pragma once

#include <QComboBox>
#include <QLatin1String>

namespace mirelle {

// The width of the record list along the left side of each editor frame.
inline constexpr int kRecordListWidth = 200;

// A disabled drop-down of item names, filled by the item load (entry i = item i).
inline QComboBox* MakeItemList(const char* name, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->setEditable(false);
    list->setEnabled(false);
    return list;
}

} // namespace mirelle
