/*
 * Holds the edit screen's controls in one table, built from the layout on the first call of
 * ed_controls() and reached by EditorControl index afterwards. Lights are drawn by inverting a
 * control in place, which is a toggle, so the table also remembers which controls stand inverted.
 * ed_update_lights() compares that memory with the editor state and inverts just the differences.
 * LitControl inverts a control for the length of a command without entering it in that memory.
 */
#include "editor/screen/controls.h"

#include <array>

#include "base/text.h"
#include "editor/screen/help_topics.h"
#include "editor/screen/layout.h"
#include "editor/screen/styles.h"
#include "editor/state.h"
#include "media/system_block.h"
#include "platform/machine/state.h"
#include "ui/draw/image_set.h"
#include "ui/draw/style.h"
#include "ui/forms/kinds.h"
#include "ui/forms/loop.h"
#include "ui/forms/named_controls.h"
#include "ui/input/input.h"

namespace kestrel {
namespace {

// The images of the zoom set.
constexpr int kIconZoomIn = 1;
constexpr int kIconZoomOut = 2;

// The lit array is the only record of what is inverted on the screen. Whoever redraws a control
// must clear its entry with ed_forget_light(), or the next update toggles it the wrong way.
struct ControlTable {
    bool built = false;
    int zoom_icons = kNoImageSet;
    std::array<ControlRecord, static_cast<int>(EditorControl::Count)> controls;
    std::array<bool, static_cast<int>(EditorControl::Count)> lit{};
};

ControlTable& table() {
    return machine_local<ControlTable>();
}

ControlRecord button(std::string_view label, HotKey key, const UiRect& rect, int topic) {
    return ui_button(label, key).at(rect).help(topic);
}

// A control whose image is drawn apart from it, from a set that is not kept loaded.
ControlRecord picture(HotKey key, const UiRect& rect, int topic) {
    return ui_hidden_control(key, rect).help(topic).styled(kStyleButton);
}

// Indexed by track number, with video first and the overlay last, unlike the rows on the screen,
// where the overlay is on top. A track number above 7 would read past the array.
const char* stream_label(int track) {
    static constexpr const char* kLabels[] = {"V", "1", "2", "3", "4", "5", "6", "O"};
    return kLabels[track];
}

void build(ControlTable& built) {
    const EditScreenLayout& layout = ed_layout();
    auto& c = built.controls;
    c[index_of(EditorControl::Files)] = ui_button("  Files  ", 'F').help(kHelpFiles);
    c[index_of(EditorControl::Configuration)] = ui_button("Configuration", 'a').help(kHelpConfiguration);
    c[index_of(EditorControl::Info)] = ui_button("  Info  ", 'n').help(kHelpInfo);
    c[index_of(EditorControl::Quit)] = ui_button("  Quit  ", 'Q').help(kHelpQuit);
    // The slot is the place in the icon row and is independent of the image number and of the enum
    // order: Effect shows image 4 but stands in slot 2, and Undo shows image 3 in slot 3.
    const struct {
        EditorControl control;
        int icon;
        char key;
        int topic;
        int slot;
    } icons[] = {{EditorControl::Trim, kIconTrim, 'T', kHelpTrim, 0},
                 {EditorControl::Lift, kIconLift, 'L', kHelpLift, 1},
                 {EditorControl::Effect, kIconEffect, 'X', kHelpEffects, 2},
                 {EditorControl::Undo, kIconUndo, 'U', kHelpUndo, 3},
                 {EditorControl::Overwrite, kIconFollow, 'I', kHelpOverwrite, 4},
                 {EditorControl::EdlList, kIconEdlList, 'E', kHelpEdlList, 5},
                 {EditorControl::Mixer, kIconMixer, 'M', kHelpMixer, 6}};
    for (const auto& icon : icons) {
        c[index_of(icon.control)] = ui_icon(icon.icon, icon.key)
                                        .at(layout.command_icons[icon.slot])
                                        .help(icon.topic)
                                        .styled(kStyleImageCell);
    }
    // On one monitor the panels are grids of images, drawn from their own set (editor/screen/screen_icons.h).
    const bool single = ed_single_screen();
    // The label is dropped on one monitor, where the image stands for it; key, rectangle and help
    // topic are the same in both forms.
    const auto transport = [single](std::string_view label, char key, const UiRect& rect, int topic) {
        return single ? picture(key, rect, topic) : button(label, key, rect, topic);
    };
    c[index_of(EditorControl::Source)] = transport("Source", 'S', layout.source_button, kHelpSourceList);
    c[index_of(EditorControl::PlaySource)] = transport("Play", 'P', layout.play_source, kHelpPlaySource);
    c[index_of(EditorControl::JogSource)] = transport("Jog", 'J', layout.jog_source, kHelpJogSource);
    c[index_of(EditorControl::Seek)] = transport("Seek", 'k', layout.seek, kHelpSeekAndCue);
    c[index_of(EditorControl::Record)] = transport("Rec", 'R', layout.record, kHelpRecord);
    c[index_of(EditorControl::PlayEdl)] = transport("Play", 'y', layout.play_edl, kHelpPlayEdl);
    c[index_of(EditorControl::JogEdl)] = transport("Jog", 'g', layout.jog_edl, kHelpJogEdl);
    c[index_of(EditorControl::Cue)] = transport("Cue", 'C', layout.cue, kHelpSeekAndCue);
    // One monitor offers two audio tracks whatever the board has. ed_enable_stream_switches() and
    // ed_layout() apply the same rule, and the three must agree, or a control could be enabled
    // without a place on the screen.
    const int channels = ed_single_screen() ? 2 : system_block().audio_channels;
    for (int track = 0; track < kTrackCount; ++track) {
        // An audio track's key is its own digit, so track 3 answers to '3'. This holds for
        // single-digit track numbers only.
        const char key = track == kVideoTrack     ? 'V'
                         : track == kOverlayTrack ? 'O'
                                                  : static_cast<char>('0' + track);
        const int topic = track == kVideoTrack || track == kOverlayTrack ? kHelpPictureTracks
                          : track == 1                                   ? kHelpFirstAudioTrack
                                                                         : kHelpOtherAudioTracks;
        ControlRecord record = picture(key, layout.track_buttons[track], topic);
        // Surplus audio tracks stay in the table, disabled, so that the fixed indexes of the enum
        // hold. With two channels these are tracks 3 to 6.
        if (track != kVideoTrack && track != kOverlayTrack && track > channels)
            record = record.without(kControlEnabled);
        c[index_of(ed_track_button(track))] = record;
        c[index_of(ed_stream_switch(track))] = ui_button(stream_label(track))
                                                   .at(layout.stream_switches[track])
                                                   .styled(kStyleSmallButton)
                                                   .help(kHelpPlayEdl);
    }
    // Must come before the next call: that one reaches the switches through ed_control(), which
    // would start build() again, without end, while the flag is still false. The switches
    // themselves must be filled in by now, as the loop above does, since the call changes their
    // enabled flag.
    built.built = true;
    ed_enable_stream_switches(ed_state().settings.stream_muting);
    if (built.zoom_icons != kNoImageSet) {
        c[index_of(EditorControl::ZoomIn)] =
            ui_icon(kIconZoomIn, {}, built.zoom_icons).at(layout.zoom_in).help(kHelpZoom);
        c[index_of(EditorControl::ZoomOut)] =
            ui_icon(kIconZoomOut, {}, built.zoom_icons).at(layout.zoom_out).help(kHelpZoom);
    } else {
        c[index_of(EditorControl::ZoomIn)] = button("+", {}, layout.zoom_in, kHelpZoom);
        c[index_of(EditorControl::ZoomOut)] = button("-", {}, layout.zoom_out, kHelpZoom);
    }
    // These two have no label or image and serve as holders of their hot keys.
    c[index_of(EditorControl::PictureLayout)] = ui_hidden_control('Z');
    c[index_of(EditorControl::Duration)] = ui_hidden_control('D');
    ControlRecord slider = ui_button("Window").help(kHelpWindowSlider);
    // The layout for one monitor has no slider. The entry is then filled with a disabled control
    // without a key, so that Window still has a valid record.
    if (!layout.window_slider.empty()) {
        ui_slider_setup(slider, layout.window_slider, Orientation::Across);
    } else {
        slider = ui_hidden_control({}).without(kControlEnabled);
    }
    c[index_of(EditorControl::Window)] = slider;
}

}  // namespace

// Only stores the number. build() reads it once, so a call after the table is built leaves the
// zoom buttons as they are.
void ed_set_zoom_icons(int image_set) {
    table().zoom_icons = image_set;
}

EditorControl ed_track_button(int track) {
    // The buttons follow the rows of the screen, not the track numbers: the overlay, in row 0, is
    // FirstTrack itself, and audio 1, in row 2, is FirstTrack + 2.
    return static_cast<EditorControl>(index_of(EditorControl::FirstTrack) + ed_row_of_track(track));
}

EditorControl ed_stream_switch(int track) {
    return static_cast<EditorControl>(index_of(EditorControl::FirstStream) + ed_row_of_track(track));
}

Controls ed_controls() {
    ControlTable& built = table();
    // ed_control() comes through here too, so the first use of either builds the table. Calling
    // table() directly does not.
    if (!built.built) build(built);
    return built.controls;
}

ControlRecord& ed_control(EditorControl control) {
    return ed_controls()[index_of(control)];
}

// Rectangles include their right and bottom edges, hence the 1 added here and in ed_beside(). For
// a control at {38, 322, 61, 340} this gives {38, 341}, and ed_beside() gives {62, 322}.
UiPoint ed_below(EditorControl control, int dx) {
    const UiRect& rect = ed_control(control).rect;
    return {rect.left + dx, rect.bottom + 1};
}

UiPoint ed_beside(EditorControl control) {
    const UiRect& rect = ed_control(control).rect;
    return {rect.right + 1, rect.top};
}

void ed_update_lights() {
    const EditorState& state = ed_state();
    // Starts all dark, so a control that no line below names is put out if the table has it as
    // lit.
    std::array<bool, static_cast<int>(EditorControl::Count)> wanted{};
    for (int track = 0; track < kTrackCount; ++track) {
        wanted[index_of(ed_track_button(track))] = state.record_enable[track];
        // A switch lights when muting is on, its stream is enabled and the switch itself works; a
        // disabled switch stays dark whatever the stream's state.
        wanted[index_of(ed_stream_switch(track))] = state.settings.stream_muting &&
                                                    state.stream_enable[track] &&
                                                    ed_control(ed_stream_switch(track)).enabled();
    }
    wanted[index_of(EditorControl::Overwrite)] = state.follow_source;
    wanted[index_of(EditorControl::Record)] = edl_record_is_open(state);
    wanted[index_of(EditorControl::Lift)] = ed_lift_in_progress(state);
    wanted[index_of(EditorControl::Trim)] = state.trim_active;
    ControlTable& built = table();
    for (int index = 0; index < std::ssize(wanted); ++index) {
        // Inverting twice restores the old look, so an unchanged control must be skipped:
        // inverting a lit one again would put it out.
        if (wanted[index] == built.lit[index]) continue;
        ui_control_invert(built.controls[index]);
        built.lit[index] = wanted[index];
    }
}

void ed_enable_stream_switches(bool on) {
    const EditScreenLayout& layout = ed_layout();
    const int channels = ed_single_screen() ? 2 : system_block().audio_channels;
    for (int track = 0; track < kTrackCount; ++track) {
        const bool audio = track != kVideoTrack && track != kOverlayTrack;
        // All three conditions must hold. On one monitor each switch has an empty rectangle, so
        // none is enabled; with two channels, audio tracks 3 to 6 stay disabled even when muting
        // is on.
        ed_control(ed_stream_switch(track))
            .set(kControlEnabled,
                 on && !layout.stream_switches[track].empty() && !(audio && track > channels));
    }
}

// Draws nothing. If the state still wants the light, the next ed_update_lights() sees a difference
// and inverts the fresh image.
void ed_forget_light(EditorControl control) {
    table().lit[index_of(control)] = false;
}

LitControl::LitControl(EditorControl control) : control_(control) {
    // A control that already shows a state is lit and is left alone, as inverting it would put it
    // out. The table is not changed here, so the two inversions cancel out only if the control's
    // entry is the same when the destructor asks again.
    if (!table().lit[index_of(control)]) ui_control_invert(ed_control(control));
}

LitControl::~LitControl() {
    if (!table().lit[index_of(control_)]) ui_control_invert(ed_control(control_));
}

void ed_point_below(const ControlRecord& control) {
    // The middle of the control, five pixels under its bottom edge: for {38, 322, 61, 340} the
    // pointer goes to {49, 345}.
    ui_pointer_move({(control.rect.left + control.rect.right) / 2, control.rect.bottom + 5});
}

bool ed_pointer_to_control(int key, Controls controls) {
    const char wanted = to_upper(static_cast<char>(key));
    for (const ControlRecord& control : controls) {
        // Letters match in either case. Controls without a key are passed over first, so a key of
        // 0 can't match them.
        if (control.hot_key.key == 0 || to_upper(static_cast<char>(control.hot_key.key)) != wanted) continue;
        // The first control with the key decides: if it has no place on the screen the search ends
        // here, and later controls with the same key are not tried.
        if (control.rect.empty() || control.rect.left < 0) return false;
        ed_point_below(control);
        return true;
    }
    return false;
}

}  // namespace kestrel
