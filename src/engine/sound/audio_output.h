// The sound of each frame on its way to the board's audio processor.
#pragma once

#include <cstdint>

namespace kestrel {

// Hands the board the frame's block and levels on all six channels. False when it has no free slot.
bool rtv_queue_audio_frame(uint32_t frame);

// Silences the board and starts its ring of slots again.
void rtv_audio_reset();
void rtv_audio_slot_reset();

// What has gone wrong since this was last asked.
struct AudioFaults {
    int error_word =
        0;  // a bad block sets its channel's number, an event that is known to be bad 8 times that
    bool past_end_of_file = false;
};
AudioFaults rtv_take_audio_faults();

}  // namespace kestrel
