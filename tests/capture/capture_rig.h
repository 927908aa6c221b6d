// A workstation with a job, a board whose input is running and a deck with marked tapes, for whole captures
// in tests and benchmarks.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "capture/audio_input.h"
#include "capture/capture_files.h"
#include "capture/capture_program.h"
#include "capture/input_settings.h"
#include "capture/raw_run.h"
#include "capture/realtime_run.h"
#include "engine/board/command_list.h"
#include "engine/board/display.h"
#include "engine/board/fields.h"
#include "engine/board/input_registers.h"
#include "media/avs_file.h"
#include "media/catalog.h"
#include "media/system_block.h"
#include "platform/board/picture/codec.h"
#include "platform/board/sound/sound.h"
#include "platform/deck/capture_wiring.h"
#include "platform/deck/tape_loader.h"
#include "platform/deck/transport.h"
#include "platform/dos/faults.h"
#include "support/marked_picture.h"
#include "support/marked_tape.h"
#include "support/scratch_folder.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

namespace kestrel {

struct StoredFrame {
    std::optional<FrameMark> mark;
    bool click = false;
};

// A frame number of the loop at which a key is pressed.
struct Press {
    int loop_frame;
    RunKey key;
};

class CaptureRig {
public:
    explicit CaptureRig(const StudioSettings& settings = {})
        : workstation_(settings, SupportFiles::Installed) {
        make_test_job();
        // The parts of the engine's start that capture needs; playback is not used here.
        EXPECT_EQ(catalog_attach(), AttachResult::Attached);
        dvi_driver_bind();
        dvi_cmdlist_init();
        dvi_display_init();
        deck_connect_board();
    }

    inline void load_tape(const std::vector<MarkedTape>& tapes) {
        std::vector<std::string> paths;
        for (const MarkedTape& tape : tapes) {
            paths.push_back((folder_.path() / ("tape" + std::to_string(paths.size()) + ".mov")).string());
            write_marked_tape(paths.back(), tape);
        }
        ASSERT_TRUE(deck_load_tapes(paths).loaded);
    }

    std::optional<TimecodeReaderSettings> reader() {
        const SystemBlock& block = system_block();
        deck_connect_reader(block.reader_kind, block.reader_port, block.reader_address);
        return cap_reader_setup();
    }

    // A run that the hooks drive, with the deck playing from its start; a high resolution one into `raw` when
    // that is set. `prepared` is called once the files
    // are ready, `between` after the run and before they are finished.
    CaptureOutcome run(const CaptureChoice& choice, const RunHooks& hooks, CaptureFiles& files,
                       TakeLog& takes, const RunOptions& options = {},
                       const std::function<void()>& prepared = {},
                       const std::function<void()>& between = {}) {
        EXPECT_EQ(cap_prepare_streams(files, choice), 0);
        if (prepared) prepared();
        dvi_start_input(BoardLayout::CaptureSlots);
        cap_audio_capture_start(level, choice.audio && choice.stereo);
        deck_rewind();
        deck_play();
        const CaptureOutcome result = raw != nullptr ? cap_run_raw(files, takes, *raw, options, hooks)
                                                     : cap_run_realtime(files, takes, options, hooks);
        dvi_stop_input();
        if (between) between();
        cap_finish_streams(files);
        return result;
    }

    CaptureOutcome capture(const CaptureChoice& choice, std::vector<Press> presses,
                           const RunOptions& options = {}) {
        EXPECT_EQ(cap_prepare_streams(files_, choice), 0);
        dvi_start_input(BoardLayout::CaptureSlots);
        cap_audio_capture_start(level, choice.audio && choice.stereo);
        deck_rewind();
        deck_play();
        int loop_frame = 0;
        RunHooks hooks;
        hooks.key = [&] {
            const int now = loop_frame++;
            for (const Press& press : presses) {
                if (press.loop_frame == now) return press.key;
            }
            return RunKey::None;
        };
        // At High and UltraQV the run keeps raw fields and the second pass compresses them, as in ks5.
        RawArea area;
        const bool high = choice.video && cap_compression_settings().width_class == kFullWidthClass;
        if (high) {
            EXPECT_TRUE(cap_raw_area(files_, area));
        }
        int ticks = 0;
        hooks.message = [&](std::string_view text) { messages.push_back({ticks, std::string(text)}); };
        hooks.tick = [&](const RunStatus& status) {
            ++ticks;
            if (tick) tick(status);
        };
        const CaptureOutcome result = high ? cap_run_raw(files_, takes_, area, options, hooks)
                                           : cap_run_realtime(files_, takes_, options, hooks);
        dvi_stop_input();
        if (high) {
            EXPECT_FALSE(cap_second_pass(files_, area, {}).failed);
        }
        const std::array<int, kStreamCount> finished = cap_finish_streams(files_);
        EXPECT_EQ(finished, (std::array<int, kStreamCount>{}));
        return result;
    }

    // A run that the power cuts off halfway.
    void crash_during(const CaptureChoice& choice) {
        ASSERT_EQ(cap_prepare_streams(files_, choice), 0);
        dvi_start_input(BoardLayout::CaptureSlots);
        cap_audio_capture_start(kUnityInputLevel, false);
        deck_play();
        int loop_frame = 0;
        RunHooks hooks;
        hooks.key = [&] { return loop_frame++ == 2 ? RunKey::Record : RunKey::None; };
        dos_inject_fault(DiskFault::PowerCut, 300);
        cap_run_realtime(files_, takes_, {}, hooks);
        workstation_.restart();
    }

    std::vector<StoredFrame> stored(int record_file, MediaKind audio = MediaKind::MonoAudio) {
        std::optional<AvsReader> video =
            AvsReader::open(MediaName{MediaKind::Video, record_file}.job_path('C'), AvsKind::Video);
        std::optional<AvsReader> sound =
            AvsReader::open(MediaName{audio, record_file}.job_path('C'), AvsKind::Audio);
        EXPECT_TRUE(video && sound);
        std::vector<StoredFrame> frames;
        if (!video || !sound) return frames;
        EXPECT_EQ(video->frame_count(), sound->frame_count());
        Picture picture;
        Bytes data;
        for (std::uint32_t f = 0; f < video->frame_count(); ++f) {
            StoredFrame frame;
            if (video->read_frame(f, data) && decode_picture(data, picture.planes())) {
                frame.mark = read_frame_mark(picture.planes().y);
            }
            if (sound->read_frame(f, data)) {
                std::vector<std::int16_t> samples;
                for (const std::uint8_t byte : data) samples.push_back(mu_law_decode(byte));
                const std::vector<int> clicks = find_clicks(samples);
                frame.click = !clicks.empty() && clicks[0] <= 2;
            }
            frames.push_back(frame);
        }
        return frames;
    }

    const TestWorkstation& workstation() const { return workstation_; }
    int level = kUnityInputLevel;
    // What the runs showed beside their status, after how many of the run's frames.
    std::vector<std::pair<int, std::string>> messages;
    std::function<void(const RunStatus&)> tick;  // after each frame of a run
    RawArea* raw = nullptr;

private:
    TestWorkstation workstation_;
    ScratchFolder folder_;
    CaptureFiles files_;
    TakeLog takes_;
};

inline bool disk_is_clean(const TestWorkstation& workstation) {
    const std::string command =
        "fsck.fat -n '" + (workstation.studio() / "c.img").string() + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

}  // namespace kestrel
