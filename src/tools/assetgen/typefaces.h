// The host's fonts, through FreeType: X11 fixed fonts for text, and the Material Design icons.
#pragma once

#include <optional>
#include <string>

#include "base/bytes.h"

namespace kestrel::assetgen {

// One of our font files, made from the X11 font of that name ("8x13").
Bytes build_font(const std::string& x11_name);

// How much of each pixel of a square an icon covers, 0 to 255.
struct Coverage {
    int size = 0;
    Bytes levels;
};

std::optional<Coverage> render_icon_glyph(const std::string& name, int size);

}  // namespace kestrel::assetgen
