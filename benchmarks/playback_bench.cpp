// Playback's figures: frames a second unpaced, the load of real-time play, the time to show any frame of an
// hour-long file, and the memory that play holds, with video, six sound channels and a moving overlay.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <string>

#include "engine/board/fields.h"
#include "engine/engine.h"
#include "engine/file_play.h"
#include "figure.h"
#include "media/media_names.h"
#include "platform/machine/clock.h"
#include "platform/machine/host.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"

namespace kestrel {
namespace {

constexpr int kReelFrames = 300;
constexpr int kChainEvents = 6;

// The kernel gives VmRSS in kilobytes. The conversion skips the blanks after the colon and stops
// at the unit, so 28672 kB gives 28. If the line is missing, the result is 0.
double resident_megabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

// User and system time of the whole process with all its threads, counted from its start, so a
// caller takes the difference of two readings.
double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A block 64 wide and 48 high in the top left corner, at luma 200 on a ground of 0. Each row
// starts kPictureWidth samples after the one before.
Picture overlay_picture() {
    Picture still(Yuv{.y = 0});
    for (int y = 0; y < 48; ++y) std::fill_n(still.y.begin() + y * kPictureWidth, 64, uint8_t{200});
    return still;
}

// The reel six times over on the video, its two sound files on all six channels, and an overlay that
// crosses the picture in every event.
uint32_t build_full_chain() {
    PlayRequest& request = rtv_request();
    request = {};
    for (int stream = 0; stream < kPlayStreams; ++stream) {
        // Entries are numbered from 1, because 0 in previous or next ends a chain. Each stream
        // owns six entries in a row: stream 2 starts at 1 + 2 * 6 = 13 and ends at 18.
        request.heads[stream] = static_cast<uint16_t>(1 + stream * kChainEvents);
        for (int i = 0; i < kChainEvents; ++i) {
            const auto number = static_cast<uint16_t>(1 + stream * kChainEvents + i);
            const auto record = static_cast<uint32_t>(i * kReelFrames);
            const bool is_sound = stream >= kFirstAudioStream && stream <= kLastAudioStream;
            // Among the sound streams, the odd ones play the left file at full level on the left,
            // and the even ones the right file on the right.
            const bool is_left = stream % 2 == 1;
            PlayEvent& event = rtv_event_entry(number);
            event = {.record_in = record,
                     .record_out = record + kReelFrames,
                     .file = static_cast<uint16_t>(!is_sound ? 1
                                                   : is_left ? 1 + kLeftAudioFileBase
                                                             : 1 + kRightAudioFileBase),
                     .previous = static_cast<uint16_t>(i == 0 ? 0 : number - 1),
                     .next = static_cast<uint16_t>(i + 1 == kChainEvents ? 0 : number + 1),
                     .left_level = static_cast<uint16_t>(is_left ? 100 : 0),
                     .right_level = static_cast<uint16_t>(is_left ? 0 : 100),
                     .kind = PlayKind::Normal};
            if (stream == kOverlayStream) {
                // The three parts last 100 frames each, which together fill the event's 300. The
                // overlay starts at x = -60, to the left of the picture, rests at 90 and moves on
                // to 250.
                event.set_overlay_path({.start_x = -60,
                                        .start_y = 150,
                                        .frames_in = 100,
                                        .hold_x = 90,
                                        .hold_y = 120,
                                        .frames_held = 100,
                                        .frames_out = 100,
                                        .end_x = 250,
                                        .end_y = 170});
                // Replaces the reel's number set above, as the overlay shows a still. That is also
                // why find_positions is called for the other streams alone.
                event.file = kStillFileBase + 1;
            } else {
                event.find_positions(kReelFrames);
            }
        }
    }
    // The limit is the last frame itself, 6 * 300 - 1 = 1799, so the function returns 1800 frames,
    // a minute at 30 a second.
    request.out_limit = kChainEvents * kReelFrames - 1;
    request.speed = kNormalSpeed;
    request.ends_at_out_limit = true;
    return request.out_limit + 1;
}

// Sets up what the chain refers to, the reel and the still, before the engine starts. The
// destructor's body runs before the members are destroyed, so the engine shuts down while the
// workstation still exists.
struct FullPlay {
    TestWorkstation workstation{SupportFiles::Installed};

    FullPlay() {
        make_test_job();
        make_test_reel({.number = 1, .frames = kReelFrames});
        make_test_still(1, overlay_picture());
        if (!rtv_startup({.input = {}})) figure_failed("the engine did not start");
    }
    ~FullPlay() { rtv_shutdown(); }
};

void playback_unpaced_and_real_time() {
    FullPlay rig;
    const uint32_t frames = build_full_chain();
    rtv_play();  // the first play finds the disks cold
    const double ms = median_ms(3, [&] {
        // Building the chain is part of the measured time, along with the play.
        build_full_chain();
        rtv_play();
    });
    // Frames over milliseconds, times 1000: 1800 frames in 900 ms would be 2000 frames a second.
    figure_at_least("Frames a second, unpaced: video, six sound channels, overlay", frames / ms * 1000, 1900,
                    "frames/s");

    machine_set_paced(true);
    build_full_chain();
    // The counts of late frames and fields are read just before the paced play and subtracted
    // afterwards, so that the unpaced plays above do not weigh on them.
    const uint32_t late_before = rtv_late_frames();
    const int64_t late_fields_before = machine_late_fields();
    const double cpu_before = cpu_seconds();
    const double wall = elapsed_ms([] { rtv_play(); }) / 1000;
    const double cpu = cpu_seconds() - cpu_before;
    machine_set_paced(false);
    // Processor time over wall time: in a play of 60 seconds, 3% allows 1.8 seconds of work.
    figure_at_most("Real time, a minute of play, the engine alone: share of a core", 100 * cpu / wall, 3,
                   "%");
    figure_at_most("Real time, a minute of play: late frames", rtv_late_frames() - late_before, 0, "frames");
    figure_at_most("Real time, a minute of play: late fields",
                   double(machine_late_fields() - late_fields_before), 0, "fields");
    figure_at_most("Resident memory after the plays", resident_megabytes(), 28, "MB");
}
KESTREL_BENCHMARK(playback_unpaced_and_real_time);

// Single frames picked at random over an hour of pictures, each read and decoded from the disk on its own.
void playback_any_frame_of_an_hour() {
    TestWorkstation workstation{SupportFiles::Installed};
    make_test_job();
    // 108,000 frames, at 30 a second.
    const int hour = 60 * 60 * 30;
    make_test_reel({.number = 2,
                    .frames = hour,
                    .sound = TestSound::None,
                    .resolution = Resolution::Low,
                    .distinct_pictures = 30});
    if (!rtv_startup({.input = {}})) return figure_failed("the engine did not start");
    rtv_build_file_events(2);
    PlayRequest& request = rtv_request();
    request.mode = PlayMode::SingleFrame;
    request.out_limit = hour - 1;
    // The fixed seed picks the same 200 frames on every run, so that the slowest can be compared
    // from one run to the next.
    std::minstd_rand random(1);
    std::vector<double> times;
    int wrong = 0;
    for (int trial = 0; trial < 200; ++trial) {
        request.start = static_cast<uint32_t>(random() % hour);
        // Only the play is timed; the wait for the monitor that follows stays outside the figure.
        times.push_back(elapsed_ms([] { rtv_play(); }));
        machine_wait_fields(1);  // the monitor shows what the board shows from the next field on
        // The reel repeats 30 distinct pictures, so the mark holds the frame's place among those:
        // frame 45,031 must show mark 1. A wrong picture is counted and the trials go on.
        if (monitor_frame_mark() != FrameMark{2, static_cast<int>(request.start % 30)}) ++wrong;
    }
    if (wrong != 0) figure_failed("Any frame of an hour-long file: a frame showed wrongly");
    // Sorted so that the last entry is the slowest. The target holds for the worst frame, not for
    // the median.
    std::sort(times.begin(), times.end());
    figure_at_most("Any frame of an hour-long file: slowest of 200", times.back(), 0.6, "ms");
    // Then a long stretch of it, played through.
    request.mode = PlayMode::Jog;
    request.start = 0;
    request.out_limit = 12000;
    request.speed = kNormalSpeed;
    request.ends_at_out_limit = true;
    rtv_play();
    // Read before the engine shuts down, so that what it still holds after the long play is
    // counted.
    figure_at_most("Resident memory after 12,000 frames of an hour-long file", resident_megabytes(), 28,
                   "MB");
    rtv_shutdown();
}
KESTREL_BENCHMARK(playback_any_frame_of_an_hour);

}  // namespace
}  // namespace kestrel
