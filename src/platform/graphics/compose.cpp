// What the VGA monitor shows: the screen through its palette, with the pointer laid over it.
#include <vector>

#include "base/text.h"
#include "platform/graphics/outside.h"
#include "platform/graphics/shared_state.h"

namespace kestrel {
namespace {

// Pixels are 0xAARRGGBB, and the top byte set to FF makes them fully opaque.
constexpr uint32_t kOpaque = 0xFF000000;
constexpr uint32_t kPointerInk = kOpaque | 0x101010;
constexpr uint32_t kPointerOutline = kOpaque | 0xFFFFFF;

// Rows are parted by '/'. The ink gets a white outline when it is drawn.
struct PointerPicture {
    // The column and row of the picture that lie exactly at the pointer's position.
    Point hot_spot;
    // Only '#' is ink. Rows may differ in length, since whatever lies behind a row's end is simply
    // not drawn.
    std::string_view rows;
};

// In the order of PointerShape.
constexpr PointerPicture kPointers[] = {
    {{0, 0},
     "#/##/###/####/#####/######/#######/########/#########/######/### ##/##  ##/#    ##/     ##/      ##"},
    {{3, 7}, "          #/         ##/        ##/       ##/#     ##/##   ##/ ## ##/  ###/   #"},
    {{5, 5}, "     #/     #/     #/     #//#### # ####//     #/     #/     #/     #"},
    {{3, 3}, "#######/#     #/#     #/#     #/#     #/#     #/#######"},
    {{3, 0},
     "   ##/   ##/   ##/   #####/   ########/## ########/###########/ ##########/  ########/   ######"},
    {{2, 5}, "## ##/  #/  #/  #/  #/  #/  #/  #/  #/  #/## ##"},
    {{5, 5}, "     #/    ###/     #/     #/ #   #   #/###########/ #   #   #/     #/     #/    ###/     #"},
    {{4, 5}, "#########/ #######/ #######/  #####/   ###/    #/   # #/  #   #/ #  #  #/ #######/#########"},
};

uint32_t pack(const Rgb& colour) {
    // Red 1, green 2 and blue 3 give 0xFF010203.
    return kOpaque | colour.red << 16 | colour.green << 8 | colour.blue;
}

std::vector<Point> pointer_ink(const PointerPicture& picture, Point at) {
    std::vector<Point> ink;
    // With the hot spot {3, 7} and the pointer at (100, 50), the picture's top left falls on (97,
    // 43). Points may lie off the screen here; paint_dots clips them.
    int y = at.y - picture.hot_spot.y;
    for (const std::string_view row : split(picture.rows, '/')) {
        int x = at.x - picture.hot_spot.x;
        for (const char pixel : row) {
            if (pixel == '#') ink.push_back({x, y});
            ++x;
        }
        ++y;
    }
    return ink;
}

void paint_dots(std::span<uint32_t> out, std::span<const Point> dots, int reach, uint32_t colour) {
    for (const Point dot : dots) {
        // A reach of 1 turns each dot into a square of 3 by 3 pixels, a reach of 0 leaves the
        // single pixel. The clipping keeps the index into `out` within one screen.
        const Rect area = Rect::sized(dot, 1, 1).grown(reach).intersection(kScreenRect);
        for (int y = area.top; y <= area.bottom; ++y) {
            for (int x = area.left; x <= area.right; ++x) out[y * kScreenWidth + x] = colour;
        }
    }
}

void draw_pointer(std::span<uint32_t> out) {
    const InputState& input = input_state();
    if (input.pointer_hides > 0 || !input.pointer_tracks) return;
    // The remainder keeps a shape number beyond the table from reading past its end.
    const auto shape = static_cast<std::size_t>(input.pointer_shape.load()) % std::size(kPointers);
    const std::vector<Point> ink = pointer_ink(kPointers[shape], gfx_pointer_position());
    // The outline is laid down first, because each dot's square also covers its inked neighbours;
    // the second pass puts the ink back on top.
    paint_dots(out, ink, 1, kPointerOutline);
    paint_dots(out, ink, 0, kPointerInk);
}

}  // namespace

void gfx_compose_screen(std::span<uint32_t> out, std::span<const uint32_t> video) {
    const ScreenState& screen = screen_state();
    // A buffer too small for the whole screen is left untouched.
    if (out.size() < screen.pixels.size()) return;
    std::array<uint32_t, kScreenColours> colours{};
    std::ranges::transform(screen.palette, colours.begin(), pack);

    // Without a full frame of video, pixels in the key colour show their palette colour like the
    // others.
    const bool keyed = video.size() >= screen.pixels.size();
    for (std::size_t i = 0; i < screen.pixels.size(); ++i) {
        // Keeps the index inside `colours`, whatever byte the pixel holds.
        const Colour colour = screen.pixels[i] % kScreenColours;
        out[i] = keyed && colour == kVideoKeyColour ? video[i] : colours[colour];
    }
    // Comes last, so that the pointer lies over the video too.
    draw_pointer(out);
}

}  // namespace kestrel
