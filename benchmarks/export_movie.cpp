// How long the assembly tools take to export a programme as a movie, beside ffmpeg re-encoding the same
// movie.
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <optional>

#include "base/text.h"
#include "figure.h"
#include "platform/dos/console.h"
#include "platform/dos/file.h"
#include "support/host.h"
#include "support/test_reel.h"
#include "support/test_workstation.h"
#include "tools/audbake/bake.h"
#include "tools/picmrg/merge.h"

namespace kestrel {
namespace {

constexpr int kFrames = 3600;  // two minutes
constexpr int kLongFrames = 4 * kFrames;
constexpr int kCuts = 60;
constexpr int kReelFrames = 1800;

// Sixty pieces, each from somewhere else in one of two reels.
std::string pieces(std::string_view prefix, bool video, int frames) {
    std::string text;
    const int length = frames / kCuts;
    for (int cut = 0; cut < kCuts; ++cut) {
        const int reel = 5 + cut % 2;
        const int source = (cut * 37 % (kReelFrames / length - 1)) * length;
        text += format_text(video ? "%d: %.*s%03d, %d @ %d  \n" : "%d: %.*s%03d, %d @ %d\n", cut * length,
                            static_cast<int>(prefix.size()), prefix.data(), reel, length, source);
    }
    return text;
}

void write_scripts(int frames) {
    dos_write_text("audio.dvi", format_text("S1 F%d T16,88200 R30 P4\nC:\\JOB\\KSTMPAUD.AVS\nAUD1004.MIX\n\n"
                                            "CHANNEL 1: V100\n",
                                            frames) +
                                    pieces("AUDL", false, frames));
    dos_write_text("video.dvi", format_text("F%d R30 X256 Y240   A \nC:\\JOB\\EDL004.AVI\nREEL004.OVL\n"
                                            "C:\\JOB\\KSTMPAUD.AVS R\n\n",
                                            frames) +
                                    pieces("REEL", true, frames));
}

// The tools' work done in this process, so that its peak resident size can be told; nothing when it failed.
std::optional<double> peak_megabytes_after_export(int frames) {
    write_scripts(frames);
    if (!bake_run("audio.dvi").empty() || !merge_run("video.dvi").starts_with("No Error"))
        return std::nullopt;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

void export_movie() {
    TestWorkstation workstation;
    make_test_job();
    for (int reel : {5, 6})
        make_test_reel(
            {.number = reel, .frames = kReelFrames, .sound = TestSound::Mono, .distinct_pictures = 30});
    write_scripts(kFrames);
    bool made = true;
    double sound = 0;
    const double ours = elapsed_ms([&] {
        sound = elapsed_ms([&] { made = dos_run_command("AUDBAKE audio.dvi") == 0; });
        made = made && dos_run_command("PICMRG video.dvi") == 0;
    });

    const std::string movie = (workstation.studio() / "exports" / "edl004.avi").string();
    const std::string again = (workstation.studio() / "again.avi").string();
    CommandResult reference;
    const double ffmpeg = elapsed_ms([&] {
        reference = run_host_command({"ffmpeg", "-y", "-v", "error", "-i", movie, "-c:v", "mjpeg", "-q:v",
                                      "3", "-c:a", "pcm_s16le", again});
    });
    if (!made || reference.exit_code != 0) return figure_failed("export a two-minute programme as an AVI");
    figure_at_most("Of that, mixing the sound", sound, ffmpeg, "ms");
    figure_at_most(
        "Export two minutes of 60 cuts as a 256 x 240 AVI with sound, against ffmpeg's re-encoding", ours,
        ffmpeg, "ms");

    // The peak only grows, so an export that held more for a longer programme would raise it.
    const std::optional<double> two_minutes = peak_megabytes_after_export(kFrames);
    const std::optional<double> eight_minutes = peak_megabytes_after_export(kLongFrames);
    if (!two_minutes || !eight_minutes) return figure_failed("export two and eight minutes in this process");
    std::printf("       %-66s %10.2f MB\n", "Peak resident memory of an export of two minutes", *two_minutes);
    figure_at_most("Peak resident memory of an export of eight minutes, against two", *eight_minutes,
                   *two_minutes * 1.05, "MB");
}
KESTREL_BENCHMARK(export_movie);

}  // namespace
}  // namespace kestrel
