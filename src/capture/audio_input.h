// The board's audio processor while capturing: its microcode, its input gains (which follow the panel's
// input level) and the four slots that each frame's sound arrives in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"

namespace kestrel {

inline constexpr int kUnityInputLevel = 256;  // of 0 to 512
inline constexpr int kHighestInputLevel = 512;
inline constexpr std::int16_t kFatalCaptureMicrocode = static_cast<std::int16_t>(0xF7B0);
inline constexpr std::int16_t kFatalPlaybackMicrocode = static_cast<std::int16_t>(0xF7A0);

enum class Microcode { Capture, Playback };

// "C:\KESTREL\dvaud44c.bnm": 'p' in place of 'd' on a PAL system.
std::string cap_microcode_path(Microcode which);

// The 4096-byte image that a microcode file describes; nothing when it cannot be read.
std::optional<Bytes> cap_microcode_image(std::string_view path);
// Loads the file into the processor: 0, or -1 when it cannot be opened.
int cap_microcode_load(std::string_view path);

// With the capture program running, the processor fills the slots with every frame's sound at the gains
// of the input level. A missing microcode file is fatal.
void cap_audio_capture_start(int level, bool stereo);
void cap_audio_set_level(int level, bool stereo);
void cap_audio_play_start();

// Takes the channel's next frame of sound (`SystemBlock` audio bytes) from its slot. A new run starts
// with reset().
class AudioSlots {
public:
    void reset();
    Bytes cap_audio_take_block(int channel);

private:
    std::array<int, 2> last_taken_{};
};

}  // namespace kestrel
