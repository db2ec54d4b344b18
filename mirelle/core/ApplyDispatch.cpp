#include "ApplyDispatch.h"

namespace mirelle {

Saver ChooseSaver(VisibleFrame frame, int selectedItem) {
    const int item = selectedItem;
    if (frame == VisibleFrame::Character)
        return Saver::Character;
    if (frame == VisibleFrame::Miscellaneous)
        return Saver::Miscellaneous;
    if (frame == VisibleFrame::Enemy)
        return Saver::Enemy;
    if (frame == VisibleFrame::Item && item >= 0 && item <= 85)
        return Saver::Weapon;
    if (item >= 87 && item <= 147)
        return Saver::Armor;
    if (item >= 149 && item <= 187)
        return Saver::Accessory;
    if (frame == VisibleFrame::Item && item >= 189)
        return Saver::NormalItem;
    return Saver::None;
}

bool ResistanceLacksAmount(const QString& holderText) {
    bool isNumber = false;
    const double value = holderText.toDouble(&isNumber);
    return isNumber && (value == 16 || value == 32 || value == 64 || value == 128);
}

} // namespace mirelle
