/*
 * Runs the trim panel, where the user moves the out point of the outgoing clip and the in point of
 * the incoming one by jogging or by typing an amount. ed_trim_panel_run loops over the form's
 * controls and changes the caller's TrimPoints directly; after a change the moved side is shown,
 * the other side follows if the lock is on, and the total and counters are redrawn. The open form
 * outlives a single run and goes away only in ed_trim_panel_close, while the pointers in
 * RunningPanel are valid only during a run, so that ed_trim_video_jog can reach the same points. A
 * negative out_point means there is no outgoing clip, and the code tests for it throughout.
 */
#include "editor/commands/trim_panel.h"

#include <algorithm>

#include "base/text.h"
#include "dialogs/entries.h"
#include "editor/playback/playback.h"
#include "editor/pointer/video_pointer.h"
#include "editor/screen/controls.h"
#include "editor/screen/help_topics.h"
#include "editor/screen/layout.h"
#include "editor/screen/styles.h"
#include "editor/state.h"
#include "editor/sync/sync_counter.h"
#include "platform/graphics/input.h"
#include "platform/machine/state.h"
#include "ui/boxes/help.h"
#include "ui/draw/label.h"
#include "ui/draw/paint.h"
#include "ui/forms/form.h"
#include "ui/forms/loop.h"
#include "ui/forms/named_controls.h"
#include "ui/input/input.h"

namespace kestrel {
namespace {

// The names serve as indexes into the form's controls through index_of, so a control is looked up
// by name and not by its place on the screen.
enum class TrimControl { JogOut, JogIn, CountOut, CountIn, Trim, Slide, Lock, Precue, Count };

// Where the parts of the panel lie: beside the time line with two monitors, and below the pictures, wide and
// low, with one.
struct TrimGeometry {
    UiRect panel;
    UiRect outgoing_label, incoming_label;
    UiRect jog_out, jog_in, count_out, count_in, trim, slide, lock, precue;
};

constexpr TrimGeometry kTwoMonitors{.panel = {106, 143, 366, 423},
                                    .outgoing_label = {124, 176, 220, 192},
                                    .incoming_label = {254, 176, 350, 192},
                                    .jog_out = {152, 210, 191, 237},
                                    .jog_in = {282, 210, 321, 237},
                                    .count_out = {134, 272, 208, 292},
                                    .count_in = {264, 272, 338, 292},
                                    .trim = {141, 387, 201, 408},
                                    .slide = {271, 387, 331, 408},
                                    .lock = {158, 319, 177, 338},
                                    .precue = {158, 348, 177, 367}};

// Vertical places in the low panel are offsets from this line: the jog icons start at 296 + 64 =
// 360. The panel's bottom, 448, is absolute and does not move with it.
constexpr int kLowPanelTop = 296;
// On one monitor the pictures of the two sides are this wide, in screen pixels.
constexpr int kPictureHalf = 240;
constexpr TrimGeometry kOneMonitor{.panel = {106, kLowPanelTop, 580, 448},
                                   .outgoing_label = {123, kLowPanelTop + 31, 219, kLowPanelTop + 47},
                                   .incoming_label = {253, kLowPanelTop + 31, 349, kLowPanelTop + 47},
                                   .jog_out = {152, kLowPanelTop + 64, 191, kLowPanelTop + 91},
                                   .jog_in = {282, kLowPanelTop + 64, 321, kLowPanelTop + 91},
                                   .count_out = {134, kLowPanelTop + 117, 208, kLowPanelTop + 137},
                                   .count_in = {264, kLowPanelTop + 117, 338, kLowPanelTop + 137},
                                   .trim = {385, kLowPanelTop + 116, 445, kLowPanelTop + 136},
                                   .slide = {493, kLowPanelTop + 116, 553, kLowPanelTop + 136},
                                   .lock = {385, kLowPanelTop + 32, 405, kLowPanelTop + 53},
                                   .precue = {385, kLowPanelTop + 69, 405, kLowPanelTop + 90}};

const TrimGeometry& trim_geometry() {
    return ed_single_screen() ? kOneMonitor : kTwoMonitors;
}

// Drawing and editing both take the field from here, so a typed amount appears in the same place
// and format as the drawn one. The sign is needed because a side can be lengthened or shortened.
LengthField counter(const FormRecord& form, TrimControl control) {
    return {.rect = form.controls[index_of(control)].rect,
            .style = kStyleTrimCounter,
            .digits = 5,
            .has_sign = true};
}

// The trim panel's one picture of a side.
void show_side(const TrimPoints& points, bool outgoing, PlayStyle style, TimeCode* reached = nullptr) {
    // Only the outgoing side can be missing. Black is then played in its place, from a fixed
    // position, so the picture does not keep an unrelated frame.
    const bool missing = outgoing && points.out_point < 0;
    const SourcePlay play{.file = missing    ? kBlackRoll
                                  : outgoing ? points.out_reel
                                             : points.in_reel,
                          .is_still = points.overlay,
                          .position = missing    ? 10
                                      : outgoing ? points.out_point
                                                 : points.in_point,
                          .layout = outgoing ? DisplayType::TrimOutgoing : DisplayType::TrimIncoming,
                          .style = style,
                          .caption_origin = missing    ? -10
                                            : outgoing ? points.out_origin
                                                       : points.in_origin};
    const TimeCode shown = ed_play_source(play);
    if (reached) *reached = shown;
}

// The sync counters beside the time line count the amount as it changes.
void update_total(const TrimPoints& points) {
    EditorState& state = ed_state();
    // A missing outgoing clip adds nothing: amounts of 12 at the head and 5 at the tail give 17,
    // but 12 without an outgoing clip. The total is stored before the redraw, which gets no amount
    // passed to it.
    state.trim_total = points.head_amount() + (points.out_point >= 0 ? points.tail_amount() : 0);
    gfx_hide_pointer();
    ed_sync_counter_draw();
    gfx_show_pointer();
}

// The counters show and take at most ten minutes either way.
int32_t within_counter(int32_t frames) {
    // At 25 frames a second the limit is 10 * 60 * 25 = 15000 frames either way. Typed amounts are
    // limited before they reach a point; a jogged point is limited only in what the counter shows.
    constexpr int kLongestMinutes = 10;
    const int32_t longest = kLongestMinutes * 60 * ed_frame_rate();
    return std::clamp(frames, -longest, longest);
}

void draw_counters(const FormRecord& form, const TrimPoints& points) {
    tc_draw_length(counter(form, TrimControl::CountOut),
                   within_counter(points.out_point >= 0 ? points.tail_amount() : 0));
    tc_draw_length(counter(form, TrimControl::CountIn), within_counter(points.head_amount()));
}

// With the lock on, the other side moves by the same amount.
void follow(TrimPoints& points, bool moved_outgoing);

// Where a jog was started from: the pointer goes back there afterwards, unless it was a key. From the video
// monitor its pointer takes itself back.
enum class JogFrom { Key, Icon, Picture, VideoMonitor };

// The panel that is up, for the presses that reach it through the video monitor's pointer.
struct RunningPanel {
    // Null while no run is in progress, which is what ed_trim_panel_is_up and ed_trim_video_jog
    // test. It points at the caller's own points, so it must not outlast the run.
    TrimPoints* points = nullptr;
    FormRecord* form = nullptr;
};

RunningPanel& running_panel() {
    return machine_local<RunningPanel>();
}

// Jogs one side from its point; the frame reached becomes the point.
void ed_trim_jog(TrimPoints& points, bool outgoing, JogFrom from, const UiRect& icon) {
    // Without an outgoing clip there is no point to move, and storing a frame reached in black
    // would make it look as if there were one. The return comes before the icon is inverted, so
    // the two inversions stay paired.
    if (outgoing && points.out_point < 0) return;
    ui_invert_rect(icon);
    TimeCode reached = 0;
    show_side(points, outgoing, PlayStyle::Jog, &reached);
    (outgoing ? points.out_point : points.in_point) = reached;
    // The point must be stored first, because follow works out the other side from it.
    follow(points, outgoing);
    // Presses left over from the jog are dropped here so that the panel does not take them as its
    // own.
    ui_input_flush();
    if (from == JogFrom::Icon) ui_pointer_move({icon.left + 24, icon.top + 10});
    // The pointer lands 32 pixels into the picture that was jogged: at x = 32 for the outgoing
    // side and 240 + 32 = 272 for the incoming one.
    if (from == JogFrom::Picture) ui_pointer_move({(outgoing ? 0 : 1) * kPictureHalf + 32, 128});
    ui_invert_rect(icon);
}

// One monitor: a press on the left or the right picture jogs that side.
std::optional<bool> picture_side(const InputEvent& event) {
    // The result is true for the left, outgoing half and false for the right one; a press exactly
    // on the centre counts as right. Nothing comes back when there are no pictures, no press, or a
    // press outside them.
    const UiRect& pictures = ed_layout().pictures;
    const UiPoint at = ui_pointer_pos();
    if (pictures.empty() || !event.is_press() || !pictures.contains(at)) return std::nullopt;
    return at.x < pictures.centre().x;
}

// Both points move the same way, so one clip gains what the other loses. With origins of 100 and
// 500, moving the out point to 110 puts the in point at 510. The other side is computed from its
// origin, so an amount it had of its own is replaced.
void follow(TrimPoints& points, bool moved_outgoing) {
    if (!ed_state().settings.lock_head_tail) return;
    if (moved_outgoing) {
        points.in_point = points.in_origin + points.tail_amount();
        show_side(points, false, PlayStyle::OneFrame);
    } else if (points.out_point >= 0) {
        points.out_point = points.out_origin + (points.in_point - points.in_origin);
        show_side(points, true, PlayStyle::OneFrame);
    }
}

// The check marks are taken from the settings when the form is built; later changes are made on
// the form by ui_control_toggle.
FormRecord panel_form() {
    using enum TrimControl;
    const EditorSettings& settings = ed_state().settings;
    const TrimGeometry& at = trim_geometry();
    return {.text = "Use Jog icons to Trim: ",
            .style = kStyleMessageForm,
            .rect = at.panel,
            .controls = ui_controls_by_name<TrimControl>({
                {JogOut, ui_icon(kIconJog, 'J').at(at.jog_out).help(kHelpTrim).styled(kStyleImageCell)},
                {JogIn, ui_icon(kIconJog, 'g').at(at.jog_in).help(kHelpTrim).styled(kStyleImageCell)},
                {CountOut, ui_button("", 'O').at(at.count_out).help(kHelpTrim).styled(kStyleTrimCounter)},
                {CountIn, ui_button("", 'I').at(at.count_in).help(kHelpTrim).styled(kStyleTrimCounter)},
                {Trim, ui_button("Trim", 'T').at(at.trim).help(kHelpTrim)},
                {Slide, ui_button("Slide", 'S').at(at.slide).help(kHelpTrim)},
                {Lock, ui_check_item("Lock Head & Tail", 'L', settings.lock_head_tail).at(at.lock)},
                {Precue, ui_check_item("Precue after trim", 'P', settings.precue_after_trim).at(at.precue)},
            })};
}

// The panel stays up from the first pass of a trim to its end: a trim that the user takes back returns to
// it as it was left.
struct OpenPanel {
    // open says that the form has been built, shown that it really came up on the screen. Hiding
    // it or inverting its button needs both.
    bool open = false;
    bool shown = false;
    FormRecord form;
};

OpenPanel& open_panel() {
    return machine_local<OpenPanel>();
}

FormRecord& show_panel() {
    OpenPanel& panel = open_panel();
    // A later pass gets the same form back, with its marks and highlights, and nothing is drawn
    // again.
    if (panel.open) return panel.form;
    panel.form = panel_form();
    panel.shown = ui_form_show_in_place(panel.form);
    panel.open = true;
    ui_draw_label_box(trim_geometry().outgoing_label, "Outgoing tail", kStyleReadout);
    ui_draw_label_box(trim_geometry().incoming_label, "Incoming Head", kStyleReadout);
    return panel.form;
}

// The button that ends a pass stays highlighted while its trim is applied.
TrimChoice end_pass(const FormRecord& form, TrimChoice choice) {
    ui_control_invert(
        form.controls[index_of(choice == TrimChoice::Trim ? TrimControl::Trim : TrimControl::Slide)]);
    return choice;
}

}  // namespace

bool ed_trim_panel_is_up() {
    return running_panel().points != nullptr;
}

// This jog does not pass through the panel's loop, so it redraws the total and counters itself. It
// returns true whenever a panel is running, even if the missing outgoing clip left nothing to jog.
bool ed_trim_video_jog(bool outgoing) {
    const RunningPanel& panel = running_panel();
    if (!panel.points) return false;
    ed_trim_jog(*panel.points, outgoing, JogFrom::VideoMonitor,
                panel.form->controls[index_of(outgoing ? TrimControl::JogOut : TrimControl::JogIn)].rect);
    update_total(*panel.points);
    draw_counters(*panel.form, *panel.points);
    return true;
}

HookResult ed_trim_event_hook(ControlRecord*) {
    const InputEvent event = ui_event_last();
    // The raised depth keeps a second F1 from opening help on top of help: while a dialog is up
    // the key passes through to it.
    if (ed_state().dialog_depth > 0 || !event.is_function(1)) return HookResult::Pass;
    ++ed_state().dialog_depth;
    ui_help_show(kHelpTrim);
    --ed_state().dialog_depth;
    ui_input_flush();
    return HookResult::Handled;
}

void ed_trim_apply_button_toggle() {
    OpenPanel& panel = open_panel();
    if (panel.open && panel.shown) ui_control_invert(panel.form.controls[index_of(TrimControl::Trim)]);
}

// Resetting the record makes the next show_panel build a new form. It ends the form that a running
// pass refers to, so it belongs after ed_trim_panel_run has returned.
void ed_trim_panel_close() {
    OpenPanel& panel = open_panel();
    if (panel.open && panel.shown) ui_form_hide(panel.form);
    panel = {};
}

// One pass of the panel, ending with Trim, Slide or Cancel. The form stays on the screen
// afterwards, and the points keep their changes even after Cancel, so a caller that wants the old
// ones must hold a copy.
TrimChoice ed_trim_panel_run(TrimPoints& points) {
    EditorState& state = ed_state();
    show_side(points, true, PlayStyle::OneFrame);
    show_side(points, false, PlayStyle::OneFrame);
    FormRecord& form = show_panel();
    const ScopedValue hook(ui_loop_settings().event_hook, EventHook(ed_trim_event_hook));
    running_panel() = {&points, &form};
    ui_form_set_idle_hook(ed_pointer_idle_hook);
    // Clears the idle hook and the running pointers on whichever return ends the loop. The event
    // hook is put back by its own guard just after.
    const struct Leave {
        ~Leave() {
            ui_form_set_idle_hook({});
            running_panel() = {};
        }
    } leave;
    update_total(points);
    draw_counters(form, points);
    while (true) {
        const Controls controls = form.controls.slice(0, form.controls.count());
        const int chosen = ui_form_select(controls);
        // A hot key takes the pointer to its control, as a click would have left it.
        if (chosen >= 0 && chosen < form.controls.count() && ui_event_last().is_keyboard())
            ed_point_below(form.controls[chosen]);
        using enum TrimControl;
        switch (ui_control_name<TrimControl>(chosen)) {
            case JogOut:
            case JogIn:
                // Only a mouse press has the pointer put back on the icon after the jog.
                ed_trim_jog(points, chosen == index_of(JogOut),
                            ui_event_last().is_mouse() ? JogFrom::Icon : JogFrom::Key,
                            form.controls[chosen].rect);
                break;
            case CountOut:
                if (points.out_point < 0) break;
                // A positive amount lengthens the tail: with the origin at 900, typing 25 puts the
                // out point at 925.
                points.out_point = points.out_origin + within_counter(tc_edit_length(counter(form, CountOut),
                                                                                     points.tail_amount()));
                show_side(points, true, PlayStyle::OneFrame);
                follow(points, true);
                break;
            case CountIn:
                // The sign is turned round here, since a longer head starts earlier: with the
                // origin at 400, typing 25 puts the in point at 375.
                points.in_point = points.in_origin - within_counter(tc_edit_length(counter(form, CountIn),
                                                                                   points.head_amount()));
                show_side(points, false, PlayStyle::OneFrame);
                follow(points, false);
                break;
            case Trim: return end_pass(form, TrimChoice::Trim);
            case Slide: return end_pass(form, TrimChoice::Slide);
            case Lock:
                // Switching the lock on moves no point by itself; the other side falls into step
                // at the next jog or typed amount.
                state.settings.lock_head_tail = !state.settings.lock_head_tail;
                ui_control_toggle(controls, chosen);
                break;
            case Precue:
                state.settings.precue_after_trim = !state.settings.precue_after_trim;
                ui_control_toggle(controls, chosen);
                break;
            default:
                // A press on a picture jogs that side, and one outside the form cancels the pass.
                // A press inside the form that hits no control is ignored.
                if (const std::optional<bool> outgoing = picture_side(ui_event_last())) {
                    ed_trim_jog(points, *outgoing, JogFrom::Picture,
                                form.controls[index_of(*outgoing ? JogOut : JogIn)].rect);
                } else if (!ui_event_in_dialog(ui_form_outer_rect(form))) {
                    return TrimChoice::Cancel;
                }
                break;
        }
        update_total(points);
        draw_counters(form, points);
    }
}

}  // namespace kestrel
