/*
 * Records a tape in bursts into the raw run, one frame at a time, under control of the keys and
 * the tape's time code. RawRun alternates between pause, which keeps the ring turning and reads
 * the code, and burst, which finds a start point, collects frames in pairs and writes each pair as
 * a unit. The last reading of a pause feeds both the check of the code type and the cue. frame_,
 * the number of the next frame to record, ties together the take log, the code breaks and the
 * status.
 */
#include "capture/raw_run.h"

#include <array>

#include "base/text.h"
#include "capture/audio_input.h"
#include "capture/capture_ring.h"
#include "engine/board/transfer.h"
#include "media/system_block.h"
#include "platform/machine/clock.h"

namespace kestrel {
namespace {

std::int32_t real_frames(TimeCode code, bool drop) {
    return drop ? tc_drop_label_to_frames(code) : code;
}

// Drop-frame labels leave out numbers, so the sum is made on real frames and turned back into a
// label: one frame after 00:00:59:29 comes 00:01:00:02.
TimeCode counted_on(TimeCode code, std::int32_t frames, bool drop) {
    return drop ? tc_frames_to_drop_label(tc_drop_label_to_frames(code) + frames) : code + frames;
}

std::int64_t frame_clock() {
    return machine_fields() / kFieldsPerFrame;
}

// A reading taken within one frame: the request at its start, the answer in its second field.
struct FrameReading {
    TcReading reading;
    std::int64_t frame = 0;  // of the machine's clock
};

// The clock is noted before the request, so that cue can count on from the frame in which the code
// was asked for.
FrameReading read_in_frame(const TimecodeReaderSettings& setup) {
    cap_wait_for_frame_start();
    FrameReading taken{.frame = frame_clock()};
    cap_tc_request(setup);
    cap_wait_for_other_field();
    taken.reading = cap_tc_reply(setup);
    return taken;
}

class RawRun {
public:
    RawRun(CaptureFiles& files, TakeLog& takes, RawArea& area, const RunOptions& options,
           const RunHooks& hooks)
        : files_(files), takes_(takes), area_(area), options_(options), hooks_(hooks) {
        result_.tape_code_type = options.tape_code_type;
        frame_ = files.choice.record_from;
        takes_.start(frame_);
        if (options.reader) {
            reader_ = *options.reader;
            reader_.assume_drop_frame = options.tape_code_type == 'D';
            tracker_.emplace(reader_, frame_);
            // The callback holds this and reads frame_ when a break comes, so the object must stay
            // where it is while the tracker can call it.
            if (options.auto_log_code_breaks) tracker_->on_break([this] { cap_log_take(takes_, frame_); });
        }
    }

    CaptureOutcome run() {
        start_ring();
        // The order of the tests matters: room and code type are checked after F2 has ended the
        // pause, and a burst that answers true leads back to a pause.
        while (pause() && area_.units_left() >= kFewestUnits && code_type_agrees() && burst()) {
        }
        result_.out_of_space |= area_.units_left() < kFewestUnits;
        tell(kStatusFinishing);
        if (options_.reader) cap_tc_stop(reader_);
        if (tracker_) result_.breaks = tracker_->breaks();
        return result_;
    }

private:
    void tell(std::string_view status) {
        if (hooks_.status) hooks_.status(status);
    }

    void warn(bool extrapolating) {
        if (extrapolating == extrapolating_) return;
        extrapolating_ = extrapolating;
        if (hooks_.message) hooks_.message(extrapolating ? kExtrapolating : std::string_view());
    }

    RunKey key() const { return hooks_.key ? hooks_.key() : RunKey::None; }

    // Restarting frame_start_ here keeps the time spent on cueing from being counted as lost
    // fields by pace.
    void start_ring() {
        ring_.start();
        audio_.reset();
        frame_start_ = machine_fields();
    }

    // Paused, the ring turns and the code is read each frame, until F2 (true) or Esc (false).
    bool pause() {
        tell(kStatusPaused);
        warn(false);
        if (options_.reader) cap_tc_start(reader_);
        while (true) {
            cap_wait_for_frame_start();
            const std::int64_t begun = machine_fields();
            if (options_.reader) {
                last_read_ = read_in_frame(reader_);
                const TcReading& read = last_read_.reading;
                display_ = read.valid || read.failed ? read.display : std::string(kNoTimeCodeText);
                drop_frame_ = read.drop_frame;
            }
            const RunKey pressed = key();
            if (pressed == RunKey::End) return false;
            obey_log_keys(pressed);
            take_sound();
            ring_.advance();
            if (hooks_.tick) hooks_.tick(status());
            while (machine_fields() < begun + kFieldsPerFrame) machine_wait();
            // F2 takes effect only here, after the sound and the ring have moved on for this turn,
            // while Esc leaves at once.
            if (pressed == RunKey::Record) return true;
        }
    }

    // The listed kind of code is set, or checked, by the reader's drop flag before each burst.
    bool code_type_agrees() {
        if (!options_.reader || !last_read_.reading.valid) return true;
        const char seen = last_read_.reading.drop_frame ? 'D' : 'N';
        if (result_.tape_code_type == ' ') result_.tape_code_type = seen;
        if (result_.tape_code_type == seen) return true;
        // A small letter in the result marks the disagreement: 'N' listed and a drop-frame tape
        // give 'n', and the run ends.
        result_.tape_code_type = to_lower(result_.tape_code_type);
        return false;
    }

    // Waits for the start point and records units until Esc (false), F3 or the end of the room.
    bool burst() {
        std::optional<TimecodeBreak> start;
        if (options_.reader) {
            start = cue();
            if (!start) return false;
        }
        start_ring();
        if (start) {
            tracker_->add_break(*start);
            // The reader is the ring's delay ahead of the picture.
            const bool drop = start->type == BreakType::DropFrame;
            // cue took the offset off to get the picture's code, and the tracker gets it back:
            // with an offset of 2 and non-drop code, a first frame coded 1002 restarts the tracker
            // at 1004.
            tracker_->restart(frame_, counted_on(start->code, reader_.offset, drop));
        }
        tell(kStatusRecording);
        RunKey ending = RunKey::None;
        while (true) {
            const RunKey pressed = record_frame();
            if (pressed == RunKey::End || pressed == RunKey::Pause) ending = pressed;
            // A key pressed on the first frame of a pair is held in ending until the second is
            // recorded, so a unit is written with both halves. If Esc and F3 both come within a
            // pair, the later one counts.
            if (area_.frames % 2 != 0) continue;
            if (!write_unit()) return false;
            if (ending == RunKey::Pause && options_.auto_log_on_pause) cap_log_take(takes_, frame_);
            if (ending != RunKey::None) return ending == RunKey::Pause;
        }
    }

    // The start point lies a little ahead of the code read, on an even frame as the units are pairs. Once
    // the tape is there, the burst's first frame gets its code counted on from a reading in a frame of its
    // own; the ring's delay is the reader's offset.
    std::optional<TimecodeBreak> cue() {
        const TcReading& read = last_read_.reading;
        const bool drop = read.drop_frame;
        const int rate = reader_.rate;
        TimeCode point = tc_add_frames_by_rate(read.code, kBurstStartLead, drop, rate);
        // An odd point moves on by one, 1001 to 1002; with drop-frame code the real frame count
        // decides, not the label.
        if (real_frames(point, drop) % 2 != 0) point = tc_add_frames_by_rate(point, 1, drop, rate);
        int code = read.valid ? cap_tc_wait_for(reader_, point, kBurstCueLead) : kCueReadError;
        const FrameReading base = code == kCueReached ? read_in_frame(reader_) : FrameReading{};
        if (code == kCueReached && (base.reading.failed || !base.reading.valid)) code = kCueReadError;
        if (code != kCueReached) {
            result_.trigger_error = code;
            return std::nullopt;
        }
        // The first frame is taken once the ring has started, two frames from the next.
        cap_wait_for_frame_start();
        // Reads the clock at each call, so the second call takes in a frame waited in between.
        // With a non-drop reading of 1000 at clock 500, an offset of 2 and the clock now at 501,
        // it gives 1000 + 3 - 2 = 1001. For an even frame_ the parity differs, one frame is
        // waited, and the next call gives 1002.
        const auto first_code = [&] {
            const auto frames = static_cast<std::int32_t>(frame_clock() + 2 - base.frame);
            return counted_on(base.reading.code, frames - reader_.offset, base.reading.drop_frame);
        };
        if (real_frames(first_code(), base.reading.drop_frame) % 2 != frame_ % 2)
            machine_wait_fields(kFieldsPerFrame);
        return TimecodeBreak{frame_, first_code(),
                             base.reading.drop_frame ? BreakType::DropFrame : BreakType::NonDrop};
    }

    RunKey record_frame() {
        cap_blank_slot(ring_.slot());
        const Picture picture = dvi_read_picture(kCaptureSlots[static_cast<std::size_t>(ring_.slot())]);
        if (tracker_) {
            tracker_->cap_tc_poll(frame_, true);
            display_ = tracker_->display();
            drop_frame_ = tracker_->drop_frame();
            warn(tracker_->counted());
            if (const std::optional<std::string> counted = tracker_->counted_display(frame_);
                tracker_->counted() && counted) {
                display_ = *counted;
            }
        }
        const RunKey pressed = key();
        // frame_ is still this frame's number here, whereas the automatic log on a pause sees it
        // already raised by one.
        obey_log_keys(pressed);
        const std::array<Bytes, 2> sound = take_sound();
        ring_.advance();
        append_bytes(unit_, cap_raw_frame(picture, sound[0], sound[1], area_.channels));
        ++area_.frames;
        ++frame_;
        if (hooks_.tick) hooks_.tick(status());
        pace();
        return pressed;
    }

    // Answers false also after a good write when fewer than kFewestUnits remain, which ends the
    // burst, and run then reports the lack of space. The buffer is emptied either way, so a
    // following pair starts at its front.
    bool write_unit() {
        const bool written = cap_raw_write_unit(files_, area_, unit_);
        unit_.clear();
        result_.write_failed |= !written;
        return written && area_.units_left() >= kFewestUnits;
    }

    std::array<Bytes, 2> take_sound() {
        return {audio_.cap_audio_take_block(0), audio_.cap_audio_take_block(1)};
    }

    void obey_log_keys(RunKey pressed) {
        if (pressed == RunKey::LogTake) cap_log_take(takes_, frame_);
        if (pressed == RunKey::MarkIn) cap_mark_in(takes_, frame_);
    }

    // A frame is two fields; the fields of a slower one are lost to the tape.
    void pace() {
        const std::int64_t fields = machine_fields() - frame_start_;
        // Lost frames come from the running sum, so odd fields of different frames add up: a frame
        // of 5 fields loses 3, which is 1 frame; a later one of 3 fields makes 4, which is 2
        // frames.
        if (fields > kFieldsPerFrame) {
            result_.lost_fields += static_cast<std::int32_t>(fields - kFieldsPerFrame);
            result_.lost_frames = result_.lost_fields / 2;
        }
        while (machine_fields() < frame_start_ + kFieldsPerFrame) machine_wait();
        cap_wait_for_frame_start();
        frame_start_ = machine_fields();
    }

    // The source code is passed as a view of display_, which the next reading overwrites, so a
    // tick hook that needs the text later has to copy it.
    RunStatus status() const {
        return {.frame = frame_,
                .source_code = options_.reader ? std::string_view(display_) : std::string_view("Not Read   "),
                .drop_frame = drop_frame_,
                .breaks = tracker_ ? static_cast<int>(tracker_->breaks().size()) - 1 : 0,
                .lost_frames = result_.lost_frames,
                .frames_left = std::int64_t{area_.units_left()} * 2};
    }

    CaptureFiles& files_;
    TakeLog& takes_;
    RawArea& area_;
    const RunOptions& options_;
    const RunHooks& hooks_;
    TimecodeReaderSettings reader_;
    CaptureOutcome result_;
    std::optional<CodeTracker> tracker_;
    FrameReading last_read_;
    std::string display_ = std::string(kNoTimeCodeText);
    AudioSlots audio_;
    CaptureRing ring_;
    Bytes unit_;
    std::int32_t frame_ = 0;
    std::int64_t frame_start_ = 0;
    bool drop_frame_ = false;
    bool extrapolating_ = false;
};

}  // namespace

CaptureOutcome cap_run_raw(CaptureFiles& files, TakeLog& takes, RawArea& area, const RunOptions& options,
                           const RunHooks& hooks) {
    return RawRun(files, takes, area, options, hooks).run();
}

}  // namespace kestrel
