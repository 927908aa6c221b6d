// The screen, keyboard and mouse from outside the workstation: for the window and for the test driver.
// The caller wakes the machine after posting input.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/graphics/font.h"
#include "platform/graphics/keys.h"
#include "platform/graphics/screen.h"

namespace kestrel {

// The shift keys and locks that are held now.
void gfx_post_shift_flags(uint8_t flags);
// False when the queue is full and the event is lost.
bool gfx_post_key(const KeyStroke& stroke);
bool gfx_post_button(uint16_t button, bool down);
// Both keep to the program's limits.
void gfx_post_motion(int dx, int dy);
void gfx_post_position(Point to);

// The graphics screen with its pointer, as 0xAARRGGBB, kScreenWidth x kScreenHeight. `video`, when given,
// is a picture of the same size that shows through kVideoKeyColour.
void gfx_compose_screen(std::span<uint32_t> out, std::span<const uint32_t> video = {});

// The first place, in reading order, where the screen's pixels show the text in that font, in any colours.
std::optional<Rect> gfx_find_text(const Font& font, std::string_view text);

// Every text in that font that can be made out on the screen, a line for each row that has any.
std::string gfx_read_screen_text(const Font& font);

}  // namespace kestrel
