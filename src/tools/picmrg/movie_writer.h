// A movie: Motion JPEG pictures, made and compressed on several threads, and PCM sound in an AVI or QuickTime
// file that FFmpeg's libraries lay out straight into its DOS file, which takes the place of an earlier one
// only when the movie is finished.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/bytes.h"
#include "platform/board/picture/picture.h"
#include "tools/picmrg/jpeg_frames.h"

namespace kestrel {

struct MovieFormat {
    bool quicktime = false;
    int width = kPictureWidth;
    int height = kPictureHeight;
    int fps = 30;
    // The sound; none when channels is 0.
    int channels = 0;
    int sample_rate = 0;
    int bits = 16;
};

class MovieWriter {
public:
    // Nothing, with `error` set, when FFmpeg cannot make such a movie.
    static std::unique_ptr<MovieWriter> create(const std::string& path, const MovieFormat& format,
                                               std::string& error);
    ~MovieWriter();

    // One frame: its picture, which is made on the thread that compresses it, then the interleaved sound
    // samples that play with it (as 16-bit or 8-bit PCM bytes).
    bool add_frame(PictureMaker picture, ByteView sound);
    // Waits until the picture of every frame added has been made.
    void wait_until_made();
    // False when the file could not be completed; the earlier one then stays.
    bool finish();

private:
    struct State;
    explicit MovieWriter(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace kestrel
