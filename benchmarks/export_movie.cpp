// How long the assembly tools take to export a programme as a movie, beside ffmpeg doing the same work: the
// same sixty cuts of the same two reels, with their sound, to the same codec, size and about the same
// quality.
#include <sys/resource.h>

#include <algorithm>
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

namespace kestrel {
namespace {

constexpr int kFrames = 3600;  // two minutes
constexpr int kLongFrames = 4 * kFrames;
constexpr int kCuts = 60;
constexpr int kReelFrames = 1800;
// The median of the tools' time over ffmpeg's doing the same cuts: under half, and under twice today's
// figure (0.23 to 0.35), so that a two-fold slowdown misses it.
constexpr double kMostTimeAgainstFfmpeg = 0.45;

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

// The tools' export, each in a process of its own; false when it failed.
bool export_with_tools() {
    return dos_run_command("AUDBAKE audio.dvi") == 0 && dos_run_command("PICMRG video.dvi") == 0;
}

// The largest resident size that any of the tool processes reached so far, after an export of that length;
// nothing when it failed.
std::optional<double> peak_megabytes_after_export(int frames) {
    write_scripts(frames);
    if (!export_with_tools()) return std::nullopt;
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

// ffmpeg's quality scale at which its pictures come out about as large as the tools' at their quality.
constexpr const char* kFfmpegQuality = "3";
constexpr int kRunsEach = 5;

std::string exported(const TestWorkstation& workstation) {
    return (workstation.studio() / "exports" / "job-edl004.avi").string();
}

// Each reel as it stands, pictures and sound, as a movie that ffmpeg reads: the same programme's sources.
std::optional<std::string> reel_for_ffmpeg(const TestWorkstation& workstation, int reel) {
    dos_write_text("audio.dvi", format_text("S1 F%d T16,88200 R30 P4\nC:\\JOB\\KSTMPAUD.AVS\nAUD1004.MIX\n\n"
                                            "CHANNEL 1: V100\n0: AUDL%03d, %d @ 0\n",
                                            kReelFrames, reel, kReelFrames));
    dos_write_text("video.dvi", format_text("F%d R30 X256 Y240   A \nC:\\JOB\\EDL004.AVI\nREEL004.OVL\n"
                                            "C:\\JOB\\KSTMPAUD.AVS R\n\n0: REEL%03d, %d @ 0  \n",
                                            kReelFrames, reel, kReelFrames));
    if (!export_with_tools()) return std::nullopt;
    const std::string path = (workstation.studio() / format_text("reel%03d.avi", reel)).string();
    std::filesystem::rename(exported(workstation), path);
    return path;
}

// The same sixty pieces of the same two reels, in the same order, with their sound: ffmpeg's command, which
// opens each piece where it starts, as every frame is a key frame, and joins them.
std::vector<std::string> ffmpeg_cuts(const std::string& first, const std::string& second,
                                     const std::string& out) {
    const int length = kFrames / kCuts;
    std::vector<std::string> command = {"ffmpeg", "-y", "-v", "error"};
    std::string graph;
    for (int cut = 0; cut < kCuts; ++cut) {
        const int source = (cut * 37 % (kReelFrames / length - 1)) * length;
        command.insert(command.end(),
                       {"-ss", format_text("%.4f", source / 30.0), "-t", format_text("%.4f", length / 30.0),
                        "-i", cut % 2 == 0 ? first : second});
        graph += format_text("[%d:v][%d:a]", cut, cut);
    }
    graph += format_text("concat=n=%d:v=1:a=1[v][a]", kCuts);
    command.insert(command.end(),
                   {"-filter_complex", graph, "-map", "[v]", "-map", "[a]", "-c:v", "mjpeg", "-q:v",
                    kFfmpegQuality, "-c:a", "pcm_s16le", "-ar", "22050", "-ac", "2", out});
    return command;
}

// "width,height,frames" of a movie's pictures, as ffprobe counts them.
std::string movie_shape(const std::string& movie) {
    return std::string(trim(
        run_host_command({"ffprobe", "-v", "error", "-count_frames", "-select_streams", "v", "-show_entries",
                          "stream=nb_read_frames,width,height", "-of", "csv=p=0", movie})
            .output));
}

double median_of(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

void export_movie() {
    TestWorkstation workstation;
    make_test_job();
    for (int reel : {5, 6})
        make_test_reel(
            {.number = reel, .frames = kReelFrames, .sound = TestSound::Mono, .distinct_pictures = 30});
    const std::optional<std::string> first = reel_for_ffmpeg(workstation, 5);
    const std::optional<std::string> second = reel_for_ffmpeg(workstation, 6);
    if (!first || !second) return figure_failed("export the reels for ffmpeg");

    // Before ffmpeg runs, whose processes would count as well. The peak only grows, so an export that held
    // more for a longer programme would raise it.
    std::filesystem::remove(exported(workstation));
    const std::optional<double> two_minutes = peak_megabytes_after_export(kFrames);
    std::filesystem::remove(exported(workstation));
    const std::optional<double> eight_minutes = peak_megabytes_after_export(kLongFrames);
    if (!two_minutes || !eight_minutes) return figure_failed("export two and eight minutes");
    std::printf("       %-66s %10.2f MB\n", "Peak resident memory of the tools, exporting two minutes",
                *two_minutes);
    figure_at_most("Peak resident memory of the tools, exporting eight minutes, against two", *eight_minutes,
                   *two_minutes * 1.05, "MB");

    // The two take turns, so that a busy moment of the machine weighs on both alike.
    const std::string theirs = (workstation.studio() / "ffmpeg.avi").string();
    const std::vector<std::string> command = ffmpeg_cuts(*first, *second, theirs);
    std::vector<double> ratios;
    std::vector<double> our_times;
    std::vector<double> their_times;
    for (int run = 0; run < kRunsEach; ++run) {
        write_scripts(kFrames);
        std::filesystem::remove(exported(workstation));
        bool made = true;
        const double ours = elapsed_ms([&] { made = export_with_tools(); });
        CommandResult reference;
        const double ffmpeg = elapsed_ms([&] { reference = run_host_command(command); });
        if (!made || reference.exit_code != 0)
            return figure_failed("export a two-minute programme as an AVI: " + reference.output);
        ratios.push_back(ours / ffmpeg);
        our_times.push_back(ours / 1000);
        their_times.push_back(ffmpeg / 1000);
    }
    const std::string shape = format_text("256,240,%d", kFrames);
    const std::string our_shape = movie_shape(exported(workstation));
    const std::string their_shape = movie_shape(theirs);
    if (our_shape != shape || their_shape != shape)
        return figure_failed("the two movies' frames and size: " + our_shape + " and " + their_shape);
    figure_at_most("Export two minutes of 60 cuts as a 256 x 240 AVI with sound, over ffmpeg's time",
                   median_of(ratios), kMostTimeAgainstFfmpeg, "x");
    std::printf("       %-66s %10.2f s\n", "Of those, the median time of the tools and of ffmpeg",
                median_of(our_times));
    std::printf("       %-66s %10.2f s\n", "", median_of(their_times));
    std::printf("       %-66s %10.2f MB\n", "The tools' movie and ffmpeg's",
                std::filesystem::file_size(exported(workstation)) / 1e6);
    std::printf("       %-66s %10.2f MB\n", "", std::filesystem::file_size(theirs) / 1e6);
}
KESTREL_BENCHMARK(export_movie);

}  // namespace
}  // namespace kestrel
