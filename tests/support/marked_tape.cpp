/*
 * Builds a media file in two stages: raw luma and raw stereo sound go to scratch files beside the
 * target, then one ffmpeg command encodes and joins them. The pictures and clicks both follow the
 * tape's rate, which keeps them in step.
 */
#include "support/marked_tape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "platform/machine/outputs.h"
#include "support/marked_picture.h"

namespace kestrel {
namespace {

constexpr int kFileSoundRate = 48000;

std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// Takes a fraction or a plain number: 30000/1001 gives about 29.97.
double rate_value(const std::string& rate) {
    const std::size_t slash = rate.find('/');
    if (slash == std::string::npos) return std::stod(rate);
    return std::stod(rate.substr(0, slash)) / std::stod(rate.substr(slash + 1));
}

void write_pictures(const std::filesystem::path& path, const MarkedTape& tape) {
    std::ofstream out(path, std::ios::binary);
    for (int frame = 0; frame < tape.frames; ++frame) {
        // The luma plane alone is written, which is what the gray pixel format of the ffmpeg input
        // expects.
        const Picture picture = marked_picture({tape.reel, frame});
        out.write(reinterpret_cast<const char*>(picture.y.data()), picture.y.size());
    }
}

// Each click starts exactly where its frame starts on the file's clock.
void write_sound(const std::filesystem::path& path, const MarkedTape& tape) {
    const double per_frame = kFileSoundRate / rate_value(tape.rate);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(tape.frames * per_frame) * 2);
    for (int frame = 0; frame < tape.frames; ++frame) {
        // At 30000/1001 a frame lasts 1601.6 samples, so frame 3 begins at 4804.8 and its click at
        // 4805, the first sample inside it.
        const auto start = static_cast<std::size_t>(std::ceil(frame * per_frame));
        const std::vector<int16_t> sound = marked_sound(frame, tape.click_interval, 48);
        // Samples are interleaved, left then right, with the right at half level. A click that
        // would pass the end of the file is cut off.
        for (std::size_t i = 0; i < sound.size() && 2 * (start + i) + 1 < samples.size(); ++i) {
            samples[2 * (start + i)] = sound[i];
            samples[2 * (start + i) + 1] = static_cast<int16_t>(sound[i] / 2);
        }
    }
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(samples.data()),
               static_cast<std::streamsize>(samples.size() * sizeof(std::int16_t)));
}

}  // namespace

void write_marked_tape(const std::filesystem::path& path, const MarkedTape& tape) {
    const std::filesystem::path pictures = path.string() + ".y";
    const std::filesystem::path sound = path.string() + ".pcm";
    write_pictures(pictures, tape);
    write_sound(sound, tape);
    std::string command = "ffmpeg -v error -y";
    if (tape.video) {
        command += " -f rawvideo -pix_fmt gray -s 256x240 -r " + tape.rate + " -i " + quoted(pictures);
    }
    if (tape.sound) command += " -f s16le -ar 48000 -ac 2 -i " + quoted(sound);
    if (tape.video) {
        // The picture is 256 samples wide on a 4:3 screen; a wide one is squeezed in the same samples.
        command += std::string(" -vf setsar=") + (tape.wide ? "20/9" : "5/4") +
                   " -c:v libx264 -preset ultrafast -crf 12 -pix_fmt yuv420p -g 12";
    }
    if (tape.sound) command += " -c:a pcm_s16le";
    // The quotes matter: a drop-frame time code contains a semicolon, at which the shell would end
    // the command.
    if (!tape.time_code.empty()) command += " -timecode '" + tape.time_code + "'";
    if (tape.index_first) command += " -movflags faststart";
    // With its input from /dev/null, ffmpeg cannot take the test's own input for its interactive
    // keys.
    command += " " + quoted(path) + " </dev/null";
    const int status = std::system(command.c_str());
    // The scratch files go before the assertion, which returns from this function when it fails.
    // The caller carries on after such a failure unless it checks for one.
    std::filesystem::remove(pictures);
    std::filesystem::remove(sound);
    ASSERT_EQ(status, 0) << command;
}

}  // namespace kestrel
