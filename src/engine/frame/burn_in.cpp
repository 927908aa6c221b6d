/*
 * Turns a frame number into the text burned into the picture, and draws it with its box. The frame
 * is mapped to a time code through its video event, then shifted and scaled by the settings, and
 * formatted or replaced by a limit's text.
 */
#include "engine/frame/burn_in.h"

#include <cstdlib>

#include "base/text.h"
#include "base/timecode.h"
#include "engine/board/commands.h"
#include "engine/board/display.h"
#include "engine/stream/events.h"
#include "media/system_block.h"

namespace kestrel {
namespace {

constexpr int kBoxWidth = 110;
constexpr int kBoxLines = 12;

// A frozen event keeps the time code of its first frame. With record_in 100 and offset 50, frame
// 130 gives 180 in normal play and 150 in a freeze. Without an event or an offset the frame number
// itself is used.
int64_t time_code_of(uint32_t frame) {
    const PlayEvent* event = rtv_find_event_cached(kVideoStream, frame);
    if (!event || event->time_code_offset == 0) return frame;
    return int64_t{event->kind == PlayKind::Freeze ? event->record_in : frame} + event->time_code_offset;
}

std::string digits_of(int64_t value) {
    const char sign = value < 0 ? '-' : ' ';
    return sign + tc_format(static_cast<TimeCode>(std::abs(value)), system_block().frame_rate(),
                            {.hours = TimeCodeHours::WhenNotZero});
}

}  // namespace

std::string rtv_burn_in_text(const ComposedFrame& composed) {
    const BurnInSettings& settings = rtv_settings().burn_in;
    // A factor of -1 counts down: with origin 200, time code 180 gives 20. The limits below are
    // compared with this result, not with the frame number.
    const int64_t value = settings.factor * (time_code_of(composed.frame) - settings.origin);
    if (value == rtv_request().in_limit && !settings.start_text.empty()) return settings.start_text;
    if (value == rtv_request().out_limit && !settings.end_text.empty()) return settings.end_text;
    if (composed.is_delta) return digits_of(value) + " d";
    return composed.is_earlier_key ? digits_of(value) + " r" : digits_of(value);
}

void rtv_burn_in_timecode(int buffer, const ComposedFrame& composed) {
    const BurnInSettings& settings = rtv_settings().burn_in;
    // The box is filled before the text, which it would otherwise cover. A delta frame gets one
    // whenever the text is on, even with the box setting off. Only the luma plane is filled.
    if (settings.box || (settings.on && composed.is_delta)) {
        dvi_cmd_fill(dvi_buffer_at(buffer, settings.x, settings.y).y, kWidePitch, kBoxWidth, kBoxLines,
                     settings.box_value);
    }
    if (settings.on) {
        dvi_draw_text(buffer, settings.x, settings.y, settings.font, rtv_burn_in_text(composed),
                      settings.colour);
    }
}

}  // namespace kestrel
