/*
 * Works out where each part of the edit screen lies, in pixels, for two arrangements: with a
 * separate video monitor, or with the pictures on the same screen. Both take their track rows from
 * the timeline geometry and hang the lower lines six pixels under its panel. ed_layout() makes the
 * running layout on first use and keeps it. Parts that an arrangement lacks get an empty
 * rectangle, which the control table tests for.
 */
#include "editor/screen/layout.h"

#include "editor/state.h"
#include "media/system_block.h"
#include "platform/machine/state.h"

namespace kestrel {
namespace {

// Edges are inclusive, so right and bottom must be one less than left and top for an empty
// rectangle; {0, 0, 0, 0} would still cover one pixel.
constexpr UiRect kNowhere{0, 0, -1, -1};
constexpr int kIconWidth = 40;
constexpr int kIconHeight = 28;
// Leaves 8 pixels between icons. The seventh starts at 8 + 6 * 48 = 296 and ends at 335, clear of
// the info area at 352.
constexpr int kIconPitch = 48;
constexpr int kButtonHeight = 20;
constexpr int kTrackButtonLeft = 8;
// The images of the transport panels on one monitor.
constexpr int kPanelCellWidth = 52;
constexpr int kPanelCellHeight = 36;
// Pitches are the cell size plus a gap of 2 in both directions.
constexpr int kPanelCellPitchX = 54;
constexpr int kPanelCellPitchY = 38;
constexpr int kTrackButtonRight = 85;  // the images of the track buttons are 78 wide

// The four transport buttons and the readout of one panel, from its top left corner.
struct PanelParts {
    // panel_parts() fills these by position, so the order here must match its return statement.
    UiRect title_button, readout, first, second, third, fourth;
};

PanelParts panel_parts(UiPoint corner, int width) {
    const int left = corner.x + 8;
    const int top = corner.y + 10;
    // Takes off a margin of 8 on either side and three gaps of 8, then divides by four, rounding
    // down. The source panel, 8 to 314, gives buttons 66 wide. The readout is three buttons and
    // two gaps wide, 214, so it ends flush with the fourth button.
    const int button = (width - 16 - 3 * 8) / 4;
    const auto nth = [&](int n) {
        return UiRect::sized({left + n * (button + 8), top + kButtonHeight + 12}, button, kButtonHeight + 4);
    };
    return {UiRect::sized({left, top}, button, kButtonHeight),
            UiRect::sized({left + button + 8, top}, 3 * button + 16, kButtonHeight),
            nth(0),
            nth(1),
            nth(2),
            nth(3)};
}

// Tracks beyond the channel count have neither a row nor a button.
void place_track_buttons(EditScreenLayout& layout) {
    for (int track = 0; track < kTrackCount; ++track) {
        const UiRect row = layout.timeline.screen_row(track);
        // Video is track 0 and so passes the comparison along with the audio tracks; the overlay
        // has the highest number and needs its own test. With two audio tracks, tracks 3 to 6 get
        // no button.
        const bool exists = track == kOverlayTrack || track <= layout.timeline.audio_tracks;
        layout.track_buttons[track] =
            exists ? UiRect{kTrackButtonLeft, row.top, kTrackButtonRight, row.bottom} : kNowhere;
    }
}

void place_lower_lines(EditScreenLayout& layout, int top) {
    layout.duration_name = {17, top, 62, top + 17};
    layout.duration = {63, top, 250, top + 17};
    // The counters give way a little to the help note, which needs the room of its seven letters.
    layout.sync_counters = {UiRect{253, top, 413, top + 17}, UiRect{417, top, 577, top + 17}};
    layout.help_note = {580, top, 636, top + 17};
}

EditScreenLayout two_monitors(int audio_tracks) {
    EditScreenLayout layout{.timeline = ed_timeline_geometry(audio_tracks, false)};
    // The pictures are on the video monitor here, so this screen keeps no room for them.
    layout.pictures = kNowhere;
    for (int i = 0; i < 7; ++i)
        layout.command_icons[i] = UiRect::sized({8 + i * kIconPitch, 38}, kIconWidth, kIconHeight);
    layout.info = {352, 38, 632, 66};
    layout.source_panel = {8, 78, 314, 154};
    layout.record_panel = {326, 78, 632, 154};
    const PanelParts source = panel_parts(layout.source_panel.top_left(), layout.source_panel.width());
    layout.source_button = source.title_button;
    layout.source_readout = source.readout;
    layout.seek = source.first;
    layout.play_source = source.second;
    layout.jog_source = source.third;
    const PanelParts record = panel_parts(layout.record_panel.top_left(), layout.record_panel.width());
    // The record panel has no title button, so that place stays empty, while all four lower places
    // are used; the source panel uses its title and three.
    layout.cue = record.first;
    layout.record = record.second;
    layout.play_edl = record.third;
    layout.jog_edl = record.fourth;
    layout.record_readout = record.readout;
    layout.stream_caption = {8, 168, 86, 184};
    // Indexed by track number, so video is leftmost and the overlay rightmost, the last one
    // starting at 96 + 7 * 34 = 334.
    for (int i = 0; i < 8; ++i) layout.stream_switches[i] = UiRect::sized({96 + i * 34, 166}, 28, 20);
    layout.window_area = {434, 200, 632, 218};
    layout.zoom_out = {14, 226, 37, 244};
    layout.window_slider = {44, 226, 402, 244};
    layout.zoom_in = {406, 226, 429, 244};
    layout.record_time = {434, 226, 632, 244};
    place_track_buttons(layout);
    place_lower_lines(layout, layout.timeline.panel().bottom + 6);
    return layout;
}

// The board's picture fills the upper left; the controls gather at its right and below it.
EditScreenLayout one_monitor(int audio_tracks) {
    EditScreenLayout layout{.timeline = ed_timeline_geometry(audio_tracks, true)};
    // The pictures, and the captions under them.
    layout.pictures = {0, 24, 511, 283};
    for (int i = 0; i < 7; ++i)
        layout.command_icons[i] = UiRect::sized({8 + i * kIconPitch, 288}, kIconWidth, kIconHeight);
    layout.info = {352, 288, 632, 316};
    layout.source_panel = {516, 24, 634, 140};
    layout.record_panel = {516, 146, 634, 262};
    // Each panel: its read-out, and a grid of two by two images below it.
    const auto cell = [](const UiRect& panel, int n) {
        // The cells run left to right, then down: the remainder of n picks the column and the
        // quotient the row. Cell 3 of the source panel starts at 516 + 6 + 54 = 576 across and 24
        // + 38 + 38 = 100 down.
        return UiRect::sized(
            {panel.left + 6 + n % 2 * kPanelCellPitchX, panel.top + 38 + n / 2 * kPanelCellPitchY},
            kPanelCellWidth, kPanelCellHeight);
    };
    const auto readout = [](const UiRect& panel) {
        return UiRect{panel.left + 4, panel.top + 4, panel.right - 4, panel.top + 33};
    };
    layout.source_readout = readout(layout.source_panel);
    layout.source_button = cell(layout.source_panel, 0);
    layout.seek = cell(layout.source_panel, 1);
    layout.play_source = cell(layout.source_panel, 2);
    layout.jog_source = cell(layout.source_panel, 3);
    layout.record_readout = readout(layout.record_panel);
    layout.cue = cell(layout.record_panel, 0);
    layout.record = cell(layout.record_panel, 1);
    layout.play_edl = cell(layout.record_panel, 2);
    layout.jog_edl = cell(layout.record_panel, 3);
    layout.stream_caption = layout.window_slider = kNowhere;
    for (UiRect& rect : layout.stream_switches) rect = kNowhere;
    layout.window_area = {417, 322, 604, 339};
    layout.record_time = {230, 322, 412, 339};
    layout.zoom_out = {8, 322, 31, 340};
    layout.zoom_in = {38, 322, 61, 340};
    place_track_buttons(layout);
    place_lower_lines(layout, layout.timeline.panel().bottom + 6);
    return layout;
}

struct RunningLayout {
    bool made = false;
    EditScreenLayout layout;
};

}  // namespace

EditScreenLayout ed_edit_screen_layout(int audio_tracks, bool single_screen) {
    return single_screen ? one_monitor(audio_tracks) : two_monitors(audio_tracks);
}

const EditScreenLayout& ed_layout() {
    RunningLayout& running = machine_local<RunningLayout>();
    // Made once and then kept, so a later change of the channel count or of the monitor setting
    // does not move anything.
    if (!running.made) {
        const int tracks = ed_single_screen() ? 2 : system_block().audio_channels;
        running.layout = ed_edit_screen_layout(tracks, ed_single_screen());
        running.made = true;
    }
    return running.layout;
}

}  // namespace kestrel
