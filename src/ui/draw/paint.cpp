/*
 * Turns colour numbers into the port's colours through the colour map and passes the drawing on to
 * the graphics layer. Port settings are shared: ui_draw_line puts the pen back, while
 * ui_use_colors and ui_use_style leave their change in place for what follows. ui_ground_colour
 * and ui_grey_area read pixels back, so they have to run after the things they look at are drawn.
 */
#include "ui/draw/paint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/graphics/screen.h"
#include "platform/machine/state.h"
#include "ui/draw/style.h"
#include "ui/screen/screen.h"

namespace kestrel {
namespace {

constexpr std::size_t kPortStackDepth = 8;

struct PaintState {
    std::vector<Port> ports;
};

PaintState& state() {
    return machine_local<PaintState>();
}

Colour mapped(int colour) {
    return static_cast<Colour>(ui_map_colour(colour));
}

constexpr int kMiddleGrey = 6;
constexpr int kDarkGrey = 8;
constexpr double kGreyedContrast = 3.0;

// Relative luminance, as the accessibility guidelines reckon it.
double luminance(const Rgb& colour) {
    const auto channel = [](std::uint8_t value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white gives 1 and black 0, and their contrast is 1.05 / 0.05 =
    // 21.
    return 0.2126 * channel(colour.red) + 0.7152 * channel(colour.green) + 0.0722 * channel(colour.blue);
}

}  // namespace

void ui_port_push() {
    if (state().ports.size() < kPortStackDepth) state().ports.push_back(gfx_port());
}

// With nothing on the stack the port stays as it is.
void ui_port_pop() {
    if (state().ports.empty()) return;
    gfx_port() = state().ports.back();
    state().ports.pop_back();
}

void ui_use_colors(int pen, int back) {
    gfx_set_colours(mapped(pen), mapped(back));
}

void ui_use_style(int style) {
    ui_use_colors(ui_style_pen(style), ui_style_back(style));
}

void ui_fill_rect(const UiRect& rect, FillPattern pattern) {
    gfx_fill_rect(rect, pattern);
}

void ui_paint_rect(const UiRect& rect, int colour) {
    gfx_paint_rect(rect, mapped(colour));
}

void ui_draw_line(UiPoint from, UiPoint to, int colour) {
    Port& port = gfx_port();
    const Colour pen = port.pen;
    port.pen = mapped(colour);
    gfx_line(from, to);
    port.pen = pen;
}

// The top right and bottom left corners belong to the top left colour: the other two lines start
// one pixel later so as not to overwrite them.
void ui_outline_rect(const UiRect& rect, int top_left_colour, int bottom_right_colour) {
    ui_draw_line({rect.left, rect.bottom}, {rect.left, rect.top}, top_left_colour);
    ui_draw_line({rect.left, rect.top}, {rect.right, rect.top}, top_left_colour);
    ui_draw_line({rect.right, rect.top + 1}, {rect.right, rect.bottom}, bottom_right_colour);
    ui_draw_line({rect.left + 1, rect.bottom}, {rect.right, rect.bottom}, bottom_right_colour);
}

void ui_invert_rect(const UiRect& rect) {
    gfx_invert_rect(rect);
}

void ui_invert_oval(const UiRect& rect) {
    gfx_invert_oval(rect);
}

int ui_ground_colour(const UiRect& area, int fallback) {
    // Keeps the reads on the screen. An area wholly outside it leaves every count at 0, which
    // selects the fallback.
    const UiRect r = area.intersection(kScreenRect);
    std::array<int, kScreenColours> counts{};
    for (int y = r.top; y <= r.bottom; y += 2) {
        for (int x = r.left; x <= r.right; x += 2) ++counts[gfx_pixel({x, y}) % kScreenColours];
    }
    // The largest count wins even if it is under half, and in a tie the lowest colour number does.
    const auto most = std::max_element(counts.begin(), counts.end());
    return *most == 0 ? fallback : static_cast<int>(most - counts.begin());
}

double ui_colour_contrast(const Rgb& a, const Rgb& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int ui_greyed_ink(int face) {
    // Contrast is judged on the mapped colours in the current palette, but the result is an
    // unmapped number, which the caller maps itself.
    const Palette palette = gfx_palette();
    const Rgb& ground = palette[mapped(face) % kScreenColours];
    for (const int grey : {kMiddleGrey, kDarkGrey}) {
        if (ui_colour_contrast(palette[mapped(grey) % kScreenColours], ground) >= kGreyedContrast)
            return grey;
    }
    return kColourBlack;
}

void ui_grey_area(const UiRect& area, int ink, int face) {
    if (ui_screen_colours() <= 2) {
        const SavedPort saved;
        gfx_port().mode = RasterMode::Overlay;
        gfx_set_colours(mapped(face), mapped(face));
        gfx_fill_rect(area, FillPattern::Half);
        return;
    }
    // Pixels are told apart by colour alone, so anything else in the area that has the ink's
    // colour turns grey too.
    const Colour from = mapped(ink);
    const Colour to = mapped(ui_greyed_ink(face));
    if (to == from) return;
    const UiRect r = area.intersection(gfx_port().clip);
    for (int y = r.top; y <= r.bottom; ++y) {
        for (int x = r.left; x <= r.right; ++x) {
            if (gfx_pixel({x, y}) == from) gfx_paint_rect({x, y, x, y}, to);
        }
    }
}

// Sets alignment and angle itself, so text turned by an earlier call does not affect it, and
// leaves both set.
void ui_draw_text(UiPoint at, std::string_view text) {
    Port& port = gfx_port();
    port.text_align = TextAlign::Bottom;
    port.text_angle = TextAngle::Across;
    gfx_draw_text(at, text);
}

void ui_draw_text(UiPoint at, std::string_view text, int style) {
    const Port saved = gfx_port();
    ui_use_style(style);
    ui_draw_text(at, text);
    gfx_port() = saved;
}

}  // namespace kestrel
