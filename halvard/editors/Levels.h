#pragma once
// The level caps: three single bytes of the game's code.

#include "core/EditorState.h"
#include "forms/EditorForm.h"

class QLineEdit;

namespace halvard {

namespace levels {
constexpr std::uint32_t kMaxLevel = 0x949B;
constexpr std::uint32_t kMaxLevelPromoted = 0x94A3;
// The promotion level is kept in two places, always written together.
constexpr std::uint32_t kPromotionLevel = 0x20DB7;
constexpr std::uint32_t kPromotionLevelCopy = 0x210B9;
} // namespace levels

// Has no filling flag: showing a value stores it back, so opening the window copies the
// promotion level into its second place.
class Levels : public EditorForm {
    Q_OBJECT

public:
    explicit Levels(EditorState& state, QWidget* parent = nullptr);

private:
    QLineEdit* addField(const char* name, std::initializer_list<std::uint32_t> offsets);

    EditorState& state;
};

} // namespace halvard
