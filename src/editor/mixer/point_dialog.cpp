/*
 * Runs the dialog that sets the levels, pans and fades of one mix point. point_form lays out five
 * fixed controls and then three for each track; PointDialog shows that form, and its loop turns
 * the index of a chosen control back into a switch, a button or a part of a strip. Each change
 * goes at once to the caller's settings and to the control on the screen, so nothing is gathered
 * up at the end. A result of false only says that the dialog was left without Okay: it restores
 * neither the settings nor the lock.
 */
#include "base/text.h"
#include "editor/mixer/dialogs.h"
#include "editor/mixer/faders.h"
#include "ui/forms/named_controls.h"

namespace kestrel {
namespace {

// The strips' controls follow these, three for each track.
enum class PointControl { FadeTo, FadeFrom, Lock, Okay, Flat, Count };
// The order within a strip: control() adds it to the strip's first index and run() gets it back as
// a remainder.
enum class StripControl { Level, Pan, Foot, Count };
constexpr int kFirstStrip = index_of(PointControl::Count);
constexpr int kStripControls = index_of(StripControl::Count);

constexpr int kPairWidth = 192;
constexpr int kNarrowestForm = 360;
constexpr int kPanWidth = 10;
constexpr int kPanDistance = 26;  // from the middle of the level gauge, outwards

// At the levels where the gain table reaches them.
constexpr ScaleMark kScale[] = {{"-30", 25}, {"-20", 40}, {"-10", 55}, {"  0", kUnityLevel},
                                {"+10", 80}, {"+20", 90}, {"+30", 100}};

// Even indexes take the left side of their pair and odd ones the right. The pan gauge lies outside
// the level gauge on either side, so the two level gauges of a pair are neighbours.
void add_strip(std::vector<ControlRecord>& controls, std::vector<FormTextItem>& captions,
               const MixStrip& strip, int index, int pair_middle) {
    const int side = index % 2 == 0 ? -1 : 1;
    const int level_x = pair_middle + side * kFaderPairPitch / 2;
    const int pan_x = level_x + side * kPanDistance;
    ControlRecord level = ed_fader(level_x - kFaderWidth / 2, kFaderWidth, strip.level);
    ControlRecord pan = ed_fader(pan_x - kPanWidth / 2, kPanWidth, strip.pan);
    level.set(kControlEnabled, strip.enabled);
    pan.set(kControlEnabled, strip.enabled);
    const ControlRecord foot = ed_fader_foot(level);
    for (ControlRecord& control : ui_controls_by_name<StripControl>(
             {{StripControl::Level, level}, {StripControl::Pan, pan}, {StripControl::Foot, foot}}))
        controls.push_back(std::move(control));
    captions.push_back(ed_caption_above(format_text("Aud %d", index + 1), (level_x + pan_x) / 2));
    captions.push_back(ed_caption_below("Pan", pan_x));
}

FormRecord point_form(const MixPointSettings& settings, bool locked) {
    const int strips = static_cast<int>(settings.strips.size());
    const int pairs = (strips + 1) / 2;
    // An odd track still takes the room of a whole pair: three strips make two pairs and a width
    // of 384. One pair alone would give 192, whose middle of 96 would push "Fade to", at middle -
    // 162, off the form.
    const int width = std::max(kNarrowestForm, pairs * kPairWidth);
    const int middle = width / 2;
    std::vector<ControlRecord> controls = ui_controls_by_name<PointControl>({
        {PointControl::FadeTo, ed_mixer_switch("Fade to", 't', settings.fade_to, middle - 162)},
        {PointControl::FadeFrom, ed_mixer_switch("Fade from", 'f', settings.fade_from, middle - 62)},
        {PointControl::Lock,
         ed_mixer_switch(pairs == 1 ? "Lock 1 & 2" : "Lock chans", 'L', locked, middle + 54)},
        {PointControl::Okay, ed_mixer_button("Okay", 'O', middle - 84)},
        {PointControl::Flat, ed_mixer_button("Flat", 'a', middle + 12)},
    });
    std::vector<FormTextItem> captions;
    for (int index = 0; index < strips; ++index) {
        // Both strips of a pair get the same middle. With two pairs the form's middle is 192, so
        // indexes 0 and 1 give 192 - 96 = 96, and indexes 2 and 3 give 192 + 96 = 288.
        const int pair_middle = middle + (index / 2 * 2 + 1 - pairs) * kPairWidth / 2;
        add_strip(controls, captions, settings.strips[index], index, pair_middle);
    }
    return {.text = "Audio mixer",
            .rect = {0, 0, width - 1, kMixerFormBottom},
            .controls = controls,
            .text_items = captions};
}

class PointDialog {
public:
    PointDialog(MixPointSettings& settings, bool& locked)
        : settings_(settings), locked_(locked), form_(point_form(settings, locked)), shown_(form_) {
        for (int strip = 0; strip < strip_count(); ++strip) {
            // One scale serves both strips of a pair, so only the left one draws it.
            if (strip % 2 == 0) ed_draw_fader_scale(control(strip, StripControl::Level), kScale, kUnityLevel);
            if (!settings_.strips[strip].enabled) cover(strip);
        }
    }

    bool run() {
        for (;;) {
            const int chosen = ui_form_select_dialog(form_);
            if (chosen == kNoControl) return false;
            if (chosen >= kFirstStrip) {
                // With five controls before the strips, index 9 gives 4 / 3 = 1, the second strip,
                // and 4 % 3 = 1, its pan gauge.
                move((chosen - kFirstStrip) / kStripControls,
                     ui_control_name<StripControl>((chosen - kFirstStrip) % kStripControls));
                continue;
            }
            switch (ui_control_name<PointControl>(chosen)) {
                case PointControl::Okay: return true;
                case PointControl::FadeTo: flip(chosen, settings_.fade_to); break;
                case PointControl::FadeFrom: flip(chosen, settings_.fade_from); break;
                case PointControl::Lock: flip(chosen, locked_); break;
                case PointControl::Flat: flatten(); break;
                case PointControl::Count: break;
            }
        }
    }

private:
    int strip_count() const { return static_cast<int>(settings_.strips.size()); }

    ControlRecord& control(int strip, StripControl part) {
        return form_.controls[kFirstStrip + strip * kStripControls + index_of(part)];
    }

    void cover(int strip) {
        ui_use_style(form_.style);
        for (const StripControl part : {StripControl::Level, StripControl::Pan})
            ui_fill_rect(control(strip, part).rect, FillPattern::Hatch);
    }

    void flip(int index, bool& flag) {
        ui_control_toggle(form_.controls, index);
        flag = !flag;
    }

    void set(int strip, StripControl part, int value) {
        MixStrip& values = settings_.strips[strip];
        // This test lets flatten() and a locked move run over every strip: one that is not enabled
        // keeps its values.
        if (!values.enabled) return;
        (part == StripControl::Pan ? values.pan : values.level) = value;
        ui_gauge_set_percent(control(strip, part), value);
    }

    void flatten() {
        for (int strip = 0; strip < strip_count(); ++strip) {
            set(strip, StripControl::Level, kUnityLevel);
            set(strip, StripControl::Pan, kCentrePan);
        }
    }

    void move(int strip, StripControl part) {
        // The foot is a short way to level 0. A negative result from the gauge changes nothing.
        const int value = part == StripControl::Foot ? 0 : ui_gauge_click(control(strip, part));
        if (value < 0) return;
        // The lock couples levels only; a pan moves on its own strip even while the tracks are
        // locked.
        if (part == StripControl::Pan) return set(strip, StripControl::Pan, value);
        for (int other = 0; other < strip_count(); ++other) {
            if (other == strip || locked_) set(other, StripControl::Level, value);
        }
    }

    MixPointSettings& settings_;
    bool& locked_;
    // Has to stay declared before shown_, which is constructed from it.
    FormRecord form_;
    ShownForm shown_;
};

}  // namespace

bool ed_mix_run_point_dialog(MixPointSettings& settings, bool& locked) {
    return PointDialog(settings, locked).run();
}

}  // namespace kestrel
