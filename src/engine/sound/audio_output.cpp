/*
 * Passes one frame of sound for the six channels to the board through a ring of slots. For a
 * channel, the event at the frame is looked up, its stored block is taken from the read-ahead and
 * checked, and samples and gains go into the slot. The slot is announced to the board after all
 * six are done. Faults collect in the machine's state until they are taken.
 */
#include "engine/sound/audio_output.h"

#include <utility>

#include "engine/board/transfer.h"
#include "engine/sound/mix_levels.h"
#include "engine/stream/events.h"
#include "engine/stream/read_ahead.h"
#include "media/avs_format.h"
#include "media/system_block.h"
#include "platform/board/sound/audio_block.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

struct AudioOutput {
    int last_slot = 0;
    AudioFaults faults;
};

AudioOutput& state() {
    return machine_local<AudioOutput>();
}

uint16_t gain(uint16_t event_level, int mix_level) {
    return static_cast<uint16_t>(rtv_channel_gain(event_level, mix_level));
}

// A block of another standard's length is cut, or filled up with silence.
void send_samples(int channel, int slot, ByteView samples) {
    const SystemBlock& block = system_block();
    Bytes padded(std::min<std::size_t>(block.audio_bytes_per_frame, kAudioSlotStride), kMuLawSilence);
    std::copy_n(samples.begin(), std::min(samples.size(), padded.size()), padded.begin());
    dvi_board_write(padded, audio_slot_address(slot, channel, block.is_pal != 0));
}

// Returns the gains with which the slot is to be played.
ChannelGains send_block(int stream, int slot, uint32_t frame) {
    const PlayEvent* event = rtv_find_event_cached(stream, frame);
    // This and the early returns below give the default gains, which silence the channel, so
    // samples left in the slot from an earlier round are not heard.
    if (!event) return {};
    const ByteView stored = rtv_audio_frame_data(stream, frame);
    AudioFaults& faults = state().faults;
    if (event->kind == PlayKind::ChecksumError) faults.error_word |= 8 * stream;
    if (event->kind == PlayKind::PastEndOfFile) faults.past_end_of_file = true;
    if (event->kind != PlayKind::Normal || stored.empty()) return {};
    if (!avs_parse_frame_header(stored, avs_part_count(AvsKind::Audio))) {
        faults.error_word |= stream;
        return {};
    }

    const int channel = stream - kFirstAudioStream;
    send_samples(channel, slot, stored.subspan(kAudioFrameHeaderSize));
    const MixSettings& mix = rtv_settings().mix;
    const StereoLevels levels = mix.on ? rtv_mix_level_at(mix.points[channel], frame) : StereoLevels{};
    return {gain(event->left_level, levels.left), gain(event->right_level, levels.right)};
}

}  // namespace

bool rtv_queue_audio_frame(uint32_t frame) {
    const int slot = (state().last_slot + 1) % audio_slot_count(system_block().is_pal != 0);
    BoardAudioBlock& block = board_audio_block();
    // The board is still playing the slot that comes next, so the ring is full. Nothing has been
    // changed yet, and the same frame can be offered again.
    if (block.playing_slot == slot) return false;

    for (int stream = kFirstAudioStream; stream <= kLastAudioStream; ++stream) {
        block.gains[slot][stream - kFirstAudioStream] = send_block(stream, slot, frame);
    }
    state().last_slot = slot;
    // Announced after the samples and gains are in place, or the board could start on a
    // half-filled slot.
    block.filled_slot = static_cast<uint16_t>(slot);
    return true;
}

void rtv_audio_reset() {
    board_audio_block().gains = {};
    rtv_audio_slot_reset();
}

void rtv_audio_slot_reset() {
    // With both ends of the ring at 0, the next frame goes into slot 1.
    state().last_slot = 0;
    board_audio_block().filled_slot = 0;
    board_audio_block().playing_slot = 0;
}

AudioFaults rtv_take_audio_faults() {
    return std::exchange(state().faults, {});
}

}  // namespace kestrel
