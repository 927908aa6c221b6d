/*
 * Plays the ring of sound slots one field at a time. Each call of play_field compares its own
 * place with the block's playing_slot, moves on when the slot is used up and the host has filled
 * another, and sends the speakers the field's share of that slot, mixed from its channels. The two
 * slot indexes in board memory are all that keeps the host and this code in step.
 */
#include "platform/board/sound/audio_processor.h"

#include <vector>

#include "platform/board/sound/audio_block.h"
#include "platform/machine/clock.h"
#include "platform/machine/outputs.h"
#include "platform/machine/settings.h"

namespace kestrel {
namespace {

constexpr int kFieldsPerFrame = 2;

// 367 and 368 in turn at 60 fields, so that any two make a whole block.
std::size_t samples_in_field(int64_t field) {
    const int rate = machine_field_rate();
    return static_cast<std::size_t>((field + 1) * kSoundRate / rate - field * kSoundRate / rate);
}

std::vector<StereoSample> mix_slot(int slot, std::size_t first, std::size_t count) {
    const auto& gains = board_audio_block().gains[slot];
    std::vector<SoundVoice> voices;
    for (int channel = 0; channel < kSoundChannels; ++channel) {
        const BoardAddress data = audio_slot_address(slot, channel, machine_settings().is_pal);
        const SoundVoice voice{board_memory(data + first, count), gains[channel].left, gains[channel].right};
        if (voice.left_gain != 0 || voice.right_gain != 0) voices.push_back(voice);
    }

    std::vector<int16_t> mixed(2 * count);
    sound_mix(voices, mixed);
    std::vector<StereoSample> samples(count);
    for (std::size_t i = 0; i < count; ++i) samples[i] = {mixed[2 * i], mixed[2 * i + 1]};
    return samples;
}

}  // namespace

void AudioProcessor::play_field() {
    BoardAudioBlock& block = board_audio_block();
    const int slots = audio_slot_count(machine_settings().is_pal);
    if (block.playing_slot != slot_) fields_left_ = 0;  // the host has reset the ring
    slot_ = block.playing_slot % slots;

    if (fields_left_ == 0) {
        // Equal indexes mean that nothing new is filled: this field sends no samples and the next
        // one looks again.
        if (block.filled_slot % slots == slot_) return;
        slot_ = (slot_ + 1) % slots;
        block.playing_slot = static_cast<uint16_t>(slot_);
        fields_left_ = kFieldsPerFrame;
    }
    const int64_t field = machine_fields();
    // The second field starts where the first stopped: after 368 samples it takes the remaining
    // 367 of 735.
    const std::size_t first = fields_left_ == kFieldsPerFrame ? 0 : samples_in_field(field - 1);
    machine_play_samples(mix_slot(slot_, first, samples_in_field(field)));
    --fields_left_;
}

}  // namespace kestrel
