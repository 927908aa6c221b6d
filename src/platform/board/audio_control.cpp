/*
 * Plays the part of the board's audio processor. A program is loaded by a hold, the start byte,
 * the release of the hold and then the image, whose last bytes tell capture from playback. Under
 * the capture program, board_audio_input mixes and encodes each frame, plays the mix as a monitor,
 * and puts the encoded frame into board memory one call later. The functions share their state
 * through processor().
 */
#include "platform/board/audio_control.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "platform/board/digitiser.h"
#include "platform/board/driver.h"
#include "platform/board/sound/sound.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

constexpr std::size_t kBytesPerWord = 3;
// Three of every four image bytes are sent: an image of 400 bytes would make a download of 300.
constexpr std::size_t kDownloadSize = kMicrocodeImageSize / 4 * kBytesPerWord;
// The first word of an image says which program it is. It is the last to arrive.
constexpr std::string_view kCaptureMark = "REC";
constexpr std::string_view kPlaybackMark = "PLY";

enum class Program { None, Capture, Playback };

struct AudioProcessor {
    Program program = Program::None;
    bool held = false;
    std::optional<Bytes> download;
    bool request = false;

    std::array<int, 4> gains{};
    int slot = 0;
    std::array<Bytes, kAudioCaptureChannels> encoding;  // the frame that is on its way to the slots
};

AudioProcessor& processor() {
    return machine_local<AudioProcessor>();
}

void start_downloaded_program() {
    AudioProcessor& state = processor();
    const std::string_view image = bytes_text(*state.download);
    // An image with neither mark leaves the program at None, as the hold before the download set
    // it.
    if (image.ends_with(kCaptureMark)) state.program = Program::Capture;
    if (image.ends_with(kPlaybackMark)) state.program = Program::Playback;
    state.download.reset();
    board_audio_enable_playback(state.program == Program::Playback);
}

void publish_slot() {
    for (auto& channel_state : board_audio_parameters().channel_states) {
        channel_state[0] = static_cast<std::uint16_t>(processor().slot);
    }
}

// Channel 0 uses gains 0 and 1 for left and right, channel 1 uses gains 2 and 3. Loud sums are
// clamped: 20000 on both sides, with gains of 1 and an amplification of kUnityGain, gives 40000,
// which becomes 32767.
std::int16_t mix_input(const StereoSample& input, std::size_t channel, int amplification) {
    using Limits = std::numeric_limits<std::int16_t>;
    const std::array<int, 4>& gains = processor().gains;
    const std::int64_t sum =
        std::int64_t{input.left} * gains[2 * channel] + input.right * gains[2 * channel + 1];
    return static_cast<std::int16_t>(
        std::clamp<std::int64_t>(sum * amplification / kUnityGain, Limits::min(), Limits::max()));
}

// Writes the frame that the previous board_audio_input encoded. On the very first call the blocks
// are empty, and just the slot moves on.
void deliver_encoded_frame() {
    AudioProcessor& state = processor();
    for (std::size_t channel = 0; channel < state.encoding.size(); ++channel) {
        const BoardAddress address =
            board_audio_parameters().slot_addresses[channel][static_cast<std::size_t>(state.slot)];
        const Bytes& block = state.encoding[channel];
        std::copy(block.begin(), block.end(), board_memory(address, block.size()).begin());
    }
    // Slots are used in falling order, and 0 is followed by the highest. Adding kAudioCaptureSlots
    // keeps the remainder from going negative.
    state.slot = (state.slot + kAudioCaptureSlots - 1) % kAudioCaptureSlots;
    publish_slot();
}

}  // namespace

AudioParameters& board_audio_parameters() {
    return *reinterpret_cast<AudioParameters*>(
        board_memory(kBoardAudioBlock, sizeof(AudioParameters)).data());
}

// Releasing the hold does not bring the old program back; that takes a complete new download.
void board_audio_hold(bool hold) {
    processor().held = hold;
    if (!hold) return;
    processor().program = Program::None;
    board_audio_enable_playback(false);
}

void board_audio_send(std::uint8_t byte) {
    AudioProcessor& state = processor();
    if (state.held) {
        // Other bytes are ignored during a hold. A start byte also throws away a half-finished
        // download.
        if (byte == kMicrocodeStartByte) state.download.emplace();
    } else if (state.download) {
        state.download->push_back(byte);
        if (state.download->size() == kDownloadSize) start_downloaded_program();
    }
}

void board_audio_request(bool request) {
    AudioProcessor& state = processor();
    state.request = request;
    // The gains are taken over here, so a change in the parameter block has no effect until the
    // next request.
    if (!request || state.program != Program::Capture) return;
    std::copy_n(board_audio_parameters().gains.begin(), state.gains.size(), state.gains.begin());
    publish_slot();
}

bool board_audio_acknowledge() {
    return processor().program != Program::None && !processor().request;
}

void board_audio_input(std::span<const StereoSample> samples) {
    AudioProcessor& state = processor();
    if (state.program != Program::Capture) return;
    // Must come before encoding is cleared below, or the previous frame would be lost.
    deliver_encoded_frame();

    const int amplification = board_input_audio_gain();
    // With both its gains at 0, channel 1 is silent, so the monitor plays channel 0 on both sides.
    const bool is_mono = state.gains[2] == 0 && state.gains[3] == 0;
    std::vector<StereoSample> monitor;
    state.encoding = {};
    for (const StereoSample& input : samples) {
        const StereoSample mixed = {mix_input(input, 0, amplification), mix_input(input, 1, amplification)};
        state.encoding[0].push_back(mu_law_encode(mixed.left));
        state.encoding[1].push_back(mu_law_encode(mixed.right));
        monitor.push_back({mixed.left, is_mono ? mixed.left : mixed.right});
    }
    machine_play_samples(monitor);
}

}  // namespace kestrel
