// The two relay programs, which exercise the workstation from end to end: the first draws, echoes keys and
// clicks, and hands over to the second, which finds what the first left in a named handle of expanded memory.
//
//     relay_first            printable keys are typed, left clicks are counted and marked, Enter hands over,
//                            F9 ends with kRelayStoppedCode, F10 aborts as a crash would
//     relay_first chain N    draws its screen and hands over to itself N times, then ends with a message
//     relay_second           shows the note; Enter ends with success, Esc with kRelayStoppedCode
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dos/file.h"
#include "platform/graphics/draw.h"
#include "platform/machine/program.h"
#include "platform/machine/settings.h"

namespace kestrel {

inline constexpr std::string_view kRelayHandleName = "RELAY";
inline constexpr int kRelayStoppedCode = 3;
inline constexpr int kRelayMissingCode = 4;

// What the first program leaves for the second.
struct RelayNote {
    std::array<char, 64> typed;  // NUL-terminated
    std::uint16_t clicks;
    std::int16_t last_click_x;
    std::int16_t last_click_y;
    std::uint16_t hand_overs;  // how many a chain has made
};

namespace relay_detail {
inline constexpr Colour kBackground = 1;
inline constexpr Colour kInk = 15;
inline constexpr Colour kMarkColour = 14;
inline constexpr int kLeftMargin = 24;
inline constexpr int kFirstLine = 80;
inline constexpr int kLineGap = 24;
}  // namespace relay_detail

// Graphics mode, a dark blue screen with a frame and a title, in the large font of the support files.
inline void relay_open_screen(std::string_view title) {
    using namespace relay_detail;
    const std::string path = std::string(kProgramDirectory) + "\\LG_FONT.ISS";
    const std::optional<Bytes> file = dos_read_file(path);
    std::optional<Font> font = file ? Font::parse(*file) : std::nullopt;
    if (!font) machine_exit(kExitFatal, "cannot read the font " + path);

    gfx_set_display_mode(DisplayMode::Graphics);
    gfx_start();
    gfx_port().font = std::make_shared<const Font>(std::move(*font));
    gfx_paint_rect(kScreenRect, kBackground);
    gfx_set_colours(kInk, kBackground);
    gfx_frame_rect(kScreenRect.grown(-8));
    gfx_draw_text({kLeftMargin, 40}, title);
}

// Replaces one line of text; lines are numbered from 0 below the title.
inline void relay_show_line(int line, std::string_view text) {
    using namespace relay_detail;
    const int bottom = kFirstLine + line * kLineGap;
    gfx_paint_rect({kLeftMargin, bottom - gfx_port().font->height(), kScreenWidth - kLeftMargin, bottom + 2},
                   kBackground);
    gfx_draw_text({kLeftMargin, bottom}, text);
}

inline void relay_mark(Point at) {
    using namespace relay_detail;
    SavedPort saved;
    gfx_set_colours(kMarkColour, kBackground);
    gfx_fill_oval({at.x - 4, at.y - 4, at.x + 4, at.y + 4}, FillPattern::Pen);
}

}  // namespace kestrel
