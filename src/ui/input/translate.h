// What the input layer makes of a key that the BIOS reports: its kind and code under the shift keys.
#pragma once

#include <cstdint>

#include "ui/input/event.h"

namespace kestrel {

// `state` is the state word of the report; '+' and '*' come back with a Shift bit set.
InputEvent ui_translate_key(std::uint8_t ascii, std::uint8_t scan_code, unsigned state);

}  // namespace kestrel
