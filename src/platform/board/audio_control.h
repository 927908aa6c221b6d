// The host's control over the board's audio processor, and the processor's capture program. Microcode goes in
// byte by byte; parameters lie at board address 0 and are handed over by a handshake.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "base/bytes.h"
#include "platform/machine/outputs.h"

namespace kestrel {

inline constexpr int kAudioCaptureChannels = 2;
inline constexpr int kAudioCaptureSlots = 4;
inline constexpr std::size_t kMicrocodeImageSize = 4096;
inline constexpr std::uint8_t kMicrocodeStartByte = 0x7F;

// The capture program's parameters, at board address 0. The playback program's are the first 22 words.
struct AudioParameters {
    LeI16 mode;
    LeI16 frame_limit;
    LeU16 input_rate;
    LeI16 volume;
    LeI16 channel_count;
    LeI16 filter;
    // Left and right input into the left channel, then into the right channel.
    std::array<LeI16, 4> gains;
    std::array<LeU16, 2> unused;
    std::array<std::array<LeU16, kAudioCaptureSlots>, kAudioCaptureChannels> slot_addresses;
    // The first word of each group is the slot that the channel is filling. Slots are filled in falling
    // order.
    std::array<std::array<LeU16, 4>, kAudioCaptureChannels> channel_states;

    int current_slot(int channel) const { return channel_states[static_cast<std::size_t>(channel)][0]; }
};
static_assert(offsetof(AudioParameters, gains) == 12);
static_assert(offsetof(AudioParameters, slot_addresses) == 24);
static_assert(offsetof(AudioParameters, channel_states) == 40);
static_assert(sizeof(AudioParameters) == 56);

AudioParameters& board_audio_parameters();

// The control block. Holding the processor stops its program. After the start byte it takes three bytes for
// each word of the image, from the last word down; it runs only an image that it recognises.
void board_audio_hold(bool hold);
void board_audio_send(std::uint8_t byte);  // returns when the processor is ready for the next
// The processor takes its parameters while the request is up, and drops the acknowledge word for that time.
void board_audio_request(bool request);
bool board_audio_acknowledge();

// For the equipment on the input: the sound of the frame that has just passed, at kSpeakerRate. It reaches
// its slot one frame later, and the speakers at once.
void board_audio_input(std::span<const StereoSample> samples);

}  // namespace kestrel
