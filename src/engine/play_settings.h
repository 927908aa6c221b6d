// What the engine adds to a play: time code, shuttle strip, the time line's cursor and the audio mix. A
// program sets these before it plays, and they keep their values from play to play.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/board/memory.h"
#include "platform/board/sound/sound.h"

namespace kestrel {

constexpr uint8_t kCaptionLuma = 224;

struct BurnInSettings {
    bool on = false;
    int32_t origin = 0;  // the frame that reads as zero
    int factor = 1;      // -1 counts down
    int x = 0;           // the text's top left in the display buffer
    int y = 0;
    uint8_t colour = kCaptionLuma;
    int font = 0;
    std::string start_text;  // shown in place of the request's in-limit
    std::string end_text;    // and of its out-limit
    bool box = false;        // clears 110 x 12 pixels first, as text outside the picture needs
    uint8_t box_value = kBlackLuma;
};

// The stored strip is 128 pixels wide and up to 12 lines high.
struct ShuttleStripSettings {
    bool on = false;
    BoardPicture image = kShuttleStripImage;
    int lines = 5;
    int width = 128;
    int marker_width = 2;
    bool redraw_every_frame = true;  // as a strip inside the picture needs
    int x = 0;
    int y = 0;
};

// A marker that the engine moves along six one-bit rows of the VGA screen.
struct PositionStripSettings {
    static constexpr int kRows = 6;

    bool on = false;
    uint32_t start = 0;
    uint32_t end = 0;
    uint32_t width = 0;             // pixels
    std::array<int, kRows> rows{};  // byte offsets into the screen's memory
};

struct MixPoint {
    static constexpr uint32_t kRampBit = 0x80000000;  // the levels change linearly up to the next point

    uint32_t frame_and_ramp = 0;
    int16_t left = kUnityGain;
    int16_t right = kUnityGain;

    uint32_t frame() const { return frame_and_ramp & ~kRampBit; }
    bool is_ramp() const { return (frame_and_ramp & kRampBit) != 0; }
};

// A channel without points plays at unity, and so do all while the mix is off.
struct MixSettings {
    bool on = false;
    std::array<std::vector<MixPoint>, kSoundChannels> points;  // in frame order
};

struct PlaySettings {
    BurnInSettings burn_in;
    ShuttleStripSettings shuttle_strip;
    PositionStripSettings position_strip;
    MixSettings mix;
};

PlaySettings& rtv_settings();

}  // namespace kestrel
