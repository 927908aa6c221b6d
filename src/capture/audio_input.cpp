/*
 * Loads a program into the board's audio processor, hands it a parameter block through board
 * memory, and collects captured sound from a ring of four slots for each channel. A start loads
 * the program, then writes the parameters, then raises and drops the request so that the processor
 * takes them; a level change repeats the last two steps alone. AudioSlots remembers the slot last
 * taken for each of two channels and sets it against the processor's current slot, so reset() has
 * to run before the first block of a run is taken.
 */
#include "capture/audio_input.h"

#include <array>

#include "base/text.h"
#include "engine/board/transfer.h"
#include "media/fatal.h"
#include "media/system_block.h"
#include "platform/board/audio_control.h"
#include "platform/board/memory.h"
#include "platform/dos/file.h"
#include "platform/machine/clock.h"

namespace kestrel {
namespace {

constexpr std::size_t kLineBytes = 32;
constexpr std::size_t kOffsetColumn = 4;
constexpr std::size_t kDataColumn = 9;
constexpr std::size_t kLongestLine = 87;
constexpr int kCaptureRate = 44100;
constexpr int kCaptureVolume = 100;
constexpr int kCaptureChannels = 2;
constexpr int kSlotSpacing = 1024;
constexpr int kLongestHandshakeFields = 60;

std::optional<int> hex_digits(std::string_view text) {
    const std::optional<int32_t> value = parse_int(text, 16);
    return value ? std::optional<int>(*value) : std::nullopt;
}

// A line is skipped when its second and third characters are both '0'.
bool read_line_into(std::string_view line, Bytes& image) {
    // The cut at 87 characters comes first; a line with data then needs at least 9 + 2 * 32 = 73
    // of them.
    line = line.substr(0, kLongestLine);
    if (line.size() < 3 || (line[1] == '0' && line[2] == '0')) return true;
    if (line.size() < kDataColumn + 2 * kLineBytes) return false;
    const std::optional<int> offset = hex_digits(line.substr(kOffsetColumn, 3));
    // The highest offset accepted is 0xFE0, as 0xFE0 + 32 is 4096, the end of the image.
    if (!offset || *offset + kLineBytes > kMicrocodeImageSize) return false;
    for (std::size_t k = 0; k < kLineBytes; ++k) {
        const std::optional<int> byte = hex_digits(line.substr(kDataColumn + 2 * k, 2));
        if (!byte) return false;
        // Each four-byte word is stored back to front: k = 0 lands on byte 3 of the first word,
        // and k = 5 on 4 + (3 - 1) = 6.
        image[static_cast<std::size_t>(*offset) + (k & ~std::size_t{3}) + (3 - k % 4)] =
            static_cast<std::uint8_t>(*byte);
    }
    return true;
}

// Tests before each wait, so a condition that already holds costs no time. After 60 waits it gives
// up without telling the caller, which carries on either way.
void wait_for(bool (*ready)()) {
    for (int fields = 0; fields < kLongestHandshakeFields && !ready(); ++fields) machine_wait();
}

// The processor takes the parameters while the request is up.
void hand_over(bool capture) {
    board_audio_request(true);
    // The request may drop only when the acknowledge has gone down; capture then also waits for it
    // to come up again, playback does not.
    wait_for([] { return !board_audio_acknowledge(); });
    board_audio_request(false);
    if (capture) wait_for(board_audio_acknowledge);
}

AudioParameters capture_parameters(int level, bool stereo) {
    const SystemBlock& block = system_block();
    AudioParameters parameters{};
    parameters.frame_limit = -1;
    parameters.input_rate = kCaptureRate;
    parameters.volume = kCaptureVolume;
    parameters.channel_count = kCaptureChannels;
    const int16_t* gains = stereo ? block.stereo_gains : block.mono_gains;
    for (std::size_t i = 0; i < parameters.gains.size(); ++i) {
        // Level 256 leaves a gain as it is, 128 halves it and 512 doubles it. The product is
        // formed as an int, so the division comes last and loses only the fraction.
        parameters.gains[i] = static_cast<int16_t>(level * gains[i] / kUnityInputLevel);
    }
    for (std::size_t channel = 0; channel < parameters.slot_addresses.size(); ++channel) {
        for (std::size_t slot = 0; slot < kAudioCaptureSlots; ++slot) {
            // With four slots a channel, the first channel gets 1024 to 4096 and the second 5120
            // to 8192. The states below carry on in the same spacing after the slots.
            parameters.slot_addresses[channel][slot] =
                static_cast<std::uint16_t>(kSlotSpacing * (1 + channel * kAudioCaptureSlots + slot));
            parameters.channel_states[channel][slot] = static_cast<std::uint16_t>(
                kSlotSpacing * (1 + (kAudioCaptureChannels + channel) * kAudioCaptureSlots + slot));
        }
    }
    return parameters;
}

void write_parameters(const AudioParameters& parameters, std::size_t size) {
    dvi_board_write(bytes_of(parameters).first(size), kBoardAudioBlock);
}

}  // namespace

std::string cap_microcode_path(Microcode which) {
    const SystemBlock& block = system_block();
    return format_text("%s\\%cvaud44%c.bnm", block.program_dir().c_str(), block.is_pal ? 'p' : 'd',
                       which == Microcode::Capture ? 'c' : 'p');
}

std::optional<Bytes> cap_microcode_image(std::string_view path) {
    std::optional<DosFile> file = DosFile::open(path, OpenMode::Read, FileKind::Text);
    if (!file) return std::nullopt;
    // Bytes that no line covers stay zero. One bad line gives up the whole image, so a half-read
    // program is never returned.
    Bytes image(kMicrocodeImageSize);
    while (const std::optional<std::string> line = file->read_line()) {
        if (!read_line_into(*line, image)) return std::nullopt;
    }
    return image;
}

// The processor takes three bytes of each word, from the last word down; the first byte of a word is not
// sent.
int cap_microcode_load(std::string_view path) {
    // The image is complete before the processor is held, so a missing or malformed file leaves
    // the processor as it was.
    const std::optional<Bytes> image = cap_microcode_image(path);
    if (!image) return -1;
    board_audio_hold(true);
    board_audio_send(kMicrocodeStartByte);
    board_audio_hold(false);
    // The offset is unsigned and cannot fall below zero, so the loop leaves from inside after the
    // word at 0.
    for (std::size_t offset = kMicrocodeImageSize - 4;; offset -= 4) {
        for (const std::size_t byte : {offset + 3, offset + 1, offset + 2}) board_audio_send((*image)[byte]);
        if (offset == 0) break;
    }
    return 0;
}

void cap_audio_capture_start(int level, bool stereo) {
    if (cap_microcode_load(cap_microcode_path(Microcode::Capture)) != 0) {
        rtv_fatal_error(static_cast<FatalCode>(kFatalCaptureMicrocode));
    }
    write_parameters(capture_parameters(level, stereo), sizeof(AudioParameters));
    hand_over(true);
}

void cap_audio_set_level(int level, bool stereo) {
    write_parameters(capture_parameters(level, stereo), sizeof(AudioParameters));
    hand_over(true);
}

void cap_audio_play_start() {
    if (cap_microcode_load(cap_microcode_path(Microcode::Playback)) != 0) {
        rtv_fatal_error(static_cast<FatalCode>(kFatalPlaybackMicrocode));
    }
    // Only the first 44 bytes of the record are written; the board's memory behind them keeps its
    // contents.
    constexpr std::size_t kPlaybackWords = 22;
    AudioParameters parameters{};
    const SystemBlock& block = system_block();
    for (std::size_t i = 0; i < parameters.gains.size(); ++i) parameters.gains[i] = block.playback_levels[i];
    write_parameters(parameters, 2 * kPlaybackWords);
    hand_over(false);
}

void AudioSlots::reset() {
    // Counts the last filled slot as already taken, so the first block of the run is one filled
    // later.
    for (std::size_t channel = 0; channel < last_taken_.size(); ++channel) {
        last_taken_[channel] = (board_audio_parameters().current_slot(static_cast<int>(channel)) + 1) & 3;
    }
}

// The processor fills the slots in falling order, so the one after its current slot is the last filled.
// Should it have run two ahead, the slot before the last one taken is taken again rather than skipping.
Bytes AudioSlots::cap_audio_take_block(int channel) {
    const auto index = static_cast<std::size_t>(channel);
    const AudioParameters& parameters = board_audio_parameters();
    int next = (parameters.current_slot(channel) + 1) & 3;
    // With 3 taken last, the next is 2; finding 1 means two ahead, and 2 is taken. The mask also
    // wraps -1 to 3.
    if (next == ((last_taken_[index] + 2) & 3)) next = (last_taken_[index] - 1) & 3;
    last_taken_[index] = next;
    Bytes block(static_cast<std::size_t>(system_block().audio_bytes_per_frame));
    dvi_board_read(block, parameters.slot_addresses[index][static_cast<std::size_t>(next)]);
    return block;
}

}  // namespace kestrel
