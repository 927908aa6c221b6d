// The block of board memory through which the host feeds the audio processor: a ring of slots, each with one
// frame of sound and a pair of gains for every channel.
#pragma once

#include <array>
#include <cstddef>

#include "platform/board/memory.h"
#include "platform/board/sound/sound.h"

namespace kestrel {

constexpr int kMaxAudioSlots = 4;
constexpr uint32_t kAudioSlotStride = 888;

struct ChannelGains {
    LeU16 left;
    LeU16 right;
};

struct BoardAudioBlock {
    std::array<uint8_t, 4> reserved_0;
    LeU16 filled_slot;  // the host's last
    LeU16 reserved_6;
    LeU16 playing_slot;
    std::array<uint8_t, 10> reserved_10;
    std::array<std::array<ChannelGains, kSoundChannels>, kMaxAudioSlots> gains;
};
static_assert(offsetof(BoardAudioBlock, filled_slot) == 4 && offsetof(BoardAudioBlock, playing_slot) == 8);
static_assert(offsetof(BoardAudioBlock, gains) == 20 && sizeof(BoardAudioBlock) == 116);

inline BoardAudioBlock& board_audio_block() {
    return *reinterpret_cast<BoardAudioBlock*>(
        board_memory(kBoardAudioBlock, sizeof(BoardAudioBlock)).data());
}

constexpr int audio_slot_count(bool is_pal) {
    return is_pal ? 4 : 3;
}

// Channels count from 0.
constexpr BoardAddress audio_slot_address(int slot, int channel, bool is_pal) {
    return kBoardAudioBlock + sizeof(BoardAudioBlock) +
           kAudioSlotStride * (slot + channel * audio_slot_count(is_pal));
}

}  // namespace kestrel
