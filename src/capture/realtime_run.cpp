#include "capture/realtime_run.h"

#include <algorithm>
#include <cstddef>

#include "base/text.h"
#include "capture/audio_input.h"
#include "capture/capture_ring.h"
#include "engine/board/commands.h"
#include "engine/board/display.h"
#include "engine/board/input_registers.h"
#include "engine/board/plane_commands.h"
#include "engine/board/transfer.h"
#include "media/system_block.h"
#include "platform/board/picture/codec.h"
#include "platform/machine/clock.h"

namespace kestrel {
namespace {

// Where the board leaves a compressed picture, and where UltraQV compresses before the size limit.
constexpr BoardAddress kCaptureOutput = 0x1E8000;
constexpr BoardAddress kUltraQvScratch = 0x1F0000;
constexpr std::size_t kReducedMark = offsetof(CodedFrameHeader, quality_reduced);
constexpr int kCountdownFrames = 3;
constexpr std::int32_t kDropCheckAfter = 90;
constexpr int kDropCheckReadings = 15;

class RealTimeRun {
public:
    RealTimeRun(CaptureFiles& files, TakeLog& takes, const RunOptions& options, const RunHooks& hooks)
        : files_(files), takes_(takes), options_(options), hooks_(hooks) {
        result_.tape_code_type = options.tape_code_type;
        frame_ = files.choice.record_from;
        takes_.start(frame_);
        if (options.reader) {
            TimecodeReaderSettings reader = *options.reader;
            reader.assume_drop_frame = options.tape_code_type == 'D';
            tracker_.emplace(reader, frame_);
            if (options.auto_log_code_breaks) tracker_->on_break([this] { cap_log_take(takes_, frame_); });
        }
    }

    CaptureOutcome run() {
        show(kStatusPaused);
        if (options_.reader) cap_tc_start(*options_.reader);
        start_ring();
        while (frame_step()) {
        }
        show(kStatusFinishing);
        if (options_.reader) cap_tc_stop(*options_.reader);
        if (tracker_) result_.breaks = tracker_->breaks();
        return result_;
    }

private:
    void show(std::string_view status) {
        if (hooks_.status) hooks_.status(status);
    }

    void start_ring() {
        if (ultra_qv_) ed_dvi_load_uqv_tables();
        ring_.start();
        audio_.reset();
        frame_start_ = machine_fields();
    }

    bool frame_step() {
        cap_blank_slot(ring_.slot());
        const bool storing = recording_;
        // A frame builds on the one before only when that one was stored too, so the first frame stored,
        // and the first after a pause, is a key frame whatever the key-frame interval.
        compress(storing && stored_last_);
        stored_last_ = storing;
        poll_reader();
        if (!obey(hooks_.key ? hooks_.key() : RunKey::None)) return false;
        count_down();

        std::array<Bytes, 2> sound = {audio_.cap_audio_take_block(0), audio_.cap_audio_take_block(1)};
        ring_.advance();
        if (recording_ && tracker_ && !check_drop_frame()) return false;

        Bytes picture = dvi_read_coded_frame(kCaptureOutput);
        if (storing) note_reduced(picture);
        const bool room = !storing || store(picture, sound);
        if (hooks_.tick) hooks_.tick(status());
        if (storing) ++frame_;
        pace();
        return room;
    }

    bool store(const Bytes& picture, const std::array<Bytes, 2>& sound) {
        bool room = true;
        if (files_.stream(StreamIndex::Left).enabled)
            room = cap_store_audio(files_, StreamIndex::Left, sound[0]) && room;
        if (files_.stream(StreamIndex::Right).enabled) {
            room = cap_store_audio(files_, StreamIndex::Right, sound[1]) && room;
        }
        if (files_.stream(StreamIndex::Video).enabled) room = cap_store_video(files_, picture) && room;
        ++files_.stored;
        for (const CaptureStream& stream : files_.streams) result_.write_failed |= stream.failed;
        result_.out_of_space |= !room && !result_.write_failed;
        return room;
    }

    RunStatus status() const {
        static const std::string not_read = "Not Read   ";
        return {.frame = frame_,
                .source_code = tracker_ ? std::string_view(tracker_->display()) : std::string_view(not_read),
                .drop_frame = tracker_ && tracker_->drop_frame(),
                .breaks = tracker_ ? static_cast<int>(tracker_->breaks().size()) - 1 : 0,
                .lost_frames = result_.lost_frames,
                .frames_left = cap_frames_left(files_)};
    }

    // At UltraQV every picture is a key frame held to the size limit; the others build on the one before
    // while recording.
    void compress(bool on_previous) {
        if (ultra_qv_) {
            ed_dvi_compress_intra(ring_.slot(), kUltraQvScratch, PlaneSet::CaptureSlots);
            ed_dvi_cmd_copy_bitstream(kUltraQvScratch, kCaptureOutput, CompressionPurpose::Capture);
            return;
        }
        ed_dvi_compress(on_previous ? ring_.previous() : kNoReference, ring_.slot(), kCaptureOutput,
                        PlaneSet::CaptureSlots);
    }

    // A frame whose quality the limit reduced is counted, and stored without the mark.
    void note_reduced(Bytes& picture) {
        if (!ultra_qv_ || picture.size() < kReducedMark + 4) return;
        const auto mark = std::span(picture).subspan(kReducedMark, 4);
        if (std::ranges::all_of(mark, [](std::uint8_t byte) { return byte == 0; })) return;
        std::ranges::fill(mark, 0);
        ++result_.reduced_frames;
    }

    void poll_reader() {
        if (tracker_) tracker_->cap_tc_poll(frame_, recording_);
    }

    bool obey(RunKey key) {
        switch (key) {
            case RunKey::End: return false;
            case RunKey::Record:
                if (!recording_ && countdown_ == 0) begin_recording();
                return true;
            case RunKey::Pause:
                if (!recording_) return true;
                recording_ = false;
                show(kStatusPaused);
                // The frame in hand is still stored, and is the take's last.
                if (options_.auto_log_on_pause) cap_log_take(takes_, frame_ + 1);
                return true;
            case RunKey::LogTake: cap_log_take(takes_, frame_); return true;
            case RunKey::MarkIn: cap_mark_in(takes_, frame_); return true;
            case RunKey::None: return true;
        }
        return true;
    }

    // On PAL the code of the first frame stored must keep the odd-even sequence of the file's frames, so
    // after a short countdown recording waits for a frame of the right parity. The ring goes on turning
    // meanwhile, so that no picture is held up.
    void begin_recording() {
        if (!system_block().is_pal || !tracker_) {
            start_recording();
            return;
        }
        countdown_ = kCountdownFrames;
    }

    void count_down() {
        if (countdown_ == 0 || --countdown_ > 0) return;
        const std::optional<TimeCode> code = tracker_->last_code();
        // The frame compressed next is read one frame on, with the ring's delay.
        if (code && (*code + 1 - options_.reader->offset - frame_) % 2 != 0) {
            countdown_ = 1;
            return;
        }
        start_recording();
    }

    void start_recording() {
        recording_ = true;
        show(kStatusRecording);
    }

    // A tape whose code turns out to be of the other kind than the tape list says ends the run.
    bool check_drop_frame() {
        if (tracker_->breaks().size() < 2 || !tracker_->last_code()) return true;
        const char seen = tracker_->drop_frame() ? 'D' : 'N';
        if (drop_count_ == 0) {
            if (frame_ - files_.choice.record_from <= kDropCheckAfter) return true;
            drop_candidate_ = seen;
            drop_count_ = 1;
            return true;
        }
        drop_count_ = seen == drop_candidate_ ? drop_count_ + 1 : 0;
        if (drop_count_ <= kDropCheckReadings) return true;
        drop_count_ = 0;
        if (result_.tape_code_type == ' ') {
            result_.tape_code_type = drop_candidate_;
        } else if (result_.tape_code_type != drop_candidate_) {
            result_.tape_code_type = to_lower(result_.tape_code_type);
            return false;
        }
        return true;
    }

    // A frame has two fields; one that took longer lost frames of the tape.
    void pace() {
        const std::int64_t fields = machine_fields() - frame_start_;
        if (fields > kFieldsPerFrame && recording_)
            result_.lost_frames += static_cast<std::int32_t>((fields + 1) / 2);
        while (machine_fields() < frame_start_ + kFieldsPerFrame) machine_wait();
        cap_wait_for_frame_start();
        frame_start_ = machine_fields();
    }

    CaptureFiles& files_;
    TakeLog& takes_;
    const RunOptions& options_;
    const RunHooks& hooks_;
    CaptureOutcome result_;
    std::optional<CodeTracker> tracker_;
    AudioSlots audio_;
    CaptureRing ring_;
    std::int32_t frame_ = 0;
    std::int64_t frame_start_ = 0;
    bool recording_ = false;
    bool stored_last_ = false;
    bool ultra_qv_ = system_block().compression.get(CompressionPurpose::Capture).is_ultra_qv();
    int countdown_ = 0;
    char drop_candidate_ = ' ';
    int drop_count_ = 0;
};

}  // namespace

CaptureOutcome cap_run_realtime(CaptureFiles& files, TakeLog& takes, const RunOptions& options,
                                const RunHooks& hooks) {
    return RealTimeRun(files, takes, options, hooks).run();
}

}  // namespace kestrel
