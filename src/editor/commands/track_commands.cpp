/*
 * Carries out the editor's play, jog, source, track and record commands, whether they come from a
 * key or from the pointer on the video picture (from_video). ed_key_command tries a key as a track
 * button first and then passes letters on to play_source, play_edl or choose_source. A play writes
 * the frame it reached into the shared EditorState and then brings the other side along through
 * ed_record_follows_source or ed_source_follows_record. FullScreenPlay and ClearedPanel alter the
 * screen only while they are in scope, so drawing meant for the normal screen has to come after
 * that scope closes.
 */
#include "base/text.h"
#include "editor/commands/commands.h"
#include "editor/effects/effect_files.h"
#include "editor/effects/effects.h"
#include "editor/keys/track_keys.h"
#include "editor/paged_list/paged_list.h"
#include "editor/playback/playback.h"
#include "editor/pointer/video_pointer.h"
#include "editor/record/record_command.h"
#include "editor/screen/boxes.h"
#include "editor/screen/controls.h"
#include "editor/screen/layout.h"
#include "editor/screen/styles.h"
#include "editor/sync/sync_counter.h"
#include "editor/timeline/timeline.h"
#include "engine/board/commands.h"
#include "engine/board/display.h"
#include "media/system_block.h"
#include "platform/graphics/image.h"
#include "platform/graphics/input.h"
#include "ui/draw/paint.h"
#include "ui/draw/style.h"
#include "ui/input/input.h"
#include "ui/screen/screen.h"
#include "ui/screen/window.h"

namespace kestrel {
namespace {

constexpr int kNoTrackMessageShift = 96;

// On one screen the count is two whatever the system block says. ed_key_command uses it to decide
// which keys name a track.
int audio_channels() {
    return ed_single_screen() ? 2 : system_block().audio_channels;
}

}  // namespace

// Moves the record cursor in the state first and draws second. With an empty edit list or with
// record_running set, only the state changes; ed_record_command relies on that to move the cursor
// without any drawing.
void ed_record_follows_source() {
    EditorState& state = ed_state();
    const std::optional<TimeCode> time = ed_record_time_following_source(state, ed_edl_end_time(state));
    if (!time) return;
    state.record_cursor = *time;
    if (edl_is_empty(state.edl) || state.record_running) return;
    ed_timeline_show_cursor();
    if (state.settings.two_pictures) ed_show_record_frame();
}

// The frame that could really be shown limits the position. If 500 is wanted and
// ed_show_source_frame returns 449, the user is told, the position becomes 449 and the record side
// is moved again to match. Without a current source nothing is shown and the position stands
// unchecked.
void ed_source_follows_record() {
    EditorState& state = ed_state();
    const std::optional<TimeCode> position = ed_source_position_following_record(state);
    if (!position) return;
    state.source_position = *position;
    const TimeCode shown = state.current_source > 0 ? ed_show_source_frame() : state.source_position;
    if (state.source_position > shown) {
        ed_message_box(kScreenCentre, "Past end of source file", "Moving to last valid frame!");
        state.source_position = shown;
        ed_record_follows_source();
    }
}

namespace {

// A play leaves the pointer where the shuttle gauge took it: it goes back to the button, unless the play
// was started on the video picture, whose pointer takes itself back.
void back_to_button(EditorControl button, bool from_video) {
    if (from_video) return;
    const UiRect& rect = ed_control(button).rect;
    ui_pointer_move({rect.left + 24, rect.bottom + 10});
}

// One monitor with the video at full screen: while it plays, the picture fills the screen, seen through a
// window of the key colour that gives the screen back afterwards. The time line only notes its redraws.
class FullScreenPlay {
public:
    // Does nothing with two monitors or with two pictures: window_ then stays kNoWindow, which
    // tells the destructor that there is nothing to undo.
    FullScreenPlay() {
        EditorState& state = ed_state();
        if (!ed_single_screen() || state.settings.two_pictures) return;
        const UiRect screen = ui_screen_rect();
        window_ = ui_window_create("", nullptr, screen.width(), screen.height());
        if (window_ == kNoWindow) return;
        ui_window_set_colors(window_, {kVideoKeyColour, kVideoKeyColour});
        ui_window_set_title_colors(window_, {kVideoKeyColour, kVideoKeyColour});
        // The board is blackened before the key colour goes up, or the picture left in its buffer
        // would show through the window until the play begins.
        clear_board();
        gfx_hide_pointer();
        if (ui_window_show(window_, screen.left, screen.top)) ui_paint_rect(screen, kVideoKeyColour);
        gfx_show_pointer();
        state.screen_covered = true;
        state.record_quiet_screen = true;
        // Kept for comparison at the end: a record event opened or closed during the play changes
        // the time line, which was not drawn while covered.
        record_was_open_ = edl_record_is_open(state);
    }
    ~FullScreenPlay() {
        if (window_ == kNoWindow) return;
        EditorState& state = ed_state();
        clear_board();
        ui_window_hide(window_);
        ui_window_destroy(window_);
        // Both flags must be down before the drawing below, because while the screen is covered
        // the time line only notes a redraw instead of doing it.
        state.screen_covered = false;
        state.record_quiet_screen = false;
        ed_show_both_frames();
        if (state.timeline_redraw_pending || record_was_open_ != edl_record_is_open(state))
            ed_timeline_redraw();
    }
    FullScreenPlay(const FullScreenPlay&) = delete;
    FullScreenPlay& operator=(const FullScreenPlay&) = delete;

private:
    static void clear_board() { dvi_fill_rect_rgb(dvi_current_buffer(), 0, 0, 512, 480, {0, 0, 0}); }

    int window_ = kNoWindow;
    bool record_was_open_ = false;
};

// On one monitor with two pictures a jog clears its side's transport panel and puts it back afterwards.
class ClearedPanel {
public:
    // An empty rectangle turns the guard off, which is how a plain play passes through it. It
    // needs two pictures where FullScreenPlay needs one, so of the pair at most one acts in a
    // given play.
    explicit ClearedPanel(const UiRect& panel) {
        if (!ed_single_screen() || !ed_state().settings.two_pictures || panel.empty()) return;
        rect_ = panel;
        saved_.resize(gfx_image_size(rect_));
        gfx_hide_pointer();
        // An empty saved_ also stands for a failed read, so the destructor does not write back an
        // image that was never taken.
        if (!gfx_read_image(rect_, saved_)) saved_.clear();
        ui_paint_rect(rect_, ui_style_back(kStyleMenu));
        gfx_show_pointer();
    }
    ~ClearedPanel() {
        if (saved_.empty()) return;
        gfx_hide_pointer();
        gfx_write_image(rect_.top_left(), saved_);
        gfx_show_pointer();
    }
    ClearedPanel(const ClearedPanel&) = delete;
    ClearedPanel& operator=(const ClearedPanel&) = delete;

private:
    UiRect rect_{};
    std::vector<uint8_t> saved_;
};

void play_source(bool jog, bool from_video) {
    EditorState& state = ed_state();
    const LitControl lit(jog ? EditorControl::JogSource : EditorControl::PlaySource);
    if (ed_paged_list_is_up()) ed_show_record_frame();
    if (state.current_source <= 0) return;
    // Cleared before the play so that the test afterwards sees only a Record press made during it.
    state.record_pressed = false;
    TimeCode shown = 0;
    {
        const FullScreenPlay full_screen;
        const ClearedPanel cleared(jog ? ed_layout().source_panel : UiRect{});
        shown =
            ed_play_source(ed_current_source(jog ? PlayStyle::Jog : PlayStyle::Play, ed_source_display()));
    }
    // By now both guards have ended, so the screen is back before the cursor, time line and record
    // frame are drawn.
    state.source_position = shown;
    ed_record_follows_source();
    if (state.record_pressed) {
        ed_timeline_redraw();
        ed_show_record_frame();
    }
    back_to_button(jog ? EditorControl::JogSource : EditorControl::PlaySource, from_video);
}

void play_edl(bool jog, bool from_video) {
    EditorState& state = ed_state();
    const LitControl lit(jog ? EditorControl::JogEdl : EditorControl::PlayEdl);
    if (ed_paged_list_is_up()) ed_show_record_frame();
    ed_fx_build_missing();
    ed_timeline_hide_cursor();
    ed_fx_clear_marks(state.edl);
    std::optional<TimeCode> reached;
    {
        const FullScreenPlay full_screen;
        const ClearedPanel cleared(jog ? ed_layout().record_panel : UiRect{});
        reached = ed_play_edl(jog ? PlayStyle::Jog : PlayStyle::Play);
    }
    back_to_button(jog ? EditorControl::JogEdl : EditorControl::PlayEdl, from_video);
    // A frame past the end of the edit list sends the cursor to the start: with the end at 900,
    // reaching 900 keeps 900 and reaching 901 gives 0. With no frame reached, the cursor hidden
    // before the play is shown again where it was.
    if (reached)
        ed_timeline_set_cursor(*reached <= ed_edl_end_time(state) ? *reached : 0);
    else
        ed_timeline_show_cursor();
    ed_source_follows_record();
}

// Refuses while a record event is open, since that event belongs to the present source. A press
// while the paged list is up brings both frames back instead of opening the list again.
void choose_source(bool from_video) {
    EditorState& state = ed_state();
    const LitControl lit(EditorControl::Source);
    if (edl_record_is_open(state)) {
        if (from_video) ed_video_refusal(" Cannot Change Source File", " Record Event in Progress");
        ed_message_box(ed_below(EditorControl::Source, -32), "Cannot Change Source File",
                       "Record Event is Active");
        if (from_video) ed_video_refusal_clear();
        return;
    }
    if (ed_paged_list_is_up()) {
        ed_show_both_frames();
        return;
    }
    ed_list_open();
    if (ed_single_screen()) {
        ed_single_screen_list_run();
        // No event was open on entry, so one that is open now was started from within the list and
        // the time line has yet to show it.
        if (edl_record_is_open(state)) ed_timeline_redraw();
        return;
    }
    ed_video_pointer_run({32, 160});
}

}  // namespace

// Only the low byte of the key counts, in either case. Track keys are tried before the letters,
// and a refused mode switch is reported in a box and, for a press on the video, on that picture as
// well.
void ed_key_command(int key, bool from_video) {
    EditorState& state = ed_state();
    const char upper = to_upper(static_cast<char>(key & 0xff));
    if (const std::optional<int> track = ed_track_of_key(upper, audio_channels())) {
        if (ed_mode_switch_allowed(state)) {
            if (ed_flip_track_button(state, *track)) ed_timeline_redraw();
            return;
        }
        if (from_video) ed_video_refusal("     Cannot Switch Modes", "Record or Lift in Progress");
        ed_message_box(ed_beside(ed_track_button(kVideoTrack)), "Cannot Switch Modes",
                       "Record Event or Lift in Progress");
        if (from_video) ed_video_refusal_clear();
        return;
    }
    if (upper >= '1' && upper <= '6') return;  // beyond the channel count
    switch (upper) {
        case 'I': state.follow_source = !state.follow_source; break;
        case 'P': play_source(false, from_video); break;
        case 'J': play_source(true, from_video); break;
        case 'Y': play_edl(false, from_video); break;
        case 'G': play_edl(true, from_video); break;
        case 'Z':
            // The setting stays flipped after the play. It has to change first, because play_edl
            // reads it when it decides whether to fill the screen.
            state.settings.two_pictures = !state.settings.two_pictures;
            ed_show_record_frame();
            play_edl(false, from_video);
            break;
        case 'S': choose_source(from_video); break;
        default: break;
    }
}

void ed_record_command(bool from_video) {
    EditorState& state = ed_state();
    // record_running is raised only around this call, so the record cursor catches up with the
    // source without being drawn before the press is handled.
    state.record_running = true;
    ed_record_follows_source();
    state.record_running = false;
    const bool no_track = !ed_any_track_enabled(state);
    const bool refused_on_video = from_video && no_track;
    if (refused_on_video) ed_video_refusal("     Cannot Record Event", "      No Mode Selected");
    RecordPress press = RecordPress::NoTrack;
    {
        // Without a track the refusal stands left of the Record button, clear of it.
        std::optional<MessagesAt> beside;
        if (no_track) beside.emplace(ed_below(EditorControl::Record, -kNoTrackMessageShift));
        press = ed_record_press(state);
    }
    if (refused_on_video) ed_video_refusal_clear();
    // During a full screen play this is only noted as pending, and the end of FullScreenPlay draws
    // it.
    if (press == RecordPress::Recorded || press == RecordPress::Marked) ed_timeline_redraw();
    if (!ed_source_jogging()) {
        if (press == RecordPress::Recorded) ed_refresh_record_frame();
        return;
    }
    // Inside a jog the main loop does not light the Record button: the press does, unless the video
    // covers the screen.
    if (state.screen_covered) return;
    gfx_hide_pointer();
    ed_update_lights();
    ed_sync_counter_draw();
    gfx_show_pointer();
}

// Makes an edit of a given length out of two record presses: the first opens the event unless one
// is open already, the second closes it at the computed source position.
void ed_set_edit_duration() {
    EditorState& state = ed_state();
    if (state.current_source <= 0) return;
    const std::optional<TimeCode> frames = ed_tc_entry("Set Edit Duration", "Duration");
    if (!frames) return;
    if (!edl_record_is_open(state)) {
        ed_record_command();
        // The first press may be refused, for example with no track selected; going on would move
        // the source and press again for an event that does not exist.
        if (!edl_record_is_open(state)) return;
    }
    const std::optional<int> track = ed_first_open_track(state);
    // The length counts from where the open event began in the source, not from the present
    // position: an event begun at 1200 with a duration of 75 ends at 1275.
    const TimeCode source_in = track ? state.record_source_in[*track] : state.source_position;
    state.source_position = source_in + *frames;
    ed_record_command();
    if (state.settings.two_pictures || !state.settings.update_rec_vcr || ed_single_screen())
        ed_show_source_frame();
    ed_show_record_frame();
}

}  // namespace kestrel
