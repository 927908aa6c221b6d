// Reads text off the VGA screen's pixels, in the fonts that the programs use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/font.h"
#include "platform/graphics/geometry.h"

namespace kestrel {

class ScreenReader {
public:
    std::optional<Rect> find(std::string_view text);
    std::string text();

private:
    const std::vector<Font>& fonts();

    std::vector<Font> fonts_;
    // The last search, which a wait repeats in every field.
    std::string sought_;
    std::uint32_t screen_version_ = 0;
    std::optional<Rect> found_;
};

}  // namespace kestrel
