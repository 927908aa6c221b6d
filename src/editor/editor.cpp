/*
 * Brings the editor up, runs the edit screen until the user leaves it, and hands the machine to
 * the main menu. Start-up fills the shared editor state and installs the callbacks through which
 * editing code reaches the screen's boxes and the trim panel. The main loop then waits for a
 * control, maps its index to a command, or reads a press beside the controls as one on the
 * pictures, slider or timeline. Commands work on that same state, and on the way out the button
 * states are saved before the engine stops.
 */
#include "editor/editor.h"

#include "base/text.h"
#include "dialogs/program_start.h"
#include "editor/commands/commands.h"
#include "editor/commands/trim_panel.h"
#include "editor/effects/effects.h"
#include "editor/mixer/mixer.h"
#include "editor/playback/playback.h"
#include "editor/pointer/video_pointer.h"
#include "editor/screen/boxes.h"
#include "editor/screen/controls.h"
#include "editor/screen/help_topics.h"
#include "editor/screen/layout.h"
#include "editor/screen/screen_frame.h"
#include "editor/screen/screen_icons.h"
#include "editor/settings/settings.h"
#include "editor/source/source_store.h"
#include "editor/timeline/timeline.h"
#include "editor/timeline/transition_icons.h"
#include "editor/titles/titles.h"
#include "edl/storage/load_save.h"
#include "edl/undo/undo.h"
#include "job/messages.h"
#include "media/system_block.h"
#include "platform/dos/console.h"
#include "platform/machine/clock.h"
#include "platform/machine/ems.h"
#include "platform/machine/state.h"
#include "ui/boxes/boxes.h"
#include "ui/boxes/list_picker.h"
#include "ui/forms/layout.h"
#include "ui/forms/loop.h"
#include "ui/input/input.h"
#include "ui/program/launcher.h"
#include "ui/program/startup.h"
#include "ui/screen/window.h"

namespace kestrel {
namespace {

constexpr std::string_view kMainMenu = "ks1";

constexpr int kHelpTopics = kLastEditorHelpTopic;
constexpr int kLeastDoubleClickTicks = 4;

// What has to outlive start(): the desktop is given the address of `bar`, and the exit passes
// `icons` on to the main menu.
struct Program {
    int icons = kNoImageSet;
    FormRecord bar;
};

Program& program() {
    return machine_local<Program>();
}

// Connects code that knows nothing of this screen to its boxes: job messages, the questions an
// edit asks, the trim panel and the event hook. It has to run before a command can ask something.
void install_hooks(EditorState& state) {
    job_set_message_hook([](std::string_view title, std::string_view text) { ed_message_box(title, text); });
    state.hooks.ask_yes_no = [](std::string_view title, std::string_view text) {
        switch (ed_ask_yes_no(title, text)) {
            case BoxAnswer::Yes: return EditAnswer::Yes;
            case BoxAnswer::No: return EditAnswer::No;
            // A box left without Yes or No is reported as Dismissed, so an edit can tell that from
            // a refusal.
            default: return EditAnswer::Dismissed;
        }
    };
    state.hooks.confirm = [](std::string_view title, std::string_view text) {
        return ed_confirm(kScreenCentre, title, text);
    };
    state.hooks.pick = [](std::string_view title, const std::vector<std::string>& lines) {
        return ui_list_pick({.title = std::string(title)}, lines);
    };
    state.hooks.trim_panel = ed_trim_panel_run;
    state.hooks.trim_apply_toggle = ed_trim_apply_button_toggle;
    ui_form_set_event_hook(ed_event_hook);
}

// The buttons as they were when the editor was left.
void restore_buttons(EditorState& state) {
    const EditorSettings& settings = state.settings;
    const int channels = state.edl.audio_track_count;
    state.record_enable[kOverlayTrack] = settings.saved_enable_overlay;
    state.record_enable[kVideoTrack] = settings.saved_enable_video;
    // Audio tracks count from 1 but their saved flags from 0, so track 1 reads entry 0. Tracks
    // above the EDL's count are switched off whatever was saved: with two channels, track 3 is
    // off.
    for (int track = 1; track <= kAudioTrackLimit; ++track)
        state.record_enable[track] = track <= channels && settings.saved_enable_audio[track - 1];
    state.follow_source = settings.saved_follow_source;
}

// The counterpart of restore_buttons. It changes the settings in memory, so ed_settings_write has
// to come after it.
void keep_buttons(EditorState& state) {
    EditorSettings& settings = state.settings;
    settings.saved_enable_overlay = state.record_enable[kOverlayTrack];
    settings.saved_enable_video = state.record_enable[kVideoTrack];
    for (int track = 1; track <= kAudioTrackLimit; ++track)
        settings.saved_enable_audio[track - 1] = state.record_enable[track];
    settings.saved_follow_source = state.follow_source;
}

// The editor's own expanded memory, which the hand-over frees: the source list lies there. A handle that
// cannot be had leaves the list in ordinary memory.
void ed_ems_start() {
    const EmsHandle handle = sys_ems_alloc(kSourceStorePages);
    sys_ems_program_handle() = handle;
    ed_source_store_attach(handle, 0);
}

// The order matters: expanded memory comes before the source list that lies in it, the engine
// before the system block is read, and the settings and the new EDL before the buttons are
// restored. The edit screen is drawn last, when the icons, labels and timeline it needs are there.
void start(const Arguments& arguments) {
    edl_recover_snapshot_set();
    program_start_screen(
        arguments,
        {.toolkit = kEditorToolkit, .attribute_file = "ksc6.att", .help = {"edhelp.hlp", kHelpTopics}});
    if (!program_check_ems()) ui_fatal_stop("EMS ERR");
    ed_ems_start();
    if (!ed_engine_start()) program_give_up("DVI Inits Failed", "Check kinload.log", "INIT ERR");
    // The system block is ours only once the engine has attached the catalogue.
    const bool single = ed_single_screen();
    // A single screen gets two channels whatever the system block says. It keeps the look loaded
    // at the start, since the other one is for two channels with two monitors.
    const int channels = single ? 2 : system_block().audio_channels;
    if (channels == 2 && !single) ui_load_look("ksc.att");

    EditorState& state = ed_state();
    ed_settings_read();
    state.current_source = kBlackRoll;
    state.source_position = 0;
    state.source_is_still = false;
    install_hooks(state);

    Program& running = program();
    // The zoom buttons' set first, so that the main set is the current one afterwards.
    ed_set_zoom_icons(
        program_load_icons("KSSCALEC.ICN", {.heading = "Error: Scale Icons", .last_words = "ICON ERR"}));
    running.icons =
        program_load_icons(ed_single_screen() ? "ks3bas.icn" : "ks3c.icn",
                           {.heading = "", .message = "Error: Icon not Loaded.", .last_words = "ICON ERR"});
    ed_screen_icons_load();
    // The bar takes the first four entries of the table that main_loop selects from, so moving
    // controls within that table changes the bar too.
    running.bar.controls = ControlList::shared(ed_controls().subspan(0, 4));
    ui_open_desktop(format_text("Kestrel Pro (%s)", program_job_name().c_str()), &running.bar);
    ui_form_set_item_shift(6);

    edl_start_new(state);
    // Has to be set before restore_buttons, which uses this count to switch off the surplus
    // tracks.
    state.edl.audio_track_count = channels;
    ed_labels_load();
    ed_fx_scan_files();
    if (!ed_timeline_init()) program_give_up("", "Error: GraphInit", "INIT ERR");
    restore_buttons(state);
    ed_draw_edit_screen();
    ed_show_both_frames();
}

// A press on no control: the right button records, a press on the strip moves the cursor.
void outside_controls() {
    const InputEvent event = ui_event_last();
    if (!event.is_press()) return;
    if (event.is_press(kStateRightButton)) {
        ed_record_command();
        return;
    }
    const UiRect& pictures = ed_layout().pictures;
    const UiPoint at = ui_pointer_pos();
    if (!pictures.empty() && pictures.contains(at)) {
        // The press is turned into a key, so it takes the same path as the keyboard: J left of the
        // centre, G from the centre on.
        ed_key_command(at.x < pictures.centre().x ? 'J' : 'G');
        return;
    }
    // The select loop takes only the thumb for the slider; a press on its track beside it lands here.
    const ControlRecord& slider = ed_control(EditorControl::Window);
    if (slider.enabled() && slider.rect.contains(at)) {
        ed_timeline_scrollbar_drag();
    } else if (!ed_timeline_mouse(event)) {
        return;
    }
    // Slider and timeline presses meet here: the cursor may have moved, so the record frame is
    // shown anew and then the source is brought into line with it.
    ed_show_record_frame();
    ed_source_follows_record();
}

// Whether the press is followed by a double click within the double-click time. Another event ends the wait
// and is left for the main loop.
bool double_click_follows() {
    // A setting below 4 ticks, zero included, is raised to 4. From tick 100 the wait then lasts
    // through tick 104.
    const int ticks = std::max<int>(system_block().double_click_ticks, kLeastDoubleClickTicks);
    const uint32_t deadline = sys_ticks() + static_cast<uint32_t>(ticks);
    while (sys_ticks() <= deadline) {
        if (!ui_event_pending()) {
            ui_input_idle();
            continue;
        }
        const InputEvent next = ui_event_peek();
        // The event is peeked at, not taken, so a key or a fresh press stays queued. A double
        // click may itself count as a press, hence the extra test that lets it through.
        if (!next.is_mouse() || (next.is_press() && !next.is_double_click())) return false;
        ui_event_wait();  // the release or a move on the way, or the double click itself
        if (next.is_double_click()) return true;
    }
    return false;
}

// The first step is made at once, before the wait for a double click, so the screen answers
// without delay. From the keyboard that is all. A double click adds kZoomDoubleStep to the step
// already made, in the same direction.
void zoom(EditorControl control) {
    const double sign = control == EditorControl::ZoomIn ? -1 : 1;
    ed_timeline_zoom(sign * kZoomStep);
    if (!ui_event_last().is_mouse()) return;
    // A double click makes a second, larger step; a press held repeats the step.
    if (double_click_follows()) {
        ed_timeline_zoom(sign * kZoomDoubleStep);
        return;
    }
    // Reached when no double click came. The button state is asked for again on each turn, so a
    // button already released by now adds no further step.
    const double step = sign * kZoomStep;
    while ((ui_event_shift_state() & kStateButtons) != 0) {
        ui_input_idle();
        ed_timeline_zoom(step);
    }
}

// Runs one control's command and answers whether to leave the editor; Quit passes on the user's
// answer and the other controls give false. main_loop stores the result in state.quit, so a
// command run from here ends the loop through this result.
bool dispatch(EditorControl control) {
    EditorState& state = ed_state();
    switch (control) {
        case EditorControl::Files:
            if (ed_files_menu()) {
                ed_draw_edit_screen();
                ed_show_both_frames();
            }
            break;
        case EditorControl::Configuration: ed_configuration(); break;
        case EditorControl::Info: ed_info_box(); break;
        case EditorControl::Quit: return ed_quit_confirmed();
        case EditorControl::Trim: ed_trim_command(); break;
        case EditorControl::Lift: ed_event_command(); break;
        case EditorControl::Undo: ed_undo_command(); break;
        case EditorControl::Effect: ed_fx_command(); break;
        case EditorControl::EdlList:
            ed_edl_list_window();
            ed_source_follows_record();
            break;
        case EditorControl::Mixer:
            ed_mixer_command();
            ed_timeline_redraw();
            break;
        // Seek and Cue mirror each other: after a seek the record side follows the source, after a
        // cue the source follows the record side.
        case EditorControl::Seek:
            if (ed_paged_list_is_up()) ed_show_record_frame();
            ed_seek();
            ed_record_follows_source();
            break;
        case EditorControl::Cue:
            if (ed_paged_list_is_up()) ed_show_record_frame();
            ed_cue();
            ed_source_follows_record();
            break;
        case EditorControl::Record: ed_record_command(); break;
        case EditorControl::ZoomIn:
        case EditorControl::ZoomOut: zoom(control); break;
        case EditorControl::Duration: ed_set_edit_duration(); break;
        case EditorControl::Window:
            ed_timeline_scrollbar_drag();
            ed_show_record_frame();
            ed_source_follows_record();
            break;
        default: {
            const int index = static_cast<int>(control);
            const int first_stream = static_cast<int>(EditorControl::FirstStream);
            if (index >= first_stream && index < first_stream + kTrackCount) {
                // The buttons stand in screen order, so the offset from FirstStream is a row and
                // has to be translated: the third button is row 2, whose track ed_track_of_row
                // gives.
                const int row = index - first_stream;
                const int track = ed_track_of_row(row);
                state.stream_enable[track] = !state.stream_enable[track];
                break;
            }
            // A control without a case of its own acts as its hot key would; one without a hot key
            // does nothing.
            const HotKey key = ed_control(control).hot_key;
            if (key.key != 0) ed_key_command(key.key);
            break;
        }
    }
    return false;
}

void main_loop() {
    EditorState& state = ed_state();
    state.quit = false;
    while (!state.quit) {
        if (ed_quit_on_close()) break;
        // Worked out anew on each pass, because a command may have changed the setting or put the
        // list up or away. The hook is removed before the command runs, so the forms which that
        // command opens do not inherit it.
        const bool pointer_may_cross = state.settings.two_pictures || ed_paged_list_is_up();
        if (pointer_may_cross) ui_form_set_idle_hook(ed_pointer_idle_hook);
        const int result = ui_form_select(ed_controls(), Highlight::Remove);
        if (pointer_may_cross) ui_form_set_idle_hook({});
        if (result == kNoControl) {
            outside_controls();
        } else {
            // An index outside the editor's own controls runs no command, but the screen is still
            // refreshed below.
            const int index = ui_selected_index(result);
            if (index >= 0 && index < static_cast<int>(EditorControl::Count))
                state.quit = dispatch(static_cast<EditorControl>(index));
        }
        ed_refresh_screen();
    }
}

// Keeps the buttons in the settings, stops the engine and hands over to the main menu with the editor's own
// last argument, or its name when it had none.
// Gives the error when the main menu cannot be started, after saying so on the text screen.
int ed_exit_to_main_menu(const Arguments& arguments) {
    {
        // The inner block ends the box's life before the screen frame is drawn and the engine
        // stops.
        const BusyBox busy("Getting Ready...");
        keep_buttons(ed_state());
        ed_settings_write();
    }
    if (ed_single_screen()) ed_draw_screen_frame();
    ed_engine_stop();
    // The timeline's icons are released here, while the main set is kept because its handle goes
    // along with the launch below.
    ed_timeline_release_icons();
    const int error = sys_try_run_with_arg(kMainMenu, program().icons,
                                           arguments.empty() ? std::string("ks3") : arguments.back());
    sys_text_screen();
    dos_print(format_text("exec error %d file %s\n", error, std::string(kMainMenu).c_str()));
    return error;
}

}  // namespace

// A successful hand-over does not come back here, so the return value stands for the failed one;
// the error code itself has been printed by then.
int ed_main(const Arguments& arguments) {
    start(arguments);
    main_loop();
    ed_exit_to_main_menu(arguments);
    return kExitFatal;
}

}  // namespace kestrel
