// The edit screen's table of controls, and which of them are lit.
#pragma once

#include "ui/forms/control.h"

namespace kestrel {

// The images of the main icon set.
enum CommandIcon : int {
    kIconTrim = 1,
    kIconLift,
    kIconUndo,
    kIconEffect,
    kIconFollow,
    kIconPlay,
    kIconJog,
    kIconRecord,
    kIconEdlList,
    kIconMixer,
};

// The icons of the paged list on one monitor, after the command icons of the main set; all are 40 x 28.
constexpr int kIconListRecord = 11;
constexpr int kIconListClose = 12;
constexpr int kListIconWidth = 40;
constexpr int kListIconHeight = 28;

// In the order of the table.
enum class EditorControl {
    Files,
    Configuration,
    Info,
    Quit,
    Trim,
    Lift,
    Effect,
    Undo,
    Overwrite,
    EdlList,
    Source,
    PlaySource,
    JogSource,
    Seek,
    Record,
    PlayEdl,
    JogEdl,
    Cue,
    FirstTrack,  // eight buttons: overlay, video, audio 1 to 6
    ZoomIn = FirstTrack + 8,
    ZoomOut,
    Mixer,
    PictureLayout,
    Duration,
    FirstStream,  // eight switches in the same order
    Window = FirstStream + 8,
    Count,
};

// Tracks from the top of the screen down: overlay, video, audio 1 to 6.
int ed_row_of_track(int track);
int ed_track_of_row(int row);

EditorControl ed_track_button(int track);
EditorControl ed_stream_switch(int track);

// The image set of the two zoom buttons, given before the table is first asked for.
void ed_set_zoom_icons(int image_set);

Controls ed_controls();
ControlRecord& ed_control(EditorControl control);

// Where a control's menus and boxes open: its bottom left, and its top right corner.
UiPoint ed_below(EditorControl control, int dx = 0);
UiPoint ed_beside(EditorControl control);

// Lights the controls that show a state (track buttons, an open record event, ...) and no others. Call it
// only while no box lies over them.
void ed_update_lights();
// The stream switches work only while " Stream Muting On " is; on one monitor, and for audio tracks beyond
// the channel count, never.
void ed_enable_stream_switches(bool on);
// After the control was drawn afresh, unlit.
void ed_forget_light(EditorControl control);

// Keeps a control lit while its command runs.
class LitControl {
public:
    explicit LitControl(EditorControl control);
    ~LitControl();
    LitControl(const LitControl&) = delete;
    LitControl& operator=(const LitControl&) = delete;

private:
    EditorControl control_;
};

void ed_point_below(const ControlRecord& control);
// Moves the pointer below the control with that hot key; false when there is none on the screen.
bool ed_pointer_to_control(int key, Controls controls = ed_controls());

}  // namespace kestrel
