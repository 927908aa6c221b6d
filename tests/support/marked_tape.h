// Media files made with the ffmpeg command for the deck's tests: H.264 pictures that carry their frame
// number, and sound that clicks on known frames (see support/marked_picture.h).
#pragma once

#include <filesystem>
#include <string>

namespace kestrel {

struct MarkedTape {
    int reel = 1;
    int frames = 60;
    std::string rate = "30000/1001";  // frames a second, as ffmpeg takes it
    std::string time_code;            // "01:00:59;28"; empty for none
    int click_interval = 10;          // in the file's own frames
    bool sound = true;
    bool video = true;
    bool wide = false;         // 16:9 pictures in place of 4:3
    bool index_first = false;  // the file's index before its media, as for streaming
};

// Writes a QuickTime file at `path`; a failure fails the calling test.
void write_marked_tape(const std::filesystem::path& path, const MarkedTape& tape);

}  // namespace kestrel
