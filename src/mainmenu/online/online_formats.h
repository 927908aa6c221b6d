// What sets the lists of one edit controller apart from another's: its names, the texts of its columns and
// the lines it wants. A '#' in a text stands for a number: the EDL's, three digits, in a list name, and the
// channel's in a track.
#pragma once

#include <array>
#include <string_view>

#include "mainmenu/online/online_options.h"

namespace kestrel {

// The event number and the reel.
struct OnlineReelColumns {
    int number_digits;
    std::string_view before_reel;
    int reel_digits;
    std::string_view black_reel;
    std::string_view pre_read_reel;
    std::string_view after_reel;
    std::string_view after_referenced_reel;  // a second use of a reel inside a transition
    std::string_view black_columns;          // in place of the reel and the blanks round it; empty for none
};

// The tracks of an audio or a picture-and-sound line, by channel: 1 to 6, 7 for channels 1 and 2, and 0 for
// any other channel.
using OnlineTrackTexts = std::array<std::string_view, 8>;

struct OnlineTrackColumns {
    std::string_view video;
    std::string_view other;  // of a mode that is neither pictures nor sound
    bool other_shows_mode;   // the mode's letter in place of the first character
    OnlineTrackTexts audio;
    OnlineTrackTexts both;
};

// The blanks between the four times.
struct OnlineTimeColumns {
    std::string_view after_source_in;
    std::string_view after_source_out;
    std::string_view after_record_in;
    bool drop_semicolon;  // ';' before the frames of a drop-frame time
};

struct OnlineFormatColumns {
    std::string_view menu_item;   // " 1: CMX 3400 - New "
    std::string_view short_name;  // "CMX 3400 NEW"
    std::string_view list_name;   // "LST###.edl"
    OnlineReelColumns reel;
    OnlineTrackColumns track;
    OnlineTimeColumns times;
    bool mode_changes;  // an "FCM:" line wherever the frame-code mode changes
    bool drop_marks;    // "  DN": the source's and the record's frame-code modes, after the times
    bool blank_lines;   // after the header, and after each line with frames
};

const OnlineFormatColumns& onl_format_columns(OnlineEdlFormat format);

}  // namespace kestrel
