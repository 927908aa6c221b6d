// Copying an EDL to another number or disk, on the way traced back to its tapes, pointed from tapes at the
// AVS files that hold their material, or turned into the list of used material with handles:
//
//     bumpers, handle 60:   reel 3 50..300, reel 3 400..700   ->   reel 3 0..760
#pragma once

#include <vector>

#include "edl/store/chains.h"

namespace kestrel {

// Where an EDL lies: its number and the letter of its drive.
struct EdlPlace {
    int number = 0;
    char drive = 'C';
    bool operator==(const EdlPlace&) const = default;
};

enum class CopyTrace { AsIs, ToTapes, ToAvsFiles };

struct EdlCopy {
    EdlPlace source;
    EdlPlace target;
    CopyTrace trace = CopyTrace::AsIs;
    bool single_level = false;
    char source_flag = ' ';  // the source's destination-tape flag, which the copy takes along
};

constexpr std::string_view kCopyFailsHeading = "Copy EDL Fails";

// The table, its overlay list and its mix files; a failure is shown and nothing after it is done. The
// target's old index and companion files go. Only a copy onto the hard disk gets a destination-tape line.
bool onl_copy_edl(const EdlCopy& copy);

// The source's events read from tapes are pointed at the AVS files captured from those ranges, by the
// EDLs of the captured reels; events that no reel holds stay as they are. Saved as `target`.
bool onl_reverse_trace(int source, int target);
// The same for events in memory, with the reel EDLs given.
struct CapturedReel {
    int number = 0;
    bool drop_frame = false;
    std::vector<EdlEvent> events;  // tape ranges as play times, reel frames as record times
};
std::vector<EdlEvent> onl_reverse_events(std::vector<EdlEvent> events,
                                         const std::vector<CapturedReel>& reels);

// Every source range widened by `handle` and merged with the next one of its reel that starts within
// `join` frames of its end, one after the other without black, as Both events in reel and source order.
constexpr int kBumperJoinFrames = 150;
std::vector<EdlEvent> onl_bumper_events(const EdlChains& edl, TimeCode handle, TimeCode join);
bool onl_bumper_edl(int edl_number, TimeCode handle, TimeCode join = kBumperJoinFrames);

}  // namespace kestrel
