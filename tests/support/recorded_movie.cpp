/*
 * Reads movies back as luma planes or sound samples. A recorded movie is parsed directly from its
 * file, while other movies are decoded by ffmpeg into memory and then cut up. The planes point
 * into a local buffer, so a callback must copy what it wants to keep.
 */
#include "support/recorded_movie.h"

#include <fstream>
#include <string>
#include <vector>

#include "base/text.h"
#include "support/host.h"

namespace kestrel {

void for_each_recorded_frame(const std::filesystem::path& movie,
                             const std::function<bool(ConstPlane)>& each) {
    std::ifstream in(movie, std::ios::binary);
    std::string header;
    std::getline(in, header);
    int width = 0;
    int height = 0;
    // The header's words carry the size, as in W256 H240. A missing file leaves both at 0, which
    // skips the loop below.
    for (const std::string_view word : split_words(header)) {
        if (word.starts_with("W")) width = leading_int(word.substr(1));
        if (word.starts_with("H")) height = leading_int(word.substr(1));
    }
    // Each frame is its luma and two quarter-size chroma planes.
    std::vector<uint8_t> frame(static_cast<size_t>(width * height * 3 / 2));
    std::string line;
    while (width > 0 && std::getline(in, line) && line == "FRAME") {
        // A last frame that was cut short is dropped.
        if (!in.read(reinterpret_cast<char*>(frame.data()), std::ssize(frame))) return;
        if (!each(ConstPlane{frame.data(), width, width, height})) return;
    }
}

void for_each_movie_frame(const std::filesystem::path& movie, int width, int height,
                          const std::function<bool(ConstPlane)>& each) {
    const CommandResult raw = run_host_command(
        {"ffmpeg", "-v", "error", "-i", movie.string(), "-f", "rawvideo", "-pix_fmt", "gray", "-"});
    // The size comes from the caller and must be positive and match the movie, since raw output
    // has no frame boundaries. An incomplete frame at the end is ignored.
    const auto size = static_cast<std::size_t>(width * height);
    for (std::size_t at = 0; raw.exit_code == 0 && at + size <= raw.output.size(); at += size) {
        const auto* luma = reinterpret_cast<const uint8_t*>(raw.output.data() + at);
        if (!each(ConstPlane{luma, width, width, height})) return;
    }
}

std::vector<int16_t> movie_first_channel(const std::filesystem::path& movie) {
    const CommandResult raw = run_host_command(
        {"ffmpeg", "-v", "error", "-i", movie.string(), "-vn", "-af", "pan=mono|c0=c0", "-f", "s16le", "-"});
    std::vector<int16_t> samples;
    for (std::size_t at = 0; raw.exit_code == 0 && at + 2 <= raw.output.size(); at += 2) {
        // Samples arrive low byte first: 0x80 then 0x3E makes 0x3E80, or 16000. The casts to
        // unsigned keep a low byte of 0x80 or more from spreading its sign over the high one.
        samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(raw.output[at]) |
                                               (static_cast<uint8_t>(raw.output[at + 1]) << 8)));
    }
    return samples;
}

}  // namespace kestrel
