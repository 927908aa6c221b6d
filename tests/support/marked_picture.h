// Pictures that carry a reel and a frame number through any compression or scaling, and sound that clicks on
// known frames, with the readers for both.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <vector>

#include "platform/board/picture/picture.h"
#include "platform/machine/outputs.h"

namespace kestrel {

struct FrameMark {
    int reel = 0;   // up to 1023
    int frame = 0;  // up to 2^22 - 1, which holds any time code

    bool operator==(const FrameMark&) const = default;
};
std::ostream& operator<<(std::ostream& out, const FrameMark& mark);

// The mark takes rows 32 to 95. The rest is a moving texture, coloured by the reel.
Picture marked_picture(FrameMark mark);

// `luma` is the whole picture, at any size. Nothing for black, a caption, a dissolve or a covered mark.
std::optional<FrameMark> read_frame_mark(ConstPlane luma);

// The same on the video monitor, where a 256 x 240 picture has its top left corner at (x, y). The monitor
// shows 512 x 480 of a display buffer, or only its first 256 x 240.
std::optional<FrameMark> monitor_frame_mark(int x = 0, int y = 0);

inline constexpr int16_t kClickLevel = 16000;

// One frame of sound: silence, after a click when the frame's number is a multiple of `click_interval`.
std::vector<int16_t> marked_sound(int frame, int click_interval, int sample_count);

// The numbers of the samples at which clicks begin, also at a quarter of their level.
std::vector<int> find_clicks(std::span<const int16_t> samples);
// The peak of each click in a recorded channel, in order, at any level: a click is a run of sound between
// silences.
std::vector<int> click_peaks(std::span<const int16_t> samples);

}  // namespace kestrel
