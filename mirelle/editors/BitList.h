#pragma once

#include <QListWidget>

namespace mirelle {

// A byte shown as an eight-entry check-box list: bit n of the byte is entry n. Each entry is
// ticked on its own; the list starts disabled.
class BitList : public QListWidget {
    Q_OBJECT
public:
    BitList(const char* name, const QStringList& entries, QWidget* parent = nullptr);

    // Ticks entry n, in order, if bit n of `value` is set and unticks it otherwise.
    void Set(quint8 value);
    // The sum of 2 to the power n over the ticked entries n.
    quint8 Get() const;
};

} // namespace mirelle
