#include "editor/mixer/dialogs.h"
#include "editor/mixer/faders.h"
#include "editor/settings/settings.h"

namespace kestrel {
namespace {

enum MasterControl : int { Left, Right, LeftFoot, RightFoot, Lock, Flat, Save };

constexpr int kFormWidth = 216;
constexpr int kMiddle = kFormWidth / 2;

constexpr int percent_of(int level) {
    return level * 100 / kHighestMasterLevel;
}
constexpr int level_of(int percent) {
    return percent * kHighestMasterLevel / 100;
}

constexpr int kUnityPercent = percent_of(kUnityMasterLevel);
constexpr ScaleMark kScale[] = {{" -4", 25}, {"  0", kUnityPercent}, {" +4", 63}, {" +8", 100}};

FormRecord master_form(int left_level, int right_level, bool locked) {
    constexpr int kLeftX = kMiddle - kFaderPairPitch / 2;
    constexpr int kRightX = kMiddle + kFaderPairPitch / 2;
    const ControlRecord left = ed_fader(kLeftX - kFaderWidth / 2, kFaderWidth, percent_of(left_level));
    const ControlRecord right = ed_fader(kRightX - kFaderWidth / 2, kFaderWidth, percent_of(right_level));
    return {
        .text = "Master volume",
        .rect = {0, 0, kFormWidth - 1, kMixerFormBottom},
        .controls = {left, right, ed_fader_foot(left), ed_fader_foot(right),
                     ed_mixer_switch("Lock L & R", 'L', locked, kMiddle - 52),
                     ed_mixer_button("Flat", 'F', kMiddle - 84), ed_mixer_button("Save", 'S', kMiddle + 12)},
        .text_items = {ed_caption_above("Left", kLeftX), ed_caption_above("Right", kRightX + 4)}};
}

void set_gauge(ControlList& controls, int side, int percent, bool both) {
    if (percent < 0) return;
    for (const int gauge : {Left, Right}) {
        if (gauge == side || both) ui_gauge_set_percent(controls[gauge], percent);
    }
}

void handle(ControlList& controls, int chosen) {
    if (chosen == Lock) ui_control_toggle(controls, Lock);
    const bool locked = controls[Lock].is_on();
    switch (chosen) {
        case Lock: return set_gauge(controls, Left, ui_gauge_percent(controls[Left]), locked);
        case Flat: return set_gauge(controls, Left, kUnityPercent, true);
        case LeftFoot: return set_gauge(controls, Left, 0, locked);
        case RightFoot: return set_gauge(controls, Right, 0, locked);
        default: return set_gauge(controls, chosen, ui_gauge_click(controls[chosen]), locked);
    }
}

// A level that was not touched keeps its value, which the gauge may be too coarse to hold.
void store(const ControlRecord& gauge, int& level) {
    if (ui_gauge_percent(gauge) != percent_of(level)) level = level_of(ui_gauge_percent(gauge));
}

}  // namespace

bool ed_mix_run_master_dialog(int& left_level, int& right_level, bool& locked) {
    FormRecord form = master_form(left_level, right_level, locked);
    const ShownForm shown(form);
    ed_draw_fader_scale(form.controls[Left], kScale, kUnityPercent);

    int chosen = ui_form_select_dialog(form);
    for (; chosen != kNoControl && chosen != Save; chosen = ui_form_select_dialog(form))
        handle(form.controls, chosen);

    store(form.controls[Left], left_level);
    store(form.controls[Right], right_level);
    locked = form.controls[Lock].is_on();
    return chosen == Save;
}

}  // namespace kestrel
