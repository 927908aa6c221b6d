// The tape deck's transport: what is loaded, where the tape stands, and the buttons. It runs on the machine's
// clock and is shared by the window and the programs. Pictures and sound come from tape_reader.h.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/timecode.h"

namespace kestrel {

inline constexpr std::size_t kDeckMaxClips = 64;
inline constexpr std::size_t kDeckMaxPathLength = 1023;

// The time code of one frame of tape.
struct TapeCode {
    TimeCode label = 0;
    bool drop_frame = false;
    bool operator==(const TapeCode&) const = default;
};

// A stretch of tape with unbroken time code: one media file, or one half of the built-in tape.
struct TapeClip {
    std::string path;  // on the host; empty for the built-in tape
    std::int32_t frames = 0;
    TapeCode start;
};

// The code `offset` frames into the clip, round the clock after 24 hours.
TapeCode deck_code_in_clip(const TapeClip& clip, std::int32_t offset);

// Splices the clips into one tape, which stands stopped at its start. Clips beyond the limits are left out.
void deck_insert(std::span<const TapeClip> clips);
std::vector<TapeClip> deck_clips();
// Changes whenever a tape is inserted.
std::uint32_t deck_tape_serial();

void deck_play();
void deck_stop();
void deck_toggle_play();
void deck_rewind();  // at once, and stops

struct DeckStatus {
    bool playing = false;
    std::int32_t position = 0;     // frames from the start of the tape
    std::optional<TapeCode> code;  // nothing beyond the end
};

// The deck's frames are pairs of fields: frame n begins with field 2n of the machine's clock.
std::int64_t deck_frame_clock();
int deck_frame_rate();

DeckStatus deck_status();
// The status during another frame of that clock, had no button been pressed in between.
DeckStatus deck_status_at(std::int64_t frame);
// For the window: "holiday.mp4  01:00:04:12  Playing".
std::string deck_status_line();

}  // namespace kestrel
