// Capture from a 1080p H.264 tape at the pace of the clock: whether any frame is lost, how the memory
// grows, and how close the stored High pictures come to those that the compressor was given.
#include <cmath>
#include <fstream>
#include <string>

#include "capture/capture_rig.h"
#include "capture/input_settings.h"
#include "figure.h"
#include "platform/deck/tape_reader.h"
#include "platform/machine/host.h"

namespace kestrel {
namespace {

constexpr int kFrames = 300;

double resident_megabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096 / (1 << 20);
}

bool write_hd_tape(const std::string& path) {
    const std::string command =
        "ffmpeg -v error -y -f lavfi -i testsrc2=size=1920x1080:rate=30000/1001:duration=12 -f lavfi "
        "-i sine=frequency=440:duration=12 -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac '" +
        path + "' </dev/null";
    return std::system(command.c_str()) == 0;
}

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
    hooks.key = [&] {
        return frame == 2 ? RunKey::Record : frame == kFrames + 3 ? RunKey::End : RunKey::None;
    };
    // Counted from the tenth recorded frame, once the tape's decoder has started.
    hooks.tick = [&](const RunStatus&) {
        ++frame;
        if (frame == 12) late_at_start = machine_late_fields();
        if (frame == 60) memory_at_start = resident_megabytes();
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
                   resident_megabytes() - memory_at_start, 8, "MB");
}
KESTREL_BENCHMARK(capture_hd);

// Every stored frame against the tape's own picture, which the defaults of the digitiser leave unchanged.
void capture_high_quality() {
    CaptureRig rig;
    rig.load_tape({{.reel = 2, .frames = 80}});
    CompressionSettings settings = cap_compression_settings();
    settings.set_resolution(Resolution::High, settings.resolution_code);
    cap_compression_save(settings);
    rig.capture({.record_file = 2}, {{2, RunKey::Record}, {62, RunKey::End}});
    std::optional<AvsReader> video =
        AvsReader::open(MediaName{MediaKind::Video, 2}.job_path('C'), AvsKind::Video);
    TapeReader tape;
    Picture picture;
    Bytes data;
    double worst = 99;
    for (std::uint32_t f = 0; video && f < video->frame_count(); ++f) {
        if (!video->read_frame(f, data) || !decode_picture(data, picture.planes()))
            return figure_failed("High");
        const std::optional<FrameMark> mark = read_frame_mark(picture.planes().y);
        if (!mark) return figure_failed("High: a stored frame without its mark");
        worst = std::min(worst, luma_psnr(picture, tape.read(mark->frame).picture));
    }
    if (!video) return figure_failed("High: no file");
    figure_at_least("High capture, worst stored picture against the tape's", worst, 42, "dB");
}
KESTREL_BENCHMARK(capture_high_quality);

}  // namespace
}  // namespace kestrel
