/*
 * Builds the controls, captions and decibel scale of the mixer dialogs at fixed rows of the form,
 * leaving only horizontal positions to the caller. The foot takes its place and enabled state from
 * its gauge, and the scale takes its rows from the gauge's rectangle, so the gauge comes first and
 * the scale is drawn last, on a form already shown.
 */
#include "editor/mixer/faders.h"

#include "editor/screen/help_topics.h"

namespace kestrel {
namespace {

constexpr int kFootHeight = 10;
constexpr int kSwitchSize = 13;
constexpr int kButtonWidth = 72;
constexpr int kButtonHeight = 20;
constexpr int kBarWidth = 4;
constexpr int kBarPitch = 46;
constexpr int kAmplifyingColour = 5;

FormTextItem centred(std::string_view text, int x, int base_line) {
    return {x - gfx_text_width(text) / 2, base_line, std::string(text)};
}

}  // namespace

ControlRecord ed_fader(int left, int width, int percent) {
    ControlRecord fader;
    ui_gauge_setup(fader, {left, kFaderTop, left + width - 1, kFaderBottom}, Orientation::Down);
    // Not redrawn, because the control is still being built and is on no form yet.
    ui_gauge_set_percent(fader, percent, Redraw::No);
    return fader.help(kHelpMixer).without(kControlHighlight);
}

ControlRecord ed_fader_foot(const ControlRecord& fader) {
    const UiRect& above = fader.rect;
    // Starts one row under the gauge, so a click falls on one or the other.
    ControlRecord foot =
        ui_hidden_control({}, {above.left, above.bottom + 1, above.right, above.bottom + kFootHeight});
    // A disabled gauge gets a disabled foot, so neither takes a click.
    foot.set(kControlEnabled, fader.enabled());
    return foot.help(kHelpMixer).without(kControlHighlight);
}

ControlRecord ed_mixer_switch(std::string_view label, char hot_key, bool on, int left) {
    const UiRect box = UiRect::sized({left, kMixerSwitchRow}, kSwitchSize, kSwitchSize);
    return ui_check_item(label, hot_key, on).styled(kStyleToggle).at(box).help(kHelpMixer);
}

ControlRecord ed_mixer_button(std::string_view label, char hot_key, int left) {
    const UiRect face = UiRect::sized({left, kMixerButtonRow}, kButtonWidth, kButtonHeight);
    return ui_button(label, hot_key).at(face).help(kHelpMixer);
}

FormTextItem ed_caption_above(std::string_view text, int x) {
    return centred(text, x, kFaderTop - 14);
}

FormTextItem ed_caption_below(std::string_view text, int x) {
    return centred(text, x, kFaderBottom + 20);
}

void ed_draw_fader_scale(const ControlRecord& fader, std::span<const ScaleMark> marks, int unity_percent) {
    const UiRect& gauge = fader.rect;
    // A gauge 150 high puts 25 per cent 37 rows above its bottom edge, the fraction being dropped.
    const auto row_of = [&](int percent) {
        return gauge.bottom - (gauge.bottom - gauge.top) * percent / 100;
    };
    // Half a pair pitch from the gauge's centre lies midway between the two gauges.
    const int middle = gauge.centre().x + kFaderPairPitch / 2;
    const auto write = [&](std::string_view text, int base_line) {
        ui_draw_text({middle - gfx_text_width(text) / 2, base_line}, text, kStyleMessageForm);
    };

    write(" dB", gauge.top - 14);
    for (const ScaleMark& mark : marks) write(mark.text, row_of(mark.percent) + 6);
    for (const int bar : {middle - kBarPitch / 2 - 1, middle + kBarPitch / 2 - 1}) {
        ui_paint_rect({bar, gauge.top, bar + kBarWidth - 1, row_of(unity_percent)}, kAmplifyingColour);
    }
}

}  // namespace kestrel
