/*
 * Runs the master volume dialog: two gauges, a lock and two buttons in a form that also holds the
 * working state. Levels become gauge per cents when the form is built; handle() then applies each
 * choice to the controls, and store() turns the gauges back into levels once the loop ends. The
 * lock is passed in and out by reference, so its position carries over to the caller.
 */
#include "editor/mixer/dialogs.h"
#include "editor/mixer/faders.h"
#include "editor/settings/settings.h"
#include "ui/forms/named_controls.h"

namespace kestrel {
namespace {

enum class MasterControl { Left, Right, LeftFoot, RightFoot, Lock, Flat, Save, Count };

constexpr int kFormWidth = 216;
constexpr int kMiddle = kFormWidth / 2;

// Truncates, as level_of() does, so a round trip can lose a little: with a highest level of 250,
// level 101 is 40 per cent, and that is level 100.
constexpr int percent_of(int level) {
    return level * 100 / kHighestMasterLevel;
}
constexpr int level_of(int percent) {
    return percent * kHighestMasterLevel / 100;
}

constexpr int kUnityPercent = percent_of(kUnityMasterLevel);
constexpr ScaleMark kScale[] = {{" -4", 25}, {"  0", kUnityPercent}, {" +4", 63}, {" +8", 100}};

FormRecord master_form(int left_level, int right_level, bool locked) {
    using enum MasterControl;
    constexpr int kLeftX = kMiddle - kFaderPairPitch / 2;
    constexpr int kRightX = kMiddle + kFaderPairPitch / 2;
    const ControlRecord left = ed_fader(kLeftX - kFaderWidth / 2, kFaderWidth, percent_of(left_level));
    const ControlRecord right = ed_fader(kRightX - kFaderWidth / 2, kFaderWidth, percent_of(right_level));
    return {.text = "Master volume",
            .rect = {0, 0, kFormWidth - 1, kMixerFormBottom},
            .controls = ui_controls_by_name<MasterControl>(
                {{Left, left},
                 {Right, right},
                 {LeftFoot, ed_fader_foot(left)},
                 {RightFoot, ed_fader_foot(right)},
                 {Lock, ed_mixer_switch("Lock L & R", 'L', locked, kMiddle - 52)},
                 {Flat, ed_mixer_button("Flat", 'F', kMiddle - 84)},
                 {Save, ed_mixer_button("Save", 'S', kMiddle + 12)}}),
            .text_items = {ed_caption_above("Left", kLeftX), ed_caption_above("Right", kRightX + 4)}};
}

void set_gauge(ControlList& controls, MasterControl side, int percent, bool both) {
    // A negative per cent means there is no new value, and both gauges stay put.
    if (percent < 0) return;
    for (const MasterControl gauge : {MasterControl::Left, MasterControl::Right}) {
        if (gauge == side || both) ui_gauge_set_percent(controls[index_of(gauge)], percent);
    }
}

void handle(ControlList& controls, MasterControl chosen) {
    using enum MasterControl;
    // Toggled before `locked` is read, so switching the lock on brings the right gauge to the left
    // one's value at once.
    if (chosen == Lock) ui_control_toggle(controls, index_of(Lock));
    const bool locked = controls[index_of(Lock)].is_on();
    switch (chosen) {
        case Lock: return set_gauge(controls, Left, ui_gauge_percent(controls[index_of(Left)]), locked);
        // Flat sets both gauges whether or not they are locked.
        case Flat: return set_gauge(controls, Left, kUnityPercent, true);
        case LeftFoot: return set_gauge(controls, Left, 0, locked);
        case RightFoot: return set_gauge(controls, Right, 0, locked);
        case Left:
        case Right: return set_gauge(controls, chosen, ui_gauge_click(controls[index_of(chosen)]), locked);
        default: return;
    }
}

// A level that was not touched keeps its value, which the gauge may be too coarse to hold.
void store(const ControlRecord& gauge, int& level) {
    if (ui_gauge_percent(gauge) != percent_of(level)) level = level_of(ui_gauge_percent(gauge));
}

}  // namespace

bool ed_mix_run_master_dialog(int& left_level, int& right_level, bool& locked) {
    using enum MasterControl;
    FormRecord form = master_form(left_level, right_level, locked);
    const ShownForm shown(form);
    ed_draw_fader_scale(form.controls[index_of(Left)], kScale, kUnityPercent);

    int chosen = ui_form_select_dialog(form);
    // Save ends the loop just as a cancel does; after any other control the form is asked again.
    for (; chosen != kNoControl && chosen != index_of(Save); chosen = ui_form_select_dialog(form))
        handle(form.controls, ui_control_name<MasterControl>(chosen));

    // The gauges are stored after a cancel too; only the result tells Save apart.
    store(form.controls[index_of(Left)], left_level);
    store(form.controls[index_of(Right)], right_level);
    locked = form.controls[index_of(Lock)].is_on();
    return chosen == index_of(Save);
}

}  // namespace kestrel
