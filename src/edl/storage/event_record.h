// Events as the 52-byte records of undo snapshots, MOVE.EDL and BROLL.EDL, and the check of events that
// come from any file.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "base/bytes.h"
#include "edl/store/event.h"

namespace kestrel {

struct EdlEventRecord {
    LeI16 event;
    LeI16 roll;
    LeU32 cached_first;
    LeU32 cached_last;
    char mode = 0;
    uint8_t reserved = 0;
    char transition = 0;
    uint8_t wipe = 0;
    LeI16 length;
    LeI32 play_in;
    LeI32 play_out;
    LeI32 record_in;
    LeI32 record_out;
    char mark = 0;
    uint8_t channel = 0;
    LeI16 video_next;
    LeI16 video_prev;
    LeI16 audio_next;
    LeI16 audio_prev;
    LeU32 cached_end;
    LeI16 fx_file;
    LeU16 flags;
};
static_assert(sizeof(EdlEventRecord) == 52);
static_assert(offsetof(EdlEventRecord, mode) == 12 && offsetof(EdlEventRecord, play_in) == 18);
static_assert(offsetof(EdlEventRecord, mark) == 34 && offsetof(EdlEventRecord, cached_end) == 44);

Bytes edl_encode_events(std::span<const EdlEvent> events);
// Nothing when the bytes are not whole records of sound events.
std::optional<std::vector<EdlEvent>> edl_decode_events(ByteView bytes);

// Whether every mode, track and number is one that an EDL can have, and no sum of times can overflow.
bool edl_events_are_sound(std::span<const EdlEvent> events);

}  // namespace kestrel
