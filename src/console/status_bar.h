// The strip under the monitors: how to get the mouse back, and the tape deck with its keys.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/font.h"

namespace kestrel {

struct StatusText {
    std::string mouse;
    std::string deck;
    std::string deck_keys;
    bool operator==(const StatusText&) const = default;
};

// 0xAARRGGBB pixels, as wide as the desk and status_lines() high.
std::vector<std::uint32_t> draw_status_bar(const StatusText& text, const Font& font, int monitors);

}  // namespace kestrel
