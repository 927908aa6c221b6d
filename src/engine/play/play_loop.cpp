// The real-time loop: a frame every two fields, with the next one always composed ahead.
#include <optional>

#include "engine/board/commands.h"
#include "engine/board/display.h"
#include "engine/board/fields.h"
#include "engine/frame/composition.h"
#include "engine/frame/position_strip.h"
#include "engine/frame/shuttle_strip.h"
#include "engine/play/transport.h"
#include "engine/sound/audio_output.h"
#include "engine/stream/events.h"
#include "engine/stream/overlay_stream.h"
#include "engine/stream/read_ahead.h"
#include "media/system_block.h"

namespace kestrel {
namespace {

constexpr int kFieldsPerFrame = 2;

// Material of 25 frames a second on a display of 60 fields.
bool needs_cadence() {
    return system_block().is_pal && !system_block().display_50_fields;
}

// Frames 1 and 3 of every five get a third field, so five frames take 2 + 3 + 2 + 3 + 2 = 12
// fields and 25 frames fill the 60 of a second.
int fields_before(uint32_t frame) {
    const bool long_frame = needs_cadence() && (frame % 5 == 1 || frame % 5 == 3);
    return long_frame ? kFieldsPerFrame + 1 : kFieldsPerFrame;
}

void call_deck_hook(DeckPhase phase) {
    const auto& hook = rtv_transport().hooks.deck;
    const bool has_deck = system_block().reader_kind == ReaderKind::SerialDeck;
    if (hook && has_deck && rtv_request().mode == PlayMode::DeckControl) hook(phase);
}

void seek_all_streams(uint32_t frame) {
    for (int stream = 0; stream < kPlayStreams; ++stream) rtv_stream_seek(frame, stream);
}

// Keeps at most one composed frame in ahead_. compose fills it, and present shows it, empties it
// and composes the next while the shown frame has its time. Since present reads ahead_ without a
// test, compose must come first.
class PlayLoop {
public:
    void run() {
        begin();
        // Read after begin, so that a pause before play starts does not count as elapsed time.
        const uint32_t first_field = dvi_field_count();
        while (!transport_.ended()) {
            transport_.take_input();
            if (is_high_speed(transport_.speed())) shuttle_through_key_frames();
            // Tested again because the shuttle takes input itself and can come back with play
            // ended or standing still.
            if (!transport_.ended() && transport_.speed() != 0) play_next_frame();
            rest();
        }
        const uint32_t fields = dvi_field_count() - first_field;
        // Brings display fields back to two for each frame of the material: 60 fields showed 25
        // frames, which gives 50.
        request_.elapsed = needs_cadence() ? fields * 5 / 6 : fields;
        end();
    }

private:
    void begin() {
        dvi_copy_buffer_to_others(dvi_current_buffer());
        // Must come before draw_shuttle below, which draws nothing until the save has switched the
        // strip on.
        rtv_save_under_shuttle();
        rtv_clear_position_strip();
        transport_.speed_to_pointer();
        seek_all_streams(transport_.frame());
        for (int stream = 0; stream < kPlayStreams; ++stream) rtv_stream_wait_idle(stream);

        compose(transport_.frame());
        dvi_field_count_sync();
        // When play starts paused, the first frame is shown as a still, without sound.
        present(transport_.speed() != 0);
        transport_.draw_shuttle();
        wait_while_paused();
        // The result is not needed, but the call spends a step that a key made due during the
        // pause. Otherwise the frame stepped to would not be held, and a second step would follow.
        transport_.hold_frame();
    }

    void end() {
        rtv_audio_reset();
        rtv_take_audio_faults();
        // The strip comes off the current buffer before that buffer is shown as the final picture.
        rtv_restore_under_shuttle();
        dvi_show_buffer(dvi_current_buffer());
        rtv_clear_position_strip();
        rtv_reset_read_ahead();
        dvi_cmdlist_wait();
    }

    void compose(uint32_t frame) {
        // A reposition makes the frame composed ahead stale even if its number still matches.
        if (transport_.take_disturbance()) ahead_.reset();
        // The look-ahead was right. After a change of speed or a jump the number usually differs,
        // and the frame is composed anew.
        if (ahead_ && ahead_->frame == frame) return;
        rtv_prefetch_overlays(frame);
        ahead_ = rtv_compose_frame(frame, rtv_video_frame_data(frame));
    }

    // Shows the composed frame, and composes the one that should follow it.
    void present(bool with_sound) {
        if (with_sound) rtv_queue_audio_frame(ahead_->frame);
        rtv_show_frame(*ahead_);
        transport_.frame_shown(ahead_->frame);
        ahead_.reset();
        // The first count is the frame that begin shows, so the hook runs with the second, the
        // first that the loop plays.
        if (++frames_shown_ == 2) call_deck_hook(DeckPhase::FirstFrameShown);

        if (transport_.can_move()) {
            // Composing here leaves play_next_frame little to do but wait for its fields, as long
            // as the speed stays the same.
            compose(transport_.look_ahead());
        } else if (with_sound) {
            rtv_wait_fields(kFieldsPerFrame);  // the last frame gets its time too, before the sound is cut
        }
        // Comes after the wait above, since reaching a limit ends play or stops it.
        transport_.check_limits();
    }

    void play_next_frame() {
        const uint32_t frame = transport_.next_position();
        compose(frame);
        rtv_wait_fields(fields_before(frame));
        present(true);
    }

    void shuttle_through_key_frames() {
        // Key frames are read without the stream buffers, so the sound, the read-ahead and the
        // composed frame are dropped here, and the streams are sought again at the end if play
        // goes on.
        rtv_audio_reset();
        rtv_reset_read_ahead();
        ahead_.reset();
        while (!transport_.ended() && is_high_speed(transport_.speed())) {
            transport_.frame_shown(transport_.next_position());
            rtv_show_frame_at(transport_.frame());
            // A key frame is shown as soon as it is read; but the model's disks read in no time, and without
            // this the shuttle would reach the end of the tape before the monitor showed a second frame.
            rtv_wait_fields(kFieldsPerFrame);
            transport_.take_input();
            if (!transport_.ended()) transport_.check_limits();
        }
        if (!transport_.ended()) seek_all_streams(transport_.frame());
    }

    // Between one frame and the next: standing still, or holding a frame of slow motion or a single step.
    void rest() {
        // The frame jumped to has been shown by now, so the jump turns into standing still.
        transport_.finish_jump();
        if (transport_.speed() == 0) {
            transport_.draw_shuttle();
            rtv_audio_reset();
        }
        wait_while_paused();
        // Waits one field at a time and takes input in between, so that a new key or pointer speed
        // can cut a hold short.
        while (!transport_.ended() && transport_.hold_frame()) {
            rtv_wait_fields(1);
            transport_.take_input();
        }
    }

    void wait_while_paused() {
        while (!transport_.ended() && !transport_.can_move()) {
            // A speed that leads past a limit is turned into a standstill, so that the gauge does
            // not show motion.
            if (transport_.speed() != 0) transport_.stand_still();
            // The pause is used to fill the stream buffers.
            rtv_read_or_idle();
            transport_.take_input();
            rtv_wait_fields(0);
        }
    }

    PlayRequest& request_ = rtv_request();
    Transport& transport_ = rtv_transport();
    std::optional<ComposedFrame> ahead_;
    uint64_t frames_shown_ = 0;
};

}  // namespace

// Drops what an earlier play left behind, plays, and returns the frame where play stopped.
uint32_t rtv_play() {
    const PlayRequest& request = rtv_request();
    // Does nothing in single-frame mode, as the hook needs PlayMode::DeckControl.
    call_deck_hook(DeckPhase::BeforePlay);
    rtv_reset_read_ahead();
    rtv_forget_cached_events();
    rtv_forget_buffer_pictures();

    if (request.mode == PlayMode::SingleFrame) {
        rtv_transport().start(request.start, 0);
        dvi_copy_display_buffer(dvi_current_buffer(), rtv_next_buffer());
        rtv_show_frame_at(request.start);
    } else {
        rtv_transport().start(request.start, request.speed);
        PlayLoop().run();
        call_deck_hook(DeckPhase::AfterPlay);
    }
    return rtv_current_frame();
}

uint32_t rtv_current_frame() {
    return rtv_transport().frame();
}

// May also be a step code or kShowOnce, which are not rates; check with is_step_code before
// calculating with it.
int rtv_live_speed() {
    return rtv_transport().speed();
}

}  // namespace kestrel
