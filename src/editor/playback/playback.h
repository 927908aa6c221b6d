// Everything that the editor shows on the video monitor: single frames, and plays of the source and the EDL.
#pragma once

#include <optional>
#include <string_view>

#include "editor/state.h"
#include "platform/graphics/geometry.h"

namespace kestrel {

[[nodiscard]] bool ed_engine_start();
void ed_engine_stop();

// Sets the board's layout when it has another one, and points the engine at that picture's place.
void ed_set_display_type(DisplayType type);
// The top left of a picture in the display buffer.
Point ed_picture_corner(DisplayType type);
// Where single frames go: a half, or the whole monitor when the video is at full screen.
DisplayType ed_source_display();
DisplayType ed_record_display();

enum class PlayStyle { Jog, OneFrame, Play };

struct FrameRange {
    TimeCode first = 0;
    TimeCode last = 0;
};

struct SourcePlay {
    int file = kBlackRoll;
    bool is_still = false;
    TimeCode position = 0;
    DisplayType layout = DisplayType::SourceHalf;
    PlayStyle style = PlayStyle::OneFrame;
    TimeCode caption_origin = 0;         // the frame that the trim pictures count from
    Point cell{};                        // in the paged list
    std::optional<FrameRange> limits{};  // otherwise the whole file
};

SourcePlay ed_current_source(PlayStyle style, DisplayType layout);
// Gives the frame at which it stopped.
TimeCode ed_play_source(const SourcePlay& play);
// While the source jogs, the record key reaches the editor from inside the play: nothing may play then.
bool ed_source_jogging();
// Plays from the record cursor and gives the time reached; nothing for an empty EDL.
std::optional<TimeCode> ed_play_edl(PlayStyle style);

// Each of these closes the paged list or the trim pictures, and brings the other picture back with its own.
// Gives the frame shown, which is the last one when the position lies beyond it.
TimeCode ed_show_source_frame();
// A cursor at or past the EDL's end is put on its last frame.
enum class OverlayShown { No, Yes };
void ed_show_record_frame(OverlayShown overlay = OverlayShown::Yes);
void ed_show_both_frames();
// After an edit: the record frame, with the cursor left where it is and the paged list left open.
void ed_refresh_record_frame();

// A refusal drawn on the video picture as well, for a user whose eyes are on the monitor. It stays until
// cleared, which shows the pictures again.
void ed_video_refusal(std::string_view title, std::string_view text);
void ed_video_refusal_clear();

}  // namespace kestrel
