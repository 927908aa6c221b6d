// Records the video monitor to NAME.y4m and the speakers to NAME.wav, in step with each other.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/machine/outputs.h"

namespace kestrel {

class Recorder {
public:
    // The movie has the size of the picture that the monitor shows now.
    explicit Recorder(const std::filesystem::path& name);
    ~Recorder() { finish(); }

    bool good() const { return video_.good() && sound_.good(); }
    // Call once in every field, from the one after the recorder was made.
    void add_field();
    bool finish();

private:
    void write_plane(const MonitorPlane& plane, int width, int height);
    void write_frame();
    void write_sound_header();

    std::ofstream video_;
    std::ofstream sound_;
    int width_ = 256;
    int height_ = 240;
    std::int64_t fields_ = 0;
    std::int64_t first_sample_;
    std::int64_t next_sample_;
};

}  // namespace kestrel
