// The host's keyboard as a PC keyboard. Digits and signs go by the character typed, so any layout works.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/graphics/keys.h"

namespace kestrel {

std::uint8_t shift_flags_of(std::uint16_t host_modifiers);
// Nothing for a key that the PC lacks, or whose character arrives as text.
std::optional<KeyStroke> stroke_of(SDL_Keycode key, std::uint8_t shift_flags);

class Keyboard {
public:
    void handle_key(const SDL_KeyboardEvent& event);
    void handle_text(std::string_view text);
    void release_all();

private:
    std::uint8_t shift_flags_ = 0;
    bool last_key_posted_ = false;  // then the text that follows it is the same key again
};

}  // namespace kestrel
