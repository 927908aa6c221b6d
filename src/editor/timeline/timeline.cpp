/*
 * Puts the time line on the screen and moves the record cursor and the window in answer to
 * commands and the mouse. Nearly every command changes the cursor or the window and then calls
 * ed_timeline_redraw, which rebuilds the whole strip from the editor state, so no partial drawing
 * has to be kept up to date. The window and the cache of take descriptions live in TimelineState,
 * the cursor in the editor state. While the mouse is held, the handlers run their own loop and
 * redraw after each step.
 */
#include "editor/timeline/timeline.h"

#include <algorithm>
#include <map>

#include "base/text.h"
#include "editor/mixer/mixer.h"
#include "editor/screen/controls.h"
#include "editor/screen/layout.h"
#include "editor/screen/styles.h"
#include "editor/state.h"
#include "editor/timeline/sweep.h"
#include "editor/timeline/transition_icons.h"
#include "edl/source/event_scene.h"
#include "job/scene_table.h"
#include "media/still_file.h"
#include "media/system_block.h"
#include "platform/dos/file.h"
#include "platform/graphics/input.h"
#include "platform/machine/state.h"
#include "ui/draw/label.h"
#include "ui/draw/paint.h"
#include "ui/draw/style.h"
#include "ui/forms/kinds.h"
#include "ui/input/input.h"
#include "ui/screen/screen.h"

namespace kestrel {
namespace {

constexpr int kCursorWidth = 2;
constexpr int kLinkColour = 1;

// The description of the logged take that a source frame comes from; empty when none is logged.
using SceneKey = std::pair<int, TimeCode>;

struct TimelineState {
    TimelineWindow window;
    bool cursor_hidden = false;
    std::map<SceneKey, std::string> descriptions;  // the scene log does not change while the editor runs
};

TimelineState& timeline() {
    return machine_local<TimelineState>();
}

// The model's coordinates count from the strip's corner, which differs between one and two
// screens, so every shape passes through here before it is drawn.
UiRect on_screen(const UiRect& in_strip) {
    const UiRect strip = ed_timeline_layout().strip();
    return in_strip.moved(strip.left, strip.top);
}

// Looks up the takes of the events that have not been seen yet, opening the scene log once for all of them.
void learn_descriptions(const TimelineModel& model) {
    const EditorState& state = ed_state();
    std::map<SceneKey, std::string>& descriptions = timeline().descriptions;
    std::optional<Table> scenes;
    bool opened = false;
    for (const TimelineBox& box : model.boxes) {
        // The order of the tests matters: overlay boxes index another list and runs carry
        // kNarrowRun, so neither may reach state.edl.
        if (box.track == kOverlayTrack || box.event == kNarrowRun || state.edl[box.event].is_black())
            continue;
        const SceneKey key{state.edl[box.event].roll, state.edl[box.event].play_in};
        if (descriptions.contains(key)) continue;
        if (!opened) {
            // Set before the file is looked for, so a missing scene log is tested once per call
            // and not once per event.
            opened = true;
            if (dos_file_exists(std::string(kSceneTable) + ".DBF"))
                scenes = log_open_scene_table(SceneIndex::Open);
        }
        const std::optional<SceneRecord> take =
            scenes ? edl_find_scene_of_event(*scenes, key.second, key.first) : std::nullopt;
        descriptions[key] = take ? take->description : "";
    }
    if (scenes) scenes->close();
}

// The logged description of the event's take, or the overlay's still label.
std::string box_text(int track, int event) {
    const EditorState& state = ed_state();
    if (track == kOverlayTrack) return ed_still_label(state.overlays.events[event].still);
    const EdlEvent& e = state.edl[event];
    // Relies on learn_descriptions having run for the boxes on show. A key that is not in the
    // cache gives an empty text instead of opening the log here.
    const auto found = timeline().descriptions.find({e.roll, e.play_in});
    return found != timeline().descriptions.end() ? found->second : "";
}

void draw_box(const TimelineBox& box) {
    const TimelineGeometry& geometry = ed_timeline_layout();
    const UiRect rect = on_screen(box.rect);
    ui_draw_label_box(rect, "", box.style);
    // Narrower than the room it has, in whole characters.
    const int room = std::max(0, box.label_room - 1) / std::max(1, ui_char_width());
    // With a label room of 75 and characters 8 pixels wide, 74 / 8 leaves 9 characters. A room of
    // 0 gives an empty label, and the box stays without text.
    const std::string label = box.label.substr(0, static_cast<size_t>(room));
    // The cell's top row at the inset; its base line is its bottom row.
    const int baseline = std::min(rect.top + geometry.label_inset.y + ui_line_height() - 1, rect.bottom - 1);
    if (!label.empty()) ui_draw_text({rect.left + geometry.label_inset.x, baseline}, label, box.style);
}

void draw_bracket(const TimelineBracket& bracket) {
    const UiRect rect = on_screen(bracket.rect);
    // An upright and two arms form the bracket: upright on the left for "[", on the right for "]".
    const int upright = bracket.opening ? rect.left : rect.right;
    ui_draw_line({upright, rect.top}, {upright, rect.bottom}, kColourBlack);
    ui_draw_line({rect.left, rect.top}, {rect.right, rect.top}, kColourBlack);
    ui_draw_line({rect.left, rect.bottom}, {rect.right, rect.bottom}, kColourBlack);
}

void draw_model(const TimelineModel& model) {
    const bool large = ed_timeline_layout().large_icons;
    // Boxes come first because the links, ticks and marks lie partly on top of them and would be
    // painted over otherwise.
    for (const TimelineBox& box : model.boxes) draw_box(box);
    // Over the boxes' shadows, in the accent, which shows on the strip as their faces and frames would not.
    for (const UiRect& link : model.links) ui_paint_rect(on_screen(link), kLinkColour);
    for (const UiRect& tick : model.ticks) ui_paint_rect(on_screen(tick), ui_style_back(kStyleMenu));
    for (const TimelineMark& mark : model.marks) {
        // The one-pixel rectangle serves only to carry the mark's corner through on_screen.
        const UiRect at = on_screen(UiRect::sized(mark.at, 1, 1));
        ed_timeline_draw_icon(mark.icon, {at.left, at.top}, large);
    }
    for (const TimelineBracket& bracket : model.brackets) draw_bracket(bracket);
}

// The stretch marked for a lift or an open record event, on the rows whose buttons are on.
std::optional<TimeCode> pending_mark(const EditorState& state) {
    // A pending lift goes before an open record event, whose stretch starts at the record time
    // stored for its first open track.
    if (state.lift_pending) return state.lift_mark;
    if (const std::optional<int> track = ed_first_open_track(state)) return state.record_record_in[*track];
    return std::nullopt;
}

// The cursor, or the pending range that ends at it, inverted so that the labels under it stay readable.
void draw_cursor() {
    const EditorState& state = ed_state();
    const TimelineGeometry& geometry = ed_timeline_layout();
    const TimelineWindow& window = timeline().window;
    const UiRect strip = geometry.strip();
    const int margin = geometry.large_icons ? 0 : kStripMargin;
    // Times outside the window are held at its edges, so a range whose mark has scrolled away
    // still runs to the strip's border.
    const auto x_of = [&](TimeCode time) {
        return strip.left + margin + std::clamp(window.column(time), 0, ED_TL_WIDTH);
    };
    const int cursor = x_of(state.record_cursor);
    const std::optional<TimeCode> mark = pending_mark(state);
    // Without a pending range the cursor is one bar through all rows, whichever buttons are on.
    if (!mark) {
        const int bottom = geometry.screen_row(geometry.audio_tracks).bottom;
        ui_invert_rect({cursor, geometry.screen_row(kOverlayTrack).top, cursor + kCursorWidth - 1, bottom});
        return;
    }
    const int from = std::min(x_of(*mark), cursor);
    // Keeps the range at least as wide as the cursor: with mark and cursor both at 300 it covers
    // 300 to 301 and stays visible.
    const int to = std::max({x_of(*mark), cursor, from + kCursorWidth - 1});
    for (int track = 0; track < kTrackCount; ++track) {
        if (!state.record_enable[track] || (track != kOverlayTrack && track > geometry.audio_tracks))
            continue;
        const UiRect row = geometry.screen_row(track);
        ui_invert_rect({from, row.top, to, row.bottom});
    }
}

void draw_readouts() {
    const EditScreenLayout& layout = ed_layout();
    const int rate = ed_frame_rate();
    const TimelineWindow& window = timeline().window;
    // One monitor shows the record time under its picture.
    if (!ed_single_screen()) {
        ui_draw_label_box(layout.record_time, "Rec Time = " + tc_format(ed_state().record_cursor, rate),
                          kStyleReadout);
    }
    ui_draw_label_box(layout.window_area, "Win Area = " + tc_format(window.span(), rate), kStyleReadout);
}

// The thumb is the window's share of the EDL and lies where the window starts.
void ed_timeline_update_scrollbar() {
    ControlRecord& slider = ed_control(EditorControl::Window);
    // The control may be switched off or hold no slider data; there is no thumb to set then.
    if (!slider.enabled() || !slider.as<SliderData>()) return;
    const TimeCode end = ed_edl_end_time();
    const SliderThumb thumb = ed_window_thumb(timeline().window, end, slider.rect.width());
    ui_slider_set_thumb(slider, thumb.offset, thumb.width);
}

void keep_cursor_in_window() {
    EditorState& state = ed_state();
    const TimeCode end = ed_edl_end_time(state);
    // An empty EDL leaves no range to confine the cursor to, so it goes to 0.
    state.record_cursor = end <= 0 ? 0 : timeline().window.confine(state.record_cursor, end);
}

// One step of the pointer on the strip; gives whether the window moved.
bool pointer_step(const TimelineHit& hit, bool snap) {
    EditorState& state = ed_state();
    TimelineWindow& window = timeline().window;
    const TimeCode end = ed_edl_end_time(state);
    const TimeCode start = window.start;
    switch (hit.part) {
        case TimelinePart::LeftArrow: ed_window_step_left(window, state.record_cursor); break;
        case TimelinePart::RightArrow: ed_window_step_right(window, state.record_cursor, end); break;
        case TimelinePart::Row: {
            // The hit counts from the strip's edge, so strip column 2 is the window's column 0,
            // and the two margin columns count as 0 too.
            TimeCode time = window.time_at(std::max(0, hit.column - kStripMargin));
            const TimeCode track_end = ed_track_end(state, hit.track);
            if (snap) time = ed_timeline_snap(state, time, hit.track);
            // A free click may go as far as the end of the EDL, a snapping one only to the end of
            // the track clicked: at 500 in an EDL of 420 frames, a free click gives 420.
            state.record_cursor = std::min(time, snap ? track_end : std::max(end, TimeCode{0}));
            break;
        }
    }
    return window.start != start;
}

}  // namespace

// Starts again with a default window and an empty description cache. It reports failure if the
// font has no line height, which the labels' base lines are computed from.
bool ed_timeline_init() {
    timeline() = {};
    return ui_line_height() > 0;
}

const TimelineGeometry& ed_timeline_layout() {
    return ed_layout().timeline;
}

// The caller gets the live window, not a copy. Changes show only after the next redraw.
TimelineWindow& ed_timeline_window() {
    return timeline().window;
}

void ed_timeline_redraw() {
    EditorState& state = ed_state();
    if (state.record_quiet_screen) {
        // Nothing is drawn on a quiet screen; the flag records that the strip is out of date.
        state.timeline_redraw_pending = true;
        return;
    }
    state.timeline_redraw_pending = false;
    TimelineWindow& window = timeline().window;
    // Brings the window to the cursor, so commands may set the cursor without caring whether it is
    // in view.
    if (!window.holds(state.record_cursor)) window.centre_on(state.record_cursor);
    const TimelineGeometry& geometry = ed_timeline_layout();
    // The pointer stays hidden until all drawing is done. Any way out added between here and
    // gfx_show_pointer has to show it again.
    gfx_hide_pointer();
    ui_paint_rect(geometry.panel(), ui_style_back(kStyleMenu));
    ui_paint_rect(geometry.strip(), ui_style_back(kStyleTimeline));
    // Two passes: the first model has no texts and only tells which events are visible, so that
    // their takes can be looked up together; the second is built with the labels now in the cache.
    learn_descriptions(ed_timeline_model(geometry, window, state, {}));
    draw_model(ed_timeline_model(geometry, window, state, box_text));
    if (state.settings.mixing_enabled) ed_mix_draw_timeline(geometry, window);
    // The cursor inverts what is already on the strip, so it has to follow the boxes and the
    // mixer's drawing.
    if (!timeline().cursor_hidden) draw_cursor();
    draw_readouts();
    ed_timeline_draw_duration();
    gfx_show_pointer();
    ed_timeline_update_scrollbar();
}

void ed_timeline_show_cursor() {
    timeline().cursor_hidden = false;
    ed_timeline_redraw();
}

void ed_timeline_set_cursor(TimeCode time) {
    // A negative time becomes 0. There is no upper limit here, so the caller must keep the time
    // within the EDL.
    ed_state().record_cursor = std::max(0, time);
    ed_timeline_show_cursor();
}

void ed_timeline_hide_cursor() {
    // The flag holds for this one redraw; the next one from anywhere shows the cursor again.
    timeline().cursor_hidden = true;
    ed_timeline_redraw();
    timeline().cursor_hidden = false;
}

void ed_timeline_home() {
    ed_state().record_cursor = 0;
    timeline().window.start = 0;
    ed_timeline_redraw();
}

void ed_timeline_zoom(double factor) {
    EditorState& state = ed_state();
    ed_window_zoom(timeline().window, state.record_cursor, ed_edl_end_time(state), factor, ed_frame_rate());
    ed_timeline_redraw();
}

void ed_timeline_zoom_fit() {
    const TimeCode end = ed_edl_end_time();
    if (end <= 0) return;
    ed_window_fit(timeline().window, end);
    // Fitting changes the window without regard to the cursor, so the cursor is brought into it
    // before the redraw, which would otherwise centre the window on it and undo the fit.
    keep_cursor_in_window();
    ed_timeline_redraw();
}

void ed_timeline_zoom_restore() {
    if (ed_edl_end_time() <= 0) return;
    ed_window_restore(timeline().window, ed_state().record_cursor);
    ed_timeline_redraw();
}

bool ed_timeline_mouse(const InputEvent& press) {
    const std::optional<TimelineHit> first = ed_timeline_hit_test(ed_timeline_layout(), ui_pointer_pos());
    // False means that the press was not on the time line and is left to the caller; every other
    // path takes it.
    if (!first) return false;
    EditorState& state = ed_state();
    if (ed_edl_end_time(state) <= 0) {
        ed_timeline_home();
        return true;
    }
    // A double click on an arrow jumps to that end of the EDL. The window's start is set only for
    // the left one; on the right, the redraw centres the window if the cursor has left it.
    if (press.is_double_click() && first->part != TimelinePart::Row) {
        const bool left = first->part == TimelinePart::LeftArrow;
        state.record_cursor = left ? 0 : ed_edl_end_time(state);
        if (left) timeline().window.start = 0;
        ed_timeline_redraw();
        return true;
    }
    const bool snap = press.with_ctrl();
    std::optional<TimelineHit> last;
    while (true) {
        const std::optional<TimelineHit> hit = ed_timeline_hit_test(ed_timeline_layout(), ui_pointer_pos());
        // A pointer resting on a row causes no further redraw, while one held on an arrow steps
        // again on each pass. As last starts out empty, the first pass acts even if the button is
        // already up.
        if (hit && (hit != last || hit->part != TimelinePart::Row)) {
            pointer_step(*hit, snap);
            ed_timeline_redraw();
            last = hit;
        }
        if ((ui_event_shift_state() & kStateButtons) == 0) break;
        if (ui_event_pending()) {
            // Other events that arrive during the drag are taken from the queue and dropped; a
            // release ends it.
            const InputEvent event = ui_event_wait();
            if (event.is_release()) break;
        } else {
            ui_input_idle();
        }
    }
    return true;
}

void ed_timeline_scrollbar_drag() {
    ControlRecord& slider = ed_control(EditorControl::Window);
    const SliderData* data = slider.as<SliderData>();
    // Without slider data there is no thumb to compare with or to drag.
    if (!data) return;
    const auto slide_to = [&slider](int offset) {
        EditorState& state = ed_state();
        const TimeCode end = ed_edl_end_time(state);
        if (end <= 0) return;
        TimelineWindow& window = timeline().window;
        ed_window_slide(window, state.record_cursor, end, slider.rect.width(), offset);
        // With the cursor at the very end, the window is centred on it, so some room shows beyond
        // the last event.
        if (state.record_cursor == end) window.centre_on(end);
        ed_timeline_redraw();
    };
    // A click on the track beside the thumb puts the thumb's left edge there.
    const int x = ui_pointer_pos(Poll::First).x;
    if (x < data->thumb.left || x > data->thumb.right) {
        slide_to(x - slider.rect.left);
        return;
    }
    // The value passed to the callback is ignored; the position is read from the slider and made
    // relative to its left edge, as slide_to expects.
    ui_slider_drag(slider, [&](int) { slide_to(slider.as<SliderData>()->position() - slider.rect.left); });
}

void ed_timeline_draw_duration() {
    const EditorState& state = ed_state();
    std::string name;
    std::string text;
    // Fills in both texts or neither, and its result tells the loops below whether to go on
    // searching.
    const auto describe = [&](int track) {
        const EventIndex event = edl_event_at(state.edl, state.record_cursor, track);
        if (event == kNoEvent) return false;
        name = track == kVideoTrack ? "Video" : format_text("Aud %d", track);
        text = "Duration = " + tc_format_duration(state.edl[event].duration(), ed_frame_rate());
        return true;
    };
    bool found = false;
    if (state.record_enable[kOverlayTrack]) {
        if (const std::optional<int> overlay = ed_overlay_event_at(state.overlays, state.record_cursor)) {
            const OverlayEvent& event = state.overlays.events[*overlay];
            // The lookup may give an overlay that starts after the cursor, and that one does not
            // count.
            if (event.record_in <= state.record_cursor) {
                name = "Ovr";
                text =
                    "Duration = " + tc_format_duration(event.record_out - event.record_in, ed_frame_rate());
                found = true;
            }
        }
    }
    // Tracks whose buttons are on go first: with only audio 2 on, the readout names "Aud 2" even
    // if the video has an event there. Only when none of them has an event does the second loop
    // try every track from the video down.
    for (int track = kVideoTrack; !found && track <= state.edl.audio_track_count; ++track)
        found = state.record_enable[track] && describe(track);
    for (int track = kVideoTrack; !found && track <= state.edl.audio_track_count; ++track)
        found = describe(track);
    const EditScreenLayout& layout = ed_layout();
    // Drawn even when nothing was found, so that empty texts replace the previous readout.
    ui_draw_label_box(layout.duration_name, name, kStyleReadout);
    ui_draw_label_box(layout.duration, text, kStyleReadout);
}

}  // namespace kestrel
