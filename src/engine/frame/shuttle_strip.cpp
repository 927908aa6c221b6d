/*
 * Paints a speed bar into the display buffers by copying one of three ready images within board
 * memory and filling a marker over it. Saving the picture under the bar switches it on, if the
 * settings want it, and restoring switches it off; in between, a change of speed or a new frame
 * draws it again. The variant and column of the last change are kept, so a redraw for a new frame
 * needs no speed.
 */
#include "engine/frame/shuttle_strip.h"

#include "engine/board/commands.h"
#include "engine/board/display.h"
#include "engine/play/speed.h"
#include "engine/play_settings.h"
#include "platform/graphics/geometry.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

constexpr uint8_t kMarkerLuma = 239;
constexpr int kCentreColumn = 32;
constexpr int kWideStrip = 128;

// The values count: they multiply the steps between the stored images in draw_into.
enum class Variant { AnySpeed = 0, Still = 1, NormalPlay = 2 };

struct ShuttleStrip {
    bool showing = false;
    Variant variant = Variant::Still;
    int column = kCentreColumn;
};

ShuttleStrip& state() {
    return machine_local<ShuttleStrip>();
}

const ShuttleStripSettings& settings() {
    return rtv_settings().shuttle_strip;
}

// Colour starts with the first whole cell, and ends with the cell of the last line.
BoardPicture place_in(int buffer) {
    const ShuttleStripSettings& strip = settings();
    BoardPicture place =
        dvi_buffer_at(buffer, round_up(strip.x, kChromaScale), round_up(strip.y, kChromaScale));
    // Brightness has to start at the exact corner, so it is taken again without the rounding that
    // colour needs.
    place.y = dvi_buffer_at(buffer, strip.x, strip.y).y;
    return place;
}

void copy_strip(const BoardPicture& source, const BoardPicture& destination) {
    const ShuttleStripSettings& strip = settings();
    const int colour_width = divide_rounding_up(strip.width, kChromaScale);
    // Counts the colour lines that start inside the strip. If the scale were 4, a strip at y 10
    // with 8 lines would have 5 - 3 = 2.
    const int colour_lines =
        divide_rounding_up(strip.y + strip.lines, kChromaScale) - divide_rounding_up(strip.y, kChromaScale);
    dvi_cmd_copy_rect(source.y, destination.y, kWidePitch, strip.width, strip.lines);
    dvi_cmd_copy_rect(source.u, destination.u, kChromaPitch, colour_width, colour_lines);
    dvi_cmd_copy_rect(source.v, destination.v, kChromaPitch, colour_width, colour_lines);
}

// Tests just the strip's top left corner against the picture, which is half as wide and high in
// half-size mode.
bool lies_in_picture() {
    const PlayRequest& request = rtv_request();
    const int scale = request.buffer_mode == BufferMode::HalfSize ? 2 : 1;
    return Rect::sized({request.x, request.y}, kPictureWidth / scale, kPictureHeight / scale)
        .contains({settings().x, settings().y});
}

void draw_into(int buffer) {
    const ShuttleStripSettings& strip = settings();
    const auto variant = static_cast<BoardAddress>(state().variant);
    copy_strip(BoardPicture::at(strip.image.y + variant * kShuttleVariantLumaStep,
                                strip.image.u + variant * kShuttleVariantChromaStep),
               place_in(buffer));
    // Columns run from 1 to 63, so a wide strip spreads them over 2 to 126.
    const int column = strip.width >= kWideStrip ? 2 * state().column : state().column;
    dvi_cmd_fill(place_in(buffer).y + column, kWidePitch, strip.marker_width, strip.lines, kMarkerLuma);
}

}  // namespace

void rtv_save_under_shuttle() {
    // The setting is latched here, so that drawing and restoring depend on whether something was
    // saved.
    state().showing = settings().on;
    if (state().showing) copy_strip(place_in(dvi_current_buffer()), kShuttleStripSave);
}

void rtv_restore_under_shuttle() {
    if (state().showing) copy_strip(kShuttleStripSave, place_in(dvi_current_buffer()));
    state().showing = false;
}

void rtv_draw_shuttle_overlay(int speed, int gauge_x) {
    ShuttleStrip& strip = state();
    if (!strip.showing) return;
    const bool still = speed == 0 || speed == kShowOnce;
    strip.variant = still ? Variant::Still : speed == kNormalSpeed ? Variant::NormalPlay : Variant::AnySpeed;
    // The extra 1 on the left makes both sides of the centre meet in column 32: x 255 gives 31 +
    // 1, and x 256 gives 32.
    strip.column = gauge_x / kGaugeStep + (gauge_x < kGaugeCentre ? 1 : 0);
    if (still || is_step_code(speed)) strip.column = kCentreColumn;

    // Inside the picture, the other buffers get it with their next frame.
    if (lies_in_picture()) return draw_into(dvi_current_buffer());
    // Outside the picture new frames do not cover the strip, so the buffers in use are brought up
    // to date together.
    const int buffers = rtv_request().buffer_mode == BufferMode::HalfSize ? 2 : kDisplayBufferCount;
    for (int buffer = 0; buffer < buffers; ++buffer) draw_into(buffer);
}

void rtv_redraw_shuttle_for_frame(int buffer) {
    if (!state().showing || !settings().redraw_every_frame) return;
    // What is restored after play must be a part of the last frame, not of the one before play.
    if (lies_in_picture()) copy_strip(place_in(buffer), kShuttleStripSave);
    // Drawn after the save above, or the saved part would contain the strip itself.
    draw_into(buffer);
}

}  // namespace kestrel
