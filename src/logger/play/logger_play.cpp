/*
 * Prepares the playback engine for the logger and turns each play into the engine's shared request
 * and settings records. Starting installs the reposition hook and the options that stay fixed.
 * Each play then rewrites captions, limits, start frame and strips before it calls the engine, so
 * nothing carries over from a play with other limits. The last mode and the reposition handler
 * live in the logger's state.
 */
#include "logger/play/logger_play.h"

#include <algorithm>

#include "dialogs/program_start.h"
#include "engine/board/display.h"
#include "engine/engine.h"
#include "engine/file_play.h"
#include "logger/settings.h"
#include "logger/state.h"
#include "media/catalog.h"
#include "media/direct_disk.h"

namespace kestrel {
namespace {

constexpr int kWallMode = 7;
constexpr int kLeftStream = kFirstAudioStream;
constexpr int kRightStream = kFirstAudioStream + 1;
// The burned-in time code stands at this place of the picture, which is halved into its cell afterwards.
constexpr int kBurnInX = 10;
constexpr int kBurnInY = 20;

LoggerPlayState& play_state() {
    return log_state().play;
}

// The test looks at the mode set before this call. Starting passes 0, so the first play after it
// switches the board to plain and stores 7, and later plays skip the switch. The captions are set
// on each call, so a changed Limit Motion option shows at the next play.
void log_set_play_captions(int mode) {
    LoggerPlayState& state = play_state();
    if (state.mode != kWallMode) dvi_set_display_mode(BoardLayout::Plain);
    PlaySettings& settings = rtv_settings();
    BurnInSettings& burn_in = settings.burn_in;
    burn_in.origin = 0;
    burn_in.factor = 1;
    burn_in.colour = kCaptionLuma;
    burn_in.font = 0;
    const bool take = log_settings().limit_motion;
    burn_in.start_text = take ? "Start of Take" : "Start of File";
    burn_in.end_text = take ? "End of Take" : "End of File";
    settings.shuttle_strip.image = kShuttleStripImage;
    settings.shuttle_strip.lines = 5;
    settings.shuttle_strip.width = 128;
    settings.shuttle_strip.marker_width = 2;
    state.mode = mode;
}

// The handler runs only once the streams up to the right sound are idle and the disk hooks are
// released. The two sound streams are then moved to the same frame, whether or not a handler is
// set.
void log_rtv_reposition(uint32_t frame) {
    for (int stream = kVideoStream; stream <= kRightStream; ++stream) rtv_stream_wait_idle(stream);
    disk_release_hooks();
    if (play_state().reposition) play_state().reposition(static_cast<TimeCode>(frame));
    rtv_stream_seek(frame, kLeftStream);
    rtv_stream_seek(frame, kRightStream);
}

uint32_t frames_of(int file) {
    return rtv_file_present(file) ? rtv_file_entry(file).frame_count.get() : 0;
}

}  // namespace

bool log_rtv_start() {
    EngineOptions options;
    options.hooks.reposition = log_rtv_reposition;
    if (!program_start_engine(options)) return false;
    PlaySettings& settings = rtv_settings();
    settings.mix.on = false;
    settings.burn_in.box = false;
    settings.position_strip.on = false;
    log_apply_timecode_display();
    log_set_play_captions(0);
    return true;
}

void log_rtv_stop() {
    dvi_show_bitmap(-1);
    rtv_shutdown();
}

void log_apply_timecode_display() {
    rtv_settings().burn_in.on = log_settings().timecode_display;
}

// Sound files carry the picture's number plus a base, so valid numbers end below the first base;
// others give 0. With 300 picture frames, 310 on the left and no right file the result is 310.
TimeCode log_file_length(int file) {
    if (file <= 0 || file >= kLeftAudioFileBase) return 0;
    return static_cast<TimeCode>(std::max(
        {frames_of(file), frames_of(file + kLeftAudioFileBase), frames_of(file + kRightAudioFileBase)}));
}

TimeCode log_play(const LoggerPlay& play) {
    log_set_play_captions(kWallMode);
    const uint32_t length = rtv_build_file_events(play.file);
    // The cast comes before the subtraction, so an empty file gives -1, raised to 0, and not a
    // huge unsigned number. A length of 100 gives 99.
    const TimeCode last = std::max<TimeCode>(static_cast<TimeCode>(length) - 1, 0);
    PlayRequest& request = rtv_request();
    request.buffer_mode = BufferMode::HalfSize;
    request.x = play.x;
    request.y = play.y;
    if (log_settings().limit_motion) {
        // Each point is clamped on its own: in a file of 100 frames an out-point of 250 becomes
        // 99.
        request.in_limit = static_cast<uint32_t>(std::clamp<TimeCode>(play.in_limit, 0, last));
        request.out_limit = static_cast<uint32_t>(std::clamp<TimeCode>(play.out_limit, 0, last));
    } else {
        request.in_limit = 0;
        request.out_limit = static_cast<uint32_t>(last);
    }
    // The start is held inside the file only, not inside the take.
    request.start = static_cast<uint32_t>(std::clamp<TimeCode>(play.frame, 0, last));
    request.mode = play.one_frame ? PlayMode::SingleFrame : PlayMode::Jog;
    request.speed = play.one_frame ? kShowOnce : 0;
    request.ends_at_in_limit = request.ends_at_out_limit = false;
    PlaySettings& settings = rtv_settings();
    settings.shuttle_strip.on = !play.one_frame;
    settings.shuttle_strip.x = play.x;
    settings.shuttle_strip.y = play.y + 115;
    settings.burn_in.x = kBurnInX;
    settings.burn_in.y = kBurnInY;
    settings.position_strip.on = false;
    settings.mix.on = false;
    return static_cast<TimeCode>(rtv_play());
}

void log_set_reposition_handler(void (*handler)(TimeCode frame)) {
    play_state().reposition = handler;
}

}  // namespace kestrel
