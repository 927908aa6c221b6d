// Capture from a 1080p H.264 tape at the pace of the clock: whether any frame is lost, how the memory
// grows, and how close the stored High pictures come to those that the compressor was given.
#include <cmath>
#include <fstream>
#include <string>

#include "capture/capture_rig.h"
#include "capture/input_settings.h"
#include "capture/raw_capture.h"
#include "figure.h"
#include "platform/deck/tape_reader.h"
#include "platform/machine/host.h"

namespace kestrel {
namespace {

constexpr int kFrames = 300;

// The second number in statm is the resident set in pages, taken here as 4096 bytes each, so
// 25,600 pages give 100 MB. If the file cannot be read, the count stays 0 and so does the result.
double resident_megabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096 / (1 << 20);
}

// Twelve seconds at 30000/1001 make about 360 frames, more than the roughly 300 that the capture
// records, so the tape does not end first. The path goes between single quotes in a shell command,
// so it must not hold a single quote itself.
bool write_hd_tape(const std::string& path) {
    const std::string command =
        "ffmpeg -v error -y -f lavfi -i testsrc2=size=1920x1080:rate=30000/1001:duration=12 -f lavfi "
        "-i sine=frequency=440:duration=12 -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac '" +
        path + "' </dev/null";
    return std::system(command.c_str()) == 0;
}

// Turns the mean squared error of the luma into decibels against a peak of 255: a mean of 1 gives
// about 48.1 dB, a mean of 4 about 42.1. Equal pictures would divide by zero, so they count as 99.
// Both pictures need the same luma size, since b is read at a's indices.
double luma_psnr(const Picture& a, const Picture& b) {
    double squares = 0;
    for (std::size_t i = 0; i < a.y.size(); ++i) squares += std::pow(a.y[i] - b.y[i], 2);
    const double mean = squares / static_cast<double>(a.y.size());
    return mean == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mean);
}

void capture_hd() {
    CaptureRig rig;
    const ScratchFolder folder;
    const std::string path = (folder.path() / "hd.mp4").string();
    if (!write_hd_tape(path) || !deck_load_tapes(std::vector{path}).loaded) {
        figure_failed("1080p H.264 tape");
        return;
    }
    double memory_at_start = 0;
    std::int64_t late_at_start = 0;
    std::int64_t late_at_end = 0;
    int frame = 0;
    RunHooks hooks;
    // The tick hook counts the frames and this one reads the count: Record goes in at 2 and End at
    // kFrames + 3 = 303, which leaves room for the 300 stored frames that are asked for below.
    hooks.key = [&] {
        return frame == 2 ? RunKey::Record : frame == kFrames + 3 ? RunKey::End : RunKey::None;
    };
    // Counted from the tenth recorded frame, once the tape's decoder has started.
    hooks.tick = [&](const RunStatus&) {
        ++frame;
        if (frame == 12) late_at_start = machine_late_fields();
        // Read once, well into the run, so that what the start allocates is not taken for growth.
        // From 60 to 300 are the 240 frames in the figure's name.
        if (frame == 60) memory_at_start = resident_megabytes();
        // Overwritten at every tick, so the count at the last tick is what remains, and fields
        // that start late after it stay out of the figure.
        late_at_end = machine_late_fields();
    };
    machine_set_paced(true);
    CaptureFiles files;
    TakeLog takes;
    rig.run({.record_file = 1}, hooks, files, takes);
    machine_set_paced(false);
    figure_at_most("1080p H.264 capture, fields begun late in real time",
                   static_cast<double>(late_at_end - late_at_start), 0, "fields");
    figure_at_least("1080p H.264 capture, frames stored", static_cast<double>(files.stored), kFrames,
                    "frames");
    figure_at_most("1080p H.264 capture, memory growth over 240 frames",
                   resident_megabytes() - memory_at_start, 3.2, "MB");
}
KESTREL_BENCHMARK(capture_hd);

// A High capture kept raw, then its second pass: how fast it compresses, and how close each stored picture
// comes to the one that the compressor was given (the tape's, through the digitiser's defaults, as a field).
void capture_high() {
    CaptureRig rig;
    rig.load_tape({{.reel = 2, .frames = 330}});
    CompressionSettings settings = cap_compression_settings();
    settings.set_resolution(Resolution::High, settings.resolution_code);
    cap_compression_save(settings);
    CaptureFiles files;
    TakeLog takes;
    RawArea area;
    int frame = 0;
    RunHooks hooks;
    // Record at 2 and End at 302 lie within the 330 frames on the tape.
    hooks.key = [&] { return frame == 2 ? RunKey::Record : frame == 302 ? RunKey::End : RunKey::None; };
    hooks.tick = [&](const RunStatus&) { ++frame; };
    double seconds = 0;
    SecondPassResult pass;
    // Handed to the run as a callback, so that the second pass is timed apart from the capture
    // before it. The time is kept in seconds, for a rate in frames a second.
    const auto second_pass = [&] {
        seconds = elapsed_ms([&] { pass = cap_second_pass(files, area, {}); }) / 1000;
    };
    // The rig holds a pointer to this local area, so the area has to outlive the run. The callback
    // below passes the same area to cap_raw_area.
    rig.raw = &area;
    bool room = false;
    rig.run(
        {.record_file = 2}, hooks, files, takes, {}, [&] { room = cap_raw_area(files, area); }, second_pass);
    if (!room) return figure_failed("High: no room for the raw fields");
    // The floor of a microsecond keeps the division sound when no time was measured.
    figure_at_least("High second pass", pass.frames / std::max(seconds, 1e-6), 1800, "frames/s");

    std::optional<AvsReader> video =
        AvsReader::open(MediaName{MediaKind::Video, 2}.job_path('C'), AvsKind::Video);
    if (!video || video->frame_count() == 0) return figure_failed("High: no file");
    TapeReader tape;
    Picture picture;
    Bytes data;
    // Begins at the value that luma_psnr gives equal pictures, and the loop lowers it to the worst
    // frame's.
    double worst = 99;
    for (std::uint32_t f = 0; f < video->frame_count(); ++f) {
        if (!video->read_frame(f, data) || !decode_picture(data, picture.planes()))
            return figure_failed("High");
        // The mark inside the stored picture tells which tape frame it shows, and that frame is
        // read for the comparison. Pairing by position instead would set every picture after a
        // lost frame against the wrong one.
        const std::optional<FrameMark> mark = read_frame_mark(picture.planes().y);
        if (!mark) return figure_failed("High: a stored frame without its mark");
        const Picture given = cap_field_picture(cap_raw_frame(tape.read(mark->frame).picture, {}, {}, 0));
        worst = std::min(worst, luma_psnr(picture, given));
    }
    figure_at_least("High capture, worst stored picture against the compressor's", worst, 42, "dB");
}
KESTREL_BENCHMARK(capture_high);

}  // namespace
}  // namespace kestrel
