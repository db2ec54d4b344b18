/*
 * Shows a byte as check boxes and reads it back, entry n standing for bit n in both directions:
 * 0x05 ticks entries 0 and 2, and those two give 5 again.
 */
#include "BitList.h"

#include "core/ItemTable.h"
#include "forms/FrameControls.h"

namespace mirelle {

BitList::BitList(const char* name, const QStringList& entries, QWidget* parent)
    : QListWidget(parent) {
    setObjectName(QLatin1String(name));
    setEnabled(false);
    for (const QString& text : entries) {
        auto* entry = new QListWidgetItem(text, this);
        // Without ItemIsSelectable an entry can be ticked but not highlighted.
        entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        entry->setCheckState(Qt::Unchecked);
    }
    // All eight entries in view.
    FitToEntries(this);
}

void BitList::Set(quint8 value) {
    const ByteBits bits = BitsOfByte(value);
    for (int n = 0; n < count(); ++n)
        item(n)->setCheckState(bits[n] ? Qt::Checked : Qt::Unchecked);
}

quint8 BitList::Get() const {
    // Starts all false, so a bit without an entry reads as 0.
    ByteBits bits{};
    for (int n = 0; n < count(); ++n)
        bits[n] = item(n)->checkState() == Qt::Checked;
    return ByteOfBits(bits);
}

} // namespace mirelle
