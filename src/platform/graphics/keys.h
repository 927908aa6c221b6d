// The PC keyboard: scan codes, and what the BIOS makes of a key under the shift keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/graphics/input.h"

namespace kestrel {

namespace scan {
constexpr uint8_t kEsc = 1;
constexpr uint8_t kBackspace = 14;
constexpr uint8_t kTab = 15;
constexpr uint8_t kEnter = 28;
constexpr uint8_t kSlash = 53;
constexpr uint8_t kPadStar = 55;
constexpr uint8_t kSpace = 57;
constexpr uint8_t kF1 = 59;
constexpr uint8_t kF10 = 68;
constexpr uint8_t kHome = 71;
constexpr uint8_t kUp = 72;
constexpr uint8_t kPageUp = 73;
constexpr uint8_t kPadMinus = 74;
constexpr uint8_t kLeft = 75;
constexpr uint8_t kPadCentre = 76;
constexpr uint8_t kRight = 77;
constexpr uint8_t kPadPlus = 78;
constexpr uint8_t kEnd = 79;
constexpr uint8_t kDown = 80;
constexpr uint8_t kPageDown = 81;
constexpr uint8_t kInsert = 82;
constexpr uint8_t kDelete = 83;
// What F1 becomes under each shift key; F2 to F10 follow it.
constexpr uint8_t kShiftF1 = 84;
constexpr uint8_t kCtrlF1 = 94;
constexpr uint8_t kAltF1 = 104;
}  // namespace scan

struct KeyStroke {
    uint8_t scan = 0;        // of the key itself
    bool extended = false;   // a cursor key apart from the number pad
    uint16_t modifiers = 0;  // shift flags that go with it, beyond those held
    bool operator==(const KeyStroke&) const = default;
};

// The stroke that types a printable character on the US layout.
std::optional<KeyStroke> key_for_character(char character);

// "E" (the bare key), "Enter", "F2", "PgDn", "Pad+", "Pad5", "Alt+F", "Shift+Tab", "RShift+Left"; any case.
std::optional<KeyStroke> key_from_name(std::string_view name);

// The ASCII byte and scan code of the stroke under those shift flags. Not a key when it gives none.
RawEvent key_translate(const KeyStroke& stroke, uint16_t shift_flags);

}  // namespace kestrel
