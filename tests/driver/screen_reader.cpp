/*
 * Finds or reads text by matching the screen against up to two fonts, which are loaded on first
 * use and kept. find remembers its last text, screen version and result.
 */
#include "driver/screen_reader.h"

#include "platform/graphics/outside.h"
#include "platform/studio/monitors.h"

namespace kestrel {

std::optional<Rect> ScreenReader::find(std::string_view text) {
    // A failed search is remembered too, so the fonts are not tried again until the text or the
    // screen changes.
    if (text == sought_ && screen_version_ == gfx_screen_version()) return found_;
    sought_ = text;
    screen_version_ = gfx_screen_version();
    found_.reset();
    for (const Font& font : fonts()) {
        if (!found_) found_ = gfx_find_text(font, text);
    }
    return found_;
}

std::string ScreenReader::text() {
    std::string text;
    for (const Font& font : fonts()) text += gfx_read_screen_text(font);
    return text;
}

const std::vector<Font>& ScreenReader::fonts() {
    if (!fonts_.empty()) return fonts_;
    for (const std::string_view name : {kScreenFontName, std::string_view("SM_FONT.ISS")}) {
        if (std::optional<Font> font = studio_font(name)) fonts_.push_back(std::move(*font));
    }
    return fonts_;
}

}  // namespace kestrel
